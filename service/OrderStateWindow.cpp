/*
 * Connects the panel's buttons and signals to the searching, narrowing and paying of a window over
 * orders. What a search shows, what Temizle does and what follows a payment are left to the
 * virtual methods of the derived window. A payment runs from a button through `pay`, which hands
 * the discount text to `payCurrent` and calls `afterPayment` only on success. `showToCollect` must
 * have stored the amount before the discount for `Edit5Change` to work from.
 */
#include "OrderStateWindow.h"

#include "AmountBoxWidth.h"
#include "AmountInput.h"
#include "Clock.h"
#include "Messages.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

OrderStateWindow::OrderStateWindow(QWidget* mainWindow, DataModel& model, const QString& objectName,
                                   const QString& title, OrderListConfig config, Payment payment)
    : OrderWindow(mainWindow, model, objectName, title, std::move(config)), m_payment(std::move(payment))
{
}

void OrderStateWindow::openList()
{
    if (m_main)
        m_main->setEnabled(false);
    // The dates are only proposed here: `loadList` shows the whole list, and this method applies
    // no range.
    m_panel->fromDate()->setDate(Clock::today());
    m_panel->toDate()->setDate(Clock::today());
    m_panel->loadList();
}

void OrderStateWindow::showFiguresOf(const Filter& where)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_panel->showFigures(m_panel->figures(where));
    QApplication::restoreOverrideCursor();
}

void OrderStateWindow::connectShared()
{
    // The discount and the amount to receive show the largest amount a box takes whole: a box
    // that scrolls shows the operator the start of another figure.
    for (QLineEdit* box : {m_edit4, m_edit5})
        box->setMinimumWidth(std::max(box->minimumWidth(), wholeAmountBoxWidth(box)));
    // The buttons must exist by now: `findChild` gives null for a name it does not find, and no
    // connection is made.
    onClick("Button1", &OrderStateWindow::Button1Click);
    onClick("Button2", &OrderStateWindow::Button2Click);
    onClick("Button4", &OrderStateWindow::Button4Click);
    onClick("Button7", &OrderStateWindow::Button7Click);
    onClick("Button24", &OrderStateWindow::Button24Click);
    onClick("Button23", &OrderStateWindow::Button23Click);
    onClick("Button22", &OrderStateWindow::Button22Click);
    onClick("Button36", &OrderStateWindow::Button36Click);
    onClick("CokluOdemeButon", &OrderStateWindow::CokluOdemeButonClick);
    connect(m_edit5, &QLineEdit::textChanged, this, &OrderStateWindow::Edit5Change);
    // Typing alone starts no search; that waits for Return. An emptied box acts like Temizle, and
    // the emptying done by `resetInputs` is not signalled, so it does not come back here.
    connect(m_panel, &OrderListPanel::searchTextChanged, this, [this](int, const QString& text) {
        if (text.isEmpty())
            Button4Click();
    });
    connect(m_panel, &OrderListPanel::searchEntered, this, [this](int box) { search(box, Qt::Key_Return); });
    connect(m_panel, &OrderListPanel::rightReleased, this, &OrderStateWindow::DBGrid1MouseUp);
}

void OrderStateWindow::searchChanged(int box)
{
    if (m_panel->searchBox(box)->text().isEmpty())
        Button4Click();
}

void OrderStateWindow::Edit1Change() { searchChanged(1); }
void OrderStateWindow::Edit2Change() { searchChanged(2); }
void OrderStateWindow::Edit3Change() { searchChanged(3); }
void OrderStateWindow::Edit1KeyDown(int key) { search(1, key); }
void OrderStateWindow::Edit2KeyDown(int key) { search(2, key); }
void OrderStateWindow::Edit3KeyDown(int key) { search(3, key); }

void OrderStateWindow::search(int box, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QLineEdit* edit = m_panel->searchBox(box);
    const QString text = edit->text();
    // An empty box searches for nothing and keeps the focus, so `searchFor` always gets some text.
    if (text.isEmpty()) {
        edit->setFocus();
        return;
    }
    searchFor(box, text);
}

void OrderStateWindow::Button1Click() { narrowToRange(m_panel->dateRange(QStringLiteral("TeslimatTarihi"))); }

// Needs a window configured with `quantityFilter`, as `quantityRange` reads the two quantity
// boxes.
void OrderStateWindow::Button7Click() { narrowToRange(m_panel->quantityRange()); }

void OrderStateWindow::Button2Click() { close(); }

void OrderStateWindow::showToCollect(Money beforeDiscount)
{
    // Stored first, because clearing a filled discount box runs `Edit5Change`, which writes this
    // amount into `m_edit4`. When the box is already empty no change is signalled, so `m_edit4` is
    // also set directly.
    m_beforeDiscount = beforeDiscount;
    m_edit4->setText(beforeDiscount.toText());
    m_edit5->clear();
}

// Runs at each change and subtracts from the stored amount, not from the one shown, so keystrokes
// do not add up: on 100, typing 1 and then 10 shows 99 and then 90. A text that cannot be read
// leaves the last amount standing.
void OrderStateWindow::Edit5Change()
{
    if (m_edit5->text().isEmpty()) {
        m_edit4->setText(m_beforeDiscount.toText());
        return;
    }
    const AmountInput::Reading discount = AmountInput::read(m_edit5->text(), AmountInput::Price);
    if (discount)
        m_edit4->setText((m_beforeDiscount - *discount.value).toText());
    else if (m_payment.tellBadDiscount)
        Messages::show(InvalidValueText);
}

bool OrderStateWindow::pay(OrderPaymentKind kind)
{
    // A refused payment stops here, with the list and the focus left as they were by this method.
    if (!payCurrent(kind, m_edit5->text(), m_payment.deliver))
        return false;
    afterPayment();
    if (kind != OrderPaymentKind::Coklu)
        m_panel->searchBox(1)->setFocus();
    return true;
}

void OrderStateWindow::Button24Click() { pay(OrderPaymentKind::Nakit); }
void OrderStateWindow::Button23Click() { pay(OrderPaymentKind::Kart); }
void OrderStateWindow::Button22Click() { pay(OrderPaymentKind::Veresiye); }
void OrderStateWindow::CokluOdemeButonClick() { pay(OrderPaymentKind::Coklu); }

void OrderStateWindow::Button36Click()
{
    // The callback reads the discount box again when it runs, and its result tells the keypad
    // whether the payment was recorded.
    openSplitFor(m_payment.splitMode, m_edit5->text(), [this] { return pay(OrderPaymentKind::Coklu); });
}

// Made at first use, so `addMenuItem` and the right click share one menu whichever comes first;
// the window owns it as parent.
QMenu* OrderStateWindow::menu()
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    }
    return m_menu;
}

void OrderStateWindow::DBGrid1MouseUp(const QPoint& globalPos)
{
    if (m_panel->hasOrders())
        menu()->popup(globalPos);
}

void OrderStateWindow::F1Click() { reprintCurrent(); }
