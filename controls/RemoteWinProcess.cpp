/*
 * Starts a helper program and exchanges commands with it over a local socket. Start listens first
 * and then launches the program with the socket's name. Send waits for the program's connection,
 * writes one frame and blocks until a byte comes back. Connections are taken both from the
 * server's signal and from the waiting loop, through the same takeConnections. Process, server and
 * connection are dropped together by forget.
 */
#include "controls/RemoteWinProcess.h"

#include "platform/common/OCPrivateFolders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QUuid>
#include <QtEndian>

#include <sys/socket.h>

#include <algorithm>

namespace {

// The process id of the peer of a connected local socket; -1 when it cannot be told.
qint64 peerProcess(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    // SO_PEERCRED makes the kernel report the peer's process id, so the value does not depend on
    // anything the peer sends.
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return -1;
    return credentials.pid;
}

QByteArray frame(int code, const QByteArray& data)
{
    QByteArray out(8, '\0');
    // Code 5 with three bytes of data becomes 05 00 00 00, 03 00 00 00 and the data, 11 bytes in
    // all.
    qToLittleEndian<qint32>(code, out.data());
    qToLittleEndian<qint32>(qint32(data.size()), out.data() + 4);
    return out + data;
}

} // namespace

CRemoteWinProcess::CRemoteWinProcess() = default;

CRemoteWinProcess::~CRemoteWinProcess()
{
    Close();
}

bool CRemoteWinProcess::IsRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 CRemoteWinProcess::GetProcessId() const
{
    return IsRunning() ? m_process->processId() : 0;
}

bool CRemoteWinProcess::Start(const QString& program, const QStringList& arguments)
{
    // A running program is kept as it is, and the program and arguments passed in are then
    // ignored.
    if (IsRunning())
        return true;
    // Clears what an ended program left behind, above all its connection, which would make
    // takeConnections refuse the new one.
    forget();
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QDir(OCPrivateFolders::Instance()).filePath(
        QStringLiteral("remote-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
    // Listening comes before the launch, so the socket exists by the time the program looks for
    // it.
    if (!m_server->listen(name)) {
        m_server.reset();
        return false;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { takeConnections(); });
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(program);
    m_process->setArguments(QStringList(arguments) << QStringLiteral("/OvxOwner=") + m_server->fullServerName());
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->start();
    if (!m_process->waitForStarted()) {
        forget();
        return false;
    }
    return true;
}

void CRemoteWinProcess::takeConnections()
{
    while (m_server && m_server->hasPendingConnections()) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        // An unknown peer gives -1, which no running process has as its id, so it is refused as
        // well.
        const bool ours = !m_connection && IsRunning() && peerProcess(*socket) == m_process->processId();
        if (!ours) {
            ++m_refused;
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_connection = socket;
    }
}

bool CRemoteWinProcess::waitForConnection()
{
    if (!m_server || !IsRunning())
        return false;
    // Whoever else knocked meanwhile is turned away now.
    takeConnections();
    // One deadline covers all rounds, so refused connections do not lengthen the wait.
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (!m_connection && IsRunning() && !deadline.hasExpired()) {
        m_server->waitForNewConnection(int(std::max<qint64>(1, deadline.remainingTime())));
        takeConnections();
    }
    return m_connection != nullptr;
}

bool CRemoteWinProcess::Send(int code, const QByteArray& data)
{
    if (!waitForConnection())
        return false;
    m_connection->write(frame(code, data));
    if (!m_connection->waitForBytesWritten(kAnswerWaitMs))
        return false;
    const QDeadlineTimer deadline(kAnswerWaitMs);
    while (m_connection->bytesAvailable() < 1 && !deadline.hasExpired()) {
        if (!m_connection->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
    }
    // Any byte counts as the answer; its value is not looked at.
    return m_connection->read(1).size() == 1;
}

void CRemoteWinProcess::forget()
{
    if (m_process) {
        m_process->disconnect();
        if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(kAnswerWaitMs);
        }
    }
    m_process.reset();
    // The server owns the socket and deletes it on reset, so the pointer is cleared first.
    m_connection = nullptr;
    m_server.reset();
}

bool CRemoteWinProcess::Close()
{
    if (IsRunning()) {
        // A program that ignores this request for five seconds is killed in forget.
        m_process->terminate();
        m_process->waitForFinished(kAnswerWaitMs);
    }
    forget();
    return true;
}
