/*
 * Runs an export on a worker thread while a nested event loop keeps its progress window
 * responsive. RunModal builds the window, starts the worker from a timer and leaves the loop when
 * the worker's finished callback posts a quit. Progress comes back as queued calls onto the bars.
 * Cancel only raises the abort request, so the window stays until the worker reports its end. The
 * window and its widgets are held through QPointer, which turns null once they are deleted.
 */
#include "dialogs/MotionExportProgressDlg.h"

#include "animation/MotionExporter.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCMessageResponder.h"

#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned kTitle = 4550;                // "Keyframe Animation Export"
constexpr unsigned kFramesLabel = 63759;         // "Animation Export Progress"
constexpr unsigned kGeneratingLabel = 63760;     // "Generating Keyframe Objects"
constexpr unsigned kPlacingLabel = 63761;        // "Placing Keyframe Objects"
constexpr unsigned kCancelText = 1723;           // "Cancel"
// The window is up before the export begins.
constexpr int kStartDelayMs = 100;
// The bars take 16-bit ranges.
constexpr int kLargestRange = 0xFFFF;

// Escape and the window's close button cancel the export as the Cancel button does; the window itself ends
// only with the export.
class ExportWindow final : public QDialog {
public:
    ExportWindow(QWidget* owner, std::function<void()> cancel) : QDialog(owner), m_cancel(std::move(cancel)) {}
    // The base version is deliberately not called: it would hide the dialog while the worker still
    // runs.
    void reject() override { m_cancel(); }

private:
    std::function<void()> m_cancel;
};

} // namespace

CMotionExportThread::CMotionExportThread(int mode, MotionExporter& exporter, std::function<void()> finished)
    : m_mode(mode), m_exporter(exporter), m_finished(std::move(finished))
{
}

// Waits here and not in the base destructor: by then the Go and OnAbort overrides and the members
// they use would be gone.
CMotionExportThread::~CMotionExportThread() { AbortAndWait(); }

void CMotionExportThread::Go()
{
    if (m_mode == CMotionExportProgressDlg::kFlashExport)
        m_exporter.RunFlashJob();
    // Called for every mode, also when no job ran, because RunModal's loop ends on this call.
    if (m_finished)
        m_finished();
}

void CMotionExportThread::OnAbort() { m_exporter.Abort(); }

CMotionExportProgressDlg::CMotionExportProgressDlg(QWidget* owner) : m_owner(owner) {}

CMotionExportProgressDlg::~CMotionExportProgressDlg()
{
    // The worker reports to this object's bars: it is gone before they are.
    m_thread.reset();
    // RunModal deletes the window itself, which nulls the QPointer; deleting null then does
    // nothing.
    delete m_window.data();
}

