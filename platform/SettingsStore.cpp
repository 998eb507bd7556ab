#include "SettingsStore.h"

#include "DataError.h"

#include <QSettings>

namespace {
const QString Organisation = QStringLiteral("DOVRIK");
}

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
    s.setValue(name, value);
    s.sync();
    if (s.status() != QSettings::NoError)
        throw DataError(QStringLiteral("Ayarlar kaydedilemedi: %1").arg(s.fileName()));
}

void SettingsStore::remove(const QString& name)
{
    QSettings s(Organisation, m_application);
    s.remove(name);
    s.sync();
}

QString SettingsStore::filePath() const { return QSettings(Organisation, m_application).fileName(); }
