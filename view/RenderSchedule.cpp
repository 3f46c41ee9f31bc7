/*
 * Runs a view's render passes as a small state machine around one worker. StartRender takes the
 * document's render lock, works out the outdated region of both layers and launches the worker,
 * whose callbacks move Running to Finished or Aborted. PollRender, reached from the timer or the
 * worker's notice, then completes the pass: it settles the damage queues, presents, gives the lock
 * back, returns to Idle and tests whether another pass is due. A stop that joins the worker does
 * that clean-up itself. Tick marks postpone aborts and space out the partial presents.
 */
#include "view/RenderSchedule.h"

#include "platform/kernel/Verify.h"

#include <algorithm>

RenderIntervals RenderIntervals::Clamped(int abortMs, int firstPresentMs, int repeatPresentMs)
{
    const RenderIntervals defaults;
    // With the limits 10 and 10000, a value of 0 gives the default, 5 gives 10 and 20000 gives
    // 10000.
    const auto clamp = [](int ms, int fallback) { return ms <= 0 ? fallback : std::clamp(ms, kMinMs, kMaxMs); };
    return {clamp(abortMs, defaults.abortMs), clamp(firstPresentMs, defaults.firstPresentMs),
            clamp(repeatPresentMs, defaults.repeatPresentMs)};
}

int RenderIntervals::TimerPeriod() const
{
    // The defaults 50, 200 and 500 give a period of 50. The lower bound matters for a struct
    // filled in directly, without Clamped.
    return std::max(kMinMs, std::min({abortMs, firstPresentMs, repeatPresentMs}));
}

CRenderSchedule::CRenderSchedule(IRenderScheduleHost& host, const IRenderClock& clock, RenderIntervals intervals,
                                 OCCriticalSection& transformLock)
    : m_host(host), m_clock(clock),
      m_intervals(RenderIntervals::Clamped(intervals.abortMs, intervals.firstPresentMs, intervals.repeatPresentMs)),
      m_transformLock(transformLock)
{
}

// ---- Passes ----

bool CRenderSchedule::StartRender()
{
    // An idle schedule with a worker still executing has a worker that has reported the end of its pass and is
    // leaving: it is joined rather than the start refused, so that no redraw waits for a later poll.
    if (m_host.IsUIThread() && m_state.load() == State::Idle && m_host.IsWorkerExecuting())
        m_host.WaitForWorker(-1);
    if (!m_host.IsUIThread() || m_state.load() != State::Idle || m_host.IsWorkerExecuting() ||
        !m_host.IsDocumentReady() || !m_host.HasBackBuffers()) {
        // The wish is kept in a flag that PollRender looks at, so a refused start is tried again
        // on a later poll.
        m_redrawPending = true;
        return false;
    }
    // This level is given back once per pass: in OnRenderPassDone, OnRenderPassAborted, a joining
    // StopRender, or below when the regions are refused.
    m_host.LockDocumentRender();
    m_redrawPending = false;
    // Until something of this pass has been copied, PaintFromBackBuffer(false) shows nothing.
    m_presentReady = false;

    const QRect client = m_host.SyncBackBufferTransforms();
    QRegion documentRegion;
    QRegion overlayRegion;
    {
        const std::lock_guard lock(m_areaLock);
        m_renderArea = client;
        // After a scroll the overlap stays valid. If the client moves from x 0..99 to 50..149,
        // then 50..99 is kept and the region below starts as 100..149.
        m_validArea = m_validArea.intersected(client);
        if (!m_validArea.isEmpty() && !m_overlayValidArea.isEmpty())
            m_overlayValidArea = m_validArea;
        // What is not known to be current, and whatever was damaged since.
        const auto regionOf = [&client](const QRect& valid, const std::vector<QRect>& queue) {
            // With nothing valid the whole client is drawn, which covers whatever is queued.
            if (valid.isEmpty())
                return QRegion(client);
            QRegion region = QRegion(client).subtracted(QRegion(valid));
            for (const QRect& rect : queue)
                region += rect.intersected(client);
            return region;
        };
        documentRegion = regionOf(m_validArea, m_invalidDocRects);
        overlayRegion = regionOf(m_overlayValidArea, m_invalidOverlayRects);
        // Counted under the same lock that built the regions, so the counts match what the pass
        // draws. Later damage is appended behind them.
        m_docRectsInPass = m_invalidDocRects.size();
        m_overlayRectsInPass = m_invalidOverlayRects.size();
        m_forgetsAtPassStart = m_forgets;
    }
    if (!OC_VERIFY(m_host.SetPassRegions(documentRegion, overlayRegion))) {
        // Nothing starts, so the level taken for the pass goes back at once.
        m_host.UnlockDocumentRender(false);
        m_redrawPending = true;
        return false;
    }
    LaunchRenderThread();
    return true;
}

