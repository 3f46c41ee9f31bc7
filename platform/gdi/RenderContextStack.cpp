/*
 * Draws shapes, text and pictures through a RenderCore, which holds the Cairo surface, transforms,
 * clips and groups, while this class keeps the brush, pen, edge and font stacks and the modes.
 * Shape and text calls wrap their geometry in a path callback and meet in DrawPath, which picks
 * the paint and the order of fill and lines; device shapes go through DrawInDevice and pictures
 * through the core's DrawBitmap. AttachSurface has to run before anything can draw: without a
 * core, drawing calls do nothing and pushes that need one fail their OC_VERIFY. Pushes and pops
 * must pair up, and PixelsChanged follows work that may have altered the surface.
 */
#include "platform/gdi/RenderContextStack.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/detail/RenderCore.h"
#include "platform/gdi/detail/TextLayout.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OrvexGDI {

namespace {

// Has to equal the initial value of m_truncate in the header, because PushAnimationObjectID
// compares against it to tell an unlimited context from a counted one.
constexpr int kNoTruncation = 0x7fffffff;

// Gives no value for a transform that flattens the plane, such as a scale of 0, so every caller
// has to choose what to do without an inverse.
std::optional<O2DLtGeneral> InverseOf(const O2DLtGeneral& t)
{
    cairo_matrix_t m = detail::ToCairoMatrix(t);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    // Cairo names the matrix terms by column, while this constructor takes them row by row, hence
    // the interleaved order.
    return O2DLtGeneral(m.xx, m.xy, m.x0, m.yx, m.yy, m.y0);
}

// Transforms the point in place. The new x waits in nx because the y row still needs the old x.
void MapPoint(const O2DLtGeneral& t, double& x, double& y)
{
    const double nx = t.GetM11() * x + t.GetM12() * y + t.GetM13();
    y = t.GetM21() * x + t.GetM22() * y + t.GetM23();
    x = nx;
}

// Maps all four corners, since under a rotation or a flip any of them can become an extreme, then
// rounds outwards so that the result encloses the mapped shape. At scale 0.5, (1, 1, 4, 4) maps to
// 0.5 to 2 on both axes and returns (0, 0, 2, 2).
CRect MapBounds(const O2DLtGeneral& t, const CRect& r)
{
    double xs[4] = {double(r.left), double(r.right), double(r.right), double(r.left)};
    double ys[4] = {double(r.top), double(r.top), double(r.bottom), double(r.bottom)};
    double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        MapPoint(t, xs[i], ys[i]);
        x1 = std::min(x1, xs[i]);
        y1 = std::min(y1, ys[i]);
        x2 = std::max(x2, xs[i]);
        y2 = std::max(y2, ys[i]);
    }
    // Converting a double beyond the range of LONG is undefined, so values are first held to two
    // thousand million either way, which fits 32 bits.
    auto toLong = [](double v) { return static_cast<LONG>(std::clamp(v, -2.0e9, 2.0e9)); };
    return CRect(toLong(std::floor(x1)), toLong(std::floor(y1)), toLong(std::ceil(x2)), toLong(std::ceil(y2)));
}

} // namespace

// The abort flag exists before any surface does, so Abort and GetAbortFlag work on a context that
// has nothing attached yet.
CRenderContextStack::CRenderContextStack() : m_abort(MakePtr<AbortFlag>()) {}

// Defined here because the header only forward-declares RenderCore, and unique_ptr needs the
// complete type to delete it.
CRenderContextStack::~CRenderContextStack() = default;

// Takes over the surface and replaces any earlier core together with its transforms and clips,
// which is why m_baseClip is cleared. The new core shares this context's abort flag, and
// ApplyQuality hands it a quality that may have been set before it existed.
void CRenderContextStack::AttachSurface(detail::CairoSurface surface, const CSize& deviceSize)
{
    m_core = std::make_unique<detail::RenderCore>(std::move(surface), deviceSize);
    m_core->SetAbortFlag(m_abort);
    m_baseClip = false;
    ApplyQuality();
}

