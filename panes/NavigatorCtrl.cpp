/*
 * Shows a cached miniature of the current spread and lets the mouse steer the view through it.
 * UpdateFrame works out m_spreadToControl and m_frame from the view, and the hit tests, drags and
 * renderer read them, so it has to run before these are used. Drags don't keep a position of their
 * own: they give the view a new scroll centre or zoom rectangle, and the next paint derives the
 * frame from the view again. The miniature itself is rendered only at paint time, when m_rerender
 * asks for it.
 */
#include "panes/NavigatorCtrl.h"

#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DLtRotate.h"
#include "render/DrawContext.h"
#include "view/ui/VantilView.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Taken off each side after the fitting. A 250 x 250 client and 400 x 200 pages fit as 250 x 125
// from (0, 62), which leaves 234 x 109 from (8, 70).
constexpr int kNavigatorInset = 8;
// Floor for the factor of a corner drag, met when the pointer comes close to the frame's centre.
constexpr double kSmallestCornerScale = 0.001;
// A COLORREF keeps red in its lowest byte, so OnPaint unpacks it byte by byte for QColor.
constexpr COLORREF kNavigatorFrameColour = 0x0000FF;   // red

// rect fitted into area keeping its aspect ratio, centred.
CRect FitKeepingAspect(const CRect& area, const CSize& size)
{
    // An empty size has no aspect ratio and would divide by zero, so it takes the whole area.
    if (size.cx <= 0 || size.cy <= 0)
        return area;
    // The smaller ratio makes both sides fit; the other side gets the spare room, split evenly
    // below.
    const double scale = std::min(double(area.Width()) / size.cx, double(area.Height()) / size.cy);
    const int w = int(std::lround(size.cx * scale));
    const int h = int(std::lround(size.cy * scale));
    const int left = area.left + (area.Width() - w) / 2;
    const int top = area.top + (area.Height() - h) / 2;
    return CRect(left, top, left + w, top + h);
}

QPointF MapNavigatorPoint(const O2DLtBase& transform, const QPointF& point)
{
    O2DDblPoint p(point.x(), point.y());
    transform.ApplyTo(p);
    return QPointF(p.x, p.y);
}

// Works on the drawn, turned polygon. The reach is 5 / 2 + 2 = 4 pixels in integer arithmetic, so
// an offset of (3, 2) hits and (3, 3), about 4.2 away, misses.
bool NearCorner(const QPolygon& polygon, int corner, const CPoint& point)
{
    const int reach = CNavigatorCtrl::kHandleSize / 2 + 2;
    const QPoint c = polygon.at(corner);
    return std::hypot(double(point.x - c.x()), double(point.y - c.y())) <= reach;
}

} // namespace

BEGIN_MESSAGE_MAP(CNavigatorCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CNavigatorCtrl::CNavigatorCtrl() = default;

CNavigatorCtrl::~CNavigatorCtrl() = default;

BOOL CNavigatorCtrl::Create(const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, QStringLiteral("Navigator Bar"), WS_CHILD | WS_VISIBLE, rect, parent, id))
        return FALSE;
    // Without tracking, moves arrive only while a button is down and the cursor could not change
    // on hovering.
    GetWidget()->setMouseTracking(true);
    return TRUE;
}

void CNavigatorCtrl::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // An unchanged pair keeps the cached miniature; a caller that wants a new one regardless must
    // call Invalidate itself.
    if (document == m_document && view == m_view)
        return;
    m_document = document;
    m_view = view;
    Invalidate(1);
}

void CNavigatorCtrl::Invalidate(int flags)
{
    // Requests add up until refreshPreview clears them, so a plain redraw (0) that follows cannot
    // cancel a render still pending.
    m_rerender |= flags;
    CWnd::Invalidate(TRUE);
}

CRect CNavigatorCtrl::clientRect() const
{
    CRect client;
    GetClientRect(&client);
    return client;
}

