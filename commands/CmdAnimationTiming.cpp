/*
 * Durations and the loop value are collected through the setters first, can be compared with the
 * document, and are then applied by one routine that do, undo and redo share. After each run the
 * members hold what the document had before it, so the comparison is only meaningful before the
 * first run.
 */
#include "commands/CmdAnimationTiming.h"

#include "document/AnimationInfo.h"
#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "render/PagesEditHint.h"

#include <algorithm>

namespace {
constexpr unsigned kAnimationTimingText = 981;
}

CCmdAnimationTiming::CCmdAnimationTiming(CVantilDoc* document) : m_document(document) {}

void CCmdAnimationTiming::SetDuration(const CPtr<CSpread>& spread, int milliseconds)
{
    // A null spread or a negative time is dropped here, which is why the later loops use the
    // spread without a check.
    if (spread && milliseconds >= 0)
        m_durations.emplace_back(spread, milliseconds);
}

void CCmdAnimationTiming::SetLoopValue(int loop)
{
    m_changeLoop = true;
    m_loop = loop;
}

bool CCmdAnimationTiming::ChangesSomething() const
{
    const CAnimationInfo* info = m_document ? m_document->GetAnimationInfo() : nullptr;
    if (m_changeLoop && info && info->GetLoopValue() != m_loop)
        return true;
    return std::any_of(m_durations.begin(), m_durations.end(),
                       [](const auto& entry) { return entry.first->GetDuration() != entry.second; });
}

QString CCmdAnimationTiming::GetDescription(int) const
{
    return LoadResString(kAnimationTimingText);
}

bool CCmdAnimationTiming::BaseDo(IOCCmdTarget*)
{
    swap();
    return true;
}

bool CCmdAnimationTiming::Undo()
{
    swap();
    return true;
}

bool CCmdAnimationTiming::Redo()
{
    swap();
    return true;
}

// The first run sets the durations (the spread keeps them within a frame's minimum); later runs exchange the
// stored values raw, so that a frame that took the document's default (-1) gets it back.
void CCmdAnimationTiming::swap()
{
    if (!m_document)
        return;
    for (auto& [spread, duration] : m_durations) {
        // Read back from the spread, not taken from the request: if the first run raised a too
        // short time to the minimum, undo picks up the raised value and redo restores that.
        const int old = spread->GetDuration();
        if (m_swapped)
            spread->RestoreDuration(duration);
        else
            spread->SetDuration(duration);
        duration = old;
    }
    // Never reset, so only the very first exchange goes through SetDuration.
    m_swapped = true;
    if (CAnimationInfo* info = m_document->GetAnimationInfo(); info && m_changeLoop) {
        const int old = info->GetLoopValue();
        info->SetLoopValue(m_loop);
        m_loop = old;
    }
    CPagesEditHint hint(CPagesEditHint::Moved + 1);
    hint.m_first = 0;
    m_document->BroadcastHint(Broadcast::PagesEdited, &hint);
}
