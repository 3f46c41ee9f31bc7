#include "commands/CmdScale.h"

#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <cmath>

namespace {

constexpr unsigned kResizeText = 391;       // "Resize"
constexpr unsigned kResizeCropText = 1125;  // "Resize Crop"
// Factors closer than this count as equal for the aspect rule.
constexpr double kAspectTolerance = 0.0001;

int HalfSum(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); }

bool AnyKeepsAspectRatio(const CSelection& selection)
{
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object && object->KeepsAspectRatio())
            return true;
    }
    return false;
}

} // namespace

CCmdScale::CCmdScale(const O2DLtScale& factors, int anchorKind, int crop)
    : m_factors(factors), m_anchorKind(anchorKind), m_crop(crop)
{
}

CCmdScale::CCmdScale(const CCmdScale& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_factors(other.m_factors), m_anchorKind(other.m_anchorKind),
      m_crop(other.m_crop)
{
}

CCmdScale::~CCmdScale() = default;

QString CCmdScale::GetDescription(int) const { return LoadResString(m_crop ? kResizeCropText : kResizeText); }
CPtr<OCCmd> CCmdScale::Clone() const { return MakePtr<CCmdScale>(*this); }

CPoint CCmdScale::anchorOf(const CRect& frame) const
{
    switch (m_anchorKind) {
    case 0:
    case 1:
    case 3: return CPoint(frame.right, frame.bottom);
    case 2: return CPoint(frame.left, frame.bottom);
    case 4:
    case 6:
    case 7: return CPoint(frame.left, frame.top);
    case 5: return CPoint(frame.right, frame.top);
    case 8: return CPoint(HalfSum(frame.left, frame.right), HalfSum(frame.top, frame.bottom));
    default:
        OC_VERIFY(!"resize anchor kind out of range");
        return CPoint(frame.right, frame.bottom);
    }
}

O2DLtGeneral CCmdScale::computeTransform(CSelection& selection) const
{
    const CRect frame = selection.GetFrameRect();
    O2DLtGeneral scale(anchorOf(frame), m_factors);
    const double sx = m_factors.GetM11();
    const double sy = m_factors.GetM22();
    if (AnyKeepsAspectRatio(selection) && !m_factors.IsIdentity() && std::abs(sx - sy) > kAspectTolerance) {
        const double uniform = std::abs(sx - 1.0) > std::abs(sy - 1.0) ? sx : sy;
        const CPoint centre(HalfSum(frame.left, frame.right), HalfSum(frame.top, frame.bottom));
        scale = O2DLtGeneral(centre, O2DLtScale(uniform));
    }
    // In the object's own axes: back out of its transform, scale, and go back into it.
    const O2DLtGeneral object = selection.GetObjectTransform();
    const std::optional<O2DLtGeneral> out = object.GetInverse();
    if (!out)
        return O2DLtGeneral();
    O2DLtGeneral result = *out;
    result += scale;
    result += object;
    return result.IsInvertible() ? result : O2DLtGeneral();
}

void CCmdScale::InnerDo(CSelection& selection)
{
    m_transform = computeTransform(selection);
    m_records.clear();
    const O2DLtGeneral inverse = m_transform.GetInverse().value_or(O2DLtGeneral());
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        m_records.push_back(object->MakeTransformUndoRecord(inverse));
        object->Transform(m_transform);
    }
    selection.UpdateObjectSpreads(false);
}

void CCmdScale::InnerUndo(CSelection& selection)
{
    ApplyTransformUndoRecords(m_records);
    selection.UpdateObjectSpreads(false);
}

void ApplyTransformUndoRecords(const ObjectPositionList& records)
{
    for (const CPtr<CObjectPosition>& record : records) {
        const CPtr<CBaseDo>& object = record ? record->GetObject() : CPtr<CBaseDo>();
        if (!object || (!object->GetLayerLink() && !object->GetParentLink()))
            continue;
        object->ApplyTransformUndoRecord(*record);
    }
}
