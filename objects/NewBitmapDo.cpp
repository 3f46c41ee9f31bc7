/*
 * Holds a picture as a box, a transform and a counted bitmap resource, with adjustments,
 * transparency, tint and tiled frame laid over it. Drawing takes the adjusted resource or else the
 * own one, has it decoded finely enough for the device, and puts the remaining looks on a cached
 * copy. Adjustments that cannot be applied while drawing are baked by a job whose result returns
 * through OnAdjustedBitmap. The object lock guards the attributes, the resource lock the resource
 * pointers and the draw cache; code that needs both takes the object lock first. Nested calls
 * enter both again, so they must stay recursive.
 */
#include "objects/NewBitmapDo.h"

#include "attributes/SharedBitmapRef.h"
#include "objects/PolyCurveDo.h"

#include "attributes/FillSharedBitmap.h"
#include "objects/ExportTarget.h"
#include "objects/ObjectDocument.h"
#include "objects/ObjectPairLock.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/TiledFrame.h"
#include "platform/gdi/TransparencyAttributes.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DGeometry.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/EffectFilter.h"
#include "platform/raster/FilterParams.h"
#include "platform/trace/Cropper.h"

#include <QColor>

#include <algorithm>
#include <optional>
#include <utility>
#include <functional>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(CNewBitmapDo, "CNewBitmapDo")

namespace {

constexpr unsigned kIdsPictureType = 1501;
// Rendering mode of output-quality contexts (printing, export): pictures refine at once.
constexpr int kOutputRenderingMode = 2;
// Render-context flag and draw mode of printing-like stacks, which also refine at once.
constexpr unsigned kPrintLikeStackFlag = 0x1000;
constexpr int kPrintLikeDrawMode = 1;
constexpr unsigned kPictureDrawFlag = 0x8000;
// The alpha outline is kept below this many points by refitting with coarser errors.
constexpr int kMaxMaskPoints = 8000;

// pixels at dpi as units, rounded half away from zero.
int pixelsToUnits(long long pixels, int dpi)
{
    // There are 72000 units to the inch: 96 pixels at 96 dpi give 72000, 100 pixels at 300 dpi
    // give 24000. The dpi must not be 0, which SetResource sees to by falling back to 96.
    return static_cast<int>(std::lround(static_cast<double>(pixels) * 72000.0 / dpi));
}

CRect normalisedPictureBox(CRect r)
{
    // Nothing keeps left below right in m_box: Transform scales it and SetProperties takes it as
    // read. The parameter is a copy, so the stored box keeps its orientation while the geometry
    // code works with an ordered one.
    r.NormalizeRect();
    return r;
}

int countMaskPoints(const O2DPolyCurve& curves)
{
    int total = 0;
    for (int i = 0; i < curves.GetSize(); ++i)
        total += curves.GetAt(i).GetPointCount();
    return total;
}

// Refits every part with a growing error until the outline has at most kMaxMaskPoints points or the error
// reaches its largest allowed value. A refit replaces a part only when it has fewer points; a part that cannot
// be refitted goes.
void simplifyMaskCurves(O2DPolyCurve& curves, const CRect& box)
{
    // The limit is a hundredth of the shorter side, held between 288 and 1152. A side of 50000
    // units gives 500, so errors of 144 and 288 are tried and 576 is not; a tiny box still gets
    // those two passes.
    const int largest = std::max(288, std::min(1152, std::min(box.Width(), box.Height()) / 100));
    // Each pass refits the outcome of the one before, not the first outline, so deviations can add
    // up. Once the largest error has been tried the outline is taken as it is, even with more
    // points than the limit.
    for (double error = 144; countMaskPoints(curves) > kMaxMaskPoints && error <= largest; error *= 2) {
        // Backwards, because RemoveAt moves the later parts down and a forward loop would skip
        // one.
        for (int i = curves.GetSize() - 1; i >= 0; --i) {
            const O2DCurve& part = curves.GetAt(i);
            O2DPolyCurve single;
            single.Add(part);
            O2DPolyPolygon flat;
            single.ExpandAdaptive(flat, 1);
            if (flat.GetPolyCount() == 0) {
                curves.RemoveAt(i);
                continue;
            }
            O2DCurve refitted;
            if (!O2DGeometry::FitCurve(refitted, flat.GetPolyAt(0), part.IsClosed(), error, 1, 0, 0, 0)) {
                curves.RemoveAt(i);
                continue;
            }
            if (refitted.GetPointCount() < part.GetPointCount()) {
                // part refers to the element that the next line overwrites, so its closed flag is
                // taken over first. Without this the refitted curve would carry whatever flag
                // FitCurve left it.
                refitted.SetIsClosed(part.IsClosed());
                curves.GetAt(i) = refitted;
            }
        }
    }
}

// A 32-bit copy with full alpha when the bitmap is of another depth, for filters that need 32 bits.
CPtr<OrvexGDI::CLtBitmap> thirtyTwoBitCopy(const OrvexGDI::CLtBitmap& bitmap)
{
    // Working on a clone leaves the held bitmap as it is. Null comes back when cloning or the
    // change of depth fails, and a picture that already has 32 bits keeps its own alpha.
    CPtr<OrvexGDI::CLtBitmap> copy = bitmap.Clone();
    if (copy && copy->GetBitsPerPixel() != 32) {
        if (!copy->SetColourDepth(32))
            return nullptr;
        copy->SetAlphaToValue(255);
    }
    return copy;
}

// The baked copy of a picture's adjustments, stored in the project as JPEG XR so that it need not be made again.
CPtr<OrvexGDI::BitmapResource> makeAdjustedResource(OrvexGDI::CBitmap* bitmap, const OrvexGDI::BitmapResource* of)
{
    // The bitmap passed in is itself marked and attached, so it should be one that nothing else
    // shows: ApplyAdjustmentsNow passes a copy it has just made. Its container format and the
    // import filter below must name the same format.
    bitmap->SetContainerFormat(OrvexGDI::ContainerFormat::JpegXR);
    CPtr<OrvexGDI::BitmapResource> adjusted = MakePtr<OrvexGDI::BitmapResource>();
    adjusted->Attach(bitmap);
    adjusted->SetImportFilter(OrvexGDI::BitmapResource::Manager().ImportFilterFromGuid(OrvexGDI::ContainerFormat::JpegXR));
    adjusted->SetEmbedding(true);
    adjusted->AttachToManager(of ? of->GetManager() : nullptr);
    return adjusted;
}

// The colour and strength that tint a picture: a solid brush fill when the picture takes its brush as a tint.
std::optional<std::pair<COLORREF, BYTE>> pictureTint(const CFill* brush, bool hslFill)
{
    // A null brush and a brush of another kind both leave solid null and so give no tint. The
    // brush's alpha serves as the tint's strength; at 0 there would be nothing to mix, and
    // DrawBitmap is spared a copy.
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(brush);
    if (!hslFill || !solid || solid->IsNone() || solid->GetAlpha() == 0)
        return std::nullopt;
    return std::make_pair(solid->GetColour().GetRGB(), solid->GetAlpha());
}

// Gives every pixel the hue and saturation of colour, keeping its lightness, mixed by strength (255 all).
void tintPicture(OrvexGDI::CLtBitmap& bitmap, COLORREF colour, BYTE strength)
{
    const QColor hsl = QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)).toHsl();
    // Qt gives a hue of -1 for greys. Their saturation is 0, so the 0 used instead has no effect
    // on the result: a grey tint turns the picture grey.
    const int hue = std::max(0, hsl.hslHue());
    const int saturation = hsl.hslSaturation();
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        std::uint8_t* row = bitmap.GetRowData(y);
        for (int x = 0; x < bitmap.GetWidth(); ++x) {
            // The step of four bytes requires a 32-bit bitmap. The bytes are read as blue, green,
            // red; the fourth, alpha, is not touched, so a tinted picture stays as transparent as
            // it was.
            std::uint8_t* p = row + 4 * static_cast<size_t>(x);
            // HSL lightness is the mean of the largest and the smallest channel: 200, 100, 50
            // gives (200 + 50) / 2 = 125.
            const int lightness = (std::max({p[0], p[1], p[2]}) + std::min({p[0], p[1], p[2]})) / 2;
            const QColor tinted = QColor::fromHsl(hue, saturation, lightness).toRgb();
            const int rgb[3] = {tinted.blue(), tinted.green(), tinted.red()};
            // Weighted mean of the tinted and the old value, where adding 127 before the division
            // rounds to the nearest. With strength 128, a tinted 200 over an old 100 gives (25600
            // + 12700 + 127) / 255 = 150.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>((rgb[c] * strength + p[c] * (255 - strength) + 127) / 255);
        }
    }
}

} // namespace

