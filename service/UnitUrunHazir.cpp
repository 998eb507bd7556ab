#include "UnitUrunHazir.h"

#include "AmountInput.h"
#include "Clock.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "Messages.h"
#include "UnitFISDUZENLE.h"
#include "ReportError.h"
#include "ServiceReceipt.h"
#include "Settings.h"
#include "SmsGateway.h"
#include "Touch.h"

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
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

QPointer<TFormUrunHazir> current;


QLabel* caption(const QString& text, QWidget* parent) { return OrderListPanel::caption(text, parent); }

} // namespace

TFormUrunHazir* TFormUrunHazir::open(QWidget* mainWindow, DataModel& model)
{
    return replace(current, mainWindow, model);
}

TFormUrunHazir* TFormUrunHazir::instance() { return current; }

TFormUrunHazir::TFormUrunHazir(QWidget* mainWindow, DataModel& model)
    : OrderWindow(mainWindow, model, QStringLiteral("FormUrunHazir"), QStringLiteral("ÜRÜN HAZIR"),
                  stateConfig(Filter().eq(QStringLiteral("Teslimat"), 0).eq(QStringLiteral("Hazir"), 0),
                              QStringLiteral("Label18"), false))
{
    build();
    fitToScreen(1340, 760);
    FormCreate();
}

