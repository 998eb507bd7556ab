#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class TMdiForm;

// "GÜVENLİK - KULLANICI": changes the PIN of user row 1.
class TformSifreDegisimi : public QWidget
{
    Q_OBJECT
public:
    explicit TformSifreDegisimi(TMdiForm* mainWindow);

public slots:
    void TamamClick();
    void KapatClick();
    void KlavyeClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<TMdiForm> m_main;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    QString m_expectedDigest;
};
