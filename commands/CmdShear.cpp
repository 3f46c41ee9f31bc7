/*
 * Slants the selected objects with one combined transform, which is kept for undo.
 * computeTransform builds it from the selection's frame and object transform; InnerDo applies it
 * and InnerUndo applies its inverse. Each object also has the factor added to its shear value, and
 * undo subtracts it again.
 */
#include "commands/CmdShear.h"

#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtShearX.h"
#include "platform/geom/O2DLtShearY.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <cmath>
#include <numbers>

namespace {

constexpr unsigned kShearText = 661;   // "Shear"

// Summing as long long avoids overflow: 2000000000 and 2100000000 give 2050000000, though their
// sum does not fit a 32-bit int.
int ShearHalfSum(int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); }

} // namespace

// The angle counts hundredths of a degree: 4500 is 45 degrees, giving a factor of 1.
CCmdShear::CCmdShear(OCAngle angle, int kind)
    : m_factor(std::tan(angle.Get() * std::numbers::pi / 18000.0)), m_kind(kind)
{
}

CCmdShear::CCmdShear(Factor factor, int kind) : m_factor(factor.value), m_kind(kind) {}

CCmdShear::CCmdShear(const CCmdShear& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_factor(other.m_factor), m_kind(other.m_kind)
{
}

CCmdShear::~CCmdShear() = default;

QString CCmdShear::GetDescription(int) const { return LoadResString(kShearText); }
CPtr<OCCmd> CCmdShear::Clone() const { return MakePtr<CCmdShear>(*this); }

std::optional<O2DLtGeneral> CCmdShear::computeTransform(CSelection& selection) const
{
    const CRect frame = selection.GetFrameRect();
    const CPoint centre(ShearHalfSum(frame.left, frame.right), ShearHalfSum(frame.top, frame.bottom));
    const O2DLtShearX horizontal(m_factor);
    const O2DLtShearY vertical(m_factor);
    O2DLtGeneral shear;
    switch (m_kind) {
    case 0: shear = O2DLtGeneral(CPoint(frame.right, frame.bottom), horizontal); break;
    case 1: shear = O2DLtGeneral(CPoint(frame.right, frame.bottom), vertical); break;
    case 2: shear = O2DLtGeneral(CPoint(frame.left, frame.top), vertical); break;
    case 3: shear = O2DLtGeneral(CPoint(frame.left, frame.top), horizontal); break;
    case 4: shear = O2DLtGeneral(centre, horizontal); break;
    case 5: shear = O2DLtGeneral(centre, vertical); break;
    default:
        OC_VERIFY(!"shear kind out of range");
        return std::nullopt;
    }
    const O2DLtGeneral object = selection.GetObjectTransform();
    const std::optional<O2DLtGeneral> out = object.GetInverse();
    if (!out)
        return std::nullopt;
    // Read in order: take back the object transform, shear in the frame's own axes, then apply the
    // object transform again. Without the outer two steps a rotated selection would slant along
    // the wrong axes.
    O2DLtGeneral result = *out;
    result += shear;
    result += object;
    return result;
}

void CCmdShear::InnerDo(CSelection& selection)
{
    const std::optional<O2DLtGeneral> transform = computeTransform(selection);
    // A failed computation stores the identity, which makes a later undo return early.
    m_transform = transform.value_or(O2DLtGeneral());
    if (!transform || !m_transform.IsInvertible())
        return;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        object->Transform(m_transform);
        object->AddShearX(m_factor);
    }
    selection.UpdateObjectSpreads(false);
}

void CCmdShear::InnerUndo(CSelection& selection)
{
    // Uses the stored transform; computing it anew would start from the frame as already sheared.
    const std::optional<O2DLtGeneral> inverse = m_transform.GetInverse();
    if (!inverse || m_transform.IsIdentity())
        return;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        object->Transform(*inverse);
        object->AddShearX(-m_factor);
    }
    selection.UpdateObjectSpreads(false);
}
