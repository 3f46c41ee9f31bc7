// What lies under a point or inside a rectangle of the drawing view: objects, guides and page hints. Points
// come in view space; each test turns them into the unrotated space of the spread under them and its pixel
// tolerance into view units at the current zoom.
#include "view/ui/VantilView.h"

#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DisplayOptions.h"
#include "document/Guides.h"
#include "document/PageHint.h"
#include "document/Preferences.h"
#include "document/VInvalidateGuides.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/PortholeDo.h"
#include "view/VHitTesterGuide.h"
#include "view/VHitTesterPoint.h"
#include "view/VHitTesterRect.h"
#include "view/SnappingManager.h"
#include "render/ViewRedrawHint.h"
#include "view/ViewSpaces.h"
#include "controls/RulerMan.h"

#include <algorithm>
#include <cstdlib>

void CVantilView::HitTestPoint(int& spreadIndex, std::vector<CPtr<CBaseDo>>& hits, const CPoint& viewPoint,
                               bool objectItself, bool allLayers, bool passThrough, bool artisticTextOnly,
                               bool boundsOnly) const
{
    const CViewSpaces spaces = GetSpaces();
    const CPoint point = spaces.ViewToSpreadPoint(viewPoint, spreadIndex);
    CVantilDoc* document = GetDocument();
    if (!document || !spaces.IsUsable() || spreadIndex < 0 || spreadIndex >= document->GetSpreadCount())
        return;
    const int tolerance = spaces.PixelsToView(kObjectHitPixels);
    CVHitTesterPoint tester(point, &hits, tolerance);
    tester.m_allLayers = allLayers || CPreferences::Instance()->IsEditAllLayers();
    tester.m_outlineOnly = m_displayMode == 0;
    tester.m_objectItself = objectItself;
    tester.m_passThrough = passThrough;
    tester.m_textOnly = artisticTextOnly;
    tester.m_boundsOnly = boundsOnly;
    tester.SetScope(GetSoloScope());
    tester.VisitSpreadAt(document->GetSpreads(), spreadIndex);
    if (hits.empty()) {
        tester.m_secondPass = true;
        tester.VisitSpreadAt(document->GetSpreads(), spreadIndex);
    }
    // A click on what a picture frame shows hits the frame. It takes the content's place, so the first hit
    // stays the one the pointer is over; the rest of the stack keeps its order.
    if (!hits.empty() && hits.front()) {
        CPtr<CBaseDo> frame = hits.front()->GetParent();
        if (frame && dynamic_cast<CPortholeDo*>(frame.get()))
            hits.front() = std::move(frame);
    }
}

void CVantilView::HitTestRect(int& spreadIndex, std::vector<CPtr<CBaseDo>>& hits, const CRect& viewRect,
                              bool objectItself, bool enclosedOnly, bool allLayers, bool withAncestors) const
{
    const CViewSpaces spaces = GetSpaces();
    const CRect rect = spaces.ViewToSpreadRect(viewRect, spreadIndex);
    CVantilDoc* document = GetDocument();
    if (!document || !spaces.IsUsable() || spreadIndex < 0 || spreadIndex >= document->GetSpreadCount())
        return;
    CVHitTesterRect tester(rect, &hits);
    tester.m_allLayers = allLayers || CPreferences::Instance()->IsEditAllLayers();
    tester.m_objectItself = objectItself;
    tester.m_enclosed = enclosedOnly;
    tester.m_withAncestors = withAncestors;
    tester.SetScope(GetSoloScope());
    tester.VisitSpreadAt(document->GetSpreads(), spreadIndex);
}

void CVantilView::HitTestGuide(int& spreadIndex, CGuides*& guides, int& guideIndex, const CPoint& viewPoint) const
{
    guides = nullptr;
    guideIndex = -1;
    const CViewSpaces spaces = GetSpaces();
    const CPoint point = spaces.ViewToSpreadPoint(viewPoint, spreadIndex);
    CVantilDoc* document = GetDocument();
    if (!document || !spaces.IsUsable() || spreadIndex < 0 || spreadIndex >= document->GetSpreadCount())
        return;
    CVHitTesterGuide tester(point, spaces.PixelsToView(kGuideHitPixels));
    tester.VisitSpreadAt(document->GetSpreads(), spreadIndex);
    guides = tester.GetHitGuides();
    guideIndex = tester.GetHitIndex();
}

void CVantilView::HitTestPageHints(int& spreadIndex, CPageHints*& hints, int& hintIndex,
                                   const CPoint& viewPoint) const
{
    hints = nullptr;
    hintIndex = -1;
    const CViewSpaces spaces = GetSpaces();
    spreadIndex = spaces.GetSpreadIndexAt(viewPoint);
    CVantilDoc* document = GetDocument();
    if (!document || !spaces.IsUsable() || spreadIndex < 0 || spreadIndex >= document->GetSpreadCount())
        return;
    const CPtr<CSpread> spread = document->GetSpread(spreadIndex);
    if (!spread)
        return;
    // The icons stand upright at their own pixel size on the rotated anchor points, as they are drawn; the
    // test follows the drawing, so a rotated view finds the icon under the pointer.
    const int side = spaces.PixelsToView(kPageHintPixels);
    const int index = HitTestPageHintsInView(spread->GetPageHints(), spaces.GetSpreadToTileTransform(spreadIndex, true),
                                             viewPoint, CSize(side, side));
    if (index < 0)
        return;
    hints = &spread->GetPageHints();
    hintIndex = index;
}

void CVantilView::GetObjectAt(CViewDropTarget& target, const CPoint& viewPoint) const
{
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    HitTestPoint(spread, hits, viewPoint);
    if (hits.empty())
        return;
    target.kind = 1;
    target.object = hits.front();
    target.spreadIndex = spread;
}

