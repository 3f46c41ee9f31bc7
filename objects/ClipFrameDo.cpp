/*
 * Creates, draws and scales a frame whose holes let photos show through. CreateFromObjects renders
 * anything that is not a single picture or frame into a bitmap and passes it to CreateFromBitmap,
 * which traces the holes from the alpha channel or asks the installed studio hook, and buildFrame
 * then assembles the result. Drawing, bounds and scaling find their pieces by child index, so
 * holes and artwork must be added before any photo. Both drawing paths clip to the holes' outline,
 * draw the photos, drop the clip and put the artwork on top. The studio hook is shared by all
 * frames and guarded by a mutex.
 */
#include "objects/ClipFrameDo.h"

#include "objects/DoFX.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/trace/Cropper.h"

#include <cmath>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CClipFrameDo, "CClipFrameDo")

namespace {

constexpr unsigned kIdsFrameType = 3028;
constexpr unsigned kIdsNoHoles = 1568;
// Compared with the blend mode of the frame's own fill; a match makes RenderContent draw the frame
// inside a transparency group.
constexpr int kEraseBlendMode = 16;
// Frame creation traces at this many units per pixel (96 pixels per inch).
constexpr int kFrameUnitsPerPixel = 750;
// Several objects are rendered into one picture at this resolution before they become a frame.
constexpr int kFrameRenderDpi = 300;

// A static inside the function is built on the first call, so the lock is ready even if a hook is
// installed during static initialisation.
std::mutex& studioHookLock()
{
    static std::mutex lock;
    return lock;
}

// Hands out a reference to the one stored hook, so callers must hold studioHookLock while they
// read or replace it.
CClipFrameDo::StudioHook& studioHook()
{
    static CClipFrameDo::StudioHook hook;
    return hook;
}

// The traced curves without the artwork's outer boundary (the part that encloses the most), leaving the holes.
O2DPolyCurve holesOf(const O2DPolyCurve& traced)
{
    int outer = -1;
    // Starting below zero lets even a box of zero area win, so a non-empty input loses exactly one
    // curve. Boxes of 100 x 100, 20 x 20 and 30 x 10 have areas 10000, 400 and 300: the first is
    // dropped and two holes remain.
    long long largest = -1;
    for (int i = 0; i < traced.GetSize(); ++i) {
        const CRect box = traced.GetAt(i).GetBBox();
        // Widened before multiplying: at 750 units per pixel a box 1000 pixels square is 750000
        // units on a side, and its area does not fit in 32 bits.
        const long long area = static_cast<long long>(box.Width()) * box.Height();
        // The strict comparison keeps the earlier curve when two areas are equal.
        if (area > largest)
            largest = area, outer = i;
    }
    O2DPolyCurve holes;
    for (int i = 0; i < traced.GetSize(); ++i) {
        if (i != outer)
            holes.Add(traced.GetAt(i));
    }
    return holes;
}

// Builds the frame from the artwork bitmap and the holes traced in it (units of kFrameUnitsPerPixel per pixel,
// relative to offset), the artwork's top-left corner at artworkAt.
CPtr<CClipFrameDo> buildFrame(const CPtr<OrvexGDI::CLtBitmap>& bitmap, const O2DPolyCurve& holes, const CPoint& offset,
                              const CNewBitmapDo* source, const CPoint& artworkAt = CPoint())
{
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(holes);
    const OrvexGDI::CFillSolid solid(COLORREF(255), QString(), BYTE(255));
    shape->SetBrushFill(&solid, false, true);
    // The holes were traced in the untrimmed bitmap, so they move back by what was trimmed. With
    // 10 pixels cut from the left, offset.x is 7500 and each hole moves 7500 units left, staying
    // over the same artwork pixels.
    shape->Transform(O2DLtGeneral(1, 0, -offset.x, 0, 1, -offset.y));

    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    CPtr<CNewBitmapDo> artwork = MakePtr<CNewBitmapDo>(resource);
    // Uses the same 750 units per pixel as the tracing, so artwork and holes coincide before any
    // scaling; a bitmap 400 pixels wide becomes 300000 units wide.
    artwork->FitToRect(CRect(artworkAt.x, artworkAt.y, artworkAt.x + bitmap->GetWidth() * kFrameUnitsPerPixel,
                             artworkAt.y + bitmap->GetHeight() * kFrameUnitsPerPixel));
    if (source)
        artwork->CopyAttributesFrom(const_cast<CNewBitmapDo*>(source), false);

    CPtr<CClipFrameDo> frame = MakePtr<CClipFrameDo>(CPtr<CBaseDo>(artwork.get()), CPtr<CBaseDo>(shape.get()));
    const CSize dpi = bitmap->GetResolution();
    // 750 units per pixel is right only at 96 dpi, so other resolutions are scaled. At 300 dpi the
    // factor is 96 / 300 = 0.32, giving 240 units per pixel. An unknown horizontal resolution
    // leaves 1.0, and an unknown vertical one follows the horizontal.
    const double sx = dpi.cx > 0 ? 96.0 / dpi.cx : 1.0;
    const double sy = dpi.cy > 0 ? 96.0 / dpi.cy : sx;
    // The finished frame is scaled as a whole, which keeps holes and artwork aligned.
    if (sx != 1.0 || sy != 1.0)
        frame->Transform(O2DLtScale(sx, sy));
    return frame;
}

} // namespace

