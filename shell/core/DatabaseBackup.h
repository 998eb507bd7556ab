#pragma once

#include "Backup.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

class Database;

// The backup file name: the name the operator chose, immediately followed by the day's short date
// and the database file's own extension ("D:/yedek" on 14.03.2025 -> "D:/yedek14.03.2025.db").
QString backupTarget(const Database& db, const QString& chosenName, const QDate& day);

// The file names backupTarget gives, whatever the name chosen and the day: a killed backup's copy
// of any of them in the folder is removed by the next backup there.
QRegularExpression backupTargetNames(const Database& db);

// What the operator is told when a backup has ended: the success with the backup file's name
// (`target`), or the failure with the reason the program knows. Empty for a backup the operator
// stopped.
QString backupOutcomeText(const Backup::Result& result, const QString& target);
