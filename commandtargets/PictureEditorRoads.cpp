/*
 * Runs the photo editor and the background cutter for the one selected picture and turns a
 * confirmed session into document commands. RunPhotoEditor loads the collected pictures into the
 * editor and issues one command for each changed photo. RunBackgroundCutter hands a single picture
 * to the cutter and, by its output type, makes either a cut-out picture or an outline that crops
 * through a picture frame. Much of the code converts between three spaces: the page, the picture's
 * box before its own transform, and the bitmap's pixels, which the cutter counts in kUnitsPerPixel
 * steps.
 */
#include "commandtargets/PictureEditorRoads.h"

#include "colour/AdjustImageThread.h"
#include "commands/CmdAdjustImage.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdReplaceObject.h"
#include "commands/CmdReplacePortholeCurves.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "document/ZazodUvuBitmapVisitor.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/FilterParams.h"
#include "platform/trace/Cropper.h"
#include "platform/ui/BackgroundCutter.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/ZazodUvu.h"

#include <QFileInfo>

#include <cmath>

namespace PictureEditorRoads {

namespace {

constexpr unsigned kPhotoCutoutText = 1049;   // "Photo Cutout"
constexpr COLORREF kCropOutlineGrey = 0x808080;
constexpr int kNewObjectsSelected = 1;

// An editor's shortcut context while it is open; the earlier context comes back when it closes.
class AcceleratorContextScope {
public:
    // SetContext returns the context it replaces, which is what the destructor puts back. Scopes
    // must therefore close in the reverse order of opening.
    explicit AcceleratorContextScope(int context) : m_previous(OrvexACC::SetContext(context)) {}
    ~AcceleratorContextScope() { OrvexACC::SetContext(m_previous); }
    AcceleratorContextScope(const AcceleratorContextScope&) = delete;
    AcceleratorContextScope& operator=(const AcceleratorContextScope&) = delete;

private:
    int m_previous;
};

// The one selected picture whose pixels are at hand; null otherwise.
CPtr<CNewBitmapDo> EditablePicture(const CSelection& selection)
{
    if (selection.GetCount() != 1)
        return nullptr;
    // The cast gives null for a selected object of another kind, and the tests below pass that on.
    const CPtr<CNewBitmapDo> picture = GetSelectedBitmap(selection).Cast<CNewBitmapDo>();
    const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
    return resource && resource->GetLtBitmap() ? picture : nullptr;
}

// Looks at the direct parent only; null when that is no picture frame.
CPtr<CPortholeDo> FrameOf(const CBaseDo& picture)
{
    return picture.GetParent().Cast<CPortholeDo>();
}

// Where the picture lies before its own transform, onto its bitmap's pixels times scale.
O2DLtGeneral BoxToPixels(CNewBitmapDo& picture, const OrvexGDI::CLtBitmap& bitmap, double scale)
{
    // The target rectangle comes first in the transform and the source second. A bitmap of 200 by
    // 100 pixels maps the box onto 200 by 100 at scale 1 and onto 400 by 200 at scale 2.
    const CRect pixels(0, 0, LONG(std::lround(bitmap.GetWidth() * scale)), LONG(std::lround(bitmap.GetHeight() * scale)));
    return O2DLtGeneral(pixels, picture.GetBox());
}

O2DLtGeneral InverseOf(const O2DLtGeneral& t)
{
    // A transform without an inverse, such as one that flattens the picture to no width, gives a
    // default transform instead of a failure.
    const std::optional<O2DLtGeneral> inverse = t.GetInverse();
    return inverse ? *inverse : O2DLtGeneral();
}

// The picture resource that holds the cut-out: a PNG beside the source's name, kept in the project.
CPtr<OrvexGDI::BitmapResource> CutoutResource(const CPtr<OrvexGDI::CLtBitmap>& image, const OrvexGDI::BitmapResource& source,
                                              const OrvexGDI::CLtBitmap& sourceBitmap)
{
    image->SetContainerFormat(OrvexGDI::ContainerFormat::Png);
    // With the source's resolution, a pixel of the cut-out stands for the same length as a pixel
    // of the source.
    image->SetResolution(sourceBitmap.GetResolution().cx, sourceBitmap.GetResolution().cy);
    auto resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(image.get());
    const QFileInfo file(source.GetFileName());
    // Only the last suffix is exchanged: "photos/cat.large.jpg" becomes "photos/cat.large.png". A
    // source without a name gives a cut-out without one.
    if (!source.GetFileName().isEmpty())
        resource->SetFileName(file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".png"));
    resource->SetImportFilter(OrvexGDI::BitmapResource::Manager().ImportFilterFromGuid(OrvexGDI::ContainerFormat::Png));
    resource->SetEmbedding(true);
    resource->AttachToManager(source.GetManager());
    return resource;
}

// Puts made just above what (the picture, or its frame) on the same layer or in the same container.
bool InsertAbove(CVantilDoc& document, CCmdGroupScope& group, const CPtr<CBaseDo>& what, const CPtr<CBaseDo>& made)
{
    const CPtr<CLayer> layer = what->GetLayer();
    const CPtr<CBaseDo> parent = what->GetParent();
    // For a framed picture the caller passes the frame as what, so made lands beside the frame and
    // not inside it.
    auto insert = MakePtr<CCmdObjectInsert>(&document, nullptr, layer.get(), parent.get(), what->GetZOrder() + 1,
                                            kNewObjectsSelected, LoadResString(kPhotoCutoutText));
    insert->AddObject(made);
    return group.DoCommand(insert);
}

bool ReplaceWith(CVantilDoc& document, CCmdGroupScope& group, const CPtr<CBaseDo>& inTree, const CPtr<CBaseDo>& made)
{
    // The command gets a selection of its own holding just the object to replace, so the user's
    // selection does not decide what goes.
    CSelection target(&document, inTree);
    return group.DoCommandOn(MakePtr<CCmdReplaceObject>(made, inTree, LoadResString(kPhotoCutoutText)), &target);
}

// Builds the cut-out as a clone of the picture with a new resource, so it keeps the clone's other
// properties, and then shrinks it onto the kept area. Nothing is put into the document until the
// group is opened near the end.
bool MakeCutout(CVantilDoc& document, const OrvexCrop::CBackgroundCutter& cutter, CNewBitmapDo& picture,
                const OrvexGDI::BitmapResource& resource, const OrvexGDI::CLtBitmap& bitmap)
{
    const CPtr<OrvexGDI::CLtBitmap> image = cutter.GetOutputImage();
    const CPtr<CNewBitmapDo> made = picture.Clone().Cast<CNewBitmapDo>();
    if (!image || !made)
        return false;
    made->SetResource(CPtr<OrvexGDI::DocResource>(CutoutResource(image, resource, bitmap)), false);
    // The new picture covers exactly the kept part of the source's area.
    const CRect bounds = cutter.GetOutputBounds();
    // The output bounds are in the cutter's units, so the same scale has to be undone here. With a
    // box 1000 wide and a bitmap 200 pixels wide, kept pixels 50 to 150 come back as 250 to 750 in
    // the box.
    const O2DLtGeneral toBox = InverseOf(BoxToPixels(picture, bitmap, OrvexCrop::CBackgroundCutter::kUnitsPerPixel));
    O2DDblPoint topLeft(bounds.left, bounds.top), bottomRight(bounds.right, bounds.bottom);
    toBox.ApplyTo(topLeft);
    toBox.ApplyTo(bottomRight);
    const CRect kept(LONG(std::lround(topLeft.x)), LONG(std::lround(topLeft.y)), LONG(std::lround(bottomRight.x)),
                     LONG(std::lround(bottomRight.y)));
    const O2DLtGeneral& local = picture.GetLocalTransform();
    // The clone already carries the local transform, so the steps run in this order: take that
    // transform off, squeeze the whole box onto the kept part, and put the transform back on.
    // Squeezing in page space instead would distort a rotated picture.
    O2DLtGeneral move = InverseOf(local);
    move += O2DLtGeneral(kept, picture.GetBox());
    move += local;
    made->Transform(move);
    const CPtr<CBaseDo> source(&picture);
    const CPtr<CPortholeDo> frame = FrameOf(picture);
    // A framed picture is replaced together with its frame, so the cut-out is not cropped a second
    // time by the old outline.
    const CPtr<CBaseDo> replaced = frame ? CPtr<CBaseDo>(frame) : source;
    CCmdGroupScope group(&document, LoadResString(kPhotoCutoutText));
    if (cutter.GetRetain())
        return InsertAbove(document, group, replaced, CPtr<CBaseDo>(made));
    return ReplaceWith(document, group, replaced, CPtr<CBaseDo>(made));
}

// The traced outline of the kept area, placed where the picture lies; null when nothing could be traced.
CPtr<CPolyCurveDo> TracedOutline(const OrvexCrop::CBackgroundCutter& cutter, CNewBitmapDo& picture,
                                 const OrvexGDI::CLtBitmap& bitmap)
{
    const CPtr<OrvexGDI::CLtBitmap> mask = cutter.GetMaskPicture();
    if (!mask)
        return nullptr;
    // The mask is measured in plain pixels, hence scale 1 and not the cutter's units. The steps go
    // from pixels to the box and then through the picture's transform.
    O2DLtGeneral toPage = InverseOf(BoxToPixels(picture, bitmap, 1.0));
    toPage += picture.GetLocalTransform();
    O2DPolyCurve curves;
    // Zero means success here; any other result leaves no outline.
    if (OrvexCrop::Cropper::GetAlphaOutline(*mask, toPage, 128, -1, -1, 0, curves) != 0)
        return nullptr;
    auto outline = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid grey(kCropOutlineGrey, QString());
    outline->SetBrushFill(&grey, false, true);
    return outline;
}

bool MakeCropOutline(CVantilDoc& document, const OrvexCrop::CBackgroundCutter& cutter, CNewBitmapDo& picture,
                     const OrvexGDI::CLtBitmap& bitmap)
{
    const CPtr<CPolyCurveDo> outline = TracedOutline(cutter, picture, bitmap);
    if (!outline)
        return false;
    // UnitsPerPixel turns the feather from pixels into page units: a feather of 6 at 192 dpi is 3
    // times kUnitsPerPixel, since each pixel is half as large as at 96 dpi.
    const int feather = int(std::lround(cutter.GetFeather() * UnitsPerPixel(bitmap.GetResolution().cx)));
    CCmdGroupScope group(&document, LoadResString(kPhotoCutoutText));
    // An existing frame keeps its picture and only gets new curves and feather, so no clone is
    // made and the retain choice is not asked for.
    if (const CPtr<CPortholeDo> frame = FrameOf(picture)) {
        CSelection target(&document, CPtr<CBaseDo>(frame));
        return group.DoCommandOn(MakePtr<CCmdReplacePortholeCurves>(std::vector<CPtr<CBaseDo>>{CPtr<CBaseDo>(outline)}, feather),
                                 &target);
    }
    auto frame = MakePtr<CPortholeDo>();
    // A clone goes into the new frame because the picture itself is still in the document, where
    // it stays when it is retained.
    frame->Add(picture.Clone());
    frame->Add(CPtr<CBaseDo>(outline));
    frame->SetOrder(0);
    frame->SetStyle(CPortholeDo::Cropped);
    if (feather != 0)
        frame->SetFeather(feather);
    const CPtr<CBaseDo> source(&picture);
    if (cutter.GetRetain())
        return InsertAbove(document, group, source, CPtr<CBaseDo>(frame));
    return ReplaceWith(document, group, source, CPtr<CBaseDo>(frame));
}

// The frame's outline in the cutter's space, when the picture sits in a picture frame.
std::optional<O2DPolyCurve> FrameOutlineOnPixels(CNewBitmapDo& picture, const OrvexGDI::CLtBitmap& bitmap)
{
    const CPtr<CPortholeDo> frame = FrameOf(picture);
    const CPtr<CBaseDo> shape = frame ? frame->GetContent() : nullptr;
    // When the frame's content is the picture itself, there is no separate shape to take an
    // outline from.
    if (!shape || shape.get() == &picture)
        return std::nullopt;
    O2DPolyPolyCurve curves;
    shape->GetCurves(curves);
    O2DPolyCurve outline;
    // Joins the curves of all parts into one, since the cutter takes a single crop curve.
    for (int i = 0; i < curves.GetSize(); ++i) {
        for (int k = 0; k < curves.GetAt(i).GetSize(); ++k)
            outline.Add(curves.GetAt(i).GetAt(k));
    }
    if (outline.GetSize() == 0)
        return std::nullopt;
    // The reverse of the way back in MakeCutout: page to box, then box to the cutter's units.
    O2DLtGeneral toPixels = InverseOf(picture.GetLocalTransform());
    toPixels += BoxToPixels(picture, bitmap, OrvexCrop::CBackgroundCutter::kUnitsPerPixel);
    outline.Transform(toPixels);
    return outline;
}

} // namespace