void CRenderSchedule::LaunchRenderThread()
{
    // A pass launched over another would share its worker, so a state other than Idle is first
    // brought to an end, with callbacks off so that the old pass cannot change the state.
    if (!OC_VERIFY(m_state.load() == State::Idle)) {
        m_host.SetWorkerCallbacks(false);
        m_host.AbortWorker();
        m_host.WaitForWorker(-1);
    }
    // Set before the launch because the callbacks act only on Running: a worker that ended quickly
    // would otherwise have its result ignored.
    m_state = State::Running;
    m_host.SetWorkerCallbacks(true);
    // The result is not needed here: if no worker executes, SuperviseUnderTransformLock finds
    // Running without a worker and turns it into Aborted.
    m_host.LaunchWorker();
    // The exchange makes this a one-time wait, 225 ms with the defaults. A pass that ends within
    // it is completed and shown at once instead of on the next timer tick.
    if (m_waitForFirstResult.exchange(false)) {
        m_host.WaitForWorker(m_intervals.firstPresentMs + 25);
        if (m_state.load() != State::Running)
            PollRender();
    }
}

void CRenderSchedule::StopRender(bool immediate, bool wait)
{
    const bool onUIThread = m_host.IsUIThread();
    // Finished and Aborted come here too. They are left as they are, for PollRender to complete.
    if (m_state.load() != State::Running) {
        UnsetMarks();
        // A pass that has ended may still be leaving its worker: an edit must not start before it has.
        if (onUIThread && immediate && wait && m_host.IsWorkerExecuting())
            m_host.WaitForWorker(-1);
        return;
    }
    if (!onUIThread || !immediate) {
        ScheduleDeferredAbort();
        return;
    }
    UnsetMarks();
    // A joined pass is completed right here, so its callbacks must not report it as well. Without
    // wait they stay on, and PollRender completes the pass after OnRenderAborted.
    if (wait)
        m_host.SetWorkerCallbacks(false);
    m_host.AbortWorker();
    if (!wait)
        return;
    // The join has to come before the unlock below, or the caller could edit the document while
    // the worker still draws from it.
    m_host.WaitForWorker(-1);
    {
        // The damage the pass took in was not drawn: it stays queued.
        const std::lock_guard lock(m_areaLock);
        m_docRectsInPass = m_overlayRectsInPass = 0;
    }
    m_state = State::Idle;
    m_host.DeleteQuickRenderSet();
    m_host.UnlockDocumentRender(false);
}

void CRenderSchedule::ScheduleDeferredAbort()
{
    // The mark keeps its first moment, so further changes do not push the abort back: with calls
    // at 0, 30 and 45 ms and the default of 50, it falls due at 50.
    if (!m_host.IsWorkerAborting())
        StartRenderTimer(m_abortTick);
}

bool CRenderSchedule::WaitForRender(int ms)
{
    // Finished and Aborted also count as not running, although PollRender may still have to
    // complete the pass.
    if (m_state.load() != State::Running)
        return true;
    return m_host.WaitForWorker(ms);
}

bool CRenderSchedule::PollRender()
{
    bool check = false;
    bool keep = SuperviseUnderTransformLock(check);
    // A new pass takes the document's render lock, which comes before the transform lock: the redraw test
    // runs after the transform lock was let go.
    if (m_redrawPending.load()) {
        keep = true;
        RedrawIfNeeded();
    } else if (check) {
        RedrawIfNeeded();
    }
    if (m_previewState.load() == PreviewState::Rendering)
        keep = true;
    if (m_host.UpdateToolDynamicPreview())
        keep = true;
    return keep;
}

