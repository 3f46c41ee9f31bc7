/*
 * Carries out drawing calls by turning them into paths, styles and stack operations on one
 * RenderCore. Geometry calls meet in Shape, which adds the target's fill mode and suppression
 * flags before the core draws. Text is laid out into a run, aligned, and sent through DrawRun to
 * the same Shape. Transforms, clips, markers and groups live on the core's stacks, so each push
 * needs its matching pop in reverse order. For transparency groups a second stack, m_groupLimits,
 * has to stay in step with the core's.
 */
#include "platform/gdi/CairoRenderTarget.h"


#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/RenderCore.h"
#include "platform/gdi/detail/TextLayout.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <cmath>

namespace OrvexGDI {

namespace {

// The inverse; the identity for a transform that cannot be inverted.
O2DLtGeneral Inverse(const O2DLtGeneral& t)
{
    cairo_matrix_t m = detail::ToCairoMatrix(t);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        return {};
    // The arguments go in row by row, the x row first, whereas cairo_matrix_t stores xx, yx, xy,
    // yy, x0, y0; copying the fields in struct order would swap the two shear terms.
    return O2DLtGeneral(m.xx, m.xy, m.x0, m.yx, m.yy, m.y0);
}

// The root of the area factor, as one length scale for a transform that may stretch unevenly: 2
// across and 8 down give 4. Rotation does not change it, and the absolute value keeps a mirrored
// transform from asking for the root of a negative number.
double ScaleOf(const O2DLtGeneral& t)
{
    return std::sqrt(std::abs(t.GetM11() * t.GetM22() - t.GetM12() * t.GetM21()));
}

} // namespace

CairoRenderTarget::CairoRenderTarget(detail::CairoSurface surface, const CSize& deviceSize, double deviceUnitsPerInch)
    : m_core(std::make_unique<detail::RenderCore>(std::move(surface), deviceSize))
    , m_unitsPerInch(deviceUnitsPerInch)
{
    // A positive unit count marks a vector target, and only there is the core told to embed files;
    // pixel targets pass 0.
    m_core->SetEmbedsFiles(deviceUnitsPerInch > 0.0);
}

CairoRenderTarget::~CairoRenderTarget() = default;

// The core is replaced rather than left null because Core() dereferences m_core without a check.
void CairoRenderTarget::CloseCore()
{
    // Calls after closing land on a scratch pixel instead of the finished surface.
    m_core.reset();
    // The reset above comes first so that the old core has let go of its surface before the new
    // one is built; assignment alone would destroy it afterwards.
    m_core = std::make_unique<detail::RenderCore>(
        detail::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), CSize(1, 1));
}

void CairoRenderTarget::SetViewTransform(const O2DLtGeneral& worldToDevice) { Core().SetViewTransform(worldToDevice); }

O2DLtGeneral CairoRenderTarget::GetViewTransform() const { return Core().GetViewTransform(); }

void CairoRenderTarget::PushWorldTransform(const O2DLtGeneral& t) { Core().PushWorldTransform(t); }

void CairoRenderTarget::PopWorldTransform() { Core().PopWorldTransform(); }

O2DLtGeneral CairoRenderTarget::GetWorldToDeviceTransform() const { return Core().GetCurrentTransform(); }

O2DLtGeneral CairoRenderTarget::GetDeviceToWorldTransform() const { return Inverse(Core().GetCurrentTransform()); }

O2DLtGeneral CairoRenderTarget::GetRasterTransform() const
{
    const O2DLtGeneral current = Core().GetCurrentTransform();
    if (m_unitsPerInch <= 0.0)
        return current;
    // Raster pixels per device unit. With 72 units to the inch and 96 dpi this is 1.333, so 72
    // device units become 96 pixels. The division relies on the early return above for targets
    // with no unit size.
    const double f = m_rasterDpi / m_unitsPerInch;
    return detail::Then(current, O2DLtGeneral(f, 0, 0, 0, f, 0));
}

CRect CairoRenderTarget::GetDeviceClipRect() const { return Core().GetDeviceClipRect(); }

CRect CairoRenderTarget::GetDeviceViewRect() const
{
    if (!m_viewArea.IsRectEmpty())
        return m_viewArea;
    const CSize size = Core().GetDeviceSize();
    return {0, 0, size.cx, size.cy};
}

bool CairoRenderTarget::IsVisible(const CRect& world) const { return Core().IsVisible(world); }

