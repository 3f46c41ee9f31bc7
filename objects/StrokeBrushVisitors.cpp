/*
 * Walks an object tree and hands the stroke line styles it meets to an operation of the concrete
 * visitor. VisitObject sends a container's children back through VisitObject, then deals with the
 * object's own line and, if VisitsEdges allows, its edge. The brush visitors compare, replace or
 * collect what they meet by brush ID; the pressure-profile visitor walks the same way but takes
 * every kind of line style. Results pile up in the visitor and are not cleared between walks.
 */
#include "objects/StrokeBrushVisitors.h"

#include "objects/DoContainer.h"
#include "objects/FilledDo.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Stroke.h"
#include "platform/gdi/Stroke_Brush.h"

#include <algorithm>
#include <utility>

namespace {

// Children first to last, each through the visitor's own per-object operation.
void VisitStrokeChildren(CObjectVisitor& visitor, CDoContainer* container)
{
    if (!container)
        return;
    for (int i = 0; i < container->GetCount(); ++i) {
        if (const CPtr<CBaseDo> child = container->GetChild(i))
            visitor.VisitObject(child);
    }
}

// Falls back to the ID kept in the stroke when no brush object is attached, so such strokes can
// still be compared.
OCCryptoID BrushIdOf(const OrvexGDI::CLineStyleStroke& style)
{
    const CStroke_Brush* brush = style.GetStroke().GetBrush();
    return brush ? brush->GetID() : style.GetStroke().GetBrushID();
}

} // namespace

CObjectStrokeBrushVisitorBase::CObjectStrokeBrushVisitorBase()
{
    // Containers are entered by VisitObject itself; shown to it again by the walk they would be counted twice.
    SetVisitContainers(false);
}

void CObjectStrokeBrushVisitorBase::VisitChildren(CDoContainer* container) { VisitStrokeChildren(*this, container); }

void CObjectStrokeBrushVisitorBase::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildren(container);
    // There is no return after the children: an object that is both a container and a filled
    // object still has its own line to handle.
    auto* filled = dynamic_cast<CFilledDo*>(object.get());
    if (!filled)
        return;
    if (auto* style = dynamic_cast<OrvexGDI::CLineStyleStroke*>(filled->GetLineStyle()))
        VisitStrokeBrush(*filled, *style);
    // The object owns its edge; only the edge's brush link is touched through it.
    if (VisitsEdges())
        if (auto* edge = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(filled->GetEdge()))
            VisitStrokeBrush(*filled, const_cast<OrvexGDI::CLineStyleStroke&>(*edge));
}

void CObjectStrokeBrushUIVisitor::VisitStrokeBrush(CFilledDo& object, OrvexGDI::CLineStyleStroke& style)
{
    if (m_mixed)
        return;
    if (!m_first) {
        m_first = &object;
        return;
    }
    const OrvexGDI::CFill* firstFill = m_first->GetPenFill();
    const OrvexGDI::CFill* fill = object.GetPenFill();
    // Both fills must be null or both present before they are compared, so a null one is not
    // dereferenced. Two nulls count as the same; one null makes the selection mixed.
    const bool sameFill = (firstFill == nullptr) == (fill == nullptr) && (!fill || *firstFill == *fill);
    // This visitor does not meet edges, so the line style read here is the one m_first was met
    // with.
    const auto* firstStyle = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(m_first->GetLineStyle());
    const bool sameBrush = firstStyle && BrushIdOf(*firstStyle) == BrushIdOf(style);
    m_mixed = !sameFill || !sameBrush;
}

void CObjectStrokeBrushUpdateVisitor::VisitStrokeBrush(CFilledDo&, OrvexGDI::CLineStyleStroke& style)
{
    // Matching is by ID, not by pointer, so a stroke that holds only the ID gets the replacement
    // too.
    if (!(BrushIdOf(style) == m_id))
        return;
    style.GetStroke().SetBrush(CPtr<CStroke_Brush>(m_replacement));
    m_changed = true;
}

// Comparing with the last listed object is enough, because an object's line and edge are visited
// one right after the other.
void CObjectStrokeBrushIDVisitor::VisitStrokeBrush(CFilledDo& object, OrvexGDI::CLineStyleStroke& style)
{
    CStroke_Brush* brush = style.GetStroke().GetBrush();
    // A stroke that has only a brush ID is left out of all three lists.
    if (!brush)
        return;
    // An object whose line and edge both have brushes is listed once.
    if (m_objects.empty() || m_objects.back() != &object)
        m_objects.push_back(&object);
    if (Contains(brush->GetID()))
        return;
    // Both lists grow together, so the same index gives an ID and its brush.
    m_ids.push_back(brush->GetID());
    m_brushes.push_back(brush);
}

bool CObjectStrokeBrushIDVisitor::Contains(const OCCryptoID& id) const
{
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

CPressureProfileUpdateVisitor::CPressureProfileUpdateVisitor(const OrvexGDI::CPressureProfile* profile,
                                                             BeforeChange beforeChange)
    : m_profile(profile), m_beforeChange(std::move(beforeChange))
{
    SetVisitContainers(false);
}

void CPressureProfileUpdateVisitor::VisitChildren(CDoContainer* container) { VisitStrokeChildren(*this, container); }

void CPressureProfileUpdateVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildren(container);
    auto* filled = dynamic_cast<CFilledDo*>(object.get());
    if (!filled)
        return;
    if (OrvexGDI::CLineStyle* style = filled->GetLineStyle()) {
        if (m_beforeChange)
            m_beforeChange(object, *style);
        style->SetPressureProfile(m_profile);
        // The style was changed in place, so the object has to be told to drop geometry built with
        // the old profile.
        filled->InvalidateCachedGeometry();
    }
}
