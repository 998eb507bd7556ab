/*
 * Writes the priced operations and the four button templates built from them. Each change opens
 * its own transaction and commits as its last step, so an exception on the way leaves the tables
 * as they were. Rows are addressed by their number, except that naming a template's button touches
 * the whole table. Template functions get their table name from one checked place.
 */
#include "OperationSetup.h"

#include "DataError.h"
#include "Database.h"
#include "Filter.h"

namespace {

const QString OperationsTable = QStringLiteral("YapilacakIslemler");

bool empty(const QVariant& v)
{
    // Only a text can be empty here: a position given as the number 0 is a value and is stored.
    return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

// An empty box's text is stored as an empty text, never as no value.
QString text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

} // namespace

namespace Operations {

qint64 add(Database& db, const NewOperation& operation)
{
    Transaction t(db);
    const qint64 no =
        db.insert(OperationsTable,
                  {{QStringLiteral("YapilacakIslemAdi"), text(operation.name)},
                   {QStringLiteral("Sira"), empty(operation.position) ? QVariant() : operation.position},
                   {QStringLiteral("Fiyat"), operation.price ? QVariant::fromValue(*operation.price) : QVariant()},
                   {QStringLiteral("IslemicinZelvakMiktari"),
                    QVariant::fromValue(Money::fromInt(operation.lowersCrop ? 1 : 0))}});
    t.commit();
    return no;
}

void change(Database& db, qint64 no, const QString& column, const QVariant& value)
{
    Transaction t(db);
    // The filter on the operation's number confines the change to that row; an empty filter would
    // reach the whole table.
    db.update(OperationsTable, {{column, value}}, Filter().eq(QStringLiteral("no"), no));
    t.commit();
}

void remove(Database& db, qint64 no)
{
    Transaction t(db);
    db.remove(OperationsTable, Filter().eq(QStringLiteral("no"), no));
    t.commit();
}

} // namespace Operations

namespace OperationTemplates {

QString table(int number)
{
    // The number becomes part of a table name, so it is checked before the name is built: 3 gives
    // islemSablon3, while 0 and 5 throw.
    if (number < 1 || number > 4)
        throw DataError(QStringLiteral("Şablon %1 yok.").arg(number));
    return QStringLiteral("islemSablon%1").arg(number);
}

qint64 add(Database& db, int number, qint64 operationNo, const QString& operationName, const QString& buttonName)
{
    RowValues values{{QStringLiteral("islem_adi"), operationName}, {QStringLiteral("islem_no"), operationNo}};
    // The column is left out for an empty name, so the row is inserted without a value for it
    // instead of with an empty text.
    if (!buttonName.isEmpty())
        values.append({QStringLiteral("sablon_buton_adi"), buttonName});
    Transaction t(db);
    const qint64 no = db.insert(table(number), values);
    t.commit();
    return no;
}

void remove(Database& db, int number, qint64 rowNo)
{
    Transaction t(db);
    db.remove(table(number), Filter().eq(QStringLiteral("NO"), rowNo));
    t.commit();
}

int name(Database& db, int number, const QString& buttonName)
{
    Transaction t(db);
    // An emptied box clears the name to an empty text: the rows were named, unlike a row added
    // without a name.
    const int rows = db.update(table(number), {{QStringLiteral("sablon_buton_adi"), text(buttonName)}}, Filter());
    t.commit();
    return rows;
}

} // namespace OperationTemplates
