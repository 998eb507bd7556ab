#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QPushButton;
struct SmsWait;

// "LÜTFEN BEKLEYİNİZ": the borderless popup shown over a window while a bulk SMS is posted. It
// has no control that closes it; the sender closes it when the post has returned or failed.
class TFormBekleyin : public QWidget
{
    Q_OBJECT
public:
    // A top-level window (a child would be disabled along with the owner it disables) that
    // follows its owner: freed when the owner goes.
    explicit TFormBekleyin(QWidget* owner);

    QWidget* owner() const { return m_owner; }

    // The popup for TopluSmsGonder over the SMS settings window: shown and ticked SMSAYAR before
    // the post, closed after it.
    static SmsWait waitOver(QWidget* smsWindow);

public slots:
    void SMSAYARClick(); // mode "SMS settings": disables the owner while ticked

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    QCheckBox* m_smsayar = nullptr;
};