void CairoRenderTarget::PushClipArea(const O2DPolyPolyCurve& curves, const RenderTargetClipAreaOptions& options)
{
    // The feather comes in world units and is handed over in device units: 5 under a transform
    // that doubles lengths becomes 10. The transform is read here, at the push.
    const double feather = options.feather * ScaleOf(Core().GetCurrentTransform());
    // The lambda refers to the caller's curves instead of copying them, so it must not be kept
    // beyond this call. The same holds for the other path lambdas in this class.
    Core().PushClip([&curves](cairo_t* cr, bool) { detail::AppendPolyPolyCurve(cr, curves, false); },
                    options.fillMode, feather);
}

void CairoRenderTarget::PushClipArea(const O2DPolyPolygon& polygons, const RenderTargetClipAreaOptions& options)
{
    const double feather = options.feather * ScaleOf(Core().GetCurrentTransform());
    Core().PushClip([&polygons](cairo_t* cr, bool) { detail::AppendPolyPolygon(cr, polygons, false); },
                    options.fillMode, feather);
}

void CairoRenderTarget::PushClipRect(const CRect& world)
{
    // With a single rectangle both fill modes enclose the same area, so the target's own mode need
    // not be consulted. No feather is passed.
    Core().PushClip([&world](cairo_t* cr, bool) { detail::AppendRect(cr, world); }, 2);
}

void CairoRenderTarget::PopClipArea() { Core().PopClip(); }

// Layers and simple groups leave just a marker on the core. Each kind has its own tag, so a pop
// says which kind it means to close.
void CairoRenderTarget::PushLayer(const QString&, bool, bool) { Core().PushMarker(detail::RenderCore::Marker::Layer); }

void CairoRenderTarget::PopLayer() { Core().PopMarker(detail::RenderCore::Marker::Layer); }

void CairoRenderTarget::PushSimpleGroup() { Core().PushMarker(detail::RenderCore::Marker::SimpleGroup); }

void CairoRenderTarget::PopSimpleGroup() { Core().PopMarker(detail::RenderCore::Marker::SimpleGroup); }

void CairoRenderTarget::PushTransparencyGroup(const CBitmap* mask, const CRect& rect,
                                              const RenderTargetTransparencyGroupOptions& options)
{
    // The rectangle limits the group; a clip that the group's pop leaves in place is popped with it.
    const bool limit = !rect.IsRectEmpty();
    // An empty rectangle means no limit, not a group in which nothing shows. The clip goes on
    // before the group, so the pops have to run the other way round: group first, then clip.
    if (limit)
        PushClipRect(rect);
    detail::GroupOptions group;
    group.blend = options.blend;
    group.opacity = options.opacity;
    group.knockout = options.knockout;
    group.isolated = options.isolated;
    // A null mask, or a bitmap of another class, fails the cast and the group is pushed without a
    // mask.
    if (const auto* lt = dynamic_cast<const CLtBitmap*>(mask))
        group.mask = detail::MaskFromBitmap(*lt);
    Core().PushGroup(std::move(group));
    // Recorded for groups without a limit too, otherwise a pop would read the entry of an outer
    // group.
    m_groupLimits.push_back(limit);
}

void CairoRenderTarget::PopTransparencyGroup()
{
    // A pop with no group open stops here, before the core is touched.
    if (!OC_VERIFY(!m_groupLimits.empty()))
        return;
    // When the core pops nothing, the entry stays in m_groupLimits and the clip stays on, so the
    // two stacks still agree.
    if (!Core().PopGroup())
        return;
    const bool limit = m_groupLimits.back();
    m_groupLimits.pop_back();
    if (limit)
        Core().PopClip();
}

void CairoRenderTarget::PushBlendBackground(const CRect& device) { Core().PushBlendBackground(device); }

void CairoRenderTarget::PopBlendBackground(bool apply) { Core().PopBlendBackground(apply); }

void CairoRenderTarget::PushBlendTexture(const CFill* texture, bool blend, double scale)
{
    // The pattern is built for the transform in force at the push.
    Core().PushTexture(detail::TexturePattern(texture, scale, Core().GetCurrentTransform()), blend);
}

void CairoRenderTarget::PopBlendTexture() { Core().PopTexture(); }

void CairoRenderTarget::Shape(const std::function<void(cairo_t*, bool)>& path, const CGDIBrush* brush, const CGDIPen* pen,
                              bool allClosed, const CGDIFont* textFont, const detail::TextRun* text)
{
    detail::ShapeStyle style;
    // Suppression works by handing the core a null brush or pen, so callers keep passing their
    // real ones. All flags are read at the time of the call; later changes do not affect a shape
    // already drawn.
    style.brush = m_suppressBrush ? nullptr : brush;
    style.pen = m_suppressPen ? nullptr : pen;
    style.fillMode = m_fillMode;
    style.fillUnclosed = m_fillUnclosed;
    style.allClosed = allClosed;
    style.textFont = textFont;
    style.text = text;
    Core().DrawShape(path, style);
}

