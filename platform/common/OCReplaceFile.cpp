#include "platform/common/OCReplaceFile.h"

#include "platform/common/OCFileName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<OCReplaceFile::StepHook> g_stepHook {nullptr};

void passStep(OCReplaceFile::Step step)
{
    if (const OCReplaceFile::StepHook hook = g_stepHook.load())
        hook(step);
}

HRESULT hresultFromErrno(int err)
{
    return err == 0 ? E_FAIL : HRESULT_FROM_WIN32(Win32ErrorFromErrno(err));
}

// Links may chain; a loop stops here instead of running forever.
constexpr int kMaxLinks = 40;

// A temporary is named after the process that writes it: "<host>-<boot>-<pid>-<start>-<random>". The host tag
// stands for the machine, its name and its process-id namespace, so that a folder shared with other machines or
// containers never has their temporaries taken for ours; the boot tag tells a temporary left before the last
// boot, whose owner is gone whatever its id; the process's start time (clock ticks after boot, as /proc gives
// it) tells a later process given the same id from the owner. A temporary is stale only once its owner is known
// to be gone; a lock could not say so, since a file is unlocked between its creation and its locking, and
// another process's clean-up would take it in that moment.
constexpr int kRandomLength = 8;

// FNV-1a: stable across runs and builds, unlike Qt's seeded hashes.
quint64 StableHash(const QByteArray& bytes)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096).trimmed() : QByteArray();
}

// The machine, its name and this process's id namespace; computed once, as none of them changes while we run.
const QByteArray& HostTag()
{
    static const QByteArray tag = [] {
        QByteArray identity = ReadSmallFile(QStringLiteral("/etc/machine-id"));
        identity += '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        identity += QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/ns/pid")).symLinkTarget());
        return QByteArray::number(StableHash(identity), 36);
    }();
    return tag;
}

// This boot of the system, 48 bits of it; "0" when the system does not tell.
const QByteArray& BootTag()
{
    static const QByteArray tag = [] {
        const QByteArray boot = ReadSmallFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return boot.isEmpty() ? QByteArray("0") : QByteArray::number(StableHash(boot) >> 16, 36);
    }();
    return tag;
}

// When this boot began (seconds since the epoch), or none when /proc cannot tell.
std::optional<qint64> BootTime()
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (QByteArray line = stat.readLine(); !line.isEmpty(); line = stat.readLine()) {
        if (!line.startsWith("btime "))
            continue;
        bool ok = false;
        const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(seconds) : std::nullopt;
    }
    return std::nullopt;
}

// The start time of a process, or none when it is not running (or /proc cannot tell).
std::optional<quint64> ProcessStartTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces and parentheses: the fields count from the last one.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // Field 22 of the line; the fields here start at field 3.
    constexpr int kStartField = 22 - 3;
    if (fields.size() <= kStartField)
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields[kStartField].toULongLong(&ok);
    return ok ? std::optional<quint64>(start) : std::nullopt;
}

// The process part is read for each temporary, never kept: a forked process is another owner.
QByteArray OwnerTag()
{
    const qint64 pid = ::getpid();
    return HostTag() + '-' + BootTag() + '-' + QByteArray::number(pid, 36) + '-' +
           QByteArray::number(ProcessStartTime(pid).value_or(0), 36);
}

QByteArray TemporarySuffix()
{
    const quint64 random = QRandomGenerator::global()->generate64() % 2821109907456ULL;   // 36^8
    return OwnerTag() + '-' + QByteArray::number(random, 36).rightJustified(kRandomLength, '0');
}

const QRegularExpression& TemporaryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^.+%1([0-9a-z]{1,13})-([0-9a-z]{1,13})-([0-9a-z]{1,13})-([0-9a-z]{1,13})-[0-9a-z]{%2}$")
            .arg(QRegularExpression::escape(QLatin1String(OCReplaceFile::kTemporaryMarker)))
            .arg(kRandomLength));
    return pattern;
}

// Whether the process that made the temporary at path is known to be gone; false for names not of the
// program's form and for temporaries of other machines, whose processes cannot be asked.
bool IsStaleTemporary(const QString& path)
{
    const QRegularExpressionMatch m = TemporaryPattern().match(QFileInfo(path).fileName());
    if (!m.hasMatch() || m.captured(1) != QLatin1String(HostTag()))
        return false;
    const QString boot = m.captured(2);
    if (boot != QLatin1String(BootTag())) {
        // Left before this boot: its owner is gone. A file written since the boot began is no such leftover,
        // whatever its name says (a cloned machine that kept our identity, a boot id the system did not tell).
        const std::optional<qint64> booted = BootTime();
        const QDateTime written = QFileInfo(path).lastModified();
        return boot != QLatin1String("0") && BootTag() != "0" && booted && written.isValid() &&
               written.toSecsSinceEpoch() < *booted;
    }
    bool pidOk = false;
    bool startOk = false;
    const qint64 pid = m.captured(3).toLongLong(&pidOk, 36);
    const quint64 start = m.captured(4).toULongLong(&startOk, 36);
    // Where /proc tells nothing even of this process, no owner is known to be gone.
    if (!pidOk || !startOk || !ProcessStartTime(::getpid()))
        return false;
    const std::optional<quint64> running = ProcessStartTime(pid);
    return !running || *running != start;
}

} // namespace

