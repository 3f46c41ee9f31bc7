/*
 * Provides the steps for bringing layout objects onto a page: copy them, register their stories,
 * scale them to the page and clip them to a rectangle. The steps work on plain object lists and
 * leave inserting the results to the caller. A separate pair of functions notes and restores each
 * spread's current layer.
 */
#include "commands/LayoutPlacement.h"

#include "commands/FitTransform.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "objects/StoryVisitors.h"

#include <algorithm>

namespace LayoutPlacement {

// Null objects and objects for which copy returns null are left out, so the result can be shorter
// than the layer's list and its indices need not match.
ObjectList CopyLayerObjects(const CLayer& layer, const std::function<CPtr<CBaseDo>(CBaseDo&)>& copy)
{
    ObjectList copies;
    for (const CPtr<CBaseDo>& object : layer.GetObjects()) {
        if (!object)
            continue;
        CPtr<CBaseDo> made = copy(*object);
        if (!made)
            continue;
        if (auto* frame = dynamic_cast<CClipFrameDo*>(made.get()))
            frame->SetUserFilled(false);
        copies.push_back(made);
    }
    return copies;
}

void RegisterStories(CVantilDoc& document, const ObjectList& copies)
{
    if (!document.GetTextRoot())
        return;
    CRegisterStoriesVisitor visitor(document.GetTextRoot());
    visitor.VisitRange(copies);
}

void FitToPage(const ObjectList& copies, const CRect& source, const CRect& page, bool cover)
{
    const O2DLtGeneral t = FitRectTransform(source, page, cover);
    // An identity transform would change nothing, so the copies are not touched.
    if (t.IsIdentity())
        return;
    for (const CPtr<CBaseDo>& copy : copies)
        copy->Transform(t);
}

CRect Intersection(const CRect& a, const CRect& b)
{
    // (0, 0, 100, 100) and (60, 20, 150, 80) give (60, 20, 100, 80). Disjoint rectangles give
    // crossed edges, which the next line turns into the zero rectangle.
    const CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    return r.IsRectEmpty() ? CRect() : r;
}

CPtr<CBaseDo> ClipToRect(const CPtr<CBaseDo>& object, const CRect& clip)
{
    // The frame's last child is its shape: the object shows through the rectangle.
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    O2DPolyCurve rectangle;
    rectangle.AddRect(clip);
    frame->Add(object);
    frame->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(rectangle)));
    return CPtr<CBaseDo>(frame.get());
}

CurrentLayers GetCurrentLayers(const CVantilDoc& document)
{
    CurrentLayers currents;
    // -1 keeps a missing spread's place in the list, so later entries still match their spread
    // index; restoring skips it.
    for (const CPtr<CSpread>& spread : document.GetSpreads())
        currents.push_back(spread ? spread->GetCurrentLayerIndex() : -1);
    return currents;
}

void RestoreCurrentLayers(const CVantilDoc& document, const CurrentLayers& currents)
{
    for (size_t i = 0; i < currents.size() && static_cast<int>(i) < document.GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = document.GetSpread(static_cast<int>(i));
        if (spread && currents[i] >= 0 && currents[i] < spread->GetLayerCount())
            spread->SetCurrentLayer(currents[i], false);
    }
}

} // namespace LayoutPlacement
