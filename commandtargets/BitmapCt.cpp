/*
 * Carries out the picture commands of a drawing view, from recolouring and palettes to replacing,
 * tracing and framing. Small helpers reduce the selection to the picture a command can work on, or
 * null, and the update handlers use them to enable or show the entries. Replacing, framing and
 * tracing build the new object first and then hand it to the document in a command, so a failure
 * on the way leaves the drawing as it was. Palette colours are instead written straight into the
 * chosen palette and announced with a broadcast. For tracing, the profile folders are read first,
 * the dialog then fills a curve store, and the resulting group is fitted onto the picture before
 * it takes its place.
 */
#include "commandtargets/BitmapCt.h"

#include "platform/gdi/Fill.h"
#include "attributes/IFillTable.h"
#include "decor/BitmapHslColourCommand.h"
#include "dialogs/ImagePropertiesDlg.h"
#include "dialogs/PaletteCreatorDialog.h"
#include "document/BroadcastCodes.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ClipFrameDo.h"
#include "objects/GroupDo.h"
#include "objects/DoFX.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/uicore/CmdUI.h"
#include "commands/CmdReplaceObject.h"
#include "commands/CmdReplacePicture.h"
#include "commandtargets/PictureEditorRoads.h"
#include "dialogs/AutoTraceUtility.h"
#include "dialogs/BitmapImportFileDialog.h"
#include "document/CmdGroupScope.h"
#include "document/Preferences.h"
#include "document/ResourceManager.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/FilterParams.h"
#include "view/AutoTraceCurveStore.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

