/*
 * Turns a data-layer error into the operator's text, and builds the overflow error that names a
 * product, with its barcode when there is one.
 */
#include "DataErrorText.h"

#include "DataError.h"

QString dataErrorText(const DataError& error)
{
    if (dynamic_cast<const StorageFault*>(&error))
        return error.message();
    static const QString Lead = QStringLiteral("Veritabanı hatası: ");
    QString reason = error.message();
    // Cut only at the start, so the same words further inside stay.
    if (reason.startsWith(Lead))
        reason.remove(0, Lead.size());
    return QStringLiteral("Veritabanı hatası oluştu: ") + reason;
}

MoneyOverflow productFigureTooLarge(const QString& name, const QString& barcode)
{
    return MoneyOverflow(barcode.isEmpty() ? QStringLiteral("\"%1\"").arg(name)
                                           : QStringLiteral("\"%1\" (barkod %2)").arg(name, barcode));
}
