#pragma once

#include <QDate>

class Dataset;

// The days the business works, the one place that says which days are off: Sundays, when the
// business row's PazarGunuAktiflik is 1. The delivery proposal and the delivery board both ask it.
struct WorkingDays
{
    bool sundaysOff = false;

    bool isWorkingDay(const QDate& day) const;
    // `day` when it is worked, else the first worked day after it.
    QDate firstFrom(QDate day) const;
    // The day `count` worked days after `day`, itself a worked day.
    QDate after(QDate day, qint64 count) const;
};

// From the current row of the business dataset (tableUreticiler).
WorkingDays workingDaysFrom(Dataset& ureticiler);
