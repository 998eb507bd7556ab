/*
 * Lists the orders with Teslimat 0 and Hazir 1 and hands them over. The bottom row has two states,
 * kept by showPaymentState: the discount, amount and payment keys for an unpaid order, or one
 * delivery key for a paid one. Picking an order, or finding it by receipt number, chooses the
 * state from ParaAlindi and puts the amount in place. Delivery works from the number in the box
 * and checks it against the database before it asks for confirmation. Payment, once done, comes
 * back through afterPayment, which resets the window.
 */
#include "UnitUrunTeslim.h"

#include "Clock.h"
#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "KeyFilters.h"
#include "Messages.h"
#include "ReportError.h"
#include "Screen.h"
#include "ServiceReceipt.h"
#include "SmsGateway.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<TFormUrunTeslim> current;

// Puts a caption over a box in a named frame. The box is passed in without a parent, and the frame
// takes it over, so it is destroyed with the frame and hidden with it when showPaymentState hides
// the panel.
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
    : OrderStateWindow(mainWindow, model, QStringLiteral("FormUrunTeslim"), QStringLiteral("ÜRÜN TESLİM"),
                       stateConfig(Filter().eq(QStringLiteral("Teslimat"), 0).eq(QStringLiteral("Hazir"), 1),
                                   QStringLiteral("Label14"), true),
                       {QStringLiteral("URUNTESLIM"), true, false})
{
    build();
    // As large as the screen leaves it, as on a 1024 screen, whose area is smaller than the design:
    // a larger screen shows more orders, not fewer in larger type.
    Screen::fit(this, Screen::area().size(), QSize(16, 40));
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
    row->addWidget(m_discountPanel);
    row->addWidget(m_receivedPanel);
    for (const auto& [name, text] : QList<QPair<QString, QString>>{
             {"Button36", "ÇOKLU\\r\\nÖDEME"}, {"Button22", "VERESİYE"}, {"Button23", "KART"}, {"Button24", "NAKİT"}}) {
        // The list being empty marks the first button, so a divider goes before every button but
        // the first: four buttons and three dividers. The dividers join the same list so that they
        // disappear together with the buttons.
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
    // Has to follow the whole row, as it uses the delivery key and both box panels. Until an order
    // is chosen the window shows the delivery key.
    showPaymentState(false);

    addMenuItem("F1", QStringLiteral("Fiş'i Tekrar Yazdır"), &TFormUrunTeslim::F1Click);
    addMenuItem("ekrarSMSGnderAlm1", QStringLiteral("Tekrar SMS Gönder(Hazır)"),
                &TFormUrunTeslim::ekrarSMSGnderAlm1Click);

    connectShared();
    onClick("Button30", &TFormUrunTeslim::Button30Click);
    // The slot writes the picked order's number into box 1, over what was typed there, so it hangs
    // on the operator's pick, whereas the ÜRÜN HAZIR window connects its slot to ordersShown.
    connect(m_panel, &OrderListPanel::orderPicked, this, &TFormUrunTeslim::tableUretimHizmetAfterScroll);
}

void TFormUrunTeslim::FormCreate()
{
    openList();
    m_panel->followSelection();
    showFiguresOf(m_panel->config().listCondition);
}

// Shows one half of the row and hides the other, so the payment keys and the delivery key are
// never offered together.
void TFormUrunTeslim::showPaymentState(bool payment)
{
    m_deliver->setVisible(!payment);
    for (QWidget* w : m_paymentButtons)
        w->setVisible(payment);
    m_discountPanel->setVisible(payment);
    m_receivedPanel->setVisible(payment);
}

// The amount and the discount are cleared as well, so a discount typed for one order is not
// carried over to the next.
void TFormUrunTeslim::Button4Click()
{
    m_panel->resetInputs();
    m_edit4->clear();
    m_edit5->clear();
    showPaymentState(false);
    showFiguresOf(m_panel->config().listCondition);
    m_panel->loadList();
}

// Loads the matches first, then takes the amount from the current one; with no match the amount is
// an empty Money. The figures are asked for the same condition as the list, so both describe the
// same orders.
void TFormUrunTeslim::searchFor(int box, const QString& text)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->loadSearch(box, text);
    Dataset& orders = m_panel->orders();
    const bool found = m_panel->hasOrders();
    showToCollect(found ? orders.money(QStringLiteral("Tutar")) : Money());
    m_panel->showFigures(m_panel->figures(m_panel->searchCondition(box, text)));
    QApplication::restoreOverrideCursor();
    // Only a receipt number points at one order, so only box 1 switches the row: ParaAlindi 1
    // brings the delivery key, anything else the payment keys. Other searches leave the row as it
    // is.
    if (box == 1 && found)
        showPaymentState(orders.integer(QStringLiteral("ParaAlindi")) != 1);
}

// Copying the number into box 1 matters beyond display: Button30Click delivers the order whose
// number stands there. With an empty list nothing changes, and for a paid order the amount is not
// touched, as its box is hidden.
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
    showToCollect(orders.money(QStringLiteral("Tutar")));
}

// Asks the database and not the rows on screen, so an order changed since the list was loaded is
// judged by its present state. The first count wants the order among the undelivered, ready ones,
// the second also wants it paid. With 120 in the box for a ready but unpaid order they give 1 and
// 0, and the message is NotPaidText. Text that is no number stops before any count.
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
    // Both the list here and the tableUretimHizmet dataset hold rows read before the delivery, so
    // both are read again. After a failed delivery neither is.
    m_panel->orders().requery();
    m_model.dataset(QStringLiteral("tableUretimHizmet")).requery();
    m_panel->searchBox(1)->setFocus();
}

// The shared dataset is read again first, then Button4Click empties the amount and discount and
// reloads this list.
void TFormUrunTeslim::afterPayment()
{
    m_model.dataset(QStringLiteral("tableUretimHizmet")).requery();
    Button4Click();
}

// This window has no memo, so the text is built from the current order's name and number at each
// sending. A failed SMS returns without moving the focus.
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
