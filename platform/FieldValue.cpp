/*
 * Turns values into the form a column stores, checks them against the column's limits, and reads
 * stored values back as numbers, money, moments, flags or text. The column's type picks the branch
 * nearly everywhere, and NULL is dealt with before it. Limits are checked on the result of the
 * storage conversion, not on the caller's raw value, so the conversion has to come first. The one
 * piece of shared state is a mutex-guarded map of box captions, filled as windows name their boxes
 * and read when a text is refused as too long.
 */
#include "FieldValue.h"

#include "DataError.h"
#include "TrText.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace FieldValue {

namespace {

struct BoxNames
{
    // Guards byColumn. It is not recursive, so code holding it must not call nameBox or boxOf.
    QMutex lock;
    QHash<QString, QString> byColumn; // "table.column", case aside → the box's caption
};

BoxNames& boxNames()
{
    // Built on first use, so a box can be named however early a window is made, and one map serves
    // the whole process.
    static BoxNames names;
    return names;
}

QString columnKey(const QString& table, const QString& column) { return (table + QLatin1Char('.') + column).toLower(); }

// How the operator knows the box: its caption, or the table and column where no window named it.
QString boxOf(const QString& table, const QString& column)
{
    BoxNames& names = boxNames();
    const QMutexLocker hold(&names.lock);
    const QString caption = names.byColumn.value(columnKey(table, column));
    // Both forms end in the Turkish dative, because the message in checkLimits continues the
    // sentence with "en fazla … karakter yazılabilir". A changed ending here has to fit that text.
    return caption.isEmpty() ? QStringLiteral("%1.%2 alanına").arg(table, column)
                             : QStringLiteral("\"%1\" kutusuna").arg(caption);
}

bool isMoney(const QVariant& v) { return v.metaType() == QMetaType::fromType<Money>(); }

// Returns the error instead of throwing it, so the throw stands at the call and the compiler sees
// that the path ends there.
DataError conversionError(const Column& column, const QVariant& value)
{
    return DataError(QStringLiteral("'%1' değeri %2 alanı için geçerli değil.")
                         .arg(isMoney(value) ? value.value<Money>().toPlainText() : value.toString(), column.name));
}

QString momentText(const QDateTime& m)
{
    if (!m.isValid())
        return QString();
    if (m.date() == TrText::timeOnlyDate() && m.time() != QTime(0, 0))
        return TrText::longTime(m.time());
    if (m.time() == QTime(0, 0))
        return TrText::shortDate(m.date());
    return TrText::shortDate(m.date()) + QLatin1Char(' ') + TrText::longTime(m.time());
}

// Gives nothing instead of rounding: an amount of 12.5 has no whole number. Kinds not listed, a
// double among them, are refused too, even when their value happens to be whole.
std::optional<qint64> wholeFrom(const QVariant& value)
{
    if (isMoney(value)) {
        const Money m = value.value<Money>();
        if (!m.isWhole())
            return std::nullopt;
        return m.wholePart();
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return value.toLongLong();
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        // Text that is not a plain integer gets a second reading as an amount, and passes only if
        // nothing is left after the decimal mark.
        const auto m = Money::parse(value.toString());
        if (m && m->isWhole())
            return m->wholePart();
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace

QVariant toStorage(const Column& column, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        if (isMoney(value))
            return value.value<Money>().toPlainText();
        if (value.metaType().id() == QMetaType::QDateTime)
            return momentText(value.toDateTime());
        if (value.metaType().id() == QMetaType::QDate)
            return TrText::shortDate(value.toDate());
        // Filter converts the values it compares with through this same form, so a search text and
        // the stored text agree. Changing it on one side only would make equal texts miss each
        // other.
        return StoredText::inForm(value.toString(), column.form);
    case ColumnType::Auto:
    case ColumnType::Long:
    case ColumnType::Decimal:
    case ColumnType::YesNo: {
        const auto n = wholeFrom(value);
        if (!n)
            throw conversionError(column, value);
        return *n;
    }
    case ColumnType::Money: {
        if (isMoney(value))
            return value.value<Money>().units();
        // Text is parsed as an amount before wholeFrom is tried, because wholeFrom would refuse
        // its decimals.
        if (value.metaType().id() == QMetaType::QString) {
            const auto m = Money::parse(value.toString());
            if (!m)
                throw conversionError(column, value);
            return m->units();
        }
        const auto n = wholeFrom(value);
        if (!n)
            throw conversionError(column, value);
        // A whole number counts full currency units, not ten-thousandths: 5 is stored as 50000.
        return Money::fromInt(*n).units();
    }
    case ColumnType::DateTime:
        switch (value.metaType().id()) {
        case QMetaType::QDateTime: return TrText::toDb(value.toDateTime());
        case QMetaType::QDate: return TrText::toDb(value.toDate());
        case QMetaType::QTime: return TrText::toDb(value.toTime());
        case QMetaType::QString: {
            const QString s = value.toString();
            // An emptied date box means NULL, not a bad date.
            if (s.isEmpty())
                return QVariant();
            // The stored form is tried first, then the typed forms, then a bare day. Only when all
            // of them fail is the text refused.
            QDateTime m = TrText::fromDb(s);
            if (!m.isValid())
                m = TrText::parseDateTimeText(s);
            if (!m.isValid()) {
                const QDate d = QDate::fromString(s.trimmed(), QStringLiteral("dd.MM.yyyy"));
                if (d.isValid())
                    return TrText::toDb(d);
                throw conversionError(column, value);
            }
            return TrText::toDb(m);
        }
        default: throw conversionError(column, value);
        }
    }
    return QVariant();
}

void checkLimits(const QString& table, const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return;
    // Only Text has a length limit; a Memo of any length passes.
    if (column.type == ColumnType::Text && TrText::length(stored.toString()) > column.length)
        throw DataError(QStringLiteral("%1 en fazla %2 karakter yazılabilir (%3 karakter verildi).")
                            .arg(boxOf(table, column.name))
                            .arg(column.length)
                            .arg(TrText::length(stored.toString())));
    // SQLite would keep 64 bits, so the 32-bit range is enforced here: 2147483647 passes,
    // 2147483648 is refused.
    if (column.type == ColumnType::Long || column.type == ColumnType::Auto) {
        const qint64 n = stored.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw DataError(QStringLiteral("%1.%2 alanı için sayı çok büyük: %3").arg(table, column.name).arg(n));
    }
    // At most 18 digits, with either sign.
    if (column.type == ColumnType::Decimal) {
        const qint64 n = stored.toLongLong();
        if (n > 999999999999999999LL || n < -999999999999999999LL)
            throw DataError(QStringLiteral("%1.%2 alanı için sayı çok büyük: %3").arg(table, column.name).arg(n));
    }
}

void nameBox(const QString& table, const QString& column, const QString& label)
{
    // A label's marks of a required box and its colon are not the box's name.
    static const QRegularExpression marks(QStringLiteral("[\\s*:]+$"));
    // The accelerator mark goes first, then the trailing run of blanks, stars and colons: "&Kod*
    // :" becomes "Kod". A label with nothing else in it leaves an empty caption, and boxOf then
    // falls back to table and column.
    QString caption = label;
    caption.remove(QLatin1Char('&')).remove(marks);
    BoxNames& names = boxNames();
    const QMutexLocker hold(&names.lock);
    names.byColumn.insert(columnKey(table, column), caption.trimmed());
}

QVariant toCaller(const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return QVariant();
    switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo: return stored.toString();
    case ColumnType::Money: return QVariant::fromValue(Money::fromUnits(stored.toLongLong()));
    case ColumnType::DateTime: return TrText::fromDb(stored.toString());
    // Yes/no columns come back as a qint64 too, not as a bool.
    default: return stored.toLongLong();
    }
}

QString asText(const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    switch (column.type) {
    case ColumnType::Money: return Money::fromUnits(stored.toLongLong()).toPlainText();
    case ColumnType::DateTime: return momentText(TrText::fromDb(stored.toString()));
    default: return stored.toString();
    }
}

// NULL counts as 0. Money is rounded, but text must hold a whole number or the call throws.
qint64 asInteger(const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return 0;
    if (column.type == ColumnType::Money)
        return Money::fromUnits(stored.toLongLong()).roundedToInt();
    if (column.isTextual()) {
        const auto n = wholeFrom(stored.toString());
        if (!n)
            throw conversionError(column, stored);
        return *n;
    }
    return stored.toLongLong();
}

Money asMoney(const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return Money();
    if (column.type == ColumnType::Money)
        return Money::fromUnits(stored.toLongLong());
    if (column.isTextual()) {
        // Blank text counts as zero, like NULL; other text that is no amount throws.
        if (stored.toString().trimmed().isEmpty())
            return Money();
        const auto m = Money::parse(stored.toString());
        if (!m)
            throw conversionError(column, stored);
        return *m;
    }
    return Money::fromInt(stored.toLongLong());
}

QDateTime asDateTime(const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return QDateTime();
    if (column.type == ColumnType::DateTime)
        return TrText::fromDb(stored.toString());
    return TrText::parseDateTimeText(stored.toString());
}

bool asFlag(const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return false;
    // Text is a yes only when it is "1" apart from outer blanks, so "2" is a no here, while a
    // stored number 2 is a yes.
    if (column.isTextual())
        return stored.toString().trimmed() == QLatin1String("1");
    if (column.type == ColumnType::Money)
        return stored.toLongLong() != 0;
    return stored.toLongLong() != 0;
}

QString display(const Column& column, const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    // Differs from asText for money alone: toText is the form for the screen, toPlainText the
    // plain one.
    if (column.type == ColumnType::Money)
        return Money::fromUnits(stored.toLongLong()).toText();
    return asText(column, stored);
}

} // namespace FieldValue
