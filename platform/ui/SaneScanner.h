#pragma once
// Scanners through SANE. Listing and reading a scanner's choices run on the user-interface thread; Scan blocks
// and is run on a worker. The scan itself runs in a process of its own ("mivora-scan"), so that stopping it at
// Cancel or at the picture limit never stops a scanner driver's thread inside the program. SANE is not reentrant: one call at a time holds it (a process-wide lock), each call
// starting and ending its own SANE session, so that a new configuration (SANE_CONFIG_DIR) is seen by the next.
// Requests for a password are refused.
#include <QImage>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QProcess;

struct ScannerInfo {
    QString name;    // the device name SANE opens ("test:0")
    QString label;   // vendor and model, for people
};

// The scan modes and resolutions a scanner offers, and those it is set to.
struct ScannerChoices {
    QStringList modes;
    QString mode;
    std::vector<int> resolutions;   // dots per inch, ascending
    int resolution = 0;
};

struct ScanSettings {
    QString mode;          // empty: the scanner's own
    int resolution = 0;    // 0: the scanner's own
};

struct ScanResult {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Failed;
    QImage image;
    int resolution = 0;          // what the scanner scanned at; 0 when it does not say
    unsigned message = 0;        // the string that tells a failure
    int unsupportedFormat = 0;   // the frame format that message 3061 names
};

class CSaneScanner {
public:
    // The string ids of the failures.
    static constexpr unsigned kNoImage = 3060;
    static constexpr unsigned kUnsupportedFormat = 3061;
    static constexpr unsigned kScanFailed = 2208;

    // Devices
    static std::vector<ScannerInfo> ListScanners();
    // The device's modes and resolutions; none when it cannot be opened.
    static std::optional<ScannerChoices> ReadChoices(const QString& device);

    // Scan
    // Scans one picture (all frames of a three-pass scan) with the settings. cancel is polled while the scan
    // runs; progress gets the per cent read when the length is known. limit: the most pixels a picture may have:
    // a picture known to be larger is refused before the scanner starts, and any scan stops once the pixels
    // that arrived pass it.
    using Progress = std::function<void(int percent)>;
    static ScanResult Scan(const QString& device, const ScanSettings& settings, const std::atomic<bool>& cancel,
                           const Progress& progress, long long limit);
    // The scan process's own work: arguments device, mode, resolution and limit; the frames go to standard
    // output. Closing its standard input stops the scan: the scanner is told to stop and the process ends with
    // a cancelled scan. Once a scan has started, the process ends when it does (SANE is not shut down: see the
    // source); otherwise it returns the exit code.
    static int RunScanProcess(int argc, char** argv);
    // Ends a running scan process: asks it to stop its scanner, and kills it when it has not ended a few
    // seconds later.
    static void StopScanProcess(QProcess& process);
};
