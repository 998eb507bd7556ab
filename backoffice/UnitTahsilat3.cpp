/*
 * Sets up the collection window as a FinanceEntryWindow, with the same list of values as the
 * payment window but its own kind, texts and switches, and adds one slot that ticks the hub's mode
 * box.
 */
#include "UnitTahsilat3.h"

#include "FinanceWindowsOpen.h"

#include <QCheckBox>

// The values are matched by position, so an entry added to the base's list has to be added at the
// same place here and in the payment window.
TFormTahsilat3::TFormTahsilat3(QWidget* hub, const FinanceCustomer& customer, DataModel& model)
    : FinanceEntryWindow(hub, customer, model,
                         {FinanceKind::Collection,
                          &TahsilatFormuAcik,
                          QStringLiteral("FormTahsilat3"),
                          QStringLiteral("TFormTahsilat3"),
                          QStringLiteral("PARA ALIYORUM"),
                          QStringLiteral("ALINAN / TAHSİLAT"),
                          QStringLiteral("PARA ALDIĞINIZ KİŞİ"),
                          QStringLiteral("ALDIĞINIZ PARA MİKTARI"),
                          QStringLiteral("tahsilatMiktari"),
                          QStringLiteral("TAHSİLAT TİPİ"),
                          QStringLiteral("kaydet"),
                          QStringLiteral("Label11"),
                          QStringLiteral("duzenletahsilat"),
                          true,
                          QStringLiteral("gizliaylikodeme"),
                          QStringLiteral("TAHSİLAT - PARA ALDIM"),
                          QStringLiteral("Tahsilat Başarıyla Eklendi. Yazdırmak İster misiniz?"),
                          QStringLiteral("Tahsilat Başarıyla Güncellendi. Yazdırmak İster misiniz?"),
                          QStringLiteral("frxTAHSILAT"),
                          true})
{
}

// setChecked() raises toggled but not clicked, and nothing at all when the box is ticked already.
void TFormTahsilat3::gizliaylikodemeClick() { m_hubMode->setChecked(true); }
