#include "commands/CmdRotate.h"

#include "document/KeyFrameHelper.h"
#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"
#include "view/UndoEdit.h"

namespace {

constexpr unsigned kRotateText = 829;   // "Rotate"

bool RotatesOnPath(const CBaseDo& object) { return object.GetTweenOptions().GetRotateOnPath(); }

} // namespace

CCmdRotate::CCmdRotate(OCAngle angle, int pivotKind) : m_angle(angle), m_pivotKind(pivotKind) {}

CCmdRotate::CCmdRotate(const CCmdRotate& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_angle(other.m_angle), m_pivotKind(0),
      m_keyframePath(other.m_keyframePath), m_previousNormalAngle(other.m_previousNormalAngle)
{
}

CCmdRotate::~CCmdRotate() = default;

QString CCmdRotate::GetDescription(int) const { return LoadResString(kRotateText); }
CPtr<OCCmd> CCmdRotate::Clone() const { return MakePtr<CCmdRotate>(*this); }

CPoint CCmdRotate::pivotOf(CSelection& selection) const
{
    if (m_pivotKind == 0)
        return selection.GetReferencePoint();
    const CRect frame = selection.GetFrameRect();
    const int centreX = static_cast<int>((static_cast<long long>(frame.left) + frame.right) / 2);
    const int centreY = static_cast<int>((static_cast<long long>(frame.top) + frame.bottom) / 2);
    CPoint point;
    switch (m_pivotKind) {
    case 1: point = CPoint(centreX, centreY); break;
    case 2: point = CPoint(frame.left, frame.top); break;
    case 3: point = CPoint(frame.right, frame.top); break;
    case 4: point = CPoint(frame.left, frame.bottom); break;
    case 5: point = CPoint(frame.right, frame.bottom); break;
    case 6: point = CPoint(centreX, frame.top); break;
    case 7: point = CPoint(frame.left, centreY); break;
    case 8: point = CPoint(frame.right, centreY); break;
    case 9: point = CPoint(centreX, frame.bottom); break;
    default:
        OC_VERIFY(!"rotation pivot kind out of range");
        return CPoint(-1, -1);
    }
    selection.GetObjectTransform().ApplyTo(point);
    return point;
}

bool CCmdRotate::rotatesAlongKeyframes(const CSelection& selection) const
{
    const CVantilDoc* document = selection.GetDocument();
    if (selection.GetCount() != 1 || !document || !document->IsKeyframeAnimation() || !selection.HasKeyframedObject())
        return false;
    const CPtr<const CBaseDo> object = selection.GetChild(0);
    return object && RotatesOnPath(*object);
}

bool CCmdRotate::setRunAngle(const CSelection& selection, int angle)
{
    const CVantilDoc* document = selection.GetDocument();
    const CPtr<const CBaseDo> object = selection.GetChild(0);
    if (!document || !object)
        return false;
    const std::optional<std::pair<int, int>> run = KeyFrameHelper::GetObjectFrameSpan(*document, *object);
    const int own = selection.GetSpreadIndex();
    if (!run || own < 0)
        return false;
    auto memberOn = [&](int spread) {
        return KeyFrameHelper::GetRunMemberOnSpread(*object, document->GetSpread(spread).get());
    };
    for (int spread = own; spread >= run->first; --spread) {
        const CPtr<CBaseDo> copy = memberOn(spread);
        if (!copy || !RotatesOnPath(*copy))
            break;
        copy->SetNormalAngle(angle);
    }
    for (int spread = own + 1; spread <= run->second; ++spread) {
        const CPtr<CBaseDo> copy = memberOn(spread);
        if (!copy || !(RotatesOnPath(*copy) || spread == run->second))
            break;
        copy->SetNormalAngle(angle);
    }
    return true;
}

void CCmdRotate::InnerDo(CSelection& selection)
{
    // Turning back by the opposite angle would leave rounding behind: undo puts the stored state back.
    m_before.clear();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (CPtr<CBaseDo> saved = object ? object->Clone() : CPtr<CBaseDo>())
            m_before.emplace_back(object, std::move(saved));
    }
    m_pivot = pivotOf(selection);
    m_keyframePath = 0;
    if (rotatesAlongKeyframes(selection)) {
        m_keyframePath = 1;
        m_previousNormalAngle = selection.GetChild(0)->GetNormalAngle();
        setRunAngle(selection, OCAngle::SafeAdd(m_previousNormalAngle, m_angle));
    } else {
        selection.RotateAbout(m_pivot, m_angle);
    }
    selection.UpdateObjectSpreads(false);
}

void CCmdRotate::InnerUndo(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (m_keyframePath) {
        setRunAngle(selection, m_previousNormalAngle);
    } else if (document && !m_before.empty()) {
        bool reroute = false;
        for (const auto& [object, saved] : m_before)
            reroute = RestoreObjectState(*document, object, *saved) || reroute;
        if (reroute)
            document->BroadcastHint(Broadcast::RerouteConnectors);
    } else {
        selection.RotateAbout(m_pivot, OCAngle::SafeSubtract(0, m_angle));
    }
    selection.UpdateObjectSpreads(false);
}
