#pragma once

#include "AmountKeypad.h"
#include "Money.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;

// What the discount pad needs of the till: the till is disabled while the pad is open; the two
// apply keys hand it the discount amount.
struct DiscountOpener
{
    QPointer<QWidget> window;
    // Why the current line takes no line discount (a free-sale line); empty when it does.
    std::function<QString()> lineProblem;
    // "GENEL İNDİRİM UYGULA" and "SEÇİLİ ÜRÜNE İNDİRİM UYGULA": each gives back why the discount
    // was refused (larger than what it comes off), empty when it was applied.
    std::function<QString(Money)> wholeSale;
    std::function<QString(Money)> line;
};

// "INDIRIMLER": the discount pad. An amount typed, or stepped with "+" and "-" and taken as a
// percentage of TUTAR or as an amount, applied to the whole sale or to the till's current line.
class TFormINDIRIMLER : public AmountKeypad
{
    Q_OBJECT
public:
    explicit TFormINDIRIMLER(DiscountOpener opener, QWidget* owner = nullptr);

    // TUTAR (the lines' sum), the discount in force (empty when none) and the till's total.
    void setAmounts(Money tutar, const QString& indirim, const QString& genelToplam);

public slots:
    // The digit keys Label426 … Label14 are the frame's; they type into İNDİRİM.
    void Label18Click(); // +
    void Label17Click(); // -
    void Label15Click(); // % İNDİRİM
    void Label19Click(); // TL İNDİRİM
    void Label20Click(); // GENEL İNDİRİM UYGULA
    void Label7Click();  // SEÇİLİ ÜRÜNE İNDİRİM UYGULA
    void Label11Click(); // ÇIKIŞ

protected:
    void closeEvent(QCloseEvent* event) override;
    QLineEdit* receiving() const override;

private:
    void build();
    void step(int delta);
    void followDiscount();
    // The typed discount, or nothing after the refusal has been shown.
    std::optional<Money> discountToApply();

    DiscountOpener m_opener;
    QLineEdit* m_tutar = nullptr;   // sEdit6
    Money m_tutarValue;             // what TUTAR shows
    QLineEdit* m_indirim = nullptr; // sEdit1
    QLineEdit* m_genel = nullptr;   // sEdit4
    QLineEdit* m_stepped = nullptr; // sEdit7
};
