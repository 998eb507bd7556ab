#include "DeliverySchedule.h"

#include "AmountInput.h"
#include "Dataset.h"
#include "TrText.h"

#include <algorithm>
#include <limits>

namespace {

// Stored times of day keep only hours, minutes and seconds; an unset one reads as midnight.
QTime timeOfDay(const QDateTime& stored)
{
    if (!stored.isValid())
        return QTime(0, 0);
    const QTime t = stored.time();
    return QTime(t.hour(), t.minute(), t.second());
}

qint64 secondsOf(const QTime& t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0; }

// Whole minutes in `seconds`, a half to the even neighbour.
qint64 minutesHalfEven(qint64 seconds)
{
    qint64 q = seconds / 60;
    qint64 r = seconds % 60;
    if (r < 0) {
        r += 60;
        --q;
    }
    if (2 * r > 60 || (2 * r == 60 && (q & 1)))
        ++q;
    return q;
}

qint64 multiplySaturating(qint64 a, qint64 b)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return out;
}

} // namespace

ScheduleSettings scheduleSettingsFrom(Dataset& u)
{
    ScheduleSettings s;
    s.capacity = u.money(QStringLiteral("AraKapasite"));
    s.minutesPerUnit = u.money(QStringLiteral("kapasiteAdetteSure"));
    s.opening = timeOfDay(u.dateTime(QStringLiteral("AcilisSaati")));
    s.closing = timeOfDay(u.dateTime(QStringLiteral("KapanisSaati")));
    s.extraDay = u.integer(QStringLiteral("BirGunSonraRandevu")) == 1;
    s.workingDays = workingDaysFrom(u);
    return s;
}

DeliveryProposal TeslimZamaniHesapla(const QString& cropText, const QString& queueEnd, const QDateTime& now,
                                     const ScheduleSettings& s)
{
    using Kind = DeliveryProposal::Kind;
    const std::optional<Money> crop = AmountInput::read(cropText, AmountInput::Price).value;
    // Only a whole number schedules: a text with a decimal comma ("12,0", "12,") does not, and a
    // negative quantity of crop is a typing slip, not an order to schedule.
    if (!crop || cropText.contains(QLatin1Char(',')) || crop->isNegative())
        return {Kind::Nothing, {}};
    const qint64 capacity = s.capacity.roundedToInt();
    if (capacity <= 0)
        return {Kind::ZeroCapacity, {}};
    const qint64 n = crop->wholePart();
    const qint64 minutesPerUnit = s.minutesPerUnit.roundedToInt();
    const qint64 opening = secondsOf(s.opening);
    const qint64 closing = secondsOf(s.closing);

    // The schedule's position is a day and the seconds since its midnight. Added minutes never
    // change the day: a time past midnight is later than closing on that same day and goes on to
    // the next opening like any other, so no proposal lands in the night.
    QDate day;
    qint64 second = 0;
    auto toNextOpening = [&] {
        day = s.workingDays.firstFrom(day.addDays(1));
        second = opening;
    };

    // A queue ending tomorrow or earlier (or none at all) leaves room for a fresh start.
    const QDateTime queueEndMoment = TrText::parseDateTimeText(queueEnd);
    const QDate today = now.date();
    const bool fresh = !queueEndMoment.isValid() || queueEndMoment.date() <= today.addDays(1);
    if (fresh) {
        day = today.addDays(s.extraDay ? 2 : 1);
        second = secondsOf(now.time());
    } else {
        day = queueEndMoment.date();
        second = secondsOf(queueEndMoment.time());
    }
    day = s.workingDays.firstFrom(day);
    if (second < opening)
        second = opening;
    else if (second > closing)
        toNextOpening();

    const qint64 wholeDays = n / capacity;
    qint64 restMinutes = multiplySaturating(n % capacity, minutesPerUnit);
    // A closing before the opening leaves no working minutes rather than negative ones.
    const qint64 dayMinutes = std::max<qint64>(0, minutesHalfEven(closing - opening));

    if (wholeDays > 0) {
        // Each whole day of capacity takes up to a day's minutes of the rest and moves on to the
        // next working day's opening; what it placed never shows in the time of day.
        if (restMinutes > 0 && dayMinutes > 0)
            restMinutes = restMinutes > wholeDays * dayMinutes ? restMinutes - wholeDays * dayMinutes : 0;
        day = s.workingDays.after(day, wholeDays);
        second = opening;
    }
    if (restMinutes > 0) {
        if (fresh)
            second = opening;
        // Minutes beyond one working day are not carried over.
        second += std::min(restMinutes, dayMinutes) * 60;
    }

    // Close of day: after closing goes to the next opening, and so does exactly closing time. One
    // move is enough, the opening being no later than closing (the settings see to that; the wrong
    // way round, a loop would never end).
    if (second > closing)
        toNextOpening();
    if (second >= closing)
        toNextOpening();

    const QDateTime moment = TrText::wall(day, QTime::fromMSecsSinceStartOfDay(int(second * 1000)));
    if (!moment.isValid())
        return {Kind::Nothing, {}};
    return {Kind::Proposed, moment};
}

bool capacityWarningDue(bool renewedDaily, Money araKapasite, Money sonucKapasite, Money toplamKapasite)
{
    const Money free = renewedDaily ? araKapasite : sonucKapasite - toplamKapasite;
    return free <= Money();
}

bool capacityWarningDue(Dataset& u)
{
    return capacityWarningDue(u.integer(QStringLiteral("KapasiteYenile")) == 1, u.money(QStringLiteral("AraKapasite")),
                              u.money(QStringLiteral("SonucKapasite")), u.money(QStringLiteral("ToplamKapasite")));
}
