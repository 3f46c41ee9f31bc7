#include "commandtargets/BitmapCt.h"

#include "platform/gdi/Fill.h"
#include "attributes/IFillTable.h"
#include "decor/BitmapHslColourCommand.h"
#include "dialogs/PaletteCreatorDialog.h"
#include "document/BroadcastCodes.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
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

// The one selected picture (framed or not); null for none or several.
CPtr<CNewBitmapDo> OnlySelectedPicture(const CSelection* selection)
{
    if (!selection)
        return nullptr;
    CSelection::ObjectList pictures;
    selection->GetBitmaps(pictures, true);
    return pictures.size() == 1 ? pictures.front().Cast<CNewBitmapDo>() : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CBitmapCt, CBaseCt)
    ON_COMMAND(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnColourUsingHsl)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnUpdateColourUsingHsl)
    ON_COMMAND(CBitmapCt::kGeneratePalette, &CBitmapCt::OnGeneratePalette)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kGeneratePalette, &CBitmapCt::OnUpdateGeneratePalette)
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

void CBitmapCt::OnGeneratePalette()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CNewBitmapDo> picture = OnlySelectedPicture(GetSelection());
    const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
    if (!document || !bitmap)
        return;
    PaletteCreatorDialog dialog(bitmap, document);
    if (dialog.DoModal() != IDOK)
        return;
    IFillTable* palette = dialog.GetTargetPalette();
    if (!palette)
        return;
    if (dialog.GetClear())
        palette->RemoveAll();
    for (const std::uint32_t colour : dialog.GetColours())
        palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(colour)), QString());
    document->BroadcastHint(Broadcast::PaletteChanged);
}

void CBitmapCt::OnUpdateGeneratePalette(CCmdUI* ui) { ui->Enable(OnlySelectedPicture(GetSelection()) != nullptr); }
