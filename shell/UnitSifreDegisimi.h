#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;
class ModelOwner;
class QLineEdit;

// "GÜVENLİK - KULLANICI": changes the PIN of user row 1. The opener holds itself disabled while the
// window is up and takes input again at `closed`.
class TformSifreDegisimi : public QWidget
{
    Q_OBJECT
public:
    explicit TformSifreDegisimi(ModelOwner* opener);

public slots:
    void TamamClick();
    void KapatClick();
    void KlavyeClick();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<DataModel> m_model;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    QString m_expectedDigest;
};
