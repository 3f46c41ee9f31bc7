#pragma once
// A small HTTP/1.0 server on the loopback interface for tests that download: it answers GET requests from a table
// of paths, statuses and bodies (404 for the rest) or redirects, optionally without a Content-Length, counts the requests it
// saw and keeps the headers of the last one.
// Runs on the thread that made it, through the event loop.
#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>
#include <optional>

class LocalHttpResponder {
public:
    LocalHttpResponder() : m_server(std::make_unique<QTcpServer>())
    {
        m_server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { accept(); });
    }

    bool IsListening() const { return m_server->isListening(); }
    // Serves body at path ("/a/b.png") with status (a 304 answer sends no body).
    void Serve(const QString& path, const QByteArray& body, int status = 200)
    {
        m_bodies.insert(path, body);
        m_statuses.insert(path, status);
    }
    // Answers path with a redirect to location (absolute or relative, sent as it is).
    void Redirect(const QString& path, const QByteArray& location, int status = 302)
    {
        Serve(path, QByteArray(), status);
        m_locations.insert(path, location);
    }
    // Whether answers state their length; without it the body ends when the connection closes.
    void SetSendLength(bool send) { m_sendLength = send; }
    QUrl UrlOf(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path));
    }
    int Requests() const { return m_requests; }
    // How many requests asked for path (the query left out).
    int RequestsOf(const QString& path) const { return m_requestsByPath.value(path); }
    // The path and query of the last request, as it was sent.
    QString LastTarget() const { return m_lastTarget; }
    // A header of the last request (name compared without case), or nothing when it was not sent.
    std::optional<QByteArray> LastHeader(const QByteArray& name) const
    {
        for (const QByteArray& line : m_lastHeaders) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return std::nullopt;
    }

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
                const QList<QByteArray> lines = request->left(request->indexOf("\r\n\r\n")).split('\n');
                const QList<QByteArray> words = lines.front().trimmed().split(' ');
                m_lastHeaders = lines.mid(1);
                request->clear();
                ++m_requests;
                m_lastTarget = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
                // Bodies are served by path; a query does not change which.
                const QString path = m_lastTarget.section(QLatin1Char('?'), 0, 0);
                ++m_requestsByPath[path];
                answer(*socket, path);
            });
        }
    }
    void answer(QTcpSocket& socket, const QString& path)
    {
        const auto found = m_bodies.constFind(path);
        const int status = found == m_bodies.constEnd() ? 404 : m_statuses.value(path);
        QByteArray head = "HTTP/1.0 " + QByteArray::number(status) + " " + reasonOf(status) + "\r\n";
        const QByteArray body = found == m_bodies.constEnd() ? QByteArray("missing")
                                : status == 304                ? QByteArray()
                                                               : *found;
        if (m_locations.contains(path))
            head += "Location: " + m_locations.value(path) + "\r\n";
        if (m_sendLength)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket.write(head + body);
        socket.disconnectFromHost();
    }

    static QByteArray reasonOf(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
        }
    }

    std::unique_ptr<QTcpServer> m_server;
    QMap<QString, QByteArray> m_bodies;
    QMap<QString, int> m_statuses;
    QMap<QString, QByteArray> m_locations;
    QMap<QString, int> m_requestsByPath;
    QList<QByteArray> m_lastHeaders;
    bool m_sendLength = true;
    int m_requests = 0;
    QString m_lastTarget;
};