void CNavigatorCtrl::UpdateFrame()
{
    const CRect client = clientRect();
    const int index = m_view ? m_view->GetCurrentSpreadIndex() : -1;
    // With nothing to show only the frame is emptied; m_spreadToControl keeps its last value, so
    // an empty frame is the sign to test for.
    if (!m_document || !m_view || index < 0 || client.IsRectEmpty()) {
        m_frame = CRect();
        return;
    }
    const CPtr<CSpread> spread = m_document->GetSpread(index);
    const CRect pages = spread ? spread->GetPagesRect() : CRect();
    CRect fitted = FitKeepingAspect(client, pages.Size());
    fitted.InflateRect(-kNavigatorInset, -kNavigatorInset);
    m_spreadToControl = O2DLtGeneral(fitted, pages);
    // The visible part goes from the view's paper space to the spread and from there to the
    // control. The view's rotation is left out here, because GetFramePolygon applies it
    // afterwards.
    CRect visible = m_view->GetPaperClientRect();
    m_view->GetTileToSpreadTransform(index, false).ApplyToMaxRect(visible);
    m_spreadToControl.ApplyToMaxRect(visible);
    m_frame = visible;
}

QPointF CNavigatorCtrl::turnedAboutClientCentre(const QPointF& point) const
{
    const int rotation = m_view ? m_view->GetRotation() : 0;
    if (rotation == 0)
        return point;
    // The rotation turns about the origin, so the point is first taken relative to the client
    // centre and moved back afterwards.
    const QPointF centre = QRectF(clientRect().left, clientRect().top, clientRect().Width(), clientRect().Height()).center();
    return MapNavigatorPoint(O2DLtRotate(-rotation), point - centre) + centre;
}

QPolygon CNavigatorCtrl::GetFramePolygon() const
{
    if (m_frame.IsRectEmpty())
        return {};
    QPolygon polygon;
    // The corner order is relied on elsewhere: the hit tests take 0 and 2 as one diagonal and 1
    // and 3 as the other.
    for (const CPoint& corner : {CPoint(m_frame.left, m_frame.top), CPoint(m_frame.right, m_frame.top),
                                 CPoint(m_frame.right, m_frame.bottom), CPoint(m_frame.left, m_frame.bottom)})
        polygon << turnedAboutClientCentre(QPointF(corner.x, corner.y)).toPoint();
    return polygon;
}

int CNavigatorCtrl::HitMainDiagonal(const CPoint& point) const
{
    const QPolygon polygon = GetFramePolygon();
    if (polygon.isEmpty())
        return 0;
    // On a frame so small that both corners are within reach, the first one wins.
    return NearCorner(polygon, 0, point) ? -1 : NearCorner(polygon, 2, point) ? 1 : 0;
}

int CNavigatorCtrl::HitCrossDiagonal(const CPoint& point) const
{
    const QPolygon polygon = GetFramePolygon();
    if (polygon.isEmpty())
        return 0;
    return NearCorner(polygon, 1, point) ? -1 : NearCorner(polygon, 3, point) ? 1 : 0;
}

Qt::CursorShape CNavigatorCtrl::CursorAt(const CPoint& point) const
{
    // During a drag the mode alone decides, so the cursor stays the same when the pointer strays
    // off the handle or the frame.
    if (m_dragMode == DragMove)
        return Qt::SizeAllCursor;
    if (m_dragMode == DragResize)
        return m_crossDiagonal ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
    // Corners come before the interior because the handles overlap it, and in the same order as in
    // OnLButtonDown, so the cursor announces the drag that a press would start.
    if (HitMainDiagonal(point) != 0)
        return Qt::SizeFDiagCursor;
    if (HitCrossDiagonal(point) != 0)
        return Qt::SizeBDiagCursor;
    if (GetFramePolygon().containsPoint(QPoint(point.x, point.y), Qt::OddEvenFill))
        return Qt::SizeAllCursor;
    return Qt::ArrowCursor;
}

