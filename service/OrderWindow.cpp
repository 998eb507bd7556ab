/*
 * Gives the order-list windows their shared work: taking payment for the current order, narrowing
 * the list, printing its receipt again and wording the SMS sent for it. Payment, keypad and
 * reprint act on the current row of the panel's dataset, so each checks hasOrders() before reading
 * it. A split runs in two stages: the keypad's commit writes three hidden labels and then calls
 * the caller's callback, and payCurrent reads the parts back from those labels. The SMS functions
 * use no window state, only the settings dataset and the values passed in.
 */
#include "OrderWindow.h"

#include "Clock.h"
#include "CounterPanel.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "Messages.h"
#include "ReportError.h"
#include "Screen.h"
#include "ServiceReceipt.h"
#include "Touch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OrderWindow::OrderWindow(QWidget* mainWindow, DataModel& model, const QString& objectName, const QString& title,
                         OrderListConfig config)
    : QWidget(nullptr), m_model(model), m_main(mainWindow)
{
    setUpToolWindow(this, objectName, title);
    setStyleSheet(Touch::largeControlsSheet());
    // The QWidget base gets no parent, so this connection ties the window's life to the main
    // window. deleteLater leaves the deletion to the event loop rather than doing it inside the
    // signal.
    if (m_main)
        connect(m_main, &QObject::destroyed, this, &QObject::deleteLater);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(10, 4, 10, 4);
    // Close rows: the height goes to the orders.
    m_root->setSpacing(4);
    // Stretch 1 lets the panel take all spare height; notes added under it later have stretch 0
    // and keep their own size.
    m_panel = new OrderListPanel(model, std::move(config), this);
    m_root->addWidget(m_panel, 1);
}

OrderListConfig OrderWindow::stateConfig(const Filter& condition, const QString& noteName, bool digitBoxes)
{
    OrderListConfig c;
    c.listCondition = condition;
    c.listOrder = {QStringLiteral("VerilisTarihi"), false};
    c.orderColumns = {{QStringLiteral("VerilisTarihi"), QStringLiteral("VerilisTarihi")},
                      {QStringLiteral("HizmetNo"), QStringLiteral("Fiş No")},
                      {QStringLiteral("MusteriAdi"), QStringLiteral("MusteriAdi")},
                      {QStringLiteral("MusteriTelefon"), QStringLiteral("Telefon")},
                      {QStringLiteral("Tutar"), QStringLiteral("Tutar")},
                      {QStringLiteral("ZelvakMiktari"), QStringLiteral("ZelvakMiktari")},
                      {QStringLiteral("TeslimatTarihi"), QStringLiteral("TeslimatTarihi")},
                      {QStringLiteral("SiparisNotu"), QStringLiteral("Siparis Notu")}};
    c.dateHeading = QStringLiteral("Teslimat");
    c.fromCaption = QStringLiteral("Tarih Başlangıç");
    c.toCaption = QStringLiteral("Tarih Bitiş");
    c.quantityFilter = true;
    c.digitBoxes = digitBoxes;
    c.searchNoteName = noteName;
    c.searchNote = QStringLiteral("NOT: Aramak için, Enter'a Tıklayınız");
    return c;
}

void OrderWindow::narrowToRange(const Filter& range)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The range is added to a copy of the list's own condition, so the figures stay within the
    // orders this window follows and the stored condition is unchanged for the next range.
    m_panel->showFigures(m_panel->figures(Filter(m_panel->config().listCondition).and_(range)));
    // Qt stacks override cursors, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    m_panel->narrow(range);
}

void OrderWindow::addNote(const QString& objectName, const QString& text)
{
    auto* note = new QLabel(text, this);
    note->setObjectName(objectName);
    note->setWordWrap(true);
    // One line across the window.
    typeAPointSmaller(note);
    m_root->addWidget(note);
}

void OrderWindow::typeAPointSmaller(QWidget* w)
{
    QFont type = w->font();
    // Nine points is the floor: 12 becomes 11, while 9 stays 9. A font sized in pixels reports -1
    // and also ends at 9.
    type.setPointSize(std::max(type.pointSize() - 1, 9));
    w->setFont(type);
}

bool OrderWindow::payCurrent(OrderPaymentKind kind, const QString& discountText, bool deliver)
{
    if (!m_panel->hasOrders())
        return false;
    // Worked out here only to turn down a bad discount before the operator is asked. The payment
    // below gets the discount text, not this amount.
    const Collect collect = amountToCollect(m_panel->orders().money(QStringLiteral("Tutar")), discountText);
    if (!collect.amount) {
        Messages::show(collect.problem);
        return false;
    }
    if (kind != OrderPaymentKind::Coklu && !Messages::confirm())
        return false;
    OrderPayment p;
    p.kind = kind;
    p.discountText = discountText;
    p.deliver = deliver;
    // The parts are whatever the hidden labels hold, so the keypad's commit must have written them
    // before a split reaches this point.
    if (kind == OrderPaymentKind::Coklu)
        p.parts = mailboxParts();
    try {
        takeOrderPayment(m_model, m_panel->currentNumber(), p, Clock::now());
    } catch (const DataError& e) {
        Messages::show(e.message());
        return false;
    }
    // Reached only when the payment went through; after a DataError the list stays as it was.
    m_panel->orders().requery();
    return true;
}

void OrderWindow::openSplitFor(const QString& mode, const QString& discountText, std::function<bool()> done)
{
    if (!m_panel->hasOrders())
        return;
    // The keypad opens on what is left after the discount. `done` is handed on only past these
    // checks, so a refused discount never runs it.
    const Collect collect = amountToCollect(m_panel->orders().money(QStringLiteral("Tutar")), discountText);
    if (!collect.amount) {
        Messages::show(collect.problem);
        return;
    }
    openSplitKeypad(mode, *collect.amount, std::move(done));
}

