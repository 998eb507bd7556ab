#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class TMdiForm;

// The full-screen PIN pad that keeps the main window disabled until a PIN matches a user.
class TFormGUVENLIK : public QWidget
{
    Q_OBJECT
public:
    explicit TFormGUVENLIK(TMdiForm* mainWindow);
    bool accepted() const { return m_accepted; }

public slots:
    void digitClick(int digit);
    void SistemeGirClick();
    void VazgecClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<TMdiForm> m_main;
    QLineEdit* m_pin = nullptr;
    QLabel* m_welcome = nullptr;
    bool m_accepted = false;
    bool m_ending = false;
};
