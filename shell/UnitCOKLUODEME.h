#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "AmountKeypad.h"
#include "SplitParts.h"

#include <functional>
#include <optional>

class DataModel;
class QCheckBox;
class QLineEdit;

// What the keypad needs of the window that opened it: that window is disabled while the keypad
// is open, tells whether an on-account part may be taken, and records the payment.
struct SplitPaymentOpener
{
    QPointer<QWidget> window;
    // Why an on-account part cannot be taken now; empty when it can.
    std::function<QString()> debtProblem;
    // Writes the opener's mailboxes and records the payment: true once it is recorded. On false
    // the opener has shown why, and the keypad stays open with its parts for another try.
    std::function<bool(const SplitParts&)> commit;
    // When given, the key "CARİ SEÇ" shows and opens the opener's customer picker for this keypad.
    std::function<void(QWidget* keypad)> chooseCustomer;
    // When given and false at the close, the opener's window stays disabled (its next step, a
    // print question, holds it); otherwise the close enables it again.
    std::function<bool()> enableOnClose;
};

// "ÇOKLU ÖDEME": the split-payment keypad. One window serves the counter (FormCOKLUODEME) and the
// order windows (FormCOKLUODEME3, with the mode box of its opener ticked); only the opener differs.
class TFormCOKLUODEME : public AmountKeypad
{
    Q_OBJECT
public:
    explicit TFormCOKLUODEME(SplitPaymentOpener opener, QWidget* owner = nullptr);

    // The amount to split, as the opener shows it; "KALAN" starts from it too.
    void setAmount(const Money& total, const Money& remaining);
    SplitParts parts() const;

public slots:
    void sEdit1Click();
    void sEdit2Click();
    void sEdit3Click();
    void sEdit1Change();
    void sEdit2Change();
    void sEdit3Change();
    // The digit keys Label426 … Label14 are the frame's.
    void Label7Click();  // TAMAMLA
    void Label11Click(); // VAZGEÇ
    void Label3Click();  // CARİ SEÇ, where the opener has a customer picker

protected:
    TFormCOKLUODEME(SplitPaymentOpener opener, QWidget* owner, const QString& formName);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The part whose mode box is ticked: on account, cash or card.
    QLineEdit* receiving() const override;

private:
    void build();
    void choose(const char* box);
    void recompute();

    SplitPaymentOpener m_opener;
    QLineEdit* m_total = nullptr;
    Money m_totalValue; // the amount m_total shows, as the opener handed it
    QLineEdit* m_debt = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_card = nullptr;
    QLineEdit* m_remaining = nullptr;
};

// The keypad of the orders in preparation and of the ready orders: the same window, with the mode
// boxes URUNHAZIR and URUNTESLIM saying which of them opened it.
class TFormCOKLUODEME3 : public TFormCOKLUODEME
{
    Q_OBJECT
public:
    // `mode` is "URUNHAZIR" or "URUNTESLIM".
    TFormCOKLUODEME3(SplitPaymentOpener opener, const QString& mode, QWidget* owner = nullptr);
};
