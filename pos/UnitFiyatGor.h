#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

// "FİYAT GÖR": the till's price check. Shows a product's name and price for five seconds (or
// until its close picture is touched) while the till waits disabled.
class TFormFiyatGor : public QWidget
{
    Q_OBJECT
public:
    TFormFiyatGor(QWidget* till, const QString& name, const QString& price);

signals:
    // The popup is gone: the till takes the focus back.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_till;
    QTimer* m_timer = nullptr; // Timer1
    bool m_closed = false;
};
