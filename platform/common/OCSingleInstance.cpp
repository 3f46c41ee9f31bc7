/*
 * Holds a lock file and a local socket in one folder, so that a later start can find the running
 * instance and hand it a request. On the server side control runs from Accept, which checks the
 * peer's user id and starts a timer, through Read, which gathers one length-prefixed frame, to
 * Dispatch, which picks a handler and gives it a responder. SendRequest is the client side: it
 * builds and reads the same frames with blocking waits. The server works from Qt signals, so the
 * thread that calls Create must run an event loop for requests to be taken. Handlers are kept
 * apart from the lock and the socket, so they may be set before Create and outlast Release.
 */
#include "platform/common/OCSingleInstance.h"

#include "platform/common/OCPrivateFolders.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <map>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kInstanceShowCommand("show");
const QLatin1String kInstanceLockName("instance.lock");
const QLatin1String kInstanceSocketName("instance");
constexpr int kInstanceFrameHeaderBytes = 4;

// Evaluated once, when a Server is built with an empty folder. The application name must therefore
// be set before the first Instance() call; a later change does not move the lock or the socket.
QString DefaultInstanceFolder()
{
    QString app = QCoreApplication::applicationName().toLower();
    if (app.isEmpty())
        app = QStringLiteral("mivora");
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + app;
}

// Asks the kernel who is at the other end, so the answer does not depend on anything the sender
// writes. A result of another size counts as unknown, which Accept refuses.
std::optional<unsigned> PeerUidOfSocket(qintptr descriptor)
{
    struct ucred cred {};
    socklen_t size = sizeof(cred);
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 ||
        size != sizeof(cred))
        return std::nullopt;
    return static_cast<unsigned>(cred.uid);
}

// Example: the object {"ok":true} is 11 bytes of compact JSON, so the frame is 00 00 00 0B
// followed by those 11 bytes.
QByteArray InstanceFrame(const QJsonObject& object)
{
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QByteArray frame(kInstanceFrameHeaderBytes, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), frame.data());
    return frame + body;
}

// The body's length from a frame's header; none when it is out of bounds.
std::optional<int> InstanceFrameLength(const QByteArray& buffer)
{
    // The caller must have at least the four header bytes in the buffer. The comparison is made
    // unsigned, before the cast: FF FF FF FF is refused as too large instead of turning into -1.
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length == 0 || length > static_cast<quint32>(OCSingleInstance::kMaxMessageBytes))
        return std::nullopt;
    return static_cast<int>(length);
}

// A missing key gives an empty list, but a JSON null or one entry that is not a string refuses the
// whole request.
std::optional<QStringList> ParseRequestFiles(const QJsonValue& value)
{
    if (value.isUndefined())
        return QStringList();
    if (!value.isArray())
        return std::nullopt;
    QStringList files;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        files.append(item.toString());
    }
    return files;
}

// As with the files, a missing key means none and one bad row refuses everything: [1, 0, 0, 0, 1]
// has five numbers, so no placement of that request is kept.
std::optional<std::vector<std::array<double, 6>>> ParseRequestPlacements(const QJsonValue& value)
{
    std::vector<std::array<double, 6>> placements;
    if (value.isUndefined())
        return placements;
    if (!value.isArray())
        return std::nullopt;
    for (const QJsonValue& row : value.toArray()) {
        const QJsonArray numbers = row.toArray();
        if (!row.isArray() || numbers.size() != 6)
            return std::nullopt;
        std::array<double, 6> coefficients {};
        for (int i = 0; i < 6; ++i) {
            if (!numbers[i].isDouble() || !std::isfinite(numbers[i].toDouble()))
                return std::nullopt;
            coefficients[static_cast<size_t>(i)] = numbers[i].toDouble();
        }
        placements.push_back(coefficients);
    }
    return placements;
}

std::optional<OCInstanceRequest> ParseInstanceRequest(const QByteArray& body)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue command = object.value(QLatin1String("command"));
    auto files = ParseRequestFiles(object.value(QLatin1String("files")));
    auto placements = ParseRequestPlacements(object.value(QLatin1String("placements")));
    const QJsonValue message = object.value(QLatin1String("message"));
    // Both optionals must be tested here, since they are dereferenced below. An empty list passes;
    // only a failed parse leaves them without a value.
    if (!command.isString() || command.toString().isEmpty() || !files || !placements)
        return std::nullopt;
    if (!message.isUndefined() && !message.isString())
        return std::nullopt;
    return OCInstanceRequest {command.toString(), std::move(*files), std::move(*placements), message.toString()};
}