// ---- Construction ----

CNewBitmapDo::CNewBitmapDo()
{
    const OrvexGDI::CFillNone none;
    SetBrushFill(&none, false, true);
    const OrvexGDI::CFillSolid black(COLORREF(0), QString(), BYTE(255));
    SetPenFill(&black);
}

CNewBitmapDo::CNewBitmapDo(const CPtr<BitmapResource>& resource) : CNewBitmapDo()
{
    SetResource(CPtr<DocResource>(resource.get()), true);
}

CNewBitmapDo::~CNewBitmapDo()
{
    // No finished adjustment may reach a picture being destroyed.
    AdjustImageThreadManager::Instance().CancelClientJob(this);
}

// ---- Resource ----

CPtr<CNewBitmapDo::DocResource> CNewBitmapDo::GetResource() const
{
    // The counted pointer is copied under the lock, so the caller's resource stays alive even if
    // another thread replaces m_resource right afterwards. The getters below rely on the same.
    const std::lock_guard lock(m_resourceLock);
    return m_resource;
}

CPtr<CNewBitmapDo::BitmapResource> CNewBitmapDo::GetBitmapResource() const
{
    const std::lock_guard lock(m_resourceLock);
    return CPtr<BitmapResource>(dynamic_cast<BitmapResource*>(m_resource.get()));
}

CPtr<CNewBitmapDo::DocResource> CNewBitmapDo::GetDrawResource() const
{
    const std::lock_guard lock(m_resourceLock);
    // The baked copy goes first, so that refining and drawing act on it while there is one. During
    // a baking job there may be none yet, and the unadjusted picture is drawn meanwhile.
    if (m_adjusted)
        return CPtr<DocResource>(m_adjusted.get());
    return m_resource;
}

CPtr<CNewBitmapDo::BitmapResource> CNewBitmapDo::GetAdjustedResource() const
{
    const std::lock_guard lock(m_resourceLock);
    return m_adjusted;
}

void CNewBitmapDo::SetResource(const CPtr<DocResource>& resource, bool fitBox)
{
    if (!resource)
        return;
    {
        const std::lock_guard object(GetLock());
        const std::lock_guard lock(m_resourceLock);
        m_resource = resource;
        m_keptResource = nullptr;
        m_drawSource = nullptr;
        m_drawAdjusted = nullptr;
        if (fitBox) {
            auto* bitmap = dynamic_cast<BitmapResource*>(resource.get());
            if (OC_VERIFY(bitmap)) {
                NormaliseBitmapFormat(*bitmap);
                // The original size is used because the held bitmap may be a reduced decode, which
                // would give too small a box. A picture that states no resolution counts as 96
                // dpi, so 800 pixels become 600000 units.
                const CSize size = bitmap->GetOriginalSize();
                const int dpi = bitmap->GetOriginalRes() > 0 ? bitmap->GetOriginalRes() : 96;
                m_box = CRect(0, 0, pixelsToUnits(size.cx, dpi), pixelsToUnits(size.cy, dpi));
            } else {
                m_box = CRect();
            }
        }
    }
    InvalidateCachedGeometry();
}

void CNewBitmapDo::NormaliseBitmapFormat(BitmapResource& resource)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = resource.GetLtBitmap();
    if (!bitmap)
        return;
    const int bpp = bitmap->GetBitsPerPixel();
    // Depths under 8 become 8 and 16 becomes 32; others stay as they are. In both branches the
    // verify condition is false by then, so it marks an unexpected depth while the conversion
    // still runs.
    if (bpp < 8) {
        OC_VERIFY(bpp >= 8);
        bitmap->SetColourDepth(8);
    } else if (bpp == 16) {
        OC_VERIFY(bpp != 16);
        bitmap->SetColourDepth(32);
    }
}

CPtr<CNewBitmapDo> CNewBitmapDo::CloneWithResourceOf(CNewBitmapDo& other)
{
    CPtr<CNewBitmapDo> clone(dynamic_cast<CNewBitmapDo*>(Clone().get()));
    if (!clone)
        return nullptr;
    // The pointers pass through locals, so the resource locks of the two pictures are not held
    // together and need no common order, unlike in CopyFrom. The resources themselves are shared,
    // not copied.
    CPtr<DocResource> resource;
    CPtr<BitmapResource> kept;
    CPtr<BitmapResource> adjusted;
    {
        const std::lock_guard lock(other.m_resourceLock);
        resource = other.m_resource;
        kept = other.m_keptResource;
        adjusted = other.m_adjusted;
    }
    {
        const std::lock_guard object(clone->GetLock());
        const std::lock_guard lock(clone->m_resourceLock);
        clone->m_resource = resource;
        clone->m_keptResource = kept;
        clone->m_adjusted = adjusted;
        clone->m_drawSource = nullptr;
        clone->m_drawAdjusted = nullptr;
    }
    // The outline belongs to the pixels, which have just been exchanged. The tracing reads the new
    // pointers, so it has to follow their assignment.
    clone->BuildAlphaMaskCurves();
    clone->InvalidateCachedGeometry();
    return clone;
}

// ---- Geometry ----

CRect CNewBitmapDo::GetBox() const
{
    const std::lock_guard object(GetLock());
    return m_box;
}

std::unique_ptr<O2DPolyCurve> CNewBitmapDo::GetAlphaMaskCurves() const
{
    const std::lock_guard object(GetLock());
    return m_alphaMask ? std::make_unique<O2DPolyCurve>(placedMask()) : nullptr;
}

O2DPolyCurve CNewBitmapDo::placedMask() const
{
    if (!m_alphaMask)
        return O2DPolyCurve();
    // The mask stays in the coordinates of the box it was traced for and is stretched to the
    // present box on request, so resizing needs no new tracing. With a mask box from 0 to 1000 and
    // a box from 0 to 2000, a point at 250 lands at 500. An empty mask box gives no scale and is
    // passed over. The caller holds the object lock.
    O2DPolyCurve placed(*m_alphaMask);
    const CRect box = normalisedPictureBox(m_box);
    if (box != m_maskBox && !m_maskBox.IsRectEmpty())
        placed.Transform(O2DLtGeneral(box, m_maskBox));
    return placed;
}

