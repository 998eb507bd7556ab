#include "WorkingDays.h"

#include "Dataset.h"

bool WorkingDays::isWorkingDay(const QDate& day) const { return !(sundaysOff && day.dayOfWeek() == Qt::Sunday); }

QDate WorkingDays::firstFrom(QDate day) const
{
    // A week holds every weekday once: seven steps at most, even were every day off.
    for (int i = 0; i < 7 && !isWorkingDay(day); ++i)
        day = day.addDays(1);
    return day;
}

QDate WorkingDays::after(QDate day, qint64 count) const
{
    // The days off come round every week, so whole weeks are stepped at once and a large crop
    // does not walk its days one at a time.
    qint64 perWeek = 0;
    for (int i = 1; i <= 7; ++i)
        if (isWorkingDay(day.addDays(i)))
            ++perWeek;
    if (perWeek == 0)
        return day;
    day = day.addDays(count / perWeek * 7);
    for (qint64 left = count % perWeek; left > 0;) {
        day = day.addDays(1);
        if (isWorkingDay(day))
            --left;
    }
    return day;
}

WorkingDays workingDaysFrom(Dataset& u)
{
    WorkingDays days;
    days.sundaysOff = u.integer(QStringLiteral("PazarGunuAktiflik")) == 1;
    return days;
}