CClipFrameDo::CClipFrameDo() = default;

// The parameters come in the opposite order to the children: holes must be added first, because
// GetFirstObject and GetSecondObject go purely by index.
CClipFrameDo::CClipFrameDo(const CPtr<CBaseDo>& artwork, const CPtr<CBaseDo>& holes)
{
    Add(holes);
    Add(artwork);
    SetOrder(1);
    SetStyle(Cropped);
}

CClipFrameDo::~CClipFrameDo() = default;

// ---- Children ----

CPtr<CBaseDo> CClipFrameDo::GetFirstObject() { return GetCount() > 0 ? GetChild(0) : nullptr; }
CPtr<CBaseDo> CClipFrameDo::GetSecondObject() { return GetCount() > 1 ? GetChild(1) : nullptr; }
CPtr<const CBaseDo> CClipFrameDo::GetFirstObjectConst() const { return GetCount() > 0 ? GetChild(0) : nullptr; }
CPtr<const CBaseDo> CClipFrameDo::GetSecondObjectConst() const { return GetCount() > 1 ? GetChild(1) : nullptr; }

// Needs exactly three children, so a frame with two photos gives null, as does a third child that
// is not a bitmap object. Transform relies on this to correct only a lone photo.
CPtr<CNewBitmapDo> CClipFrameDo::GetPicture()
{
    if (GetCount() != 3)
        return nullptr;
    return CPtr<CNewBitmapDo>(dynamic_cast<CNewBitmapDo*>(GetChild(2).get()));
}

CPtr<CBaseDo> CClipFrameDo::GetPictureObject() { return CPtr<CBaseDo>(GetPicture().get()); }

// Null is ignored. Holes and artwork must already be present, or the photo would land at index 0
// or 1 and be taken for one of them.
void CClipFrameDo::AddChild(const CPtr<CBaseDo>& object)
{
    if (object)
        Add(object);
}

// Leaves out only the holes shape; the index is not checked against the child count.
bool CClipFrameDo::IsChildIncluded(int index) const { return index != 0; }

CPtr<const CBaseDo> CClipFrameDo::FindFirstOfClassAlt(const KindTest& isKind) const
{
    if (const CPtr<const CBaseDo> artwork = GetSecondObjectConst(); artwork && isKind(*artwork))
        return artwork;
    return CDoContainer::FindFirstOfClassAlt(isKind);
}

