/*
 * A small HTTP server on the local machine that plays the other side for tests. accept() ties each
 * new socket to read(), which gathers bytes in m_pending until a request is whole, records it,
 * announces it and lets respond() send the prepared answer. The answer used is the one set when
 * the request completes, so a test sets it beforehand.
 */
#include "FakeGateway.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

// The first header of that name, in any letter case; a header that is absent gives the same empty
// result as one without a value.
QByteArray FakeGateway::Request::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

FakeGateway::FakeGateway(QObject* parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeGateway::accept);
    // Port 0 lets the system pick a free one, so servers running side by side do not collide;
    // address() tells which it was.
    m_server.listen(QHostAddress::LocalHost, 0);
}

FakeGateway::~FakeGateway()
{
    // Silent connections are still open: drop them before the server goes.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>())
        socket->abort();
}

QString FakeGateway::address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

void FakeGateway::answerWith(int status, const QByteArray& reason)
{
    // Starts from a fresh Answer, so headers, body, delay or silence set earlier do not carry
    // over.
    Answer a;
    a.status = status;
    a.reason = reason;
    m_answer = a;
}

// Requests are still recorded and announced, but the client gets no reply and its connection stays
// open.
void FakeGateway::answerNothing()
{
    Answer a;
    a.silent = true;
    m_answer = a;
}

void FakeGateway::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A later socket may get the same address and must not inherit these bytes.
            // deleteLater() is used because the socket is still emitting this signal.
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeGateway::read(QTcpSocket* socket)
{
    QByteArray buffer = m_pending.value(socket) + socket->readAll();
    // While the answer is silent, several requests may wait in one buffer, so the loop goes on
    // until an unfinished one remains.
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            break;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
        }
        // The 4 is the blank line's \r\n\r\n: a head of 60 bytes and a length of 10 need 74 bytes.
        // Without Content-Length the body is taken as empty.
        if (buffer.size() < headEnd + 4 + length)
            break;
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        m_requests.append(request);
        emit requestReceived();
        if (!m_answer.silent) {
            // Each answer closes its connection (the socket may be gone once this returns).
            respond(socket);
            return;
        }
    }
    m_pending.insert(socket, buffer);
}

void FakeGateway::respond(QTcpSocket* socket)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(m_answer.status) + ' ' + m_answer.reason + "\r\n";
    for (const auto& h : m_answer.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "Content-Length: " + QByteArray::number(m_answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += m_answer.body;
    // Sends one byte per tick: 80 bytes take 80 ticks, and the next one closes the connection. The
    // timer belongs to the socket, so a client that leaves early ends it too.
    if (m_answer.trickleMs > 0) {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, out, sent, timer] {
            if (*sent >= out.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(out.mid((*sent)++, 1));
        });
        timer->start(m_answer.trickleMs);
        return;
    }
    socket->write(out);
    // Closes only after the waiting bytes are written, so the answer is not cut short.
    socket->disconnectFromHost();
}
