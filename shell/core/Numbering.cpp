#include "Numbering.h"

qint64 nextDocumentNumber(const Database& db, const SettingDef& setting, const QList<QPair<QString, QString>>& stored)
{
    qint64 last = 0;
    const QString remembered = Settings::read(setting).trimmed();
    if (!remembered.isEmpty()) {
        bool ok = false;
        last = remembered.toLongLong(&ok);
        if (!ok)
            throw DataError(QStringLiteral("%1 ayarı bir sayı değil: \"%2\"")
                                .arg(QString::fromUtf8(setting.name), remembered));
    }
    for (const auto& [table, column] : stored) {
        const QVariant highest = db.max(table, column);
        if (!highest.isNull())
            last = std::max(last, highest.toLongLong());
    }
    return last <= 0 ? FirstDocumentNumber : last + 1;
}
