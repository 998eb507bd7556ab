#include "UnitUrunTeslim.h"

#include "AmountInput.h"
#include "Clock.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReportError.h"
#include "ServiceReceipt.h"
#include "SmsGateway.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<TFormUrunTeslim> current;


QWidget* boxPanel(const QString& name, const QString& caption, QLineEdit* box, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(OrderListPanel::caption(caption, panel));
    box->setParent(panel);
    box->setMinimumWidth(130);
    l->addWidget(box);
    return panel;
}

} // namespace

TFormUrunTeslim* TFormUrunTeslim::open(QWidget* mainWindow, DataModel& model)
{
    return replace(current, mainWindow, model);
}

TFormUrunTeslim* TFormUrunTeslim::instance() { return current; }

TFormUrunTeslim::TFormUrunTeslim(QWidget* mainWindow, DataModel& model)
    : OrderWindow(mainWindow, model, QStringLiteral("FormUrunTeslim"), QStringLiteral("ÜRÜN TESLİM"),
                  stateConfig(Filter().eq(QStringLiteral("Teslimat"), 0).eq(QStringLiteral("Hazir"), 1),
                              QStringLiteral("Label14"), true))
{
    build();
    fitToScreen(1340, 740);
    FormCreate();
}

void TFormUrunTeslim::build()
{
    addNote(QStringLiteral("Label10"), QStringLiteral("NOT: Fiş'i Terar Yazdırmak için, İşleme Ait Fişler'e Sağ "
                                                      "tıklayın ya da Dokunmatik için Basılı tutun ve Sağa kaydırın "
                                                      "Sipariş Notunu Görün."));

    // The bottom row, left to right: the discount, the amount to receive, the payment buttons
    // (or the delivery of a paid order in their place), and "KAPAT" at the far right.
    auto* row = new QHBoxLayout;
    m_edit5 = new QLineEdit;
    m_edit5->setObjectName(QStringLiteral("Edit5"));
    installTutarTusuFiltrele(m_edit5);
    m_edit4 = new QLineEdit;
    m_edit4->setObjectName(QStringLiteral("Edit4"));
    m_edit4->setReadOnly(true);
    m_discountPanel = boxPanel(QStringLiteral("Panel1"), QStringLiteral("İNDİRİM"), m_edit5, this);
    m_receivedPanel = boxPanel(QStringLiteral("Panel16"), QStringLiteral("ALINAN PARA"), m_edit4, this);
    m_edit6 = new QLineEdit(this);
    m_edit6->setObjectName(QStringLiteral("Edit6"));
    m_edit6->hide();
    row->addWidget(m_discountPanel);
    row->addWidget(m_receivedPanel);
    for (const auto& [name, text] : QList<QPair<QString, QString>>{{"Button36", "ÇOKLU\\r\\nÖDEME"},
                                                                   {"Button22", "VERESİYE"},
                                                                   {"Button23", "KART"},
                                                                   {"Button24", "NAKİT"}}) {
        if (!m_paymentButtons.isEmpty()) {
            auto* divider = new QFrame(this);
            divider->setFrameShape(QFrame::VLine);
            row->addWidget(divider);
            m_paymentButtons << divider;
        }
        auto* b = addButton(name, text);
        b->setMinimumWidth(120);
        row->addWidget(b);
        m_paymentButtons << b;
    }
    auto* deliver = addButton(QStringLiteral("Button30"), QStringLiteral("ÖDEMESİ ALINMIŞ ÜRÜNÜ TESLİM ET"));
    deliver->setMinimumWidth(330);
    row->addWidget(deliver);
    m_deliver = deliver;
    row->addStretch(1);
    auto* close = addButton(QStringLiteral("Button2"), QStringLiteral("KAPAT"));
    close->setMinimumWidth(130);
    row->addWidget(close);
    m_root->addLayout(row);
    addSplitMailboxes();
    showPaymentState(false);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* f1 = m_menu->addAction(QStringLiteral("Fiş'i Tekrar Yazdır"));
    f1->setObjectName(QStringLiteral("F1"));
    connect(f1, &QAction::triggered, this, &TFormUrunTeslim::F1Click);
    QAction* again = m_menu->addAction(QStringLiteral("Tekrar SMS Gönder(Hazır)"));
    again->setObjectName(QStringLiteral("ekrarSMSGnderAlm1"));
    connect(again, &QAction::triggered, this, &TFormUrunTeslim::ekrarSMSGnderAlm1Click);

    const auto onClick = [this](const char* name, void (TFormUrunTeslim::*slot)()) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this, slot);
    };
    onClick("Button1", &TFormUrunTeslim::Button1Click);
    onClick("Button2", &TFormUrunTeslim::Button2Click);
    onClick("Button4", &TFormUrunTeslim::Button4Click);
    onClick("Button7", &TFormUrunTeslim::Button7Click);
    onClick("Button30", &TFormUrunTeslim::Button30Click);
    onClick("Button24", &TFormUrunTeslim::Button24Click);
    onClick("Button23", &TFormUrunTeslim::Button23Click);
    onClick("Button22", &TFormUrunTeslim::Button22Click);
    onClick("Button36", &TFormUrunTeslim::Button36Click);
    onClick("CokluOdemeButon", &TFormUrunTeslim::CokluOdemeButonClick);
    connect(m_edit5, &QLineEdit::textChanged, this, &TFormUrunTeslim::Edit5Change);
    connect(m_panel, &OrderListPanel::searchTextChanged, this, [this](int, const QString& text) {
        if (text.isEmpty())
            Button4Click();
    });
    connect(m_panel, &OrderListPanel::searchEntered, this, [this](int box) { search(box, Qt::Key_Return); });
    connect(m_panel, &OrderListPanel::orderPicked, this, &TFormUrunTeslim::tableUretimHizmetAfterScroll);
    connect(m_panel, &OrderListPanel::rightReleased, this, &TFormUrunTeslim::DBGrid1MouseUp);
}

