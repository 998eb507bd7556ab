// The counter's commits, templates and openers.
#include "ServiceCounter.h"

#include "Clock.h"
#include "CounterLines.h"
#include "DataErrorText.h"
#include "DataModel.h"
#include "Messages.h"
#include "Openers.h"
#include "OutsideKeyboard.h"
#include "ReceiptPrinting.h"
#include "ReportError.h"
#include "ServiceReceipt.h"
#include "Skins.h"
#include "SmsGateway.h"
#include "Touch.h"
#include "UnitBeklemeyeAlma.h"
#include "UnitCOKLUODEME.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QTimeEdit>

QString ServiceCounter::storedName() const
{
    return m_model.baglanti().storedText(QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"),
                                         m_ui.comboMusteriAdi->currentText());
}

// sendIntakeSms uses this too, so the message goes to the number in the same form that gatherInput
// puts into the order.
QString ServiceCounter::storedPhone() const
{
    return m_model.baglanti().storedText(QStringLiteral("Musteriler"), QStringLiteral("TelefonNumarasi"),
                                         m_ui.Edit5->text());
}

// Takes one snapshot of the counter's boxes. It refuses nothing: shown texts and their readings go
// side by side into the result, and orderInputProblem judges them. commit works from the snapshot,
// while Button36Click gathers one only to run the checks.
OrderInput ServiceCounter::gatherInput(CommitKind kind)
{
    OrderInput in;
    in.kind = kind;
    in.lineSum = m_hizmetToplami;
    // As the customer's row keeps them: checked, stored, printed and sent so.
    in.name = storedName();
    in.phone = storedPhone();
    in.customerNo = m_ui.MusteriNoGizli->text();
    in.cropShown = m_ui.Edit6->text();
    in.discountShown = m_ui.Edit1->text();
    in.crop = AmountInput::read(in.cropShown, AmountInput::Price);
    // An empty box leaves the discount unset, which keeps "no discount" apart from a text that was
    // entered and has to be read. commit passes the unset case on to counterTotal as nullopt.
    if (!in.discountShown.isEmpty())
        in.discount = AmountInput::read(in.discountShown, AmountInput::Price);
    in.received = AmountInput::read(m_ui.Edit2->text(), AmountInput::Price);
    in.paidSwitch = m_ui.sSlider1->isChecked();
    in.note = m_ui.SiparisNotu->text();
    in.deliveryDate = m_ui.DateTimePicker1->date();
    in.deliveryTime = m_ui.sTimePicker1->time();
    in.priority = m_ui.torpilli->isChecked();
    in.userName = mainControls().kullaniciAdi->text();
    in.userType = mainControls().kullaniciTipi->text();
    // For the other kinds the split parts stay unset, whatever the three labels still hold.
    if (kind == CommitKind::CokluOdeme) {
        // The keypad checked its parts; an empty one is not used.
        const auto part = [](const QString& text) { return text.isEmpty() ? std::nullopt : boxAmount(text); };
        in.splitCash = part(m_ui.COKLUODEMEnakit->text());
        in.splitCard = part(m_ui.COKLUODEMEkart->text());
        in.splitDebt = part(m_ui.COKLUODEMEborc->text());
    }
    return in;
}

