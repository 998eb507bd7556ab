#include "DeliveryBoard.h"

#include "Database.h"
#include "Money.h"
#include "TrText.h"

#include <QHash>

namespace {

constexpr int BoardDays = 12;

// A whole day is 00:00:00 to 23:59:59, both ends included, in the stored text form.
QString dayStart(const QDate& d) { return TrText::toDb(TrText::wall(d, QTime(0, 0, 0))); }
QString dayEnd(const QDate& d) { return TrText::toDb(TrText::wall(d, QTime(23, 59, 59))); }

// A stored sum of a money column; SUM over no rows is NULL, which is zero here.
Money storedSum(const QVariant& v) { return v.isNull() ? Money() : Money::fromUnits(v.toLongLong()); }

} // namespace

DeliveryBoard computeDeliveryBoard(const Database& db, const QDate& today, const WorkingDays& workingDays)
{
    QList<QDate> days;
    for (QDate c = today; days.size() < BoardDays; c = c.addDays(1)) {
        c = workingDays.firstFrom(c);
        days << c;
    }

    // Two range queries, each of which an index on its date column can answer alone.
    const Money takenToday = storedSum(
        db.scalar(QStringLiteral("SELECT tz_sum(ZelvakMiktari) FROM uretim_hizmet WHERE VerilisTarihi BETWEEN ? AND ?"),
                  {dayStart(today), dayEnd(today)}));

    // Due and ready by delivery day. A text counts on the day it starts with only when its time
    // lies within that day, as the day's own range would have it.
    QHash<QString, QPair<Money, Money>> byDay;
    QSqlQuery q = db.select(QStringLiteral("SELECT substr(TeslimatTarihi, 1, 10), tz_sum(ZelvakMiktari), "
                                           "tz_sum(CASE WHEN Hazir = 1 THEN ZelvakMiktari END) FROM uretim_hizmet "
                                           "WHERE TeslimatTarihi BETWEEN ? AND ? "
                                           "AND substr(TeslimatTarihi, 11) BETWEEN ' 00:00:00' AND ' 23:59:59' "
                                           "GROUP BY 1"),
                            {dayStart(days.first()), dayEnd(days.last())});
    while (q.next())
        byDay.insert(q.value(0).toString(), {storedSum(q.value(1)), storedSum(q.value(2))});

    DeliveryBoard board;
    board.today = takenToday.toText();
    for (int i = 0; i < BoardDays; ++i) {
        const QDate& d = days.at(i);
        const QString word = i == 0 ? QStringLiteral("Bugün") : i == 1 ? QStringLiteral("Yarın") : TrText::dayName(d);
        const auto [due, ready] = byDay.value(dayStart(d).left(10));
        board.cells << BoardCell{TrText::shortDate(d) + QLatin1Char('\n') + word,
                                 due.toText() + QStringLiteral(" / ") + ready.toText()};
    }
    return board;
}
