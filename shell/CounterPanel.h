#pragma once

#include <QGroupBox>

#include <functional>

class DataModel;

// The processing-service counter that the main window hosts as its group "ÜRETİM HİZMET"
// (`GroupBox1`). It belongs to the service part of the program, which registers a factory at
// start-up; the main window only runs its steps of the window's creation and first showing.
class CounterPanel : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // One button per operation in `Sira` order; the group's height from the screen height.
    virtual void buildOperationButtons() = 0;
    // The rest of the main window's creation that concerns the counter: delivery pickers to now,
    // template captions, the SMS switch, the delivery board, the order-note box.
    virtual void finishCreate() = 0;
    // Widths of the payment and line buttons, and the extra widths of a 1024-pixel screen.
    virtual void layoutForScreen(int screenWidth) = 0;
    // The box that takes the keyboard once the PIN has opened the main window.
    virtual QWidget* firstBox() const = 0;
    // The counter's unsaved lines go (the program is closing); a held order stays.
    virtual void discardLines() = 0;

    // What the windows opened over the counter tell it: an order's state changed (the delivery
    // board is recomputed); the receipt edit is done with the lines (the counter is cleared as by
    // "HİZMET İPTAL").
    virtual void refreshDeliveryBoard() = 0;
    virtual void clearOrder() = 0;
    // The settings' switches the counter follows at once: SMS on enables its SMS text; the
    // order note shows its order-note box.
    virtual void smsSwitched(bool on) = 0;
    virtual void orderNoteSwitched(bool on) = 0;
    // A template's key (1 to 4) named anew by the templates window.
    virtual void showTemplateCaption(int number, const QString& text) = 0;
};

using CounterFactory = std::function<CounterPanel*(QWidget* mainWindow, DataModel& model)>;
void setCounterFactory(CounterFactory factory);
CounterFactory counterFactory();
