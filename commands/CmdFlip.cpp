#include "commands/CmdFlip.h"

#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kHorizontalFlipText = 827;   // "Horizontal Flip"
constexpr unsigned kVerticalFlipText = 828;     // "Vertical Flip"

} // namespace

CCmdFlip::CCmdFlip(int vertical) : m_vertical(vertical) {}
CCmdFlip::CCmdFlip(const CCmdFlip& other) : Kernel::CRefCount(), CCmdTransformBase(other), m_vertical(other.m_vertical) {}
CCmdFlip::~CCmdFlip() = default;

QString CCmdFlip::GetDescription(int) const
{
    return LoadResString(m_vertical ? kVerticalFlipText : kHorizontalFlipText);
}

CPtr<OCCmd> CCmdFlip::Clone() const { return MakePtr<CCmdFlip>(*this); }

void CCmdFlip::InnerDo(CSelection& selection)
{
    selection.MarkChanged(false);
    const CRect bounds = selection.GetBounds();
    const CRect mirrored = m_vertical ? CRect(bounds.left, bounds.bottom, bounds.right, bounds.top)
                                      : CRect(bounds.right, bounds.top, bounds.left, bounds.bottom);
    selection.TransformObjects(O2DLtGeneral(bounds, mirrored));
}

void CCmdFlip::InnerUndo(CSelection& selection) { InnerDo(selection); }
