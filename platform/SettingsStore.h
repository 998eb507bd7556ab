#pragma once

#include <QString>

#include <functional>
#include <optional>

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
    // Each writes the whole file anew beside the old one and puts it in place only once it is
    // complete and reads back with every value; otherwise the old file stays as it was and
    // StorageFault says why ("Ayarlar kaydedilemedi: …").
    void setValue(const QString& name, const QString& value);
    void remove(const QString& name);
    QString filePath() const;

    // Whether the store's file can be written: it is a writable file in a writable folder, or it
    // is missing and its folder can be made. Nothing is written to find out.
    bool canWrite() const;

    // A file QSettings cannot read faithfully (a broken line, a NUL byte, text that is not UTF-8)
    // would be rewritten from whatever QSettings made of it, and settings after the damage lost.
    // Such a file is copied beside itself as "<file>.bozuk" and rewritten with the lines that
    // still read. Returns the copy's path; empty when the file was sound (or missing). Throws
    // DataError when the copy or the rewrite fails.
    QString repairIfUnreadable();

    // What writes the new file's bytes: ::write unless set (a test's writer that runs out of
    // space). Returns the bytes written, or -1 with errno set.
    using Writer = std::function<qint64(int fd, const char* data, qint64 size)>;
    static void setWriter(Writer writer);

private:
    void write(const QString& name, const std::optional<QString>& value);

    QString m_application;
};