// Whether a picture of the selection carries a fill to recolour with, which the HSL option acts on.
bool SomePictureHasRecolourFill(const CSelection& selection)
{
    CSelection::ObjectList pictures;
    selection.GetBitmaps(pictures, true);
    for (const CPtr<CBaseDo>& picture : pictures) {
        const OrvexGDI::CFill* fill = picture->GetBrushFill(false, false);
        // A missing fill and a fill of kind none both count as nothing to recolour with. One
        // picture with a real fill is enough to end the search.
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
    // What counts is the number of pictures found, not the number of selected objects: one picture
    // selected together with a rectangle is still the only picture, while two pictures give null.
    return pictures.size() == 1 ? pictures.front().Cast<CNewBitmapDo>() : nullptr;
}

constexpr unsigned kIdsInvalidFileFormat = 918;   // "Invalid File Format"
// The dialog accepts only a path and a file that exist.
constexpr quint32 kReplacePhotoFlags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;

// The one selected object stands for a picture with a picture resource.
CPtr<CNewBitmapDo> BitmapCtReplaceablePicture(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    // The cast gives null when what was found is not a CNewBitmapDo, so the next line covers that
    // case too.
    const CPtr<CNewBitmapDo> picture = GetSelectedBitmap(*selection).Cast<CNewBitmapDo>();
    return picture && picture->GetBitmapResource() ? picture : nullptr;
}

// The one selected object stands for a picture whose pixels are at hand.
CPtr<CNewBitmapDo> BitmapCtEditablePicture(const CSelection* selection)
{
    const CPtr<CNewBitmapDo> picture = BitmapCtReplaceablePicture(selection);
    // The resource needs no null check of its own here, because BitmapCtReplaceablePicture has
    // already turned down a picture without one.
    return picture && picture->GetBitmapResource()->GetLtBitmap() ? picture : nullptr;
}

// The selection stands for a picture whose pixels are at hand, whatever else is selected.
bool SomePictureHasPixels(const CSelection* selection)
{
    const CPtr<CNewBitmapDo> picture = selection ? GetSelectedBitmap(*selection).Cast<CNewBitmapDo>() : nullptr;
    const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
    return resource && resource->GetLtBitmap();
}

// Whether the file holds a picture with more pixels than the filter manager takes, which it has told the person
// of as it refused it.
bool BitmapCtPastPictureLimit(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened counts as within the limit, so the caller goes on to show its
    // own message.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const OrvexGDI::FilterManager& filters = OrvexGDI::BitmapResource::Manager();
    const QSize size = filters.ReadUprightSize(file.readAll());
    // Widened before multiplying, as the product of two ints can overflow: 50,000 by 50,000 pixels
    // make 2,500,000,000, more than a 32-bit int holds.
    return static_cast<long long>(size.width()) * size.height() > filters.GetImageSizeLimit();
}

constexpr UINT kConvertedToFrameText = 2199;   // "Your photo has been converted to a frame."

// The one selected object when it is a picture of its own, not one inside a container.
CPtr<CNewBitmapDo> BitmapCtFramablePicture(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    // The selected object itself has to be the picture. GetSelectedBitmap is not used here, since
    // it also answers for an object that merely stands for a picture.
    const CPtr<CNewBitmapDo> picture = selection->GetObjects().front().Cast<CNewBitmapDo>();
    return picture && !picture->GetParent() ? picture : nullptr;
}

// A frame standing where picture stands: the picture's outline clips an upright copy of it, a second copy of the
// outline draws the picture's line, and the frame is turned and sheared as the picture was.
CPtr<CClipFrameDo> BitmapCtFrameOfPicture(CNewBitmapDo& picture)
{
    // All the work is done on a clone, so the picture in the document stays unchanged until a
    // command replaces it.
    const CPtr<CBaseDo> copy = picture.Clone();
    if (!copy)
        return nullptr;
    // Angle, shear and transform are read before the copy is set upright, because the frame must
    // be given the same values at the end.
    const int angle = copy->GetRotationAngle();
    const double shear = copy->GetShearX();
    const O2DLtGeneral turn = copy->GetShearRotateTransform();
    const std::optional<O2DLtGeneral> upright = turn.GetInverse();
    // A transform without an inverse cannot be undone, so no frame is made and the caller gives
    // up.
    if (!upright)
        return nullptr;
    copy->Transform(*upright);
    // The outline is taken from the copy once it is upright, so clip and content share one
    // position and can be turned together afterwards.
    const CPtr<CBaseDo> outline(MakePtr<CPolyCurveDo>(copy, false));
    const CPtr<CBaseDo> artwork = outline->Clone();
    if (!artwork)
        return nullptr;
    const OrvexGDI::CLineStyleNone noLine;
    // The line style comes from the original picture. When it has none, the empty style is
    // applied, so the artwork does not keep a line of its own making.
    const CLineStyle* line = std::as_const(picture).GetLineStyle();
    artwork->ApplyLineStyle(line ? line : &noLine);
    artwork->SetPenFill(picture.GetPenFill());
    // The line now belongs to the artwork, so the copy gives up its own; otherwise it would be
    // drawn twice.
    copy->ApplyLineStyle(&noLine);
    copy->SetLayerEffects(CDoFX(copy.get()));
    const CPtr<CClipFrameDo> frame = MakePtr<CClipFrameDo>(artwork, outline);
    frame->AddChild(copy);
    // Effects move in the same way: the copy got a fresh set above, and the frame takes over those
    // of the picture.
    frame->SetLayerEffects(picture.GetEffects());
    // The transform whose inverse set the copy upright brings the whole frame back into place. It
    // comes after AddChild, so the content is already inside when the frame moves.
    frame->Transform(turn);
    frame->RotateBy(angle);
    frame->AddShearX(shear);
    return frame;
}

} // namespace

