/*
 * Keeps a zoom factor and the paper point at the client's top left, and derives every conversion,
 * scroll bar and fit from these two. Zooming sets m_zoom first and then works out m_origin from
 * the new scale, and scrolling sets m_origin directly. Both end in clampOrigin, which keeps the
 * paper within reach. Sums are done in double and rounded only when a result leaves as whole units
 * or pixels.
 */
#include "platform/geom/O2DScrollGeometry.h"

#include "platform/kernel/Verify.h"

#include <algorithm>
#include <cmath>

namespace {

// Results are clamped to the int32 range, so far-off points at extreme zooms never overflow.
constexpr double kScrollCoordinateLimit = 2147483647.0;

LONG roundClamped(double value)
{
    // std::clamp would let NaN through, and std::lround has no defined result for it.
    if (std::isnan(value))
        return 0;
    return static_cast<LONG>(std::lround(std::clamp(value, -kScrollCoordinateLimit, kScrollCoordinateLimit)));
}

} // namespace

O2DScrollGeometry::O2DScrollGeometry(int dpi)
{
    SetDpi(dpi);
}

void O2DScrollGeometry::SetDpi(int dpi)
{
    if (OC_VERIFY(dpi > 0))
        m_dpi = dpi;
}

void O2DScrollGeometry::SetUnitsPerInch(int units)
{
    if (OC_VERIFY(units > 0))
        m_unitsPerInch = units;
}

void O2DScrollGeometry::SetClientSize(const CSize& size)
{
    // A resize keeps the paper point at the top left, not the one in the centre, unless the clamp
    // has to move it.
    m_client = CSize(std::max<LONG>(size.cx, 0), std::max<LONG>(size.cy, 0));
    clampOrigin();
}

void O2DScrollGeometry::SetPaperRect(const CRect& paper)
{
    m_paper = paper;
    // clampOrigin needs left <= right and top <= bottom, as std::clamp is undefined when its
    // limits are crossed.
    m_paper.NormalizeRect();
    clampOrigin();
}

void O2DScrollGeometry::UpdateZoomRange(int minPercent, int maxPercent, int defaultPercent, const CSize&)
{
    if (!OC_VERIFY(minPercent >= 1 && maxPercent >= minPercent))
        return;
    m_minPercent = minPercent;
    m_maxPercent = maxPercent;
    m_defaultPercent = std::clamp(defaultPercent, minPercent, maxPercent);
    const double clamped = clampZoom(m_zoom);
    // A zoom already inside the new range is not touched. Otherwise SetZoom moves it to the nearer
    // limit about the client centre; the scale of 100000 carries the fraction through its int
    // parameter.
    if (clamped != m_zoom)
        SetZoom(static_cast<int>(std::lround(clamped * 100000.0)), 100000);
}

int O2DScrollGeometry::GetZoom(int scale) const
{
    return static_cast<int>(std::lround(m_zoom * scale));
}

void O2DScrollGeometry::SetZoom(int value, int scale, const CPoint* anchor)
{
    if (!OC_VERIFY(scale > 0))
        return;
    // Must be read before m_zoom changes, since the pixel of the fixed point belongs to the old
    // scale.
    const double oldScale = GetScale();
    O2DDblPoint fixed;
    O2DDblPoint pixel;
    if (anchor) {
        fixed = O2DDblPoint(anchor->x, anchor->y);
        pixel = O2DDblPoint((fixed.x - m_origin.x) * oldScale, (fixed.y - m_origin.y) * oldScale);
    } else {
        pixel = O2DDblPoint(m_client.cx / 2.0, m_client.cy / 2.0);
        fixed = O2DDblPoint(m_origin.x + pixel.x / oldScale, m_origin.y + pixel.y / oldScale);
    }
    m_zoom = clampZoom(double(value) / scale);
    const double newScale = GetScale();
    // Solves for the origin that puts fixed back on pixel. At 96 dpi and 72000 units per inch a
    // pixel is 750 units at zoom 1, so with origin 0 the anchor 75000 lies at pixel 100. At zoom 2
    // a pixel is 375 units and the origin becomes 75000 - 37500 = 37500. The clamp that follows
    // can still shift it near the limits.
    m_origin = O2DDblPoint(fixed.x - pixel.x / newScale, fixed.y - pixel.y / newScale);
    clampOrigin();
}