// Keep this in step with the const search above: the artwork is asked first, and a frame with
// fewer than two children goes straight to the base search.
CPtr<CBaseDo> CClipFrameDo::FindFirstOfClass(const KindTest& isKind)
{
    if (const CPtr<CBaseDo> artwork = GetSecondObject(); artwork && isKind(*artwork))
        return artwork;
    return CDoContainer::FindFirstOfClass(isKind);
}

// ---- Drawing ----

bool CClipFrameDo::HolesClip(O2DPolyPolyCurve& clip)
{
    const CPtr<CBaseDo> holes = GetFirstObject();
    if (!holes)
        return false;
    O2DPolyPolyCurve outline;
    holes->GetOutline(outline, true);
    // Flattens all parts into one entry, so the clip gains a single element: an outline with parts
    // of 3 and 1 curves adds one entry of 4. The entry is appended, so callers start with an empty
    // clip.
    O2DPolyCurve joined;
    for (int i = 0; i < outline.GetSize(); ++i) {
        for (int k = 0; k < outline.GetAt(i).GetSize(); ++k)
            joined.Add(outline.GetAt(i).GetAt(k));
    }
    // On false both drawing paths stop, so a frame without any hole outline draws nothing, not
    // even its artwork.
    if (joined.GetSize() == 0)
        return false;
    clip.Add(joined);
    return true;
}

bool CClipFrameDo::ShowsPlaceholder()
{
    // Two children mean holes and artwork but no photo.
    if (GetCount() != 2)
        return false;
    const CFill* brush = GetBrushFill(false, true);
    const bool erases = brush && brush->GetBlendMode() == kEraseBlendMode;
    // RenderContent rules out an erasing fill before it asks, so the first half of this test
    // matters only to DrawContent.
    return erases || !dynamic_cast<CNewBitmapDo*>(GetSecondObject().get());
}

CPtr<CBaseDo> CClipFrameDo::MakePlaceholder()
{
    // The rectangle is taken from the cached bounds, so these must be current. It spans the whole
    // artwork, and the clip cuts it down to the holes; it therefore has to be drawn while the clip
    // is pushed.
    UpdateCachedGeometry();
    O2DPolyCurve rect;
    rect.AddRect(GetBounds());
    CPtr<CPolyCurveDo> placeholder = MakePtr<CPolyCurveDo>(rect);
    const OrvexGDI::CFillSolid grey(kPlaceholderColour, QString(), BYTE(255));
    placeholder->SetBrushFill(&grey, false, true);
    return CPtr<CBaseDo>(placeholder.get());
}

void CClipFrameDo::DrawContent(CRenderContextStack* stack)
{
    const CPtr<CBaseDo> artwork = GetSecondObject();
    if (!OC_VERIFY(GetFirstObject() && artwork) || !IsVisibleIn(stack))
        return;
    O2DPolyPolyCurve clip;
    if (!HolesClip(clip))
        return;
    stack->PushClipCurveArea(clip);
    // Walks a copy of the child list, so a change to the list during drawing cannot upset the
    // loop.
    const std::vector<CPtr<CBaseDo>> children = ChildrenSnapshot();
    for (size_t i = 2; i < children.size(); ++i) {
        if (children[i])
            children[i]->Draw(stack);
    }
    if (ShowsPlaceholder())
        MakePlaceholder()->Draw(stack);
    // The clip must go before the artwork is drawn: the artwork surrounds the holes and would
    // otherwise be cut away.
    stack->PopClipArea();
    artwork->Draw(stack);
}