void CNewBitmapDo::BuildAlphaMaskCurves()
{
    const std::lock_guard object(GetLock());
    // Cleared at the start, so that the early return below leaves no mask at all instead of one
    // for an earlier picture or box.
    m_alphaMask.reset();
    const CRect box = normalisedPictureBox(m_box);
    std::unique_ptr<O2DPolyCurve> curves;
    CPtr<BitmapResource> resource = GetBitmapResource();
    CPtr<OrvexGDI::CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
    if (bitmap && bitmap->IsTransparent()) {
        // The outline follows the picture's own pixels, not a reduced copy.
        {
            const std::lock_guard lock(m_resourceLock);
            resource->SetSubSamplingIndex(0, true);
        }
        // Asked for again, because the pointer fetched before may still be the reduced bitmap.
        bitmap = resource->GetLtBitmap();
        if (!bitmap)
            return;
        const int width = bitmap->GetWidth();
        const int height = bitmap->GetHeight();
        // Maps pixels to box units, less one unit at the right and bottom, which matches the
        // rectangle used when there is no outline. A box 72001 units wide over 96 pixels gives 750
        // units a pixel; the offset to the box corner is added after the scale.
        O2DLtGeneral toBox(O2DLtScale(double(box.Width() - 1) / width, double(box.Height() - 1) / height));
        toBox += O2DLtGeneral(1, 0, box.left, 0, 1, box.top);
        curves = std::make_unique<O2DPolyCurve>();
        // About a ten-thousandth of the pixel count, but at least 10. The divisions are whole:
        // 2000 by 1500 pixels give 15 * 20 = 300, while 300 by 200 give 2 * 3 = 6 and so 10.
        const int speckle = std::max(10, (height / 100) * (width / 100));
        if (OrvexCrop::Cropper::GetAlphaOutline(*bitmap, toBox, 32, 1, 500, speckle, *curves) != 0)
            curves.reset();
        else
            simplifyMaskCurves(*curves, box);
    }
    // Opaque pictures, failed tracings and outlines from which every part was dropped all take the
    // plain rectangle, so GetCurves has something to return for them too.
    if (!curves || curves->GetSize() == 0) {
        curves = std::make_unique<O2DPolyCurve>();
        curves->AddRect(CRect(box.left, box.top, box.right - 1, box.bottom - 1));
    }
    for (int i = 0; i < curves->GetSize(); ++i)
        curves->GetAt(i).SetIsClosed(true);
    m_alphaMask = std::move(curves);
    m_maskBox = box;
    Kernel::MemoryManager::GetInstance().ManageMemory();
}

void CNewBitmapDo::Transform(const O2DLtGeneral& t)
{
    {
        const std::lock_guard whole(GetLock());
        CFilledDo::Transform(t);
        // Moves and rotations leave the box alone. Doubling a box from 0 to 1000 under an identity
        // transform gives a box from 0 to 2000 and a transform without scale. The mask is not
        // touched, since placedMask follows the box.
        if (!t.GetScale().IsIdentity()) {
            // The scale moves into Box: the picture covers the same area, its transform stays free of scale.
            O2DLtScale scale(1.0);
            O2DLtGeneral rest;
            GetTransform().DecomposeScaleGeometrically(scale, rest);
            CRect box = m_box;
            scale.ApplyTo(box);
            m_box = box;
            SetTransform(rest);
        }
    }
    // Reached by an identity transform too, which moves nothing but still raises the look version
    // and drops the cached geometry. Clone, CopyFrom, OnAdjustedBitmap and SetProperties call
    // Transform that way.
    AttributesChanged(false);
    InvalidateCachedGeometry();
}

CPtr<CBaseDo> CNewBitmapDo::Clone()
{
    CPtr<CBaseDo> clone = CFilledDo::Clone();
    if (clone && Has3dEffects() && GetResource())
        clone->Transform(O2DLtGeneral());
    return clone;
}

CPtr<CBaseDo> CNewBitmapDo::CloneWithResources()
{
    CPtr<CBaseDo> clone = CFilledDo::Clone();
    auto* picture = dynamic_cast<CNewBitmapDo*>(clone.get());
    if (!picture)
        return clone;
    if (const CPtr<DocResource> resource = GetResource())
        picture->SetResource(resource->Clone(), false);
    if (Has3dEffects() && GetResource())
        picture->Transform(O2DLtGeneral());
    return clone;
}

void CNewBitmapDo::GetCurves(O2DPolyPolyCurve& curves)
{
    const std::lock_guard object(GetLock());
    if (!m_alphaMask) {
        // Tracing is put off until the curves are first needed. A picture whose bitmap is missing
        // or cannot be read adds nothing to the list, whereas an opaque one adds its rectangle.
        const CPtr<BitmapResource> resource = GetBitmapResource();
        if (!resource || !resource->GetLtBitmap())
            return;
        BuildAlphaMaskCurves();
    }
    if (!OC_VERIFY(m_alphaMask))
        return;
    // Two steps: placedMask brings the outline into the present box, then the object's transform
    // takes it to spread coordinates.
    O2DPolyCurve placed = placedMask();
    placed.Transform(GetTransform());
    curves.Add(placed);
}

void CNewBitmapDo::ConvertToCurves(DrawObjectList& out)
{
    // The list may already hold pieces of other objects; only those added by the base call are
    // marked as coming from a bitmap.
    const size_t first = out.size();
    CFilledDo::ConvertToCurves(out);
    for (size_t i = first; i < out.size(); ++i) {
        if (auto* piece = dynamic_cast<CPolyCurveDo*>(out[i].get()))
            piece->SetWasBitmap(true);
    }
}

const O2DLtGeneral& CNewBitmapDo::GetLocalTransform() const { return GetTransform(); }

CRect CNewBitmapDo::GetFrameRect(bool withLine)
{
    CRect frame = normalisedPictureBox(GetBox());
    const CLineStyle* line = GetLineStyle();
    if (!withLine || !line || line->IsNone())
        return frame;
    const std::vector<POINT> corners = {POINT{frame.left, frame.top}, POINT{frame.right, frame.top},
                                        POINT{frame.right, frame.bottom}, POINT{frame.left, frame.bottom}};
    const CRect lined = line->GetBBox(corners, true);
    return UnionOf(frame, lined, UnionSkips::Null);
}

CRect CNewBitmapDo::GetFrameRect() { return GetFrameRect(false); }

QString CNewBitmapDo::GetSelectToolClass() const { return QStringLiteral("CBitmapSelectMt"); }

QString CNewBitmapDo::GetTypeName() const
{
    static const QString picture = LoadResString(kIdsPictureType);
    return picture;
}

void CNewBitmapDo::CopyFrom(CBaseDo* other)
{
    if (other == this || !other)
        return;
    CFilledDo::CopyFrom(other);
    auto* source = dynamic_cast<CNewBitmapDo*>(other);
    if (!source)
        return;
    {
        const CObjectPairLock objects(*this, *source);
        // Two resource locks, taken in address order as the object locks are.
        std::recursive_mutex* first = &m_resourceLock;
        std::recursive_mutex* second = &source->m_resourceLock;
        // With a fixed order, one thread copying A to B and another copying B to A ask for the
        // same lock first, so neither can end up holding the one that the other waits for.
        if (second < first)
            std::swap(first, second);
        const std::lock_guard lockFirst(*first);
        const std::lock_guard lockSecond(*second);
        SetTransform(source->GetTransform());
        m_box = source->m_box;
        m_resource = source->m_resource;
        // Undecoded bytes are only ever written back, so the copy may share them.
        m_keptResource = source->m_keptResource;
        m_alphaMask = source->m_alphaMask ? std::make_unique<O2DPolyCurve>(*source->m_alphaMask) : nullptr;
        m_maskBox = source->m_maskBox;
        m_frameParams = source->m_frameParams;
        m_isTiledFrame = source->m_isTiledFrame;
        m_quality = source->m_quality.load();
        m_hslFill = source->m_hslFill.load();
        m_params = source->m_params ? source->m_params->Clone() : nullptr;
        m_transAtts = source->m_transAtts ? source->m_transAtts->Clone() : nullptr;
        ++m_lookVersion;
        m_drawSource = nullptr;
        m_drawAdjusted = nullptr;
        // Only adjustments baked into pixels need a stored copy. For draw-time ones m_adjusted
        // stays null, and GetDrawResource returns the own resource, to which DrawBitmap applies
        // the parameters.
        m_adjusted = nullptr;
        if (m_params && !m_params->CanApplyAtDrawTime() && source->m_adjusted)
            m_adjusted = CPtr<BitmapResource>(dynamic_cast<BitmapResource*>(source->m_adjusted->Clone().get()));
    }
    if (source->Has3dEffects() && source->GetResource())
        Transform(O2DLtGeneral());
    InvalidateCachedGeometry();
}

void CNewBitmapDo::FitToRect(const CRect& rect)
{
    CRect placed = normalisedPictureBox(GetBox());
    GetTransform().ApplyToMaxRect(placed);
    // The mapping from the present bounds to rect divides by their size, so an empty picture
    // cannot be fitted and is left alone. Bounds 1000 wide put into a rect 500 wide give a scale
    // of 0.5, which Transform then moves into the box.
    if (placed.IsRectEmpty())
        return;
    Transform(O2DLtGeneral(rect, placed));
    InvalidateRotationCenter();
}

