#include "DatabaseBackup.h"

#include "Database.h"
#include "TrText.h"

#include <QFileInfo>

QString backupTarget(const Database& db, const QString& chosenName, const QDate& day)
{
    const QString suffix = QFileInfo(db.path()).suffix();
    return chosenName + TrText::shortDate(day) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

QString backupDatabase(const Database& db, const QString& chosenName, const QDate& day)
{
    try {
        db.backupTo(backupTarget(db, chosenName, day));
        return QString();
    } catch (const DataError& e) {
        return e.message();
    }
}