void CClipFrameDo::RenderContent(RenderTargetContext* context)
{
    if (!OC_VERIFY(context && context->GetRenderTarget()) || !Render(context))
        return;
    const CPtr<CBaseDo> artwork = GetSecondObject();
    if (!OC_VERIFY(GetFirstObject() && artwork))
        return;
    O2DPolyPolyCurve clip;
    if (!HolesClip(clip))
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    const CFill* brush = GetBrushFill(false, true);
    const bool erases = brush && brush->GetBlendMode() == kEraseBlendMode;
    // The group has to enclose photos and artwork alike, so it is pushed before the clip and
    // popped after it. All early returns stand above this point, so no push is left without its
    // pop.
    if (erases) {
        OrvexGDI::RenderTargetTransparencyGroupOptions options;
        options.isolated = true;
        target.PushTransparencyGroup(nullptr, CRect(), options);
    }
    target.PushClipArea(clip, OrvexGDI::RenderTargetClipAreaOptions());
    const std::vector<CPtr<CBaseDo>> children = ChildrenSnapshot();
    for (size_t i = 2; i < children.size(); ++i) {
        if (children[i])
            children[i]->DrawToContext(context);
    }
    if (!erases && ShowsPlaceholder())
        MakePlaceholder()->DrawToContext(context);
    target.PopClipArea();
    artwork->DrawToContext(context);
    if (erases)
        target.PopTransparencyGroup();
}

// ---- Geometry ----

void CClipFrameDo::RecalcBounds()
{
    const CPtr<CBaseDo> holes = GetFirstObject();
    const CPtr<CBaseDo> artwork = GetSecondObject();
    // The plain bounds are those of the artwork alone. Photos enter none of the three rectangles,
    // so a photo larger than its hole does not enlarge the frame.
    const CRect geometric = artwork ? artwork->GetBounds() : CRect();
    CRect withLine = geometric;
    if (holes)
        withLine = UnionOf(withLine, holes->GetRenderBounds(), UnionSkips::Null);
    if (artwork)
        withLine = UnionOf(withLine, artwork->GetRenderBounds(), UnionSkips::Null);
    CRect render = withLine;
    // Effects are measured from the rectangle that already includes the render bounds of holes and
    // artwork, and they widen only the third cached rectangle.
    if (HasLayerEffects())
        render = UnionOf(render, GetEffects().GetEffectsBounds(withLine), UnionSkips::Null);
    SetCachedRect(0, geometric);
    SetCachedRect(1, withLine);
    SetCachedRect(2, render);
}

void CClipFrameDo::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    // The artwork alone stands for the frame here; without it the outline stays as it was passed
    // in.
    if (const CPtr<CBaseDo> artwork = GetSecondObject())
        artwork->GetFlatOutline(outline, tolerance);
}

bool CClipFrameDo::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin, bool forceInterior)
{
    return CContainerDo::HitTest(point, tolerance, outlineOnly, lineAsThin, forceInterior);
}

void CClipFrameDo::Transform(const O2DLtGeneral& t)
{
    // The base transform runs first; the rest only corrects a lone photo that a non-uniform scale
    // would distort. Artwork that is itself a porthole object gets no correction.
    CPortholeDo::Transform(t);
    const CPtr<CNewBitmapDo> picture = GetPicture();
    if (!picture || dynamic_cast<CPortholeDo*>(GetSecondObject().get()))
        return;
    // Only plain scales keep the photo's proportions; a rotation or shear carries the photo along as it is.
    if (std::abs(t.GetM12()) > 1e-9 || std::abs(t.GetM21()) > 1e-9 || GetShearX() != 0.0 || GetRotationAngle() != 0)
        return;
    const double sx = std::abs(t.GetM11());
    const double sy = std::abs(t.GetM22());
    if (sx <= 0 || sy <= 0)
        return;
    // Measures how far each axis is from 1, so halving and doubling both count as 2. The less
    // changed axis is then adjusted to match the other.
    const double mx = std::max(sx, 1 / sx);
    const double my = std::max(sy, 1 / sy);
    CRect rect = picture->GetFrameRect();
    picture->GetTransform().ApplyToMaxRect(rect);
    CRect grown = rect;
    if (mx > my) {
        // Example: a photo of 100 x 100 stretched by sx = 2, sy = 1 is now 200 x 100. grow = (2 /
        // 1 - 1) * 100 = 100, so top moves up 50 and bottom down 50, giving 200 x 200 about the
        // same centre. With sx = 0.5 grow is negative and the height shrinks to 50 along with the
        // width.
        const double grow = (sx / sy - 1) * rect.Height();
        grown.top += static_cast<int>(std::trunc(grow * -0.5));
        grown.bottom += static_cast<int>(std::trunc(grow * 0.5));
    } else if (my > mx) {
        const double grow = (sy / sx - 1) * rect.Width();
        grown.left += static_cast<int>(std::trunc(grow * -0.5));
        grown.right += static_cast<int>(std::trunc(grow * 0.5));
    } else {
        return;
    }
    // A rectangle without area cannot be mapped onto another, and rounding can also leave a very
    // small one empty.
    if (rect.IsRectEmpty() || grown.IsRectEmpty())
        return;
    picture->Transform(O2DLtGeneral(grown, rect));
    // The photo has changed since the base transform, so geometry cached in between is stale.
    InvalidateCachedGeometry();
}

