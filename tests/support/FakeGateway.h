#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that stands in for the SMS gateway: it records every request
// and answers each with a chosen status and reason phrase, or not at all. It runs on the test's
// own thread, so it serves while the client waits in its local event loop. Request bodies are
// read by their Content-Length.
class FakeGateway : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QByteArray path; // as sent, query included
        Headers headers; // in the order sent
        QByteArray body;
        // The first header of that name (case-insensitive); empty when there is none.
        QByteArray header(const QByteArray& name) const;
    };

    struct Answer
    {
        int status = 200;
        QByteArray reason = "OK";
        Headers headers;
        QByteArray body;
        bool silent = false; // read the request and never answer, keeping the connection open
        // Above 0: the answer goes out one byte per interval, as a gateway on a dying line sends.
        int trickleMs = 0;
    };

    explicit FakeGateway(QObject* parent = nullptr); // listens on a free port
    ~FakeGateway() override;

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    QString address() const; // "127.0.0.1:<port>", the form the gateway address setting takes

    void setAnswer(const Answer& answer) { m_answer = answer; }
    void answerWith(int status, const QByteArray& reason);
    void answerNothing();

    const QList<Request>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

signals:
    void requestReceived();

private:
    void accept();
    void read(QTcpSocket* socket);
    void respond(QTcpSocket* socket);

    QTcpServer m_server;
    Answer m_answer;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