// Besides the modes, the invalid regions and the LineTo position survive. m_baseClip has to fall
// with the core's stack, or the next SetDeviceClipRect would pop a clip that is no longer there.
void CRenderContextStack::Reset()
{
    if (m_core)
        m_core->Reset();
    m_baseClip = false;
    m_brushes.clear();
    m_pens.clear();
    m_edges.clear();
    m_fonts.clear();
    m_objectIds.clear();
    m_abort->Reset();
    m_truncate = kNoTruncation;
}

// Blocks until the lock is free. Each call needs its own UnlockRenderContext on the same thread;
// the drawing methods do not take the lock themselves.
CRenderContextStack* CRenderContextStack::GetLockedRC()
{
    m_lock.lock();
    return this;
}

void CRenderContextStack::UnlockRenderContext() { m_lock.unlock(); }

void CRenderContextStack::Abort() { m_abort->Set(true); }

bool CRenderContextStack::AbortDraw() const { return m_abort->IsSet() || m_truncate.load() <= 0; }

void CRenderContextStack::SetAbortDraw(bool abort) { m_abort->Set(abort); }

void CRenderContextStack::SetTruncateDrawCount(int count) { m_truncate = count; }

CPtr<AbortFlag> CRenderContextStack::GetAbortFlag() const { return m_abort; }

void CRenderContextStack::SetDrawQuality(int quality)
{
    m_drawQuality = quality;
    ApplyQuality();
}

// Does nothing before a surface is attached; AttachSurface calls it again then.
void CRenderContextStack::ApplyQuality()
{
    if (m_core)
        m_core->SetAntialias(m_drawQuality > DrawQualityFastest);
}

// bit may combine several flags: all of them are set or cleared together, and GetRCFlag reports
// true only when all the bits asked for are set.
void CRenderContextStack::SetRCFlag(unsigned bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

// The no-limit value is left alone, so an unlimited context never counts down. Popping an id does
// not give its count back.
void CRenderContextStack::PushAnimationObjectID(int id)
{
    m_objectIds.push_back(id);
    if (m_truncate.load() != kNoTruncation)
        --m_truncate;
}

void CRenderContextStack::PopAnimationObjectID()
{
    if (OC_VERIFY(!m_objectIds.empty()))
        m_objectIds.pop_back();
}

O2DLtGeneral CRenderContextStack::GetViewTransform() const { return m_core ? m_core->GetViewTransform() : O2DLtGeneral(); }

void CRenderContextStack::SetViewTransform(const O2DLtGeneral& worldToDevice)
{
    if (OC_VERIFY(m_core))
        m_core->SetViewTransform(worldToDevice);
}

O2DLtGeneral CRenderContextStack::GetCurrentTransform() const
{
    return m_core ? m_core->GetCurrentTransform() : O2DLtGeneral();
}

// Adds a scale from device units to raster pixels after the current transform. With a device at 72
// dpi and a raster at 96, f is 4/3, so device position 36 becomes pixel 48. If either resolution
// is not positive, device units already serve as pixels.
O2DLtGeneral CRenderContextStack::GetRasterTransform() const
{
    const O2DLtGeneral current = GetCurrentTransform();
    if (m_deviceDpi <= 0.0 || m_rasterDpi <= 0.0)
        return current;
    const double f = m_rasterDpi / m_deviceDpi;
    return detail::Then(current, O2DLtGeneral(f, 0, 0, 0, f, 0));
}

void CRenderContextStack::PushWorldTransform(const O2DLtGeneral& t)
{
    if (OC_VERIFY(m_core))
        m_core->PushWorldTransform(t);
}

void CRenderContextStack::PopWorldTransform()
{
    if (OC_VERIFY(m_core))
        m_core->PopWorldTransform();
}

// Rounds to the nearest world unit, halves away from zero, whereas the rectangle overload rounds
// outwards so that it still covers the whole area.
void CRenderContextStack::DPtoLP(CPoint& p) const
{
    const auto inverse = InverseOf(GetCurrentTransform());
    if (!inverse)
        return;
    double x = p.x, y = p.y;
    MapPoint(*inverse, x, y);
    p = CPoint(static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y)));
}

