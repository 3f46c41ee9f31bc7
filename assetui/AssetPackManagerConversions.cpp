// The Bravane Creator's conversions: an embellishment dragged onto the Backgrounds, Frames, Materials or Letters
// cell of the kinds grid becomes an item of that kind, with its tags, and leaves the embellishments.
#include "assetui/AssetPackManagerDialog.h"

#include "assets/AssetBackground.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLetter.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetPack.h"
#include "assets/AssetPreviewRendering.h"
#include "assets/AssetScrap.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "platform/ui/Breadcrumb.h"
#include "assetui/ManagedAssetCell.h"
#include "dialogs/KeyboardDlg.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QDialog>
#include <QTimer>

#include <algorithm>

namespace {

constexpr UINT kConvertBackgroundQuestion = 3166;
// 12 inches for a background, 8 for a material.
constexpr double kConvertBackgroundSide = 864000.0;
// Both sides are in object units at 72000 to the inch: 864000 / 12 and 576000 / 8.
constexpr double kConvertMaterialSide = 576000.0;
constexpr int kConvertLetterPreview = 100;

// Clones every non-null object of the scrap and then lets the scrap release its own. The
// converters scale and hand over the clones, so a conversion cancelled afterwards has altered no
// object of the embellishment.
std::vector<CPtr<CBaseDo>> convertCopies(CAssetScrap& scrap)
{
    std::vector<CPtr<CBaseDo>> copies;
    for (const CPtr<CBaseDo>& object : scrap.GetObjects(true))
        if (object)
            copies.push_back(object->Clone());
    scrap.ReleaseObjects();
    return copies;
}

void convertScale(CBaseDo& object, double scale)
{
    object.Transform(O2DLtGeneral(O2DLtScale(scale)));
}

} // namespace

// Handles a drop at a point of the item grid. It ends silently unless the Creator lists
// embellishments, an embellishment cell is selected and the point lies over a non-category cell of
// the kinds grid. The dragged item is taken to be the grid's current selection.
void CAssetPackManagerDialog::OnCellDroppedOnType(const QPoint& gridPoint)
{
    if (!IsCreator() || GetCurrentAssetType() != int(AssetType::Scrap) || !m_grid || !m_typeGrid)
        return;
    // Only the index leaves the locked block, not the cell pointer: the conversion runs later,
    // when a refill may have deleted the cell.
    int index = -1;
    {
        const AssetGridLock gridLock(*m_grid);
        const auto* managed = dynamic_cast<const CManagedAssetCell*>(m_grid->GetCurSel());
        if (!managed || managed->GetAssetType() != int(AssetType::Scrap))
            return;
        index = managed->GetIndex();
    }
    // The point arrives in the item grid's coordinates and passes through global ones into those
    // of the kinds grid, which the rectangle test and HitTest need.
    const QPoint onTypes = m_typeGrid->mapFromGlobal(m_grid->mapToGlobal(gridPoint));
    if (!m_typeGrid->rect().contains(onTypes))
        return;
    const OrvexUiGdi::CGridCategoryCell* target = m_typeGrid->HitTest(onTypes);
    if (!target || target->IsCategory())
        return;
    // The range test relies on Background, Frame, Material and Letter lying side by side in
    // AssetType; a drop on any other kind does nothing.
    const int type = int(target->GetData());
    if (type < int(AssetType::Background) || type > int(AssetType::Letter))
        return;
    // The drag's own handling ends first; the conversion may refill the grid.
    QTimer::singleShot(0, GetDialogWindow(), [this, index, type] { ConvertScrap(index, static_cast<AssetType>(type)); });
}

// Builds the new item first and touches the pack only when that worked, so a cancelled question or
// a failed conversion leaves the embellishment in place.
bool CAssetPackManagerDialog::ConvertScrap(int index, AssetType to)
{
    AssetPack* pack = DocumentPack();
    if (!pack || index < 0)
        return false;
    // This reference keeps the item alive after the lock is released. The converters may open
    // modal dialogs, and the pack is not locked while the user answers.
    CPtr<CAsset> held;
    {
        const AssetPackLock lock(pack);
        held = pack->GetAsset(AssetType::Scrap, size_t(index), false);
    }
    auto* scrap = dynamic_cast<CAssetScrap*>(held.get());
    if (!scrap)
        return false;
    CPtr<CAsset> made;
    switch (to) {
    case AssetType::Background:
        made = ConvertToBackground(*scrap);
        break;
    case AssetType::Frame:
        made = ConvertToFrame(*scrap);
        break;
    case AssetType::Material:
        made = ConvertToMaterial(*scrap);
        break;
    case AssetType::Letter:
        made = ConvertToLetter(*scrap);
        break;
    default:
        break;
    }
    if (!made)
        return false;
    {
        // One lock spans both steps, so nobody else who takes it finds the item in both kinds or
        // in neither.
        const AssetPackLock lock(pack);
        pack->RemoveAsset(AssetType::Scrap, size_t(index));
        pack->AddAsset(to, made);
    }
    Refresh();
    // Two kinds changed, one losing and one gaining an item, so each gets its own notice.
    PackEdited(int(AssetType::Scrap), false);
    PackEdited(int(to), false);
    return true;
}