void OrderWindow::reprintCurrent()
{
    if (!m_panel->hasOrders())
        return;
    try {
        // A ReportError ends in a message; another kind of exception passes on to the caller.
        HizmetFisiTekrarYazdir(m_model, m_panel->currentNumber(), false, this);
    } catch (const ReportError& e) {
        Messages::show(QStringLiteral("Fiş yazdırılamadı: ") + e.message());
    }
}

void OrderWindow::closeEvent(QCloseEvent* event)
{
    // m_main turns null by itself once the main window is destroyed, which this check covers. The
    // main window is enabled before FormClose runs, so an override finds it usable.
    if (m_main)
        m_main->setEnabled(true);
    FormClose();
    event->accept(); // hidden, not freed
}

QPushButton* OrderWindow::addButton(const QString& objectName, const QString& caption, QWidget* parent)
{
    // The button is given a parent but no layout; placing it is up to the caller.
    auto* b = new QPushButton(Touch::caption(caption), parent ? parent : this);
    b->setObjectName(objectName);
    b->setProperty("touch", true);
    b->setMinimumHeight(56);
    return b;
}

void OrderWindow::refreshMainWindow()
{
    m_model.dataset(QStringLiteral("tableUretimHizmet")).requery();
    if (m_counter)
        m_counter->refreshDeliveryBoard();
}

// Call this before any split: mailboxParts and the keypad's commit use the three labels without a
// null check.
void OrderWindow::addSplitMailboxes()
{
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        return l;
    };
    m_cash = label("COKLUODEMEnakit");
    m_card = label("COKLUODEMEkart");
    m_debt = label("COKLUODEMEborc");
    auto* hidden = new QPushButton(this);
    hidden->setObjectName(QStringLiteral("CokluOdemeButon"));
    hidden->hide();
}

// The order here is debt, cash, card, unlike the order in which the labels are made; swapping two
// would book money under the wrong kind.
SplitParts OrderWindow::mailboxParts() const { return {m_debt->text(), m_cash->text(), m_card->text()}; }

void OrderWindow::openSplitKeypad(const QString& mode, const Money& amount, std::function<bool()> done)
{
    // Copied into the debt check below, so the check keeps to this order's customer even if the
    // list moves to another row while the keypad is open.
    const qint64 customer = m_panel->orders().integer(QStringLiteral("MusteriNo"));
    SplitPaymentOpener opener;
    opener.window = this;
    opener.debtProblem = [this, customer] { return orderCustomerProblem(m_model, customer); };
    opener.commit = [this, done = std::move(done)](const SplitParts& parts) {
        // Every label is written, so no part of an earlier split stays behind.
        m_cash->setText(parts.cash);
        m_card->setText(parts.card);
        m_debt->setText(parts.debt);
        return done();
    };
    auto* keypad = new TFormCOKLUODEME3(std::move(opener), mode, m_main);
    keypad->show();
    keypad->setAmount(amount, amount);
    Touch::roundCorners(keypad, 7, 27);
}

namespace {
Dataset& smsSettings(DataModel& model) { return model.dataset(QStringLiteral("tableSMSAYARI")); }
} // namespace

QString readySmsText(DataModel& model, const QString& name, const QString& number)
{
    Dataset& sms = smsSettings(model);
    const QString message = sms.text(QStringLiteral("SMS_MESAJ_BITTI"));
    // With the setting at 1, name Ali, message HAZIR and number 42 give "Sayın Ali HAZIR Fiş No
    // :42"; otherwise "HAZIR Fiş No :42".
    if (sms.integer(QStringLiteral("SMS_BITT_ISIM")) == 1)
        return QStringLiteral("Sayın ") + name + QLatin1Char(' ') + message + QStringLiteral(" Fiş No :") + number;
    return message + QStringLiteral(" Fiş No :") + number;
}

QString readySmsAgainText(DataModel& model, const QString& name, const QString& number)
{
    Dataset& sms = smsSettings(model);
    QString text;
    if (sms.integer(QStringLiteral("SMS_BITT_ISIM")) == 1)
        text = QStringLiteral("Sayın ") + name;
    // The blank before the message is added with or without the name, so a text without the name
    // starts with it.
    return text + QLatin1Char(' ') + sms.text(QStringLiteral("SMS_MESAJ_BITTI")) + QStringLiteral("  Fiş No :") +
           number;
}

QString intakeSmsAgainText(DataModel& model, Dataset& order)
{
    Dataset& sms = smsSettings(model);
    QString text;
    // Name, weight and delivery time each have their own switch, and only the message itself is
    // always there.
    if (sms.integer(QStringLiteral("SMS_KABUL_ISIM")) == 1)
        text += QStringLiteral("Sayın ") + order.text(QStringLiteral("MusteriAdi")) + QLatin1Char(' ');
    if (sms.integer(QStringLiteral("SMS_KABUL_KG")) == 1)
        text += order.money(QStringLiteral("ZelvakMiktari")).toPlainText() + QStringLiteral(" Kg ");
    // The name and weight parts each end in a blank and this adds one more, so two blanks precede
    // the message after either of them.
    text += QLatin1Char(' ') + sms.text(QStringLiteral("SMS_MESAJ_KABUL"));
    if (sms.integer(QStringLiteral("SMS_KABUL_TARIH")) == 1)
        text += QLatin1Char(' ') +
                order.dateTime(QStringLiteral("TeslimatTarihi")).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    return text;
}