QJsonObject InstanceRequestObject(const OCInstanceRequest& request)
{
    QJsonArray placements;
    for (const auto& row : request.placements) {
        QJsonArray numbers;
        for (double v : row)
            numbers.append(v);
        placements.append(numbers);
    }
    QJsonObject object;
    object.insert(QLatin1String("command"), request.command);
    object.insert(QLatin1String("files"), QJsonArray::fromStringList(request.files));
    object.insert(QLatin1String("placements"), placements);
    if (!request.message.isEmpty())
        object.insert(QLatin1String("message"), request.message);
    return object;
}

void LogDroppedRequest(const char* why)
{
    qWarning("Instance request dropped: %s", why);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Replies

struct OCInstanceResponder::State {
    // The socket deletes itself after disconnecting, while a handler may keep its responder for
    // longer; the pointer then turns null instead of dangling.
    QPointer<QLocalSocket> socket;
    bool answered = false;

    explicit State(QLocalSocket* s) : socket(s) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() { Send(false, QStringLiteral("The request was not handled.")); }

    // Writes straight to the socket and guards the flag with no lock, so answers, and the release
    // of the last copy, belong on the socket's thread.
    void Send(bool ok, const QString& message)
    {
        if (answered)
            return;
        // Set before the connection is looked at, so an answer that can no longer be delivered
        // still counts as the one reply.
        answered = true;
        // The sender may have given up waiting.
        if (!socket || socket->state() != QLocalSocket::ConnectedState)
            return;
        QJsonObject reply;
        reply.insert(QLatin1String("ok"), ok);
        reply.insert(QLatin1String("message"), message);
        socket->write(InstanceFrame(reply));
        // Lets the written bytes go out before the connection closes.
        socket->disconnectFromServer();
    }
};

void OCInstanceResponder::Answer(bool ok, const QString& message) const
{
    if (m_state)
        m_state->Send(ok, message);
}

// ---------------------------------------------------------------------------------------------------------------
// The lock and the server

class OCSingleInstance::Server {
public:
    explicit Server(const QString& folder) : m_folder(folder.isEmpty() ? DefaultInstanceFolder() : folder) {}

    bool Create()
    {
        // A repeated call starts from nothing: if the folder or the lock fails this time, no
        // earlier lock or server stays behind.
        Release();
        if (!OCPrivateFolders::MakePrivate(m_folder)) {
            qWarning("The instance folder %s cannot be used safely; running without the single-instance check",
                     qUtf8Printable(m_folder));
            return true;
        }
        m_lock = std::make_unique<QLockFile>(LockPath());
        // Only a dead owner makes a lock stale, never its age: an instance may run for weeks.
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            // Must be read before the reset destroys the lock object. LockFailedError means that
            // someone else holds the lock; other errors, such as a missing permission, let the
            // program run without the check.
            const bool taken = m_lock->error() == QLockFile::LockFailedError;
            m_lock.reset();
            if (!taken)
                qWarning("The instance lock %s cannot be taken; running without the single-instance check",
                         qUtf8Printable(LockPath()));
            return !taken;
        }
        // A failure to listen does not change the result: the lock stays held, so later starts are
        // still turned away, but their requests find no server.
        Listen();
        return true;
    }

    // The server closes while the lock is still held, so this cleanup cannot touch the socket file
    // of the next owner. Accepted connections are children of the QLocalServer and go with it; a
    // responder kept beyond this point has nobody left to answer.
    void Release()
    {
        m_server.reset();
        m_lock.reset();
    }

    bool IsListening() const { return m_server && m_server->isListening(); }
    // Follows the lock, not the socket: the path is given even when listening failed.
    QString ServerName() const { return m_lock ? SocketPath() : QString(); }
    QString LockPath() const { return m_folder + QLatin1Char('/') + kInstanceLockName; }
    QString SocketPath() const { return m_folder + QLatin1Char('/') + kInstanceSocketName; }

    std::function<void()> showHandler;
    // An entry for "show" is used only while showHandler is empty.
    std::map<QString, Handler> handlers;
    PeerUidSource peerUid;

private:
    void Listen()
    {
        m_server = std::make_unique<QLocalServer>();
        // Has to be set before listen, which creates the socket file with these permissions.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        // We hold the lock, so a socket file left there belongs to an instance that died.
        QLocalServer::removeServer(SocketPath());
        if (!m_server->listen(SocketPath())) {
            qWarning("Cannot listen for requests at %s: %s", qUtf8Printable(SocketPath()),
                     qUtf8Printable(m_server->errorString()));
            m_server.reset();
            return;
        }
        QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] { Accept(); });
    }

    void Accept()
    {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const std::optional<unsigned> uid = (peerUid ? peerUid : PeerUidOfSocket)(socket->socketDescriptor());
            // A user id that cannot be told is treated like a foreign one.
            if (!uid || *uid != static_cast<unsigned>(::geteuid())) {
                LogDroppedRequest("the sender is another user");
                socket->abort();
                continue;
            }
            auto* timer = new QTimer(socket);
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, socket, [socket] {
                LogDroppedRequest("the sender was too slow");
                socket->abort();
            });
            timer->start(kRequestTimeoutMs);
            // Owned by the readyRead connection, so the partial frame lives as long as the socket
            // does.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [this, socket, timer, buffer] { Read(socket, timer, *buffer); });
            // Bytes that arrived before readyRead was connected may bring no further signal, so
            // they are read here.
            if (socket->bytesAvailable() > 0)
                Read(socket, timer, *buffer);
        }
    }

    // Runs for each piece that arrives and returns early until the frame is complete. The timer
    // doubles as the state: active means that the request is still being gathered.
    void Read(QLocalSocket* socket, QTimer* timer, QByteArray& buffer)
    {
        if (!timer->isActive())
            return;   // the request is in hand already, or the connection was dropped
        // The extra byte makes surplus data visible behind a frame of the largest size. The buffer
        // stops at 4 + 262144 + 1 = 262149 bytes, and a buffer that full is always dropped below.
        buffer += socket->read(kInstanceFrameHeaderBytes + kMaxMessageBytes + 1 - buffer.size());
        if (buffer.size() < kInstanceFrameHeaderBytes)
            return;
        const std::optional<int> length = InstanceFrameLength(buffer);
        if (!length) {
            Drop(socket, timer, "its size is out of bounds");
            return;
        }
        if (buffer.size() > kInstanceFrameHeaderBytes + *length) {
            Drop(socket, timer, "more than one request was sent");
            return;
        }
        if (buffer.size() < kInstanceFrameHeaderBytes + *length)
            return;
        // Stopped before the handler runs, since the limit covers delivery only; the handler may
        // answer much later.
        timer->stop();
        std::optional<OCInstanceRequest> request = ParseInstanceRequest(buffer.mid(kInstanceFrameHeaderBytes));
        buffer.clear();
        if (!request) {
            Drop(socket, timer, "it is malformed");
            return;
        }
        // Unless the handler keeps a copy, the last responder goes at the end of this statement,
        // and an unanswered request gets its "not handled" reply then.
        Dispatch(*request, OCInstanceResponder(std::make_shared<OCInstanceResponder::State>(socket)));
    }

    // Closes the connection without a reply frame, unlike a refusal in Dispatch, which tells the
    // sender why.
    static void Drop(QLocalSocket* socket, QTimer* timer, const char* why)
    {
        timer->stop();
        LogDroppedRequest(why);
        socket->abort();
    }

    void Dispatch(const OCInstanceRequest& request, const OCInstanceResponder& responder)
    {
        const bool isShow = request.command == kInstanceShowCommand;
        const auto handler = handlers.find(request.command);
        // "show" passes with a show handler or with an entry of its own in the map; any other
        // command needs an entry. Past this test, handler is valid whenever the show branch below
        // is not taken.
        if ((!isShow || !showHandler) && handler == handlers.end()) {
            qWarning("Instance request refused: unknown command \"%s\"", qUtf8Printable(request.command.left(64)));
            responder.Answer(false, QStringLiteral("Unknown request."));
            return;
        }
        // One bad file refuses the whole request before a handler sees it. This holds for "show"
        // too, although its files are not passed on.
        for (const QString& file : request.files) {
            const QString why = CheckRequestFile(file);
            if (!why.isEmpty()) {
                qWarning("Instance request refused: %s", qUtf8Printable(why));
                responder.Answer(false, why);
                return;
            }
        }
        if (isShow && showHandler) {
            showHandler();
            responder.Answer(true);
            return;
        }
        // A copy: the handler may remove itself while it runs.
        const Handler run = handler->second;
        run(request, responder);
    }

    QString m_folder;
    // Declared before the server, so that destruction, which runs in reverse, closes the server
    // first as Release does.
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

