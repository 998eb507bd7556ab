#pragma once

#include <QPointer>
#include <QWidget>

class DataModel;
class QLabel;
class QLineEdit;
class QPushButton;

// The print question of the till's payment buttons: "Yazdırmak ister misiniz?" with the payment,
// the total, the discount and a sale note. It completes nothing itself: the till stores the sale
// on its answer and then prints (EVET) or not (HAYIR).
//
// It disables the till when it is made, and stays open until answered. The till stays disabled
// while the question is open; the question enables it again only on KAPAT (and when it is closed
// without an answer), so on EVET and HAYIR the till enables itself once it has handled the answer.
class TFormDialog : public QWidget
{
    Q_OBJECT
public:
    enum class Answer { Print, NoPrint, Close };
    Q_ENUM(Answer)

    // The texts are the till's own (TillReceipt::questionPayment, questionTotal and
    // questionDiscount). The keyboard key types the note through the data model's keyboard.
    TFormDialog(QWidget* till, DataModel& model, const QString& paymentText, const QString& totalText,
                const QString& discountText);

    QString note() const;

signals:
    // Sent once, before the question closes and frees itself.
    void answered(TFormDialog::Answer answer, const QString& note);

public slots:
    void BitBtn3Click();  // EVET
    void BitBtn1Click();  // HAYIR
    void BitBtn2Click();  // KAPAT
    void BitBtn18Click(); // the keyboard, mode DiyalogNot

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void answer(Answer a);

    QPointer<QWidget> m_till;
    DataModel& m_model;
    QLineEdit* m_note = nullptr;
    bool m_answered = false;
};