void CRenderContextStack::DPtoLP(CRect& r) const
{
    if (const auto inverse = InverseOf(GetCurrentTransform()))
        r = MapBounds(*inverse, r);
}

// The empty test has to come before the mapping, as rounding outwards can give an empty rectangle
// a size: with an inverse scale of 0.5, an edge pair at 5 and 5 maps to 2.5 and would become 2 to
// 3. A transform without an inverse also gives an empty rectangle.
CRect CRenderContextStack::GetLogicalClipRect() const
{
    const auto inverse = InverseOf(GetCurrentTransform());
    const CRect device = GetDeviceClipRect();
    return inverse && !device.IsRectEmpty() ? MapBounds(*inverse, device) : CRect();
}

CRect CRenderContextStack::GetDeviceClipRect() const { return m_core ? m_core->GetDeviceClipRect() : CRect(); }

// The base clip must lie at the bottom of the core's stack, so the call is refused while anything
// else is pushed. An earlier base clip is popped first, because a clip pushed on top of it could
// only narrow the area, not replace it.
void CRenderContextStack::SetDeviceClipRect(const CRect& device)
{
    if (!OC_VERIFY(m_core && m_core->GetStackDepth() <= (m_baseClip ? 1 : 0)))
        return;
    if (m_baseClip)
        m_core->PopClip();
    m_core->PushDeviceClip(device);
    m_baseClip = true;
}

// The rectangle is mapped once, with the transform current at this moment; later transform changes
// do not move the clip.
void CRenderContextStack::SetLogicalClipRect(const CRect& world) { SetDeviceClipRect(MapBounds(GetCurrentTransform(), world)); }

bool CRenderContextStack::IsVisible(const CRect& world) const { return m_core && m_core->IsVisible(world); }

// rects is a local that the callback holds by reference, so the path may only be built during this
// call. Fill mode 2 is passed whatever m_fillMode says, so that rectangles that overlap add up
// instead of cutting holes in each other.
void CRenderContextStack::PushClip(const CClip& clip)
{
    OtherDrawing();
    if (!OC_VERIFY(m_core))
        return;
    const std::vector<CRect> rects = clip.GetRects();
    m_core->PushClip([&rects](cairo_t* cr, bool) {
        // Drawn in device units: undo the world matrix the core set for the path.
        cairo_identity_matrix(cr);
        for (const CRect& r : rects)
            detail::AppendRect(cr, r);
    }, 2);
}

// Does the same as PopClipArea: both kinds of clip share the core's one stack, so they have to be
// popped in the reverse order of their pushes, whichever kind came last.
void CRenderContextStack::PopClip()
{
    if (OC_VERIFY(m_core))
        m_core->PopClip();
}

// The area follows the polygon fill mode in force at the push; changing the mode afterwards does
// not affect it.
void CRenderContextStack::PushClipArea(const O2DPolyPolygon& polygons)
{
    OtherDrawing();
    if (OC_VERIFY(m_core))
        m_core->PushClip([&polygons](cairo_t* cr, bool) { detail::AppendPolyPolygon(cr, polygons, false); }, m_fillMode);
}

void CRenderContextStack::PushClipArea(const POINT* points, int count)
{
    OtherDrawing();
    if (OC_VERIFY(m_core))
        m_core->PushClip([points, count](cairo_t* cr, bool) { detail::AppendPolyline(cr, points, count, true); }, m_fillMode);
}

void CRenderContextStack::PushClipCurveArea(const O2DPolyPolyCurve& curves)
{
    OtherDrawing();
    if (OC_VERIFY(m_core))
        m_core->PushClip([&curves](cairo_t* cr, bool) { detail::AppendPolyPolyCurve(cr, curves, false); }, m_fillMode);
}