CRect O2DScrollGeometry::GetRectForZoom(int percent) const
{
    // The centre below uses the current scale, the half extents this one. A percent outside the
    // range gives the view at the nearer limit.
    const double scale = scaleFor(clampZoom(percent / 100.0));
    const double cx = m_origin.x + m_client.cx / (2.0 * GetScale());
    const double cy = m_origin.y + m_client.cy / (2.0 * GetScale());
    const double hw = m_client.cx / (2.0 * scale);
    const double hh = m_client.cy / (2.0 * scale);
    return CRect(roundClamped(cx - hw), roundClamped(cy - hh), roundClamped(cx + hw), roundClamped(cy + hh));
}

// Gives the zoom at which r just fills the client less its border, not yet clamped to the range;
// callers do that. The result is above 0 even for an empty r, so SetZoomToRect can divide by it.
double O2DScrollGeometry::fitZoom(const CRect& r, int border) const
{
    double width = m_client.cx - 2.0 * border;
    double height = m_client.cy - 2.0 * border;
    // A border that eats up the whole client is ignored.
    if (width <= 0 || height <= 0) {
        width = m_client.cx;
        height = m_client.cy;
    }
    const double perUnit = double(m_dpi) / m_unitsPerInch;
    double zoom = 0;
    const double rectWidth = double(r.right) - r.left;
    const double rectHeight = double(r.bottom) - r.top;
    if (rectWidth > 0)
        zoom = width / (rectWidth * perUnit);
    if (rectHeight > 0) {
        const double zy = height / (rectHeight * perUnit);
        // The tighter axis decides. If r measures 200 x 100 pixels at zoom 1 and the client 800 x
        // 600, the axes allow 4 and 6, and 4 is taken. An r without width or height is fitted by
        // its other side alone.
        zoom = zoom > 0 ? std::min(zoom, zy) : zy;
    }
    return zoom > 0 ? zoom : m_zoom;
}

int O2DScrollGeometry::GetZoomForRect(const CRect& r, bool zoomIn, int scale) const
{
    // Runs the real operation on a copy, so the answer includes the same clamping and this view
    // does not move.
    O2DScrollGeometry copy = *this;
    copy.SetZoomToRect(r, zoomIn);
    return copy.GetZoom(scale);
}

void O2DScrollGeometry::SetZoomToRect(const CRect& r, bool zoomIn)
{
    CRect rect = r;
    rect.NormalizeRect();
    // Without a client area there is nothing to fit to, so only the centre is set.
    if (!m_client.cx || !m_client.cy) {
        centreOn((double(rect.left) + rect.right) / 2.0, (double(rect.top) + rect.bottom) / 2.0);
        return;
    }
    const double fit = fitZoom(rect, 0);
    // Zooming out mirrors zooming in: at zoom 1 with a fit of 4, in gives 4 and out gives 1 / 4 =
    // 0.25. For an empty r the fit is m_zoom itself, so both leave the zoom alone.
    m_zoom = clampZoom(zoomIn ? fit : m_zoom * m_zoom / fit);
    centreOn((double(rect.left) + rect.right) / 2.0, (double(rect.top) + rect.bottom) / 2.0);
}

void O2DScrollGeometry::SetZoomToRectWithBorder(const CRect& r, int px)
{
    CRect rect = r;
    rect.NormalizeRect();
    if (m_client.cx && m_client.cy)
        m_zoom = clampZoom(fitZoom(rect, std::max(px, 0)));
    // After the zoom, because centreOn turns half the client into paper units at the current
    // scale.
    centreOn((double(rect.left) + rect.right) / 2.0, (double(rect.top) + rect.bottom) / 2.0);
}

