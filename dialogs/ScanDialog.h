#pragma once
// CScanDialog: scans one picture. The scanner's modes and resolutions are offered; Scan runs the scan on a
// worker while the dialog shows its progress, and Cancel stops it. The dialog ends with IDOK and the picture,
// IDCANCEL (nothing scanned), or IDABORT with the failure's message (GetResult).
#include "platform/ui/Dialog.h"
#include "platform/ui/SaneScanner.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QComboBox;
class QObject;
class QProgressBar;

class CScanDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 33151;
    static constexpr int kModeId = 1001;
    static constexpr int kResolutionId = 1002;
    static constexpr int kProgressId = 1003;

    CScanDialog(const QString& device, const ScannerChoices& choices, QWidget* parent = nullptr);
    ~CScanDialog() override;

    // Scan: the scan starts with the chosen mode and resolution; while it runs, OK does nothing.
    void OnOK() override;
    // While scanning, asks the scan to stop (the dialog ends once it has); otherwise ends the dialog.
    void OnCancel() override;
    bool IsScanning() const { return m_scanning; }
    // Asks a running scan to stop; safe from any thread.
    void RequestCancel() { m_cancel = true; }
    // Runs the window's events until the running scan has ended and been taken; at once when none runs.
    void WaitUntilFinished();
    // Tests and scripts: called on the worker with each per cent read, before the dialog hears of it.
    void SetWorkerProgressHook(std::function<void(int)> hook) { m_workerHook = std::move(hook); }

    // What the scan gave; its status is Failed until a scan ended.
    const ScanResult& GetResult() const { return m_result; }
    QString GetMode() const;
    int GetResolution() const;

protected:
    bool BuildWindow(QDialog& window) override;

private:
    void finish(ScanResult result);
    void join();

    QString m_device;
    ScannerChoices m_choices;
    ScanResult m_result;
    QPointer<QComboBox> m_mode;
    QPointer<QComboBox> m_resolution;
    QPointer<QProgressBar> m_progress;
    // Receives the worker's posts on the interface thread; posts to it after it is gone are dropped.
    std::unique_ptr<QObject> m_receiver;
    std::function<void(int)> m_workerHook;
    std::atomic<bool> m_cancel{false};
    bool m_scanning = false;
    std::thread m_worker;
};