void TFormUrunTeslim::FormCreate()
{
    if (m_main)
        m_main->setEnabled(false);
    m_panel->fromDate()->setDate(Clock::today());
    m_panel->toDate()->setDate(Clock::today());
    m_panel->loadList();
    m_panel->followSelection();
    showFigures(m_panel->config().listCondition);
}

void TFormUrunTeslim::Button2Click() { close(); }

void TFormUrunTeslim::showFigures(const Filter& where)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->showFigures(m_panel->figures(where));
    QApplication::restoreOverrideCursor();
}

void TFormUrunTeslim::showPaymentState(bool payment)
{
    m_deliver->setVisible(!payment);
    for (QWidget* w : m_paymentButtons)
        w->setVisible(payment);
    m_discountPanel->setVisible(payment);
    m_receivedPanel->setVisible(payment);
}

void TFormUrunTeslim::Button4Click()
{
    m_panel->resetInputs();
    m_edit4->clear();
    m_edit5->clear();
    showPaymentState(false);
    showFigures(m_panel->config().listCondition);
    m_panel->loadList();
}

void TFormUrunTeslim::Edit1Change() { if (m_panel->searchBox(1)->text().isEmpty()) Button4Click(); }
void TFormUrunTeslim::Edit2Change() { if (m_panel->searchBox(2)->text().isEmpty()) Button4Click(); }
void TFormUrunTeslim::Edit3Change() { if (m_panel->searchBox(3)->text().isEmpty()) Button4Click(); }
void TFormUrunTeslim::Edit1KeyDown(int key) { search(1, key); }
void TFormUrunTeslim::Edit2KeyDown(int key) { search(2, key); }
void TFormUrunTeslim::Edit3KeyDown(int key) { search(3, key); }

void TFormUrunTeslim::search(int box, int key)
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
    m_panel->loadSearch(box, text);
    Dataset& orders = m_panel->orders();
    const bool found = m_panel->hasOrders();
    const QString amount = found ? orders.money(QStringLiteral("Tutar")).toText() : Money().toText();
    m_edit4->setText(amount);
    m_edit6->setText(amount);
    m_edit5->clear();
    m_panel->showFigures(m_panel->figures(m_panel->searchCondition(box, text)));
    QApplication::restoreOverrideCursor();
    if (box == 1 && found)
        showPaymentState(orders.integer(QStringLiteral("ParaAlindi")) != 1);
}

