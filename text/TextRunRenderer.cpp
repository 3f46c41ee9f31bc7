/*
 * Paints the runs that the base walk gathers, either through a render context stack or through a
 * render target that is handed brush, pen and font with each call. For a line, the walk is
 * bracketed by an optional clip, and during it the base calls back to output runs, fill bars and
 * draw squiggles. Those callbacks read font, attributes and origin from the enumerator's pending
 * run, so they only make sense during a walk. Runs are drawn under the run's own transform, bars
 * and squiggles under the enumerator's transform alone. Both renderers share the helpers that
 * build the overset clip, the run brush and the zigzag points.
 */
#include "text/TextRunRenderer.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/RenderConstants.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "text/TextFillAtt.h"
#include "render/DrawContext.h"

#include <array>
#include <atomic>
#include <cmath>
#include <optional>

using namespace Lettrix;

CTextRunRenderer::CTextRunRenderer(OrvexGDI::CRenderContextStack& stack, const O2DLtGeneral* transform)
    : CTextRunEnumerator(transform), m_stack(stack)
{
}

namespace {

// The corners of the clip that keeps a line of an overset frame inside its column (mapped by transform); none
// for a line that needs none: artistic text, a frame that is not overset, a line inside its column.
std::optional<std::array<POINT, 4>> OversetLineClip(const CLinePart& line, const O2DLtGeneral& transform)
{
    const CColumn* column = line.GetColumn();
    CLayout* layout = column ? column->GetLayout() : nullptr;
    if (!layout || line.IsArtistic() || !layout->IsOverset())
        return std::nullopt;
    const CLayRect c = column->GetFlowBox();
    const CLayRect l = line.GetRect();
    // Only the right and bottom edges decide. With a column ending at 500 across and 300 down, a
    // line ending at 480 and 310 is clipped, while one that merely starts left of the column is
    // not.
    if (c.right >= l.right && c.bottom >= l.bottom)
        return std::nullopt;
    // Taking the smaller left and top keeps the clip from cutting on those sides: a column at 100
    // and a line at 90 give a clip starting at 90.
    const double left = std::min(c.left, l.left);
    const double top = std::min(c.top, l.top);
    std::array<POINT, 4> corners {};
    const double xs[4] = {left, c.right, c.right, left};
    const double ys[4] = {top, top, c.bottom, c.bottom};
    // Corners are mapped one by one, going round the box, so under a rotating transform the clip
    // is the turned box and not its upright bounds.
    for (int i = 0; i < 4; ++i) {
        O2DDblPoint p(xs[i], ys[i]);
        transform.ApplyTo(p);
        corners[std::size_t(i)] = POINT {LONG(std::lround(p.x)), LONG(std::lround(p.y))};
    }
    return corners;
}

std::atomic<int> g_curvesHeight {-1};   // the preference once read; -1 before
// The system's window colour, behind text drawn on its own.
constexpr COLORREF kTextWindowColour = RGB(255, 255, 255);

// The brush a run's glyphs, underlines and leaders are painted with: the run's own fill (gradients and pictures
// included) mapped into the space drawn in (toDrawn maps that space to the fill's), with the transparency and edge
// of the brush drawn with; the run's colour, or black, when it has no fill of ours.
CPtr<CGDIBrush> TextRunBrush(const CGlyphAtts* atts, const O2DLtGeneral& toDrawn, const CGDIBrush* current)
{
    const CColorAtt* colour = atts ? atts->GetFlat().GetFillAtt() : nullptr;
    // The cast of a null attribute gives null, so a run without a colour attribute falls through
    // to the black branch below.
    const auto* textFill = dynamic_cast<const CTextFillAtt*>(colour);
    const CFill* transparency = current ? current->GetTransparency() : nullptr;
    const OrvexGDI::CLineStyle* edge = current ? current->GetEdge() : nullptr;
    const CFill* fill = textFill ? textFill->GetFill() : nullptr;
    // Also reached by a text fill attribute that holds no fill; its plain colour is then used.
    if (!fill) {
        const COLORREF rgb = colour ? colour->GetColour() : RGB(0, 0, 0);
        if (!transparency && !edge)
            return MakePtr<CGDIBrush>(rgb);
        const CFillSolid solid(rgb, QString());
        return MakePtr<CGDIBrush>(&solid, transparency, edge);
    }
    // A solid fill looks the same wherever it lies, so it needs neither the copy nor the mapping.
    if (fill->IsSolid())
        return MakePtr<CGDIBrush>(fill, transparency, edge);
    // The mapping is done on a clone because the fill belongs to the run's attributes and must
    // stay as it is. The inverse cancels the transform the glyphs are drawn under: if that shifts
    // by 100, a gradient starting at 150 is moved to 50 and lands at 150 again. Without an inverse
    // the fill is used unmapped.
    std::unique_ptr<CFill> mapped = fill->Clone();
    if (const std::optional<O2DLtGeneral> inverse = toDrawn.GetInverse())
        mapped->Transform(*inverse);
    return MakePtr<CGDIBrush>(mapped.get(), transparency, edge);
}

} // namespace