bool CRenderSchedule::SuperviseUnderTransformLock(bool& check)
{
    // PaintFromBackBuffer takes this lock again on the same thread, so the lock has to allow
    // re-entry.
    const std::lock_guard transformLock(m_transformLock);
    bool keep = m_state.load() == State::Running;
    // A present refused earlier because of a pending edit is made up for here.
    bool copy = m_presentPending.load();
    const qint64 now = m_clock.NowMs();

    if (m_abortTick.HasElapsed(now, m_intervals.abortMs)) {
        // Clearing the marks first keeps the next poll from aborting again. The state itself moves
        // on when the worker reports back.
        UnsetMarks();
        if (m_state.load() != State::Idle && !m_host.IsWorkerAborting())
            m_host.AbortWorker();
        keep = true;
    }
    // With the defaults, a mark armed at 0 gives a first partial present at 200 ms and repeats
    // from 700 and 1200 on. Setting the repeat mark to now keeps the test below from firing in the
    // same poll.
    if (m_firstPresentTick.HasElapsed(now, m_intervals.firstPresentMs)) {
        m_firstPresentTick.Unset();
        m_repeatPresentTick.Set(now);
        copy = true;
        keep = true;
    }
    if (m_repeatPresentTick.HasElapsed(now, m_intervals.repeatPresentMs)) {
        m_repeatPresentTick.Set(now);
        copy = true;
        keep = true;
    }
    PreviewState ready = PreviewState::Ready;
    // A ready preview is consumed once. It is painted even without a copy, from what the present
    // bitmap already holds.
    if (m_previewState.compare_exchange_strong(ready, PreviewState::None))
        PaintFromBackBuffer(copy);
    else if (copy)
        PaintFromBackBuffer(true);

    State running = State::Running;
    switch (m_state.load()) {
    case State::Finished:
        // Completion comes before Idle, so no new pass can start while the queues and the document
        // lock still belong to this one.
        OnRenderPassDone();
        m_state = State::Idle;
        check = keep = true;
        break;
    case State::Aborted:
        OnRenderPassAborted();
        m_state = State::Idle;
        check = keep = true;
        break;
    case State::Running:
        // A worker that ended without calling back is completed as aborted on the next poll; a worker that
        // called back meanwhile has moved the state on already.
        if (!m_host.IsWorkerExecuting() && m_state.compare_exchange_strong(running, State::Aborted))
            check = keep = true;
        break;
    case State::Idle:
        // An idle view whose scale has changed asks for the redraw test, as its back buffers
        // cannot be presented.
        if (!m_host.IsBackBufferScaleCurrent())
            check = keep = true;
        break;
    }
    return keep;
}

void CRenderSchedule::OnRenderPassDone()
{
    bool forgotten = false;
    {
        const std::lock_guard lock(m_areaLock);
        forgotten = m_forgets != m_forgetsAtPassStart;
        // Only what the pass took in is done; damage queued while it ran waits for the next pass.
        const auto dropDone = [](std::vector<QRect>& queue, size_t done) {
            // If three rectangles were taken in and two came later, the first three go and two
            // stay. The minimum keeps the range valid should the queue be shorter than the count.
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(std::min(done, queue.size())));
        };
        dropDone(m_invalidDocRects, m_docRectsInPass);
        dropDone(m_invalidOverlayRects, m_overlayRectsInPass);
        m_docRectsInPass = m_overlayRectsInPass = 0;
    }
    if (m_host.IsBackBufferScaleCurrent()) {
        // A pass overtaken by a scroll or a forget is still shown below, but its area is not
        // recorded as current. Clearing the pending flag does not hide later damage, because
        // NeedsRedraw looks at the queues too.
        if (m_host.IsBackBufferTransformCurrent() && !forgotten) {
            m_redrawPending = false;
            const std::lock_guard lock(m_areaLock);
            m_validArea = m_renderArea;
            m_overlayValidArea = m_renderArea;
        }
        m_host.ClearPassRegions();
        PaintFromBackBuffer(true);
        ++m_presentedPasses;
    }
    m_host.UnlockDocumentRender(true);
}

