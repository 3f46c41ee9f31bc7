/*
 * Splits a frame by shortening it to one part and inserting the other parts behind it. Redo does
 * all the work, also for the first run, and notes the full duration in m_duration; Undo relies on
 * that value.
 */
#include "commands/CmdSplitMovie.h"

#include "animation/KeyFrameUpdate.h"
#include "animation/KeyframeManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kSplitTimelineText = 2483;   // "Split Timeline"

} // namespace

CCmdSplitMovie::CCmdSplitMovie(CVantilDoc* document, const CPtr<CSpread>& spread, int parts)
    : m_document(document), m_spread(spread), m_parts(parts)
{
}

CCmdSplitMovie::~CCmdSplitMovie() = default;

QString CCmdSplitMovie::GetDescription(int) const { return LoadResString(kSplitTimelineText); }

bool CCmdSplitMovie::BaseDo(IOCCmdTarget*)
{
    if (!m_document || !m_spread || m_spread->GetIndex() < 0 || m_parts < kMinParts || m_parts > kMaxParts)
        return false;
    return Redo();
}

bool CCmdSplitMovie::Redo()
{
    m_duration = m_spread->GetDuration();
    // Integer division drops the remainder: 100 split into 3 gives parts of 33, 99 in all. Undo
    // therefore restores the stored duration instead of adding up the parts.
    const int part = m_duration / m_parts;
    m_spread->SetDuration(part);
    CKeyframeManager frames(*m_document);
    for (int n = 1; n < m_parts; ++n) {
        frames.InsertFrames(m_spread, 1, false, 1.0);
        m_document->GetSpread(m_spread->GetIndex() + 1)->SetDuration(part);
    }
    // A frame made last hands its duration to the one before: the split frame keeps its part all the same.
    m_spread->SetDuration(part);
    KeyFrameHelper::UpdateFrame(*m_document, m_spread->GetIndex());
    return true;
}

bool CCmdSplitMovie::Undo()
{
    const int index = m_spread->GetIndex();
    // The frames made by Redo directly follow the split one, so for 4 parts the 3 frames from
    // index + 1 on are deleted.
    CKeyframeManager(*m_document).DeleteFrames(index + 1, m_parts - 1);
    m_spread->RestoreDuration(m_duration);
    KeyFrameHelper::UpdateFrame(*m_document, index);
    return true;
}