// Zigzag from low to high points, s apart, none reaching start.x + width. From (10, 20) with width
// 10 and s 2 it gives (10, 22), (12, 20), (14, 22), (16, 20), (18, 22). s must be at least 1, or
// the loop would not advance; a width of s or less yields at most one point, which callers do not
// draw.
std::vector<POINT> CTextRunRenderer::SquigglePoints(const CPoint& start, int width, int s)
{
    std::vector<POINT> points;
    for (int x = start.x; x < start.x + width; x += 2 * s) {
        points.push_back(POINT {x, start.y + s});
        if (x + s < start.x + width)
            points.push_back(POINT {x + s, start.y});
    }
    return points;
}

bool CTextRunRenderer::ClipOversetLine(const CLinePart& line)
{
    // Text on a path is never clipped to a column.
    const auto clip = GetCurvePlacer() ? std::optional<std::array<POINT, 4>>() : OversetLineClip(line, GetTransform());
    if (!clip)
        return false;
    // The corners are already mapped by the enumerator's transform, so they are pushed before any
    // callback opens a transform session of its own.
    m_stack.PushClipArea(clip->data(), 4);
    m_clipPushed = true;
    return true;
}

void CTextRunRenderer::VisitLine(const CLinePart& line)
{
    ClipOversetLine(line);
    CTextRunEnumerator::VisitLine(line);
    // The flag, not the result of ClipOversetLine, tells whether there is a clip to pop. Clearing
    // it keeps pushes and pops paired when the next line needs no clip.
    if (m_clipPushed) {
        m_stack.PopClipArea();
        m_clipPushed = false;
    }
}

void CTextRunRenderer::FillBackground()
{
    // The null pen keeps the rectangle from getting an outline; both sessions last until the fill
    // is done.
    OrvexGDI::CPenSession pen(m_stack, CGDIPen::GetNull());
    OrvexGDI::CBrushSession brush(m_stack, MakePtr<CGDIBrush>(kTextWindowColour));
    m_stack.DeviceRectangle(m_stack.GetDeviceClipRect(), true);
}

// Reads the preference on first use and caches it, falling back to 25 when there is no registry.
int CTextRunRenderer::GetCurvesHeight()
{
    int height = g_curvesHeight.load();
    if (height >= 0)
        return height;
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    height = registry ? registry->GetInt(QStringLiteral("Preferences"), QStringLiteral("BitmapTextAsCurvesHeight"), 25)
                      : 25;
    int unread = -1;
    // The value is stored only if the cache still holds -1, so a height set or read meanwhile by
    // another thread wins, and the reload returns that one. A negative preference becomes 0, since
    // a negative cache would mean unread.
    g_curvesHeight.compare_exchange_strong(unread, std::max(height, 0));
    return g_curvesHeight.load();
}

// Overrides the preference; a negative height makes the next GetCurvesHeight read the preference
// again.
void CTextRunRenderer::SetCurvesHeight(int pixels) { g_curvesHeight.store(pixels); }

bool CTextRunRenderer::IsBelowCurvesHeight() const
{
    if (m_stack.GetDrawQuality() == 1 || !dynamic_cast<const OrvexGDI::CBitmapRC*>(&m_stack))
        return false;
    const CGlyphAtts* atts = RunAtts();
    if (!atts)
        return false;
    // Measured through the stack's current transform, so the run's transform must already be
    // pushed, as OutputRun does. The absolute value keeps a negative result of -40 from passing as
    // small, and a size exactly at the limit still counts.
    const double pixels = m_stack.GetCurrentTransform().ApplyTo(double(atts->Get(GlyphIntSize)));
    return std::abs(pixels) <= GetCurvesHeight();
}

