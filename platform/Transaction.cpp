#include "DataError.h"
#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
QString lastError(const QSqlQuery& q) { return q.lastError().text(); }
} // namespace

// Savepoints, so that an operation's transaction can run inside another's.

Transaction::Transaction(Database& db) : m_db(db)
{
    m_savepoint = QStringLiteral("tz_sp%1").arg(++m_db.m_transactionDepth);
    QSqlQuery q(m_db.connection());
    if (!q.exec(QStringLiteral("SAVEPOINT ") + m_savepoint)) {
        --m_db.m_transactionDepth;
        throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(lastError(q)));
    }
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    QSqlQuery q(m_db.connection());
    q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    q.exec(QStringLiteral("RELEASE ") + m_savepoint);
    --m_db.m_transactionDepth;
    m_db.touchAll();
}

void Transaction::commit()
{
    if (m_done)
        return;
    QSqlQuery q(m_db.connection());
    if (!q.exec(QStringLiteral("RELEASE ") + m_savepoint))
        throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(lastError(q)));
    m_done = true;
    --m_db.m_transactionDepth;
}