void CairoRenderTarget::DrawBitmap(const CBitmap* bitmap, const CRect& r, const CGDIBrush* brush, const CGDIPen* pen,
                                   int quality)
{
    const auto* lt = dynamic_cast<const CLtBitmap*>(bitmap);
    // Null and bitmaps of another class draw nothing, not even the outline.
    if (!lt)
        return;
    // Suppression applies to the pen here; the brush is passed on as given.
    Core().DrawBitmap(*lt, r, quality, brush, m_suppressPen ? nullptr : pen);
}

bool CairoRenderTarget::DrawPictureFile(const QByteArray& jpeg, const CSize& pixels, const CRect& r,
                                        const CGDIBrush* brush, int quality)
{
    return Core().DrawPictureFile(jpeg, pixels, r, quality, brush);
}

void CairoRenderTarget::DrawBitmapResource(const BitmapResource* resource, const CRect& box, const CGDIBrush* brush,
                                           int quality)
{
    if (resource)
        DrawBitmap(resource->GetLtBitmap().get(), box, brush, nullptr, quality);
}

void CairoRenderTarget::DrawRectangle(const CRect& r, const CGDIBrush* brush, const CGDIPen* pen)
{
    Shape([&r](cairo_t* cr, bool) { detail::AppendRect(cr, r); }, brush, pen, true);
}

void CairoRenderTarget::DrawLine(const POINT& from, const POINT& to, const CGDIPen* pen)
{
    const POINT points[2] = {from, to};
    // The fill pass gets an empty path, as a line has no inside. allClosed stays false because the
    // two passes differ.
    Shape([&points](cairo_t* cr, bool forFill) {
        if (!forFill)
            detail::AppendPolyline(cr, points, 2, false);
    }, nullptr, pen);
}

void CairoRenderTarget::DrawPolygon(const POINT* points, int count, const CGDIBrush* brush, const CGDIPen* pen)
{
    Shape([points, count](cairo_t* cr, bool) { detail::AppendPolyline(cr, points, count, true); }, brush, pen, true);
}

void CairoRenderTarget::DrawPolyPolyline(const POINT* points, const int* counts, int lines, const CGDIPen* pen)
{
    Shape([points, counts, lines](cairo_t* cr, bool forFill) {
        if (forFill || !points || !counts)
            return;
        const POINT* p = points;
        for (int i = 0; i < lines; ++i) {
            detail::AppendPolyline(cr, p, counts[i], false);
            // Steps to the next line's first point. A negative count moves nothing: counts of 3,
            // -1 and 2 start at points 0, 3 and 3. The points array must hold at least the sum of
            // the positive counts.
            p += std::max(0, counts[i]);
        }
    }, nullptr, pen);
}

void CairoRenderTarget::DrawPolyPolygon(const O2DPolyPolygon& polygons, const CGDIBrush* brush, const CGDIPen* pen)
{
    // forFill is handed on because open polygons may need a different path for fill and line; when
    // all are closed, one path serves both.
    Shape([&polygons](cairo_t* cr, bool forFill) { detail::AppendPolyPolygon(cr, polygons, forFill); }, brush, pen,
          polygons.IsClosed());
}

void CairoRenderTarget::DrawPolyCurve(const O2DPolyCurve& curves, const CGDIBrush* brush, const CGDIPen* pen)
{
    Shape([&curves](cairo_t* cr, bool forFill) { detail::AppendPolyCurve(cr, curves, forFill); }, brush, pen,
          detail::AllClosed(curves));
}

void CairoRenderTarget::DrawPolyPolyCurve(const O2DPolyPolyCurve& curves, const CGDIBrush* brush, const CGDIPen* pen)
{
    Shape([&curves](cairo_t* cr, bool forFill) { detail::AppendPolyPolyCurve(cr, curves, forFill); }, brush, pen,
          detail::AllClosed(curves));
}

namespace {

// Centre wins if both flags are set, and left is what remains when neither is.
detail::HAlign HorizontalOf(int align)
{
    if (align & IRenderTarget::TextHCentre)
        return detail::HAlign::Centre;
    return (align & IRenderTarget::TextRight) ? detail::HAlign::Right : detail::HAlign::Left;
}

// The flags are tested in a fixed order, so top beats centre, centre beats bottom and bottom beats
// baseline. With none set the caller's choice applies: baseline for text at a point, top for text
// in a box.
detail::VAlign VerticalOf(int align, detail::VAlign otherwise)
{
    if (align & IRenderTarget::TextTop)
        return detail::VAlign::Top;
    if (align & IRenderTarget::TextVCentre)
        return detail::VAlign::Centre;
    if (align & IRenderTarget::TextBottom)
        return detail::VAlign::Bottom;
    if (align & IRenderTarget::TextBaseline)
        return detail::VAlign::Baseline;
    return otherwise;
}

const CGDIFont& FontOrDefault(const CGDIFont* font) { return font ? *font : *CGDIFont::GetDefault(); }

} // namespace

