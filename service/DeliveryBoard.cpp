#include "DeliveryBoard.h"

#include "Database.h"
#include "Money.h"
#include "TrText.h"

namespace {

constexpr int BoardDays = 12;

// A whole day is 00:00:00 to 23:59:59, both ends included, in the stored text form.
QString dayStart(const QDate& d) { return TrText::toDb(TrText::wall(d, QTime(0, 0, 0))); }
QString dayEnd(const QDate& d) { return TrText::toDb(TrText::wall(d, QTime(23, 59, 59))); }

// A stored sum of a money column; SUM over no rows is NULL, which is zero here.
Money storedSum(const QVariant& v) { return v.isNull() ? Money() : Money::fromUnits(v.toLongLong()); }

} // namespace

DeliveryBoard computeDeliveryBoard(const Database& db, const QDate& today, bool skipSundays)
{
    QList<QDate> days;
    for (QDate c = today; days.size() < BoardDays; c = c.addDays(1)) {
        if (skipSundays && c.dayOfWeek() == Qt::Sunday)
            c = c.addDays(1);
        days << c;
    }

    // Two range queries, each of which an index on its date column can answer alone.
    const Money takenToday = storedSum(db.scalar(
        QStringLiteral("SELECT SUM(ZelvakMiktari) FROM uretim_hizmet WHERE VerilisTarihi BETWEEN ? AND ?"),
        {dayStart(today), dayEnd(today)}));

    QStringList sums;
    QVariantList binds;
    for (const QDate& d : days) {
        sums << QStringLiteral("SUM(CASE WHEN TeslimatTarihi BETWEEN ? AND ? THEN ZelvakMiktari END)")
             << QStringLiteral("SUM(CASE WHEN TeslimatTarihi BETWEEN ? AND ? AND Hazir = 1 THEN ZelvakMiktari END)");
        binds << dayStart(d) << dayEnd(d) << dayStart(d) << dayEnd(d);
    }
    binds << dayStart(days.first()) << dayEnd(days.last());
    QSqlQuery q = db.select(QStringLiteral("SELECT %1 FROM uretim_hizmet WHERE TeslimatTarihi BETWEEN ? AND ?")
                                .arg(sums.join(QStringLiteral(", "))),
                            binds);
    q.next(); // an aggregate without GROUP BY always gives one row

    DeliveryBoard board;
    board.today = takenToday.toText();
    for (int i = 0; i < BoardDays; ++i) {
        const QDate& d = days.at(i);
        const QString word = i == 0 ? QStringLiteral("Bugün") : i == 1 ? QStringLiteral("Yarın") : TrText::dayName(d);
        board.cells << BoardCell{TrText::shortDate(d) + QLatin1Char('\n') + word,
                                 storedSum(q.value(2 * i)).toText() + QStringLiteral(" / ") +
                                     storedSum(q.value(2 * i + 1)).toText()};
    }
    return board;
}
