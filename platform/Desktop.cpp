#include "Desktop.h"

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
    if (!recorder)
        return false;
    const QString a = recorder(r);
    if (answer)
        *answer = a;
    recorded.append(r);
    return true;
}
} // namespace

void quitProgram()
{
    if (record({QStringLiteral("quit"), QString()}))
        return;
    QCoreApplication::exit(0);
}

bool openWebLink(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty())
        return false;
    if (record({QStringLiteral("link"), url.toString()}))
        return true;
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& path, const QStringList& arguments)
{
    const QFileInfo info(path.trimmed());
    if (path.trimmed().isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    if (record({QStringLiteral("program"), info.absoluteFilePath()}))
        return true;
    return QProcess::startDetached(info.absoluteFilePath(), arguments);
}

QString saveFileName(const QString& caption)
{
    QString answer;
    if (record({QStringLiteral("save"), caption}, &answer))
        return answer;
    // Debian's Qt has no Turkish words for its own dialogs: the dialog gets them here, and keys
    // a finger can hit.
    QFileDialog dialog(QApplication::activeWindow(), caption);
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Tüm dosyalar (*)"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Kayıt yeri:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dosya adı:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Kayıt türü:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Kaydet"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("İptal"));
    dialog.setStyleSheet(QStringLiteral("QPushButton { min-width: 120px; min-height: 44px; }"
                                        "QToolButton { min-width: 40px; min-height: 40px; }"
                                        "QLineEdit, QComboBox { min-height: 40px; }"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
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
void clearRecorder() { recorder = nullptr; }
QList<Request> requests() { return recorded; }
void clearRequests() { recorded.clear(); }

} // namespace Desktop