// Ids that are not listed here go on to the map of CBaseCt. The trace profiles are mapped as a
// range with one handler pair, which works out from the id which profile is meant.
BEGIN_MESSAGE_MAP(CBitmapCt, CBaseCt)
    ON_COMMAND(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnColourUsingHsl)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kColourUsingHsl, &CBitmapCt::OnUpdateColourUsingHsl)
    ON_COMMAND(CBitmapCt::kGeneratePalette, &CBitmapCt::OnGeneratePalette)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kGeneratePalette, &CBitmapCt::OnUpdateGeneratePalette)
    ON_COMMAND(CBitmapCt::kRemoveBackground, &CBitmapCt::OnRemoveBackground)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kRemoveBackground, &CBitmapCt::OnUpdateRemoveBackground)
    ON_COMMAND(CBitmapCt::kPhotoEditor, &CBitmapCt::OnPhotoEditor)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kPhotoEditor, &CBitmapCt::OnUpdatePhotoEditor)
    ON_COMMAND(CBitmapCt::kRecolourPicture, &CBitmapCt::OnRecolourPicture)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kRecolourPicture, &CBitmapCt::OnUpdateRecolourPicture)
    ON_COMMAND(CBitmapCt::kReplacePicture, &CBitmapCt::OnReplacePicture)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kReplacePicture, &CBitmapCt::OnUpdateReplacePicture)
    ON_COMMAND(CBitmapCt::kPictureProperties, &CBitmapCt::OnPictureProperties)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kPictureProperties, &CBitmapCt::OnUpdatePictureProperties)
    ON_COMMAND(CBitmapCt::kFormatPictureProperties, &CBitmapCt::OnPictureProperties)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kFormatPictureProperties, &CBitmapCt::OnUpdatePictureProperties)
    ON_COMMAND(CBitmapCt::kAutoTrace, &CBitmapCt::OnAutoTrace)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kAutoTrace, &CBitmapCt::OnUpdateAutoTrace)
    ON_COMMAND_RANGE(CBitmapCt::kFirstTraceProfile, CBitmapCt::kLastTraceProfile, &CBitmapCt::OnAutoTraceProfile)
    ON_UPDATE_COMMAND_UI_RANGE(CBitmapCt::kFirstTraceProfile, CBitmapCt::kLastTraceProfile,
                               &CBitmapCt::OnUpdateAutoTraceProfile)
    ON_COMMAND(CBitmapCt::kConvertToFrame, &CBitmapCt::OnConvertToFrame)
    ON_UPDATE_COMMAND_UI(CBitmapCt::kConvertToFrame, &CBitmapCt::OnUpdateConvertToFrame)
END_MESSAGE_MAP()

CBitmapCt::CBitmapCt() = default;

CBitmapCt::~CBitmapCt() = default;

void CBitmapCt::OnColourUsingHsl()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection)
        return;
    // One value is set for the whole selection. With one picture on and another off,
    // AllPicturesUseHsl is false, so the first click turns both on and the next turns both off.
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
    // The conditional operator binds weaker than ||, so a missing selection shows as checked too.
    // The entry is hidden in that case by the next line.
    ui->SetCheck(!selection || BitmapHslColourCommand::AllPicturesUseHsl(*selection) ? 1 : 0);
    ui->SetVisible(selection && SomePictureHasRecolourFill(*selection));
}

void CBitmapCt::OnGeneratePalette()
{
    CVantilDoc* document = GetDocument();
    const CPtr<CNewBitmapDo> picture = OnlySelectedPicture(GetSelection());
    const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
    // Each link above passes null on, so this one test covers a missing picture, a missing
    // resource and missing pixels.
    if (!document || !bitmap)
        return;
    PaletteCreatorDialog dialog(bitmap, document);
    if (dialog.DoModal() != IDOK)
        return;
    IFillTable* palette = dialog.GetTargetPalette();
    if (!palette)
        return;
    // Clearing waits until the dialog was confirmed and a palette is known, so cancelling keeps
    // the old entries. It must come before the loop, or the new colours would go as well.
    if (dialog.GetClear())
        palette->RemoveAll();
    for (const std::uint32_t colour : dialog.GetColours())
        palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(colour)), QString());
    // Sent once after all the colours are in, not once for each.
    document->BroadcastHint(Broadcast::PaletteChanged);
}

void CBitmapCt::OnUpdateGeneratePalette(CCmdUI* ui) { ui->Enable(OnlySelectedPicture(GetSelection()) != nullptr); }

// Needs a single selected object whose picture has its pixels at hand; a resource without a bitmap
// is not enough.
void CBitmapCt::OnUpdateRemoveBackground(CCmdUI* ui) { ui->Enable(BitmapCtEditablePicture(GetSelection()) != nullptr); }

void CBitmapCt::OnRemoveBackground()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    // Both are passed on as references, so they have to be tested before they are dereferenced.
    if (!document || !selection)
        return;
    PictureEditorRoads::RunBackgroundCutter(*document, *selection, QApplication::activeWindow());
}

void CBitmapCt::OnUpdatePhotoEditor(CCmdUI* ui) { ui->Enable(BitmapCtEditablePicture(GetSelection()) != nullptr); }

void CBitmapCt::OnPhotoEditor()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!OC_VERIFY(document) || !selection)
        return;
    PictureEditorRoads::RunPhotoEditor(*document, *selection, QApplication::activeWindow());
}

