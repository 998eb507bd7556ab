#pragma once

#include "OrderListPanel.h"
#include "OrderPayments.h"
#include "UnitCOKLUODEME.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class DataModel;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;
class CounterPanel;

// A window that follows orders: a tool window over the main window, which it disables while it
// is open. Closing hides it; it stays until the main window goes or the next one of its class
// replaces it.
class OrderWindow : public QWidget
{
    Q_OBJECT
public:
    OrderListPanel* panel() const { return m_panel; }

    // The list of the windows that follow one state of the orders (in preparation, ready): its
    // columns, the delivery-date and quantity ranges and the search note.
    static OrderListConfig stateConfig(const Filter& condition, const QString& noteName, bool digitBoxes);
    // A new window each time in `current`; the one before, hidden since it closed, is let go.
    template <typename W> static W* replace(QPointer<W>& current, QWidget* mainWindow, DataModel& model)
    {
        delete current.data();
        current = new W(mainWindow, model);
        current->show();
        return current;
    }

protected:
    OrderWindow(QWidget* mainWindow, DataModel& model, const QString& objectName, const QString& title,
                OrderListConfig config);

    // What closing does besides enabling the main window.
    virtual void FormClose() {}
    void closeEvent(QCloseEvent* event) override;

    QPushButton* addButton(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
    // Size for the screen: as large as needed for touch, never larger than the screen.

    // The main window's orders dataset re-read and the counter's delivery board recomputed.
    void refreshMainWindow();

    // Narrows the list shown to a range; the figures cover the whole list's orders in the range.
    void narrowToRange(const Filter& range);
    // A note under the grids.
    void addNote(const QString& objectName, const QString& text);
    // A point below the window's type, never below the grids': a long line of text stays one line.
    static void typeAPointSmaller(QWidget* w);
    // Takes the current order's payment with the typed discount: refuses a discount that cannot
    // be taken and asks first (but for a split, whose keypad asked); false when nothing was written.
    bool payCurrent(OrderPaymentKind kind, const QString& discountText, bool deliver);
    // The split keypad for the current order's amount to collect, less the discount typed.
    void openSplitFor(const QString& mode, const QString& discountText, std::function<bool()> done);
    void reprintCurrent();

    // The hidden split mailboxes and the hidden button whose handler records a split.
    void addSplitMailboxes();
    SplitParts mailboxParts() const;
    // Opens the split keypad for the current order; `done` records the parts written, true once
    // recorded (the keypad closes only then).
    void openSplitKeypad(const QString& mode, const Money& amount, std::function<bool()> done);

    DataModel& m_model;
    QPointer<QWidget> m_main;
    // The counter told of the orders' changes, where the opener hands one.
    QPointer<CounterPanel> m_counter;
    OrderListPanel* m_panel = nullptr;
    QVBoxLayout* m_root = nullptr;
    QLabel* m_cash = nullptr;
    QLabel* m_card = nullptr;
    QLabel* m_debt = nullptr;
};

class Dataset;

// The ready SMS of the orders in preparation: "Sayın " + name + " " + message + " Fiş No :" +
// number, or, without the name, the message + " Fiş No :" + number.
QString readySmsText(DataModel& model, const QString& name, const QString& number);
// The ready SMS sent again for one order: ["Sayın " + name] + " " + message + "  Fiş No :" + number.
QString readySmsAgainText(DataModel& model, const QString& name, const QString& number);
// The intake SMS sent again for the current order of `order`.
QString intakeSmsAgainText(DataModel& model, Dataset& order);
