/*
 * Holds the rounding, caption and sizing helpers for touch windows, and the button built on them.
 * TouchButton keeps a wrapped caption unbroken in m_wrapped, and wrapCaption lays it out afresh
 * when the caption, size, font or style changes. It breaks the text at blanks for the current
 * font, then asks fittingPixelSize for a type in which the longest word fits too.
 */
#include "Touch.h"

#include "Money.h"

#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <cmath>

namespace Touch {

// nearbyint follows the current rounding mode: halves go to the even neighbour under the default
// one. The result must fit an int.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

qint64 roundHalfEven(qint64 num, qint64 den) { return roundedQuotient(num, den); }

QString caption(const QString& text)
{
    QString c = text;
    // A break may come as four typed characters, backslashes included, or as a real carriage
    // return and line feed. Both become the single line feed that wrapCaption and fittingPixelSize
    // split on.
    c.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"));
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return c;
}

QString storedCaption(const QString& text) { return caption(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

QLabel* caption(const QString& text, QWidget* parent, Qt::Alignment align, CaptionType type)
{
    auto* l = new QLabel(caption(text), parent);
    l->setAlignment(align);
    if (type == CaptionType::Small) {
        l->setProperty("role", "caption");
    } else {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

void roundCorners(QWidget* widget, int inset, int corner)
{
    // Width 100 with inset 3 gives 95, so the shape runs from 3 to 98. The mask is cut for the
    // present size; a resize needs another call.
    const QRect r(inset, inset, widget->width() - 2 - inset, widget->height() - 2 - inset);
    QPainterPath path;
    path.addRoundedRect(r, corner / 2.0, corner / 2.0);
    widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QString largeControlsSheet()
{
    return QStringLiteral("QDoubleSpinBox { min-height: 44px; }"
                          "QDoubleSpinBox::up-button { subcontrol-origin: border; subcontrol-position: center right;"
                          " width: 44px; height: 42px; }"
                          "QDoubleSpinBox::down-button { subcontrol-origin: border; subcontrol-position: center left;"
                          " width: 44px; height: 42px; }"
                          "QRadioButton, QCheckBox { min-height: 40px; spacing: 10px; }"
                          "QRadioButton::indicator, QCheckBox::indicator { width: 40px; height: 40px; }");
}

void showStart(QLineEdit* box)
{
    if (box && !box->hasFocus())
        box->setCursorPosition(0);
}

void showStart(QComboBox* box)
{
    if (box && box->isEditable() && !box->hasFocus())
        showStart(box->lineEdit());
}

void makeEditable(QComboBox* box)
{
    // A box made editable builds its pop-up list at once, with every part of it worked out for the
    // skin; given its line edit, it leaves the list until it first shows it.
    if (!box->isEditable())
        box->setLineEdit(new QLineEdit(box));
}

int scaled(int designSize, int screenWidth, int designWidth)
{
    // Widened before multiplying, so the product cannot overflow an int: 25 at 1366 over 1024 is
    // 34150 / 1024, about 33.35, hence 33.
    return int(roundHalfEven(qint64(designSize) * screenWidth, designWidth));
}

int fittingPixelSize(const QFont& font, const QString& text, int width, int largestPx)
{
    QFont f = font;
    int px = largestPx;
    // Sizes are tried from the largest down. 8 is the floor and is returned unmeasured, so a line
    // may still be too wide there.
    for (; px > 8; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        bool fits = true;
        for (const QString& line : text.split(QLatin1Char('\n')))
            fits = fits && fm.horizontalAdvance(line) <= width;
        if (fits)
            break;
    }
    return px;
}

} // namespace Touch

void setUpToolWindow(QWidget* window, const QString& objectName, const QString& title)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    // Replaces all the window's flags, and Qt hides a visible window when they change, so call
    // this before the first show.
    window->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

TouchButton::TouchButton(const QString& objectName, const QString& text, QWidget* parent)
    : QPushButton(Touch::caption(text), parent)
{
    setObjectName(objectName);
    setProperty("touch", true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TouchButton::setWrappedCaption(const QString& caption)
{
    m_wrapped = Touch::caption(caption);
    wrapCaption();
}

void TouchButton::setStoredCaption(const QString& caption) { setText(Touch::storedCaption(caption)); }

QSize TouchButton::minimumSizeHint() const
{
    const QSize hint = QPushButton::minimumSizeHint();
    if (m_wrapped.isEmpty())
        return hint;
    // The base hint follows the caption as now broken; uncapped, a layout could not narrow the key
    // enough to break it again. 180 becomes 40, while 30 stays 30.
    return {std::min(hint.width(), 40), hint.height()};
}

void TouchButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    wrapCaption();
}

void TouchButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // setStyleSheet in wrapCaption can bring these events back here; its comparisons with the
    // present text and sheet let an unchanged result end the round.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        wrapCaption();
}

void TouchButton::wrapCaption()
{
    if (m_wrapped.isEmpty())
        return;
    // The key's own margins left out, as its style draws the caption.
    const int room = std::max(width() - 8, 1);
    const QFontMetrics fm(font());
    QStringList lines;
    for (const QString& given : m_wrapped.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word is put on a line before its width matters, so one wider than the key stands
            // alone and is left to the smaller type below.
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    const QString text = lines.join(QLatin1Char('\n'));
    // The shop's name is shown as stored: its "&" is no shortcut mark.
    const QString shown = QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (shown != QPushButton::text())
        setText(shown);
    // A word longer than the key is wide: the type steps down until it fits, in the key's own
    // rule so that the skin's type comes back with a shorter name.
    if (styleSheet().isEmpty())
        m_wrappedPx = QFontInfo(font()).pixelSize();
    // m_wrappedPx is read only while the key has no rule of its own, as font() would otherwise
    // give the stepped size. With 24 read and 18 fitting, the rule says 18px; once 24 fits again,
    // the rule is emptied.
    const int px = Touch::fittingPixelSize(font(), text, room, m_wrappedPx);
    const QString sheet = px < m_wrappedPx ? QStringLiteral("font-size: %1px;").arg(px) : QString();
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}
