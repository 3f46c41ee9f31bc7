/*
 * A scroll area window turns Qt input, paint and drag events into calls and messages on the view,
 * while the view keeps the zoom and scroll state in one geometry object. Once constructed, the
 * view changes that state by copying the geometry, altering the copy and passing it to
 * applyGeometry, which compares old with new, runs the callbacks, sets the bars and asks for a
 * repaint. Bar movements and viewport resizes come back into the same path, so flags mark the
 * calls the view causes itself and stop them from looping. View and window each hold a plain
 * pointer to the other, and whichever goes first clears the other's.
 */
#include "platform/ui/O2DScrollView32.h"

#include "platform/ui/DragAutoScroll.h"

#include <QAbstractScrollArea>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// The window of the scroll view: the viewport's input and paint go to the view; the bars move its geometry.
class O2DScrollArea final : public QAbstractScrollArea {
public:
    // The auto-scroll helper gets two callbacks: one scrolls the view, or with doScroll false only
    // asks whether it could move, and the other repeats the drag query afterwards. Both test
    // m_view, which Detach may have cleared.
    O2DScrollArea(O2DScrollView32& view, QWidget* parent)
        : QAbstractScrollArea(parent), m_view(&view),
          m_autoScroll([this](unsigned code, bool doScroll) { return m_view && m_view->OnScroll(code, 0, doScroll); },
                       [this] { dragOverAgain(); }, this)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setMouseTracking(true);
        viewport()->setAcceptDrops(true);
        viewport()->setAutoFillBackground(false);
        // Qt does not clear the viewport before a paint, so the view's painting has to cover the
        // whole damaged area.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int value) {
                    if (m_view)
                        m_view->onBarMoved(false, value);
                });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int value) {
                    if (m_view)
                        m_view->onBarMoved(true, value);
                });
    }

    // Clears the view's pointer when the window goes first, so that its later calls see no window
    // instead of a deleted one.
    ~O2DScrollArea() override
    {
        if (m_view)
            m_view->m_area = nullptr;
    }

    // The view is gone while its window waits for deletion: events still queued for the window reach nobody.
    void Detach()
    {
        m_view = nullptr;
        m_autoScroll.Stop();
    }

    void setBorders(const CRect& borders)
    {
        setViewportMargins(borders.left, borders.top, borders.right, borders.bottom);
    }

protected:
    // Events handled here return true and stop at the view. A resize also goes on to the base
    // class, and after Detach everything does.
    bool viewportEvent(QEvent* event) override
    {
        if (!m_view)
            return QAbstractScrollArea::viewportEvent(event);
        switch (event->type()) {
        case QEvent::Resize:
            m_view->onViewportResized(viewport()->width(), viewport()->height());
            return QAbstractScrollArea::viewportEvent(event);
        case QEvent::Paint: {
            // A view that maps WM_PAINT paints through its messages; the others through OnPaintClient.
            QPainter painter(viewport());
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            // The flag is up only while the messages are sent; WindowProc drops WM_PAINT and
            // WM_ERASEBKGND without it.
            m_view->m_paintingViewport = true;
            const bool painted = SendPaintMessages(*m_view, painter, area);
            m_view->m_paintingViewport = false;
            if (!painted)
                m_view->OnPaintClient(painter, area);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Focus moves before the button message goes out, so the view handles the press after
            // the focus change.
            if (focusPolicy() & Qt::ClickFocus)
                setFocus(Qt::MouseFocusReason);
            [[fallthrough]];
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            SendMouseMessage(*m_view, *mouse, mouse->position().toPoint());
            return true;
        }
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint at = wheel->position().toPoint();
            // Qt counts 120 for one wheel notch, so an angle of 60 from a fine wheel arrives as
            // 0.5.
            m_view->OnWheelScroll(wheelFlags(*wheel), CPoint(at.x(), at.y()), float(wheel->angleDelta().y()) / 120.0f);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const QPoint at = drag->position().toPoint();
            // Data, keys and point are stored before Track, because dragOverAgain repeats the
            // query from them when no new drag event comes.
            m_dragData = drag->mimeData();
            m_dragKeys = dragKeys(*drag);
            m_dragAt = at;
            m_lastEffect = m_view->OnDragOver(*drag->mimeData(), m_dragKeys, CPoint(at.x(), at.y()));
            // Whatever the drop would do here, a drag resting by an edge scrolls on to where it may go.
            m_autoScroll.Track(at, viewport()->size());
            if (m_lastEffect == 0) {
                drag->ignore();
            } else {
                drag->setDropAction(dropAction(m_lastEffect));
                drag->accept();
            }
            return true;
        }
        case QEvent::DragLeave:
            endDrag();
            m_view->OnDragLeave();
            return true;
        case QEvent::Drop: {
            // Scrolling stops before OnDrop runs. m_lastEffect is left alone by endDrag, since the
            // drop still needs the last answer.
            endDrag();
            auto* drop = static_cast<QDropEvent*>(event);
            const QPoint at = drop->position().toPoint();
            // A last answer of 0 refuses the drop without asking OnDrop.
            if (m_lastEffect != 0 && m_view->OnDrop(*drop->mimeData(), m_lastEffect, CPoint(at.x(), at.y()))) {
                drop->setDropAction(dropAction(m_lastEffect));
                drop->accept();
            } else {
                drop->ignore();
            }
            m_lastEffect = 0;
            return true;
        }
        default:
            return QAbstractScrollArea::viewportEvent(event);
        }
    }

    // Keys reach the view as messages; the scroll area must not scroll by them as well.
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }
    // The view repaints from its geometry; nothing is moved by Qt.
    void scrollContentsBy(int, int) override {}