double UnitsPerPixel(int dpi)
{
    // At 96 dpi this is kUnitsPerPixel, at 300 dpi that value divided by 3.125. A dpi of zero or
    // less counts as 96.
    return double(CNewBitmapDo::kUnitsPerPixel) / ((dpi > 0 ? dpi : 96) / 96.0);
}

EditorPhotos CollectEditorPhotos(CVantilDoc& document, CSelection& selection)
{
    // One visitor makes both passes, the selection first and then the document, and gathers them
    // in the same lists. The object and the resource at one index belong together, which
    // RunPhotoEditor relies on.
    CZazodUvuBitmapVisitor visitor;
    visitor.SetIncludeAll(true);
    visitor.VisitSelection(&selection);
    visitor.SetIncludeAll(false);
    visitor.VisitDocument(&document);
    return {visitor.GetObjects(), visitor.GetResources()};
}

void SetFrameCrop(CBaseDo& object, OrvexZazodUvu::PhotoResource& photo)
{
    auto* picture = dynamic_cast<CNewBitmapDo*>(&object);
    const CPtr<CPortholeDo> frame = picture ? FrameOf(*picture) : nullptr;
    const CPtr<CBaseDo> shape = frame ? frame->GetContent() : nullptr;
    const CPtr<OrvexGDI::CLtBitmap> bitmap = picture && picture->GetBitmapResource() ? picture->GetBitmapResource()->GetLtBitmap() : nullptr;
    if (!shape || !bitmap || shape.get() == picture)
        return;
    O2DPolyPolyCurve curves;
    shape->GetCurves(curves);
    // The photo's crop is a rectangle with a rotation, so only a frame made of one rectangular
    // curve can be carried over. For other shapes the crop is left as it was.
    if (curves.GetSize() != 1 || curves.GetAt(0).GetSize() != 1)
        return;
    CRect unrotated;
    int rotation = 0;
    CPoint centre;
    if (!O2DGeometry::IsRectangle(curves.GetAt(0).GetAt(0), unrotated, rotation, centre))
        return;
    // Page units onto the picture's pixels, through the picture's bounds.
    const CRect bounds = picture->GetBounds();
    // With bounds 1000 wide and a bitmap 200 pixels wide, a frame edge 250 from the left falls on
    // pixel 50.
    const O2DLtGeneral toPixels(CRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()), bounds);
    O2DDblPoint topLeft(unrotated.left, unrotated.top), bottomRight(unrotated.right, unrotated.bottom), middle(centre.x, centre.y);
    toPixels.ApplyTo(topLeft);
    toPixels.ApplyTo(bottomRight);
    toPixels.ApplyTo(middle);
    CRect clip(LONG(std::lround(topLeft.x)), LONG(std::lround(topLeft.y)), LONG(std::lround(bottomRight.x)),
               LONG(std::lround(bottomRight.y)));
    // The mapping may swap left with right or top with bottom, so the edges are put back in order.
    clip.NormalizeRect();
    photo.GetCrop().SetClip(clip);
    photo.GetCrop().SetRotationCentre(CPoint(LONG(std::lround(middle.x)), LONG(std::lround(middle.y))));
    // IsRectangle reports hundredths of what SetRotation takes: 4500 becomes 45.0. The clip above
    // is the upright rectangle, and this turns it about the centre.
    photo.GetCrop().SetRotation(rotation / 100.0);
}