QString CClipFrameDo::GetTypeName() const { return LoadResString(kIdsFrameType); }

void CClipFrameDo::CopyFrom(CBaseDo* other)
{
    CPortholeDo::CopyFrom(other);
    // The cast gives null for null and for other kinds of object, which then pass on only what the
    // base class copies.
    if (auto* source = dynamic_cast<CClipFrameDo*>(other); source && source != this) {
        m_addState = source->m_addState;
        m_userFilled = source->m_userFilled;
    }
}

bool CClipFrameDo::GetProperties(IClassProperty* node)
{
    if (!OC_VERIFY(node))
        return false;
    return CPortholeDo::GetProperties(node);
}

bool CClipFrameDo::SetProperties(IClassProperty* node)
{
    if (!OC_VERIFY(node))
        return false;
    return CPortholeDo::SetProperties(node);
}

// ---- Making frames ----

void CClipFrameDo::SetStudioHook(StudioHook hook)
{
    // Installing an empty function removes the studio; CreateFromBitmap then reports such requests
    // as cancelled.
    const std::lock_guard lock(studioHookLock());
    studioHook() = std::move(hook);
}

bool CClipFrameDo::GetBitmapContentBounds(const OrvexGDI::CLtBitmap& bitmap, CRect& bounds, bool)
{
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    if (!bitmap.IsValid() || width <= 0 || height <= 0)
        return false;
    // For each pixel format, the position of the alpha byte within a pixel and the size of a pixel
    // in bytes. The scan reads row[x * pixelBytes + alphaByte], so pixel 2 of a BGRA32 row is
    // tested at byte 2 * 4 + 3 = 11.
    int alphaByte = -1;
    int pixelBytes = 0;
    switch (bitmap.GetFormat()) {
    case Kernel::SupportedFormat::BGRA32:
    case Kernel::SupportedFormat::RGBA32:
        alphaByte = 3, pixelBytes = 4;
        break;
    case Kernel::SupportedFormat::CMYKA40:
        alphaByte = 4, pixelBytes = 5;
        break;
    case Kernel::SupportedFormat::GreyAlpha:
        alphaByte = 1, pixelBytes = 2;
        break;
    case Kernel::SupportedFormat::RGBA64:
        alphaByte = 7, pixelBytes = 8;   // the high byte of the 16-bit alpha
        break;
    case Kernel::SupportedFormat::CMYKAPlane:
        alphaByte = 0, pixelBytes = 1;   // read from the alpha plane below
        break;
    case Kernel::SupportedFormat::None:
        return false;
    default:
        bounds = CRect(0, 0, width, height);
        return true;
    }
    // Starts inside out, so the first visible pixel sets all four sides. Visible pixels at (3, 2)
    // and (6, 5) give left 3, top 2, right 7, bottom 6.
    CRect found(width, height, 0, 0);
    for (int y = 0; y < height; ++y) {
        const quint8* row = bitmap.GetFormat() == Kernel::SupportedFormat::CMYKAPlane ? bitmap.GetAlphaPlaneRow(y)
                                                                                       : bitmap.GetRowData(y);
        // An unreadable row fails the whole call; bounds is written only on success.
        if (!row)
            return false;
        for (int x = 0; x < width; ++x) {
            if (row[x * pixelBytes + alphaByte] == 0)
                continue;
            found.left = std::min<LONG>(found.left, x);
            found.top = std::min<LONG>(found.top, y);
            // One past the pixel, because right and bottom are exclusive.
            found.right = std::max<LONG>(found.right, x + 1);
            found.bottom = std::max<LONG>(found.bottom, y + 1);
        }
    }
    // A picture with no visible pixel has no content: an inverted rectangle would trim everything away.
    if (found.left >= found.right || found.top >= found.bottom)
        return false;
    bounds = found;
    return true;
}

