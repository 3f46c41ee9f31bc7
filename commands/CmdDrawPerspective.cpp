/*
 * Moves the selected objects to another perspective plane and, if asked, reshapes them to match.
 * The first InnerDo works out one transform per object and notes its old plane; a redo reuses the
 * transforms, and InnerUndo applies their inverses. Both records are matched to objects by
 * position, so the selection must keep its order between do and undo.
 */
#include "commands/CmdDrawPerspective.h"

#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/ProjectionLink.h"
#include "view/ProjectionSettings.h"
#include "document/Selection.h"

CCmdDrawPerspective::CCmdDrawPerspective(int targetPlane, bool project, unsigned descriptionId)
    : m_targetPlane(targetPlane), m_descriptionId(descriptionId), m_project(project ? 1 : 0)
{
}

CCmdDrawPerspective::CCmdDrawPerspective(const CCmdDrawPerspective& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_transforms(other.m_transforms),
      m_previousPlanes(other.m_previousPlanes), m_targetPlane(other.m_targetPlane),
      m_descriptionId(other.m_descriptionId), m_project(other.m_project)
{
}

CCmdDrawPerspective::~CCmdDrawPerspective() = default;

QString CCmdDrawPerspective::GetDescription(int) const { return LoadResString(m_descriptionId); }
bool CCmdDrawPerspective::CanUndo() const { return true; }
CPtr<OCCmd> CCmdDrawPerspective::Clone() const { return MakePtr<CCmdDrawPerspective>(*this); }

void CCmdDrawPerspective::InnerDo(CSelection& selection)
{
    // A redo makes the same change again rather than measuring anew from geometry that undo has rounded.
    if (GetMode() == Redoing && m_transforms.size() == selection.GetObjects().size()) {
        // The old planes noted by the first do are left as they are. A null object still uses up
        // its transform, so the ones after it stay in step.
        size_t next = 0;
        for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
            const O2DLtGeneral& t = m_transforms[next++];
            if (!object)
                continue;
            if (!t.IsIdentity())
                object->Transform(t);
            object->SetPerspective(m_targetPlane);
        }
        ProjectionLink::SelectionChanged();
        return;
    }
    m_transforms.clear();
    m_previousPlanes.clear();
    // Without settings each transform stays the identity, and only the plane number of the objects
    // changes.
    const ProjectionSettings* settings = m_project ? ProjectionLink::ActiveSettings() : nullptr;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        O2DLtGeneral t;
        if (!object) {
            // Null objects get placeholder entries, so that both lists stay as long as the
            // selection.
            m_transforms.push_back(t);
            m_previousPlanes.push_back(0);
            continue;
        }
        if (settings) {
            const CPoint centre = object->GetBounds().CenterPoint();
            const O2DLtGeneral from = ProjectionLink::PlaneTransform(*settings, object->GetPerspective(), centre);
            // A plane that flattens everything cannot be undone: such an object keeps its geometry.
            if (const std::optional<O2DLtGeneral> out = from.GetInverse()) {
                // Going from plane 1 to plane 2 first takes the object out of plane 1 and then
                // puts it into plane 2. Both steps use the centre measured before the change.
                t = *out;
                t += ProjectionLink::PlaneTransform(*settings, m_targetPlane, centre);
            }
        }
        m_transforms.push_back(t);
        // The old plane has to be read before SetPerspective overwrites it.
        m_previousPlanes.push_back(object->GetPerspective());
        if (!t.IsIdentity())
            object->Transform(t);
        object->SetPerspective(m_targetPlane);
    }
    ProjectionLink::SelectionChanged();
}

void CCmdDrawPerspective::InnerUndo(CSelection& selection)
{
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        // A selection longer than the records stops here instead of reading past their end.
        if (!OC_VERIFY(next < m_transforms.size() && next < m_previousPlanes.size()))
            break;
        if (!object) {
            ++next;
            continue;
        }
        const O2DLtGeneral& t = m_transforms[next];
        if (!t.IsIdentity()) {
            if (const std::optional<O2DLtGeneral> back = t.GetInverse())
                object->Transform(*back);
        }
        // The plane is put back even where the geometry was never changed.
        object->SetPerspective(m_previousPlanes[next]);
        ++next;
    }
    ProjectionLink::SelectionChanged();
}
