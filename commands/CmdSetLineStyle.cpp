/*
 * Applies the masked attributes of one line style to the selected objects, and undoes this from a
 * record of their looks. InnerDo takes the record and then passes style and mask to each object;
 * InnerUndo leaves the whole restoring to m_oldLooks. CanMerge and Merge let a run of similar
 * changes share one record, the one taken by the first command.
 */
#include "commands/CmdSetLineStyle.h"

#include "commands/AttributeWalk.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyle.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kLineWeightText = 431;        // "Line Weight"
constexpr unsigned kLineBehindFillText = 33342;  // "Line behind fill"
constexpr unsigned kScaleLinesText = 33346;      // "Scale lines with %=ObjectName%"
constexpr unsigned kLineStyleText = 263;         // "Line Style"

} // namespace

CCmdSetLineStyle::CCmdSetLineStyle(const OrvexGDI::CLineStyle& style, unsigned mask)
    : m_style(style.Clone()), m_mask(mask)
{
}

CCmdSetLineStyle::CCmdSetLineStyle(const CCmdSetLineStyle& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_style(other.m_style->Clone()), m_mask(other.m_mask)
{
}

CCmdSetLineStyle::~CCmdSetLineStyle() = default;

QString CCmdSetLineStyle::GetDescription(int) const
{
    // These cases match a mask with exactly that one value; a mask that combines several falls to
    // the general text.
    switch (m_mask) {
    case OrvexGDI::CLineStyle::MaskWidth:
        return LoadResString(kLineWeightText);
    case OrvexGDI::CLineStyle::MaskBehindFill:
        return LoadResString(kLineBehindFillText);
    case OrvexGDI::CLineStyle::MaskScaleWithObject:
        return LoadResString(kScaleLinesText);
    default:
        return LoadResString(kLineStyleText);
    }
}

bool CCmdSetLineStyle::CanUndo() const { return true; }

bool CCmdSetLineStyle::CanMerge(const OCCmd* next) const
{
    if (!IsSameKindOnSameObjects(next))
        return false;
    const auto* other = dynamic_cast<const CCmdSetLineStyle*>(next);
    if (!other || other->m_mask != m_mask)
        return false;
    // The two styles may differ outside the mask and still fold, because those attributes are not
    // applied.
    return m_mask == OrvexGDI::CLineStyle::MaskWidth
        || m_style->IsEqualMasked(*other->m_style, static_cast<int>(m_mask));
}

bool CCmdSetLineStyle::Merge(OCCmd* next)
{
    auto* other = dynamic_cast<CCmdSetLineStyle*>(next);
    if (!OC_VERIFY(other))
        return false;
    // The mask needs no copying, since CanMerge accepts equal masks only.
    m_style = other->m_style->Clone();
    return true;
}

CPtr<OCCmd> CCmdSetLineStyle::Clone() const { return MakePtr<CCmdSetLineStyle>(*this); }

void CCmdSetLineStyle::InnerDo(CSelection& selection)
{
    // Has to come before the loop, because SetLineStyle changes the very lines that are recorded
    // here.
    m_oldLooks.Take(selection, LookPart::LineStyle);
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object)
            object->SetLineStyle(m_style.get(), m_mask);
    }
}

void CCmdSetLineStyle::InnerUndo(CSelection& selection)
{
    m_oldLooks.Restore(selection);
}
