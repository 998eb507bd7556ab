#include "Schema.h"

#include "DataError.h"

QString Column::sqlType() const
{
    switch (type) {
    case ColumnType::Auto: return QStringLiteral("INTEGER");
    case ColumnType::Long: return QStringLiteral("INTEGER");
    case ColumnType::Money: return QStringLiteral("BIGINT");
    case ColumnType::Decimal: return QStringLiteral("DECIMAL(18,0)");
    case ColumnType::Text: return QStringLiteral("VARCHAR(%1)").arg(length);
    case ColumnType::Memo: return QStringLiteral("TEXT");
    case ColumnType::DateTime: return QStringLiteral("DATETIME_TEXT");
    case ColumnType::YesNo: return QStringLiteral("BOOLEAN");
    }
    return QString();
}

Table::Table(QString name, QList<Column> columns) : m_name(std::move(name)), m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].name.toLower(), i);
}

int Table::indexOf(const QString& column) const { return m_index.value(column.toLower(), -1); }

const Column& Table::column(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DataError(QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(m_name, name));
    return m_columns[i];
}

QString Table::createSql() const
{
    QStringList defs;
    for (const Column& c : m_columns) {
        QString def = quoteIdentifier(c.name) + QLatin1Char(' ') + c.sqlType();
        if (c.type == ColumnType::Auto)
            def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        defs << def;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(m_name), defs.join(QStringLiteral(", ")));
}

QString Index::createSql() const
{
    QStringList cols;
    for (const QString& c : columns)
        cols << quoteIdentifier(c);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(name), quoteIdentifier(table),
             cols.join(QStringLiteral(", ")));
}

const Table* Schema::table(const QString& name) const
{
    for (const Table& t : tables)
        if (t.name().compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