void CairoRenderTarget::DrawTextPos(const POINT& pt, const QString& text, const WORD* glyphs,
                                    const CGDIBrush* brush, const CGDIPen* pen, const CGDIFont* font,
                                    const int* advances, int align, const CTextClusters* clusters)
{
    const CGDIFont& f = FontOrDefault(font);
    // The run is laid out at the origin first, since alignment needs its finished extent; AlignRun
    // then moves it to the point.
    detail::TextRun run = detail::LayoutText(f, 0.0, 0.0, text, glyphs, advances, int(text.size()), clusters);
    detail::AlignRun(run, pt.x, pt.y, HorizontalOf(align), VerticalOf(align, detail::VAlign::Baseline));
    DrawRun(f, run, brush, pen);
}

void CairoRenderTarget::DrawTextBBox(const CRect& box, const QString& text, const CGDIBrush* brush,
                                     const CGDIPen* pen, const CGDIFont* font, int align)
{
    const CGDIFont& f = FontOrDefault(font);
    const QStringList lines = detail::WrapLines(f, text, box.Width());
    const double lineHeight = f.GetAscent() + f.GetDescent();
    // Height of the wrapped block, used to place it as a whole. With ascent 8, descent 2 and three
    // lines it is 30, so in a box from 0 to 100 the block starts at 35 when centred and at 70 when
    // at the bottom. Baseline alignment has no case below and starts at the top of the box.
    const double height = lineHeight * lines.size();
    const detail::VAlign v = VerticalOf(align, detail::VAlign::Top);
    double top = box.top;
    if (v == detail::VAlign::Centre)
        top = (box.top + box.bottom - height) / 2.0;
    else if (v == detail::VAlign::Bottom)
        top = box.bottom - height;
    const detail::HAlign h = HorizontalOf(align);
    // The anchor that each line is aligned to: the box's left edge, middle or right edge.
    const double x = h == detail::HAlign::Left ? box.left : h == detail::HAlign::Centre ? (box.left + box.right) / 2.0
                                                                                         : double(box.right);
    for (const QString& line : lines) {
        detail::TextRun run = detail::LayoutText(f, 0.0, 0.0, line, nullptr, nullptr, 0);
        // Vertical alignment is already contained in top, so each line hangs from its upper edge
        // whatever the flags were. Text taller than the box runs past it, as neither the loop nor
        // a clip stops it.
        detail::AlignRun(run, x, top, h, detail::VAlign::Top);
        DrawRun(f, run, brush, pen);
        top += lineHeight;
    }
}

CRect CairoRenderTarget::CalculateDrawTextBBox(const POINT& pt, const QString& text, const CGDIFont* font,
                                               int align) const
{
    const CGDIFont& f = FontOrDefault(font);
    detail::TextRun run = detail::LayoutText(f, 0.0, 0.0, text, nullptr, nullptr, 0);
    // Layout and alignment must match DrawTextPos, or the box would not fit the text drawn there.
    // Glyphs, advances and clusters are not taken into account, and neither is the width of a pen.
    detail::AlignRun(run, pt.x, pt.y, HorizontalOf(align), VerticalOf(align, detail::VAlign::Baseline));
    return detail::RunBox(run);
}

void CairoRenderTarget::DrawRun(const CGDIFont& font, const detail::TextRun& run, const CGDIBrush* brush,
                                const CGDIPen* pen)
{
    // Glyph outlines wind one way: overlapping strokes of a glyph must not cancel out.
    const int fillMode = m_fillMode;
    // Shape reads the fill mode from the member, so it is changed for this one call and put back
    // after it; the caller's own mode survives.
    m_fillMode = 2;
    Shape([&font, &run](cairo_t* cr, bool) { detail::AppendRun(cr, font, run); }, brush, pen, true, &font, &run);
    m_fillMode = fillMode;
}

void CairoRenderTarget::Clear(COLORREF colour, BYTE alpha) { Core().Clear(colour, alpha); }

void CairoRenderTarget::SetPixelAligned(bool aligned) { Core().SetAntialias(!aligned); }

bool CairoRenderTarget::IsAborting() const { return Core().IsAborting(); }

CPtr<AbortFlag> CairoRenderTarget::GetAbortFlag() const { return Core().GetAbortFlag(); }

void CairoRenderTarget::SetAbortFlag(CPtr<AbortFlag> flag) { Core().SetAbortFlag(std::move(flag)); }

} // namespace OrvexGDI
