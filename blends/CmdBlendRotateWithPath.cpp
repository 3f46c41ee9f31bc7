/*
 * Flips the rotate-with-path flag of one blend group and looks after the angles of its two key
 * objects. Doing and undoing both end in toggle, which reads the current state from the group, so
 * the command itself remembers nothing between runs. Object angles are in hundredths of a degree
 * and the group's stored ones in radians, so values are converted on the way in and out.
 */
#include "blends/CmdBlendRotateWithPath.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "document/Selection.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"

#include <cmath>

namespace {

constexpr unsigned kRotateWithPathText = 1196;
constexpr double kRadiansPerHundredth = 0.00017453292519943294;

CBlendDo* rotateOnlyBlend(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return dynamic_cast<CBlendDo*>(selection->GetObjects().front().get());
}

// Turns the object about centre by angle (hundredths of a degree) and books the turn.
void rotateTurnBy(CBaseDo& object, const CPoint& centre, int angle)
{
    if (angle == 0)
        return;
    object.Transform(O2DLtGeneral(centre, O2DLtRotate(angle)));
    object.RotateBy(angle);
}

// The cached geometry is refreshed first, since the bounds are read straight after it.
CPoint rotateCentreOf(CBaseDo& object)
{
    object.UpdateCachedGeometry();
    const CRect r = object.GetBounds();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Back to the angle stored in radians.
void rotateTurnBack(CBaseDo& object, double stored)
{
    // One centre serves both turns. Taken anew after the first, it could shift, because the bounds
    // of a turned object differ.
    const CPoint centre = rotateCentreOf(object);
    rotateTurnBy(object, centre, OCAngle::SafeSubtract(0, object.GetRotationAngle()));
    // Rounded, as the division seldom gives a whole number. An object now at 3000 with 0.7854
    // stored is first turned back to 0 and then by 4500, which is 45 degrees.
    rotateTurnBy(object, centre, int(std::lround(stored / kRadiansPerHundredth)));
}

} // namespace

CCmdBlendRotateWithPath::CCmdBlendRotateWithPath(CVantilDoc* document, int groupIndex)
    : m_groupIndex(groupIndex), m_document(document)
{
}

QString CCmdBlendRotateWithPath::GetDescription(int) const
{
    return LoadResString(kRotateWithPathText);
}

bool CCmdBlendRotateWithPath::CanApplyTo(const CSelection* selection) const
{
    const CBlendDo* blend = rotateOnlyBlend(selection);
    return m_document && blend && blend->GetGroupCount() > 0;
}

// The check comes first, so a target that fails it never reaches the base class and toggle.
bool CCmdBlendRotateWithPath::BaseDo(IOCCmdTarget* target)
{
    return CanBaseDo(target) && CCmdSelection::BaseDo(target);
}

void CCmdBlendRotateWithPath::InnerDo(CSelection& selection)
{
    toggle(selection);
}

void CCmdBlendRotateWithPath::InnerUndo(CSelection& selection)
{
    toggle(selection);
}

void CCmdBlendRotateWithPath::toggle(CSelection& selection)
{
    CBlendDo* blend = rotateOnlyBlend(&selection);
    if (!blend)
        return;
    // Of 2 groups, index 1 is used as given; index 3 becomes -1 and so means the edit group.
    const int index = m_groupIndex < blend->GetGroupCount() ? m_groupIndex : -1;
    const CPtr<CBlendGroup> group = index < 0 ? blend->GetEditGroup() : blend->GetGroup(index);
    if (!group || !group->GetStartObject() || !group->GetEndObject())
        return;
    const bool wasOn = group->GetRotateWithPath();
    CBaseDo& start = *group->GetStartObject();
    CBaseDo& end = *group->GetEndObject();
    // Switching off must read the stored angles before they are cleared to 0; switching on must
    // store them before the flag and the geometry update can affect the key objects.
    if (wasOn) {
        rotateTurnBack(start, group->GetFirstStoredAngle());
        rotateTurnBack(end, group->GetLastStoredAngle());
        group->SetStoredAngles(0.0, 0.0);
    } else {
        group->SetStoredAngles(start.GetRotationAngle() * kRadiansPerHundredth,
                               end.GetRotationAngle() * kRadiansPerHundredth);
    }
    group->SetRotateWithPath(!wasOn);
    // Follows the new flag, so that the update after it works from groups marked as out of date.
    blend->InvalidateGroups(nullptr);
    blend->UpdateCachedGeometry();
}