void CTextRunRenderer::OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances)
{
    const O2DDblPoint p = GetRunOrigin();
    const O2DLtGeneral runTransform = GetRunTransform(true);
    // Fetched before the brush session opens, because afterwards the current brush would be the
    // run's own and its transparency and edge could not be taken from the caller's.
    const CPtr<CGDIBrush> current = m_stack.CurrentBrush();
    OrvexGDI::CTransformSession transform(m_stack, runTransform);
    OrvexGDI::CBrushSession brush(m_stack, TextRunBrush(RunAtts(), runTransform, current.get()));
    OrvexGDI::CFontSession font(m_stack, GetLogFont());
    const CRect box = GetRunTextBox(advances);
    const POINT origin {LONG(std::lround(p.x)), LONG(std::lround(p.y))};
    // Small bitmap text is drawn as outlines of its own kind; the context's flag is restored after the run.
    const bool wasOutlines = m_stack.GetRCFlag(OrvexGDI::RCFlagTextAsOutlines);
    // The flag is only ever switched on here, so a caller that already asked for outlines keeps
    // them for large text too.
    if (IsBelowCurvesHeight())
        m_stack.SetRCFlag(OrvexGDI::RCFlagTextAsOutlines, true);
    // A run of characters passes no glyph ids; a glyph run passes the ids, the flag that marks
    // them as such, and the clusters that tie them back to their characters.
    if (glyphs.empty())
        m_stack.TextOutW(origin, text, nullptr, advances.data(), box, CRenderContextStack::TextAdvances, false);
    else
        m_stack.TextOutW(origin, text, glyphs.data(), advances.data(), box,
                         CRenderContextStack::TextAdvances | CRenderContextStack::TextGlyphIndex, false,
                         &RunClusters());
    m_stack.SetRCFlag(OrvexGDI::RCFlagTextAsOutlines, wasOutlines);
}

void CTextRunRenderer::FillPolygon(const std::vector<CPoint>& points)
{
    if (points.empty())
        return;
    const CPtr<CGDIBrush> current = m_stack.CurrentBrush();
    OrvexGDI::CTransformSession transform(m_stack, GetTransform());
    // The points are in layout space, so the brush is mapped by the same plain transform as the
    // polygon, without the run's slant or rotation.
    OrvexGDI::CBrushSession brush(m_stack, TextRunBrush(RunAtts(), GetTransform(), current.get()));
    OrvexGDI::CPenSession pen(m_stack, CPtr<CGDIPen>());
    std::vector<POINT> raw(points.begin(), points.end());
    m_stack.Polygon(raw.data(), int(raw.size()));
}

void CTextRunRenderer::DrawSquiggle(const CPoint& start, int width)
{
    if (m_stack.GetDrawMode() != 0 || m_stack.GetRCFlag(OrvexGDI::RCFlagNoSquiggles) || width <= 0)
        return;
    OrvexGDI::CTransformSession transform(m_stack, GetTransform());
    // Two device pixels in layout units.
    const O2DLtGeneral toDevice = m_stack.GetCurrentTransform();
    // Device pixels per layout unit, measured along the x axis with the session above already in
    // force. At 0.1 pixels per unit the step is 20 units; at 4 it would be 0.5 and is rounded up
    // to 1.
    const double scale = std::hypot(toDevice.GetM11(), toDevice.GetM21());
    const int s = std::max(1, int(std::ceil(2.0 / std::max(scale, 1e-9))));
    std::vector<POINT> points = SquigglePoints(start, width, s);
    if (points.size() < 2)
        return;
    OrvexGDI::CPenSession pen(m_stack, MakePtr<CGDIPen>(RGB(255, 0, 0), 255, 0.0));
    m_stack.PolyLine(points.data(), int(points.size()));
}

namespace {

// Pushes a world transform on a render target for a scope.
class TargetTextTransformScope {
public:
    TargetTextTransformScope(OrvexGDI::IRenderTarget& target, const O2DLtGeneral& t) : m_target(target)
    {
        m_target.PushWorldTransform(t);
    }
    // Popping in the destructor keeps the target's transforms balanced on early returns as well.
    ~TargetTextTransformScope() { m_target.PopWorldTransform(); }
    // A copy would pop the same transform a second time.
    TargetTextTransformScope(const TargetTextTransformScope&) = delete;
    TargetTextTransformScope& operator=(const TargetTextTransformScope&) = delete;

private:
    // Held by reference, so the target must outlive the scope.
    OrvexGDI::IRenderTarget& m_target;
};

} // namespace

