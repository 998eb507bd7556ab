/*
 * Lists the orders with Teslimat 0 and Hazir 0 and lets the operator mark one ready, take its
 * payment early or cancel it. The constructor builds the widgets, then FormCreate opens the list
 * and restores the saved options. The slots act on the panel's current order; its ready text sits
 * in the memo, is rebuilt whenever the selection is followed, and goes out as the memo then holds
 * it. After a change the orders are read again. The payment panel and the ready controls take
 * turns in the same window.
 */
#include "UnitUrunHazir.h"

#include "Clock.h"
#include "CounterPanel.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "Messages.h"
#include "ReportError.h"
#include "Screen.h"
#include "ServiceReceipt.h"
#include "Settings.h"
#include "SmsGateway.h"
#include "Touch.h"
#include "UnitFISDUZENLE.h"
#include "WrappingOption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// A QPointer turns null by itself once the window is destroyed, so instance() then gives null and
// not a dangling pointer.
QPointer<TFormUrunHazir> current;

QLabel* caption(const QString& text, QWidget* parent) { return OrderListPanel::caption(text, parent); }

} // namespace

TFormUrunHazir* TFormUrunHazir::open(QWidget* mainWindow, DataModel& model, CounterPanel* counter)
{
    TFormUrunHazir* w = replace(current, mainWindow, model);
    // The counter arrives after construction, so build and FormCreate, which run inside the
    // constructor, must not rely on it. F3Click passes on whatever was set here, null included.
    w->m_counter = counter;
    return w;
}

TFormUrunHazir* TFormUrunHazir::instance() { return current; }

TFormUrunHazir::TFormUrunHazir(QWidget* mainWindow, DataModel& model)
    : OrderStateWindow(mainWindow, model, QStringLiteral("FormUrunHazir"), QStringLiteral("ÜRÜN HAZIR"),
                       stateConfig(Filter().eq(QStringLiteral("Teslimat"), 0).eq(QStringLiteral("Hazir"), 0),
                                   QStringLiteral("Label18"), false),
                       {QStringLiteral("URUNHAZIR"), false, true})
{
    // build has to come first: FormCreate sets m_smsYes, m_smsNo and m_scanMode, which are null
    // until build has made them.
    build();
    // As large as the screen leaves it, as on a 1024 screen, whose area is smaller than the design:
    // a larger screen shows more orders, not fewer in larger type.
    Screen::fit(this, Screen::area().size(), QSize(16, 40));
    FormCreate();
}

