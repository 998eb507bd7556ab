#pragma once

#include "DataModel.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// Every test starts from a fresh temporary folder holding its database and its settings, a set
// clock, and a message service that records instead of showing boxes.
class TestEnv
{
public:
    explicit TestEnv(const QDateTime& now = QDateTime(QDate(2024, 1, 13), QTime(10, 0)));
    ~TestEnv();

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString databasePath() const { return path(m_databaseName); }
    // The database in a folder of its own inside the test's folder (one that a test removes or
    // renames), before the model is first opened.
    void placeDatabaseIn(const QString& folder);
    // Opens (creating on first use) the test database through the real data model.
    DataModel& model();
    void closeModel() { m_model.reset(); }

private:
    QTemporaryDir m_dir;
    QString m_databaseName = QStringLiteral("veritabani.db");
    std::unique_ptr<DataModel> m_model;
};