int CAssetPackManagerDialog::AskBackgroundFit()
{
    return OCMessageBox(LoadResString(kConvertBackgroundQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
}

// Scales each object on its own, with one factor for both axes to keep its proportions. Bounds of
// 432000 x 216000 give the ratios 2 and 4: covering takes 4 and makes 1728000 x 864000, fitting
// takes 2 and makes 864000 x 432000.
void CAssetPackManagerDialog::ScaleToBackground(const std::vector<CPtr<CBaseDo>>& objects, bool cover)
{
    for (const CPtr<CBaseDo>& object : objects) {
        const CRect bounds = object ? object->GetBounds() : CRect();
        // A null object has empty bounds and drops out here with the flat ones, whose zero side
        // would be a divisor below.
        if (bounds.Width() < 1 || bounds.Height() < 1)
            continue;
        const double wide = kConvertBackgroundSide / bounds.Width();
        const double high = kConvertBackgroundSide / bounds.Height();
        convertScale(*object, cover ? std::max(wide, high) : std::min(wide, high));
    }
}

CPtr<CAsset> CAssetPackManagerDialog::ConvertToBackground(CAssetScrap& scrap)
{
    const int answer = AskBackgroundFit();
    if (answer == IDCANCEL)
        return nullptr;
    std::vector<CPtr<CBaseDo>> objects = convertCopies(scrap);
    // Yes covers the 12-inch square, No fits inside it.
    ScaleToBackground(objects, answer == IDYES);
    auto background = MakePtr<CAssetBackground>();
    background->SetTags(scrap.GetTags());
    background->SetObjects(objects, true);
    return background;
}

CPtr<CAsset> CAssetPackManagerDialog::ConvertToFrame(CAssetScrap& scrap)
{
    bool cancelled = false;
    const CPtr<CClipFrameDo> object = CClipFrameDo::CreateFromObjects(convertCopies(scrap), false, cancelled);
    // A null result covers both a cancelled and a failed frame, so the flag needs no test of its
    // own.
    if (!object)
        return nullptr;
    auto frame = MakePtr<CAssetFrame>();
    frame->SetTags(scrap.GetTags());
    frame->SetFrame(object);
    return frame;
}

CPtr<CAsset> CAssetPackManagerDialog::ConvertToMaterial(CAssetScrap& scrap)
{
    std::vector<CPtr<CBaseDo>> objects = convertCopies(scrap);
    if (objects.empty())
        return nullptr;
    // A material is made from one object: the first copy is used and the others are dropped.
    const CPtr<CBaseDo> object = objects.front();
    const CRect bounds = object->GetBounds();
    // This only shrinks. Bounds of 1152000 x 576000 give the ratios 0.5 and 1, and the smaller
    // makes 576000 x 288000; an object within the limit keeps its size.
    if (bounds.Width() > kConvertMaterialSide || bounds.Height() > kConvertMaterialSide)
        convertScale(*object, std::min(kConvertMaterialSide / bounds.Width(), kConvertMaterialSide / bounds.Height()));
    auto material = MakePtr<CAssetMaterial>(object);
    material->SetTags(scrap.GetTags());
    return material;
}

CPtr<CAsset> CAssetPackManagerDialog::ConvertToLetter(CAssetScrap& scrap)
{
    auto letter = MakePtr<CAssetLetter>();
    letter->SetTags(scrap.GetTags());
    const std::vector<CPtr<CBaseDo>> objects = convertCopies(scrap);
    letter->SetObjects(objects, true);
    QImage preview;
    if (const CPtr<OrvexGDI::CLtBitmap> bitmap =
            AssetRender::RenderObjectsPreview(kConvertLetterPreview, kConvertLetterPreview, objects, false))
        preview = bitmap->ToImage();
    // The picker starts without a character (0). Cancelling drops the half-built letter, and
    // ConvertScrap then leaves the pack alone.
    KeyboardDlg picker(0, preview, GetDialogWindow());
    if (picker.DoModal() != IDOK)
        return nullptr;
    const char16_t character = picker.GetChar();
    letter->SetChar(character);
    // The character joins the tags taken from the embellishment in lower case, so picking Q adds
    // q; no character adds no tag.
    std::vector<QString> tags = letter->GetTags();
    if (character)
        tags.push_back(QString(QChar(character)).toLower());
    letter->SetTags(tags);
    return letter;
}