// Where the picture lies on its spread: its box through its transform, as for every other object.
CRect CNewBitmapDo::GetBounds() { return GetExtraBounds(); }

void CNewBitmapDo::GetKeyPoints(O2DArrayPoint& points)
{
    const CRect frame = GetFrameRect(false);
    O2DArrayPoint own;
    own.Add(CPoint(frame.left, frame.top));
    own.Add(CPoint(frame.right, frame.bottom));
    own.Add(CPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
    own.Add(CPoint(frame.right, frame.top));
    own.Add(CPoint(frame.left, frame.bottom));
    for (const CPoint& p : own.GetData())
        points.Add(p);
    GetLocalTransform().ApplyTo(points);
}

CRect CNewBitmapDo::GetExtraBounds()
{
    CRect placed = normalisedPictureBox(GetBox());
    GetTransform().ApplyToMaxRect(placed);
    return placed;
}

// ---- Attributes ----

void CNewBitmapDo::SetTiledFrame(bool on, const CFrameParams& params)
{
    {
        const std::lock_guard object(GetLock());
        m_isTiledFrame = on;
        m_frameParams = params;
    }
    InvalidateCachedGeometry();
}

CFrameParams CNewBitmapDo::GetTiledFrameParams() const
{
    const std::lock_guard object(GetLock());
    return m_frameParams;
}

void CNewBitmapDo::SetHSLFill(bool on)
{
    m_hslFill = on;
    // DrawBitmap compares this counter with the one its cached copy was made under; raising it
    // makes the next draw tint the picture afresh.
    ++m_lookVersion;
    InvalidateEffects();
}

void CNewBitmapDo::AttributesChanged(bool transparencyLeads)
{
    CFilledDo::AttributesChanged(transparencyLeads);
    ++m_lookVersion;
}

std::unique_ptr<OrvexGDI::CTransparencyAttributes> CNewBitmapDo::GetTransparencyAttributes() const
{
    const std::lock_guard object(GetLock());
    // A copy is handed out, so the caller may go on using it without the lock while another thread
    // replaces m_transAtts.
    return m_transAtts ? m_transAtts->Clone() : nullptr;
}

void CNewBitmapDo::SetTransparencyAttributes(const OrvexGDI::CTransparencyAttributes* attributes)
{
    {
        const std::lock_guard object(GetLock());
        m_transAtts = attributes ? attributes->Clone() : nullptr;
    }
    ++m_lookVersion;
    InvalidateEffects();
}

std::unique_ptr<CFillSharedBitmap> CNewBitmapDo::MakeBitmapFill()
{
    const std::lock_guard object(GetLock());
    const std::lock_guard lock(m_resourceLock);
    CPtr<OrvexGDI::CLtBitmap> shown;
    // Three sources in turn: a filtered copy for draw-time adjustments, else the baked copy, else
    // a clone of the own resource. If the filter fails, an empty fill comes back rather than
    // unadjusted pixels.
    if (m_params && m_params->CanApplyAtDrawTime()) {
        const CPtr<BitmapResource> own(dynamic_cast<BitmapResource*>(m_resource.get()));
        const CPtr<OrvexGDI::CLtBitmap> bitmap = own ? own->GetLtBitmap() : nullptr;
        shown = bitmap ? thirtyTwoBitCopy(*bitmap) : nullptr;
        if (shown && !m_params->IsIdentity() && m_params->CreateFilter()->Apply(*shown) != OrvexGDI::CEffectFilter::Ok)
            shown = nullptr;
        if (!shown)
            return std::make_unique<CFillSharedBitmap>();
    } else if (m_adjusted) {
        shown = m_adjusted->GetLtBitmap();
        if (!shown)
            return std::make_unique<CFillSharedBitmap>();
    }
    CPtr<BitmapResource> resource;
    if (shown) {
        resource = MakePtr<BitmapResource>();
        resource->Attach(shown.get());
    } else if (m_resource) {
        resource = CPtr<BitmapResource>(dynamic_cast<BitmapResource*>(m_resource->Clone().get()));
    }
    if (!resource)
        return std::make_unique<CFillSharedBitmap>();
    auto fill = std::make_unique<CFillSharedBitmap>(CSharedBitmapRef(resource.get()));
    // One tile over the frame, upright: centred on it, its half-axes reaching the right side and the bottom.
    const CRect frame = GetFrameRect(false);
    const double cx = (double(frame.left) + frame.right) / 2.0, cy = (double(frame.top) + frame.bottom) / 2.0;
    // For a frame from 0,0 to 200,100 the centre is 100,50, the second point 200,50 and the third
    // 100,100. These are box coordinates; the transform below takes the fill to where the picture
    // lies.
    fill->SetControls(O2DDblPoint(cx, cy), O2DDblPoint(frame.right, cy), O2DDblPoint(cx, frame.bottom));
    fill->Transform(GetTransform());
    const CFill* brush = GetBrushFill(false, true);
    if (brush)
        fill->SetAlpha(brush->GetAlpha());
    // A coloured solid brush recolours the picture through the fill's keys, as it tints the picture.
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(brush);
    const OrvexGDI::ColourIntPairs* keys = fill->GetGradientRecolour();
    // The mask keeps just the red, green and blue bits, so a black brush counts as no recolouring.
    // The fill's keys are const, hence the copy, of which the first colour is replaced.
    if (solid && (solid->GetColour().GetRGB() & 0xFFFFFF) != 0 && keys && keys->GetCount() > 0) {
        OrvexGDI::ColourIntPairs recolour = *keys;
        recolour.SetColour(0, solid->GetColour());
        fill->SetGradientRecolour(&recolour);
    }
    return fill;
}

bool CNewBitmapDo::GetBrightnessContrast(int& brightness, int& contrast) const
{
    const std::lock_guard object(GetLock());
    const auto* found = dynamic_cast<const CBrightnessContrastParams*>(
        OrvexGDI::FindFilterParams(m_params.get(), CFilterParams::BrightnessContrast));
    // Without a brightness and contrast filter among the adjustments the two outputs keep the
    // caller's values.
    if (!found)
        return false;
    brightness = found->GetBrightness();
    contrast = found->GetContrast();
    return true;
}

// ---- Adjustments ----

std::unique_ptr<CFilterParams> CNewBitmapDo::GetAdjustments() const
{
    const std::lock_guard object(GetLock());
    return m_params ? m_params->Clone() : nullptr;
}

void CNewBitmapDo::SetAdjustments(const CFilterParams* params, const CPtr<BitmapResource>& adjusted)
{
    {
        const std::lock_guard object(GetLock());
        const std::lock_guard lock(m_resourceLock);
        m_params.reset();
        m_adjusted = nullptr;
        m_drawSource = nullptr;
        m_drawAdjusted = nullptr;
        if (params) {
            m_adjusted = adjusted;
            m_params = params->Clone();
            // The parameters must be stored by now, since StartAdjustment reads m_params. A baked
            // copy that came along, say from a file, makes the job unnecessary.
            if (!m_params->CanApplyAtDrawTime() && !adjusted)
                StartAdjustment(GetBitmapResource());
        }
    }
    // Neither case needs a baked copy any more, so a job still running for earlier parameters is
    // called off. The caller's params is tested because m_params belongs to the object lock, which
    // has been given up here.
    if (!params || params->CanApplyAtDrawTime())
        AdjustImageThreadManager::Instance().CancelClientJob(this);
    InvalidateEffects();
}

void CNewBitmapDo::RefreshAdjustments()
{
    const std::lock_guard object(GetLock());
    const std::lock_guard lock(m_resourceLock);
    m_drawSource = nullptr;
    m_drawAdjusted = nullptr;
    // The earlier baked copy stays in use until the new job delivers, so the picture does not fall
    // back to its unadjusted look meanwhile. Without baked adjustments there is nothing to wait
    // for and the copy goes at once.
    if (m_params && !m_params->CanApplyAtDrawTime())
        StartAdjustment(GetBitmapResource());
    else
        m_adjusted = nullptr;
}

void CNewBitmapDo::StartAdjustment(const CPtr<BitmapResource>& resource)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    if (resource) {
        // The adjusted copy is made from the picture's own pixels; the bitmap held for drawing may be reduced.
        if (resource->GetSubSamplingIndex() != 0) {
            if (const CPtr<Kernel::RefRawData> data = resource->GetResourceData()) {
                const QByteArray& bytes = data->GetData();
                CPtr<OrvexGDI::CBitmap> full = BitmapResource::Manager().Load(
                    reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size(), -1, nullptr, true, 0);
                bitmap = CPtr<OrvexGDI::CLtBitmap>(dynamic_cast<OrvexGDI::CLtBitmap*>(full.get()));
            }
        }
        // Without stored bytes, or when they do not decode to a CLtBitmap, the held bitmap has to
        // do, reduced or not.
        if (!bitmap)
            bitmap = resource->GetLtBitmap();
    }
    if (!OC_VERIFY(bitmap && m_params))
        return;
    // CMYK pixels hold ink amounts; the conversion gives the job red, green and blue values to
    // work on.
    if (Kernel::SupportedFormat::IsCMYK(bitmap->GetFormat()))
        bitmap = bitmap->CloneToSupported(Kernel::SupportedFormat::BGRA32);
    AdjustImageThreadManager::Instance().StartJob(this, CPtr<OrvexGDI::CBitmap>(bitmap.get()), *m_params);
}