void CBitmapCt::OnUpdateRecolourPicture(CCmdUI* ui) { ui->Enable(SomePictureHasPixels(GetSelection())); }

void CBitmapCt::OnRecolourPicture()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection || !OC_VERIFY(selection->GetCount() == 1) || !OC_VERIFY(BitmapCtEditablePicture(selection)))
        return;
    // The hue filter goes only into the editor's chain: the picture changes through the editor's step alone.
    const OrvexGDI::CHSLParams hue;
    // The filter is passed as the address of a local, so it lives only until this call returns.
    PictureEditorRoads::RunPhotoEditor(*document, *selection, QApplication::activeWindow(), &hue);
}

// Replacing needs no pixels, so a picture whose resource has no bitmap can be replaced, although
// the editors are disabled for it.
void CBitmapCt::OnUpdateReplacePicture(CCmdUI* ui) { ui->Enable(BitmapCtReplaceablePicture(GetSelection()) != nullptr); }

void CBitmapCt::OnReplacePicture()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    CResourceManager* manager = document ? document->GetResourceManager() : nullptr;
    if (!manager || !selection || selection->IsEmpty())
        return;
    CBitmapImportFileDialog dialog(kReplacePhotoFlags, QApplication::activeWindow());
    QStringList paths;
    // Cancelling, a failed read of the results and an empty list all end here without a change.
    if (dialog.DoModal() != IDOK || !dialog.GetResults(paths) || paths.isEmpty())
        return;
    // Only the first path is used. The cast also gives null if the manager returns a resource of
    // another kind, which is then treated like a failed import.
    const CPtr<OrvexGDI::BitmapResource> resource = manager->GetOrImportBitmap(paths.front()).Cast<OrvexGDI::BitmapResource>();
    if (!resource) {
        // A picture past the size limit has already been reported to the person, so this keeps one
        // refusal from giving two messages.
        if (!BitmapCtPastPictureLimit(paths.front()))
            OCMessageBox(LoadResString(kIdsInvalidFileFormat), MB_OK | MB_ICONERROR);
        return;
    }
    ReplacePictures(*document, *selection, resource);
}

bool CBitmapCt::ReplacePictures(CVantilDoc& document, CSelection& selection, const CPtr<OrvexGDI::BitmapResource>& resource)
{
    const CPtr<CBaseDo> incoming(MakePtr<CNewBitmapDo>(resource));
    // Held as a copy, because the commands below run on this same selection while the loop is
    // still walking its objects.
    const CSelection::ObjectList objects = selection.GetObjects();
    CCmdGroupScope group(&document);
    bool replaced = false;
    for (const CPtr<CBaseDo>& object : objects) {
        // A temporary selection with just this object makes GetSelectedBitmap answer for it alone
        // and not for the whole selection.
        const CPtr<CBaseDo> picture = GetSelectedBitmap(CSelection(&document, object));
        // The loop ends at the first object that stands for no picture, and replacements made
        // before it are kept.
        if (!picture.Cast<CNewBitmapDo>())
            break;
        // The command stands to the left of ||, so it runs for each picture. The other way round,
        // the first success would short-circuit the rest and only one picture would be replaced.
        replaced = group.DoCommandOn(MakePtr<CCmdReplacePicture>(picture, incoming), &selection) || replaced;
    }
    return replaced;
}

