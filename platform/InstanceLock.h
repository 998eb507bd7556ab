#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second copy of the program from running for the same user: a lock file named after
// the program's mutex in the user's runtime folder. A lock left by a copy that died is taken over.
class InstanceLock
{
public:
    // `folder` empty: the user's runtime folder (XDG_RUNTIME_DIR, else the temp folder).
    explicit InstanceLock(const QString& name, const QString& folder = QString());
    bool tryLock(); // false while another running process holds it
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
