/*
 * Runs work in a forked child process and stops it when it exceeds its time, memory or output
 * bounds or the caller cancels. Run forks one child per call and collects what it writes to a pipe
 * until the pipe closes. Ask keeps one child alive on a socket pair, starts it on first need and
 * exchanges length-prefixed messages with it. Both block the calling thread in watchChild
 * meanwhile. When a request fails in Ask the child is stopped, so the next Ask begins with a new
 * one.
 */
#include "platform/common/OCBoundedChild.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kChildPollMs = 10;

// A line of /proc/PID/status in kB ("RssAnon:", "VmSize:"), in bytes; -1 when it cannot be read.
qint64 childStatusBytes(const QByteArray& path, const QByteArray& key)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray status = file.readAll();
    // The newline before the key ties the match to the start of a line. For a line "VmSize: 1234
    // kB" the rest is trimmed, loses its kB and gives 1234 * 1024 = 1263616 bytes.
    const qsizetype at = status.indexOf("\n" + key);
    if (at < 0)
        return -1;
    const qsizetype end = status.indexOf('\n', at + 1);
    QByteArray value = status.mid(at + 1 + key.size(), end - at - 1 - key.size()).trimmed();
    value.chop(value.endsWith("kB") ? 2 : 0);
    bool ok = false;
    const qint64 kb = value.trimmed().toLongLong(&ok);
    return ok ? kb * 1024 : -1;
}

// No core file for a decoder that gives up, and a ceiling on address space well above the watched limit
// (reserving is not taking), so that a child growing faster than the watcher looks cannot take the machine.
void limitChild(const OCBoundedChild::Bounds& bounds, qint64 addressSpace)
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // The child starts with the parent's mappings, so the ceiling is added on top of them: 1 GiB
    // mapped and a limit of 512 MiB give 1 + 0.5 + 2 = 3.5 GiB. An unread size of -1 sets no
    // ceiling.
    if (addressSpace > 0) {
        const rlim_t ceiling = rlim_t(addressSpace + bounds.memoryBytes + (qint64(2) << 30));
        const rlimit space{ceiling, ceiling};
        setrlimit(RLIMIT_AS, &space);
    }
}

[[noreturn]] void runChild(const std::function<bool(int)>& work, int fd, const OCBoundedChild::Bounds& bounds,
                           qint64 addressSpace)
{
    limitChild(bounds, addressSpace);
    // An exception (a library's panic unwinding as one) ends the child here, before the frames it was forked in
    // could catch it as their own.
    bool ok = false;
    try {
        ok = work(fd);
    } catch (...) {
        _exit(1);
    }
    ::close(fd);
    // _exit skips the exit handlers and static destructors inherited from the parent, which must
    // not run a second time here.
    _exit(ok ? 0 : 1);
}

// Reads size bytes; false when the descriptor ends first.
bool readAll(int fd, void* bytes, qint64 size)
{
    auto* at = static_cast<char*>(bytes);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size_t(size));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= got;
    }
    return true;
}

// The child of OCBoundedChild's requests: each a 32-bit length and its bytes, each answered the same way, until
// the requests end.
[[noreturn]] void serveInChild(const OCBoundedChild::Answer& answer, int fd, const OCBoundedChild::Bounds& bounds,
                               qint64 addressSpace)
{
    limitChild(bounds, addressSpace);
    for (;;) {
        quint32 size = 0;
        // Reached when the parent's end closes, for instance because the parent itself has ended;
        // the child then leaves too.
        if (!readAll(fd, &size, sizeof size))
            _exit(0);
        QByteArray request(qsizetype(size), Qt::Uninitialized);
        if (!readAll(fd, request.data(), size))
            _exit(0);
        QByteArray reply;
        try {
            reply = answer(request);
        } catch (...) {
            _exit(1);
        }
        // The length goes out in the machine's own byte order, which suits both ends since the
        // child is a fork of the same process.
        const quint32 length = quint32(reply.size());
        if (!OCBoundedChild::WriteAll(fd, &length, sizeof length) || !OCBoundedChild::WriteAll(fd, reply.constData(), length))
            _exit(1);
    }
}

void killChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Watches the child while it writes on fd, reading into output: none once whole says output holds all that was
// asked or the child closes its end (ended), else the outcome that stops it. startAnon: the child's anonymous
// memory when it began.
std::optional<OCBoundedChild::Outcome> watchChild(pid_t pid, int fd, const OCBoundedChild::Bounds& bounds,
                                                  qint64 startAnon, const std::function<bool()>& cancelled,
                                                  const std::function<bool(const QByteArray&)>& whole,
                                                  QByteArray& output, bool& ended)
{
    using Outcome = OCBoundedChild::Outcome;
    const QByteArray statusPath = "/proc/" + QByteArray::number(pid) + "/status";
    const auto start = std::chrono::steady_clock::now();
    char buffer[65536];
    ended = false;
    for (;;) {
        // Tested before each wait: once the reply is complete the child sends nothing more, and
        // polling on would only run into the time limit.
        if (whole && whole(output))
            return std::nullopt;
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, kChildPollMs);
        if (ready > 0) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0) {
                ended = true;
                return std::nullopt;
            }
            if (got > 0) {
                output.append(buffer, got);
                // A maximum of 0 means no limit; for Ask the output counted includes the 4 length
                // bytes.
                if (bounds.maxOutputBytes > 0 && output.size() > bounds.maxOutputBytes)
                    return Outcome::Failed;
            } else if (errno != EINTR && errno != EAGAIN) {
                return Outcome::Failed;
            }
        }
        if (cancelled && cancelled())
            return Outcome::Cancelled;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed > std::chrono::milliseconds(bounds.milliseconds))
            return Outcome::OverTime;
        // Only growth counts, as a fork begins with the parent's anonymous memory: from 300 MiB
        // with a limit of 200 MiB the child is stopped above 500 MiB. A reading of -1 skips the
        // test.
        const qint64 anon = childStatusBytes(statusPath, "RssAnon:");
        if (startAnon >= 0 && anon >= 0 && anon - startAnon > bounds.memoryBytes)
            return Outcome::OverMemory;
    }
}

