#pragma once

#include <QString>

// The stand-in for the current user's registry: one key, "Software\DOVRIK\<application>", kept by
// QSettings (an INI file under the user's config folder on Linux, the very registry key on
// Windows). Every value is a string; an absent value reads as "". Nothing is cached: each read
// opens the store again, so a change made by another window or program is seen at once.
class SettingsStore
{
public:
    explicit SettingsStore(QString application);

    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    // Throws DataError when the store cannot be written.
    void setValue(const QString& name, const QString& value);
    void remove(const QString& name);
    QString filePath() const;

private:
    QString m_application;
};