CPoint CNavigatorCtrl::controlToTile(const QPointF& point) const
{
    // Control to spread, then spread to tile. A transform that can't be inverted gives the point
    // (0, 0).
    const std::optional<O2DLtGeneral> toSpread = m_spreadToControl.GetInverse();
    if (!toSpread || !m_view)
        return CPoint();
    const QPointF spreadPoint = MapNavigatorPoint(*toSpread, point);
    const QPointF tile = MapNavigatorPoint(m_view->GetSpreadToTileTransform(m_view->GetCurrentSpreadIndex(), true),
                                           spreadPoint);
    return CPoint(int(std::lround(tile.x())), int(std::lround(tile.y())));
}

void CNavigatorCtrl::OnLButtonDown(UINT, CPoint point)
{
    if (!m_document || !m_view)
        return;
    // A press during a drag under way leaves its starting point and frame alone.
    if (m_dragMode == DragNone) {
        const bool main = HitMainDiagonal(point) != 0;
        const bool cross = !main && HitCrossDiagonal(point) != 0;
        if (main || cross) {
            m_crossDiagonal = cross;
            m_downPoint = point;
            m_downFrame = m_frame;
            m_dragMode = DragResize;
        } else {
            // A press anywhere but on a handle, inside the frame too, first centres the frame on
            // the pointer and scrolls the view there.
            const CPoint centre = m_frame.CenterPoint();
            m_frame.OffsetRect(point.x - centre.x, point.y - centre.y);
            m_dragMode = DragMove;
            m_downPoint = point;
            // Stored after the shift, so that the following moves are measured from the centred
            // frame.
            m_downFrame = m_frame;
            const CPoint frameCentre = m_frame.CenterPoint();
            m_view->SetScrollCenter(controlToTile(QPointF(frameCentre.x, frameCentre.y)));
            m_view->UpdateWindow();
        }
    }
    if (QWidget* widget = GetWidget())
        widget->setCursor(CursorAt(point));
    // Capture keeps the moves and the release coming when the pointer leaves the control.
    SetCapture();
}

void CNavigatorCtrl::OnMouseMove(UINT, CPoint point)
{
    // Set before the early return, since hovering without a drag needs the cursor too.
    if (QWidget* widget = GetWidget())
        widget->setCursor(CursorAt(point));
    if (!m_view || m_dragMode == DragNone)
        return;
    if (m_dragMode == DragMove) {
        // Each move starts again from the frame at the press, so nothing accumulates: a press at
        // (100, 80) and a pointer at (110, 75) always give an offset of (10, -5).
        m_frame = m_downFrame;
        m_frame.OffsetRect(point.x - m_downPoint.x, point.y - m_downPoint.y);
        const CPoint centre = m_frame.CenterPoint();
        m_view->SetScrollCenter(controlToTile(QPointF(centre.x, centre.y)));
        m_view->UpdateWindow();
        return;
    }
    const CPoint downCentre = m_downFrame.CenterPoint();
    // The pointer is measured against the frame as drawn, so its centre has to be turned as well.
    const QPointF c = turnedAboutClientCentre(QPointF(downCentre.x, downCentre.y));
    const double from = std::hypot(m_downPoint.x - c.x(), m_downPoint.y - c.y());
    // The factor is the pointer's distance from the centre now over that at the press: 40 pixels
    // then and 60 now give 1.5. A press practically on the centre has no usable distance and
    // counts as 1.
    double scale = from <= 1e-6 ? 1.0 : std::hypot(point.x - c.x(), point.y - c.y()) / from;
    scale = std::max(scale, kSmallestCornerScale);
    const std::optional<O2DLtGeneral> toSpread = m_spreadToControl.GetInverse();
    if (!toSpread)
        return;
    // The frame of the press, not the current one, is scaled, because the factor is relative to
    // the press.
    CRect tile = m_downFrame;
    toSpread->ApplyToMaxRect(tile);
    m_view->GetSpreadToTileTransform(m_view->GetCurrentSpreadIndex(), false).ApplyToMaxRect(tile);
    const CPoint middle = tile.CenterPoint();
    const int w = int(std::lround(tile.Width() * scale));
    const int h = int(std::lround(tile.Height() * scale));
    // The far edges are the near ones plus the full size, so odd sizes survive the halving: width
    // 5 about 10 runs from 8 to 13.
    const CRect zoomed(middle.x - w / 2, middle.y - h / 2, middle.x - w / 2 + w, middle.y - h / 2 + h);
    m_view->SetZoomToRect(zoomed, TRUE);
    UpdateFrame();
}

