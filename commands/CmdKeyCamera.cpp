#include "commands/CmdKeyCamera.h"

#include "document/Selection.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtRotate.h"
#include "render/ObjectKinds.h"

#include <optional>

namespace {

constexpr unsigned kMoveKeyframeCameraText = 287;   // "Move Keyframe Camera"
constexpr int kFullTurn = 36000;

CPtr<CBaseDo> CameraOf(CSelection& selection)
{
    const CPtr<CBaseDo> first = selection.GetCount() > 0 ? selection.GetChild(0) : nullptr;
    return first && ObjectKind::Is(first.get(), ObjectKind::KeyCamera) ? first : nullptr;
}

CPoint CameraCentre(CBaseDo& camera)
{
    const CRect bounds = camera.GetBounds();
    return CPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

} // namespace

CCmdKeyCamera::CCmdKeyCamera() = default;

CCmdKeyCamera::CCmdKeyCamera(const CCmdKeyCamera& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_applied(other.m_applied), m_angle(other.m_angle)
{
}

QString CCmdKeyCamera::GetDescription(int) const { return LoadResString(kMoveKeyframeCameraText); }

CPtr<OCCmd> CCmdKeyCamera::Clone() const { return MakePtr<CCmdKeyCamera>(*this); }

void CCmdKeyCamera::InnerDo(CSelection& selection)
{
    m_applied.SetToIdentity();
    const CPtr<CBaseDo> camera = CameraOf(selection);
    const CSpread* spread = selection.GetSpread();
    if (!camera || !spread)
        return;
    m_angle = camera->GetRotationAngle();
    if (m_angle != 0) {
        m_applied = O2DLtGeneral(CameraCentre(*camera), O2DLtRotate(kFullTurn - m_angle));
        camera->Transform(m_applied);
        camera->RotateBy(kFullTurn - m_angle);
    }
    const O2DLtGeneral fit(spread->GetPagesRect(), camera->GetBounds());
    camera->Transform(fit);
    m_applied += fit;
}

void CCmdKeyCamera::InnerUndo(CSelection& selection)
{
    const CPtr<CBaseDo> camera = CameraOf(selection);
    const std::optional<O2DLtGeneral> back = m_applied.GetInverse();
    if (!camera || !back)
        return;
    camera->Transform(*back);
    camera->RotateBy(m_angle);
}
