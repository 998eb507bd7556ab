#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the print service says of a printer: whether it can be reached at all, whether it knows
// the printer, and the printer's own state (paused, out of paper, …). The real answer comes from
// CUPS; tests set their own.
namespace PrinterState {

struct State
{
    bool serviceReachable = true;
    bool known = false;        // the service has a queue of that name
    bool paused = false;       // the queue is stopped: jobs wait in it
    bool acceptingJobs = true; // false: the queue refuses new jobs
    QStringList reasons;       // the printer's state reasons (CUPS names: "media-empty", …)
    QString message;           // the printer's own state message, when it gives one
};

// The state of a printer; with an empty name, only whether the service can be reached.
State of(const QString& printer);

// Test seam: the answer to every question (nullptr goes back to CUPS).
void setQuery(std::function<State(const QString& printer)> query);
bool isSet();

// The printer's trouble in the operator's words ("yazıcı duraklatılmış", "kağıdı bitmiş"), or ""
// when there is none to tell.
QString trouble(const State& state);

inline const QString ServiceUnreachable = QStringLiteral("yazdırma hizmetine ulaşılamıyor");

} // namespace PrinterState
