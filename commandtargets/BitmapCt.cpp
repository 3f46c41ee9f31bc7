#include "commandtargets/BitmapCt.h"

#include "platform/gdi/Fill.h"
#include "attributes/IFillTable.h"
#include "decor/BitmapHslColourCommand.h"
#include "dialogs/ImagePropertiesDlg.h"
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
#include "commands/CmdReplaceObject.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/CropperStudio.h"
#include "view/DocChangeScope.h"

#include <QApplication>

#include <cmath>
#include <optional>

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

constexpr unsigned kPhotoCutoutText = 1049;   // "Photo Cutout"
constexpr COLORREF kCropOutlineGrey = 0x808080;

// The picture the single selected object stands for, when its pixels are at hand; null otherwise.
CPtr<CNewBitmapDo> CroppablePicture(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    const CPtr<CNewBitmapDo> picture = GetSelectedBitmap(*selection).Cast<CNewBitmapDo>();
    const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
    return resource && resource->GetLtBitmap() ? picture : nullptr;
}

// The oval drawn on the bitmap's pixels, as an outline where the picture lies on the page.
CPtr<CBaseDo> CropOutlineOn(CNewBitmapDo& picture, const CRect& pixels, const CSize& bitmapSize)
{
    const CRect box = picture.GetBox();
    const auto x = [&](LONG px) { return LONG(box.left + std::llround(double(px) * box.Width() / bitmapSize.cx)); };
    const auto y = [&](LONG py) { return LONG(box.top + std::llround(double(py) * box.Height() / bitmapSize.cy)); };
    const CRect oval(x(pixels.left), y(pixels.top), x(pixels.right), y(pixels.bottom));
    O2DCurve curve;
    curve.AppendEllipse(oval.Width() / 2, oval.Height() / 2, 0, -36000, oval.CenterPoint().x, oval.CenterPoint().y,
                        false);
    curve.AddClose();
    CPtr<CPolyCurveDo> outline = MakePtr<CPolyCurveDo>(curve);
    outline->Transform(picture.GetLocalTransform());
    const OrvexGDI::CFillSolid grey(kCropOutlineGrey, QString());
    outline->SetBrushFill(&grey, false, true);
    return CPtr<CBaseDo>(outline);
}

} // namespace

BEGIN_MESSAGE_MAP(CBitmapCt, CBaseCt)
    ON_COMMAND(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnColourUsingHsl)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnUpdateColourUsingHsl)
    ON_COMMAND(CBitmapCt::kGeneratePalette, &CBitmapCt::OnGeneratePalette)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kGeneratePalette, &CBitmapCt::OnUpdateGeneratePalette)
    ON_COMMAND(CBitmapCt::kCropPicture, &CBitmapCt::OnCropPicture)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kCropPicture, &CBitmapCt::OnUpdateCropPicture)
    ON_COMMAND(CBitmapCt::kPictureProperties, &CBitmapCt::OnPictureProperties)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kPictureProperties, &CBitmapCt::OnUpdatePictureProperties)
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

void CBitmapCt::OnUpdateCropPicture(CCmdUI* ui) { ui->Enable(CroppablePicture(GetSelection()) != nullptr); }

void CBitmapCt::OnCropPicture()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const CPtr<CNewBitmapDo> picture = CroppablePicture(selection);
    if (!document || !picture)
        return;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = picture->GetBitmapResource()->GetLtBitmap();
    OrvexCrop::CCropperStudio cropper(QApplication::activeWindow());
    cropper.SetCropOutlineMode(true);
    cropper.SetSourceImage(bitmap);
    const std::optional<CRect> kept = cropper.DoImage() ? cropper.GetCropOutline() : std::nullopt;
    if (cropper.GetOutputType() != OrvexCrop::CCropperStudio::OutputCropOutline || !kept)
        return;
    // The picture, framed or not, gives way to a new picture frame showing it through the outline.
    const CPtr<CBaseDo> parent = picture->GetParent();
    const CPtr<CBaseDo> replaced = parent && dynamic_cast<CPortholeDo*>(parent.get()) ? parent : CPtr<CBaseDo>(picture);
    CPtr<CPortholeDo> frame = MakePtr<CPortholeDo>();
    frame->Add(picture->Clone());
    frame->Add(CropOutlineOn(*picture, *kept, CSize(bitmap->GetWidth(), bitmap->GetHeight())));
    frame->SetOrder(0);
    frame->SetStyle(CPortholeDo::Cropped);
    const CPtr<CBaseDo> made(frame);
    const int spread = selection->GetSpreadIndex();
    if (!document->DoCommand(MakePtr<CCmdReplaceObject>(made, replaced, LoadResString(kPhotoCutoutText))))
        return;
    const CDocChangeScope change(document);
    selection->SelectOnlyOnSpread(made, spread);
}

namespace {

CNewBitmapDo* SinglePicture(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return dynamic_cast<CNewBitmapDo*>(selection->GetObjects().front().get());
}

} // namespace

void CBitmapCt::OnPictureProperties()
{
    if (CNewBitmapDo* picture = SinglePicture(GetSelection())) {
        CImagePropertiesDlg dialog(*picture);
        dialog.DoModal();
    }
}

void CBitmapCt::OnUpdatePictureProperties(CCmdUI* ui)
{
    ui->Enable(SinglePicture(GetSelection()) != nullptr);
}
