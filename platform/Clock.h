#pragma once

#include <QDateTime>

// The one source of "now". Tests set it; the program reads the machine's local wall time.
namespace Clock {

QDateTime now(); // wall-clock moment, whole seconds, UTC spec (see TrText::wall)
QDate today();
void setFixed(const QDateTime& moment); // the clock stands still at this moment
void advance(qint64 seconds);           // moves a fixed clock on
void reset();                           // back to the machine's clock

} // namespace Clock
