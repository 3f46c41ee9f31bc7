#pragma once
// CRenderSchedule: when a view renders. It keeps the render state of the view's one worker, the damage queued
// for the document and overlay layers, the parts of both layers known to be current, and the tick marks that
// defer an abort and present partial output. The view implements IRenderScheduleHost; the schedule decides,
// the host does (back buffers, worker, timer, document lock).
//
// Threads: everything runs on the user-interface thread except OnRenderFinished, OnRenderAborted and
// ArmPresentTimer (the worker), and the deferred forms of StopRender and InvalidateOverlay (any thread). The
// state, the marks and the flags are atomics; m_areaLock guards the queues and the areas. No host call is made
// under m_areaLock. Lock order: the document's render lock, then the view's transform lock, then
// the back buffers' own locks; no pass is started while the transform lock is held.
#include "platform/common/OCCriticalSection.h"
#include "view/RenderClock.h"

#include <QRect>
#include <QRegion>

#include <atomic>
#include <mutex>
#include <vector>

class IRenderScheduleHost {
public:
    virtual ~IRenderScheduleHost() = default;

    // Where we are
    virtual bool IsUIThread() const = 0;
    // The view has a document that is neither loading nor being rebuilt.
    virtual bool IsDocumentReady() const = 0;
    // The view's busy count is not zero.
    virtual bool IsViewBusy() const = 0;
    // The client area in view space; empty for an empty client area.
    virtual QRect GetClientViewRect() const = 0;
    // The back buffers have been made at the window's size (not yet before its first resize).
    virtual bool HasBackBuffers() const { return true; }
    // The render area still maps onto the client area exactly.
    virtual bool IsRenderAreaCurrent(const QRect& renderArea) const = 0;
    // The back buffers' scale, and their whole transform (1e-4), match the view's.
    virtual bool IsBackBufferScaleCurrent() const = 0;
    virtual bool IsBackBufferTransformCurrent() const = 0;

    // The document's render lock, one level per pass. The flushing unlock also starts waiting sub-sampling.
    virtual void LockDocumentRender() = 0;
    virtual void UnlockDocumentRender(bool flush) = 0;

    // Pass preparation: brings the back buffers to the view transform (a pure scroll keeps their pixels) and
    // returns the client area in view space; then hands the regions to draw to the back buffers. False when a
    // back buffer is missing.
    virtual QRect SyncBackBufferTransforms() = 0;
    virtual bool SetPassRegions(const QRegion& document, const QRegion& overlay) = 0;
    virtual void ClearPassRegions() = 0;

    // The worker. Callbacks off: the pass ends without OnRenderFinished or OnRenderAborted.
    virtual void SetWorkerCallbacks(bool on) = 0;
    virtual bool LaunchWorker() = 0;
    virtual void AbortWorker() = 0;
    virtual bool IsWorkerExecuting() const = 0;
    virtual bool IsWorkerAborting() const = 0;
    // True when the worker no longer executes (ms -1: no limit).
    virtual bool WaitForWorker(int ms) = 0;
    // Under the view's render lock (any thread).
    virtual void DeleteQuickRenderSet() = 0;

    // Presentation
    // The document's command stack has an edit whose redraw notice has not been sent yet.
    virtual bool IsEditRedrawPending() const = 0;
    // Copies the document layer into the present bitmap, and composites and shows the present bitmap.
    virtual void CopyDocumentLayer() = 0;
    virtual void Present() = 0;

    // The render timer: Start may be called from any thread, Kill on the user-interface thread.
    virtual void StartRenderTimer(int periodMs) = 0;
    virtual void KillRenderTimer() = 0;

    // The current tool: told of an aborted pass; asked on every poll whether its preview needs polling.
    virtual void OnToolRenderAborted() = 0;
    virtual bool UpdateToolDynamicPreview() = 0;
};

// The three intervals, in milliseconds: a value of 0 or less is taken as unset (the default), any other is
// clamped to sane values.
struct RenderIntervals {
    int abortMs = 50;
    int firstPresentMs = 200;
    int repeatPresentMs = 500;

    static constexpr int kMinMs = 10;
    static constexpr int kMaxMs = 10000;
    static RenderIntervals Clamped(int abortMs, int firstPresentMs, int repeatPresentMs);
    // The render timer's period: the shortest of the three.
    int TimerPeriod() const;
};

class CRenderSchedule {
public:
    enum class State : int { Idle = 0, Running = 1, Finished = 2, Aborted = 3 };
    enum class Layer { Document, Overlay, Both };
    enum class PreviewState : int { None = 0, Rendering = 1, Ready = 2 };

    // transformLock: the view's lock of its transforms as the back buffers see them; it outlives the schedule.
    CRenderSchedule(IRenderScheduleHost& host, const IRenderClock& clock, RenderIntervals intervals,
                    OCCriticalSection& transformLock);
    CRenderSchedule(const CRenderSchedule&) = delete;
    CRenderSchedule& operator=(const CRenderSchedule&) = delete;

