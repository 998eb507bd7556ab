#pragma once

#include "Backup.h"

#include <QDate>
#include <QString>

class Database;

// The backup file name: the name the operator chose, immediately followed by the day's short date
// and the database file's own extension ("D:/yedek" on 14.03.2025 -> "D:/yedek14.03.2025.db").
QString backupTarget(const Database& db, const QString& chosenName, const QDate& day);

// What the operator is told when a backup has ended: the success, or the failure with the reason
// the program knows. Empty for a backup the operator stopped.
QString backupOutcomeText(const Backup::Result& result);
