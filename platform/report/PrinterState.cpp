#include "PrinterState.h"

#include <QByteArray>

#include <cups/cups.h>

namespace PrinterState {

namespace {

std::function<State(const QString&)> fixedQuery;

// Asks CUPS itself: the same service Qt's printer list comes from. The connection is local
// (a socket or localhost), so a service that is down answers at once.
State fromCups(const QString& printer)
{
    State s;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http) {
        s.serviceReachable = false;
        return s;
    }
    if (printer.isEmpty()) {
        httpClose(http);
        return s;
    }
    char uri[HTTP_MAX_URI];
    const QByteArray name = printer.toUtf8();
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs",
                                         "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, wanted);
    ipp_t* response = cupsDoRequest(http, request, "/");
    const ipp_status_t status = cupsLastError();
    if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // A queue that does not exist is told apart from a service that stopped answering.
        s.serviceReachable = status == IPP_STATUS_ERROR_NOT_FOUND || (response != nullptr);
        ippDelete(response);
        httpClose(http);
        return s;
    }
    s.known = true;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        s.paused = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        s.acceptingJobs = ippGetBoolean(a, 0);
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(a); ++i)
            if (const char* r = ippGetString(a, i, nullptr); r && qstrcmp(r, "none") != 0)
                s.reasons << QString::fromUtf8(r);
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        s.message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    ippDelete(response);
    httpClose(http);
    return s;
}

} // namespace

State of(const QString& printer) { return fixedQuery ? fixedQuery(printer) : fromCups(printer); }

void setQuery(std::function<State(const QString&)> query) { fixedQuery = std::move(query); }

bool isSet() { return bool(fixedQuery); }

QString trouble(const State& state)
{
    if (!state.serviceReachable)
        return ServiceUnreachable;
    QStringList parts;
    if (state.paused)
        parts << QStringLiteral("yazıcı duraklatılmış");
    if (!state.acceptingJobs)
        parts << QStringLiteral("yazıcı yeni iş kabul etmiyor");
    static const QList<std::pair<const char*, const char*>> words{{"media-empty", "kağıdı bitmiş"},
                                                                  {"media-needed", "kağıdı bitmiş"},
                                                                  {"media-jam", "kağıt sıkışmış"},
                                                                  {"cover-open", "kapağı açık"},
                                                                  {"door-open", "kapağı açık"},
                                                                  {"offline", "yazıcı kapalı ya da bağlı değil"},
                                                                  {"toner-empty", "toneri bitmiş"},
                                                                  {"marker-supply-empty", "mürekkebi bitmiş"},
                                                                  {"shutdown", "yazıcı kapalı ya da bağlı değil"}};
    bool told = false;
    bool stopping = false;
    for (QString reason : state.reasons) {
        // "-report" and "-warning" reasons do not keep a job from printing.
        if (reason.endsWith(QLatin1String("-report")) || reason.endsWith(QLatin1String("-warning")))
            continue;
        reason.remove(QLatin1String("-error"));
        if (reason == QLatin1String("paused"))
            continue; // told by the state already
        stopping = true;
        for (const auto& [name, text] : words)
            if (reason == QLatin1String(name) && !parts.contains(QString::fromUtf8(text))) {
                parts << QString::fromUtf8(text);
                told = true;
            }
    }
    // A state the printer explains only in its own words, or the reason a queue refuses jobs
    // ("cupsreject -r"); a paused queue's message only repeats that it is paused.
    if (!state.message.isEmpty() && ((stopping && !told) || !state.acceptingJobs))
        parts << state.message;
    return parts.join(QStringLiteral(", "));
}

} // namespace PrinterState
