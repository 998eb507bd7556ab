/*
 * Hands requests to the system: ending the program, opening a link or file, starting a program,
 * asking for a file name. Each of these first passes its request to record(); while a recorder is
 * set, the request is logged and answered there, and the system is not touched. Links, programs
 * and files are checked before that, so a refused one returns false and leaves no entry in the
 * log.
 */
#include "Desktop.h"

#include "Stacking.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

namespace Desktop {

namespace {
std::function<QString(const Request&)> recorder;
QList<Request> recorded;

bool record(const Request& r, QString* answer = nullptr)
{
    // False means no recorder is set, and the caller goes on to the real action.
    if (!recorder)
        return false;
    const QString a = recorder(r);
    if (answer)
        *answer = a;
    // Appended after the recorder has run, so a recorder that calls requests() does not find the
    // current one there yet.
    recorded.append(r);
    return true;
}
} // namespace

void quitProgram()
{
    if (record({QStringLiteral("quit"), QString()}))
        return;
    // Only tells the event loop to end: the call returns, and the caller's remaining code still
    // runs.
    QCoreApplication::exit(0);
}

bool openWebLink(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // A bare host name without a scheme is refused, as is "mailto:" or "file:".
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    if (record({QStringLiteral("link"), url.toString()}))
        return true;
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& path, const QStringList& arguments)
{
    // A bare name is looked for in the current directory, not along PATH. The arguments are not
    // part of the recorded request.
    const QFileInfo info(path.trimmed());
    if (path.trimmed().isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    if (record({QStringLiteral("program"), info.absoluteFilePath()}))
        return true;
    return QProcess::startDetached(info.absoluteFilePath(), arguments);
}

namespace {

// Qt's own dialog, its words from Qt's Turkish catalogue, with keys a finger can hit.
QString askFileName(const QString& caption, bool save, const QString& nameFilter)
{
    // Over the window in use, which need not be the one the window manager counts active.
    QFileDialog dialog(nullptr, caption);
    Stacking::openFrom(&dialog, Stacking::currentWindow());
    dialog.setObjectName(save ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
    // The style sheet's key sizes need Qt's own widgets; a native dialog would ignore them.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter);
    dialog.setStyleSheet(QStringLiteral("QPushButton { min-width: 120px; min-height: 44px; }"
                                        "QToolButton { min-width: 40px; min-height: 40px; }"
                                        "QLineEdit, QComboBox { min-height: 40px; }"));
    // Cancelling gives an empty text, which callers must take as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString saveFileName(const QString& caption)
{
    QString answer;
    if (record({QStringLiteral("save"), caption}, &answer))
        return answer;
    return askFileName(caption, true, QStringLiteral("Tüm dosyalar (*)"));
}

QString openFileName(const QString& caption, const QString& nameFilter)
{
    QString answer;
    if (record({QStringLiteral("open"), caption}, &answer))
        return answer;
    return askFileName(caption, false, nameFilter);
}

bool openFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    if (record({QStringLiteral("file"), info.absoluteFilePath()}))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void setRecorder(std::function<QString(const Request&)> answer) { recorder = std::move(answer); }
// Requests already logged stay until clearRequests().
void clearRecorder() { recorder = nullptr; }
QList<Request> requests() { return recorded; }
void clearRequests() { recorded.clear(); }

} // namespace Desktop
