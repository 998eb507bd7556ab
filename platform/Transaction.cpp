#include "DataError.h"
#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>

// Savepoints, so that an operation's transaction can run inside another's. The outermost one
// first takes the file's write lock, so that a lock held by another program is waited for there:
// a transaction that has read before its first write gets no wait, SQLite refuses the write at
// once.

namespace {

struct Leave
{
    int& depth;
    ~Leave() { --depth; }
};

} // namespace

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.refuseIfDamaged();
    m_savepoint = QStringLiteral("tz_sp%1").arg(++m_db.m_transactionDepth);
    QSqlQuery q(m_db.connection());
    const bool outermost = m_db.m_transactionDepth == 1;
    if ((outermost && !q.exec(QStringLiteral("BEGIN IMMEDIATE"))) ||
        !q.exec(QStringLiteral("SAVEPOINT ") + m_savepoint)) {
        const QSqlError error = q.lastError();
        if (outermost)
            q.exec(QStringLiteral("ROLLBACK"));
        // Left once the failure is told, which it tells as a transaction's.
        const Leave leave{m_db.m_transactionDepth};
        m_db.failed(error);
    }
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    QSqlQuery q(m_db.connection());
    q.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
    q.exec(QStringLiteral("RELEASE ") + m_savepoint);
    if (m_db.m_transactionDepth == 1)
        q.exec(QStringLiteral("COMMIT"));
    --m_db.m_transactionDepth;
    m_db.touchAll();
}

void Transaction::commit()
{
    if (m_done)
        return;
    QSqlQuery q(m_db.connection());
    if (!q.exec(QStringLiteral("RELEASE ") + m_savepoint))
        m_db.failed(q.lastError());
    if (m_db.m_transactionDepth == 1 && !q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        q.exec(QStringLiteral("ROLLBACK"));
        m_done = true;
        --m_db.m_transactionDepth;
        m_db.touchAll();
        // Told as the transaction's failure: nothing of it was stored.
        ++m_db.m_transactionDepth;
        const Leave leave{m_db.m_transactionDepth};
        m_db.failed(error);
    }
    m_done = true;
    --m_db.m_transactionDepth;
}