namespace {
// From the commit until the counter is cleared nothing on the counter takes input, so a second
// tap during a slow print or SMS cannot commit the order again.
struct BusyCounter
{
    QWidget* counter;
    explicit BusyCounter(QWidget* c) : counter(c)
    {
        // Override cursors stack in Qt, so this one needs exactly one restore, which the
        // destructor does.
        counter->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Runs on each way out of commit once the guard exists, the failed store included, so the
    // counter cannot stay disabled behind an early return.
    ~BusyCounter()
    {
        QApplication::restoreOverrideCursor();
        counter->setEnabled(true);
    }
};
} // namespace

// The order of steps is: check, lock the counter, store, print, send, refresh, clear. A failure up
// to the store returns false and leaves the lines alone; after it the result is true even when the
// receipt did not print, because a second commit would store the order twice.
bool ServiceCounter::commit(CommitKind kind)
{
    const OrderInput input = gatherInput(kind);
    if (const QString problem = orderInputProblem(input); !problem.isEmpty()) {
        Messages::show(problem);
        return false;
    }
    BusyCounter busy(this);
    // One moment serves both the stored order and its receipt, so the two agree however long the
    // steps between them take.
    const QDateTime now = Clock::now();
    CommittedOrder order;
    try {
        order = commitOrder(m_model, input, now);
    } catch (const DataError& e) {
        // Nothing of the order is stored: the counter keeps its lines for another try.
        Messages::show(dataErrorText(e));
        return false;
    }
    // sendIntakeSms reads the number back from this label, so it must be written before the
    // message is built.
    m_ui.HizmetNoGizli->setText(QString::number(order.number));
    mainControls().Panel28->hide();
    // The order is stored: a failed print or SMS is told and the counter is cleared all the same.
    try {
        // The total is worked out again from the snapshot, not read from labelToplamTutar, so it
        // belongs to the same figures that were stored.
        printNewOrderReceipt(
            m_model, input, order.number,
            counterTotal(input.lineSum, input.discount ? input.discount->value : std::nullopt).toText(), now,
            m_mainWindow);
    } catch (const ReportError& e) {
        Messages::show(Reports::storedButNotPrinted(
            QStringLiteral("Sipariş kaydedildi (Fiş No: %1)").arg(order.number), e.message(),
            QStringLiteral("Fişi \"SON FİŞİ YAZDIR\" ile yeniden yazdırabilirsiniz.")));
    }
    // Two switches must agree: the one on the counter and the AKTIFLIK setting, which must be
    // exactly 1.
    if (m_ui.sSlider2->isChecked() &&
        m_model.dataset(QStringLiteral("tableSMSAYARI")).integer(QStringLiteral("AKTIFLIK")) == 1)
        sendIntakeSms();
    // The customers datasets see the new customer.
    m_model.dataset(QStringLiteral("tableMusteriler")).requery();
    m_model.dataset(QStringLiteral("dsMUSTERILERIM")).requery();
    // The clear comes last because the SMS step still reads Memo1 and the phone box.
    Button29Click();
    return true;
}

// The text ends with the number of the order just stored; for order 152 " Fiş No: 152" follows the
// contents of Memo1.
void ServiceCounter::sendIntakeSms()
{
    // The client tells the operator itself when it cannot send or the gateway fails.
    const QString text = m_ui.Memo1->toPlainText() + QStringLiteral(" Fiş No: ") + m_ui.HizmetNoGizli->text();
    SmsGonder(m_model, storedPhone(), text, SmsNotice::SMS_OK_UYARI);
}

// The keys differ only in the kind they pass. They drop the result because commit has already
// shown the reason for a refusal.
void ServiceCounter::Button24Click() { commit(CommitKind::Nakit); }
void ServiceCounter::Button23Click() { commit(CommitKind::Kart); }
void ServiceCounter::Button22Click() { commit(CommitKind::Veresiye); }
void ServiceCounter::Button30Click() { commit(CommitKind::TeslimAl); }
void ServiceCounter::CokluOdemeButonClick() { commit(CommitKind::CokluOdeme); }

void ServiceCounter::Button38Click()
{
    const std::optional<qint64> last = lastStoredOrder(m_model);
    // Rows in this table block a reprint. The test comes before the one for a missing order, so
    // with both true the operator sees the busy text.
    if (m_model.baglanti().count(QStringLiteral("gecici_uretim_hizmet")) > 0) {
        Messages::show(CounterBusyText);
        return;
    }
    if (!last) {
        Messages::show(QStringLiteral("Yazdırılacak fiş yok."));
        return;
    }
    try {
        HizmetFisiTekrarYazdir(m_model, *last, true, m_mainWindow);
    } catch (const ReportError& e) {
        Messages::show(QStringLiteral("Fiş yazdırılamadı: ") + e.message());
    }
}

// ---------------------------------------------------------------------------------------------
// Templates and openers
// ---------------------------------------------------------------------------------------------

void ServiceCounter::templatePress(int number)
{
    // An empty result means operationQuantity has already shown its refusal, so the press just
    // ends. The one quantity is used for the whole template.
    const std::optional<Money> quantity = operationQuantity();
    if (!quantity)
        return;
    CounterLines::TemplateAdded added;
    try {
        added = CounterLines::addTemplate(m_model, number, *quantity);
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    // Nothing was added, so the total, the remaining crop and the selection stay as they are.
    if (added.lines == 0)
        return;
    // showTotal comes second because the sum must first take in the lines the template just added.
    recomputeTotal();
    showTotal();
    // Only the template's last operation lowers the remaining quantity, once.
    if (added.lastUsesCrop)
        lowerRemaining(m_sonSatirMiktari);
    selectLastLine();
}

void ServiceCounter::Button35Click() { templatePress(1); }
void ServiceCounter::Button33Click() { templatePress(2); }
void ServiceCounter::Button34Click() { templatePress(3); }
void ServiceCounter::Button32Click() { templatePress(4); }

void ServiceCounter::Button31Click()
{
    const HoldSlots held = counterHoldSlots(m_model.baglanti());
    // The window serves both parking and recalling, so it is refused only when neither is
    // possible: with a zero total it still opens if one slot is occupied.
    if (!held.anyOccupied() && m_hizmetToplami.isZero()) {
        Messages::show(QStringLiteral("Beklemeye Alınacak Hizmet Listesi Boş."));
        return;
    }
    auto* hold = new TFormBeklemeyeAlma(m_mainWindow, m_model, this);
    hold->show();
    if (!Skins::active()) {
        QPainterPath path;
        // The corner offset is taken off the size, so a window of 400 by 300 keeps a shape from
        // (7, 7) to (400, 300): strips of 7 pixels at the left and top are cut away.
        path.addRoundedRect(QRectF(7, 7, hold->width() - 7, hold->height() - 7), 13.5, 13.5);
        hold->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    hold->showAmounts(m_ui.labelToplamTutar->text());
}

void ServiceCounter::Button36Click()
{
    // The split key runs the commit's own checks before its keypad opens.
    if (const QString problem = orderInputProblem(gatherInput(CommitKind::CokluOdeme)); !problem.isEmpty()) {
        Messages::show(problem);
        return;
    }
    // Both callbacks capture this counter, so they may be called only while it exists.
    SplitPaymentOpener opener;
    opener.window = m_mainWindow;
    // The name box is read when the keypad asks, not when it opens. An empty text means that a
    // debt part is allowed.
    opener.debtProblem = [this] {
        return m_ui.comboMusteriAdi->currentText().isEmpty() ? QStringLiteral("Lütfen Cari Müşteri Seçiniz.")
                                                             : QString();
    };
    opener.commit = [this](const SplitParts& parts) {
        // Every label is written, so no part of an earlier split stays behind.
        m_ui.COKLUODEMEborc->setText(parts.debt);
        m_ui.COKLUODEMEnakit->setText(parts.cash);
        m_ui.COKLUODEMEkart->setText(parts.card);
        // gatherInput reads the three labels just written, so they must be set before this call.
        // The result tells the keypad whether the order was stored.
        return commit(CommitKind::CokluOdeme);
    };
    auto* keypad = new TFormCOKLUODEME(std::move(opener), m_mainWindow);
    keypad->show();
    // The keypad gets the total after discount first, then the plain sum of the lines.
    keypad->setAmount(m_toplamTutar, m_hizmetToplami);
    Touch::roundCorners(keypad, 7, 27);
}

// Finds the window by the class name under which registerServiceWindows added its factory. A null
// result opens nothing and shows no message here.
void ServiceCounter::openWindow(const QString& windowClass)
{
    if (QWidget* w = Openers::create(windowClass, m_mainWindow, m_model))
        w->show();
}

void ServiceCounter::Button2Click() { openWindow(QStringLiteral("TFormUrunHazir")); }
void ServiceCounter::Button37Click() { openWindow(QStringLiteral("TFormUrunTeslim")); }
void ServiceCounter::Button4Click() { openWindow(QStringLiteral("TFormSiparisArama")); }
void ServiceCounter::Button1Click() { startOutsideKeyboard(); }