namespace {

CNewBitmapDo* SinglePicture(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    // The object itself must be the picture, with or without a resource. The pointer returned owns
    // nothing and relies on the selection to keep the object alive.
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

void CBitmapCt::OnConvertToFrame()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    const CPtr<CNewBitmapDo> picture = BitmapCtFramablePicture(selection);
    const CPtr<CClipFrameDo> frame = picture ? BitmapCtFrameOfPicture(*picture) : nullptr;
    // The frame is null when the selection is not a lone free-standing picture and also when the
    // picture could not be cloned or set upright.
    if (!document || !frame)
        return;
    // Takes the second part of a resource string whose parts are separated by line breaks: "Long
    // text\nShort" gives "Short". Without a line break the result is empty.
    const QString text = LoadResString(kConvertToFrame).section(QLatin1Char('\n'), 1, 1);
    // The new object comes first and the one it replaces second.
    if (!document->DoCommand(MakePtr<CCmdReplaceObject>(CPtr<CBaseDo>(frame.get()), CPtr<CBaseDo>(picture.get()), text),
                             selection))
        return;
    // Reached only after the replacement succeeded, so the message never announces a frame that
    // was not made.
    if (CVantilView* view = GetView())
        view->ShowToast(kConvertedToFrameText, kConvertToFrame, QStringLiteral("Assets/Frame.png"));
}

void CBitmapCt::OnUpdateConvertToFrame(CCmdUI* ui) { ui->Enable(BitmapCtFramablePicture(GetSelection()) != nullptr); }

// ---- AutoTrace ----

namespace {
constexpr UINT kAutoTraceUndoText = 2834;    // "AutoTrace"
constexpr UINT kAutoTraceOneOnly = 2835;     // "Please AutoTrace only 1 selection"
// Units in the curve store for one pixel of the bitmap. RunAutoTrace uses it for the store's
// transform and for the traced rectangle, and the two must agree: 200 by 100 pixels become 150,000
// by 75,000 units.
constexpr int kTraceUnitsPerPixel = 750;

// The picture a trace reads: its adjusted pixels when its filters made some, else its own.
CPtr<OrvexGDI::CLtBitmap> BitmapCtTraceBitmap(const CNewBitmapDo& picture)
{
    // Tried in this order. An adjusted resource that has no bitmap is passed over, so the
    // picture's own pixels still get their turn.
    for (const CPtr<OrvexGDI::BitmapResource>& resource : {picture.GetAdjustedResource(), picture.GetBitmapResource()})
        if (resource)
            if (const CPtr<OrvexGDI::CLtBitmap> bitmap = resource->GetLtBitmap())
                return bitmap;
    return nullptr;
}

// The profiles, read again when either file changed: a person may edit their own while the program runs, and
// the menu asks for them at every update.
const AutoTraceProfiles& BitmapCtLoadedProfiles()
{
    struct Cache {
        QStringList stamps;
        AutoTraceProfiles profiles;
    };
    // A single cache serves all targets and lives as long as the program. The reference returned
    // points into it, so its contents change when a later call reloads the profiles.
    static Cache cache;
    AutoTraceUtilityParameters parameters;
    CBitmapCt::ReadAutoTraceFolders(parameters);
    QStringList stamps;
    for (const QString& file : {parameters.profilesFolder + QStringLiteral("/Profiles.xml"), parameters.userProfilesFile}) {
        const QFileInfo info(file);
        // A stamp joins path, time and size, so a change in one of them triggers a reload. A
        // missing file gives a time of -1 and a size of 0, as in "path|-1|0", so a file that
        // appears or vanishes is noticed too.
        stamps << file + QLatin1Char('|') + QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1)
                          + QLatin1Char('|') + QString::number(info.size());
    }
    // The cached list starts empty while the new one has two entries, so the first call loads the
    // profiles in any case.
    if (stamps != cache.stamps) {
        // Kept whatever Load finds, so an unchanged file is not read again at each menu update.
        cache.stamps = stamps;
        cache.profiles.Load(parameters);
    }
    return cache.profiles;
}
} // namespace

void CBitmapCt::ReadAutoTraceFolders(AutoTraceUtilityParameters& parameters)
{
    const OCAppUserFile* files = OCAppUserFile::Instance();
    // A folder named in the installed settings wins; the one below the install folder is only the
    // fallback.
    QString folder = files->GetInstalledPath(QStringLiteral("Directories"), QStringLiteral("AutoTraceProfiles"));
    if (folder.isEmpty())
        folder = files->GetInstallFolder() + QStringLiteral("/AutoTrace/Profiles");
    parameters.profilesFolder = folder;
    // Drops the last part of the path: "C:/App/AutoTrace/Profiles" leaves "C:/App/AutoTrace". A
    // folder without a slash leaves nothing, and then there is no path for a user file either.
    const QString parent = folder.section(QLatin1Char('/'), 0, -2);
    parameters.userProfilesFile = parent.isEmpty() ? QString() : files->GetUserFile(parent + QStringLiteral("/UserProfiles.xml"));
    parameters.howToPath = files->GetInstalledPath(QStringLiteral("Directories"), QStringLiteral("AutoTraceHowtoPath"));
}