// Makes the widgets first and connects them last. Buttons are created under a name and onClick
// joins a slot to that same name, so renaming a button means changing both places, and the button
// must exist before its onClick.
void TFormUrunHazir::build()
{
    addNote(QStringLiteral("Label10"), QStringLiteral("NOT: Fiş ile ilgili detaylar için, İşleme Ait Fişler'e Sağ "
                                                      "tıklayın ya da Dokunmatik için Basılı tutun ve Sağa kaydırın "
                                                      "Sipariş Notunu Görün."));

    // The ready controls: the text of the SMS under the figures, the ready keys beside the
    // lines, the options of the receipt-number mode in one row under them, each caption broken
    // over lines where the row is narrow; the orders keep the height.
    auto* smsRow = new QWidget(this);
    auto* sms = new QHBoxLayout(smsRow);
    sms->setContentsMargins(0, 0, 0, 0);
    auto* label8 = caption(QStringLiteral("SMS İçeriği"), smsRow);
    label8->setObjectName(QStringLiteral("Label8"));
    m_memo = new QPlainTextEdit(smsRow);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    // Two lines of the text in sight.
    m_memo->setFixedHeight(2 * m_memo->fontMetrics().lineSpacing() + 14);
    sms->addWidget(label8);
    sms->addWidget(m_memo, 1);
    m_panel->underFigures()->addWidget(smsRow);
    auto* keys = new QWidget(this);
    auto* keyColumn = new QVBoxLayout(keys);
    keyColumn->setContentsMargins(0, 0, 0, 0);
    // Three keys of at least 48 pixels with two gaps of 4 ask for 3 * 48 + 2 * 4 = 152 pixels
    // beside the lines.
    keyColumn->setSpacing(4);
    for (const auto& [name, text] : QList<QPair<QString, QString>>{
             {"Button3", "HAZIR\\r\\nSMS GÖNDER"}, {"Button5", "HAZIR\\r\\nSMS GÖNDERME"}, {"Button2", "KAPAT"}}) {
        auto* b = addButton(name, text, keys);
        b->setMinimumWidth(150);
        // Three over the lines' height.
        b->setMinimumHeight(48);
        keyColumn->addWidget(b);
    }
    keyColumn->addStretch(1);
    m_panel->besideLines()->addWidget(keys);
    m_smsYes = new WrappingOption<QRadioButton>(
        QStringLiteral("Fiş No; Barkod Okuyucu ve Enter sonrası hazırken SMS Gönder"), this);
    m_smsYes->setObjectName(QStringLiteral("HazirSMSVar"));
    m_smsNo = new WrappingOption<QRadioButton>(
        QStringLiteral("Fiş No; Barkod Okuyucu ve Enter sonrası hazırken SMS Gönderme"), this);
    m_smsNo->setObjectName(QStringLiteral("HazirSMSYok"));
    // The group makes the two SMS options exclude each other. Both can be off at the start, but
    // once one is chosen the operator can only switch between them.
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_smsYes);
    radios->addButton(m_smsNo);
    // These give way to the payment panel in showPaymentPanel. The scan check box is not among
    // them, so it stays in sight during a payment.
    m_readyControls = {smsRow, keys, m_smsYes, m_smsNo};
    auto* options = new QHBoxLayout;
    options->setSpacing(14);
    // The stretches 4, 4 and 5 (the last for the scan option added below) share the row: of 1300
    // pixels the SMS options get about 400 each and the longer scan caption about 500.
    options->addWidget(m_smsYes, 4);
    options->addWidget(m_smsNo, 4);
    m_root->addLayout(options);

    // The payment panel.
    m_paymentPanel = new QFrame(this);
    m_paymentPanel->setObjectName(QStringLiteral("Panel14"));
    m_paymentPanel->setFrameShape(QFrame::StyledPanel);
    auto* pay = new QGridLayout(m_paymentPanel);
    m_edit4 = new QLineEdit(m_paymentPanel);
    m_edit4->setObjectName(QStringLiteral("Edit4"));
    m_edit4->setReadOnly(true);
    m_edit5 = new QLineEdit(m_paymentPanel);
    m_edit5->setObjectName(QStringLiteral("Edit5"));
    for (QLineEdit* e : {m_edit4, m_edit5})
        e->setMinimumWidth(130);
    pay->addWidget(caption(QStringLiteral("ALINAN PARA"), m_paymentPanel), 0, 0);
    pay->addWidget(m_edit4, 1, 0);
    pay->addWidget(caption(QStringLiteral("İNDİRİM"), m_paymentPanel), 0, 1);
    pay->addWidget(m_edit5, 1, 1);
    // Columns 0 and 1 hold the two captioned boxes, so the five keys take columns 2 to 6. Each
    // spans both rows, caption and box, to be a taller target.
    int col = 2;
    for (const auto& [name, text] : QList<QPair<QString, QString>>{{"Button24", "NAKİT"},
                                                                   {"Button23", "KART"},
                                                                   {"Button22", "VERESİYE"},
                                                                   {"Button36", "ÇOKLU\\r\\nÖDEME"},
                                                                   {"Button6", "İPTAL"}}) {
        auto* b = addButton(name, text, m_paymentPanel);
        b->setMinimumWidth(110);
        pay->addWidget(b, 0, col++, 2, 1);
    }
    m_paymentPanel->hide();
    m_root->addWidget(m_paymentPanel);

    m_scanMode = new WrappingOption<QCheckBox>(
        QStringLiteral("Fiş No'da Enter yada Barkod Okuyucu ile Hazır olduğunu belirtip; ÜRÜN TESLİM'e aktar"), this);
    m_scanMode->setObjectName(QStringLiteral("CheckBox5"));
    options->addWidget(m_scanMode, 5);
    // The options a point smaller: two lines each.
    for (QWidget* option :
         {static_cast<QWidget*>(m_smsYes), static_cast<QWidget*>(m_smsNo), static_cast<QWidget*>(m_scanMode)})
        typeAPointSmaller(option);
    addSplitMailboxes();

    addMenuItem("F1", QStringLiteral("Fiş'i Tekrar Yazdır"), &TFormUrunHazir::F1Click);
    addMenuItem("F2", QStringLiteral("Fişi İptal Et"), &TFormUrunHazir::F2Click);
    addMenuItem("F3", QStringLiteral("Fişi Düzenle"), &TFormUrunHazir::F3Click)->setVisible(false);
    addMenuItem("N1", QStringLiteral("Ödeme Al"), &TFormUrunHazir::N1Click);
    addMenuItem("T1", QStringLiteral("Tekrar SMS Gönder(Alım)"), &TFormUrunHazir::T1Click);

    connectShared();
    onClick("Button3", &TFormUrunHazir::Button3Click);
    onClick("Button5", &TFormUrunHazir::Button5Click);
    onClick("Button6", &TFormUrunHazir::Button6Click);
    connect(m_scanMode, &QCheckBox::clicked, this, &TFormUrunHazir::CheckBox5Click);
    // Each time the panel reports its orders shown, the memo is filled again, so its text follows
    // the list after loads that no slot here asked for.
    connect(m_panel, &OrderListPanel::ordersShown, this, &TFormUrunHazir::tableUretimHizmetAfterScroll);
}