void O2DScrollGeometry::SetScrollCenter(const CPoint& centre)
{
    centreOn(centre.x, centre.y);
}

void O2DScrollGeometry::ScrollTo(const O2DDblPoint& origin)
{
    m_origin = origin;
    clampOrigin();
}

void O2DScrollGeometry::ScrollBy(const CSize& distance)
{
    ScrollTo(O2DDblPoint(m_origin.x + distance.cx, m_origin.y + distance.cy));
}

bool O2DScrollGeometry::OnScroll(unsigned code, int position, bool doScroll)
{
    const O2DDblPoint before = m_origin;
    // Both axes are worked out on a copy, so a call without doScroll can report a move without
    // making it.
    O2DScrollGeometry next = *this;
    for (const bool vertical : {false, true}) {
        // A code of 0xFF01 moves the horizontal bar one line and leaves the vertical one, as 0xFF
        // falls to the default case.
        const unsigned barCode = vertical ? (code >> 8) & 0xFF : code & 0xFF;
        const Bar bar = barFor(vertical);
        const int client = vertical ? m_client.cy : m_client.cx;
        int target = bar.position;
        switch (barCode) {
        // For a client of 800 pixels a line is 50 and a page 750. The floor of 1 keeps a tiny
        // client scrolling.
        case 0: target -= std::max(client / 16, 1); break;
        case 1: target += std::max(client / 16, 1); break;
        case 2: target -= std::max(client * 15 / 16, 1); break;
        case 3: target += std::max(client * 15 / 16, 1); break;
        case 4:
        case 5: target = position; break;
        case 6: target = 0; break;
        case 7: target = bar.range - bar.page; break;
        default: continue;
        }
        // A target before the start or past the end is allowed here; with a paper set, clampOrigin
        // pulls it back.
        next.SetBarPosition(vertical, target);
    }
    const bool moved = next.m_origin.x != before.x || next.m_origin.y != before.y;
    if (doScroll)
        *this = next;
    return moved;
}

O2DScrollGeometry::Bar O2DScrollGeometry::GetHorizontalBar() const
{
    return barFor(false);
}

O2DScrollGeometry::Bar O2DScrollGeometry::GetVerticalBar() const
{
    return barFor(true);
}

O2DScrollGeometry::Bar O2DScrollGeometry::barFor(bool vertical) const
{
    const double scale = GetScale();
    const int client = vertical ? m_client.cy : m_client.cx;
    const double half = client / (2.0 * scale);
    // The lowest origin clampOrigin allows: the centre may lie half a client before the paper, and
    // the origin another half before that.
    const double low = (vertical ? m_paper.top : m_paper.left) - 2.0 * half;
    const double paperExtent = vertical ? double(m_paper.bottom) - m_paper.top : double(m_paper.right) - m_paper.left;
    const double extent = paperExtent + 2.0 * half;
    const double origin = vertical ? m_origin.y : m_origin.x;
    Bar bar;
    bar.page = client;
    // The page is added so that range - page is the full travel. With paper 600 pixels wide on
    // screen and a client of 800, the travel is 1400 and the range 2200. Position 800 then puts
    // the paper's left edge at the client's left edge.
    bar.range = roundClamped(extent * scale) + client;
    bar.position = std::clamp<int>(roundClamped((origin - low) * scale), 0, std::max(bar.range - bar.page, 0));
    return bar;
}

void O2DScrollGeometry::SetBarPosition(bool vertical, int position)
{
    const double scale = GetScale();
    const int client = vertical ? m_client.cy : m_client.cx;
    // The same low end as in barFor, where it is written as 2 * half. The two must change
    // together, or a bar set to its own position would make the view jump.
    const double low = (vertical ? m_paper.top : m_paper.left) - client / scale;
    const double value = low + position / scale;
    if (vertical)
        m_origin.y = value;
    else
        m_origin.x = value;
    clampOrigin();
}

