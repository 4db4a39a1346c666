#pragma once

// A small web server on the loopback interface for tests of the program's fetching.
// Each response is chosen by the path of the request and may be held back for a while;
// a path it does not know gets no answer at all. It notes the request lines and how
// many connections the client dropped before their answer.

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

class LocalWebServer : public QObject
{
public:
    LocalWebServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                    if (!m_answered.contains(socket))
                        ++m_dropped;
                    m_answered.remove(socket);
                    socket->deleteLater();
                });
            }
        });
        m_listening = m_server.listen(QHostAddress::LocalHost);
    }

    bool isListening() const { return m_listening; }

    void answer(const QByteArray &path, const QByteArray &response, int afterMs = 0)
    {
        m_responses.insert(path, {response, afterMs});
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    const QList<QByteArray> &requestLines() const { return m_requestLines; }
    // Connections the client closed before it was answered.
    int droppedConnections() const { return m_dropped; }

    static QByteArray response(const QByteArray &status, const QByteArray &body,
                               const QByteArray &extraHeaders = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

private:
    struct Answer
    {
        QByteArray response;
        int afterMs = 0;
    };

    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
        m_requestLines << requestLine;
        const QByteArray path = requestLine.split(' ').value(1);
        m_buffers.remove(socket);
        if (!m_responses.contains(path))
            return; // keep silent: the client has to give up by itself
        const Answer answer = m_responses.value(path);
        QPointer<QTcpSocket> alive(socket);
        QTimer::singleShot(answer.afterMs, this, [this, alive, answer] {
            if (!alive || alive->state() != QAbstractSocket::ConnectedState)
                return;
            m_answered.insert(alive.data());
            alive->write(answer.response);
            alive->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    bool m_listening = false;
    QHash<QByteArray, Answer> m_responses;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QSet<QTcpSocket *> m_answered;
    QList<QByteArray> m_requestLines;
    int m_dropped = 0;
};