void CVantilView::GetObjectAtAccepting(CViewDropTarget& target, const CPoint& viewPoint) const
{
    CViewDropTarget found;
    GetObjectAt(found, viewPoint);
    if (found.object && found.object->SupportsAttribute(CBaseDo::kTextAttributeKind))
        target = std::move(found);
}

void CVantilView::GetDropTargetAt(CViewDropTarget& target, const CPoint& viewPoint) const
{
    int spread = -1;
    std::vector<CPtr<CBaseDo>> hits;
    HitTestPoint(spread, hits, viewPoint);
    if (hits.empty()) {
        target = CViewDropTarget{};
        return;
    }
    target.kind = 1;
    target.object = hits.front();
    target.spreadIndex = spread;
}

void CVantilView::ApplyDisplayOptions(const CDisplayOptions& options)
{
    // A snapping preference changed (Arrange > Snapping, the Options dialog): this view snaps as it now says.
    if (options.snapping)
        m_snapping->ReloadOptions();
    // View > Rulers: the page area takes the rulers' room back, or gives it up again.
    if (options.rulers) {
        m_rulers->Show(*options.rulers);
        UpdateBorders();
        LayoutRulers();
    }
    if (options.scrollbars)
        ShowScrollBars(*options.scrollbars);
    if (options.rulers || options.scrollbars || options.grid || options.guides || options.pageHints
        || options.redraw)
        InvalidateEverything();
    if (!options.snappingGuides)
        return;
    // The guide is forgotten, so that it does not come back when they are turned on again. Turned off, the
    // overlay is cleared whole (the guide may lie outside what the tool counts as its own) and the tool draws
    // its part again, as when the tool changes.
    m_snapping->ClearFeedback();
    if (*options.snappingGuides || !m_mouseTool)
        return;
    clearToolOverlay();
    m_mouseTool->RedrawOverlay();
}

CRect CVantilView::GetSnapFeedbackRect() const
{
    CRect result;
    if (!m_mouseTool || !m_mouseTool->UsesSnapFeedback() || !m_snapping->IsOn() || !m_snapping->SnapsToObjects())
        return result;
    const CViewSpaces spaces = GetSpaces();
    const int grow = spaces.PixelsToView(5);
    const O2DLtGeneral toView = spaces.GetSpreadToTileTransform(m_currentSpread, true);
    for (const auto& line : {m_snapping->GetHorizontalFeedback(), m_snapping->GetVerticalFeedback()}) {
        if (!line)
            continue;
        for (const CPoint& end : {line->first, line->second}) {
            CRect box(end, end);
            box.InflateRect(grow, grow);
            toView.ApplyToMaxRect(box);
            result.UnionRect(result, box);
        }
    }
    return result;
}

void CVantilView::InvalidateGuideLine(int spreadIndex, CGuides* guides, int guideIndex)
{
    CVantilDoc* document = GetDocument();
    if (!document || !guides || guideIndex < 0 || guideIndex >= static_cast<int>(guides->GetPositions().size()))
        return;
    CSize pixel(1, 1);
    GetScreenToSpreadTransform(spreadIndex, false).ApplyTo(pixel);
    CRect line = guides->GetGuideRect(guideIndex);
    line.InflateRect(std::max<LONG>(std::abs(pixel.cx), 1), std::max<LONG>(std::abs(pixel.cy), 1));
    const CCmdGroupScope group(document);
    CViewRedrawHint redraw(CViewRedrawHint::kArea, CSpreadRect(spreadIndex, line, true));
    document->BroadcastHint(Broadcast::RedrawArea, &redraw);
}

void CVantilView::InvalidatePageHint(int spreadIndex, CPageHints* hints, int hintIndex)
{
    CVantilDoc* document = GetDocument();
    if (!document || !hints || hintIndex < 0 || hintIndex >= static_cast<int>(hints->GetHints().size()))
        return;
    const CPtr<CPageHint>& hint = hints->GetHints()[hintIndex];
    if (!hint)
        return;
    CSize square(kPageHintPixels, kPageHintPixels);
    GetScreenToSpreadTransform(spreadIndex, false).ApplyTo(square);
    square = CSize(std::abs(square.cx), std::abs(square.cy));
    {
        const CCmdGroupScope group(document);
        CViewRedrawHint redraw(CViewRedrawHint::kArea,
                               CSpreadRect(spreadIndex, CRect(hint->GetPosition(), square), true));
        document->BroadcastHint(Broadcast::RedrawArea, &redraw);
    }
    RedrawIfNeeded();
}

void CVantilView::InvalidateAllPageHints()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    for (int spread = 0; spread < document->GetSpreadCount(); ++spread) {
        const CPtr<CSpread> each = document->GetSpread(spread);
        if (!each)
            continue;
        CPageHints& hints = each->GetPageHints();
        for (int i = 0; i < static_cast<int>(hints.GetHints().size()); ++i)
            InvalidatePageHint(spread, &hints, i);
    }
}

void CVantilView::InvalidateGuides()
{
    CVantilDoc* document = GetDocument();
    const CViewSpaces spaces = GetSpaces();
    if (!document || !spaces.IsUsable())
        return;
    const CRect shown = GetPaperClientRect();
    const CCmdGroupScope group(document);
    for (const int spread : spaces.GetSpreadsInRect(shown)) {
        if (spread < 0 || spread >= document->GetSpreadCount())
            continue;
        CSize pixel(1, 1);
        GetScreenToSpreadTransform(spread, false).ApplyTo(pixel);
        CVInvalidateGuides visitor(CSize(std::max<LONG>(std::abs(pixel.cx), 1), std::max<LONG>(std::abs(pixel.cy), 1)));
        visitor.VisitSpreadAt(document->GetSpreads(), spread);
    }
}
