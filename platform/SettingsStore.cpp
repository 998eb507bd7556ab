#include "SettingsStore.h"

#include "DataError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>

#include <QLockFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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
SettingsStore::Writer& writer()
{
    static SettingsStore::Writer w;
    return w;
}

// Why a write failed, as the operator can act on it.
QString reason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("diskte yer kalmadı");
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("dosyaya yazma izni yok");
    default: return QString::fromLocal8Bit(strerror(error));
    }
}

[[noreturn]] void notSaved(const QString& path, const QString& why)
{
    throw StorageFault(QStringLiteral("Ayarlar kaydedilemedi: %1 (%2). Önceki ayarlar geçerli.").arg(path, why));
}

// A name as QSettings writes it in its file.
QString escapedKey(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' ||
            u == '.')
            out += c;
        else
            out += QStringLiteral("%U") + QString::number(int(u), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    }
    return out;
}

// A text value as QSettings reads it back: quoted where a separator, a quote, a backslash, a
// control character or an outer blank would change it; a leading "@" doubled, since one alone
// marks a typed value.
QString escapedValue(const QString& value)
{
    QString v = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    bool quoted = v != v.trimmed();
    QString out;
    for (const QChar c : v) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            quoted = true;
            break;
        case '"':
            out += QStringLiteral("\\\"");
            quoted = true;
            break;
        case '\n':
            out += QStringLiteral("\\n");
            quoted = true;
            break;
        case '\r':
            out += QStringLiteral("\\r");
            quoted = true;
            break;
        case '\t':
            out += QStringLiteral("\\t");
            quoted = true;
            break;
        case ',':
        case ';':
        case '=':
            out += c;
            quoted = true;
            break;
        default:
            if (c.unicode() < 0x20) {
                out += QStringLiteral("\\x%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
                quoted = true;
            } else {
                out += c;
            }
        }
    }
    return quoted ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

bool isSection(const QByteArray& line) { return line.trimmed().startsWith('['); }

// The file's text with `name` set to `value` (removed without one) in the section of plain names,
// every other line as it stood.
QByteArray edited(const QByteArray& text, const QString& name, const std::optional<QString>& value)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray key = escapedKey(name).toUtf8();
    const QByteArray line = value ? key + '=' + escapedValue(*value).toUtf8() : QByteArray();
    // Plain names stand under [General], or before any section.
    int header = -1;
    for (int i = 0; i < lines.size() && header < 0; ++i)
        if (lines[i].trimmed() == "[General]")
            header = i;
    const int begin = header + 1;
    int end = begin;
    while (end < lines.size() && !isSection(lines[end]))
        ++end;
    const bool hasGeneral = header >= 0 || end > 0;
    int at = -1;
    for (int i = end - 1; i >= begin; --i) {
        const int eq = lines[i].indexOf('=');
        if (eq > 0 && lines[i].left(eq).trimmed() == key) {
            lines.removeAt(i);
            --end;
            at = i;
        }
    }
    if (value) {
        if (at >= 0) {
            lines.insert(at, line);
        } else if (hasGeneral) {
            int last = end;
            while (last > begin && lines[last - 1].trimmed().isEmpty())
                --last;
            lines.insert(last, line);
        } else {
            lines.insert(0, "[General]");
            lines.insert(1, line);
            if (lines.size() > 2)
                lines.insert(2, QByteArray());
        }
    }
    return lines.join('\n') + '\n';
}

// Every value of the file at `path`, as QSettings reads it.
QVariantMap readAll(const QString& path, QSettings::Status* status = nullptr)
{
    QSettings s(path, QSettings::IniFormat);
    QVariantMap all;
    for (const QString& k : s.allKeys())
        all.insert(k, s.value(k));
    if (status)
        *status = s.status();
    return all;
}

// Writes `bytes` to the open file, through the writer tests may set.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 n = writer() ? writer()(fd, data, left) : ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}
} // namespace

void SettingsStore::setWriter(Writer w) { writer() = std::move(w); }

// QSettings writes its new file and puts it in place even when the write ran out of space (it
// reports no error): the file was left empty, every setting gone. Here the old file stays until
// the new one is written in full, synced and read back with every value it must hold.
void SettingsStore::write(const QString& name, const std::optional<QString>& value)
{
    const QString path = filePath();
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        notSaved(path, reason(errno));
    dropDeadLock(path);
    // The lock QSettings itself takes, so that no other writer of the file comes between.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        notSaved(path, lock.error() == QLockFile::LockFailedError ? QStringLiteral("dosya başka bir işlemde açık")
                                                                  : reason(errno ? errno : EIO));

    QByteArray old;
    struct stat before
    {
    };
    const bool existed = ::stat(QFile::encodeName(path).constData(), &before) == 0;
    if (existed) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            notSaved(path, reason(EACCES));
        old = f.readAll();
    }
    QVariantMap expected = readAll(path);
    if (value)
        expected.insert(name, *value);
    else
        expected.remove(name);
    const QByteArray bytes = edited(old, name, value);

    const QString temp =
        QStringLiteral("%1.%2.yeni").arg(path).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QByteArray nativeTemp = QFile::encodeName(temp);
    const int fd = ::open(nativeTemp.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        notSaved(path, reason(errno));
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(nativeTemp.constData());
        notSaved(path, reason(error));
    };
    if (existed)
        ::fchmod(fd, before.st_mode & 07777);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0)
        fail(errno);
    // QSettings keeps what it read of a file while its size and time stay the same: the new file
    // gets a later time than the old one, even when both are written within a millisecond.
    struct stat after
    {
    };
    if (existed && ::fstat(fd, &after) == 0) {
        const qint64 oldMs = qint64(before.st_mtim.tv_sec) * 1000 + before.st_mtim.tv_nsec / 1000000;
        const qint64 newMs = qint64(after.st_mtim.tv_sec) * 1000 + after.st_mtim.tv_nsec / 1000000;
        if (newMs <= oldMs) {
            const qint64 ms = oldMs + 1;
            const timespec times[2] = {{time_t(ms / 1000), long(ms % 1000) * 1000000},
                                       {time_t(ms / 1000), long(ms % 1000) * 1000000}};
            ::futimens(fd, times);
        }
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(nativeTemp.constData());
        notSaved(path, reason(error));
    }
    QSettings::Status status = QSettings::NoError;
    if (readAll(temp, &status) != expected || status != QSettings::NoError) {
        ::unlink(nativeTemp.constData());
        notSaved(path, QStringLiteral("yazılan dosya okunamadı"));
    }
    if (::rename(nativeTemp.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(nativeTemp.constData());
        notSaved(path, reason(error));
    }
    // The folder is not synced: a power cut may undo the rename, never leave the file short, and the
    // numbers given out are kept in the database as well.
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

void SettingsStore::setValue(const QString& name, const QString& value) { write(name, value); }

void SettingsStore::remove(const QString& name) { write(name, std::nullopt); }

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
