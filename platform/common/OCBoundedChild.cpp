#include "platform/common/OCBoundedChild.h"

#include <QFile>

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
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

[[noreturn]] void runChild(const std::function<bool(int)>& work, int fd, const OCBoundedChild::Bounds& bounds,
                           qint64 addressSpace)
{
    // No core file for a decoder that gives up, and a ceiling on address space well above the watched limit
    // (reserving is not taking), so that a child growing faster than the watcher looks cannot take the machine.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (addressSpace > 0) {
        const rlim_t ceiling = rlim_t(addressSpace + bounds.memoryBytes + (qint64(2) << 30));
        const rlimit space{ceiling, ceiling};
        setrlimit(RLIMIT_AS, &space);
    }
    // An exception (a library's panic unwinding as one) ends the child here, before the frames it was forked in
    // could catch it as their own.
    bool ok = false;
    try {
        ok = work(fd);
    } catch (...) {
        _exit(1);
    }
    ::close(fd);
    _exit(ok ? 0 : 1);
}

void killChild(pid_t pid)
{
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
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
    const int fd = pipeFds[0];
    const QByteArray statusPath = "/proc/" + QByteArray::number(pid) + "/status";
    const auto start = std::chrono::steady_clock::now();
    const auto stop = [&](Outcome outcome) {
        killChild(pid);
        ::close(fd);
        result.outcome = outcome;
        return result;
    };
    char buffer[65536];
    for (;;) {
        pollfd watch{fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, kChildPollMs);
        if (ready > 0) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got > 0) {
                result.output.append(buffer, got);
                if (bounds.maxOutputBytes > 0 && result.output.size() > bounds.maxOutputBytes)
                    return stop(Outcome::Failed);
            } else if (errno != EINTR && errno != EAGAIN) {
                return stop(Outcome::Failed);
            }
        }
        if (cancelled && cancelled())
            return stop(Outcome::Cancelled);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed > std::chrono::milliseconds(bounds.milliseconds))
            return stop(Outcome::OverTime);
        const qint64 anon = childStatusBytes(statusPath, "RssAnon:");
        if (startAnon >= 0 && anon >= 0 && anon - startAnon > bounds.memoryBytes)
            return stop(Outcome::OverMemory);
    }
    ::close(fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.outcome = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Finished : Outcome::Failed;
    return result;
}