OCSingleInstance* OCSingleInstance::Instance()
{
    static OCSingleInstance instance;
    return &instance;
}

OCSingleInstance::OCSingleInstance(const QString& folder) : m_server(std::make_unique<Server>(folder)) {}

// Defined here because unique_ptr needs the complete Server type to delete it.
OCSingleInstance::~OCSingleInstance() = default;

bool OCSingleInstance::Create()
{
    return m_server->Create();
}

void OCSingleInstance::Release()
{
    m_server->Release();
}

bool OCSingleInstance::IsListening() const
{
    return m_server->IsListening();
}

QString OCSingleInstance::GetClassName() const
{
    return m_server->ServerName();
}

QString OCSingleInstance::GetLockFileName() const
{
    return m_server->LockPath();
}

// False covers a refusal as well as no answer; call SendRequest to tell them apart.
bool OCSingleInstance::ShowInstance(int timeoutMs) const
{
    return SendRequest(OCInstanceRequest {QString(kInstanceShowCommand), {}, {}, {}}, timeoutMs).ok;
}

OCInstanceReply OCSingleInstance::SendRequest(const OCInstanceRequest& request, int timeoutMs) const
{
    const QByteArray frame = InstanceFrame(InstanceRequestObject(request));
    if (frame.size() > kInstanceFrameHeaderBytes + kMaxMessageBytes)
        return {false, QStringLiteral("The request is too long.")};
    // One deadline covers all the steps: with 5000 ms, a connect that takes 1000 leaves 4000 for
    // sending and reading. A timeout of -1 waits without limit.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // Uses the path itself, as ServerName is empty in a process that did not get the lock.
    socket.connectToServer(m_server->SocketPath());
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime())))
        return {false, QStringLiteral("No running instance answers: %1").arg(socket.errorString())};
    socket.write(frame);
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return {false, QStringLiteral("The request could not be sent: %1").arg(socket.errorString())};
    QByteArray buffer;
    std::optional<int> length;
    while (!length || buffer.size() < kInstanceFrameHeaderBytes + *length) {
        // Bytes already buffered must be taken first, because waitForReadyRead waits for new ones.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return {false, QStringLiteral("The running instance did not answer.")};
        buffer += socket.read(kInstanceFrameHeaderBytes + kMaxMessageBytes - buffer.size());
        if (!length && buffer.size() >= kInstanceFrameHeaderBytes) {
            length = InstanceFrameLength(buffer);
            if (!length)
                return {false, QStringLiteral("The running instance gave a reply out of bounds.")};
        }
    }
    // Text that does not parse gives an empty object, which the test for "ok" then reports as
    // malformed.
    const QJsonObject reply = QJsonDocument::fromJson(buffer.mid(kInstanceFrameHeaderBytes, *length)).object();
    const QJsonValue ok = reply.value(QLatin1String("ok"));
    if (!ok.isBool())
        return {false, QStringLiteral("The running instance gave a malformed reply.")};
    return {ok.toBool(), reply.value(QLatin1String("message")).toString()};
}

void OCSingleInstance::SetShowHandler(std::function<void()> handler)
{
    m_server->showHandler = std::move(handler);
}

void OCSingleInstance::SetRequestHandler(const QString& command, Handler handler)
{
    // An empty function removes the entry, so Dispatch never finds one that would throw when
    // called.
    if (handler)
        m_server->handlers[command] = std::move(handler);
    else
        m_server->handlers.erase(command);
}

void OCSingleInstance::RemoveRequestHandler(const QString& command)
{
    m_server->handlers.erase(command);
}

void OCSingleInstance::SetPeerUidSource(PeerUidSource source)
{
    m_server->peerUid = std::move(source);
}

QString OCSingleInstance::CheckRequestFile(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("A file name is empty.");
    // The C path given to stat ends at the first null character, so a name holding one would be
    // checked as a shorter, different path.
    if (path.contains(QChar(0)) || !QDir::isAbsolutePath(path))
        return QStringLiteral("\"%1\" is not a local file path.").arg(path.left(256));
    struct stat st {};
    // stat follows links, so a link to a regular file is accepted, while folders, pipes and
    // devices fail the next test.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("\"%1\" does not exist.").arg(path.left(256));
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("\"%1\" is not a regular file.").arg(path.left(256));
    return QString();
}