void CNavigatorCtrl::OnLButtonUp(UINT, CPoint)
{
    if (!m_document)
        return;
    if (m_view)
        m_view->UpdateWindow();
    m_dragMode = DragNone;
    // Another window may have taken the capture meanwhile, so it is released only while this
    // control holds it.
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CNavigatorCtrl::refreshPreview()
{
    // Has to come first: renderPreview draws through the m_spreadToControl set here.
    UpdateFrame();
    m_preview = renderPreview(clientRect());
    m_rerender = 0;
}

QImage CNavigatorCtrl::renderPreview(const CRect& client) const
{
    if (!m_view || client.Width() <= 0 || client.Height() <= 0)
        return {};
    const CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(
        client.Size(), m_document ? m_document->GetRenderPixelFormat() : 0, false);
    if (!target)
        return {};
    // The desk colour fills the area around the pages, and is all that shows while the document is
    // busy or has no such spread.
    target->Clear(m_view->GetDeskColour(false), 255);
    const int index = m_view->GetCurrentSpreadIndex();
    if (m_document && m_document->GetSpread(index) && !m_document->IsBusy()) {
        target->PushWorldTransform(m_spreadToControl);
        const CPtr<CDrawContext> context = MakePtr<CDrawContext>(target, nullptr, nullptr);
        // Editing aids are switched off, so the miniature shows the pages without hints or guides.
        context->SetShowPageHints(false);
        context->SetEditView(false);
        context->SetShowGuides(false);
        context->SetShowPageGuides(false);
        context->SetDrawPages(true);
        // The paper goes down first, as the frames are drawn over it.
        m_document->DrawSpreadPaper(context.get(), index);
        m_document->RenderUnderlyingFrames(index, context.get());
        target->PopWorldTransform();
    }
    const CPtr<OrvexGDI::CLtBitmap> bitmap = target->GetBitmap();
    return bitmap ? bitmap->ToImage() : QImage();
}

void CNavigatorCtrl::OnPaint()
{
    QPainter* painter = GetPaintPainter();
    if (!painter)
        return;
    // Rendering waits until here, so several requests between two paints cost one render.
    if (m_view && m_rerender)
        refreshPreview();
    const CRect client = clientRect();
    if (client.IsRectEmpty())
        return;
    // A missing miniature, or one of another size, is replaced by white rather than stretched.
    if (m_preview.isNull() || m_preview.size() != QSize(client.Width(), client.Height()))
        painter->fillRect(0, 0, client.Width(), client.Height(), Qt::white);
    else
        painter->drawImage(0, 0, m_preview);
    // Recomputed at each paint, so a redraw without a render is enough to follow a scrolled view.
    UpdateFrame();
    const QPolygon polygon = GetFramePolygon();
    if (polygon.isEmpty())
        return;
    const QColor red(int(kNavigatorFrameColour & 0xFF), int((kNavigatorFrameColour >> 8) & 0xFF),
                     int((kNavigatorFrameColour >> 16) & 0xFF));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(red, 1));
    painter->setBrush(Qt::white);
    for (const QPoint& corner : polygon)
        painter->drawEllipse(QPointF(corner), kHandleSize / 2.0, kHandleSize / 2.0);
    // The handles are filled, but the outline must not be, or it would cover the miniature. Drawn
    // last, it runs across the handles.
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(polygon);
}
