#include "document/Selection.h"

#include "objects/BaseDo.h"

void CSelection::TransformObjects(const O2DLtGeneral& t)
{
    const bool moveReference = GetCount() >= 2;
    // A single object's centre is its own; reading it would fix one the object did not have, and undo could not
    // take that away again.
    CPoint reference = moveReference ? GetReferencePoint() : CPoint();
    // A copy that shares the list: a transform that changes the selection leaves this walk alone.
    const CSharedObjectList objects = m_objects;
    for (const CPtr<CBaseDo>& object : objects) {
        if (object)
            object->Transform(t);
    }
    ChangeBookkeeping();
    if (!moveReference)
        return;
    t.ApplyTo(reference);
    // Bringing the bounds up to date recentres the point; the moved point is set after it.
    UpdateBounds();
    m_referencePoint = reference;
}

bool CSelection::HaveSameParent() const
{
    bool first = true;
    CBaseDo* common = nullptr;
    for (const CPtr<CBaseDo>& object : m_objects) {
        CBaseDo* parent = object ? object->GetParentLink() : nullptr;
        if (first) {
            common = parent;
            first = false;
        } else if (parent != common) {
            return false;
        }
    }
    return true;
}

// The object model has no picture frames or crop windows yet, so no selection holds their parts.
bool CSelection::HasCropWindowOrContent() const { return false; }
bool CSelection::IsFrameOutlineOnly() const { return false; }