void CRenderContextStack::PopClipArea()
{
    if (OC_VERIFY(m_core))
        m_core->PopClip();
}

void CRenderContextStack::AddInvalidRegion(const CRect& device)
{
    if (!device.IsRectEmpty())
        m_invalid.push_back(device);
}

void CRenderContextStack::RemoveInvalidRegions(bool) { m_invalid.clear(); }

// A null brush may be pushed: it hides those below, and CurrentBrush returns null until it is
// popped. Pens and edges behave the same way.
void CRenderContextStack::PushBrush(CPtr<CGDIBrush> brush) { m_brushes.push_back(std::move(brush)); }

void CRenderContextStack::PopBrush()
{
    if (OC_VERIFY(!m_brushes.empty()))
        m_brushes.pop_back();
}

CPtr<CGDIBrush> CRenderContextStack::CurrentBrush() const { return m_brushes.empty() ? nullptr : m_brushes.back(); }

void CRenderContextStack::PushFont(CPtr<CGDIFont> font) { m_fonts.push_back(std::move(font)); }

void CRenderContextStack::PopFont()
{
    if (OC_VERIFY(!m_fonts.empty()))
        m_fonts.pop_back();
}

// Falls back to the default font for a pushed null as well as for an empty stack, so the text
// methods can dereference the result.
CPtr<CGDIFont> CRenderContextStack::CurrentFont() const
{
    return !m_fonts.empty() && m_fonts.back() ? m_fonts.back() : CGDIFont::GetDefault();
}

// The options decide which arrays count: glyphs or advances passed without their flag are ignored.
// The box comes from the layout, not from the drawing, so it is returned even when DrawPath stops
// early on an abort.
CRect CRenderContextStack::TextOutW(const POINT& pt, const QString& text, const WORD* glyphs, const int* advances,
                                    const CRect&, int options, bool, const CTextClusters* clusters)
{
    const CPtr<CGDIFont> font = CurrentFont();
    const WORD* ids = (options & TextGlyphIndex) ? glyphs : nullptr;
    const int* widths = (options & TextAdvances) ? advances : nullptr;
    const detail::TextRun run = detail::LayoutText(*font, pt.x, pt.y, text, ids, widths, int(text.size()), clusters);
    DrawText(*font, run);
    return detail::RunBox(run);
}

// Lays the text out at the origin, then AlignRun moves it into place about pt. Centre wins when
// both flags of a direction are set: flags 3 centre horizontally, and 12 centre vertically. With
// draw off this only measures.
CRect CRenderContextStack::TextOutBBox(const POINT& pt, const QString& text, int flags, bool draw)
{
    const CPtr<CGDIFont> font = CurrentFont();
    detail::TextRun run = detail::LayoutText(*font, 0.0, 0.0, text, nullptr, nullptr, 0);
    const detail::HAlign h = (flags & TextHCentre) ? detail::HAlign::Centre
                             : (flags & TextRight) ? detail::HAlign::Right : detail::HAlign::Left;
    const detail::VAlign v = (flags & TextVCentre) ? detail::VAlign::Centre
                             : (flags & TextBottom) ? detail::VAlign::Bottom : detail::VAlign::Top;
    detail::AlignRun(run, pt.x, pt.y, h, v);
    if (draw)
        DrawText(*font, run);
    return detail::RunBox(run);
}

// Hands DrawPath both the outlines and the run itself, so that DrawPath can choose between showing
// text and filling outlines. The fill mode is a member that DrawPath reads, so it is switched for
// this one call and then put back.
void CRenderContextStack::DrawText(const CGDIFont& font, const detail::TextRun& run)
{
    // Glyph outlines wind one way: overlapping strokes of a glyph must not cancel out.
    const int fillMode = m_fillMode;
    m_fillMode = 2;
    DrawPath([&font, &run](cairo_t* cr, bool) { detail::AppendRun(cr, font, run); }, true, true, &font, &run);
    m_fillMode = fillMode;
}