bool CNewBitmapDo::ApplyAdjustmentsNow()
{
    const std::lock_guard object(GetLock());
    if (!m_params || m_params->CanApplyAtDrawTime())
        return false;
    const CPtr<BitmapResource> resource = GetBitmapResource();
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
    CPtr<OrvexGDI::CLtBitmap> copy = bitmap ? thirtyTwoBitCopy(*bitmap) : nullptr;
    if (!copy)
        return false;
    if (m_params->CreateFilter()->Apply(*copy) != OrvexGDI::CEffectFilter::Ok)
        return false;
    CPtr<BitmapResource> adjusted = makeAdjustedResource(copy.get(), resource.get());
    const std::lock_guard lock(m_resourceLock);
    m_adjusted = adjusted;
    return true;
}

void CNewBitmapDo::OnAdjustedBitmap(const CPtr<OrvexGDI::CBitmap>& bitmap)
{
    if (!bitmap)
        return;
    {
        const std::lock_guard object(GetLock());
        // A result that no longer matches the adjustments (they changed or went) is dropped.
        if (!m_params || m_params->CanApplyAtDrawTime())
            return;
        const CPtr<BitmapResource> resource = GetBitmapResource();
        CPtr<BitmapResource> adjusted = makeAdjustedResource(bitmap.get(), resource.get());
        const std::lock_guard lock(m_resourceLock);
        m_adjusted = adjusted;
    }
    // The picture's own spread is redrawn, whichever document is active.
    if (CObjectDocument* document = GetObjectDocument()) {
        if (const CSpread* spread = GetSpread()) {
            if (!document->IsAuxiliary())
                document->RedrawSpreadRects({{spread, GetRenderBounds()}});
        }
    }
    Transform(O2DLtGeneral());
}

// ---- Resolution ----

int CNewBitmapDo::ComputeSubSampleLevel(const CSize& pixels, const CSize& device, int maxLevel)
{
    // A device area without size says nothing about the detail needed, so the coarsest level
    // allowed is taken.
    if (device.cx <= 0 || device.cy <= 0)
        return std::max(0, maxLevel);
    // Each level halves both sides. A picture of 4000 by 3000 pixels on a device area of 900 by
    // 700 gives the whole quotients 4 and 4, so level 2 fits (1 shifted by 2 is 4) and leaves 1000
    // by 750. The smaller quotient counts, so neither side falls below the device size.
    const long long ratio = std::min<long long>(pixels.cx / device.cx, pixels.cy / device.cy);
    int level = std::min(maxLevel, 30);
    // A picture shown larger than its pixels has a ratio of 0 and drops to level 0, the full
    // decode. A negative maxLevel skips the loop and is raised to 0 at the end.
    while (level > 0 && (1LL << level) > ratio)
        --level;
    return std::max(0, level);
}

void CNewBitmapDo::RequestSubSample(int index)
{
    // Without a document there is no queue and the request is dropped. The level is clamped before
    // the cast: 300 becomes 255, where the bare cast would give 44.
    if (CObjectDocument* document = GetObjectDocument())
        document->QueueSubSample(CPtr<CBaseDo>(this), static_cast<quint8>(std::clamp(index, 0, 255)));
}

bool CNewBitmapDo::SubSampleNow(const CPtr<BitmapResource>& resource, int index)
{
    if (!resource)
        return false;
    const CPtr<Kernel::RefRawData> data = resource->GetResourceData();
    if (!data)
        return false;
    FilterManager* manager = &BitmapResource::Manager();
    // Decoding is slow: the resource lock is not held meanwhile, the counted resource keeps it alive.
    const QByteArray& bytes = data->GetData();
    CPtr<OrvexGDI::CBitmap> decoded = manager->Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size(),
                                                    -1, nullptr, true, index);
    if (!decoded)
        return false;
    const std::lock_guard lock(m_resourceLock);
    resource->SetFrom(decoded.get(), index);
    return true;
}

bool CNewBitmapDo::ApplySubSample(int index)
{
    CPtr<BitmapResource> resource(dynamic_cast<BitmapResource*>(GetDrawResource().get()));
    if (!SubSampleNow(resource, index))
        return false;
    // The walk starts at the picture and goes up to the outermost parent, because the effects of
    // an enclosing object can depend on the picture's pixels too.
    for (CPtr<CBaseDo> object(this); object; object = object->GetParent())
        object->InvalidateEffects();
    return true;
}

std::function<bool(CBaseDo&)> CNewBitmapDo::DecodeSubSample(const CPtr<CBaseDo>& object, quint8 level,
                                                            const std::function<bool()>& aborting)
{
    auto* picture = dynamic_cast<CNewBitmapDo*>(object.get());
    // The slow decoding happens in this method, and the function it returns puts the result in
    // place later. An empty function means that there is nothing to install. The abort test runs
    // once, before the decoding.
    if (!picture || (aborting && aborting()))
        return {};
    const CPtr<BitmapResource> resource(dynamic_cast<BitmapResource*>(picture->GetDrawResource().get()));
    FilterManager* manager = &BitmapResource::Manager();
    // Lower levels are finer, so a request goes on only when the held level is above it: held 3
    // and asked 1 decodes, held 1 and asked 1 does not.
    if (!resource || resource->GetSubSamplingIndex() <= level)
        return {};
    const CPtr<Kernel::RefRawData> data = resource->GetResourceData();
    if (!data)
        return {};
    const QByteArray& bytes = data->GetData();
    CPtr<OrvexGDI::CBitmap> decoded = manager->Load(reinterpret_cast<const BYTE*>(bytes.constData()), bytes.size(),
                                                    -1, nullptr, true, level);
    if (!decoded)
        return {};
    // Installed on the user-interface thread, only while the picture still draws that resource.
    return [resource, decoded, level](CBaseDo& target) {
        auto* installed = dynamic_cast<CNewBitmapDo*>(&target);
        // Between the decode and this call the picture may have got another resource or a baked
        // copy, and the decoded pixels would belong to something it no longer draws. False tells
        // the caller that nothing changed.
        if (!installed || installed->GetDrawResource().get() != resource.get())
            return false;
        {
            const std::lock_guard lock(installed->m_resourceLock);
            resource->SetFrom(decoded.get(), level);
        }
        for (CPtr<CBaseDo> owner(installed); owner; owner = owner->GetParent())
            owner->InvalidateEffects();
        Kernel::MemoryManager::GetInstance().Touch(resource.get());
        return true;
    };
}

