/*
 * Writes the masked attributes of one line style into the edges of the selected filled objects and
 * puts the old edges back on undo. InnerDo walks the selection twice, first to copy each edge into
 * m_oldEdges, then to change them. InnerUndo walks it again and hands the copies back by position,
 * so it relies on meeting the same filled objects in the same order.
 */
#include "commands/CmdSetEdgeStyle.h"

#include "commands/AttributeWalk.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyle.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kEdgeWeightText = 431;   // "Line Weight"
constexpr unsigned kEdgeStyleText = 263;    // "Line Style"

// The object's edge with the attributes in mask taken from style; an object without an edge starts from none.
void MergeEdgeStyle(CFilledDo& filled, const OrvexGDI::CLineStyle& style, unsigned mask)
{
    const OrvexGDI::CLineStyle* current = filled.GetEdge();
    const std::unique_ptr<OrvexGDI::CLineStyle> merged =
        OrvexGDI::CLineStyle::SetMasked(current ? *current : *OrvexGDI::CLineStyle::GetNull(), style,
                                        static_cast<int>(mask));
    filled.SetEdge(merged.get());
}

} // namespace

CCmdSetEdgeStyle::CCmdSetEdgeStyle(const OrvexGDI::CLineStyle& style, int extra, unsigned mask)
    : m_style(style.Clone()), m_extra(extra), m_mask(mask)
{
}

CCmdSetEdgeStyle::CCmdSetEdgeStyle(const CCmdSetEdgeStyle& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_style(other.m_style->Clone()), m_extra(other.m_extra),
      m_mask(other.m_mask)
{
}

CCmdSetEdgeStyle::~CCmdSetEdgeStyle() = default;

QString CCmdSetEdgeStyle::GetDescription(int) const
{
    // The whole mask is compared, so a width change combined with another attribute gets the style
    // text.
    return LoadResString(m_mask == OrvexGDI::CLineStyle::MaskWidth ? kEdgeWeightText : kEdgeStyleText);
}

bool CCmdSetEdgeStyle::CanUndo() const { return true; }

bool CCmdSetEdgeStyle::CanMerge(const OCCmd* next) const
{
    if (!IsSameKindOnSameObjects(next))
        return false;
    const auto* other = dynamic_cast<const CCmdSetEdgeStyle*>(next);
    if (!other || other->m_mask != m_mask)
        return false;
    // Width changes fold whatever their values, so 1, then 2, then 3 becomes one step; under
    // another mask the values set must agree.
    return m_mask == OrvexGDI::CLineStyle::MaskWidth
        || m_style->IsEqualMasked(*other->m_style, static_cast<int>(m_mask));
}

bool CCmdSetEdgeStyle::Merge(OCCmd* next)
{
    auto* other = dynamic_cast<CCmdSetEdgeStyle*>(next);
    if (!other || !other->m_style) {
        OCAssertFailed("CmdSetEdgeStyle", 91, "Merge without an edge style");
        return false;
    }
    // m_oldEdges stays as it was, so undoing the folded step returns to the edges before the first
    // change.
    m_style = other->m_style->Clone();
    return true;
}

CPtr<OCCmd> CCmdSetEdgeStyle::Clone() const { return MakePtr<CCmdSetEdgeStyle>(*this); }

void CCmdSetEdgeStyle::InnerDo(CSelection& selection)
{
    m_oldEdges.clear();
    if (selection.IsEmpty())
        return;
    WalkSelectionObjects(selection, [this](const CPtr<CBaseDo>& object) {
        // A filled object without an edge still gets an entry, a null one, which keeps later
        // positions in step.
        if (auto* filled = dynamic_cast<CFilledDo*>(object.get()))
            m_oldEdges.push_back(filled->GetEdge() ? filled->GetEdge()->Clone() : nullptr);
        return true;
    });
    // Containers pass the edge on to each child; filled objects take it themselves.
    WalkSelectionObjects(selection, [this](const CPtr<CBaseDo>& object) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        if (!filled)
            return true;
        MergeEdgeStyle(*filled, *m_style, m_mask);
        filled->InvalidateCachedGeometry();
        return false;
    });
}

void CCmdSetEdgeStyle::InnerUndo(CSelection& selection)
{
    size_t cursor = 0;
    WalkSelectionObjects(selection, [&](const CPtr<CBaseDo>& object) {
        auto* filled = dynamic_cast<CFilledDo*>(object.get());
        // The cursor moves on filled objects alone, matching how the entries were recorded; once
        // the entries run out, remaining objects keep their edge.
        if (filled && cursor < m_oldEdges.size()) {
            filled->SetEdge(m_oldEdges[cursor++].get());
            filled->InvalidateCachedGeometry();
        }
        return true;
    });
}
