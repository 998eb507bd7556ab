/*
 * Declares the PlanProbe that looks at real rows, a thin layer that passes each question on to a
 * Database.
 */
#pragma once

#include "QueryPlan.h"

class Database;

// The planner's questions answered by the rows stored in `db`.
class StoredProbe final : public PlanProbe
{
public:
    explicit StoredProbe(const Database& db) : m_db(db) {}

    bool selectsFewerThan(const QString& table, const QString& where, const QVariantList& binds,
                          int limit) const override;
    bool any(const QString& from, const QString& where, const QVariantList& binds = {}) const override;
    std::optional<std::pair<qint64, qint64>> range(const QString& from, const QString& lowest, const QString& highest,
                                                   const QString& where, const QVariantList& binds) const override;

private:
    // Held by reference and not owned: the Database must outlive the probe.
    const Database& m_db;
};
