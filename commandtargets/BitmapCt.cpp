#include "commandtargets/BitmapCt.h"

#include "platform/gdi/Fill.h"
#include "decor/BitmapHslColourCommand.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/uicore/CmdUI.h"

namespace {

// Whether a picture of the selection carries a fill to recolour with, which the HSL option acts on.
bool SomePictureHasRecolourFill(const CSelection& selection)
{
    CSelection::ObjectList pictures;
    selection.GetBitmaps(pictures, true);
    for (const CPtr<CBaseDo>& picture : pictures) {
        const OrvexGDI::CFill* fill = picture->GetBrushFill(false, false);
        if (fill && !fill->IsNone())
            return true;
    }
    return false;
}

} // namespace

BEGIN_MESSAGE_MAP(CBitmapCt, CBaseCt)
    ON_COMMAND(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnColourUsingHsl)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnUpdateColourUsingHsl)
END_MESSAGE_MAP()

CBitmapCt::CBitmapCt() = default;

CBitmapCt::~CBitmapCt() = default;

void CBitmapCt::OnColourUsingHsl()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection)
        return;
    const bool value = !BitmapHslColourCommand::AllPicturesUseHsl(*selection);
    const CPtr<OCCmd> command(MakePtr<BitmapHslColourCommand>(value));
    // Without a picture there is nothing to switch, and no step to keep.
    if (command->CanBaseDo(selection))
        document->DoCommand(command, selection);
}

void CBitmapCt::OnUpdateColourUsingHsl(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    ui->Enable(TRUE);
    ui->SetCheck(!selection || BitmapHslColourCommand::AllPicturesUseHsl(*selection) ? 1 : 0);
    ui->SetVisible(selection && SomePictureHasRecolourFill(*selection));
}
