#pragma once

#include "Money.h"
#include "Schema.h"

#include <QDateTime>
#include <QVariant>

// Conversions between what callers hand over (QString, int, Money, QDate, …) and what a column
// stores (text, 64-bit integer, ten-thousandths, "yyyy-MM-dd HH:mm:ss"). A null QVariant is NULL.
namespace FieldValue {

// Throws DataError when the value cannot become the column's kind (a letter for a number).
QVariant toStorage(const Column& column, const QVariant& value);
// Throws DataError when the stored value breaks the column's limits (too long, out of range). A text
// too long names the box it was typed in where a window has named one (see nameBox), otherwise the
// table and the column.
void checkLimits(const QString& table, const Column& column, const QVariant& stored);

// The box a column's text is typed in, by the caption of its label as the window shows it
// ("Stok Adı* :" names the box "Stok Adı"): a text too long for the column is then refused as
// "\"Stok Adı\" kutusuna en fazla 50 karakter yazılabilir …", so the operator knows which box to
// shorten. Windows name their boxes as they build them; the latest caption holds.
void nameBox(const QString& table, const QString& column, const QString& label);

// The stored value in the caller's type: QString, qint64, Money or QDateTime; null stays null.
QVariant toCaller(const Column& column, const QVariant& stored);
QString asText(const Column& column, const QVariant& stored);
qint64 asInteger(const Column& column, const QVariant& stored);
Money asMoney(const Column& column, const QVariant& stored);
QDateTime asDateTime(const Column& column, const QVariant& stored);
bool asFlag(const Column& column, const QVariant& stored);
// What a grid shows: money text for money, dd.MM.yyyy (HH:mm:ss) for moments, the text otherwise.
QString display(const Column& column, const QVariant& stored);

} // namespace FieldValue
