/*
 * Both ways in end in the view's InsertNewObject; only the one without Ctrl first removes the
 * selected sources, in a command group that closes when its scope ends.
 */
#include "text/ui/CurveTextInsert.h"

#include "document/CmdGroupScope.h"
#include "commands/CmdObjectRemove.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/CurveTextDo.h"
#include "platform/common/OCResString.h"
#include "view/ui/VantilView.h"

void InsertCurveTextIntoDocument(const CPtr<CCurveTextDo>& object, CVantilDoc& document, CVantilView& view,
                                 unsigned descriptionId, bool controlHeld)
{
    if (!object)
        return;
    const QString description = LoadResString(descriptionId);
    view.HideSelection(false, false);
    if (controlHeld) {
        if (view.CheckCurrentLayerEditable())
            view.InsertNewObject(&document, CPtr<CBaseDo>(object.get()), description, nullptr, false, false);
    } else {
        // One step: the sources go and the curve text comes, undone together.
        CCmdGroupScope group(&document, description);
        group.DoCommand(MakePtr<CCmdObjectRemove>(description, true));
        view.InsertNewObject(&document, CPtr<CBaseDo>(object.get()), description, nullptr, false, false);
    }
    // Both ways reach this, also when the layer is not editable and nothing was inserted, so the
    // selection hidden above comes back.
    view.ShowSelection(false);
}
