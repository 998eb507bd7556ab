/*
 * Takes a discount from the operator and hands it to the till through the callbacks in
 * DiscountOpener. Digits, the stepped percentage and the stepped amount all end in the İNDİRİM
 * box, whose textChanged signal keeps GENEL TOPLAM in step, and both apply keys read that box
 * through discountToApply. A callback that gives back a message leaves the pad open; an empty
 * answer enables the till's window and closes the pad. The window is disabled from construction
 * until then, or until the pad is closed without applying.
 */
#include "UnitINDIRIMLER.h"

#include "AmountInput.h"

#include "KeyFilters.h"
#include "Messages.h"
#include "Screen.h"
#include "TillPricing.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int DesignWidth = 1227;
const QString EmptyDiscount = QStringLiteral("İndirim Boş Olamaz.");

} // namespace

TFormINDIRIMLER::TFormINDIRIMLER(DiscountOpener opener, QWidget* owner)
    : AmountKeypad(owner, QStringLiteral("FormINDIRIMLER"), QStringLiteral("INDIRIMLER")), m_opener(std::move(opener))
{
    // From here on m_opener has to be used, since the parameter has been moved from. The amounts
    // are still empty after construction: the opener calls setAmounts before the pad is of use,
    // because the percentage and the remaining total are taken from m_tutarValue.
    build();
    if (m_opener.window)
        m_opener.window->setEnabled(false);
}