void CNewBitmapDo::RefineForDevice(const CPtr<BitmapResource>& resource, const CSize& device, bool atOnce)
{
    if (!resource || device.cx <= 0 || device.cy <= 0)
        return;
    const int level = ComputeSubSampleLevel(resource->GetOriginalSize(), device,
                                            BitmapResourceResolutionManager::GetLevel());
    // Only ever finer while drawing; coarser levels come from the memory manager.
    if (level >= resource->GetSubSamplingIndex())
        return;
    // Decoding at once makes the finer pixels ready for the draw that follows. Otherwise that draw
    // uses the coarser ones it has, and the finer ones follow from the document's queue.
    if (atOnce)
        SubSampleNow(resource, level);
    else
        RequestSubSample(level);
}

bool CNewBitmapDo::hasDrawTimeLook()
{
    // These are the same three conditions under which DrawBitmap makes a changed copy, and the two
    // must agree: a look missing here would let drawAsFile send out the file without it.
    const std::lock_guard object(GetLock());
    return (m_params && m_params->CanApplyAtDrawTime() && !m_params->IsIdentity())
        || (m_transAtts && m_transAtts->IsActive()) || pictureTint(GetBrushFill(false, true), m_hslFill).has_value();
}

// Passes the stored JPEG bytes to the target in place of decoded pixels. Each test that fails
// returns false, as may the target itself, and RenderContent then decodes and draws the picture in
// the usual way.
bool CNewBitmapDo::drawAsFile(OrvexGDI::IRenderTarget& target, const CPtr<BitmapResource>& resource,
                              const CSize& device, const CRect& box, const CGDIBrush* mask)
{
    // An adjusted copy or a look applied while drawing are pixels that only a decode gives.
    if (!resource || resource.get() != GetBitmapResource().get() || hasDrawTimeLook())
        return false;
    // Only where the output would decode the whole picture: held whole, its pixels are there already.
    const int held = resource->GetSubSamplingIndex();
    if (held == 0 || ComputeSubSampleLevel(resource->GetOriginalSize(), device,
                                           BitmapResourceResolutionManager::GetLevel()) != 0)
        return false;
    // The whole decode keeps its file only with 24 bits a pixel or more and no alpha, which the held
    // (reduced) decode of the same file shows.
    const CPtr<OrvexGDI::CLtBitmap> pixels = resource->GetLtBitmap();
    if (!pixels || pixels->GetBitsPerPixel() < 24 || pixels->IsTransparent())
        return false;
    const CPtr<Kernel::RefRawData> data = resource->GetResourceData();
    if (!data || !OrvexGDI::FilterManager::IsEmbeddableJpeg(data->GetData()))
        return false;
    const int quality = target.HasDistortions() ? 0 : m_quality.load();
    return target.DrawPictureFile(data->GetData(), resource->GetOriginalSize(), box, mask, quality);
}

void CNewBitmapDo::ConvertMetafileToCurves(DrawObjectList&) {}

// ---- Drawing ----

CPtr<OrvexGDI::CLtBitmap> CNewBitmapDo::DrawBitmap(CPtr<BitmapResource>& drawResource)
{
    drawResource = CPtr<BitmapResource>(dynamic_cast<BitmapResource*>(GetDrawResource().get()));
    CPtr<OrvexGDI::CLtBitmap> bitmap = drawResource ? drawResource->GetLtBitmap() : nullptr;
    std::unique_ptr<CFilterParams> params;
    std::unique_ptr<OrvexGDI::CTransparencyAttributes> clear;
    std::optional<std::pair<COLORREF, BYTE>> tint;
    // Read before the looks are copied below. If a look changes in between, the copy is cached
    // under the older number and the next draw makes it again; read afterwards, an old look could
    // pass for a current one.
    const int version = m_lookVersion;
    {
        const std::lock_guard object(GetLock());
        if (m_params && m_params->CanApplyAtDrawTime() && !m_params->IsIdentity())
            params = m_params->Clone();
        if (m_transAtts && m_transAtts->IsActive())
            clear = m_transAtts->Clone();
        tint = pictureTint(GetBrushFill(false, true), m_hslFill);
    }
    if (!bitmap || (!params && !clear && !tint))
        return bitmap;
    const std::lock_guard lock(m_resourceLock);
    // The cached copy serves again only if it came from the same bitmap and the same look version;
    // a change of either makes a new one.
    if (m_drawSource == bitmap && m_drawAdjusted && m_drawVersion == version)
        return m_drawAdjusted;
    // Transparency comes first, so that it judges the picture's own colours before the filter and
    // the tint change them. Without it, or if it yields nothing, a plain 32-bit copy is the
    // starting point.
    CPtr<OrvexGDI::CLtBitmap> copy = clear ? clear->Apply(*bitmap) : nullptr;
    if (!copy)
        copy = thirtyTwoBitCopy(*bitmap);
    if (!copy)
        return bitmap;
    // A failed filter shows the picture unadjusted. Nothing is cached then, so the next draw tries
    // again.
    if (params && params->CreateFilter()->Apply(*copy) != OrvexGDI::CEffectFilter::Ok)
        return bitmap;
    if (tint)
        tintPicture(*copy, tint->first, tint->second);
    m_drawSource = bitmap;
    m_drawAdjusted = copy;
    m_drawVersion = version;
    return copy;
}

void CNewBitmapDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context))
        return;
    OrvexGDI::IRenderTarget& target = *context->GetRenderTarget();
    const CRect box = GetBox();
    const CPtr<DocResource> own = GetResource();
    // Metafiles are not read on this platform: such a picture shows where it is as a box.
    const bool unreadable = own && !dynamic_cast<BitmapResource*>(own.get());
    if (context->GetDrawPictureBoxes() || unreadable) {
        const CPtr<DocResource> resource = own;
        target.PushWorldTransform(GetTransform());
        OrvexGDI::DrawPictureBox(target, box, resource ? resource->GetFileName() : QString());
        target.PopWorldTransform();
        return;
    }
    CPtr<CGDIBrush> mask;
    {
        const CFill* transparency = GetTransparency();
        if (transparency && !transparency->IsNone()) {
            const OrvexGDI::CFillSolid white(RGB(255, 255, 255), QString(), BYTE(255));
            mask = MakePtr<CGDIBrush>(&white, transparency);
        }
    }
    const CLineStyle* line = GetLineStyle();
    const bool plainLine = line && !line->IsNone() && !line->IsEdge();
    O2DPolyPolyCurve outline;
    CPtr<CGDIPen> pen;
    if (plainLine) {
        GetCurves(outline);
        pen = MakePtr<CGDIPen>(GetPenFill(), GetTransparency(), line);
    }
    // GetCurves has already applied the object's transform to the outline, so the line is drawn
    // before the push or after the pop; between them the transform would count twice.
    if (pen && line->IsBehindFill())
        target.DrawPolyPolyCurve(outline, nullptr, pen.get());

    target.PushWorldTransform(GetTransform());
    {
        CPtr<BitmapResource> drawResource;
        CPtr<OrvexGDI::CLtBitmap> bitmap;
        {
            const std::lock_guard lock(m_resourceLock);
            drawResource = CPtr<BitmapResource>(dynamic_cast<BitmapResource*>(GetDrawResource().get()));
        }
        bool tiled = false;
        CFrameParams frame;
        {
            const std::lock_guard object(GetLock());
            tiled = m_isTiledFrame;
            frame = m_frameParams;
        }
        if (drawResource && tiled) {
            const int quality = target.HasDistortions() ? 0 : m_quality.load();
            if (const CPtr<OrvexGDI::CLtBitmap> held = DrawBitmap(drawResource))
                OrvexGDI::DrawPictureFrameSlices(*held, drawResource->GetOriginalSize(), box, frame,
                                     [&](const OrvexGDI::CLtBitmap& slice, const CRect& place) {
                                         target.DrawBitmap(&slice, place, mask.get(), nullptr, quality);
                                     });
            Kernel::MemoryManager::GetInstance().Touch(drawResource.get());
        } else if (drawResource) {
            // The device size the picture covers decides how much detail it needs.
            CRect device = GetRenderBounds();
            target.GetRasterTransform().ApplyToMaxRect(device);
            const bool output = context->GetRenderingMode() == kOutputRenderingMode;
            if (output && drawAsFile(target, drawResource, device.Size(), box, mask.get())) {
                Kernel::MemoryManager::GetInstance().Touch(drawResource.get());
            } else {
                // Refining goes before DrawBitmap, which takes the pixels held at that moment. For
                // output the finer decode is there already; otherwise it is only queued and this
                // draw uses what is held.
                RefineForDevice(drawResource, device.Size(), output);
                bitmap = DrawBitmap(drawResource);
            }
        }
        if (bitmap) {
            const int quality = target.HasDistortions() ? 0 : m_quality.load();
            target.DrawBitmap(bitmap.get(), box, mask.get(), nullptr, quality);
            Kernel::MemoryManager::GetInstance().Touch(drawResource.get());
        }
    }
    target.PopWorldTransform();
    if (pen && !line->IsBehindFill())
        target.DrawPolyPolyCurve(outline, nullptr, pen.get());
    Kernel::MemoryManager::GetInstance().ManageMemory();
}

void CNewBitmapDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    const bool hadFlag = stack->GetRCFlag(kPictureDrawFlag);
    stack->SetRCFlag(kPictureDrawFlag, true);
    const CRect box = GetBox();
    stack->PushWorldTransform(GetTransform());
    CPtr<BitmapResource> drawResource(dynamic_cast<BitmapResource*>(GetDrawResource().get()));
    bool tiled = false;
    CFrameParams frame;
    {
        const std::lock_guard object(GetLock());
        tiled = m_isTiledFrame;
        frame = m_frameParams;
    }
    if (drawResource && tiled) {
        if (const CPtr<OrvexGDI::CLtBitmap> held = DrawBitmap(drawResource))
            OrvexGDI::DrawPictureFrameSlices(*held, drawResource->GetOriginalSize(), box, frame,
                                 [stack](const OrvexGDI::CLtBitmap& slice, const CRect& place) {
                                     stack->DrawBitmap(&slice, place);
                                 });
        Kernel::MemoryManager::GetInstance().Touch(drawResource.get());
    } else if (drawResource) {
        CRect device = GetRenderBounds();
        stack->GetRasterTransform().ApplyToMaxRect(device);
        const bool atOnce = stack->GetRCFlag(kPrintLikeStackFlag) || stack->GetDrawMode() == kPrintLikeDrawMode;
        RefineForDevice(drawResource, device.Size(), atOnce);
        if (const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawBitmap(drawResource)) {
            stack->DrawBitmap(bitmap.get(), box);
            Kernel::MemoryManager::GetInstance().Touch(drawResource.get());
        }
    }
    stack->PopWorldTransform();
    stack->SetRCFlag(kPictureDrawFlag, hadFlag);
    Kernel::MemoryManager::GetInstance().ManageMemory();
}

void CNewBitmapDo::RenderToAlphaBitmap(CExportTarget* target)
{
    if (!target)
        return;
    const CExportTarget::Options options = target->GetOptions();
    // Layer effects are left to the base class, unless the export insists on vectors; then the
    // bitmap and its outline go out one by one.
    if (!options.forceVector && HasLayerEffects()) {
        CBaseDo::RenderToAlphaBitmap(target);
        return;
    }
    const CLineStyle* line = GetLineStyle();
    const bool outlined = line && !line->IsNone();
    O2DPolyPolyCurve outline;
    if (outlined)
        GetCurves(outline);
    const O2DLtGeneral transform = GetTransform();
    const QString name = GetPlainName(0);
    target->PushTransform(transform);
    // With a line, picture and outline form one group that carries the name, and its members stay
    // unnamed. Without a line the bitmap bears the name itself.
    if (outlined)
        target->OpenGroup(name);
    CPtr<OrvexGDI::CLtBitmap> bitmap;
    {
        const std::lock_guard lock(m_resourceLock);
        const CPtr<BitmapResource> resource = m_adjusted ? m_adjusted : GetBitmapResource();
        bitmap = resource ? resource->GetLtBitmap() : nullptr;
    }
    if (bitmap)
        target->AddBitmap(outlined ? QString() : name, bitmap, GetBox());
    if (outlined) {
        // The outline curves are in spread coordinates: undo the picture's placement for them.
        target->PushTransform(transform.GetInverse().value_or(O2DLtGeneral()));
        const CPtr<CGDIPen> pen = MakePtr<CGDIPen>(GetPenFill(), GetTransparency(), line);
        for (int i = 0; i < outline.GetSize(); ++i) {
            O2DPolyPolyCurve part;
            part.Add(outline.GetAt(i));
            target->AddPath(QString(), part, nullptr, pen.get(), true);
        }
        // Closes the push of the inverse. A placement without an inverse pushes an identity in its
        // stead, so pushes and pops match in either case.
        target->PopTransform();
        target->CloseGroup();
    }
    target->PopTransform();
}

// ---- Persistence ----

bool CNewBitmapDo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::GetProperties(node);
    const bool defaults = node->WritesDefaults();
    {
        const std::lock_guard object(GetLock());
        if (!m_alphaMask)
            BuildAlphaMaskCurves();
    }
    const std::lock_guard object(GetLock());
    const std::lock_guard lock(m_resourceLock);
    // With no readable picture, the kept one is written under the same name, so opening and saving
    // does not lose a picture that could not be decoded.
    auto* resourceHandler = m_resource ? dynamic_cast<IPropHandler*>(m_resource.get())
                                       : static_cast<IPropHandler*>(m_keptResource.get());
    if (resourceHandler || defaults)
        node->PutChild("Resource")->PutObject(resourceHandler,
                                              resourceHandler ? resourceHandler->GetRuntimeClassName() : QString());
    // The baked copy is stored only for adjustments that need one, which is also the only case in
    // which ReadAdjustments looks for it.
    if (m_params && !m_params->CanApplyAtDrawTime() && (m_adjusted || defaults))
        node->PutChild("AdjustedResource")->PutObject(m_adjusted.get(), m_adjusted ? m_adjusted->GetRuntimeClassName()
                                                                                     : QString());
    // Written whenever it is not the constructor's value, so that a reader that keeps missing values gets it.
    node->PutValue("HSLFill", CVariant(m_hslFill.load()));
    if (m_alphaMask || defaults) {
        IClassProperty* child = node->PutChild("AlphaMaskCurves");
        // Stored in the coordinates of the present box, because the mask box itself is not
        // written; SetProperties takes the box it has read as the mask box.
        if (m_alphaMask)
            placedMask().GetProperties(child);
    }
    node->PutValue("Box", CVariant(static_cast<const RECT&>(m_box)));
    if (m_transAtts || defaults)
        node->PutChild("TransAtts")->PutObject(m_transAtts.get(),
                                               m_transAtts ? m_transAtts->GetRuntimeClassName() : QString());
    if (m_params || defaults)
        node->PutChild("Params")->PutObject(m_params.get(), m_params ? m_params->GetRuntimeClassName() : QString());
    node->PutValue("IsTiledFrame", CVariant(m_isTiledFrame));
    m_frameParams.GetProperties(node->PutChild("TiledFrameParams"));
    // 1 is the value that SetProperties falls back to, so it may be left out unless defaults are
    // wanted.
    if (defaults || m_quality != 1)
        node->PutValue("Quality", CVariant(static_cast<qint32>(m_quality.load())));
    return true;
}

