/*
 * Builds the common part of an amount keypad: a frameless window on top of the others, twelve keys
 * that edit a box's text, and helpers for boxes that only show an amount. The constructor makes no
 * keys; a derived keypad adds them with addDigitKeys, giving its own grid and scale. Every key
 * slot asks receiving() again at each press, so a keypad can switch boxes without connecting its
 * keys anew.
 */
#include "AmountKeypad.h"

#include "Touch.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

AmountKeypad::AmountKeypad(QWidget* owner, const QString& formName, const QString& caption)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // With no Qt parent, nothing else would delete the keypad along with its owner. Because `this`
    // is the connection's context, the connection ends when the keypad is closed first, and the
    // lambda cannot run on a deleted window.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
}

void AmountKeypad::addDigitKeys(const KeyGrid& grid, const std::function<int(int)>& scaled, const QString& styleSheet)
{
    struct Digit
    {
        const char* name;
        const char* caption;
        void (AmountKeypad::*slot)();
    };
    // The position in this table decides the place on the grid, so the order matters; the object
    // names do not follow the captions ("Label1" types 2).
    const Digit digits[] = {
        {"Label426", "1", &AmountKeypad::Label426Click}, {"Label1", "2", &AmountKeypad::Label1Click},
        {"Label2", "3", &AmountKeypad::Label2Click},     {"Label4", "4", &AmountKeypad::Label4Click},
        {"Label5", "5", &AmountKeypad::Label5Click},     {"Label6", "6", &AmountKeypad::Label6Click},
        {"Label8", "7", &AmountKeypad::Label8Click},     {"Label9", "8", &AmountKeypad::Label9Click},
        {"Label10", "9", &AmountKeypad::Label10Click},   {"Label12", ",", &AmountKeypad::Label12Click},
        {"Label13", "0", &AmountKeypad::Label13Click},   {"Label14", "SİL", &AmountKeypad::Label14Click}};
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(digits[i].caption), this);
        b->setObjectName(QString::fromLatin1(digits[i].name));
        b->setFocusPolicy(Qt::NoFocus);
        // Column is i % 3 and row is i / 3: "6" has i = 5, so it stands two pitches right of and
        // one pitch below the origin. The sum is scaled as a whole, so rounding does not add up
        // from key to key.
        b->setGeometry(scaled(grid.origin.x() + (i % 3) * grid.pitch.width()),
                       scaled(grid.origin.y() + (i / 3) * grid.pitch.height()), scaled(grid.key.width()),
                       scaled(grid.key.height()));
        b->setStyleSheet(styleSheet);
        connect(b, &QPushButton::clicked, this, digits[i].slot);
    }
}

void AmountKeypad::showReadOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    box->setEnabled(false);
    QPalette p = box->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    box->setPalette(p);
    // What it shows is worked out, not typed: a total of the largest lines runs past the ten
    // digits a box takes. Its type steps down from the keypad's until the amount stands whole.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        box->ensurePolished();
        // The starting size is kept at the first text change, before this handler has shrunk
        // anything. Read later, the font could be the reduced one, and a short amount after a long
        // one would never grow back.
        if (!box->property("tzLargestPx").isValid())
            box->setProperty("tzLargestPx", QFontInfo(box->font()).pixelSize());
        const int largest = box->property("tzLargestPx").toInt();
        QStyleOptionFrame frame;
        frame.initFrom(box);
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width() - 4;
        const int px = Touch::fittingPixelSize(box->font(), box->text(), room, largest);
        // This replaces any style sheet set on the box itself, so its normal look has to come from
        // a parent's sheet or its font. The empty sheet brings that look back once the text fits.
        box->setStyleSheet(px < largest ? QStringLiteral("QLineEdit { font-size: %1px; }").arg(px) : QString());
    });
}

int AmountKeypad::wholeAmountPx(int boxWidth, int largestPx)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The frame, the box's own text margins and the cursor beside the last digit.
    return Touch::fittingPixelSize(f, QStringLiteral("-9.999.999.999,99"), boxWidth - 14, largestPx);
}

// The keys add to the box unchecked, "," included; the keypad's own keys judge the result.
void AmountKeypad::append(QChar key) { receiving()->setText(receiving()->text() + key); }

void AmountKeypad::Label426Click() { append(u'1'); }
void AmountKeypad::Label1Click() { append(u'2'); }
void AmountKeypad::Label2Click() { append(u'3'); }
void AmountKeypad::Label4Click() { append(u'4'); }
void AmountKeypad::Label5Click() { append(u'5'); }
void AmountKeypad::Label6Click() { append(u'6'); }
void AmountKeypad::Label8Click() { append(u'7'); }
void AmountKeypad::Label9Click() { append(u'8'); }
void AmountKeypad::Label10Click() { append(u'9'); }
void AmountKeypad::Label13Click() { append(u'0'); }
void AmountKeypad::Label12Click() { append(u','); }

void AmountKeypad::Label14Click()
{
    // An empty box stays empty, as chop does nothing there; "12," becomes "12".
    QString t = receiving()->text();
    t.chop(1);
    receiving()->setText(t);
}
