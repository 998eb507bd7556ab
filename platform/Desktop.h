#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

// What the Windows shell did for the program: ending the run, opening a link in the desktop's
// browser, starting another program, asking for a file name. Each has a test seam that records
// the request instead of carrying it out.
namespace Desktop {

// Ends the message loop (the main window is not closed first).
void quitProgram();
// Opens an http or https address in the desktop's browser; anything else is refused (false).
bool openWebLink(const QString& address);
// Starts an existing executable file, detached; false when there is none or it cannot start.
bool startProgram(const QString& path, const QStringList& arguments = {});
// A plain save dialog; empty when the operator cancels.
QString saveFileName(const QString& caption);
// A plain open dialog for an existing file, with a name filter in Qt's form ("Excel (*.xls)");
// empty when the operator cancels.
QString openFileName(const QString& caption, const QString& nameFilter);
// Opens an existing file with the desktop's default program for its kind (a written spreadsheet,
// say); false when there is no such file or nothing could open it.
bool openFile(const QString& path);

struct Request
{
    QString kind; // "quit", "link", "program", "save", "open", "file"
    QString target;
};
// While a recorder is set nothing is carried out: requests are recorded, and `answer` gives
// what a save dialog returns. Programs are still checked for being executable files.
void setRecorder(std::function<QString(const Request&)> answer);
void clearRecorder();
QList<Request> requests();
void clearRequests();

} // namespace Desktop