// Returns true once the editor is confirmed, even if no photo was changed; false when there is no
// editable picture or the user cancels.
bool RunPhotoEditor(CVantilDoc& document, CSelection& selection, QWidget* parent,
                    const OrvexGDI::CFilterParams* startWith)
{
    const CPtr<CNewBitmapDo> selected = EditablePicture(selection);
    if (!selected)
        return false;
    const AcceleratorContextScope context(OrvexZazodUvu::ZazodUvu::GetAcceleratorContext());
    OrvexZazodUvu::ZazodUvu editor(parent);
    editor.SetForceRGB(true);
    const EditorPhotos photos = CollectEditorPhotos(document, selection);
    std::vector<CPtr<CNewBitmapDo>> pictures;
    for (size_t i = 0; i < photos.objects.size(); ++i) {
        const CPtr<CNewBitmapDo> picture = photos.objects[i].Cast<CNewBitmapDo>();
        if (!OC_VERIFY(picture))
            continue;
        // Stops a running adjustment of this picture before its filters and adjusted resource are
        // read, so that the editor does not start from a state about to change.
        AdjustImageThreadManager::Instance().CancelClientJob(picture.get());
        const std::unique_ptr<OrvexGDI::CFilterParams> chain = picture->GetAdjustments();
        OrvexZazodUvu::PhotoResource* photo =
            editor.AddImage(photos.resources[i], chain.get(), picture->GetAdjustedResource());
        SetFrameCrop(*picture, *photo);
        if (picture == selected) {
            editor.SetCurrentResource(photo);
            if (startWith)
                photo->StartWithFilter(*startWith);
        }
        // Filled only for photos handed to the editor, so that its index matches the editor's
        // resources in the loop after the dialog. A skipped object must be missing from both.
        pictures.push_back(picture);
    }
    bool confirmed = false;
    {
        // Autosave is paused only while the editor is open; the scope ends before the commands
        // run.
        const OCAutoSave::PauseScope noAutoSave(document.GetAutoSave());
        confirmed = editor.Do();
    }
    if (!confirmed)
        return false;
    // Each changed photo is a step of its own.
    for (size_t i = 0; i < pictures.size(); ++i) {
        const OrvexZazodUvu::PhotoResource& photo = *editor.GetResources()[i];
        if (!photo.IsChanged())
            continue;
        CSelection target(&document, CPtr<CBaseDo>(pictures[i]));
        // Null tells the command that the editor has no modified bitmap to give, only the filter
        // parameters.
        const CPtr<OrvexGDI::BitmapResource> modified = photo.HasNoModifiedResource() ? nullptr : photo.GetModifiedResource();
        document.DoCommand(MakePtr<CCmdAdjustImage>(photo.GetFilterParams(), modified), &target);
    }
    return true;
}