CPtr<CClipFrameDo> CClipFrameDo::CreateFromBitmap(const CPtr<CNewBitmapDo>& picture, bool automatic, bool& cancelled)
{
    // Cleared first, so a null result for a missing picture or bitmap is not mistaken for the user
    // cancelling.
    cancelled = false;
    if (!picture)
        return nullptr;
    const CPtr<BitmapResource> resource = picture->GetBitmapResource();
    if (!resource)
        return nullptr;
    resource->SetSubSamplingIndex(0, true);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource->GetLtBitmap();
    if (!bitmap)
        return nullptr;
    const O2DLtGeneral toUnits(O2DLtScale(kFrameUnitsPerPixel, kFrameUnitsPerPixel));
    // Automatic tracing needs 32 bits per pixel; other bitmaps, and those where no hole is found,
    // go on to the studio.
    if (automatic && bitmap->GetBitsPerPixel() == 32) {
        O2DPolyCurve traced;
        // Grows with the picture but never falls below 10: 800 x 600 gives 15 * 20 = 300, while
        // 100 x 100 gives 2 * 2 = 4, raised to 10.
        const int speckle = std::max(10, (bitmap->GetHeight() / 40) * (bitmap->GetWidth() / 40));
        // At least two curves are needed, since holesOf takes one away as the outer boundary.
        if (OrvexCrop::Cropper::GetAlphaOutline(*bitmap, toUnits, 200, -1, 5000, speckle, traced) == 0 &&
            traced.GetSize() >= 2) {
            // The artwork is trimmed to its visible pixels, the holes moved with it.
            CRect content;
            // Trim alters the bitmap, and the original still belongs to the source picture, so a
            // clone is trimmed.
            CPtr<OrvexGDI::CLtBitmap> trimmed = bitmap->Clone();
            if (trimmed && GetBitmapContentBounds(*trimmed, content, true) && trimmed->Trim(content)) {
                // buildFrame derives the final size from the resolution, so the trimmed bitmap
                // must carry the original's.
                trimmed->SetResolution(bitmap->GetResolution().cx, bitmap->GetResolution().cy);
                const CPoint offset(content.left * kFrameUnitsPerPixel, content.top * kFrameUnitsPerPixel);
                return buildFrame(trimmed, holesOf(traced), offset, picture.get());
            }
            // If trimming is not possible, the full bitmap is used with the holes where they were
            // traced.
            return buildFrame(bitmap, holesOf(traced), CPoint(), picture.get());
        }
    }
    // The hook is copied out and called without the lock: it may wait for the user, and installing
    // another hook meanwhile must not block.
    StudioHook hook;
    {
        const std::lock_guard lock(studioHookLock());
        hook = studioHook();
    }
    StudioResult result;
    if (!hook || !hook(bitmap, result)) {
        cancelled = true;
        return nullptr;
    }
    // The studio was accepted but gave no picture: the result is null while cancelled stays false.
    if (!result.image)
        return nullptr;
    O2DPolyCurve traced;
    const int speckle = std::max(10, (result.image->GetHeight() / 50) * (result.image->GetWidth() / 50));
    if (OrvexCrop::Cropper::GetAlphaOutline(*result.image, toUnits, 200, -1, 5000, speckle, traced) != 0 ||
        traced.GetSize() < 2) {
        OCMessageBox(LoadResString(kIdsNoHoles), MB_OK);
        return nullptr;
    }
    const CPoint at(result.offset.x * kFrameUnitsPerPixel, result.offset.y * kFrameUnitsPerPixel);
    // Tracing counts from the studio picture's own corner, so the holes are moved to its place in
    // the source. An offset of (10, 20) pixels moves them by 7500 and 15000 units, and the artwork
    // gets the same shift through the last argument below.
    traced.Transform(O2DLtGeneral(1, 0, at.x, 0, 1, at.y));
    // The artwork is the studio's picture, whose holes are cut out: the source picture would cover the photos.
    // It keeps the source's resolution, which sizes the frame.
    const CSize dpi = bitmap->GetResolution();
    if (result.image->GetResolution() != dpi)
        result.image->SetResolution(dpi.cx, dpi.cy);
    return buildFrame(result.image, holesOf(traced), CPoint(), picture.get(), at);
}

