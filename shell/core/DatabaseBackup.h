#pragma once

#include <QDate>
#include <QString>

class Database;

// The backup file name: the name the operator chose, immediately followed by the day's short date
// and the database file's own extension ("D:/yedek" on 14.03.2025 -> "D:/yedek14.03.2025.db").
QString backupTarget(const Database& db, const QString& chosenName, const QDate& day);
// Copies the open database there; an empty result on success, else the reason.
QString backupDatabase(const Database& db, const QString& chosenName, const QDate& day);