void CNewBitmapDo::ReadResource(IClassProperty* node)
{
    IClassProperty* child = node->GetChild("Resource");
    CPtr<DocResource> resource;
    CPtr<BitmapResource> kept;
    if (child) {
        IPropHandler* handler = nullptr;
        int error = 0;
        if (!child->CreateObject(handler, error)) {
            // Held first, so that reporting the failure does not delete the bytes it kept.
            if (auto* failed = dynamic_cast<BitmapResource*>(handler); failed && failed->HasStoredPicture())
                kept = CPtr<BitmapResource>(failed);
            child->ReportLoadError(error, handler);
        } else if (auto* read = dynamic_cast<DocResource*>(handler)) {
            resource = CPtr<DocResource>(read);
        } else {
            child->ReportLoadError(IClassProperty::UnknownClass, handler);
        }
    }
    auto* bitmap = dynamic_cast<BitmapResource*>(resource.get());
    // A picture that cannot be read leaves the picture without resource: it draws nothing, and its stored bytes
    // (or link) are kept to be written back unchanged.
    if (bitmap && !bitmap->GetLtBitmap()) {
        if (bitmap->HasStoredPicture())
            kept = CPtr<BitmapResource>(bitmap);
        resource = nullptr, bitmap = nullptr;
    }
    if (kept)
        CSharedBitmapRef::CountKeptPicture();
    OCClassPropertySession* session = node->GetSession();
    if (bitmap && session) {
        // One object per picture within a session, and a picture another open document has loaded already
        // is shared; equal checksums alone are not enough, the bytes must be the same.
        const CPtr<Kernel::CRefCount> known = session->FindResource([bitmap](Kernel::CRefCount* candidate) {
            auto* other = dynamic_cast<BitmapResource*>(candidate);
            return other && other != bitmap && bitmap->HasSameBytes(*other);
        });
        // A picture with the same bytes already read in this session takes the place of the new
        // one. Failing that, the search goes on among the pictures the memory manager holds.
        if (auto* same = dynamic_cast<BitmapResource*>(known.get())) {
            resource = CPtr<DocResource>(same);
        } else {
            CPtr<BitmapResource> shared;
            Kernel::MemoryManager::GetInstance().GetResourceFromChecksum(
                bitmap->GetBitmapChecksum(), [&shared, bitmap](Kernel::MemoryManager::IDisposable* holder) {
                    auto* other = dynamic_cast<BitmapResource*>(holder);
                    if (!other || other == bitmap || !other->GetLtBitmap() || !bitmap->HasSameBytes(*other))
                        return false;
                    if (!other->TryAddRef())
                        return false;
                    // TryAddRef has already counted one reference and the CPtr holds its own, so
                    // the first is released again. Released before the pointer is set, the object
                    // could vanish in between.
                    shared = CPtr<BitmapResource>(other);
                    other->Release();
                    return true;
                });
            // Only a picture of another document is taken over; within one document the session shares.
            const CObjectDocument* document = SessionDocument(session);
            const IResManager* ours = document ? document->GetResManager() : nullptr;
            if (shared && shared->GetManager() && shared->GetManager() != ours)
                resource = CPtr<DocResource>(shared.get());
            // Whichever picture is kept, new or taken over, is registered, so the next one with
            // equal bytes in this session finds it.
            if (resource)
                session->AddResource(CPtr<Kernel::CRefCount>(resource.get()));
        }
    }
    // The locks come this late because the reading above works on locals. Unlike SetResource, the
    // assignment also stores null: a node without a readable picture empties the object.
    const std::lock_guard object(GetLock());
    const std::lock_guard lock(m_resourceLock);
    m_resource = resource;
    m_keptResource = kept;
    m_drawSource = nullptr;
    m_drawAdjusted = nullptr;
}

void CNewBitmapDo::ReadAdjustments(IClassProperty* node)
{
    IClassProperty* child = node->GetChild("Params");
    if (!child) {
        if (node->ResetsMissing())
            SetAdjustments(nullptr);
        return;
    }
    std::unique_ptr<CFilterParams> params(ReadChildObject<CFilterParams>(child));
    if (!params)
        return;
    params->SetSupportMask(CFilterParams::kAllSupport);
    CPtr<BitmapResource> adjusted;
    if (!params->CanApplyAtDrawTime()) {
        if (auto* resource = ReadChildObject<BitmapResource>(node, "AdjustedResource")) {
            adjusted = CPtr<BitmapResource>(resource);
            // A stored copy that cannot be read is baked again from the adjustments.
            if (!adjusted->GetLtBitmap())
                adjusted = nullptr;
        }
    }
    SetAdjustments(params.get(), adjusted);
}

bool CNewBitmapDo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CFilledDo::SetProperties(node);
    const bool resets = node->ResetsMissing();
    CVariant value;
    bool honourComplexFills = false;
    if (node->GetValue("HonourComplexFillsOnBitmaps", value))
        value.ToBool(honourComplexFills);
    // Without the mark in the node, a brush that is neither none nor solid is replaced by none; a
    // solid one stays, as it can act as a tint.
    if (!honourComplexFills) {
        const CFill* brush = GetBrushFill(false, true);
        if (brush && !brush->IsNone() && !dynamic_cast<const OrvexGDI::CFillSolid*>(brush)) {
            const OrvexGDI::CFillNone none;
            SetBrushFill(&none, false, true);
        }
    }
    {
        const std::lock_guard object(GetLock());
        value = CVariant();
        qint32 quality = 1;
        // An out-of-range value is brought into 0 to 16, so 20 is read as 16. A missing or
        // unreadable one keeps the present quality, or becomes 1 when the node resets missing
        // values.
        if (node->GetValue("Quality", value) && value.ToInt32(quality))
            m_quality = std::clamp(quality, 0, 16);
        else if (resets)
            m_quality = 1;

        value = CVariant();
        RECT box{};
        if (node->GetValue("Box", value) && value.ToRect(box))
            m_box = CRect(box);
        else if (resets)
            m_box = CRect();

        // A bad child keeps the attributes the picture had.
        if (auto* read = ReadChildObject<OrvexGDI::CTransparencyAttributes>(node, "TransAtts")) {
            m_transAtts.reset(read);
            ++m_lookVersion;
        }

        value = CVariant();
        bool tiled = false;
        if (node->GetValue("IsTiledFrame", value) && value.ToBool(tiled))
            m_isTiledFrame = tiled;
        else if (resets)
            m_isTiledFrame = false;
        if (IClassProperty* child = node->GetChild("TiledFrameParams"))
            m_frameParams.SetProperties(child);
    }
    ReadResource(node);
    {
        value = CVariant();
        bool hslFill = false;
        if (node->GetValue("HSLFill", value) && value.ToBool(hslFill))
            m_hslFill = hslFill;
        else if (resets)
            m_hslFill = false;
        const CFill* brush = GetBrushFill(false, true);
        // A picture stored without the value and without a brush gets the flag switched on, even
        // after the reset above. That changes nothing at first, as pictureTint needs a solid
        // brush, but one chosen later then tints the picture.
        if (!node->GetValue("HSLFill", value) && brush && brush->IsNone())
            m_hslFill = true;
    }
    if (IClassProperty* child = node->GetChild("AlphaMaskCurves")) {
        auto curves = std::make_unique<O2DPolyCurve>();
        if (curves->SetProperties(child) && curves->GetSize() > 0) {
            for (int i = 0; i < curves->GetSize(); ++i)
                curves->GetAt(i).SetIsClosed(true);
            const std::lock_guard object(GetLock());
            m_alphaMask = std::move(curves);
            m_maskBox = normalisedPictureBox(m_box);
        }
    }
    if (const CPtr<BitmapResource> resource = GetBitmapResource()) {
        // Pictures are held reduced until the zoom asks for more; a tiled frame's slices are cut from all of it
        // (a large picture was read reduced).
        if (!m_isTiledFrame)
            resource->SetSubSamplingIndex(BitmapResourceResolutionManager::GetLevel(), false);
        else if (resource->GetSubSamplingIndex() != 0)
            resource->SetSubSamplingIndex(0, true);
    }
    // Comes after ReadResource, because SetAdjustments may start a job on the picture's own
    // resource, which has to be in place by then.
    ReadAdjustments(node);
    InvalidateCachedGeometry();
    Kernel::MemoryManager::GetInstance().ManageMemory();
    if (Has3dEffects() && GetBitmapResource())
        Transform(O2DLtGeneral());
    return true;
}