bool CBitmapCt::RunAutoTrace(const QString& profileName)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection)
        return false;
    // Kept apart from the other refusals because this is the one the person is told about.
    if (selection->GetCount() != 1) {
        OCMessageBox(LoadResString(kAutoTraceOneOnly), MB_OK);
        return false;
    }
    const CPtr<CNewBitmapDo> picture = GetSelectedBitmap(*selection).Cast<CNewBitmapDo>();
    const CPtr<OrvexGDI::CLtBitmap> bitmap = picture ? BitmapCtTraceBitmap(*picture) : nullptr;
    // A width or height of zero would make the traced rectangle below empty, and no scale could be
    // worked out from it.
    if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0)
        return false;
    AutoTraceCurveStore store;
    // The two factors scale across and down, and the zeros add neither shear nor shift.
    store.SetTransform(O2DLtGeneral(kTraceUnitsPerPixel, 0, 0, 0, kTraceUnitsPerPixel, 0));
    store.SetSource(selection->GetObjects().front());
    AutoTraceUtilityParameters parameters;
    ReadAutoTraceFolders(parameters);
    parameters.bitmap = bitmap;
    // The parameters only borrow the store, so it has to outlive the dialog.
    parameters.store = &store;
    parameters.profileName = profileName;
    parameters.parent = QApplication::activeWindow();
    parameters.autoExpandStyle = CPreferences::Instance()->GetAutoExpandStyle();
    // Fetched before the dialog runs but counted after it, which relies on the trace filling this
    // same group.
    const CPtr<CGroupDo> group = store.GetGroup();
    // The order matters: the dialog runs first, and only a result of 0 lets the group be examined.
    // A trace without curves ends here, so the picture is not replaced by an empty group.
    if (AutoTraceUtility::TraceDialog(parameters) != 0 || !group || group->GetCount() == 0)
        return false;
    // Traced units onto the picture's own rectangle, then placed as the picture is.
    const CRect traced(0, 0, bitmap->GetWidth() * kTraceUnitsPerPixel, bitmap->GetHeight() * kTraceUnitsPerPixel);
    // The target rectangle comes first and the source second. A traced width of 150,000 units on a
    // picture box 300,000 wide is doubled.
    group->Transform(O2DLtGeneral(picture->GetBox(), traced));
    // Follows the fit, because the picture's local transform applies to shapes that already lie in
    // its own box.
    group->Transform(picture->GetLocalTransform());
    // Opened only after the dialog and the fitting, so a cancelled trace opens no step. The scope
    // carries the undo text, which is why the command gets none.
    CCmdGroupScope scope(document, LoadResString(kAutoTraceUndoText));
    return scope.DoCommand(MakePtr<CCmdReplaceObject>(CPtr<CBaseDo>(group.get()), CPtr<CBaseDo>(picture.get()), QString()));
}

void CBitmapCt::OnAutoTrace() { RunAutoTrace(QString()); }

void CBitmapCt::OnUpdateAutoTrace(CCmdUI* ui) { ui->Enable(BitmapCtEditablePicture(GetSelection()) != nullptr); }

void CBitmapCt::OnAutoTraceProfile(UINT id)
{
    const AutoTraceProfiles& profiles = BitmapCtLoadedProfiles();
    const size_t index = id - kFirstTraceProfile;
    // Tested again although the menu hides such entries, because the profiles may have been
    // reloaded since it was shown. The index is unsigned, so an id below the range would wrap to a
    // huge number and fail here too.
    if (index < profiles.GetProfiles().size())
        RunAutoTrace(profiles.GetProfiles()[index].name);
}

void CBitmapCt::OnUpdateAutoTraceProfile(CCmdUI* ui)
{
    const AutoTraceProfiles& profiles = BitmapCtLoadedProfiles();
    // Counted from the start of the range as in OnAutoTraceProfile, so the name shown and the
    // profile run belong together: the first id plus 2 is the third profile.
    const size_t index = ui->m_nID - kFirstTraceProfile;
    const bool exists = index < profiles.GetProfiles().size();
    // A menu takes "&" for an access key: "Black & White" keeps its own.
    if (exists)
        ui->SetText(QString(profiles.GetProfiles()[index].name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The range has a fixed span, so ids past the last loaded profile are hidden: with three
    // profiles, only the first three entries show.
    ui->SetVisible(exists);
    ui->Enable(exists && BitmapCtEditablePicture(GetSelection()) != nullptr);
}
