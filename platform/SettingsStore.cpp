#include "SettingsStore.h"

#include "DataError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>

#include <unistd.h>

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

namespace {
bool accessible(const QString& path, int mode) { return ::access(QFile::encodeName(path).constData(), mode) == 0; }

// A line as QSettings writes them: blank, a comment, a [section], or name=value with any quote
// closed. Anything else is damage.
bool soundLine(const QString& line)
{
    static const QRegularExpression section(QStringLiteral("^\\[[A-Za-z0-9_%./ -]+\\]$"));
    static const QRegularExpression entry(QStringLiteral("^[A-Za-z0-9_%./\\\\-]+\\s*=(.*)$"));
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return true;
    if (section.match(t).hasMatch())
        return true;
    const QRegularExpressionMatch m = entry.match(t);
    if (!m.hasMatch())
        return false;
    // Quotes come in pairs (an escaped quote is no quote).
    const QString value = m.captured(1);
    int quotes = 0;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\'))
            ++i;
        else if (value[i] == QLatin1Char('"'))
            ++quotes;
    }
    return quotes % 2 == 0;
}
} // namespace

bool SettingsStore::canWrite() const
{
    const QFileInfo file(filePath());
    if (file.exists() || file.isSymLink()) {
        // QSettings writes a new file beside the old one and renames it into place.
        return file.isFile() && accessible(file.absoluteFilePath(), R_OK | W_OK) &&
               accessible(file.absolutePath(), W_OK | X_OK);
    }
    // Missing: the nearest folder that exists must let the rest be made.
    QFileInfo up(file.absolutePath());
    while (!up.exists() && !up.isRoot())
        up = QFileInfo(up.absolutePath());
    return up.isDir() && accessible(up.absoluteFilePath(), W_OK | X_OK);
}

QString SettingsStore::repairIfUnreadable()
{
    const QString path = filePath();
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    f.close();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    const bool undecodable = utf8.hasError() || bytes.contains('\0');
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QStringList kept;
    bool damaged = undecodable;
    for (const QString& line : lines) {
        // Only the store's own section is kept, and what stands in it; a broken header would
        // have hidden the lines below it from the program.
        if (!soundLine(line) || line.contains(QChar(0)) || line.contains(QChar::ReplacementCharacter)) {
            damaged = true;
            continue;
        }
        kept << line;
    }
    if (!damaged)
        return QString();

    const QString copy = path + QStringLiteral(".bozuk");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        throw DataError(QStringLiteral("Ayar dosyasının kopyası yazılamadı: %1").arg(copy));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw DataError(QStringLiteral("Ayarlar kaydedilemedi: %1").arg(path));
    out.write(kept.join(QLatin1Char('\n')).toUtf8() + '\n');
    if (!out.commit())
        throw DataError(QStringLiteral("Ayarlar kaydedilemedi: %1").arg(path));
    return copy;
}
