#pragma once

#include "Database.h"
#include "SqliteConnection.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// The work SQLite does on a connection while this lives: the virtual machine's steps of every
// statement run, added up as each one ends. Work that stays the same on a file with years more
// rows is work that does not read them. (A test using it links PkgConfig::SQLITE3.)
class SqlSteps
{
public:
    explicit SqlSteps(Database& db) : m_handle(SqliteConnection::handle(db.connection()))
    {
        sqlite3_trace_v2(
            m_handle, SQLITE_TRACE_PROFILE,
            [](unsigned, void* self, void* stmt, void*) {
                // Read and started again, so that a statement run again counts its own steps.
                static_cast<SqlSteps*>(self)->m_steps +=
                    sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_VM_STEP, 1);
                return 0;
            },
            this);
    }
    ~SqlSteps() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    SqlSteps(const SqlSteps&) = delete;
    SqlSteps& operator=(const SqlSteps&) = delete;

    qint64 steps() const { return m_steps; }

private:
    sqlite3* m_handle;
    qint64 m_steps = 0;
};

// The rows of one table a dataset reads by their keys on a connection while this lives (its
// "rowid IN (…)" reads, each key counted): the rows a window fetched to show or measure.
class RowsRead
{
public:
    RowsRead(Database& db, const QString& table)
        : m_handle(SqliteConnection::handle(db.connection())),
          m_read(QRegularExpression::escape(QStringLiteral("FROM \"%1\" WHERE rowid IN (").arg(table)) +
                 QStringLiteral("([^)]*)\\)"))
    {
        sqlite3_trace_v2(
            m_handle, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* stmt, void*) {
                auto* me = static_cast<RowsRead*>(self);
                char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
                const QRegularExpressionMatch m = me->m_read.match(QString::fromUtf8(sql ? sql : ""));
                sqlite3_free(sql);
                if (m.hasMatch())
                    me->m_rows += m.captured(1).count(QLatin1Char(',')) + 1;
                return 0;
            },
            this);
    }
    ~RowsRead() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    RowsRead(const RowsRead&) = delete;
    RowsRead& operator=(const RowsRead&) = delete;

    qint64 rows() const { return m_rows; }

private:
    sqlite3* m_handle;
    QRegularExpression m_read;
    qint64 m_rows = 0;
};

// The statements run on a connection while this lives, as SQLite expands them.
struct StatementsRun
{
    explicit StatementsRun(Database& db) : h(SqliteConnection::handle(db.connection()))
    {
        sqlite3_trace_v2(
            h, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* stmt, void*) {
                char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
                static_cast<StatementsRun*>(self)->sql << QString::fromUtf8(sql);
                sqlite3_free(sql);
                return 0;
            },
            this);
    }
    ~StatementsRun() { sqlite3_trace_v2(h, 0, nullptr, nullptr); }
    StatementsRun(const StatementsRun&) = delete;
    StatementsRun& operator=(const StatementsRun&) = delete;

    // The statements that counted a list or skipped rows to a place in it.
    QStringList counting() const { return sql.filter(QRegularExpression(QStringLiteral("count\\(|OFFSET [1-9]"))); }

    sqlite3* h;
    QStringList sql;
};