void TFormUrunHazir::build()
{
    addNote(QStringLiteral("Label10"), QStringLiteral("NOT: Fiş ile ilgili detaylar için, İşleme Ait Fişler'e Sağ "
                                                      "tıklayın ya da Dokunmatik için Basılı tutun ve Sağa kaydırın "
                                                      "Sipariş Notunu Görün."));

    // The ready controls.
    m_readyControls = new QWidget(this);
    auto* ready = new QGridLayout(m_readyControls);
    ready->setContentsMargins(0, 0, 0, 0);
    auto* label8 = caption(QStringLiteral("SMS İçeriği"), m_readyControls);
    label8->setObjectName(QStringLiteral("Label8"));
    m_memo = new QPlainTextEdit(m_readyControls);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setFixedHeight(58);
    ready->addWidget(label8, 0, 0);
    ready->addWidget(m_memo, 1, 0, 2, 1);
    auto* b3 = addButton(QStringLiteral("Button3"), QStringLiteral("HAZIR\\r\\nSMS GÖNDER"), m_readyControls);
    auto* b5 = addButton(QStringLiteral("Button5"), QStringLiteral("HAZIR\\r\\nSMS GÖNDERME"), m_readyControls);
    auto* b2 = addButton(QStringLiteral("Button2"), QStringLiteral("KAPAT"), m_readyControls);
    for (QPushButton* b : {b3, b5, b2})
        b->setMinimumWidth(150);
    ready->addWidget(b3, 0, 1, 3, 1);
    ready->addWidget(b5, 0, 2, 3, 1);
    ready->addWidget(b2, 0, 3, 3, 1);
    m_smsYes = new QRadioButton(
        QStringLiteral("Fiş No; Barkod Okuyucu ve Enter sonrası hazırken SMS Gönder"), m_readyControls);
    m_smsYes->setObjectName(QStringLiteral("HazirSMSVar"));
    m_smsNo = new QRadioButton(
        QStringLiteral("Fiş No; Barkod Okuyucu ve Enter sonrası hazırken SMS Gönderme"), m_readyControls);
    m_smsNo->setObjectName(QStringLiteral("HazirSMSYok"));
    auto* radios = new QButtonGroup(this);
    radios->addButton(m_smsYes);
    radios->addButton(m_smsNo);
    ready->addWidget(m_smsYes, 3, 0, 1, 4);
    ready->addWidget(m_smsNo, 4, 0, 1, 4);
    ready->setColumnStretch(0, 1);
    m_root->addWidget(m_readyControls);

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
    m_edit6 = new QLineEdit(m_paymentPanel);
    m_edit6->setObjectName(QStringLiteral("Edit6"));
    m_edit6->hide();
    for (QLineEdit* e : {m_edit4, m_edit5})
        e->setMinimumWidth(130);
    pay->addWidget(caption(QStringLiteral("ALINAN PARA"), m_paymentPanel), 0, 0);
    pay->addWidget(m_edit4, 1, 0);
    pay->addWidget(caption(QStringLiteral("İNDİRİM"), m_paymentPanel), 0, 1);
    pay->addWidget(m_edit5, 1, 1);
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

    m_scanMode = new QCheckBox(
        QStringLiteral("Fiş No'da Enter yada Barkod Okuyucu ile Hazır olduğunu belirtip; ÜRÜN TESLİM'e aktar"), this);
    m_scanMode->setObjectName(QStringLiteral("CheckBox5"));
    m_root->addWidget(m_scanMode);
    addSplitMailboxes();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const QString& text, void (TFormUrunHazir::*slot)()) {
        QAction* a = m_menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item("F1", QStringLiteral("Fiş'i Tekrar Yazdır"), &TFormUrunHazir::F1Click);
    item("F2", QStringLiteral("Fişi İptal Et"), &TFormUrunHazir::F2Click);
    item("F3", QStringLiteral("Fişi Düzenle"), &TFormUrunHazir::F3Click)->setVisible(false);
    item("N1", QStringLiteral("Ödeme Al"), &TFormUrunHazir::N1Click);
    item("T1", QStringLiteral("Tekrar SMS Gönder(Alım)"), &TFormUrunHazir::T1Click);

    const auto onClick = [this](const char* name, void (TFormUrunHazir::*slot)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    onClick("Button1", &TFormUrunHazir::Button1Click);
    onClick("Button2", &TFormUrunHazir::Button2Click);
    onClick("Button3", &TFormUrunHazir::Button3Click);
    onClick("Button5", &TFormUrunHazir::Button5Click);
    onClick("Button4", &TFormUrunHazir::Button4Click);
    onClick("Button7", &TFormUrunHazir::Button7Click);
    onClick("Button6", &TFormUrunHazir::Button6Click);
    onClick("Button24", &TFormUrunHazir::Button24Click);
    onClick("Button23", &TFormUrunHazir::Button23Click);
    onClick("Button22", &TFormUrunHazir::Button22Click);
    onClick("Button36", &TFormUrunHazir::Button36Click);
    onClick("CokluOdemeButon", &TFormUrunHazir::CokluOdemeButonClick);
    connect(m_scanMode, &QCheckBox::clicked, this, &TFormUrunHazir::CheckBox5Click);
    connect(m_edit5, &QLineEdit::textChanged, this, &TFormUrunHazir::Edit5Change);
    connect(m_panel, &OrderListPanel::searchTextChanged, this, [this](int, const QString& text) {
        if (text.isEmpty())
            Button4Click();
    });
    connect(m_panel, &OrderListPanel::searchEntered, this, [this](int box) { search(box, Qt::Key_Return); });
    connect(m_panel, &OrderListPanel::ordersShown, this, &TFormUrunHazir::tableUretimHizmetAfterScroll);
    connect(m_panel, &OrderListPanel::rightReleased, this, &TFormUrunHazir::DBGrid1MouseUp);
}

void TFormUrunHazir::FormCreate()
{
    if (m_main)
        m_main->setEnabled(false);
    m_panel->fromDate()->setDate(Clock::today());
    m_panel->toDate()->setDate(Clock::today());
    m_panel->loadList();
    const QString sms = Settings::read(Ayar::HazirSMSVar);
    m_smsYes->setChecked(sms == QLatin1String("1"));
    m_smsNo->setChecked(sms == QLatin1String("0"));
    m_scanMode->setChecked(Settings::read(Ayar::HazirFisNoEnter) == QLatin1String("1"));
    ToplamlariGuncelle();
    m_panel->loadList();
}

void TFormUrunHazir::FormClose()
{
    if (m_smsYes->isChecked())
        Settings::write(Ayar::HazirSMSVar, QStringLiteral("1"));
    else if (m_smsNo->isChecked())
        Settings::write(Ayar::HazirSMSVar, QStringLiteral("0"));
}

void TFormUrunHazir::Button2Click() { close(); }

void TFormUrunHazir::ToplamlariGuncelle()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->showFigures(m_panel->figures(m_panel->config().listCondition));
    QApplication::restoreOverrideCursor();
}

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

void TFormUrunHazir::Button4Click()
{
    m_panel->resetInputs();
    m_memo->clear();
    ToplamlariGuncelle();
    m_panel->loadList();
    showPaymentPanel(false);
}

