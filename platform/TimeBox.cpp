#include "TimeBox.h"

#include <QWheelEvent>

TimeBox::TimeBox(const QString& objectName, QWidget* parent) : QTimeEdit(parent)
{
    setObjectName(objectName);
    setDisplayFormat(QStringLiteral("HH:mm"));
    // Arrows that step nothing would only take the digits' room.
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

QAbstractSpinBox::StepEnabled TimeBox::stepEnabled() const { return StepNone; }

// Left to the window behind, which may scroll.
void TimeBox::wheelEvent(QWheelEvent* event) { event->ignore(); }
