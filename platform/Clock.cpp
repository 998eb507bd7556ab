/*
 * Answers what moment it is from one process-wide fixed value when that is set, and otherwise from
 * the machine's local clock.
 */
#include "Clock.h"

#include "TrText.h"

#include <optional>

namespace Clock {

namespace {
std::optional<QDateTime> fixedMoment;
}

QDateTime now()
{
    if (fixedMoment)
        return *fixedMoment;
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    // Milliseconds are left off: 10:15:30.900 gives 10:15:30.
    return TrText::wall(local.date(), QTime(t.hour(), t.minute(), t.second()));
}

QDate today() { return now().date(); }

void setFixed(const QDateTime& moment) { fixedMoment = TrText::wall(moment.date(), moment.time()); }

void advance(qint64 seconds)
{
    if (fixedMoment)
        fixedMoment = fixedMoment->addSecs(seconds);
}

void reset() { fixedMoment.reset(); }

} // namespace Clock