void TFormUrunHazir::Edit1Change() { if (m_panel->searchBox(1)->text().isEmpty()) Button4Click(); }
void TFormUrunHazir::Edit2Change() { if (m_panel->searchBox(2)->text().isEmpty()) Button4Click(); }
void TFormUrunHazir::Edit3Change() { if (m_panel->searchBox(3)->text().isEmpty()) Button4Click(); }
void TFormUrunHazir::Edit1KeyDown(int key) { search(1, key); }
void TFormUrunHazir::Edit2KeyDown(int key) { search(2, key); }
void TFormUrunHazir::Edit3KeyDown(int key) { search(3, key); }

void TFormUrunHazir::search(int box, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QLineEdit* edit = m_panel->searchBox(box);
    const QString text = edit->text();
    if (text.isEmpty()) {
        edit->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OrderFigures found = m_panel->figures(m_panel->searchCondition(box, text));
    if (found.count == 0) {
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

bool TFormUrunHazir::sendReadySms()
{
    const SmsResult r = SmsGonder(m_model, m_panel->orders().text(QStringLiteral("MusteriTelefon")),
                                  m_memo->toPlainText(), SmsNotice::SMS_OK2_UYARI);
    return !r.failed();
}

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

void TFormUrunHazir::Button1Click() { narrowToRange(m_panel->dateRange(QStringLiteral("TeslimatTarihi"))); }

void TFormUrunHazir::Button7Click() { narrowToRange(m_panel->quantityRange()); }

void TFormUrunHazir::CheckBox5Click()
{
    Settings::write(Ayar::HazirFisNoEnter, m_scanMode->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
}

void TFormUrunHazir::DBGrid1MouseUp(const QPoint& globalPos)
{
    if (m_panel->hasOrders())
        m_menu->popup(globalPos);
}

void TFormUrunHazir::F1Click() { reprintCurrent(); }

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
    m_readyControls->setVisible(!on);
    m_paymentPanel->setVisible(on);
}

void TFormUrunHazir::N1Click()
{
    if (!m_panel->hasOrders())
        return;
    Dataset& orders = m_panel->orders();
    if (orders.integer(QStringLiteral("ParaAlindi")) == 1) {
        showPaymentPanel(false);
        Messages::show(AlreadyPaidText);
        return;
    }
    showPaymentPanel(true);
    const QString total = orders.money(QStringLiteral("Tutar")).toText();
    m_edit4->setText(total);
    m_edit6->setText(total);
    m_edit5->clear();
}

void TFormUrunHazir::Button6Click() { showPaymentPanel(false); }

void TFormUrunHazir::Edit5Change()
{
    if (m_edit5->text().isEmpty()) {
        m_edit4->setText(m_edit6->text());
        return;
    }
    // Edit6 holds the shown total; the discount is read as every amount box is.
    const std::optional<Money> total = Money::parse(m_edit6->text());
    const AmountInput::Reading discount = AmountInput::read(m_edit5->text(), AmountInput::Price);
    if (!total || !discount) {
        Messages::show(InvalidValueText);
        return;
    }
    m_edit4->setText((*total - *discount.value).toText());
}

bool TFormUrunHazir::pay(PaymentKind kind)
{
    if (!payCurrent(kind, m_edit5->text(), false))
        return false;
    afterChange();
    if (kind != PaymentKind::Coklu)
        m_panel->searchBox(1)->setFocus();
    return true;
}

void TFormUrunHazir::afterChange()
{
    refreshMainWindow();
    Button4Click();
}

void TFormUrunHazir::Button24Click() { pay(PaymentKind::Nakit); }
void TFormUrunHazir::Button23Click() { pay(PaymentKind::Kart); }
void TFormUrunHazir::Button22Click() { pay(PaymentKind::Veresiye); }
void TFormUrunHazir::CokluOdemeButonClick() { pay(PaymentKind::Coklu); }

void TFormUrunHazir::Button36Click()
{
    openSplitFor(QStringLiteral("URUNHAZIR"), m_edit4->text(), m_edit5->text(),
                 [this] { return pay(PaymentKind::Coklu); });
}

void TFormUrunHazir::F2Click()
{
    if (!Messages::confirm() || !m_panel->hasOrders())
        return;
    try {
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
    auto* edit = new TFormFISDUZENLE(this, m_main, m_model, m_panel->lines());
    edit->show();
    edit->fillFrom(m_panel->orders());
}
