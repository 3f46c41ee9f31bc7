// When Instant 3D may be chosen, and what choosing it does to the selection first.
#include "commandtargets/ToolCt.h"

#include "commands/CmdInstant3d.h"
#include "dialogs/Instant3dDlg.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "platform/threed/Parameters.h"
#include "platform/uicore/CmdUI.h"
#include "tools/Instant3dMt.h"
#include "view/ui/VantilView.h"

namespace {

// An object that has a solid of its own and a closed shape to make it from.
bool instant3dTakes(CBaseDo& object)
{
    return object.Get3dEffects() && object.Supports3dEffects();
}

} // namespace

bool CToolCt::CanApplyInstant3d()
{
    CSelection* selection = GetSelection();
    if (!selection || selection->IsEmpty() || selection->HasObjectInContainer() || selection->IsSingleEmptyText())
        return false;
    return TestSelectedObjects(instant3dTakes, false);
}

void CToolCt::OnUpdateInstant3dTool(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    if (selection && (selection->HasMovieClip() || selection->HasKeyCamera())) {
        ui->Enable(FALSE);
        return;
    }
    ui->Enable(CanApplyInstant3d() ? TRUE : FALSE);
    ui->SetCheck(isCurrentClass("CInstant3dMt") ? 1 : 0);
}

bool CToolCt::prepareInstant3d()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || !TestSelectedObjects(instant3dTakes, true))
        return false;
    bool anyFlat = false;
    for (const CPtr<CBaseDo>& object : selection->GetObjects())
        anyFlat = anyFlat || (object && !object->Has3dEffects());
    if (anyFlat) {
        const O3dApplet::Parameters parameters;
        document->DoCommand(MakePtr<CCmdInstant3d>(CCmdInstant3d::On, CDo3dBaseEffects::ToBlock(parameters), false),
                            selection);
    }
    return true;
}

void CToolCt::OnUpdateInstant3dDialog(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    const bool blocked = selection && (selection->HasMovieClip() || selection->HasKeyCamera());
    ui->Enable(!blocked && CanApplyInstant3d() ? TRUE : FALSE);
}

void CToolCt::OnInstant3dDialog()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || !CanApplyInstant3d())
        return;
    CVantilView* view = GetView();
    CInstant3dDlg dialog(view ? view->GetWidget() : nullptr, *document, *selection);
    dialog.DoModal();
}
