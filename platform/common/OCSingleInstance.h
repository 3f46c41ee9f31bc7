#pragma once
// One running instance per user, and the requests that other processes of the same user send to it.
//
// The first instance takes a lock file and listens on a local socket, both in a private folder (mode 0700) of the
// user's runtime folder. A later start finds the lock taken, sends its request over the socket and ends. The
// server trusts nobody by default: a peer of another user is refused, a request is bounded in size and must be
// well formed, its files must be existing regular local files, and only commands with a registered handler are
// taken. Every request gets one reply, sent once it has been handled, carrying the real result.
//
// Wire form (both ways): a 4-byte big-endian length, then that many bytes of a UTF-8 JSON object.
//   request: {"command": text, "files": [absolute paths], "placements": [[6 numbers], ...], "message": text}
//            ("message" may be left out)
//   reply:   {"ok": bool, "message": text}
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct OCInstanceRequest {
    QString command;
    QStringList files;
    // Affine coefficients M11, M12, M13, M21, M22, M23, one row per placement.
    std::vector<std::array<double, 6>> placements;
    // What the sender has to tell the user, for commands that carry a text.
    QString message;
};

struct OCInstanceReply {
    bool ok = false;
    QString message;
};

// The one reply a request gets. Copies share it; the first Answer is sent, later ones are ignored. When the last
// copy goes without an answer, the request is answered as not handled, so that no sender waits in vain.
class OCInstanceResponder {
public:
    void Answer(bool ok, const QString& message = QString()) const;

    struct State;
    explicit OCInstanceResponder(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

class OCSingleInstance {
public:
    // Handles a request whose files have been checked already; answers now or later through the responder.
    using Handler = std::function<void(const OCInstanceRequest&, const OCInstanceResponder&)>;
    // The user id of the process at the other end of a connected local socket; none when it cannot be told.
    using PeerUidSource = std::function<std::optional<unsigned>(qintptr descriptor)>;

    // Largest request or reply, in bytes of JSON; a longer one is dropped unread.
    static constexpr int kMaxMessageBytes = 256 * 1024;
    // How long a connection may take to deliver its request.
    static constexpr int kRequestTimeoutMs = 5000;

    // The program's instance, in the user's runtime folder.
    static OCSingleInstance* Instance();

    // folder: where the lock and the socket live (made 0700 when missing); empty for the user's runtime folder.
    explicit OCSingleInstance(const QString& folder = QString());
    ~OCSingleInstance();
    OCSingleInstance(const OCSingleInstance&) = delete;
    OCSingleInstance& operator=(const OCSingleInstance&) = delete;

    // Takes the lock and starts listening. False only when another live process of this user holds the lock; a
    // lock left by a process that died is taken over. When the folder cannot be used safely (someone else's, a
    // link), the program runs without the check: true, logged, and not listening.
    bool Create();
    // Stops listening and gives the lock back (also done by the destructor).
    void Release();
    bool IsListening() const;
    // The server's name (its socket's path); empty before Create.
    QString GetClassName() const;
    QString GetLockFileName() const;

    // Asks the running instance to bring its window forward; true when it did.
    bool ShowInstance(int timeoutMs = 5000) const;
    // Sends a request to the running instance and waits for its reply; a failed reply says why when nobody
    // answered. Blocks the calling thread: a second start calls it before it has any window.
    OCInstanceReply SendRequest(const OCInstanceRequest& request, int timeoutMs) const;

    // Server side. "show" calls the show handler; other commands need a handler of their own, else they are
    // refused.
    void SetShowHandler(std::function<void()> handler);
    void SetRequestHandler(const QString& command, Handler handler);
    void RemoveRequestHandler(const QString& command);
    // Replaces the lookup of the peer's user id (SO_PEERCRED); an empty function restores it.
    void SetPeerUidSource(PeerUidSource source);

    // Why a request's file would be refused: empty when path names an existing regular file on this machine,
    // given as an absolute path.
    static QString CheckRequestFile(const QString& path);

private:
    class Server;
    std::unique_ptr<Server> m_server;
};