void TFormINDIRIMLER::build()
{
    const int sw = Screen::layoutWidth();
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    // Both sides are scaled by the screen's width, so the pad keeps its proportions on a screen of
    // another shape.
    setFixedSize(s(900), s(475));
    // A light pad in every skin, its boxes white: the amounts read at arm's length.
    setStyleSheet(QStringLiteral("QWidget#FormINDIRIMLER { background: #d7e4f2; border: 2px solid #51a8ff; }"
                                 "#FormINDIRIMLER QLabel { color: #000000; background: transparent; }"
                                 "#FormINDIRIMLER QLineEdit { background: #ffffff; color: #000000; "
                                 "border: 1px solid #51a8ff; border-radius: 4px; font-family: Arial; "
                                 "font-weight: bold; font-size: %1px; }")
                      .arg(wholeAmountPx(s(260), std::max(s(34), 20))));

    QFont boxFont(QStringLiteral("Arial"));
    // This has to stay the same size as in the style sheet above: for line edits the sheet's font
    // wins over the one set on the widget.
    boxFont.setPixelSize(wholeAmountPx(s(260), std::max(s(34), 20)));
    boxFont.setBold(true);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setBold(true);
    labelFont.setPixelSize(
        Touch::fittingPixelSize(labelFont, QStringLiteral("İNDİRİM"), s(130) - 4, std::max(s(24), 14)));

    struct Row
    {
        const char* box;
        const char* label;
        const char* caption;
    };
    const Row rows[] = {
        {"sEdit6", "sLabel1", "TUTAR"}, {"sEdit1", "sLabel2", "İNDİRİM"}, {"sEdit4", "sLabel3", "GENEL\nTOPLAM"}};
    QLineEdit* boxes[3];
    // The rows stand 80 design units apart and are 70 high, which leaves 10 between them: their
    // tops are at 15, 95 and 175.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QString::fromUtf8(rows[i].caption), this);
        l->setObjectName(QString::fromLatin1(rows[i].label));
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(s(10), s(15 + i * 80), s(130), s(70));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(rows[i].box));
        e->setFont(boxFont);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setGeometry(s(150), s(15 + i * 80), s(260), s(70));
        boxes[i] = e;
    }
    // The boxes are told apart by their place in rows, so reordering the rows means changing these
    // three lines too.
    m_tutar = boxes[0];
    m_indirim = boxes[1];
    m_genel = boxes[2];
    showReadOnly(m_tutar);
    showReadOnly(m_genel);
    installTutarTusuFiltrele(m_indirim);
    // textChanged also fires when code sets the text, so the percentage and amount keys bring
    // GENEL TOPLAM up to date without calling followDiscount themselves.
    connect(m_indirim, &QLineEdit::textChanged, this, &TFormINDIRIMLER::followDiscount);

    const QString key = QStringLiteral("QPushButton { background: rgb(%1); color: white; border: none; "
                                       "border-radius: %2px; font-family: Arial; font-weight: bold; "
                                       "font-size: %3px; } QPushButton:pressed { background: rgb(20,70,130); }");
    const QString blue = QStringLiteral("33,111,197");
    const QString green = QStringLiteral("0,164,0");
    const int radius = std::max(s(10), 6);
    QFont keyFont(QStringLiteral("Arial"));
    keyFont.setBold(true);
    // The rectangle is given in design units and scaled here. The keys take no focus, so touching
    // one does not pull it out of the amount box.
    const auto makeKey = [&](const char* name, const QString& caption, QRect at, const QString& colour, int px,
                             void (TFormINDIRIMLER::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(s(at.x()), s(at.y()), s(at.width()), s(at.height()));
        b->setStyleSheet(key.arg(colour).arg(radius).arg(px));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };

    // The stepper: "-", the stepped value, "+"; under it the two ways to take it.
    const int stepPx = std::max(s(36), 18);
    makeKey("Label17", QStringLiteral("-"), QRect(10, 265, 110, 70), blue, stepPx, &TFormINDIRIMLER::Label17Click);
    // Read-only and empty at first: its text changes through step alone, and the two keys below
    // refuse to take it while it is empty.
    m_stepped = new QLineEdit(this);
    m_stepped->setObjectName(QStringLiteral("sEdit7"));
    m_stepped->setReadOnly(true);
    m_stepped->setFont(boxFont);
    m_stepped->setAlignment(Qt::AlignCenter);
    m_stepped->setGeometry(s(130), s(265), s(160), s(70));
    makeKey("Label18", QStringLiteral("+"), QRect(300, 265, 110, 70), blue, stepPx, &TFormINDIRIMLER::Label18Click);
    // One type size serves both keys below. It is fitted to "TL İNDİRİM" in the key's width less
    // 12 pixels.
    const int wayPx = Touch::fittingPixelSize(keyFont, QStringLiteral("TL İNDİRİM"), s(195) - 12, std::max(s(24), 14));
    makeKey("Label15", QStringLiteral("% İNDİRİM"), QRect(10, 350, 195, 70), blue, wayPx,
            &TFormINDIRIMLER::Label15Click);
    makeKey("Label19", QStringLiteral("TL İNDİRİM"), QRect(215, 350, 195, 70), blue, wayPx,
            &TFormINDIRIMLER::Label19Click);

    addDigitKeys({QPoint(430, 15), QSize(95, 95), QSize(87, 87)}, s,
                 key.arg(blue).arg(radius).arg(std::max(s(34), 18)));

    const QString whole = QStringLiteral("GENEL\nİNDİRİM\nUYGULA");
    const QString line = QStringLiteral("SEÇİLİ\nÜRÜNE\nİNDİRİM\nUYGULA");
    const int applyPx = Touch::fittingPixelSize(keyFont, QStringLiteral("İNDİRİM"), s(165) - 14, std::max(s(24), 14));
    makeKey("Label20", whole, QRect(725, 15, 165, 180), green, applyPx, &TFormINDIRIMLER::Label20Click);
    makeKey("Label7", line, QRect(725, 205, 165, 182), green, applyPx, &TFormINDIRIMLER::Label7Click);
    const int exitPx = std::max(s(26), 16);
    makeKey("Label11", QStringLiteral("ÇIKIŞ"), QRect(430, 400, 460, 62), QStringLiteral("198,40,40"), exitPx,
            &TFormINDIRIMLER::Label11Click);

    move(Screen::area().center() - rect().center());
}

// The order matters. Setting İNDİRİM runs followDiscount, which needs the new m_tutarValue and may
// write GENEL TOPLAM, so that box is filled last and the till's figure stands.
void TFormINDIRIMLER::setAmounts(Money tutar, const QString& indirim, const QString& genelToplam)
{
    m_tutarValue = tutar;
    m_tutar->setText(tutar.toText());
    m_indirim->setText(indirim);
    // The till's own total: with a discount in force it is what the till shows.
    m_genel->setText(genelToplam);
}

