// Text Flow (command 1602) of the text command target: the frame settings of the one selected object with text,
// edited in the dialog its kind of text takes, and applied as one undo step.
#include "commandtargets/TextCt.h"

#include "dialogs/TextFrameArtisticDlg.h"
#include "dialogs/TextFrameDlg.h"
#include "document/DrawingScale.h"
#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "objects/FilledDo.h"
#include "platform/uicore/CmdUI.h"
#include "text/TextAtt.h"
#include "text/TextAttAtts.h"
#include "view/ui/VantilView.h"

namespace {

// The one selected filled object that carries text; null otherwise.
CPtr<CBaseDo> TextFlowObjectOf(CSelection* selection)
{
    CPtr<CBaseDo> object;
    if (!selection || selection->GetCount() != 1 || !selection->GetObjectAt(object, 0) || !object)
        return nullptr;
    if (!dynamic_cast<CFilledDo*>(object.get()) || !object->GetTextAtts())
        return nullptr;
    return object;
}

} // namespace

void CTextCt::OnUpdateTextFlow(CCmdUI* cmdUI)
{
    cmdUI->Enable(TextFlowObjectOf(GetSelection()) != nullptr);
}

void CTextCt::ShowTextFlowDialog()
{
    const CPtr<CBaseDo> object = TextFlowObjectOf(GetSelection());
    CTextAtt* text = object ? object->GetTextAtts() : nullptr;
    if (!text)
        return;
    int unit = 0;
    double factor = 1.0;
    GetUnitScale(unit, factor);
    const int unitId = DrawingScaleUnitId(unit);
    CVantilView* view = GetView();
    QWidget* parent = view ? view->GetWidget() : nullptr;
    const CTextAttAtts current = text->GetFrameAtts();
    CTextAttAtts settings;
    std::uint32_t mask = 0;
    if (object->IsTextObject()) {
        CTextFrameArtisticDlg dialog(current, object->IsArtisticText(), unitId, parent);
        if (dialog.DoModal() != IDOK)
            return;
        dialog.ApplyTo(settings, mask);
    } else {
        CTextFrameDlg dialog(current, unitId, parent);
        if (dialog.DoModal() != IDOK)
            return;
        dialog.ApplyTo(settings, mask);
    }
    ApplyTextFrameSettings(settings, mask);
}