void CMotionExportProgressDlg::buildWindow()
{
    auto* window = new ExportWindow(m_owner, [this] { Cancel(); });
    window->setWindowTitle(LoadResString(kTitle));
    window->setWindowModality(Qt::ApplicationModal);
    auto* column = new QVBoxLayout(window);
    const unsigned labels[] = {kFramesLabel, kGeneratingLabel, kPlacingLabel};
    const int ids[] = {kFramesBarId, kGeneratingBarId, kPlacingBarId};
    for (int i = 0; i < 3; ++i) {
        column->addWidget(new QLabel(LoadResString(labels[i]), window));
        auto* bar = new QProgressBar(window);
        bar->setObjectName(QString::number(ids[i]));
        // Empty until the export reports.
        bar->setRange(0, 1);
        bar->reset();
        bar->setMinimumWidth(320);
        column->addWidget(bar);
        m_bars[i] = bar;
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_cancel = new QPushButton(LoadResString(kCancelText), window);
    m_cancel->setObjectName(QString::number(kCancelId));
    QObject::connect(m_cancel.data(), &QPushButton::clicked, window, [this] { Cancel(); });
    row->addWidget(m_cancel);
    column->addLayout(row);
    m_window = window;
}

int CMotionExportProgressDlg::RunModal(int mode, MotionExporter& exporter)
{
    m_exporter = &exporter;
    // A Cancel made before this call had no exporter to reach, so it is passed on now.
    if (m_cancelled)
        exporter.Abort();
    buildWindow();
    QEventLoop loop;
    // The callback runs on the worker thread, so it posts the quit instead of calling it. A posted
    // quit also waits its turn behind the bar updates queued before it.
    QPointer<QEventLoop> quit(&loop);
    m_thread = std::make_unique<CMotionExportThread>(mode, exporter, [quit] {
        // The export is over: the window goes and the modal loop ends.
        if (quit)
            QMetaObject::invokeMethod(quit.data(), &QEventLoop::quit, Qt::QueuedConnection);
    });
    bool started = true;
    // The lambda may refer to the locals because exec below keeps this function's frame alive
    // until the loop ends.
    QTimer::singleShot(kStartDelayMs, m_window.data(), [this, &started, &loop] {
        started = m_thread->Start();
        // Without a worker no finished callback will come, so the loop is ended here.
        if (!started)
            loop.quit();
    });
    m_window->show();
    loop.exec();
    // The quit is posted before Go returns, so the thread may still be winding down. It must be
    // over before the window that holds its bars is deleted.
    m_thread->WaitUntilFinished();
    m_window->hide();
    delete m_window.data();
    return started ? IDOK : IDCANCEL;
}

void CMotionExportProgressDlg::Cancel()
{
    m_cancelled = true;
    if (m_cancel)
        m_cancel->setEnabled(false);
    // Once the worker has started, the request goes through the thread object. Before that, as in
    // the 100 ms before the timer fires, it goes straight to the exporter. With neither, only
    // m_cancelled records it.
    if (m_thread && m_thread->IsStarted())
        m_thread->Abort();
    else if (m_exporter)
        m_exporter->Abort();
}

QDialog* CMotionExportProgressDlg::GetWindow() const { return m_window.data(); }
QProgressBar* CMotionExportProgressDlg::GetFramesBar() const { return m_bars[0].data(); }
QProgressBar* CMotionExportProgressDlg::GetGeneratingBar() const { return m_bars[1].data(); }
QProgressBar* CMotionExportProgressDlg::GetPlacingBar() const { return m_bars[2].data(); }
QPushButton* CMotionExportProgressDlg::GetCancelButton() const { return m_cancel.data(); }

QPointer<QProgressBar> CMotionExportProgressDlg::barOf(int barId) const
{
    switch (barId) {
    case kFramesBarId: return m_bars[0];
    case kGeneratingBarId: return m_bars[1];
    case kPlacingBarId: return m_bars[2];
    // An unknown id gives a null pointer, which makes SetRange and SetPos do nothing.
    default: return nullptr;
    }
}

void CMotionExportProgressDlg::SetRange(int barId, int upper)
{
    const QPointer<QProgressBar> bar = barOf(barId);
    if (!bar)
        return;
    // An empty range would make Qt's bar a busy indicator: it shows an empty bar instead.
    const int range = std::clamp(upper, 1, kLargestRange);
    // After the clamp an upper of 0 gives 1 and 70000 gives 65535.
    QMetaObject::invokeMethod(bar.data(), [bar, range] {
        if (bar)
            bar->setRange(0, range);
    }, Qt::QueuedConnection);
}

void CMotionExportProgressDlg::SetPos(int barId, int position)
{
    const QPointer<QProgressBar> bar = barOf(barId);
    if (!bar)
        return;
    // The position is clamped on delivery, so it meets the limits set by the SetRange calls queued
    // before it. In a range of 0 to 10 a position of 12 shows as 10; QProgressBar would ignore the
    // 12.
    QMetaObject::invokeMethod(bar.data(), [bar, position] {
        if (bar)
            bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    }, Qt::QueuedConnection);
}
