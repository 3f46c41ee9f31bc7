/*
 * Draws objects or a spread's page into an off-screen target and hands back its bitmap. Both
 * renderers choose a rectangle in document units, let MakePreviewTarget map it onto pixels, draw
 * through the context made with it and end in FinishedPreview. Content without any area leaves
 * early with TransparentPreview, and a size that is not positive or a target that cannot be made
 * gives null. The emptiness checks must come first, because the fitting helpers divide by the
 * sides of their rectangles. PremultiplyAlpha is separate and changes a finished bitmap in place.
 */
#include "assets/AssetPreviewRendering.h"

#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "objects/GroupDo.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffect.h"

#include <algorithm>

namespace AssetRender {

namespace {

// The object size at which the preview shadow has its nominal distance and blur.
constexpr double kShadowReferenceSide = 675000.0;
constexpr double kShadowDistance = 72000.0;
constexpr double kShadowBlur = 52000.0;
constexpr double kShadowAngle = 0.785;
// The three colour bytes are equal, so the byte order of COLORREF makes no difference here.
constexpr COLORREF kShadowColour = 0x888888;
constexpr double kShadowHorizontalScale = 1.1;

CPtr<OrvexGDI::CLtBitmap> TransparentPreview(int width, int height)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::CreateNoFill(CSize(width, height), 32);
    if (bitmap)
        bitmap->SetTransparent(true);
    return bitmap;
}

// The largest rectangle of area's shape inside (0, 0, width, height), centred.
CRect FittedPreviewTarget(int width, int height, const CRect& area)
{
    // The smaller ratio wins, so both sides fit. An area of 200000 x 100000 in 100 x 100 gives
    // min(0.0005, 0.001) = 0.0005, hence 100 x 50 pixels at (0, 25). The area must not be empty,
    // as its sides are divisors.
    const double scale = std::min(double(width) / area.Width(), double(height) / area.Height());
    // Adding 0.5 rounds to the nearest pixel, and the floor of 1 keeps a very thin area from
    // collapsing to an empty target.
    const int w = std::max(1, int(area.Width() * scale + 0.5));
    const int h = std::max(1, int(area.Height() * scale + 0.5));
    const int left = (width - w) / 2;
    const int top = (height - h) / 2;
    return CRect(left, top, left + w, top + h);
}

// The smallest rectangle of target's shape around rect, with rect's centre.
CRect WidenedToShape(const CRect& rect, const CSize& target)
{
    // One side grows and the other stays. A 100 x 200 page for a square target has w / h = 0.5,
    // below 1, so w becomes 200 and the result is (-50, 0, 150, 200). The caller has to rule out a
    // zero height on both sides.
    const double wanted = double(target.cx) / target.cy;
    double w = rect.Width();
    double h = rect.Height();
    if (w / h < wanted)
        w = h * wanted;
    else
        h = w / wanted;
    const double cx = (rect.left + rect.right) / 2.0;
    const double cy = (rect.top + rect.bottom) / 2.0;
    return CRect(LONG(cx - w / 2), LONG(cy - h / 2), LONG(cx + w / 2 + 0.5), LONG(cy + h / 2 + 0.5));
}

std::unique_ptr<CDropShadowEffect> MakePreviewShadow(const PreviewShadow& shadow)
{
    auto effect = std::make_unique<CDropShadowEffect>();
    effect->SetAngle(kShadowAngle);
    effect->SetDistance(shadow.distance);
    effect->SetRadius(shadow.blur);
    effect->SetColour(kShadowColour);
    effect->SetTransform(O2DLtGeneral(kShadowHorizontalScale, 0, 0, 0, 1, 0));
    effect->SetEnabled(true);
    return effect;
}

// What one rendering needs: the pixels and the context that draws into them. When the target could
// not be created both are null, so testing target is enough.
struct PreviewTarget {
    CPtr<OrvexGDI::BitmapRenderTarget> target;
    CPtr<OrvexGDI::RenderTargetContext> context;
};

PreviewTarget MakePreviewTarget(const CSize& size, const CRect& device, const CRect& world)
{
    PreviewTarget made;
    made.target = OrvexGDI::BitmapRenderTarget::Create(size, OrvexGDI::BitmapRenderTarget::FormatRGB, true, true);
    if (!made.target)
        return made;
    // From here on drawing is in document units: world lands on the pixels of device. The two
    // should have the same shape, or the picture is stretched; the callers see to that with
    // FittedPreviewTarget and WidenedToShape.
    made.target->SetViewTransform(O2DLtGeneral(device, world));
    made.context = MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(made.target.get()),
                                                         MakePtr<OrvexGDI::AbortFlag>());
    return made;
}

// Takes the picture once drawing is over. It uses made.target unchecked, so the caller tests that
// first.
CPtr<OrvexGDI::CLtBitmap> FinishedPreview(const PreviewTarget& made)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = made.target->GetBitmap();
    if (bitmap)
        bitmap->SetTransparent(true);
    return bitmap;
}

} // namespace

