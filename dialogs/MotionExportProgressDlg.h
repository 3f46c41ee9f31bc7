#pragma once
// CMotionExportProgressDlg: the modal window a key-frame animation's export runs behind. Its bars show the
// frames sent, the object of the frame being generated and the objects placed; Cancel asks the export to stop
// and is then disabled, so that it cannot be pressed twice. The export itself runs on CMotionExportThread and
// the window ends (IDOK) once it has finished, cancelled or not.
//
// The worker reports through SetRange and SetPos from its own thread: each reaches the bar as a queued call, so
// the worker never waits for the user-interface thread.
#include "platform/common/OCWorkerThread.h"

#include <QPointer>

#include <functional>
#include <memory>

class MotionExporter;
class QDialog;
class QProgressBar;
class QPushButton;
class QWidget;

// The worker of one export: the exporter's job for the mode. Mode 0 is the Flash export; any other mode runs
// nothing. Aborting raises the exporter's abort flag, which the job polls between frames and objects.
class CMotionExportThread : public OCWorkerThread {
public:
    CMotionExportThread(int mode, MotionExporter& exporter, std::function<void()> finished);
    ~CMotionExportThread() override;

protected:
    void Go() override;
    void OnAbort() override;

private:
    int m_mode;
    MotionExporter& m_exporter;
    std::function<void()> m_finished;   // on the worker, once the job is over
};

class CMotionExportProgressDlg {
public:
    static constexpr unsigned IDD = 4550;
    static constexpr int kFramesBarId = 4556;
    static constexpr int kGeneratingBarId = 2720;
    static constexpr int kPlacingBarId = 2721;
    static constexpr int kCancelId = 4622;
    enum Mode { kFlashExport = 0, kMovieExport = 1 };

    explicit CMotionExportProgressDlg(QWidget* owner = nullptr);
    // Waits for a worker that still runs.
    ~CMotionExportProgressDlg();
    CMotionExportProgressDlg(const CMotionExportProgressDlg&) = delete;
    CMotionExportProgressDlg& operator=(const CMotionExportProgressDlg&) = delete;

    // User-interface thread: shows the window, starts the worker for the mode once the window is up, and
    // serves the window until the worker has finished; IDOK then (IDCANCEL when no worker could start).
    int RunModal(int mode, MotionExporter& exporter);
    // As the Cancel button: the export is asked to stop and the button is disabled (user-interface thread).
    // Before RunModal, the export stops as soon as it starts.
    void Cancel();
    bool IsCancelled() const { return m_cancelled; }

    // Any thread: the bar of that id (kFramesBarId, kGeneratingBarId, kPlacingBarId) from 0 to upper, and
    // its position.
    void SetRange(int barId, int upper);
    void SetPos(int barId, int position);

    // User-interface thread, while RunModal runs (else null): the window, its bars and its Cancel button.
    QDialog* GetWindow() const;
    QProgressBar* GetFramesBar() const;
    QProgressBar* GetGeneratingBar() const;
    QProgressBar* GetPlacingBar() const;
    QPushButton* GetCancelButton() const;

private:
    QPointer<QProgressBar> barOf(int barId) const;
    void buildWindow();

    QWidget* m_owner;
    QPointer<QDialog> m_window;
    QPointer<QProgressBar> m_bars[3];
    QPointer<QPushButton> m_cancel;
    bool m_cancelled = false;
    MotionExporter* m_exporter = nullptr;
    std::unique_ptr<CMotionExportThread> m_thread;
};
