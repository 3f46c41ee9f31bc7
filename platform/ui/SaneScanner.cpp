#include "platform/ui/SaneScanner.h"

#include "platform/ui/ScanImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace {

std::mutex& saneLock()
{
    static std::mutex lock;
    return lock;
}

// Password requests are refused: the names stay empty.
void refuseAuthorization(SANE_String_Const, SANE_Char* username, SANE_Char* password)
{
    username[0] = '\0';
    password[0] = '\0';
}

// One SANE session, held under the process-wide lock.
class SaneSession {
public:
    SaneSession() : m_guard(saneLock())
    {
        SANE_Int version = 0;
        m_ok = sane_init(&version, refuseAuthorization) == SANE_STATUS_GOOD;
    }
    ~SaneSession()
    {
        if (m_handle)
            sane_close(m_handle);
        if (m_ok)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    bool Open(const QString& device)
    {
        if (!m_ok)
            return false;
        const QByteArray name = device.toUtf8();
        return sane_open(name.constData(), &m_handle) == SANE_STATUS_GOOD && m_handle;
    }
    SANE_Handle Handle() const { return m_handle; }
    // Lets the device go now.
    void CloseDevice()
    {
        if (m_handle)
            sane_close(m_handle);
        m_handle = nullptr;
    }
    bool IsInitialised() const { return m_ok; }

    // The active option of that name, -1 when there is none.
    int FindOption(const char* name) const
    {
        for (int i = 1;; ++i) {
            const SANE_Option_Descriptor* option = sane_get_option_descriptor(m_handle, i);
            if (!option)
                return -1;
            if (option->name && std::strcmp(option->name, name) == 0 && SANE_OPTION_IS_ACTIVE(option->cap))
                return i;
        }
    }

private:
    std::lock_guard<std::mutex> m_guard;
    bool m_ok = false;
    SANE_Handle m_handle = nullptr;
};

int toDpi(const SANE_Option_Descriptor& option, SANE_Word value)
{
    return option.type == SANE_TYPE_FIXED ? int(std::lround(SANE_UNFIX(value))) : int(value);
}

SANE_Word fromDpi(const SANE_Option_Descriptor& option, int dpi)
{
    return option.type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : SANE_Word(dpi);
}

QString readMode(const SaneSession& session, int option)
{
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(session.Handle(), option);
    if (!descriptor || descriptor->type != SANE_TYPE_STRING || descriptor->size <= 0)
        return {};
    QByteArray value(descriptor->size + 1, '\0');
    if (sane_control_option(session.Handle(), option, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    return QString::fromUtf8(value.constData());
}

int readResolution(const SaneSession& session, int option)
{
    const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(session.Handle(), option);
    if (!descriptor || (descriptor->type != SANE_TYPE_INT && descriptor->type != SANE_TYPE_FIXED) ||
        descriptor->size != int(sizeof(SANE_Word)))
        return 0;
    SANE_Word value = 0;
    if (sane_control_option(session.Handle(), option, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return toDpi(*descriptor, value);
}

// The resolutions a person picks from: a word list as it stands, a range as the usual steps within it.
std::vector<int> resolutionChoices(const SANE_Option_Descriptor& option, int current)
{
    std::vector<int> values;
    if (option.constraint_type == SANE_CONSTRAINT_WORD_LIST && option.constraint.word_list) {
        const SANE_Word* list = option.constraint.word_list;
        for (int i = 1; i <= list[0]; ++i)
            values.push_back(toDpi(option, list[i]));
    } else if (option.constraint_type == SANE_CONSTRAINT_RANGE && option.constraint.range) {
        const int low = toDpi(option, option.constraint.range->min);
        const int high = toDpi(option, option.constraint.range->max);
        for (int dpi : {75, 100, 150, 200, 300, 600, 1200, 2400})
            if (dpi >= low && dpi <= high)
                values.push_back(dpi);
    }
    if (current > 0)
        values.push_back(current);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    values.erase(std::remove_if(values.begin(), values.end(), [](int v) { return v <= 0; }), values.end());
    return values;
}

void applySettings(const SaneSession& session, const ScanSettings& settings)
{
    if (const int option = session.FindOption(SANE_NAME_SCAN_MODE); option > 0 && !settings.mode.isEmpty()) {
        QByteArray mode = settings.mode.toUtf8();
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(session.Handle(), option);
        if (descriptor && mode.size() < descriptor->size) {
            mode.resize(descriptor->size, '\0');
            sane_control_option(session.Handle(), option, SANE_ACTION_SET_VALUE, mode.data(), nullptr);
        }
    }
    if (const int option = session.FindOption(SANE_NAME_SCAN_RESOLUTION); option > 0 && settings.resolution > 0) {
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(session.Handle(), option);
        if (descriptor && (descriptor->type == SANE_TYPE_INT || descriptor->type == SANE_TYPE_FIXED)) {
            SANE_Word value = fromDpi(*descriptor, settings.resolution);
            sane_control_option(session.Handle(), option, SANE_ACTION_SET_VALUE, &value, nullptr);
        }
    }
}

ScanResult failed(unsigned message, int format = 0)
{
    ScanResult result;
    result.message = message;
    result.unsupportedFormat = format;
    return result;
}

ScanResult cancelled()
{
    ScanResult result;
    result.status = ScanResult::Status::Cancelled;
    return result;
}

ScanResult failedFrame(const CScanImage& image)
{
    switch (image.GetError()) {
    case CScanImage::Error::Unsupported: return failed(CSaneScanner::kUnsupportedFormat, image.GetUnsupportedFormat());
    case CScanImage::Error::ShortFrame: return failed(CSaneScanner::kNoImage);
    default: return failed(CSaneScanner::kScanFailed);
    }
}

// Whether the frame about to be scanned is known, before it starts, to be past the limit: such a scan is
// refused without starting the scanner.
bool knownPastLimit(SANE_Handle handle, long long limit)
{
    SANE_Parameters parameters{};
    if (sane_get_parameters(handle, &parameters) != SANE_STATUS_GOOD || parameters.lines <= 0)
        return false;
    return static_cast<long long>(parameters.pixels_per_line) * parameters.lines > limit;
}

} // namespace

std::vector<ScannerInfo> CSaneScanner::ListScanners()
{
    std::vector<ScannerInfo> scanners;
    SaneSession session;
    const SANE_Device** devices = nullptr;
    if (!session.IsInitialised() || sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return scanners;
    for (int i = 0; devices[i]; ++i) {
        const SANE_Device* device = devices[i];
        if (!device->name)
            continue;
        const QString label = QStringLiteral("%1 %2").arg(QString::fromUtf8(device->vendor ? device->vendor : ""),
                                                          QString::fromUtf8(device->model ? device->model : ""));
        scanners.push_back({QString::fromUtf8(device->name), label.trimmed()});
    }
    return scanners;
}

std::optional<ScannerChoices> CSaneScanner::ReadChoices(const QString& device)
{
    SaneSession session;
    if (!session.Open(device))
        return std::nullopt;
    ScannerChoices choices;
    if (const int option = session.FindOption(SANE_NAME_SCAN_MODE); option > 0) {
        const SANE_Option_Descriptor* descriptor = sane_get_option_descriptor(session.Handle(), option);
        if (descriptor->constraint_type == SANE_CONSTRAINT_STRING_LIST && descriptor->constraint.string_list) {
            for (const SANE_String_Const* mode = descriptor->constraint.string_list; *mode; ++mode)
                choices.modes << QString::fromUtf8(*mode);
        }
        choices.mode = readMode(session, option);
    }
    if (const int option = session.FindOption(SANE_NAME_SCAN_RESOLUTION); option > 0) {
        choices.resolution = readResolution(session, option);
        choices.resolutions = resolutionChoices(*sane_get_option_descriptor(session.Handle(), option), choices.resolution);
        // A scanner that reports no usable resolution of its own starts at the one nearest 300 dpi.
        if (choices.resolution <= 0 && !choices.resolutions.empty()) {
            choices.resolution = *std::min_element(choices.resolutions.begin(), choices.resolutions.end(),
                                                   [](int a, int b) { return std::abs(a - 300) < std::abs(b - 300); });
        }
    }
    return choices;
}

// ---- The scan process ----
//
// A scan runs in a process of its own (the program "mivora-scan", which calls RunScanProcess). Scanner drivers
// hand their data over from reader threads that sane_cancel stops abruptly; stopped in the middle of an
// allocation such a thread leaves the allocator locked, and the process hangs. Here stopping a scan is ending
// that process, so no driver thread of the program's own is ever stopped.
//
// The program asks the process to stop by closing the process's standard input (it closes it too when it
// ends): the scanner is then told to stop (sane_cancel), so that a real scanner's carriage goes home and its
// driver is left ready. Only when the process has not ended a while later is it killed.
//
// What the process writes, in the machine's byte order: per frame 'F' and six 32-bit words (format, last frame,
// bytes per line, pixels per line, lines, depth), then chunks of a 32-bit length and that many bytes, a zero
// length ending the frame; at the end 'E' and two words (status, resolution).

namespace {

enum class ProcessStatus : std::int32_t { Done = 0, Cancelled = 1, Failed = 2 };
constexpr int kChunk = 64 * 1024;
// A three-pass scan has three frames; no scan has more.
constexpr int kMostFrames = 3;
constexpr char kFrameTag = 'F';
constexpr char kEndTag = 'E';

bool writeAll(const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool writeWords(char tag, std::initializer_list<std::int32_t> words)
{
    if (!writeAll(&tag, 1))
        return false;
    for (std::int32_t word : words)
        if (!writeAll(&word, sizeof word))
            return false;
    return true;
}

int endProcess(ProcessStatus status, int resolution)
{
    return writeWords(kEndTag, {std::int32_t(status), resolution}) ? 0 : 1;
}

// Sends one frame's bytes as they come, until stopped says the program asked the scan to stop; the status that
// ends the scan when the frame does not end well.
std::optional<ProcessStatus> sendFrame(SANE_Handle handle, const SANE_Parameters& parameters, std::vector<SANE_Byte>& buffer,
                                       const std::function<bool()>& stopped)
{
    if (!writeWords(kFrameTag, {parameters.format, parameters.last_frame, parameters.bytes_per_line,
                                parameters.pixels_per_line, parameters.lines, parameters.depth}))
        return ProcessStatus::Failed;
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD)
            return status == SANE_STATUS_CANCELLED ? ProcessStatus::Cancelled : ProcessStatus::Failed;
        if (stopped())
            return ProcessStatus::Cancelled;
        if (length > 0 && (!writeAll(&length, sizeof(std::int32_t)) || !writeAll(buffer.data(), size_t(length))))
            return ProcessStatus::Failed;
    }
    const std::int32_t end = 0;
    if (!writeAll(&end, sizeof end))
        return ProcessStatus::Failed;
    return std::nullopt;
}

// The scan process's side of a stop: a thread waits for the program to close standard input (or to end) and
// raises a flag, which the scan looks at after every read; the scan then tells the scanner to stop itself, so
// that no two SANE calls ever overlap.
class StopWatch : public std::enable_shared_from_this<StopWatch> {
public:
    // Starts the watching thread. It holds the watch, and may still wait on standard input when the process
    // ends, so it is detached.
    void Start()
    {
        std::thread([watch = shared_from_this()] { watch->watch(); }).detach();
    }
    // Whether the program asked the scan to stop.
    bool WasAsked() const { return m_asked.load(); }

private:
    void watch()
    {
        char byte = 0;
        while (::read(STDIN_FILENO, &byte, 1) > 0) {
        }
        m_asked = true;
    }

    std::atomic<bool> m_asked{false};
};

// The scan process's side: scans and sends every frame.
int scanInProcess(const QString& device, const ScanSettings& settings, long long limit)
{
    SaneSession session;
    if (!session.Open(device))
        return endProcess(ProcessStatus::Failed, 0);
    applySettings(session, settings);
    int resolution = 0;
    if (const int option = session.FindOption(SANE_NAME_SCAN_RESOLUTION); option > 0)
        resolution = readResolution(session, option);
    const SANE_Handle handle = session.Handle();
    const auto stop = std::make_shared<StopWatch>();
    stop->Start();
    // Every way out tells the scanner that the scan is over and lets the device go before the program is told
    // how the scan ended; a scan the program stopped ends as cancelled. The process then ends at once: once a
    // driver's reader thread has been stopped, the C library locks it held may stay held, and SANE's own exit
    // (which unloads the drivers) or the libraries' exit handlers could wait for them for ever.
    const auto end = [&stop, &session, handle](ProcessStatus status, int dpi) {
        sane_cancel(handle);
        session.CloseDevice();
        std::_Exit(endProcess(stop->WasAsked() ? ProcessStatus::Cancelled : status, dpi));
        return 0;
    };
    std::vector<SANE_Byte> buffer(kChunk);
    for (int frame = 0; frame < kMostFrames; ++frame) {
        if (stop->WasAsked())
            return end(ProcessStatus::Cancelled, resolution);
        if (knownPastLimit(handle, limit) || sane_start(handle) != SANE_STATUS_GOOD)
            return end(ProcessStatus::Failed, resolution);
        SANE_Parameters parameters{};
        if (sane_get_parameters(handle, &parameters) != SANE_STATUS_GOOD)
            return end(ProcessStatus::Failed, resolution);
        if (const std::optional<ProcessStatus> stopped =
                sendFrame(handle, parameters, buffer, [&stop] { return stop->WasAsked(); }))
            return end(*stopped, resolution);
        if (parameters.last_frame)
            break;
    }
    return end(ProcessStatus::Done, resolution);
}

// The program that scans: beside the one running in the build (the test programs sit one folder below the build's
// bin/), in the libexec folder of an installed one.
QString scanProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral("mivora-scan")),
                                     here.filePath(QStringLiteral("../bin/mivora-scan")),
                                     here.filePath(QStringLiteral("../libexec/mivora/mivora-scan"))})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).absoluteFilePath();
    return {};
}