void CRenderSchedule::OnRenderPassAborted()
{
    {
        const std::lock_guard lock(m_areaLock);
        // With the counts at zero the rectangles remain queued, and the next pass takes them in
        // again.
        m_docRectsInPass = m_overlayRectsInPass = 0;
    }
    m_host.OnToolRenderAborted();
    PaintFromBackBuffer(true);
    m_host.UnlockDocumentRender(false);
}

void CRenderSchedule::OnTimer()
{
    PollRender();
    // Tested after the poll, which may have completed one pass and started another. In that case
    // the timer has to go on.
    if (m_state.load() == State::Idle)
        KillRenderTimer();
}

void CRenderSchedule::OnRenderComplete()
{
    const State state = m_state.load();
    // The notice can arrive after a timer tick has already completed the pass, or when a new one
    // is running; it then does nothing.
    if (state == State::Finished || state == State::Aborted)
        PollRender();
}

// ---- Worker callbacks ----

void CRenderSchedule::OnRenderFinished()
{
    UnsetMarks();
    State running = State::Running;
    // The exchange fails if the state has already left Running, so a late report cannot overwrite
    // it.
    m_state.compare_exchange_strong(running, State::Finished);
    m_host.DeleteQuickRenderSet();
}

void CRenderSchedule::OnRenderAborted()
{
    UnsetMarks();
    State running = State::Running;
    m_state.compare_exchange_strong(running, State::Aborted);
    m_host.DeleteQuickRenderSet();
}

void CRenderSchedule::ArmPresentTimer()
{
    // A set repeat mark means partial output is already being shown, so the first interval is not
    // started again.
    if (!m_repeatPresentTick.IsSet())
        StartRenderTimer(m_firstPresentTick);
}

// ---- Timer and marks ----

void CRenderSchedule::UnsetMarks()
{
    m_abortTick.Unset();
    m_firstPresentTick.Unset();
    m_repeatPresentTick.Unset();
}

void CRenderSchedule::StartRenderTimer(CRenderTickMark& mark)
{
    if (!mark.SetIfUnset(m_clock.NowMs()))
        return;
    // Several threads may get here, and the exchange lets one of them start the timer.
    if (!m_timerRunning.exchange(true))
        m_host.StartRenderTimer(m_intervals.TimerPeriod());
}

void CRenderSchedule::KillRenderTimer()
{
    // A mark still set needs further polls to fall due, so the timer outlives an idle state until
    // the marks are gone.
    if (!m_timerRunning.load() || m_abortTick.IsSet() || m_firstPresentTick.IsSet() || m_repeatPresentTick.IsSet())
        return;
    m_timerRunning = false;
    m_host.KillRenderTimer();
}

// ---- Damage ----

void CRenderSchedule::QueueInvalidRect(const QRect& viewRect, Layer layer)
{
    switch (m_state.load()) {
    case State::Running:
        // The running pass may go on until the abort interval is over. The new rectangle lies
        // behind its count and survives either outcome.
        ScheduleDeferredAbort();
        break;
    case State::Idle:
        UnsetMarks();
        break;
    case State::Finished:
        // The finished pass is completed before new damage is recorded, so that the damage survives it.
        if (m_host.IsUIThread())
            PollRender();
        break;
    case State::Aborted:
        break;
    }
    // Tested after the switch, so even an empty rectangle defers an abort or completes a finished
    // pass.
    if (viewRect.isEmpty())
        return;
    const std::lock_guard lock(m_areaLock);
    // Testing against the other layer lets Both go into both queues.
    if (layer != Layer::Overlay)
        m_invalidDocRects.push_back(viewRect);
    if (layer != Layer::Document)
        m_invalidOverlayRects.push_back(viewRect);
}

void CRenderSchedule::InvalidateOverlay()
{
    switch (m_state.load()) {
    case State::Running:
        if (m_host.IsUIThread()) {
            UnsetMarks();
            // No join here: the worker reports the abort, and a later poll completes the pass.
            m_host.AbortWorker();
        } else {
            ScheduleDeferredAbort();
        }
        break;
    case State::Idle:
        UnsetMarks();
        break;
    default:
        break;
    }
    const std::lock_guard lock(m_areaLock);
    m_overlayValidArea = QRect();
    m_invalidOverlayRects.clear();
    // The count must go with the queue, or completing the pass would erase rectangles queued after
    // this call.
    m_overlayRectsInPass = 0;
}

