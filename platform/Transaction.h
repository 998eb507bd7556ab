#pragma once

#include <QString>

class Database;

// All or nothing: the writes made while a Transaction lives are kept only when commit() is
// called; leaving the scope otherwise (an exception, an early return) rolls them back. Nests.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    QString m_savepoint;
    bool m_done = false;
};