CPtr<CClipFrameDo> CClipFrameDo::CreateFromObjects(const DrawObjectList& objects, bool automatic, bool& cancelled)
{
    cancelled = false;
    if (objects.empty())
        return nullptr;
    // A single null entry or design guide rejects the whole selection.
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object || object->IsDesignGuide())
            return nullptr;
    }
    if (objects.size() == 1) {
        if (auto* picture = dynamic_cast<CNewBitmapDo*>(objects.front().get()))
            return CreateFromBitmap(CPtr<CNewBitmapDo>(picture), automatic, cancelled);
        if (dynamic_cast<CClipFrameDo*>(objects.front().get())) {
            CPtr<CClipFrameDo> copy(dynamic_cast<CClipFrameDo*>(objects.front()->Clone().get()));
            // The last child is dropped only when there are photos, so a frame holding one photo
            // comes back as holes and artwork alone.
            if (copy && copy->GetCount() >= 3)
                copy->RemoveAt(copy->GetCount() - 1);
            return copy;
        }
    }
    // Several objects are rendered into one picture with alpha, which then becomes the artwork.
    CRect bounds;
    for (const CPtr<CBaseDo>& object : objects)
        bounds = UnionOf(bounds, object->GetRenderBounds(), UnionSkips::Null);
    if (bounds.IsRectEmpty())
        return nullptr;
    // Pixels per unit: 300 / 72000 is one pixel for every 240 units. A width of 100000 units gives
    // 416.67, rounded up to 417 so that the edge is not cut off.
    const double scale = kFrameRenderDpi / 72000.0;
    const CSize size(std::max(1, static_cast<int>(std::ceil(bounds.Width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(bounds.Height() * scale))));
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(size);
    if (!target)
        return nullptr;
    // Moves the top-left corner of the common bounds to pixel (0, 0).
    target->SetViewTransform(O2DLtGeneral(scale, 0, -bounds.left * scale, 0, scale, -bounds.top * scale));
    const CPtr<RenderTargetContext> context = MakePtr<RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()),
                                                                           CPtr<OrvexGDI::AbortFlag>());
    context->SetRenderingMode(2);
    // Drawn in list order, so later objects cover earlier ones.
    for (const CPtr<CBaseDo>& object : objects)
        object->DrawToContext(context.get());
    CPtr<OrvexGDI::CLtBitmap> rendered = target->GetBitmap();
    if (!rendered)
        return nullptr;
    // Recording 300 dpi makes buildFrame scale by 0.32, which turns 750 units per pixel back into
    // the 240 used for rendering, so the frame comes out at the objects' size.
    rendered->SetResolution(kFrameRenderDpi, kFrameRenderDpi);
    rendered->SetTransparent(true);
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(rendered.get());
    resource->SetEmbedding(true);
    CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(resource);
    picture->FitToRect(CRect(0, 0, rendered->GetWidth() * kFrameUnitsPerPixel, rendered->GetHeight() * kFrameUnitsPerPixel));
    return CreateFromBitmap(picture, automatic, cancelled);
}