void CRenderSchedule::InvalidateAll(bool redraw)
{
    // Stopping comes first, so that a pass joined here cannot mark its area valid after both
    // layers were forgotten.
    StopRender(true, true);
    ForgetRenderedAreas();
    if (redraw)
        RedrawIfNeeded();
}

void CRenderSchedule::ForgetRenderedAreas()
{
    const std::lock_guard lock(m_areaLock);
    m_validArea = QRect();
    m_overlayValidArea = QRect();
    m_invalidDocRects.clear();
    m_invalidOverlayRects.clear();
    m_docRectsInPass = m_overlayRectsInPass = 0;
    ++m_forgets;
}

bool CRenderSchedule::HasRenderedArea() const
{
    const std::lock_guard lock(m_areaLock);
    return !m_validArea.isEmpty() || !m_overlayValidArea.isEmpty();
}

void CRenderSchedule::OnViewTransformChanged(bool keepRendered)
{
    StopRender(false, false);
    if (!keepRendered)
        ForgetRenderedAreas();
    // While the old pass still runs this just sets the pending flag, and PollRender starts the new
    // pass once the state is Idle.
    RedrawIfNeeded();
}

bool CRenderSchedule::NeedsRedraw() const
{
    const QRect client = m_host.GetClientViewRect();
    // An empty client area needs no drawing, even if a redraw is pending.
    if (client.isEmpty())
        return false;
    QRect renderArea;
    {
        const std::lock_guard lock(m_areaLock);
        if (m_validArea.isEmpty() || m_overlayValidArea.isEmpty())
            return true;
        // Copied out so that the host can be asked after the area lock is released.
        renderArea = m_renderArea;
        const auto meets = [&client](const QRect& rect) { return rect.intersects(client); };
        if (std::any_of(m_invalidDocRects.begin(), m_invalidDocRects.end(), meets) ||
            std::any_of(m_invalidOverlayRects.begin(), m_invalidOverlayRects.end(), meets))
            return true;
    }
    if (!m_host.IsRenderAreaCurrent(renderArea))
        return true;
    return m_redrawPending.load();
}

bool CRenderSchedule::RedrawIfNeeded()
{
    if (!NeedsRedraw())
        return false;
    // The return value says that a redraw is needed, not that one has started; StartRender may
    // still refuse and remember it.
    if (m_state.load() == State::Idle && !m_host.IsViewBusy() && m_host.IsDocumentReady())
        StartRender();
    else
        m_redrawPending = true;
    return true;
}

// ---- Presentation ----

void CRenderSchedule::PaintFromBackBuffer(bool copy)
{
    if (m_host.IsEditRedrawPending()) {
        // The flag does not keep the value of copy: PollRender repeats the call with copy set to
        // true.
        m_presentPending = true;
        return;
    }
    const std::lock_guard transformLock(m_transformLock);
    const bool scaleCurrent = m_host.IsBackBufferScaleCurrent();
    m_presentPending = false;
    if (copy) {
        m_presentReady = true;
        if (scaleCurrent)
            m_host.CopyDocumentLayer();
    }
    if (scaleCurrent && m_presentReady.load())
        m_host.Present();
}

// ---- Inspect ----

QRect CRenderSchedule::GetValidArea() const
{
    const std::lock_guard lock(m_areaLock);
    return m_validArea;
}

QRect CRenderSchedule::GetOverlayValidArea() const
{
    const std::lock_guard lock(m_areaLock);
    return m_overlayValidArea;
}

QRect CRenderSchedule::GetRenderArea() const
{
    const std::lock_guard lock(m_areaLock);
    return m_renderArea;
}

std::vector<QRect> CRenderSchedule::GetQueuedRects(Layer layer) const
{
    const std::lock_guard lock(m_areaLock);
    // Both yields the document queue, not a union of the two.
    return layer == Layer::Overlay ? m_invalidOverlayRects : m_invalidDocRects;
}
