/*
 * Exchanges the document's background spread with the one the command holds, or in an animation
 * toggles one frame's background role. BaseDo, Undo and Redo all end in Swap, which picks the
 * branch by document type. Outside animations m_spread carries the state from run to run:
 * afterwards it holds the background just replaced. In an animation m_spread stays the same frame,
 * and its animation mode tells which way to switch.
 */
#include "commands/CmdSetBackgroundSpread.h"

#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "render/PagesEditHint.h"

namespace {
constexpr unsigned kSetBackgroundSpreadText = 4;
constexpr int kBackgroundFrameMode = 2;
}

CCmdSetBackgroundSpread::CCmdSetBackgroundSpread(CVantilDoc* document, const CPtr<CSpread>& spread)
    : m_spread(spread), m_document(document)
{
}

QString CCmdSetBackgroundSpread::GetDescription(int) const { return LoadResString(kSetBackgroundSpreadText); }

bool CCmdSetBackgroundSpread::BaseDo(IOCCmdTarget*)
{
    Swap();
    return true;
}

bool CCmdSetBackgroundSpread::Undo()
{
    Swap();
    return true;
}

bool CCmdSetBackgroundSpread::Redo()
{
    Swap();
    return true;
}

void CCmdSetBackgroundSpread::Swap()
{
    if (!m_document)
        return;
    if (m_document->GetDocType() == CVantilDoc::TypeAnimation)
        toggleFrame();
    else
        swapBackground();
}

void CCmdSetBackgroundSpread::swapBackground()
{
    // Read before the flags change, because this is what the next run has to put back.
    const CPtr<CSpread> previous = m_document->GetMasterSpread(0);
    if (m_spread) {
        m_spread->SetMasterSpread(nullptr);
        m_spread->SetIsMasterSpread(true);
    }
    for (const CPtr<CSpread>& spread : m_document->GetSpreads()) {
        // Skipping m_spread keeps it from becoming its own master. With a null m_spread just the
        // null entries are skipped, so the spreads all lose both flag and master.
        if (!spread || spread == m_spread)
            continue;
        spread->SetIsMasterSpread(false);
        spread->SetMasterSpread(m_spread.get());
    }
    m_spread = previous;
    for (const int kind : {CPagesEditHint::GeometryChanged, CPagesEditHint::SpreadChanged}) {
        CPagesEditHint hint(kind);
        m_document->BroadcastHint(Broadcast::PagesEdited, &hint);
    }
}

void CCmdSetBackgroundSpread::toggleFrame()
{
    if (!m_spread)
        return;
    const int d = m_document->GetSpreadIndex(m_spread.get());
    if (!OC_VERIFY(d >= 0))
        return;
    const int count = m_document->GetSpreadCount();
    // Frames d + 1 to end - 1 depend on this frame; the next background frame ends the stretch.
    // With modes 0 2 0 0 2 and d = 1, end stops at 4, so frames 2 and 3 are repointed.
    int end = d + 1;
    while (end < count && m_document->GetSpread(end)->GetAnimationMode() != kBackgroundFrameMode)
        ++end;
    CSpread* lender = m_spread.get();
    if (m_spread->GetAnimationMode() == kBackgroundFrameMode) {
        // The frame stops lending itself: the frames it served go back to the background frame before it.
        lender = nullptr;
        for (int i = d - 1; i >= 0 && !lender; --i) {
            if (m_document->GetSpread(i)->GetAnimationMode() == kBackgroundFrameMode)
                lender = m_document->GetSpread(i).get();
        }
        m_spread->SetAnimationMode(0);
        m_spread->SetMasterSpread(lender);
    } else {
        m_spread->SetAnimationMode(kBackgroundFrameMode);
        m_spread->SetMasterSpread(nullptr);
    }
    for (int i = d + 1; i < end; ++i)
        m_document->GetSpread(i)->SetMasterSpread(lender);
}