private:
    // An effect with several bits gives one action, tested in the order move, link, copy: 3 (copy
    // and move) becomes a move. Callers rule out 0 first, which would come out as a copy.
    static Qt::DropAction dropAction(int effect)
    {
        if (effect & 2)
            return Qt::MoveAction;
        if (effect & 4)
            return Qt::LinkAction;
        return Qt::CopyAction;
    }

    static UINT dragKeys(const QDropEvent& drop)
    {
        UINT keys = 0;
        if (drop.buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        if (drop.buttons() & Qt::RightButton)
            keys |= MK_RBUTTON;
        if (drop.modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (drop.modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        return keys;
    }

    static UINT wheelFlags(const QWheelEvent& wheel)
    {
        UINT flags = 0;
        if (wheel.buttons() & Qt::LeftButton)
            flags |= MK_LBUTTON;
        if (wheel.buttons() & Qt::RightButton)
            flags |= MK_RBUTTON;
        if (wheel.buttons() & Qt::MiddleButton)
            flags |= MK_MBUTTON;
        if (wheel.modifiers() & Qt::ShiftModifier)
            flags |= MK_SHIFT;
        if (wheel.modifiers() & Qt::ControlModifier)
            flags |= MK_CONTROL;
        return flags;
    }

    // The place under a drag resting by an edge moved with the scroll: the view shows where it lands now.
    void dragOverAgain()
    {
        if (!m_view || !m_dragData)
            return;
        m_lastEffect = m_view->OnDragOver(*m_dragData, m_dragKeys, CPoint(m_dragAt.x(), m_dragAt.y()));
    }

    void endDrag()
    {
        m_autoScroll.Stop();
        m_dragData = nullptr;
    }

    // Null once the view has gone.
    O2DScrollView32* m_view;
    // The latest OnDragOver answer, renewed by drag events and by auto-scroll, and reset after a
    // drop.
    int m_lastEffect = 0;
    CDragAutoScroll m_autoScroll;
    // The data belongs to the drag, not to this window; the guarded pointer turns null if it is
    // destroyed first.
    QPointer<const QMimeData> m_dragData;
    UINT m_dragKeys = 0;
    QPoint m_dragAt;
};

O2DScrollView32::O2DScrollView32()
{
    // Starts with a zoom range of 1 to 5000 percent, 100 by default, on paper one inch square. The
    // geometry is set directly, as there is no window yet and no callback to run.
    m_geometry.UpdateZoomRange(1, 5000, 100, CSize(O2DScrollGeometry::kUnitsPerInch, O2DScrollGeometry::kUnitsPerInch));
}

// The window may outlive the view, so it is only detached here, not deleted.
O2DScrollView32::~O2DScrollView32()
{
    if (m_area)
        m_area->Detach();
}

QWidget* O2DScrollView32::CreateWidget(QWidget* parent)
{
    // m_area must be set before UpdateBorders, which does nothing without it.
    m_area = new O2DScrollArea(*this, parent);
    UpdateBorders();
    return m_area;
}

QWidget* O2DScrollView32::GetViewport() const
{
    return m_area && GetWidget() ? m_area->viewport() : nullptr;
}

LRESULT O2DScrollView32::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The scroll area's own size would include the bars: only the viewport's size is the client's.
    if (message == WM_SIZE && !m_sendingClientSize)
        return 0;
    // Only the viewport's paint is the client's; the scroll area's own (behind the viewport) is nobody's.
    if ((message == WM_PAINT || message == WM_ERASEBKGND) && !m_paintingViewport)
        return message == WM_ERASEBKGND ? TRUE : 0;
    return CView::WindowProc(message, wParam, lParam);
}

void O2DScrollView32::UpdateZoomRange(int minPercent, int maxPercent, int defaultPercent, const CSize& paper)
{
    O2DScrollGeometry next = m_geometry;
    next.UpdateZoomRange(minPercent, maxPercent, defaultPercent, paper);
    applyGeometry(next, true);
}

void O2DScrollView32::SetZoom(int value, int scale, const CPoint* anchor)
{
    O2DScrollGeometry next = m_geometry;
    next.SetZoom(value, scale, anchor);
    applyGeometry(next, true);
}

void O2DScrollView32::SetZoomToRect(const CRect& r, BOOL zoomIn)
{
    O2DScrollGeometry next = m_geometry;
    next.SetZoomToRect(r, zoomIn != FALSE);
    applyGeometry(next, true);
}

int O2DScrollView32::GetZoomForRect(const CRect& r, BOOL zoomIn, int scale) const
{
    return m_geometry.GetZoomForRect(r, zoomIn != FALSE, scale);
}

void O2DScrollView32::SetZoomToRectWithBorder(const CRect& r, int px)
{
    O2DScrollGeometry next = m_geometry;
    next.SetZoomToRectWithBorder(r, px);
    applyGeometry(next, true);
}

void O2DScrollView32::SetScrollCenter(const CPoint& centre)
{
    O2DScrollGeometry next = m_geometry;
    next.SetScrollCenter(centre);
    applyGeometry(next, true);
}

// With redraw FALSE the bars still follow and the callbacks still run; only the viewport's update
// is left out, so the caller has to see to the painting.
void O2DScrollView32::ScrollTo(const CPoint& origin, BOOL redraw)
{
    O2DScrollGeometry next = m_geometry;
    next.ScrollTo(origin);
    applyGeometry(next, redraw != FALSE);
}

void O2DScrollView32::ScrollBy(const CSize& distance, BOOL redraw)
{
    O2DScrollGeometry next = m_geometry;
    next.ScrollBy(distance);
    applyGeometry(next, redraw != FALSE);
}

// The move is always tried on a copy, so doScroll FALSE answers whether the code would move the
// view and changes nothing.
BOOL O2DScrollView32::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    O2DScrollGeometry next = m_geometry;
    const bool moved = next.OnScroll(code, int(position), true);
    if (moved && doScroll)
        applyGeometry(next, true);
    return moved ? TRUE : FALSE;
}