void TFormUrunHazir::FormCreate()
{
    openList();
    // "1" checks the sending option and "0" the other. Any other stored value leaves both off, and
    // receiptNumberMode then marks nothing until the operator picks one.
    const QString sms = Settings::read(Ayar::HazirSMSVar);
    m_smsYes->setChecked(sms == QLatin1String("1"));
    m_smsNo->setChecked(sms == QLatin1String("0"));
    m_scanMode->setChecked(Settings::read(Ayar::HazirFisNoEnter) == QLatin1String("1"));
    ToplamlariGuncelle();
    m_panel->loadList();
}

// The SMS choice is stored on closing, unlike the scan option, which CheckBox5Click stores at each
// click. With neither option checked the stored value stays as it was.
void TFormUrunHazir::FormClose()
{
    if (m_smsYes->isChecked())
        Settings::write(Ayar::HazirSMSVar, QStringLiteral("1"));
    else if (m_smsNo->isChecked())
        Settings::write(Ayar::HazirSMSVar, QStringLiteral("0"));
}

// The totals are those of the whole list of this window, not of a running search; searchFor shows
// the figures of its own condition instead.
void TFormUrunHazir::ToplamlariGuncelle() { showFiguresOf(m_panel->config().listCondition); }

// Makes the panel follow the selected order and writes that order's ready text into the memo. The
// text is replaced as a whole, so words the operator typed are lost when another order is
// selected. With AKTIFLIK 0 the memo is disabled and keeps its text; with no orders the text is
// built from an empty name and number.
void TFormUrunHazir::tableUretimHizmetAfterScroll()
{
    m_panel->followSelection();
    Dataset& sms = m_model.dataset(QStringLiteral("tableSMSAYARI"));
    if (sms.integer(QStringLiteral("AKTIFLIK")) == 0) {
        m_memo->setEnabled(false);
        return;
    }
    m_memo->setEnabled(true);
    const bool any = m_panel->hasOrders();
    Dataset& orders = m_panel->orders();
    m_memo->setPlainText(readySmsText(m_model, any ? orders.text(QStringLiteral("MusteriAdi")) : QString(),
                                      any ? orders.text(QStringLiteral("HizmetNo")) : QString()));
}

// Besides serving the operator's own key, this ends receiptNumberMode and afterChange, so the next
// scan starts from cleared inputs, the full list and the ready controls in place of the payment
// panel.
void TFormUrunHazir::Button4Click()
{
    m_panel->resetInputs();
    m_memo->clear();
    ToplamlariGuncelle();
    m_panel->loadList();
    showPaymentPanel(false);
}

// Counts the matches before loading them. A count of 0 clears the memo and leaves list and figures
// as they were, so a mistyped search doesn't empty the screen. If no figures come back at all, the
// search is still loaded. Each way out restores the wait cursor, as override cursors stack up.
void TFormUrunHazir::searchFor(int box, const QString& text)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<OrderFigures> found = m_panel->figures(m_panel->searchCondition(box, text));
    if (found && found->count == 0) {
        QApplication::restoreOverrideCursor();
        m_memo->clear();
        return;
    }
    m_panel->showFigures(found);
    m_panel->loadSearch(box, text);
    QApplication::restoreOverrideCursor();
    if (box == 1)
        receiptNumberMode(text);
}

// Runs after a search in box 1, the receipt number. With 12 typed and only order 125 listed,
// locate finds nothing and no order is marked; "12a" fails as a number before locate is tried. On
// an exact match locate makes that order the current one, and the steps below act on it.
void TFormUrunHazir::receiptNumberMode(const QString& typed)
{
    if (!m_scanMode->isChecked())
        return;
    // Only the order with exactly this number: a partial number must never mark another order.
    bool isNumber = false;
    const qint64 number = typed.toLongLong(&isNumber);
    Dataset& orders = m_panel->orders();
    const bool exact = isNumber && orders.locate(Filter().eq(QStringLiteral("HizmetNo"), number));
    if (exact) {
        tableUretimHizmetAfterScroll(); // the ready text is built for the match
        if (m_smsYes->isChecked()) {
            // An SMS that is switched on but fails ends the scan here: the order stays unmarked,
            // and the search stays on screen because the reset at the end is not reached.
            if (isSmsOn(m_model) && !sendReadySms())
                return;
            markReady();
            m_panel->searchBox(1)->setFocus();
        } else if (m_smsNo->isChecked()) {
            markReady();
            m_panel->searchBox(1)->setFocus();
        }
    }
    refreshMainWindow();
    Button4Click();
}

