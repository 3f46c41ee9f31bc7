#include "platform/ui/SaneScanner.h"

#include "platform/ui/ScanImage.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

ScanResult failedFrame(const CScanImage& image)
{
    switch (image.GetError()) {
    case CScanImage::Error::Unsupported: return failed(CSaneScanner::kUnsupportedFormat, image.GetUnsupportedFormat());
    case CScanImage::Error::ShortFrame: return failed(CSaneScanner::kNoImage);
    default: return failed(CSaneScanner::kScanFailed);
    }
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

ScanResult CSaneScanner::Scan(const QString& device, const ScanSettings& settings, const std::atomic<bool>& cancel,
                              const Progress& progress, long long limit)
{
    SaneSession session;
    if (!session.Open(device))
        return failed(kScanFailed);
    applySettings(session, settings);
    int resolution = 0;
    if (const int option = session.FindOption(SANE_NAME_SCAN_RESOLUTION); option > 0)
        resolution = readResolution(session, option);

    const SANE_Handle handle = session.Handle();
    CScanImage image(limit);
    std::vector<SANE_Byte> buffer(64 * 1024);
    while (!image.IsComplete()) {
        if (cancel)
            break;
        if (sane_start(handle) != SANE_STATUS_GOOD) {
            sane_cancel(handle);
            return failed(kScanFailed);
        }
        SANE_Parameters parameters{};
        if (sane_get_parameters(handle, &parameters) != SANE_STATUS_GOOD) {
            sane_cancel(handle);
            return failed(kScanFailed);
        }
        const CScanImage::Header header{int(parameters.format), parameters.last_frame != SANE_FALSE,
                                        parameters.bytes_per_line, parameters.pixels_per_line, parameters.lines,
                                        parameters.depth};
        if (!image.BeginFrame(header)) {
            sane_cancel(handle);
            return failedFrame(image);
        }
        const long long expected = header.lines > 0 ? static_cast<long long>(header.bytesPerLine) * header.lines : 0;
        long long received = 0;
        for (;;) {
            if (cancel)
                break;
            SANE_Int length = 0;
            const SANE_Status status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                sane_cancel(handle);
                return status == SANE_STATUS_CANCELLED ? ScanResult{ScanResult::Status::Cancelled}
                                                       : failed(kScanFailed);
            }
            if (!image.Append(reinterpret_cast<const char*>(buffer.data()), length)) {
                sane_cancel(handle);
                return failedFrame(image);
            }
            received += length;
            if (progress && expected > 0)
                progress(int(std::min<long long>(100, received * 100 / expected)));
        }
        if (cancel)
            break;
        if (!image.EndFrame()) {
            sane_cancel(handle);
            return failedFrame(image);
        }
    }
    sane_cancel(handle);
    if (cancel)
        return ScanResult{ScanResult::Status::Cancelled};
    ScanResult result;
    result.status = ScanResult::Status::Done;
    result.image = image.GetImage();
    result.resolution = resolution;
    return result;
}