void CRenderContextStack::PushPen(CPtr<CGDIPen> pen) { m_pens.push_back(std::move(pen)); }

void CRenderContextStack::PopPen()
{
    if (OC_VERIFY(!m_pens.empty()))
        m_pens.pop_back();
}

CPtr<CGDIPen> CRenderContextStack::CurrentPen() const { return m_pens.empty() ? nullptr : m_pens.back(); }

void CRenderContextStack::PushEdge(CPtr<CGDIPen> edge) { m_edges.push_back(std::move(edge)); }

void CRenderContextStack::PopEdge()
{
    if (OC_VERIFY(!m_edges.empty()))
        m_edges.pop_back();
}

CPtr<CGDIPen> CRenderContextStack::CurrentEdge() const { return m_edges.empty() ? nullptr : m_edges.back(); }

// A wire-frame context still pushes a group, with the default options, so that PopLayer finds its
// match.
void CRenderContextStack::PushLayer(const RenderContextLayer& layer)
{
    OtherDrawing();
    if (!OC_VERIFY(m_core))
        return;
    detail::GroupOptions options;
    // Outlines show at full strength whatever the layer's opacity, blend or knockout.
    if (!IsWireFrame()) {
        options.opacity = layer.opacity;
        options.knockout = layer.knockout;
        options.isolated = layer.isolated;
        options.blend = layer.blend;
    }
    m_core->PushGroup(std::move(options));
}

// PixelsChanged is called only when the core's PopGroup returns true.
void CRenderContextStack::PopLayer()
{
    if (OC_VERIFY(m_core) && m_core->PopGroup())
        PixelsChanged();
}

// Only places a marker in the core, which EndLayer must take off with the same marker kind; the
// name and the two flags are not read.
void CRenderContextStack::BeginLayer(const QString&, bool, bool)
{
    if (OC_VERIFY(m_core))
        m_core->PushMarker(detail::RenderCore::Marker::ContextLayer);
}

void CRenderContextStack::EndLayer()
{
    if (OC_VERIFY(m_core))
        m_core->PopMarker(detail::RenderCore::Marker::ContextLayer);
}

void CRenderContextStack::PushBlendBackground(const CRect& device)
{
    OtherDrawing();
    if (OC_VERIFY(m_core))
        m_core->PushBlendBackground(device);
}

void CRenderContextStack::PopBlendBackground(bool apply)
{
    if (OC_VERIFY(m_core) && m_core->PopBlendBackground(apply))
        PixelsChanged();
}

// The texture is fixed with the transform current at the push, so later world transforms do not
// shift it.
void CRenderContextStack::PushPaperTexture(const CFill* texture, int blendModel, double scale)
{
    OtherDrawing();
    if (!OC_VERIFY(m_core))
        return;
    // Outlines are never textured: a null texture still pushes, so the pop matches.
    const CFill* shown = IsWireFrame() ? nullptr : texture;
    m_core->PushTexture(detail::TexturePattern(shown, scale, m_core->GetCurrentTransform()), blendModel != 0);
}

void CRenderContextStack::PopPaperTexture()
{
    if (OC_VERIFY(m_core) && m_core->PopTexture())
        PixelsChanged();
}