bool RunBackgroundCutter(CVantilDoc& document, CSelection& selection, QWidget* parent)
{
    const CPtr<CNewBitmapDo> picture = EditablePicture(selection);
    if (!picture)
        return false;
    const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource();
    const AcceleratorContextScope context(OrvexCrop::CBackgroundCutter::GetAcceleratorContext());
    // The cutter works on every pixel of the picture.
    resource->SetSubSamplingIndex(0);
    // Fetched after the sub-sampling is set, as an earlier bitmap could be a reduced one, and
    // tested again since the fetch may fail.
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource->GetLtBitmap();
    if (!bitmap)
        return false;
    OrvexCrop::CBackgroundCutter cutter(parent);
    cutter.SetSourceImage(bitmap);
    // This scale has to agree with the one used by FrameOutlineOnPixels and MakeCutout; otherwise
    // the crop curve and the output bounds would miss the picture.
    cutter.SetScale(OrvexCrop::CBackgroundCutter::kUnitsPerPixel, OrvexCrop::CBackgroundCutter::kUnitsPerPixel);
    if (const std::optional<O2DPolyCurve> outline = FrameOutlineOnPixels(*picture, *bitmap))
        cutter.SetCropCurve(*outline);
    bool confirmed = false;
    {
        const OCAutoSave::PauseScope noAutoSave(document.GetAutoSave());
        confirmed = cutter.DoImage();
    }
    if (!confirmed)
        return false;
    switch (cutter.GetOutputType()) {
    case OrvexCrop::CBackgroundCutter::OutputCutOut:
        return MakeCutout(document, cutter, *picture, *resource, *bitmap);
    case OrvexCrop::CBackgroundCutter::OutputCropOutline:
        return MakeCropOutline(document, cutter, *picture, *bitmap);
    // Any other output type ends without a command, so the document is unchanged.
    default:
        return false;
    }
}

} // namespace PictureEditorRoads
