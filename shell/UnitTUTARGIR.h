#pragma once

#include "InputTarget.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

// "TUTAR GİR": the numeric pad through which a new price or quantity is typed for the selected
// line of the counter or the till. The opener ticks one mode box and registers the target of the
// value; TAMAM hands the value to it (the opener's mailbox label, then its handler). One pad is
// open at a time: a new one closes the one already open, which hands nothing over.
class TFormTUTARGIR : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTUTARGIR(QWidget* owner);

    // Ticks a mode box by name ("Miktardangeldi", "Fiyattangeldi2", …) and registers what TAMAM
    // hands the value to. The two counter modes disable the target's window until the pad
    // closes; the modes without a target hand nothing over.
    void tick(const QString& mode, InputTarget target = {});
    QLineEdit* display() const { return m_display; }
    // The line the value is for, kept in the pad's hidden labels: its number, price, quantity and
    // the total of the sale.
    void showLine(const QString& number, const QString& price, const QString& quantity, const QString& total);
    // The pad on screen, or null.
    static TFormTUTARGIR* current();

public slots:
    void keyClick(const QString& key); // "0" … "9", ",", "SİL"
    void TamamClick();
    void VazgecClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QCheckBox* mode(const QString& name) const;
    bool disablesOpener() const;
    void fitDigits();

    InputTarget m_target;
    QLineEdit* m_display = nullptr;
    int m_digitPx = 0;
};
