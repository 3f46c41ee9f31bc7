#include "commands/CmdScaleMovie.h"

#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "render/ViewRedrawHint.h"

#include <cmath>

namespace {

constexpr unsigned kScaleStoryboardText = 307;   // "Scale Storyboard"

} // namespace

CCmdScaleMovie::CCmdScaleMovie(CVantilDoc* document, double factor) : m_document(document), m_factor(factor) {}

QString CCmdScaleMovie::GetDescription(int) const { return LoadResString(kScaleStoryboardText); }

bool CCmdScaleMovie::BaseDo(IOCCmdTarget*)
{
    if (!m_document || !(m_factor > 0) || !std::isfinite(m_factor))
        return false;
    return Redo();
}

bool CCmdScaleMovie::Redo()
{
    m_durations.clear();
    for (int f = 0; f + 1 < m_document->GetSpreadCount(); ++f) {
        const CPtr<CSpread> frame = m_document->GetSpread(f);
        m_durations.push_back(frame->GetDuration());
        frame->SetDuration(int(frame->GetDuration() * m_factor));
    }
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    return true;
}

bool CCmdScaleMovie::Undo()
{
    for (size_t f = 0; f < m_durations.size(); ++f) {
        if (const CPtr<CSpread> frame = m_document->GetSpread(int(f)))
            frame->RestoreDuration(m_durations[f]);
    }
    CViewRedrawHint redraw(CViewRedrawHint::kUndoMark);
    m_document->BroadcastHint(Broadcast::Redraw, &redraw);
    return true;
}
