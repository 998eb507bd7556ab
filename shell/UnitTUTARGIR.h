#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

// "TUTAR GİR": the numeric pad through which a new price or quantity is typed for the selected
// line of the counter or the till. The opener ticks one mode box; TAMAM hands the value to the
// opener's mailbox label and calls its handler.
class TFormTUTARGIR : public QWidget
{
    Q_OBJECT
public:
    explicit TFormTUTARGIR(QWidget* owner);

    // Ticks a mode box by name ("Miktardangeldi", "Fiyattangeldi2", …); the two counter modes
    // disable the main window until the pad closes.
    void tick(const QString& mode);
    QLineEdit* display() const { return m_display; }

public slots:
    void keyClick(const QString& key); // "0" … "9", ",", "SİL"
    void TamamClick();
    void VazgecClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QCheckBox* mode(const QString& name) const;
    QWidget* mainWindow() const;

    QPointer<QWidget> m_owner;
    QLineEdit* m_display = nullptr;
};