CTextRunRendererTarget::CTextRunRendererTarget(OrvexGDI::IRenderTarget& target, const O2DLtGeneral* transform)
    : CTextRunEnumerator(transform), m_target(target)
{
}

bool CTextRunRendererTarget::ClipOversetLine(const CLinePart& line)
{
    // Text on a path is never clipped to a column.
    const auto clip = GetCurvePlacer() ? std::optional<std::array<POINT, 4>>() : OversetLineClip(line, GetTransform());
    if (!clip)
        return false;
    // Same corners as for the context stack, wrapped in a polygon because the target clips to an
    // area.
    O2DPolyPolygon area(O2DArrayPoint {CPoint((*clip)[0]), CPoint((*clip)[1]), CPoint((*clip)[2]), CPoint((*clip)[3])}, true);
    m_target.PushClipArea(area, OrvexGDI::RenderTargetClipAreaOptions {});
    m_clipPushed = true;
    return true;
}

void CTextRunRendererTarget::VisitLine(const CLinePart& line)
{
    ClipOversetLine(line);
    CTextRunEnumerator::VisitLine(line);
    if (m_clipPushed) {
        m_target.PopClipArea();
        m_clipPushed = false;
    }
}

// Without a context, text counts as drawn.
bool CTextRunRendererTarget::IsTextDrawn() const { return !m_context || m_context->IsTextDrawn(); }

void CTextRunRendererTarget::OutputRun(const QString& text, const std::vector<WORD>& glyphs,
                                          const std::vector<int>& advances)
{
    if ((text.isEmpty() && glyphs.empty()) || !IsTextDrawn())
        return;
    const O2DDblPoint p = GetRunOrigin();
    const O2DLtGeneral runTransform = GetRunTransform(true);
    const TargetTextTransformScope transform(m_target, runTransform);
    // The member brush lends only its transparency and edge; the colour or fill comes from the
    // run.
    const CPtr<CGDIBrush> brush = TextRunBrush(RunAtts(), runTransform, m_brush.get());
    const auto font = MakePtr<CGDIFont>(GetLogFont());
    const POINT origin {LONG(std::lround(p.x)), LONG(std::lround(p.y))};
    // Emptiness is tested explicitly because data() of an empty vector need not be null, while
    // null is what marks absent glyph ids or advances here.
    m_target.DrawTextPos(origin, text, glyphs.empty() ? nullptr : glyphs.data(), brush.get(), CGDIPen::GetNull().get(),
                         font.get(), advances.empty() ? nullptr : advances.data(), 0,
                         glyphs.empty() ? nullptr : &RunClusters());
}

void CTextRunRendererTarget::FillPolygon(const std::vector<CPoint>& points)
{
    if (points.size() < 3)
        return;
    const TargetTextTransformScope transform(m_target, GetTransform());
    const CPtr<CGDIBrush> brush = TextRunBrush(RunAtts(), GetTransform(), m_brush.get());
    std::vector<POINT> raw(points.begin(), points.end());
    m_target.DrawPolygon(raw.data(), int(raw.size()), brush.get(), CGDIPen::GetNull().get());
}

void CTextRunRendererTarget::DrawSquiggle(const CPoint& start, int width)
{
    // Squiggles appear only when the context has an edit view.
    if (width <= 0 || !m_context || !m_context->GetEditView())
        return;
    const TargetTextTransformScope transform(m_target, GetTransform());
    // One device pixel in layout units; the zigzag is two of them high.
    const O2DLtGeneral toWorld = m_target.GetDeviceToWorldTransform();
    // This transform runs from device to world, so the length is already layout units per pixel
    // and needs no reciprocal, unlike on the context stack. With 10 units per pixel the step s is
    // 20; with 0.3 it is rounded up to 1.
    const double pixel = std::max(std::hypot(toWorld.GetM11(), toWorld.GetM21()), 1e-9);
    const int s = std::max(1, int(std::ceil(2.0 * pixel)));
    const std::vector<POINT> points = CTextRunRenderer::SquigglePoints(start, width, s);
    if (points.size() < 2)
        return;
    const auto pen = MakePtr<CGDIPen>(RGB(255, 0, 0), 255, pixel);
    // The target takes an array of point counts, one per line; here it is a single line, so the
    // address of one count serves.
    const int count = int(points.size());
    // An open line: a closed polygon would join its last point back to its first.
    m_target.SetPixelAligned(true);
    m_target.DrawPolyPolyline(points.data(), &count, 1, pen.get());
    m_target.SetPixelAligned(false);
}
