/*
 * Forwards a progress counter kept by OCProgress to a frame that displays it. AttachToFrame sets
 * the frame and the hint; later changes go to the base class first, then into the hint, and from
 * there to the frame. Begin and End are counted, so the display appears at the outermost Begin and
 * disappears at its matching End. Separately, one process-wide record holds the main frame and the
 * thread that registered it, guarded by a mutex.
 */
#include "document/VNProgress.h"

#include "document/IProgressFrame.h"
#include "document/ProgressHint.h"

#include <QThread>

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

struct ProgressMainFrame {
    std::mutex mutex;
    IProgressFrame* frame = nullptr;
    QThread* thread = nullptr;
};

// A function-local static is created at first use, and the language makes that initialisation
// thread-safe.
ProgressMainFrame& progressMainFrame()
{
    static ProgressMainFrame s_mainFrame;
    return s_mainFrame;
}

} // namespace

VNProgress::VNProgress() = default;

VNProgress::VNProgress(int minimum, int maximum, int step)
{
    OCProgress::Init(minimum, maximum, step, false);
}

VNProgress::~VNProgress()
{
    // Closes a bracket still open at destruction, whatever its depth; when Begin and End were
    // balanced, nothing is sent a second time.
    if (m_nesting <= 0)
        return;
    m_nesting = 0;
    OCProgress::End();
    if (m_frame)
        m_frame->HideProgress();
}

void VNProgress::SetMainFrame(IProgressFrame* frame)
{
    ProgressMainFrame& main = progressMainFrame();
    const std::lock_guard lock(main.mutex);
    main.frame = frame;
    // The calling thread is taken as the frame's thread, so registration has to happen there.
    main.thread = frame ? QThread::currentThread() : nullptr;
}

IProgressFrame* VNProgress::GetMainFrame()
{
    ProgressMainFrame& main = progressMainFrame();
    const std::lock_guard lock(main.mutex);
    // Other threads get null, which keeps them from calling into the frame directly.
    return main.thread == QThread::currentThread() ? main.frame : nullptr;
}

void VNProgress::AttachToFrame(IProgressFrame* frame, const QString& caption)
{
    m_frame = frame;
    const COLORREF captionColour = frame ? frame->GetCaptionColour() : 0;
    const COLORREF barColour1 = frame && frame->IsThemed() ? captionColour : 0;
    // Made even for a null frame. The refresh methods test m_frame and then use m_hint unchecked,
    // so a frame must not be set without a hint.
    m_hint = std::make_unique<ProgressHint>(caption, barColour1, captionColour, captionColour, GetMin(), GetMax(),
                                            shownPosition(), GetStep());
}

void VNProgress::Reset()
{
    OCProgress::Reset();
    refreshPosition();
}

void VNProgress::AddSteps(int count)
{
    OCProgress::AddSteps(count);
    refreshRange();
}

void VNProgress::Begin()
{
    // The first Begin sees 0 and shows the frame; a nested one sees 1 or more and leaves display
    // and position alone.
    if (m_nesting++ > 0)
        return;
    if (m_frame) {
        m_hint->SetPosition(shownPosition());
        m_frame->ShowProgress(*m_hint);
    }
    Reset();
}

void VNProgress::End()
{
    // An End without a Begin still reaches the base class, but does not hide the frame.
    if (m_nesting <= 0) {
        OCProgress::End();
        return;
    }
    if (--m_nesting > 0)
        return;
    OCProgress::End();
    if (m_frame)
        m_frame->HideProgress();
}

void VNProgress::Step()
{
    OCProgress::Step();
    refreshPosition();
}

void VNProgress::Inc(int amount)
{
    OCProgress::Inc(amount);
    refreshPosition();
}

void VNProgress::SetMax(int value)
{
    OCProgress::SetMax(value);
    refreshRange();
}

void VNProgress::SetValue(int value)
{
    OCProgress::SetValue(value);
    refreshPosition();
}

void VNProgress::SetRange(int minimum, int maximum, int step)
{
    OCProgress::Init(minimum, maximum, step, false);
    // The step is set here because refreshRange copies just the range and the position.
    if (m_hint)
        m_hint->SetStep(GetStep());
    refreshRange();
}

void VNProgress::refreshPosition()
{
    if (!m_frame)
        return;
    m_hint->SetPosition(shownPosition());
    m_frame->UpdateProgressPos(*m_hint);
}

void VNProgress::refreshRange()
{
    if (!m_frame)
        return;
    m_hint->SetRange(GetMin(), GetMax());
    m_hint->SetPosition(shownPosition());
    // Outside a bracket the range is merely stored in the hint; the next outermost Begin passes it
    // to the frame with ShowProgress.
    if (m_nesting > 0)
        m_frame->UpdateProgressRange(*m_hint);
}

int VNProgress::shownPosition() const
{
    // The position is limited to what an int holds: 3000000000 is shown as 2147483647 instead of
    // wrapping to a negative number.
    return static_cast<int>(std::clamp<qint64>(GetPosition(), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}
