/*
 * Builds the dated file name of a database backup, a pattern that recognises such names, and the
 * Turkish message shown for a backup's result. The name and the pattern both take their extension
 * from the open database's path, so the two must change together.
 */
#include "DatabaseBackup.h"

#include "Database.h"
#include "TrText.h"

#include <QDir>
#include <QFileInfo>

QString backupTarget(const Database& db, const QString& chosenName, const QDate& day)
{
    // suffix() gives the text after the last dot, without the dot: for `shop.db`, a chosen
    // `D:/Yedek` on 5 March 2024 becomes `D:/Yedek05.03.2024.db`.
    const QString suffix = QFileInfo(db.path()).suffix();
    return chosenName + TrText::shortDate(day) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

QRegularExpression backupTargetNames(const Database& db)
{
    // Escaping makes the extension's dot match only a dot.
    const QString suffix = QFileInfo(db.path()).suffix();
    // The short date is dd.MM.yyyy.
    return QRegularExpression(QStringLiteral(".*[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}") +
                              QRegularExpression::escape(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

QString backupOutcomeText(const Backup::Result& result, const QString& target)
{
    switch (result.outcome) {
    case Backup::Outcome::Done:
        return QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.\nYedek dosyası: %1")
            .arg(QDir::toNativeSeparators(target));
    // An empty text means there is nothing to report.
    case Backup::Outcome::Stopped: return QString();
    case Backup::Outcome::Failed: break;
    }
    const QString failed = QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.");
    QString reason;
    switch (result.failure) {
    case Backup::Failure::DiskFull: reason = QStringLiteral("Yedeğin yazılacağı diskte yer kalmadı."); break;
    case Backup::Failure::NoFolder: reason = QStringLiteral("Yedeğin yazılacağı klasör bulunamadı."); break;
    case Backup::Failure::NotWritable: reason = QStringLiteral("Yedeğin yazılacağı klasöre yazılamıyor."); break;
    case Backup::Failure::Damaged:
        reason = QStringLiteral("Yedeğin denetiminde hata bulundu; veritabanı dosyası hasarlı olabilir.");
        break;
    case Backup::Failure::None:
    case Backup::Failure::Other: break;
    }
    // None and Other leave the reason empty, so only the general line is returned.
    return reason.isEmpty() ? failed : failed + QLatin1Char('\n') + reason;
}