void TFormINDIRIMLER::followDiscount()
{
    // While İNDİRİM is no number (a lone ",") GENEL TOPLAM keeps what it showed.
    if (const auto left = TillDiscount::remaining(m_tutarValue, m_indirim->text()))
        m_genel->setText(*left);
}

// Tells the keypad frame which box its digit keys type into.
QLineEdit* TFormINDIRIMLER::receiving() const { return m_indirim; }

// The next value is worked out from the text on show. When there is none the box keeps what it
// had.
void TFormINDIRIMLER::step(int delta)
{
    if (const auto next = TillDiscount::step(m_stepped->text(), delta))
        m_stepped->setText(*next);
}

void TFormINDIRIMLER::Label18Click() { step(1); }
void TFormINDIRIMLER::Label17Click() { step(-1); }

// Turns the stepped value into an amount: 10 stepped with a TUTAR of 250 puts 25 into İNDİRİM.
// Nothing reaches the sale until one of the apply keys is touched.
void TFormINDIRIMLER::Label15Click()
{
    if (m_stepped->text().isEmpty()) {
        Messages::show(QStringLiteral("artı eksi olarak, Lütfen % Değer Giriniz"));
        return;
    }
    const auto percent = TillDiscount::value(m_stepped->text());
    if (!percent)
        return;
    m_indirim->setText(TillDiscount::percentOf(*percent, m_tutarValue).toPlainText());
}

void TFormINDIRIMLER::Label19Click()
{
    if (m_stepped->text().isEmpty()) {
        Messages::show(QStringLiteral("artı eksi olarak, Lütfen Değer Giriniz"));
        return;
    }
    // Copied as it stands; discountToApply checks the text when the discount is applied.
    m_indirim->setText(m_stepped->text());
}

// Each refusal is shown here, so a caller that gets nothing back just returns. An empty box is
// caught before the reading because it has a message of its own.
std::optional<Money> TFormINDIRIMLER::discountToApply()
{
    if (m_indirim->text().isEmpty()) {
        Messages::show(EmptyDiscount);
        return std::nullopt;
    }
    const AmountInput::Reading value = AmountInput::read(m_indirim->text(), AmountInput::Discount);
    if (!value) {
        Messages::show(value.message);
        return std::nullopt;
    }
    return TillDiscount::wholeSale(*value.value);
}

void TFormINDIRIMLER::Label20Click()
{
    const auto value = discountToApply();
    if (!value)
        return;
    // The pad stays open on a refusal, as on its own.
    if (m_opener.wholeSale)
        if (const QString problem = m_opener.wholeSale(*value); !problem.isEmpty()) {
            Messages::show(problem);
            return;
        }
    // Reached when the till accepted the discount, or when no callback was given. closeEvent
    // enables the window once more, which changes nothing on one already enabled.
    if (m_opener.window)
        m_opener.window->setEnabled(true);
    close();
}

void TFormINDIRIMLER::Label7Click()
{
    // The line is asked about before the amount is read, so a line that takes no discount is
    // refused with its own reason even while İNDİRİM is empty.
    if (m_opener.lineProblem) {
        if (const QString problem = m_opener.lineProblem(); !problem.isEmpty()) {
            Messages::show(problem);
            return;
        }
    }
    const auto value = discountToApply();
    if (!value)
        return;
    if (m_opener.line)
        if (const QString problem = m_opener.line(*value); !problem.isEmpty()) {
            Messages::show(problem);
            return;
        }
    if (m_opener.window)
        m_opener.window->setEnabled(true);
    close();
}

// Leaves without calling a callback, so the sale keeps the discount it had.
void TFormINDIRIMLER::Label11Click() { close(); }

void TFormINDIRIMLER::closeEvent(QCloseEvent* event)
{
    // ÇIKIŞ and a close by the window system come here without having enabled the till.
    if (m_opener.window)
        m_opener.window->setEnabled(true);
    event->accept();
}
