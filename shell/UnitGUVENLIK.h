#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;
class ModelOwner;
class QLabel;
class QLineEdit;
class QPushButton;

// The full-screen PIN pad that keeps the main window disabled until a PIN matches a user: the
// opener holds itself disabled while the pad is up and takes input again at `pinAccepted`.
class TFormGUVENLIK : public QWidget
{
    Q_OBJECT
public:
    explicit TFormGUVENLIK(ModelOwner* opener);
    bool accepted() const { return m_accepted; }

public slots:
    void digitClick(int digit);
    void SistemeGirClick();
    void VazgecClick();

signals:
    // The pad closes on a PIN that matches a user; any other close ends the program.
    void pinAccepted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<DataModel> m_model;
    QLineEdit* m_pin = nullptr;
    QLabel* m_welcome = nullptr;
    bool m_accepted = false;
    bool m_ending = false;
};