    // Passes
    // Starts a pass when the view can: user-interface thread, Idle, worker free, document ready, back buffers
    // made. Otherwise remembers that a redraw is wanted and returns false.
    bool StartRender();
    // Immediate on the user-interface thread: aborts the pass now and, with wait, joins the worker and gives
    // the document's render lock back, so that the caller may edit. Otherwise defers the abort by the abort
    // interval, so that a pass survives short bursts of changes.
    void StopRender(bool immediate, bool wait);
    // True at once when no pass is running; else waits up to ms for the worker.
    bool WaitForRender(int ms);
    // The user-interface supervision of a pass; true while polling should go on.
    bool PollRender();
    // The render timer fired.
    void OnTimer();
    // The worker's posted notice that it ended a pass: a finished or aborted pass is completed at once.
    void OnRenderComplete();

    // Worker callbacks (worker thread)
    void OnRenderFinished();
    void OnRenderAborted();
    // The worker began drawing the document layer: partial output is shown after the first interval.
    void ArmPresentTimer();

    // Damage
    // A rectangle in view space of the given layer.
    void QueueInvalidRect(const QRect& viewRect, Layer layer);
    // Forgets the overlay layer; a running pass is aborted at once on the user-interface thread.
    void InvalidateOverlay();
    // Stops the pass and forgets both layers; with redraw, starts again when it can.
    void InvalidateAll(bool redraw);
    // The view transform changed: the abort of a pass is deferred, and both layers are forgotten unless the
    // change was a pure scroll (whose pass moves the rendered pixels and draws only what was uncovered).
    void OnViewTransformChanged(bool keepRendered);
    bool NeedsRedraw() const;
    // The redraw test: when a redraw is needed, starts a pass when it can, else remembers it.
    bool RedrawIfNeeded();

    // Presentation: copy takes the worker's output into the present bitmap; what has been copied since the
    // pass started is shown. Refused (and remembered) while an edit's redraw notice is pending.
    void PaintFromBackBuffer(bool copy);

    // Inspect
    State GetState() const { return m_state.load(); }
    bool IsRedrawPending() const { return m_redrawPending.load(); }
    bool IsPresentPending() const { return m_presentPending.load(); }
    bool IsPresentReady() const { return m_presentReady.load(); }
    bool IsTimerRunning() const { return m_timerRunning.load(); }
    // Passes that ended whole and were shown, since the schedule was made.
    int GetPresentedPassCount() const { return m_presentedPasses.load(); }
    bool IsAbortScheduled() const { return m_abortTick.IsSet(); }
    QRect GetValidArea() const;
    QRect GetOverlayValidArea() const;
    QRect GetRenderArea() const;
    std::vector<QRect> GetQueuedRects(Layer layer) const;
    const RenderIntervals& GetIntervals() const { return m_intervals; }

    // Settings
    void SetWaitForFirstResult(bool wait) { m_waitForFirstResult = wait; }
    bool GetWaitForFirstResult() const { return m_waitForFirstResult.load(); }
    // The tool's dynamic preview (any thread).
    void SetPreviewState(PreviewState state) { m_previewState = state; }
    PreviewState GetPreviewState() const { return m_previewState.load(); }
    // A resize or a new display mode: nothing of either layer is current any more.
    void ForgetRenderedAreas();
    // Whether any part of either layer is current: damage to a view with nothing rendered changes nothing.
    bool HasRenderedArea() const;

private:
    // Steps of PollRender that need the transform lock: marks, presentation, completion of an ended pass.
    bool SuperviseUnderTransformLock(bool& check);
    void UnsetMarks();
    void StartRenderTimer(CRenderTickMark& mark);
    void KillRenderTimer();
    void LaunchRenderThread();
    void OnRenderPassDone();
    void OnRenderPassAborted();
    void ScheduleDeferredAbort();

    IRenderScheduleHost& m_host;
    const IRenderClock& m_clock;
    const RenderIntervals m_intervals;

    std::atomic<State> m_state{State::Idle};
    std::atomic<PreviewState> m_previewState{PreviewState::None};
    std::atomic<bool> m_redrawPending{false};
    std::atomic<bool> m_presentPending{false};
    std::atomic<bool> m_presentReady{false};
    std::atomic<bool> m_waitForFirstResult{false};
    std::atomic<bool> m_timerRunning{false};
    std::atomic<int> m_presentedPasses{0};
    CRenderTickMark m_abortTick;
    CRenderTickMark m_firstPresentTick;
    CRenderTickMark m_repeatPresentTick;

    OCCriticalSection& m_transformLock;

    mutable std::mutex m_areaLock;
    std::vector<QRect> m_invalidDocRects;       // m_areaLock
    std::vector<QRect> m_invalidOverlayRects;   // m_areaLock
    // How many queued rectangles the running pass took in; rectangles queued later survive its completion.
    size_t m_docRectsInPass = 0;                // m_areaLock
    size_t m_overlayRectsInPass = 0;            // m_areaLock
    // How often the rendered areas were forgotten, and how often before the running pass started: a pass that
    // ended before they were forgotten, but completes after, shows what it drew without making it current.
    int m_forgets = 0;                          // m_areaLock
    int m_forgetsAtPassStart = 0;               // m_areaLock
    QRect m_validArea;                          // m_areaLock
    QRect m_overlayValidArea;                   // m_areaLock
    QRect m_renderArea;                         // m_areaLock
};