// Averages the two side ratios, so that a long, flat object gets a moderate shadow. Bounds of
// 1350000 x 675000 give (2 + 1) / 2 = 1.5, a distance of 108000 and a blur of 78000.
PreviewShadow PreviewShadowFor(const CRect& bounds)
{
    const double scale = (bounds.Width() / kShadowReferenceSide + bounds.Height() / kShadowReferenceSide) / 2.0;
    return {scale * kShadowDistance, scale * kShadowBlur};
}

CPtr<OrvexGDI::CLtBitmap> RenderObjectsPreview(int width, int height, const std::vector<CPtr<CBaseDo>>& objects,
                                               bool withShadow)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    std::vector<CPtr<CBaseDo>> drawn;
    CRect area;
    if (withShadow) {
        std::vector<CPtr<CBaseDo>> clones;
        for (const CPtr<CBaseDo>& object : objects) {
            // Null entries and objects that give no clone are dropped, so the group is built from
            // real objects.
            if (CPtr<CBaseDo> clone = object ? object->Clone() : nullptr)
                clones.push_back(std::move(clone));
        }
        if (clones.empty())
            return TransparentPreview(width, height);
        // The effect is set on a group around the clones, so the objects cast one shadow together
        // instead of shading one another.
        CPtr<CGroupDo> group = MakePtr<CGroupDo>(clones, 0);
        // The geometry is brought up to date before the bounds are read, since the size of the
        // shadow and the fitted area both follow from them.
        group->UpdateCachedGeometry();
        const CRect bounds = group->GetBounds();
        if (bounds.IsRectEmpty())
            return TransparentPreview(width, height);
        group->GetEffects().SetEffect(*MakePreviewShadow(PreviewShadowFor(bounds)));
        // The area takes in the shadow; fitting the bare bounds would cut it off at the picture's
        // edge.
        area = group->GetEffects().GetEffectsBounds(bounds);
        // This reference keeps the group alive after the branch's own pointer goes.
        drawn.push_back(CPtr<CBaseDo>(group.get()));
    } else {
        for (const CPtr<CBaseDo>& object : objects) {
            if (!object)
                continue;
            // Without a shadow the given objects are used directly, so this refreshes the geometry
            // of the caller's own objects.
            object->UpdateCachedGeometry();
            area = UnionOf(area, object->GetRenderBounds());
            drawn.push_back(object);
        }
    }
    // Reached by a list of nulls and by objects without extent. It also protects
    // FittedPreviewTarget from dividing by zero.
    if (drawn.empty() || area.IsRectEmpty())
        return TransparentPreview(width, height);
    const PreviewTarget made = MakePreviewTarget(CSize(width, height), FittedPreviewTarget(width, height, area), area);
    if (!made.target)
        return nullptr;
    for (const CPtr<CBaseDo>& object : drawn)
        object->DrawToContext(made.context.get());
    return FinishedPreview(made);
}

CPtr<OrvexGDI::CLtBitmap> RenderSpreadPreview(CSpread& spread, const CSize& target, const CSize& pageSize)
{
    // Besides refusing the size, this keeps a zero height out of the division in WidenedToShape.
    if (target.cx <= 0 || target.cy <= 0)
        return nullptr;
    const CRect page(0, 0, pageSize.cx, pageSize.cy);
    if (page.IsRectEmpty())
        return TransparentPreview(target.cx, target.cy);
    const PreviewTarget made = MakePreviewTarget(target, CRect(0, 0, target.cx, target.cy), WidenedToShape(page, target));
    if (!made.target)
        return nullptr;
    // The widened rectangle also shows space beside the page, and without the clip, objects
    // hanging over the page edge would appear there. The page can be given as it is because the
    // view transform is already set.
    made.target->PushClipRect(page);
    spread.Render(made.context.get());
    made.target->PopClipArea();
    return FinishedPreview(made);
}

// Expects straight alpha and keeps no mark of having run, so a second call would darken the
// colours again. A colour byte of 200 with alpha 128 becomes 25600 / 255 = 100.
void PremultiplyAlpha(OrvexGDI::CLtBitmap* bitmap)
{
    if (!OC_VERIFY(bitmap) || bitmap->GetBitsPerPixel() != 32 || !bitmap->IsValid())
        return;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        // The row address is asked for anew on each line, so nothing is assumed about padding or
        // row order.
        std::uint8_t* pixel = bitmap->GetRowData(y);
        for (int x = 0; x < bitmap->GetWidth(); ++x, pixel += 4) {
            const unsigned alpha = pixel[3];
            for (int c = 0; c < 3; ++c)
                pixel[c] = std::uint8_t(pixel[c] * alpha / 255);
        }
    }
}

} // namespace AssetRender