// Without a window this returns at once and keeps nothing for a window created later.
void O2DScrollView32::SetBarVisible(int horizontal, int vertical)
{
    if (!m_area)
        return;
    // A new bar policy can resize the viewport during these calls, so the flag covers both of
    // them.
    m_ignoreResize = true;
    m_area->setHorizontalScrollBarPolicy(horizontal == 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(vertical == 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_ignoreResize = false;
}

void O2DScrollView32::SetUnitsPerInch(int units)
{
    O2DScrollGeometry next = m_geometry;
    next.SetUnitsPerInch(units);
    applyGeometry(next, true);
}

void O2DScrollView32::SetPaperRect(const CRect& paper)
{
    O2DScrollGeometry next = m_geometry;
    next.SetPaperRect(paper);
    applyGeometry(next, true);
}

void O2DScrollView32::OnTransformChanging(const O2DLtGeneral&, const O2DLtGeneral&, bool)
{
}

void O2DScrollView32::OnScrolled(const CSize&)
{
}

void O2DScrollView32::OnViewTransformChanged()
{
}

void O2DScrollView32::GetBorderSizes(CRect& borders) const
{
    borders.SetRectEmpty();
}

void O2DScrollView32::LayoutRulers()
{
}

void O2DScrollView32::OnWheelScroll(UINT, const CPoint&, float delta)
{
    // One notch up, 1.0, gives -3 lines; half a notch gives -1.5, which rounds away from zero to
    // -2.
    const int lines = static_cast<int>(std::lround(-delta * 3.0f));
    // A line is a sixteenth of the client height, at least one pixel: at 800 pixels it is 50, so a
    // notch scrolls 150 pixels, converted to paper units for ScrollBy.
    const int linePixels = std::max<int>(GetClientSize().cy / 16, 1);
    ScrollBy(CSize(0, m_geometry.ClientToPaper(CSize(0, lines * linePixels)).cy));
}

void O2DScrollView32::OnPaintClient(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, GetWidget() ? GetWidget()->palette().window() : QBrush(Qt::lightGray));
}

int O2DScrollView32::OnDragOver(const QMimeData&, UINT, const CPoint&)
{
    return 0;
}

void O2DScrollView32::OnDragLeave()
{
}

bool O2DScrollView32::OnDrop(const QMimeData&, int, const CPoint&)
{
    return false;
}

// Call it again whenever GetBorderSizes would answer differently. New margins resize the viewport,
// which brings the new client size in through onViewportResized.
void O2DScrollView32::UpdateBorders()
{
    if (!m_area)
        return;
    CRect borders;
    GetBorderSizes(borders);
    m_area->setBorders(borders);
}

void O2DScrollView32::applyGeometry(const O2DScrollGeometry& next, bool redraw)
{
    const O2DLtGeneral before = m_geometry.GetViewToClient();
    const O2DLtGeneral after = next.GetViewToClient();
    const bool zoomed = next.GetZoomFactor() != m_geometry.GetZoomFactor();
    // The same transform means nothing moved on screen, but ranges or paper may have changed, so
    // the geometry and bars are still updated, without callbacks or repaint.
    if (after == before) {
        m_geometry = next;
        syncBars();
        return;
    }
    // m_geometry still holds the old state during this callback, and is overwritten with next
    // afterwards.
    OnTransformChanging(before, after, zoomed);
    CSize pixels;
    if (!zoomed) {
        const double scale = m_geometry.GetScale();
        // Old origin minus new gives the way the picture moves: from y 100 to 150 at scale 2 is
        // -100, so the content goes up 100 pixels. This must be worked out before m_geometry is
        // replaced. A zoom leaves it at zero, so OnScrolled is skipped.
        pixels = CSize(LONG(std::lround((m_geometry.GetOrigin().x - next.GetOrigin().x) * scale)),
                       LONG(std::lround((m_geometry.GetOrigin().y - next.GetOrigin().y) * scale)));
    }
    m_geometry = next;
    syncBars();
    if (pixels.cx || pixels.cy)
        OnScrolled(pixels);
    OnViewTransformChanged();
    if (redraw) {
        if (QWidget* viewport = GetViewport())
            viewport->update();
    }
}

void O2DScrollView32::syncBars()
{
    if (!m_area)
        return;
    // setRange and setValue emit valueChanged when the value changes; the flag makes onBarMoved
    // ignore these, or a half-set bar would scroll the view.
    m_syncingBars = true;
    const auto apply = [](QScrollBar* bar, const O2DScrollGeometry::Bar& state) {
        // The bar's value is the first visible position, so its maximum is range less page: 1000
        // with a page of 300 ends at 700. A page larger than the range gives 0 to 0.
        bar->setRange(0, std::max(state.range - state.page, 0));
        bar->setPageStep(std::max(state.page, 1));
        bar->setSingleStep(std::max(state.page / 16, 1));
        bar->setValue(state.position);
    };
    apply(m_area->horizontalScrollBar(), m_geometry.GetHorizontalBar());
    apply(m_area->verticalScrollBar(), m_geometry.GetVerticalBar());
    m_syncingBars = false;
}

void O2DScrollView32::onViewportResized(int width, int height)
{
    O2DScrollGeometry next = m_geometry;
    next.SetClientSize(CSize(width, height));
    m_clientResizing = true;
    applyGeometry(next, true);
    m_clientResizing = false;
    // WM_SIZE goes out after the geometry has the new size, so a handler that calls GetClientSize
    // or converts points gets current values.
    m_sendingClientSize = true;
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(width), WORD(height)));
    m_sendingClientSize = false;
}

// Reached when the user moves a bar. applyGeometry then writes the geometry's own position back to
// the bar, in case it differs from the one asked for.
void O2DScrollView32::onBarMoved(bool vertical, int position)
{
    if (m_syncingBars)
        return;
    O2DScrollGeometry next = m_geometry;
    next.SetBarPosition(vertical, position);
    applyGeometry(next, true);
}