// The common route for shapes and text. An open path (closedShape false) is never filled.
// RCFlagBrushOnly drops the pen and edge, RCFlagPenOnly drops the fill. allClosed matters only
// where fill and pen go to the core as one shape. path gets true when it is built for a fill and
// false for a line, which lets open figures differ between the two.
void CRenderContextStack::DrawPath(const std::function<void(cairo_t*, bool)>& path, bool closedShape, bool allClosed,
                                   const CGDIFont* textFont, const detail::TextRun* text)
{
    if (!m_core || AbortDraw())
        return;
    detail::ShapeStyle style;
    style.fillMode = m_fillMode;
    style.fillUnclosed = m_fillUnclosed;
    // Colour glyphs have no outlines to fill: they are always shown.
    if (text && textFont && (!GetRCFlag(RCFlagTextAsOutlines) || detail::HasColourGlyphs(*textFont))) {
        style.textFont = textFont;
        style.text = text;
    }
    if (IsWireFrame()) {
        // Made once and shared by all contexts. Being static, it outlives the raw pointer put in
        // style, and with no brush set nothing is filled.
        static const CPtr<CGDIPen> hairline = MakePtr<CGDIPen>(RGB(0, 0, 0), 255, 0.0);
        style.pen = hairline.get();
        m_core->DrawShape(path, style);
        PixelsChanged();
        return;
    }
    // These local references keep the paint objects alive while style and ShapeDrawn use raw
    // pointers to them.
    const CPtr<CGDIBrush> brush = CurrentBrush();
    const CPtr<CGDIPen> pen = CurrentPen();
    const CPtr<CGDIPen> edge = CurrentEdge();
    const bool brushOnly = GetRCFlag(RCFlagBrushOnly);
    const bool penOnly = GetRCFlag(RCFlagPenOnly);
    // ShapeDrawn gets null for paints that the flags switch off, so a subclass sees what will
    // really be drawn. Text shown as outlines leaves style.text null and is therefore reported as
    // an ordinary path.
    if (style.text)
        OtherDrawing();
    else
        ShapeDrawn(path, closedShape && !penOnly, penOnly ? nullptr : brush.get(), brushOnly ? nullptr : pen.get(),
                   brushOnly ? nullptr : edge.get());
    if (closedShape && !penOnly && !brushOnly && pen && !edge) {
        // Fill and line as one shape, so that a closed path is built once for both; the shape draws a line
        // that lies behind the fill first.
        style.brush = brush.get();
        style.pen = pen.get();
        style.allClosed = allClosed;
        m_core->DrawShape(path, style);
        PixelsChanged();
        return;
    }
    // style is reused for several DrawShape calls, so each step clears its own paint afterwards;
    // otherwise the next call would draw it a second time.
    const auto drawLine = [&](const CPtr<CGDIPen>& line) {
        style.pen = line.get();
        m_core->DrawShape(path, style);
        style.pen = nullptr;
    };
    // The separate steps run from back to front. A closed shape with a fill, an edge and a normal
    // pen draws in that order; if the pen's line style lies behind the fill, the order is pen,
    // fill, edge.
    const bool lineBehind = pen && pen->GetLineStyle() && pen->GetLineStyle()->IsBehindFill();
    if (!brushOnly && pen && lineBehind)
        drawLine(pen);
    if (closedShape && !penOnly) {
        style.brush = brush.get();
        m_core->DrawShape(path, style);
        style.brush = nullptr;
    }
    if (!brushOnly && edge)
        drawLine(edge);
    if (!brushOnly && pen && !lineBehind)
        drawLine(pen);
    PixelsChanged();
}

void CRenderContextStack::DrawOutline(const O2DPolyPolyCurve& curves)
{
    DrawPath([&curves](cairo_t* cr, bool forFill) { detail::AppendPolyPolyCurve(cr, curves, forFill); }, true,
             detail::AllClosed(curves));
}

void CRenderContextStack::DrawPolyCurve(const O2DPolyCurve& curves)
{
    DrawPath([&curves](cairo_t* cr, bool forFill) { detail::AppendPolyCurve(cr, curves, forFill); }, true,
             detail::AllClosed(curves));
}

void CRenderContextStack::Rectangle(const CRect& r)
{
    DrawPath([&r](cairo_t* cr, bool) { detail::AppendRect(cr, r); }, true, true);
}

void CRenderContextStack::Ellipse(const CRect& r, int start, int sweep)
{
    DrawPath([&r, start, sweep](cairo_t* cr, bool) { detail::AppendEllipse(cr, r, start, sweep, true); }, true,
             true);
}

