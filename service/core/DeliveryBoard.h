#pragma once

#include "WorkingDays.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// The figures of the twelve-day delivery board beside the counter, read straight from the stored
// orders (uretim_hizmet), so no dataset's filter is touched.
struct BoardCell
{
    QString dateText;   // Label201…Label212: "dd.MM.yyyy", a line break, "Bugün" / "Yarın" / the weekday
    QString amountText; // Label101…Label112: due " / " ready, in money text
};

struct DeliveryBoard
{
    QString today;          // Label14: crop taken in today, in money text
    QList<BoardCell> cells; // twelve, day 1 first
};

// Twelve consecutive working days from `today` (today itself even when it is a day off).
DeliveryBoard computeDeliveryBoard(const Database& db, const QDate& today, const WorkingDays& workingDays);