void TFormUrunTeslim::tableUretimHizmetAfterScroll()
{
    m_panel->followSelection();
    if (!m_panel->hasOrders())
        return;
    Dataset& orders = m_panel->orders();
    m_panel->searchBox(1)->setText(orders.text(QStringLiteral("HizmetNo")));
    if (orders.integer(QStringLiteral("ParaAlindi")) == 1) {
        showPaymentState(false);
        return;
    }
    showPaymentState(true);
    const QString amount = orders.money(QStringLiteral("Tutar")).toText();
    m_edit4->setText(amount);
    m_edit6->setText(amount);
    m_edit5->clear();
}

void TFormUrunTeslim::Button1Click() { narrowToRange(m_panel->dateRange(QStringLiteral("TeslimatTarihi"))); }

void TFormUrunTeslim::Button7Click() { narrowToRange(m_panel->quantityRange()); }

void TFormUrunTeslim::Edit5Change()
{
    if (m_edit5->text().isEmpty()) {
        m_edit4->setText(m_edit6->text());
        return;
    }
    // Edit6 holds the shown total; the discount is read as every amount box is (the payment
    // refuses what cannot be read, saying why).
    const std::optional<Money> total = Money::parse(m_edit6->text());
    const AmountInput::Reading discount = AmountInput::read(m_edit5->text(), AmountInput::Price);
    if (total && discount)
        m_edit4->setText((*total - *discount.value).toText());
}

void TFormUrunTeslim::Button30Click()
{
    // The order handed over is the one whose number is in the box.
    bool isNumber = false;
    const qint64 number = m_panel->searchBox(1)->text().toLongLong(&isNumber);
    Database& db = m_model.baglanti();
    const Filter ready = Filter(m_panel->config().listCondition).eq(QStringLiteral("HizmetNo"), number);
    if (!isNumber || db.count(QStringLiteral("uretim_hizmet"), ready) == 0) {
        Messages::show(NoReceiptChosenText);
        return;
    }
    if (db.count(QStringLiteral("uretim_hizmet"), Filter(ready).eq(QStringLiteral("ParaAlindi"), 1)) == 0) {
        Messages::show(NotPaidText);
        return;
    }
    if (!Messages::confirm())
        return;
    try {
        deliverPaidOrder(m_model, number, Clock::now());
    } catch (const DataError& e) {
        Messages::show(e.message());
        return;
    }
    m_panel->orders().requery();
    m_model.dataset(QStringLiteral("tableUretimHizmet")).requery();
    m_panel->searchBox(1)->setFocus();
}

bool TFormUrunTeslim::pay(PaymentKind kind)
{
    if (!payCurrent(kind, m_edit5->text(), true))
        return false;
    m_model.dataset(QStringLiteral("tableUretimHizmet")).requery();
    Button4Click();
    if (kind != PaymentKind::Coklu)
        m_panel->searchBox(1)->setFocus();
    return true;
}

void TFormUrunTeslim::Button24Click() { pay(PaymentKind::Nakit); }
void TFormUrunTeslim::Button23Click() { pay(PaymentKind::Kart); }
void TFormUrunTeslim::Button22Click() { pay(PaymentKind::Veresiye); }
void TFormUrunTeslim::CokluOdemeButonClick() { pay(PaymentKind::Coklu); }

void TFormUrunTeslim::Button36Click()
{
    openSplitFor(QStringLiteral("URUNTESLIM"), m_edit4->text(), m_edit5->text(),
                 [this] { return pay(PaymentKind::Coklu); });
}

void TFormUrunTeslim::DBGrid1MouseUp(const QPoint& globalPos)
{
    if (m_panel->hasOrders())
        m_menu->popup(globalPos);
}

void TFormUrunTeslim::ekrarSMSGnderAlm1Click()
{
    if (!Messages::confirm() || !m_panel->hasOrders())
        return;
    if (isSmsOn(m_model)) {
        Dataset& orders = m_panel->orders();
        if (SmsGonder(m_model, orders.text(QStringLiteral("MusteriTelefon")),
                      readySmsAgainText(m_model, orders.text(QStringLiteral("MusteriAdi")),
                                        orders.text(QStringLiteral("HizmetNo"))),
                      SmsNotice::SMS_OK_UYARI)
                .failed())
            return;
    }
    m_panel->searchBox(1)->setFocus();
}

void TFormUrunTeslim::F1Click() { reprintCurrent(); }