// Sends the memo's text, not a freshly built one, so the operator's changes go out. The memo must
// therefore belong to the current order, which tableUretimHizmetAfterScroll sees to.
bool TFormUrunHazir::sendReadySms()
{
    const SmsResult r = SmsGonder(m_model, m_panel->orders().text(QStringLiteral("MusteriTelefon")),
                                  m_memo->toPlainText(), SmsNotice::SMS_OK2_UYARI);
    return !r.failed();
}

// Shared by both ready keys and the scan. A DataError is shown and leaves the list unread. On
// success the requery drops the order once it no longer meets Hazir 0, and the slot is called
// again so that the memo fits the order now current.
void TFormUrunHazir::markReady()
{
    try {
        markOrderReady(m_model, m_panel->currentNumber(), Clock::now());
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    m_panel->orders().requery();
    tableUretimHizmetAfterScroll();
}

void TFormUrunHazir::Button3Click()
{
    if (!Messages::confirm() || !m_panel->hasOrders())
        return;
    // The SMS goes first: if it fails, the order stays in the list and can be tried again. With
    // SMS switched off the order is marked without one.
    if (isSmsOn(m_model) && !sendReadySms())
        return;
    markReady();
    refreshMainWindow();
    m_panel->searchBox(1)->setFocus();
}

void TFormUrunHazir::Button5Click()
{
    if (!Messages::confirm() || !m_panel->hasOrders())
        return;
    markReady();
    refreshMainWindow();
    m_panel->searchBox(1)->setFocus();
}

void TFormUrunHazir::CheckBox5Click()
{
    // Off is stored as "2", not "0". FormCreate compares with "1" alone, so any other value reads
    // as off.
    Settings::write(Ayar::HazirFisNoEnter, m_scanMode->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
}

// Sends the intake text built from the order, not the memo, and changes nothing in the order. With
// SMS off just the focus moves.
void TFormUrunHazir::T1Click()
{
    if (!Messages::confirm() || !m_panel->hasOrders())
        return;
    if (isSmsOn(m_model)) {
        Dataset& orders = m_panel->orders();
        if (SmsGonder(m_model, orders.text(QStringLiteral("MusteriTelefon")), intakeSmsAgainText(m_model, orders),
                      SmsNotice::SMS_OK_UYARI)
                .failed())
            return;
    }
    m_panel->searchBox(1)->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Early payment and cancellation

void TFormUrunHazir::showPaymentPanel(bool on)
{
    for (QWidget* w : m_readyControls)
        w->setVisible(!on);
    m_paymentPanel->setVisible(on);
}

void TFormUrunHazir::N1Click()
{
    if (!m_panel->hasOrders())
        return;
    Dataset& orders = m_panel->orders();
    // A paid order gets the message and no payment panel, so that it can't be charged twice; a
    // panel left open from another order is hidden too.
    if (orders.integer(QStringLiteral("ParaAlindi")) == 1) {
        showPaymentPanel(false);
        Messages::show(AlreadyPaidText);
        return;
    }
    showPaymentPanel(true);
    showToCollect(orders.money(QStringLiteral("Tutar")));
}

void TFormUrunHazir::Button6Click() { showPaymentPanel(false); }

// The common end of a payment and a cancellation: the main window is refreshed, then Button4Click
// reloads the list and closes the payment panel.
void TFormUrunHazir::afterChange()
{
    refreshMainWindow();
    Button4Click();
}

void TFormUrunHazir::afterPayment() { afterChange(); }

void TFormUrunHazir::F2Click()
{
    if (!Messages::confirm() || !m_panel->hasOrders())
        return;
    try {
        // If the cancellation throws, the message is shown and the return skips the requery and
        // the reset, so the order stays selected.
        cancelOrder(m_model, m_panel->currentNumber(), Clock::today());
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    m_panel->orders().requery();
    afterChange();
}

void TFormUrunHazir::F3Click()
{
    // The edit window is reached from this entry only, which stays hidden.
    if (!m_panel->hasOrders())
        return;
    // Its workspace is the counter's lines: an order being taken in is never thrown away for it.
    if (m_model.baglanti().count(QStringLiteral("gecici_uretim_hizmet")) > 0) {
        Messages::show(CounterBusyText);
        return;
    }
    // The edit window gets the counter, the model and the panel's lines, and is then filled from
    // the current order.
    auto* edit = new TFormFISDUZENLE(this, m_counter, m_model, m_panel->lines());
    edit->show();
    edit->fillFrom(m_panel->orders());
}
