// CSpread: the text-wrap pass that lets the frame texts of a spread flow around its wrap objects.
#include "document/Spread.h"

#include "document/BroadcastCodes.h"
#include "render/SpreadRect.h"
#include "document/VantilDoc.h"
#include "objects/FrameTextDo.h"
#include "objects/ObjectVisitor.h"
#include "render/ViewRedrawHint.h"

#include <algorithm>

namespace {

// Collects, in visiting order, the objects with a wrap style and the frame texts of a spread.
class WrapShapeVisitor : public CObjectVisitor {
public:
    void VisitObject(const CPtr<CBaseDo>& object) override
    {
        if (!object)
            return;
        // The two tests are independent, so a frame text that has a wrap style itself lands in
        // both lists.
        if (object->GetWrapOutlineRecord().GetStyle() != 0)
            wrapObjects.push_back(object);
        if (auto* frame = dynamic_cast<CFrameTextDo*>(object.get()))
            frameTexts.emplace_back(frame);
    }

    std::vector<CPtr<CBaseDo>> wrapObjects;
    std::vector<CPtr<CFrameTextDo>> frameTexts;
};

} // namespace

CRect CSpread::UpdateTextWrapFor(const std::vector<CPtr<CBaseDo>>* edited, bool redraw)
{
    if (!edited)
        return UpdateTextWrap(true, nullptr, redraw);
    WrapShapeVisitor visitor;
    // Null entries and objects of other spreads are passed over. Visiting the whole tree lets a
    // wrap object nested inside an edited one count too.
    for (const CPtr<CBaseDo>& object : *edited) {
        if (object && object->GetSpread() == this)
            visitor.VisitObjectTree(object);
    }
    // One changed wrap object can affect the flow of any frame text, so the edited list is no
    // longer enough.
    if (!visitor.wrapObjects.empty())
        return UpdateTextWrap(true, nullptr, redraw);
    if (visitor.frameTexts.empty())
        return CRect();
    return UpdateTextWrap(false, &visitor.frameTexts, redraw);
}

CRect CSpread::UpdateTextWrap(bool all, const std::vector<CPtr<CFrameTextDo>>* frameTexts, bool redraw)
{
    // The whole spread is visited even when only listed texts are updated, because each of them
    // needs all the wrap objects.
    WrapShapeVisitor visitor;
    visitor.VisitSpread(this);
    const std::vector<CPtr<CFrameTextDo>>& chosen = all || !frameTexts ? visitor.frameTexts : *frameTexts;
    CRect changed;
    for (const CPtr<CFrameTextDo>& frame : chosen) {
        if (!frame)
            continue;
        const bool hadShapes = frame->GetWrapShapeCount() > 0;
        frame->ClearWrapShapes(true);
        // A frame text with a wrap style is among the wrap objects; the pointer comparison keeps
        // it from flowing around itself.
        for (const CPtr<CBaseDo>& object : visitor.wrapObjects)
            if (object.get() != frame.get())
                frame->AddWrapShape(*object);
        frame->ApplyWrapShapes();
        // Only a text with no shapes before and none now is unchanged. One that goes from 2 shapes
        // to 0 must still be laid out again and redrawn, which is why the count is taken before
        // clearing.
        if (!hadShapes && frame->GetWrapShapeCount() == 0)
            continue;
        frame->InvalidateCachedGeometry();
        changed.UnionRect(changed, frame->GetRenderBounds());
    }
    if (redraw && !changed.IsRectEmpty() && GetDocument()) {
        CViewRedrawHint hint(CViewRedrawHint::kArea, CSpreadRect(GetIndex(), changed, true));
        GetDocument()->BroadcastHint(Broadcast::RedrawArea, &hint);
    }
    return changed;
}
