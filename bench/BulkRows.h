#pragma once

#include "Database.h"

#include <QSqlQuery>
#include <QVariantList>

#include <functional>

// Writes `rows` rows through one prepared statement, the values of row i from `values(i)`: the
// benchmarks' fixtures are far too large for the data layer's row-at-a-time append.
inline void bulk(Database& db, const QString& sql, int rows, const std::function<QVariantList(int)>& values)
{
    QSqlQuery q(db.connection());
    q.prepare(sql);
    for (int i = 0; i < rows; ++i) {
        const QVariantList v = values(i);
        for (int j = 0; j < v.size(); ++j)
            q.bindValue(j, v[j]);
        if (!q.exec())
            qFatal("bench data: %s", qPrintable(sql));
    }
}