HRESULT OCReplaceFile::Replace(const QString& target, const std::function<bool(QIODevice&)>& write)
{
    OCReplaceFile file;
    if (const HRESULT hr = file.Begin(target); FAILED(hr))
        return hr;
    QFile device;
    if (!device.open(file.GetDescriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return E_FAIL;
    errno = 0;
    const bool written = write(device);
    // A write the system refused (a full disk) is no choice of the writer's: its reason goes up, not E_ABORT.
    const int writeErrno = errno;
    if (!written && device.error() == QFileDevice::WriteError)
        return hresultFromErrno(writeErrno);
    // Qt keeps what it was given in a buffer of its own; it reaches the descriptor before the flush to disk.
    errno = 0;
    if (!device.flush())
        return hresultFromErrno(errno);
    device.close();
    return written ? file.Commit() : E_ABORT;
}

HRESULT OCReplaceFile::Replace(const QString& target, QByteArrayView bytes)
{
    return Replace(target,
                   [bytes](QIODevice& device) { return device.write(bytes.data(), bytes.size()) == bytes.size(); });
}

OCReplaceFile::~OCReplaceFile()
{
    CloseDescriptor();
    if (!m_done && !m_temporary.isEmpty())
        ::unlink(QFile::encodeName(m_temporary).constData());
}

void OCReplaceFile::CloseDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString OCReplaceFile::ResolveLinks(const QString& target)
{
    QString path = QFileInfo(target).absoluteFilePath();
    for (int i = 0; i < kMaxLinks; ++i) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        // Qt gives the link's target as an absolute path, also for a relative link.
        path = QDir::cleanPath(info.symLinkTarget());
    }
    return path;
}

HRESULT OCReplaceFile::Begin(const QString& target)
{
    if (!m_temporary.isEmpty())
        return E_UNEXPECTED;
    m_target = ResolveLinks(target);
    // Links that lead round in a loop name no file: replacing the last one would put a file in a link's place.
    if (QFileInfo(m_target).isSymLink())
        return HRESULT_FROM_WIN32(ERROR_CANT_RESOLVE_FILENAME);
    const QByteArray targetName = QFile::encodeName(m_target);
    struct stat old {};
    // Only a file's permissions carry over; anything else in the way makes the rename fail later.
    const bool hadTarget = ::stat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode);

    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = targetName + kTemporaryMarker + TemporarySuffix();
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return hresultFromErrno(errno);
        }
        if (hadTarget)
            ::fchmod(fd, old.st_mode & 07777);
        m_fd = fd;
        m_temporary = QFile::decodeName(name);
        passStep(Step::TemporaryCreated);
        return S_OK;
    }
    return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
}

HRESULT OCReplaceFile::Commit()
{
    if (m_temporary.isEmpty() || m_done)
        return E_UNEXPECTED;
    if (!m_flushed) {
        passStep(Step::BeforeFlush);
        if (m_fd >= 0 && ::fsync(m_fd) != 0)
            return hresultFromErrno(errno);
        m_flushed = true;
    }
    passStep(Step::BeforeRename);
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return hresultFromErrno(errno);
    m_done = true;
    CloseDescriptor();
    OCFileName::FlushToDisk(QFileInfo(m_target).absolutePath());
    passStep(Step::Renamed);
    RemoveStaleTemporaries(m_target);
    return S_OK;
}

void OCReplaceFile::Keep()
{
    m_done = true;
    CloseDescriptor();
}

int OCReplaceFile::RemoveStaleTemporaries(const QString& target)
{
    const QFileInfo info(ResolveLinks(target));
    QDir folder = info.absoluteDir();
    int removed = 0;
    const QStringList names = folder.entryList({QLatin1Char('*') + QLatin1String(kTemporaryMarker) + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        if (IsStaleTemporary(path) && ::unlink(QFile::encodeName(path).constData()) == 0)
            ++removed;
    }
    return removed;
}

std::shared_future<int> OCReplaceFile::RemoveStaleTemporariesInBackground(QStringList targets)
{
    auto removed = std::make_shared<std::promise<int>>();
    std::shared_future<int> result = removed->get_future().share();
    try {
        // Detached: a folder that never answers must not hold up the program's exit either.
        std::thread([removed, files = std::move(targets)] {
            int count = 0;
            for (const QString& file : files)
                count += RemoveStaleTemporaries(file);
            removed->set_value(count);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the clean-up waits for the next save or open in those folders.
        removed->set_value(0);
    }
    return result;
}

void OCReplaceFile::SetStepHook(StepHook hook)
{
    g_stepHook.store(hook);
}