// Reads what the scan process sends, waiting for more as needed and watching the cancel flag meanwhile.
class ProcessReader {
public:
    ProcessReader(QProcess& process, const std::atomic<bool>& cancel) : m_process(process), m_cancel(cancel) {}

    enum class Result { Ok, Cancelled, Broken };

    // The next size bytes into out.
    Result Read(char* out, qint64 size)
    {
        while (m_pending.size() < size) {
            if (m_cancel)
                return Result::Cancelled;
            if (m_process.bytesAvailable() == 0 && !m_process.waitForReadyRead(kCancelPollMs) &&
                m_process.state() == QProcess::NotRunning && m_process.bytesAvailable() == 0)
                return Result::Broken;
            m_pending += m_process.readAll();
        }
        std::memcpy(out, m_pending.constData(), size_t(size));
        m_pending.remove(0, size);
        return Result::Ok;
    }

    template <typename T>
    Result ReadValue(T& value) { return Read(reinterpret_cast<char*>(&value), sizeof value); }

private:
    // How often Cancel is looked at while the scanner sends nothing.
    static constexpr int kCancelPollMs = 100;
    QProcess& m_process;
    const std::atomic<bool>& m_cancel;
    QByteArray m_pending;
};

// How long a scan process asked to stop may take to stop its scanner before it is killed: a driver that hangs
// in its stop holds up only this.
constexpr int kStopGraceMs = 3000;

