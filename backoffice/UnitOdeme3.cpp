/*
 * Sets up the payment window as a FinanceEntryWindow: the kind, texts, object names and report
 * name given here are what make it a payment, while the slots in its header pass on to the base.
 */
#include "UnitOdeme3.h"

#include "FinanceWindowsOpen.h"

// The values in braces are matched by position. Many neighbours are strings, so two swapped
// entries would still compile and show up only as wrong texts or names on screen.
TFormOdeme3::TFormOdeme3(QWidget* hub, const FinanceCustomer& customer, DataModel& model)
    : FinanceEntryWindow(hub, customer, model,
                         {FinanceKind::Payment,
                          &OdemeFormuAcik,
                          QStringLiteral("FormOdeme3"),
                          QStringLiteral("TFormOdeme3"),
                          QStringLiteral("PARA VERİYORUM"),
                          QStringLiteral("VERİLEN / ÖDEME"),
                          QStringLiteral("PARA VERDİĞİNİZ KİŞİ"),
                          QStringLiteral("VERDİĞİNİZ PARA MİKTARI"),
                          QStringLiteral("odemeMiktari"),
                          QStringLiteral("ÖDEME TİPİ"),
                          QStringLiteral("BitBtn1"),
                          QStringLiteral("Label9"),
                          QStringLiteral("duzenleodeme"),
                          false,
                          QString(),
                          QStringLiteral("ÖDEME - PARA VERDİM"),
                          QStringLiteral("Ödeme Başarıyla Eklendi. Yazdırmak İster misiniz?"),
                          QStringLiteral("Ödeme Başarıyla Güncellendi. Yazdırmak İster misiniz?"),
                          QStringLiteral("frxODEME"),
                          false})
{
}