void CRenderContextStack::Polygon(const POINT* points, int count)
{
    DrawPath([points, count](cairo_t* cr, bool) { detail::AppendPolyline(cr, points, count, true); }, true, true);
}

void CRenderContextStack::PolyPolygon(const O2DPolyPolygon& polygons)
{
    DrawPath([&polygons](cairo_t* cr, bool forFill) { detail::AppendPolyPolygon(cr, polygons, forFill); }, true,
             polygons.IsClosed());
}

// Builds nothing when asked for the fill, so an open line never encloses an area.
void CRenderContextStack::PolyLine(const POINT* points, int count)
{
    DrawPath([points, count](cairo_t* cr, bool forFill) {
        if (!forFill)
            detail::AppendPolyline(cr, points, count, false);
    }, false);
}

// The position moves on even when the drawing was aborted, so a chain of LineTo calls keeps its
// place.
void CRenderContextStack::LineTo(const POINT& p)
{
    const POINT points[2] = {m_position, p};
    PolyLine(points, 2);
    m_position = p;
}

// Bitmaps other than CLtBitmap, null included, fail the cast and are skipped without notice.
void CRenderContextStack::DrawBitmap(const CBitmap* bitmap, const CRect& r)
{
    const auto* lt = dynamic_cast<const CLtBitmap*>(bitmap);
    if (!m_core || !lt || AbortDraw())
        return;
    if (IsWireFrame()) {
        Rectangle(r);
        return;
    }
    // The lowest drawing quality gives 0 whatever the blend setting; above it, allowing fast
    // blending gives 1, and otherwise 2.
    const int quality = m_drawQuality <= DrawQualityFastest ? 0 : m_fastBitmapBlend ? 1 : 2;
    const CPtr<CGDIBrush> brush = CurrentBrush();
    m_core->DrawBitmap(*lt, r, quality, brush.get(), nullptr);
    PixelsChanged();
}

// Device drawing: the current transform is made the identity for one shape.
void CRenderContextStack::DrawBitmap(const CBitmap* bitmap, const CRect& r, const POINT* points, const int* counts,
                                     int parts)
{
    if (!m_core || !points || !counts || parts <= 0)
        return;
    // points holds the polygons end to end. With counts of 3 and 4, the first takes points 0 to 2
    // and the second 3 to 6; a negative count does not move the pointer back. The clip comes off
    // again even if DrawBitmap returns early.
    m_core->PushClip([points, counts, parts](cairo_t* cr, bool) {
        const POINT* p = points;
        for (int i = 0; i < parts; ++i) {
            detail::AppendPolyline(cr, p, counts[i], true);
            p += std::max(0, counts[i]);
        }
    }, m_fillMode);
    DrawBitmap(bitmap, r);
    m_core->PopClip();
}

void CRenderContextStack::DrawBitmapResource(const BitmapResource* resource, const CRect& box)
{
    if (resource)
        DrawBitmap(resource->GetLtBitmap().get(), box);
}

// Cancels both transforms: the view is replaced by the identity, and the inverse world transform
// is pushed, which applies before the existing one and undoes it. A world transform without an
// inverse stays in force, so the pop depends on the same test. Anti-aliasing follows
// m_smoothDevice for this shape only, and everything is put back afterwards. As this bypasses
// DrawPath, the edge, the brush-only and pen-only flags, wire-frame mode and ShapeDrawn play no
// part.
void CRenderContextStack::DrawInDevice(const std::function<void(cairo_t*, bool)>& path, const CGDIBrush* brush,
                                       const CGDIPen* pen)
{
    if (!m_core || AbortDraw())
        return;
    const O2DLtGeneral view = m_core->GetViewTransform();
    const auto inverse = InverseOf(m_core->GetWorldTransform());
    m_core->SetViewTransform(O2DLtGeneral());
    if (inverse)
        m_core->PushWorldTransform(*inverse);
    const bool antialias = m_core->GetAntialias();
    m_core->SetAntialias(m_smoothDevice);
    detail::ShapeStyle style;
    style.brush = brush;
    style.pen = pen;
    m_core->DrawShape(path, style);
    m_core->SetAntialias(antialias);
    if (inverse)
        m_core->PopWorldTransform();
    m_core->SetViewTransform(view);
    PixelsChanged();
}

