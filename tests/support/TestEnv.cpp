/*
 * Sends the settings to the temporary folder, sets the clock and answers each message with true,
 * creates the model when first asked for, and lets go of model, clock and messages at the end.
 */
#include "TestEnv.h"

#include "Clock.h"
#include "Messages.h"

#include <QDir>
#include <QSettings>

TestEnv::TestEnv(const QDateTime& now)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
    Clock::setFixed(now);
    Messages::clearShown();
    Messages::setResponder([](const Messages::Shown&) { return true; });
}

TestEnv::~TestEnv()
{
    // The model goes first, while the clock and responder are still set.
    m_model.reset();
    Clock::reset();
    Messages::clearResponder();
    Messages::clearShown();
}

DataModel& TestEnv::model()
{
    if (!m_model)
        m_model = std::make_unique<DataModel>(databasePath());
    return *m_model;
}

void TestEnv::placeDatabaseIn(const QString& folder)
{
    QDir().mkpath(path(folder));
    m_databaseName = folder + QStringLiteral("/veritabani.db");
}
