#pragma once
// A small HTTP/1.0 server on the loopback interface for tests that download: it answers GET requests from a table
// of paths and bodies (404 for the rest), optionally without a Content-Length, and counts the requests it saw.
// Runs on the thread that made it, through the event loop.
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

class LocalHttpResponder {
public:
    LocalHttpResponder() : m_server(std::make_unique<QTcpServer>())
    {
        m_server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { accept(); });
    }

    bool IsListening() const { return m_server->isListening(); }
    // Serves body at path ("/a/b.png").
    void Serve(const QString& path, const QByteArray& body) { m_bodies.insert(path, body); }
    // Whether answers state their length; without it the body ends when the connection closes.
    void SetSendLength(bool send) { m_sendLength = send; }
    QUrl UrlOf(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
    }
    int Requests() const { return m_requests; }
    // The path and query of the last request, as it was sent.
    QString LastTarget() const { return m_lastTarget; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (!request->contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                request->clear();
                ++m_requests;
                m_lastTarget = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
                // Bodies are served by path; a query does not change which.
                answer(*socket, m_lastTarget.section(QLatin1Char('?'), 0, 0));
            });
        }
    }
    void answer(QTcpSocket& socket, const QString& path)
    {
        const auto found = m_bodies.constFind(path);
        QByteArray head = found == m_bodies.constEnd() ? "HTTP/1.0 404 Not Found\r\n" : "HTTP/1.0 200 OK\r\n";
        const QByteArray body = found == m_bodies.constEnd() ? QByteArray("missing") : *found;
        if (m_sendLength)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket.write(head + body);
        socket.disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server;
    QMap<QString, QByteArray> m_bodies;
    bool m_sendLength = true;
    int m_requests = 0;
    QString m_lastTarget;
};
