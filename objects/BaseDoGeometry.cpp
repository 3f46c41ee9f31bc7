/*
 * Tests two drawing objects for overlap, cheaply by bounding box before the flattened outlines are
 * built and intersected, and turns transforms into undo records that ApplyPosition later plays
 * back.
 */
#include "objects/BaseDo.h"

#include "objects/ObjectPosition.h"
#include "platform/geom/O2DOutline.h"

namespace {

// Fine enough that objects which only come close do not count as overlapping.
constexpr int kOverlapFlatness = 100;

bool RectsMeet(const CRect& a, const CRect& b)
{
    // The comparisons are inclusive, so boxes that just share an edge, one ending at 10 and the
    // other starting at 10, still go on to the outline test.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

} // namespace

bool CBaseDo::KeepsAspectRatio() const { return false; }

bool CBaseDo::Overlaps(CBaseDo& other)
{
    if (&other == this)
        return true;
    if (!RectsMeet(GetBounds(), other.GetBounds()))
        return false;
    O2DOutline mine;
    O2DOutline theirs;
    GetFlatOutline(mine, kOverlapFlatness);
    other.GetFlatOutline(theirs, kOverlapFlatness);
    return mine.Intersects(theirs);
}

CPtr<CObjectPosition> CBaseDo::MakeTransformUndoRecord(const O2DLtGeneral& transform)
{
    return CObjectPosition::ForTransform(transform, CPtr<CBaseDo>(this));
}

void CBaseDo::ApplyTransformUndoRecord(const CObjectPosition& record) { ApplyPosition(record); }
