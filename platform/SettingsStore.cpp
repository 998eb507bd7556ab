#include "SettingsStore.h"

#include "DataError.h"

#include <QFile>
#include <QSettings>

namespace {
const QString Organisation = QStringLiteral("DOVRIK");

// QSettings locks its file while it writes. A program killed in that moment leaves the lock file
// behind, at worst still without the owner's process id, and the next write would then wait half
// a minute for it. Only this program writes its keys, so a lock whose owner is gone is let go.
void dropDeadLock(const QString& settingsFile)
{
#ifdef Q_OS_LINUX
    QFile lock(settingsFile + QStringLiteral(".lock"));
    if (!lock.exists() || !lock.open(QIODevice::ReadOnly))
        return;
    bool ok = false;
    const qint64 pid = lock.readLine().trimmed().toLongLong(&ok);
    lock.close();
    if (!ok || pid <= 0 || !QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
        QFile::remove(lock.fileName());
#else
    Q_UNUSED(settingsFile);
#endif
}
} // namespace

SettingsStore::SettingsStore(QString application) : m_application(std::move(application)) {}

QString SettingsStore::value(const QString& name) const
{
    QSettings s(Organisation, m_application);
    s.sync();
    return s.value(name).toString();
}

bool SettingsStore::contains(const QString& name) const
{
    QSettings s(Organisation, m_application);
    s.sync();
    return s.contains(name);
}

void SettingsStore::setValue(const QString& name, const QString& value)
{
    QSettings s(Organisation, m_application);
    dropDeadLock(s.fileName());
    s.setValue(name, value);
    s.sync();
    if (s.status() != QSettings::NoError)
        throw DataError(QStringLiteral("Ayarlar kaydedilemedi: %1").arg(s.fileName()));
}

void SettingsStore::remove(const QString& name)
{
    QSettings s(Organisation, m_application);
    dropDeadLock(s.fileName());
    s.remove(name);
    s.sync();
}

QString SettingsStore::filePath() const { return QSettings(Organisation, m_application).fileName(); }