CPoint O2DScrollGeometry::ClientToPaper(const CPoint& p) const
{
    const double scale = GetScale();
    return CPoint(roundClamped(m_origin.x + p.x / scale), roundClamped(m_origin.y + p.y / scale));
}

CSize O2DScrollGeometry::ClientToPaper(const CSize& s) const
{
    // A size is a distance, so the origin plays no part, unlike for points.
    const double scale = GetScale();
    return CSize(roundClamped(s.cx / scale), roundClamped(s.cy / scale));
}

CRect O2DScrollGeometry::ClientToPaper(const CRect& r) const
{
    // The corners are rounded separately, so rectangles that share an edge still share it
    // afterwards. The width may differ by one from that of the converted size.
    return CRect(ClientToPaper(r.TopLeft()), ClientToPaper(r.BottomRight()));
}

CPoint O2DScrollGeometry::PaperToClient(const CPoint& p) const
{
    const double scale = GetScale();
    return CPoint(roundClamped((p.x - m_origin.x) * scale), roundClamped((p.y - m_origin.y) * scale));
}

CSize O2DScrollGeometry::PaperToClient(const CSize& s) const
{
    const double scale = GetScale();
    return CSize(roundClamped(s.cx * scale), roundClamped(s.cy * scale));
}

CRect O2DScrollGeometry::PaperToClient(const CRect& r) const
{
    return CRect(PaperToClient(r.TopLeft()), PaperToClient(r.BottomRight()));
}

CRect O2DScrollGeometry::GetPaperClientRect() const
{
    return ClientToPaper(CRect(0, 0, m_client.cx, m_client.cy));
}

O2DLtGeneral O2DScrollGeometry::GetViewToClient() const
{
    const double scale = GetScale();
    // Unlike PaperToClient, neither matrix rounds or clamps.
    return O2DLtGeneral(scale, 0, -m_origin.x * scale, 0, scale, -m_origin.y * scale);
}

O2DLtGeneral O2DScrollGeometry::GetClientToView() const
{
    const double inverse = 1.0 / GetScale();
    return O2DLtGeneral(inverse, 0, m_origin.x, 0, inverse, m_origin.y);
}

double O2DScrollGeometry::GetScale() const
{
    return scaleFor(m_zoom);
}

double O2DScrollGeometry::scaleFor(double zoom) const
{
    // The double zoom comes first, which keeps the division from being done in integers. Zoom 1 at
    // 96 dpi and 72000 units per inch gives 96 / 72000, or one pixel per 750 units.
    return zoom * m_dpi / m_unitsPerInch;
}

double O2DScrollGeometry::clampZoom(double zoom) const
{
    // NaN would pass through std::clamp and spoil the origin. As the minimum is at least 1
    // percent, the zoom stays above 0, which the divisions by the scale rely on.
    if (std::isnan(zoom) || zoom <= 0)
        return m_minPercent / 100.0;
    return std::clamp(zoom, m_minPercent / 100.0, m_maxPercent / 100.0);
}

void O2DScrollGeometry::centreOn(double x, double y)
{
    const double scale = GetScale();
    m_origin = O2DDblPoint(x - m_client.cx / (2.0 * scale), y - m_client.cy / (2.0 * scale));
    clampOrigin();
}

void O2DScrollGeometry::clampOrigin()
{
    // A null paper rectangle sets no limits.
    if (m_paper.IsRectNull())
        return;
    const double scale = GetScale();
    const double hw = m_client.cx / (2.0 * scale);
    const double hh = m_client.cy / (2.0 * scale);
    // The limits apply to the client centre, not the origin. With paper 0..600 and half a client
    // of 400, the centre stays in -400..1000 and the origin in -800..600. At either end the paper
    // just touches the client's edge.
    const double cx = std::clamp(m_origin.x + hw, m_paper.left - hw, m_paper.right + hw);
    const double cy = std::clamp(m_origin.y + hh, m_paper.top - hh, m_paper.bottom + hh);
    m_origin = O2DDblPoint(cx - hw, cy - hh);
}