OCBoundedChild::Outcome exitOutcome(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal is not WIFEXITED and counts as failed, like an exit code other
    // than 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? OCBoundedChild::Outcome::Finished
                                                          : OCBoundedChild::Outcome::Failed;
}

} // namespace

bool OCBoundedChild::WriteAll(int fd, const void* bytes, qint64 size)
{
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        size -= written;
    }
    return true;
}

OCBoundedChild::Result OCBoundedChild::Run(const std::function<bool(int fd)>& work, const Bounds& bounds,
                                           const std::function<bool()>& cancelled)
{
    Result result;
    // Both are read before the fork, when they describe what the child will start with.
    const qint64 startAnon = childStatusBytes("/proc/self/status", "RssAnon:");
    const qint64 addressSpace = childStatusBytes("/proc/self/status", "VmSize:");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return result;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        runChild(work, pipeFds[1], bounds, addressSpace);
    }
    ::close(pipeFds[1]);
    // The parent has closed its write end by now; while it held one, read could not report the end
    // of the child's output.
    bool ended = false;
    const std::optional<Outcome> stopped =
        watchChild(pid, pipeFds[0], bounds, startAnon, cancelled, nullptr, result.output, ended);
    ::close(pipeFds[0]);
    if (stopped) {
        killChild(pid);
        result.outcome = *stopped;
        return result;
    }
    result.outcome = exitOutcome(pid);
    return result;
}

OCBoundedChild::OCBoundedChild(Answer answer) : m_answer(std::move(answer)) {}

OCBoundedChild::~OCBoundedChild()
{
    Stop();
}

bool OCBoundedChild::Start(const Bounds& bounds)
{
    const qint64 addressSpace = childStatusBytes("/proc/self/status", "VmSize:");
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        serveInChild(m_answer, fds[1], bounds, addressSpace);
    }
    ::close(fds[1]);
    m_pid = pid;
    m_socket = fds[0];
    return true;
}

void OCBoundedChild::Stop()
{
    if (m_pid < 0)
        return;
    killChild(pid_t(m_pid));
    ::close(m_socket);
    // The value -1 marks that no child runs, which makes a second Stop do nothing and lets Ask
    // start a new one.
    m_pid = -1;
    m_socket = -1;
}

OCBoundedChild::Result OCBoundedChild::Ask(const QByteArray& request, const Bounds& bounds,
                                           const std::function<bool()>& cancelled)
{
    Result result;
    // The address space ceiling is set when the child starts, from the bounds given then; the
    // bounds of later requests are applied by watchChild alone.
    if (m_pid < 0 && !Start(bounds))
        return result;
    const quint32 size = quint32(request.size());
    QByteArray framed(reinterpret_cast<const char*>(&size), sizeof size);
    framed += request;
    // Sent as one piece that the socket's buffer holds; a child that has gone says so here, not by a signal.
    if (::send(m_socket, framed.constData(), size_t(framed.size()), MSG_NOSIGNAL) != ssize_t(framed.size())) {
        Stop();
        return result;
    }
    const auto length = [](const QByteArray& reply) {
        quint32 value = 0;
        std::memcpy(&value, reply.constData(), sizeof value);
        return qsizetype(value);
    };
    const auto whole = [&length](const QByteArray& reply) {
        // The first test keeps length from reading beyond a reply shorter than 4 bytes. A reply of
        // 10 bytes is whole at 14.
        return reply.size() >= qsizetype(sizeof(quint32)) && reply.size() >= qsizetype(sizeof(quint32)) + length(reply);
    };
    const QByteArray statusPath = "/proc/" + QByteArray::number(m_pid) + "/status";
    QByteArray reply;
    bool ended = false;
    // The memory baseline is taken anew for each request, so what the child kept from earlier ones
    // does not count against this one.
    const std::optional<Outcome> stopped = watchChild(pid_t(m_pid), m_socket, bounds,
                                                      childStatusBytes(statusPath, "RssAnon:"), cancelled, whole,
                                                      reply, ended);
    // length is reached only after whole held, so its 4 bytes are there. Bytes beyond the
    // announced length also end the child, since they would be taken for the start of the next
    // reply.
    if (stopped || ended || reply.size() != qsizetype(sizeof(quint32)) + length(reply)) {
        Stop();
        result.outcome = stopped.value_or(Outcome::Failed);
        result.output = reply.mid(qsizetype(sizeof(quint32)));
        return result;
    }
    result.outcome = Outcome::Finished;
    result.output = reply.mid(qsizetype(sizeof(quint32)));
    return result;
}
