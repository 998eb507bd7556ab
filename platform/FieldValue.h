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
// Throws DataError when the stored value breaks the column's limits (too long, out of range).
void checkLimits(const QString& table, const Column& column, const QVariant& stored);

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
