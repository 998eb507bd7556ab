#include "DateBox.h"

#include "Clock.h"

#include <QCalendarWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCharFormat>
#include <QWheelEvent>

namespace {

// The box's and its month's own colours, so that no skin or window sheet puts light digits on a
// light ground; disabled, the box is grey with faded digits.
const char* const BoxSheet = "QDateEdit:disabled { background: #c9cdd3; color: #5f6670; border: 1px solid #9aa1ab; }"
                             "QDateEdit::drop-down { width: 44px; }";

const char* const MonthSheet =
    "QCalendarWidget QWidget { background: #ffffff; color: #000000; }"
    "QCalendarWidget QAbstractItemView { font-size: 14pt; background: #ffffff; color: #000000;"
    " selection-background-color: #216fc5; selection-color: #ffffff; outline: 0; }"
    // Days of the months before and after are drawn as disabled.
    "QCalendarWidget QAbstractItemView:disabled { color: #8a8f98; }"
    "QCalendarWidget QWidget#qt_calendar_navigationbar { background: #216fc5; }"
    "QCalendarWidget QToolButton { color: #ffffff; background: transparent; font-size: 14pt;"
    " font-weight: bold; min-height: 40px; min-width: 44px; border: none; padding: 0px 8px; }"
    "QCalendarWidget QToolButton:pressed { background: #174f8c; }"
    "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0px; }"
    "QCalendarWidget QMenu { background: #ffffff; color: #000000; font-size: 14pt; }"
    "QCalendarWidget QMenu::item:selected { background: #216fc5; color: #ffffff; }"
    "QCalendarWidget QSpinBox { background: #ffffff; color: #000000; font-size: 14pt; min-height: 36px;"
    " selection-background-color: #216fc5; selection-color: #ffffff; }";

} // namespace

DateBox::DateBox(const QString& objectName, QWidget* parent) : QDateEdit(Clock::today(), parent)
{
    setObjectName(objectName);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setStyleSheet(QString::fromLatin1(BoxSheet));
}

QCalendarWidget* DateBox::calendarWidget()
{
    QCalendarWidget* month = QDateEdit::calendarWidget();
    if (!month || monthDressed_)
        return month;
    monthDressed_ = true;
    month->setMinimumSize(400, 320);
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    month->setStyleSheet(QString::fromLatin1(MonthSheet));
    // The weekday names dark on light, Saturday and Sunday in red, whatever the skin's palette.
    QTextCharFormat heading;
    heading.setForeground(QColor(0x10, 0x30, 0x4a));
    heading.setBackground(QColor(0xe3, 0xeb, 0xf5));
    heading.setFontWeight(QFont::Bold);
    month->setHeaderTextFormat(heading);
    QTextCharFormat weekday;
    weekday.setForeground(QColor(Qt::black));
    QTextCharFormat weekend;
    weekend.setForeground(QColor(0xc0, 0x00, 0x00));
    for (int d = Qt::Monday; d <= Qt::Friday; ++d)
        month->setWeekdayTextFormat(Qt::DayOfWeek(d), weekday);
    month->setWeekdayTextFormat(Qt::Saturday, weekend);
    month->setWeekdayTextFormat(Qt::Sunday, weekend);
    return month;
}

// A press on the drop-down key opens the month: dress it first, so it opens at its size and in
// its colours. The hit test is the one the box itself makes.
void DateBox::mousePressEvent(QMouseEvent* event)
{
    if (!monthDressed_ && event->button() == Qt::LeftButton && isEnabled() && !isReadOnly()) {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        if (style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this) ==
            QStyle::SC_ComboBoxArrow)
            calendarWidget();
    }
    QDateEdit::mousePressEvent(event);
}

// Room for the widest date in the box's own type, however large the window's type makes it, and
// for the drop-down key of the month beside it: a layout never squeezes the date below this.
QSize DateBox::minimumSizeHint() const
{
    QSize hint = QDateEdit::minimumSizeHint();
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000"));
    hint.setWidth(qMax(150, text + 44 + 24));
    return hint;
}

QAbstractSpinBox::StepEnabled DateBox::stepEnabled() const { return StepNone; }

void DateBox::wheelEvent(QWheelEvent* event) { event->ignore(); }