ScanResult readerEnded(ProcessReader::Result result)
{
    return result == ProcessReader::Result::Cancelled ? cancelled() : failed(CSaneScanner::kScanFailed);
}

} // namespace

void CSaneScanner::StopScanProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (process.waitForFinished(kStopGraceMs))
        return;
    process.kill();
    process.waitForFinished();
}

int CSaneScanner::RunScanProcess(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const ScanSettings settings{QString::fromUtf8(argv[2]), std::atoi(argv[3])};
    return scanInProcess(QString::fromUtf8(argv[1]), settings, std::atoll(argv[4]));
}

ScanResult CSaneScanner::Scan(const QString& device, const ScanSettings& settings, const std::atomic<bool>& cancel,
                              const Progress& progress, long long limit)
{
    const QString program = scanProgram();
    if (program.isEmpty())
        return failed(kScanFailed);
    QProcess process;
    process.setProgram(program);
    process.setArguments({device, settings.mode, QString::number(settings.resolution), QString::number(limit)});
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted())
        return failed(kScanFailed);
    // Whichever way the scan ends, the process goes with it: asked first, so that it stops the scanner.
    const auto stop = qScopeGuard([&process] { StopScanProcess(process); });

    ProcessReader reader(process, cancel);
    CScanImage image(limit);
    std::vector<char> chunk(kChunk);
    for (;;) {
        char tag = 0;
        if (const auto read = reader.ReadValue(tag); read != ProcessReader::Result::Ok)
            return readerEnded(read);
        if (tag == kEndTag) {
            std::array<std::int32_t, 2> end{};
            if (const auto read = reader.Read(reinterpret_cast<char*>(end.data()), sizeof end); read != ProcessReader::Result::Ok)
                return readerEnded(read);
            if (end[0] == std::int32_t(ProcessStatus::Cancelled))
                return cancelled();
            if (end[0] != std::int32_t(ProcessStatus::Done))
                return failed(kScanFailed);
            if (!image.IsComplete())
                return failed(kNoImage);
            ScanResult result;
            result.status = ScanResult::Status::Done;
            result.image = image.GetImage();
            result.resolution = end[1];
            return result;
        }
        if (tag != kFrameTag)
            return failed(kScanFailed);
        std::array<std::int32_t, 6> words{};
        if (const auto read = reader.Read(reinterpret_cast<char*>(words.data()), sizeof words); read != ProcessReader::Result::Ok)
            return readerEnded(read);
        const CScanImage::Header header{words[0], words[1] != 0, words[2], words[3], words[4], words[5]};
        if (!image.BeginFrame(header))
            return failedFrame(image);
        const long long expected = header.lines > 0 ? static_cast<long long>(header.bytesPerLine) * header.lines : 0;
        long long received = 0;
        for (;;) {
            std::int32_t length = 0;
            if (const auto read = reader.ReadValue(length); read != ProcessReader::Result::Ok)
                return readerEnded(read);
            if (length == 0)
                break;
            if (length < 0 || length > kChunk)
                return failed(kScanFailed);
            if (const auto read = reader.Read(chunk.data(), length); read != ProcessReader::Result::Ok)
                return readerEnded(read);
            // The bytes count against the limit whatever the header said: the scan stops once they pass it.
            if (!image.Append(chunk.data(), length))
                return failedFrame(image);
            received += length;
            if (progress && expected > 0)
                progress(int(std::min<long long>(100, received * 100 / expected)));
        }
        if (!image.EndFrame())
            return failedFrame(image);
    }
}
