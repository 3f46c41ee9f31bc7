/*
 * Visits the selected objects depth first, each parent before its children and siblings from last
 * to first, and skips everything below an object when the callback answers false.
 */
#include "commands/AttributeWalk.h"

#include "animation/StateDo.h"
#include "objects/BaseDo.h"
#include "objects/DoContainer.h"
#include "document/Selection.h"

namespace {

void WalkAttributeSubtree(const CPtr<CBaseDo>& object, const std::function<bool(const CPtr<CBaseDo>&)>& visit)
{
    if (!object || !visit(object))
        return;
    // A state object passes attribute changes on to its current state: its states are walked like children.
    if (auto* states = dynamic_cast<CStateDo*>(object.get())) {
        // A state that is null is passed over by the check at the top of the function.
        for (int i = CStateDo::kStateCount - 1; i >= 0; --i)
            WalkAttributeSubtree(states->GetState(i), visit);
        // Returning here keeps a state object from being walked a second time should it also be a
        // CDoContainer.
        return;
    }
    auto* children = dynamic_cast<CDoContainer*>(object.get());
    if (!children)
        return;
    for (int i = children->GetCount() - 1; i >= 0; --i)
        WalkAttributeSubtree(children->GetChild(i), visit);
}

} // namespace

void WalkSelectionObjects(const CSelection& selection, const std::function<bool(const CPtr<CBaseDo>&)>& visit)
{
    const CSelection::ObjectList& objects = selection.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        WalkAttributeSubtree(*it, visit);
}