void CRenderContextStack::DeviceRectangle(const CRect& r, bool fill)
{
    const CPtr<CGDIBrush> brush = CurrentBrush();
    const CPtr<CGDIPen> pen = CurrentPen();
    DrawInDevice([&r](cairo_t* cr, bool) { detail::AppendRect(cr, r); }, fill ? brush.get() : nullptr, pen.get());
}

void CRenderContextStack::DeviceLine(const POINT& from, const POINT& to)
{
    const CPtr<CGDIPen> pen = CurrentPen();
    const POINT points[2] = {from, to};
    DrawInDevice([&points](cairo_t* cr, bool forFill) {
        if (!forFill)
            detail::AppendPolyline(cr, points, 2, false);
    }, nullptr, pen.get());
}

void CRenderContextStack::DeviceHLine(int y, int x0, int x1) { DeviceLine(POINT{x0, y}, POINT{x1, y}); }

void CRenderContextStack::DeviceVLine(int x, int y0, int y1) { DeviceLine(POINT{x, y0}, POINT{x, y1}); }

// Does not look at AbortDraw, so an aborted context can still be cleared.
void CRenderContextStack::Clear(COLORREF colour, BYTE alpha)
{
    if (!m_core)
        return;
    m_core->Clear(colour, alpha);
    PixelsChanged();
}

// Moves bytes directly in the surface's memory, so it works on image surfaces only and ignores the
// clip. The arithmetic takes four bytes to a pixel.
void CRenderContextStack::Scroll(int dx, int dy)
{
    if (!m_core || (dx == 0 && dy == 0))
        return;
    cairo_surface_t* surface = m_core->Surface();
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    // Cairo requires a flush before its pixels are touched directly, and cairo_surface_mark_dirty
    // afterwards.
    cairo_surface_flush(surface);
    const CSize size = m_core->GetDeviceSize();
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Source and target overlap, so rows are read from a copy. The surface is then zeroed, which
    // leaves the uncovered bands transparent.
    std::vector<unsigned char> copy(data, data + static_cast<size_t>(stride) * size.cy);
    std::memset(data, 0, copy.size());
    for (int y = 0; y < size.cy; ++y) {
        const int sy = y - dy;
        if (sy < 0 || sy >= size.cy)
            continue;
        // Keeps the columns whose source lies inside the surface. For a width of 100, dx 10 fills
        // columns 10 to 99 from 0 to 89, and dx -10 fills 0 to 89 from 10 to 99. A move of the
        // full width or more copies nothing.
        const int x0 = std::max(0, dx), x1 = std::min(size.cx, size.cx + dx);
        if (x1 > x0)
            std::memcpy(data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x0),
                        copy.data() + static_cast<size_t>(sy) * stride + 4 * static_cast<size_t>(x0 - dx),
                        4 * static_cast<size_t>(x1 - x0));
    }
    cairo_surface_mark_dirty(surface);
    // A diagonal move adds a column band and a row band, which overlap in one corner.
    if (dx > 0)
        AddInvalidRegion(CRect(0, 0, dx, size.cy));
    else if (dx < 0)
        AddInvalidRegion(CRect(size.cx + dx, 0, size.cx, size.cy));
    if (dy > 0)
        AddInvalidRegion(CRect(0, 0, size.cx, dy));
    else if (dy < 0)
        AddInvalidRegion(CRect(0, size.cy + dy, size.cx, size.cy));
    PixelsChanged();
}

} // namespace OrvexGDI
