/*
 * Shows a horizontal strip of items in two lists, the balcony at the left and the main list after
 * it, scrolled together by one scroll bar. Cell positions are not stored: GetItemRect adds up item
 * widths on each call, and painting, hit testing and dropping rest on it. A press records the
 * item, a move past the drag distance asks the notify handler and starts a drag, and the release
 * reorders the main list, notifies and clears the drag state. After adding items with redraw
 * false, the caller has to run UpdateScrollbar.
 */
#include "platform/ui/OUIStripCtrl.h"

#include "platform/ui/CtrlId.h"
#include "platform/ui/OUIDragWnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kBalconyGapFactor = 2;
constexpr int kDropMarkerWidth = 2;

} // namespace

OUIStripCtrl::OUIStripCtrl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->hide();
    // Each change of value reports false to OnScroll, while letting go of the slider, or a wheel
    // turn, reports true.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] {
        OnScroll(false);
        update();
    });
    connect(m_scrollBar, &QScrollBar::sliderReleased, this, [this] { OnScroll(true); });
}

OUIStripCtrl::~OUIStripCtrl() = default;

bool OUIStripCtrl::FastCreate(int id, QWidget* parent, const QRect& rect)
{
    if (!parent)
        return false;
    // setParent hides the widget, so the show below is needed even for a strip that was visible.
    // An empty rect keeps the present geometry.
    setParent(parent);
    SetDlgCtrlID(this, id);
    if (!rect.isEmpty())
        setGeometry(rect);
    show();
    return true;
}

void OUIStripCtrl::AddItem(OUIStripCtrlInfo* item, int position, bool redraw)
{
    if (!item)
        return;
    // The strip owns the item from here on, so the same pointer must not be added twice. A
    // position that is negative or past the end appends.
    const auto at = position < 0 || position > int(m_items.size()) ? m_items.end() : m_items.begin() + position;
    m_items.insert(at, std::unique_ptr<OUIStripCtrlInfo>(item));
    if (redraw)
        UpdateScrollbar();
}

void OUIStripCtrl::AddItemToBalcony(OUIStripCtrlInfo* item, int position, bool redraw)
{
    if (!item)
        return;
    const auto at =
        position < 0 || position > int(m_balcony.size()) ? m_balcony.end() : m_balcony.begin() + position;
    m_balcony.insert(at, std::unique_ptr<OUIStripCtrlInfo>(item));
    if (redraw)
        UpdateScrollbar();
}

bool OUIStripCtrl::DetachItem(OUIStripCtrlInfo* item)
{
    for (ItemList* items : {&m_items, &m_balcony}) {
        const auto found = std::find_if(items->begin(), items->end(), [item](const auto& held) { return held.get() == item; });
        if (found == items->end())
            continue;
        // The item is released before its slot is erased, so the caller gets it back alive and
        // owns it. With item 3 selected, removing item 1 of the same list leaves the selection at
        // 2, and removing item 3 clears it.
        const int index = int(found - items->begin());
        const bool balcony = items == &m_balcony;
        (void)found->release();
        items->erase(found);
        if (balcony == m_selectedInBalcony && index == m_selected)
            m_selected = -1;
        else if (balcony == m_selectedInBalcony && index < m_selected)
            --m_selected;
        m_hover = -1;
        // The cells after it move up: the strip is drawn again, or it would still show the item that left.
        UpdateScrollbar();
        update();
        return true;
    }
    return false;
}

void OUIStripCtrl::Clear()
{
    // The drag window was made for one of the items, so it goes before they are freed.
    endDrag();
    m_items.clear();
    m_balcony.clear();
    m_selected = -1;
    m_selectedInBalcony = false;
    m_hover = -1;
    UpdateScrollbar();
    update();
}

int OUIStripCtrl::GetItemCount(bool balcony) const { return int(list(balcony).size()); }

OUIStripCtrlInfo* OUIStripCtrl::GetItem(int index, bool balcony) const
{
    const ItemList& items = list(balcony);
    return index >= 0 && index < int(items.size()) ? items[size_t(index)].get() : nullptr;
}

int OUIStripCtrl::GetItemHeight() const
{
    const int bar = m_scrollBar->isVisible() ? m_scrollBar->height() : 0;
    // Items are asked for their width at this height, so it stays at 1 or more even in a tiny
    // strip.
    return std::max(1, height() - bar - 2 * kMargin);
}

int OUIStripCtrl::mainListLeft() const
{
    int x = kMargin;
    const int h = GetItemHeight();
    for (const auto& item : m_balcony)
        x += item->GetWidth(h) + m_gap;
    // With a gap of 4 the last balcony item has already added 4, and this adds 4 * (2 - 1) more: 8
    // in all before the main list.
    if (!m_balcony.empty())
        x += m_gap * (kBalconyGapFactor - 1);
    return x;
}

int OUIStripCtrl::contentWidth() const
{
    int x = mainListLeft();
    const int h = GetItemHeight();
    for (const auto& item : m_items)
        x += item->GetWidth(h) + m_gap;
    return x - m_gap + kMargin;
}

QRect OUIStripCtrl::GetItemRect(int index, bool balcony) const
{
    const ItemList& items = list(balcony);
    if (index < 0 || index >= int(items.size()))
        return {};
    const int h = GetItemHeight();
    int x = balcony ? kMargin : mainListLeft();
    for (int i = 0; i < index; ++i)
        x += items[size_t(i)]->GetWidth(h) + m_gap;
    return QRect(x - GetScrollPos(), kMargin, items[size_t(index)]->GetWidth(h), h);
}

QRect OUIStripCtrl::GetHitRect(const OUIStripCtrlInfo* item) const
{
    for (const bool balcony : {false, true}) {
        const ItemList& items = list(balcony);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].get() == item)
                return GetItemRect(int(i), balcony);
    }
    return {};
}

// Both outputs are set in either case: a miss, such as a point in a gap, gives index -1 and
// balcony false, on which mouseMoveEvent relies.
bool OUIStripCtrl::HitTest(const QPoint& point, int& index, bool& balcony) const
{
    for (const bool inBalcony : {true, false}) {
        for (int i = 0; i < GetItemCount(inBalcony); ++i) {
            if (GetItemRect(i, inBalcony).contains(point)) {
                index = i;
                balcony = inBalcony;
                return true;
            }
        }
    }
    index = -1;
    balcony = false;
    return false;
}

void OUIStripCtrl::SetCurSel(int index, bool balcony, bool notify)
{
    if (!GetItem(index, balcony))
        index = -1;
    if (index != m_selected || balcony != m_selectedInBalcony) {
        if (const OUIStripCtrlInfo* old = GetItem(m_selected, m_selectedInBalcony))
            InvalidateItem(old);
        m_selected = index;
        m_selectedInBalcony = index >= 0 && balcony;
        if (const OUIStripCtrlInfo* now = GetItem(m_selected, m_selectedInBalcony))
            InvalidateItem(now);
    }
    if (notify && index >= 0)
        Notify(kNotifyClick, index, balcony, GetItemRect(index, balcony).center());
}

bool OUIStripCtrl::MoveItem(int from, int to)
{
    const int count = int(m_items.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    if (from == to)
        return true;
    // The selected item is remembered by address because the indices shift. The target is the
    // index after removal: moving 1 to 3 in A B C D gives A C D B.
    const OUIStripCtrlInfo* selected = GetItem(m_selected, m_selectedInBalcony);
    auto item = std::move(m_items[size_t(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
    // The selection stays with its item.
    if (selected && !m_selectedInBalcony)
        for (int i = 0; i < count; ++i)
            if (m_items[size_t(i)].get() == selected)
                m_selected = i;
    update();
    return true;
}

void OUIStripCtrl::InvalidateItem(const OUIStripCtrlInfo* item)
{
    const QRect rect = GetHitRect(item);
    if (!rect.isEmpty())
        update(rect.adjusted(-2, -2, 2, 2));
}

void OUIStripCtrl::UpdateScrollbar()
{
    // Content 500 wide in a strip of 300 gives the range 0 to 200 and shows the bar; at 280 the
    // range is 0 and the bar is hidden.
    const int overflow = contentWidth() - width();
    m_scrollBar->setRange(0, std::max(0, overflow));
    m_scrollBar->setPageStep(std::max(1, width()));
    m_scrollBar->setSingleStep(std::max(1, GetItemHeight() / 4));
    const int barHeight = m_scrollBar->sizeHint().height();
    m_scrollBar->setGeometry(0, height() - barHeight, width(), barHeight);
    m_scrollBar->setVisible(overflow > 0);
    update();
}

int OUIStripCtrl::GetScrollPos() const { return m_scrollBar->isVisible() ? m_scrollBar->value() : 0; }

void OUIStripCtrl::SetScrollPos(int position) { m_scrollBar->setValue(position); }

// Without a handler the answer is 0, which mouseMoveEvent takes as leave to drag.
int OUIStripCtrl::Notify(int code, int index, bool balcony, const QPoint& clientPoint)
{
    if (!m_notify)
        return 0;
    OUIStripNotify notification;
    notification.code = code;
    notification.index = index;
    notification.item = GetItem(index, balcony);
    notification.inBalcony = balcony;
    notification.screenPoint = mapToGlobal(clientPoint);
    return m_notify(notification);
}

int OUIStripCtrl::dropIndexAt(int x) const
{
    // A moveable item goes no further than the last moveable one: fixed items keep the end.
    int last = int(m_items.size()) - 1;
    while (last >= 0 && !m_items[size_t(last)]->IsMoveable())
        --last;
    // Counts the cells whose centre lies left of x: with centres at 50, 150 and 250, x 160 gives
    // place 2, between the second and the third. Fixed items at the end are left out, so with the
    // third one fixed the highest place is 2.
    int place = 0;
    for (int i = 0; i <= last; ++i)
        if (x > GetItemRect(i, false).center().x())
            place = i + 1;
    return std::min(place, std::max(last + 1, 0));
}

void OUIStripCtrl::AttemptReArrange(const QPoint& point)
{
    const int from = m_pressIndex;
    if (m_pressInBalcony || !GetItem(from, false))
        return;
    int to = dropIndexAt(point.x());
    // The place was counted with the dragged item still in the list. From index 1, place 3 becomes
    // index 2 once the item is out, and places 1 and 2 both mean no move.
    if (to > from)
        --to;
    if (to == from || !MoveItem(from, to))
        return;
    Notify(kNotifyItemMoved, to, false, point);
}

std::unique_ptr<OUIDragWnd> OUIStripCtrl::CreateDragWindow(const QPoint&, OUIStripCtrlInfo* item,
                                                         const QRect& itemRect, OUIStripCtrl* strip)
{
    return std::make_unique<OUIDragWnd>(item, itemRect, strip);
}

void OUIStripCtrl::GetCaptureRect(int, QRect&) const {}

void OUIStripCtrl::endDrag()
{
    m_dragWindow.reset();
    m_pressIndex = -1;
    m_dragging = false;
    m_dragRefused = false;
    m_dropMarker = -1;
    unsetCursor();
}

void OUIStripCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    int index = -1;
    bool balcony = false;
    if (!HitTest(point, index, balcony))
        return;
    OUIStripCtrlInfo* item = GetItem(index, balcony);
    // The right button selects as well. SetCurSel stays quiet here because a left press sends its
    // own click below.
    if (item->IsSelectable())
        SetCurSel(index, balcony, false);
    if (event->button() == Qt::RightButton) {
        Notify(kNotifyContextMenu, index, balcony, point);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The press is recorded before the handler runs, so a handler that calls Clear leaves no press
    // behind.
    m_pressIndex = index;
    m_pressInBalcony = balcony;
    m_pressPoint = point;
    Notify(kNotifyClick, index, balcony, point);
}

void OUIStripCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    int index = -1;
    bool balcony = false;
    HitTest(point, index, balcony);
    if (index != m_hover || balcony != m_hoverInBalcony) {
        m_hover = index;
        m_hoverInBalcony = balcony;
        update();
    }
    if (!(event->buttons() & Qt::LeftButton) || m_pressIndex < 0 || m_dragRefused)
        return;
    if (!m_dragging) {
        if ((point - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        const OUIStripCtrlInfo* item = GetItem(m_pressIndex, m_pressInBalcony);
        // The handler is asked once per press, and only for a moveable item. A nonzero answer, or
        // a fixed item, refuses the drag until endDrag clears the refusal.
        if (!item || !item->IsMoveable() || Notify(kNotifyDragStart, m_pressIndex, m_pressInBalcony, m_pressPoint) != 0) {
            m_dragRefused = true;
            return;
        }
        m_dragging = true;
        setCursor(Qt::DragMoveCursor);
        startDragWindow();
    }
    if (m_dragWindow)
        m_dragWindow->FollowPointer(m_pressPoint, point);
    // A balcony item can be dragged but gets no marker, as only the main list is reordered.
    m_dropMarker = m_pressInBalcony ? -1 : dropIndexAt(point.x());
    update();
}

void OUIStripCtrl::startDragWindow()
{
    OUIStripCtrlInfo* item = GetItem(m_pressIndex, m_pressInBalcony);
    const QRect itemRect = GetItemRect(m_pressIndex, m_pressInBalcony);
    m_dragWindow = item ? CreateDragWindow(m_pressPoint, item, itemRect, this) : nullptr;
    // Without a window the drag still goes on, showing just the cursor and the drop marker.
    if (!m_dragWindow)
        return;
    QRect captured = itemRect;
    GetCaptureRect(m_pressIndex, captured);
    // The picture is taken before the drop marker is drawn over the strip.
    m_dragWindow->SetCapture(grab(captured), captured);
    m_dragWindow->show();
}

void OUIStripCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        // Both calls need m_pressIndex, so endDrag comes after them. kNotifyDrop goes out even
        // when nothing moved, and follows kNotifyItemMoved when something did.
        AttemptReArrange(point);
        Notify(kNotifyDrop, m_pressIndex, m_pressInBalcony, point);
    }
    endDrag();
    update();
}

void OUIStripCtrl::resizeEvent(QResizeEvent*)
{
    UpdateScrollbar();
}

void OUIStripCtrl::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollBar->isVisible())
        return;
    const QPoint delta = event->angleDelta();
    // One wheel notch is 120. Turning down gives -120, so steps is -1 and the scroll value rises
    // by one single step. A sideways delta wins over a vertical one.
    const int steps = (delta.x() != 0 ? delta.x() : delta.y()) / 120;
    m_scrollBar->setValue(m_scrollBar->value() - steps * m_scrollBar->singleStep());
    OnScroll(true);
}

void OUIStripCtrl::leaveEvent(QEvent*)
{
    m_hover = -1;
    update();
}

void OUIStripCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const bool balcony : {true, false}) {
        for (int i = 0; i < GetItemCount(balcony); ++i) {
            const QRect rect = GetItemRect(i, balcony);
            if (rect.right() < 0 || rect.left() > width())
                continue;
            int flags = 0;
            if (i == m_selected && balcony == m_selectedInBalcony)
                flags |= OUIStripCtrlInfo::kDrawSelected;
            if (i == m_hover && balcony == m_hoverInBalcony)
                flags |= OUIStripCtrlInfo::kDrawHover;
            // An item's Draw may change the pen, clip or transform; restoring keeps that from the
            // next item and the drop marker.
            painter.save();
            GetItem(i, balcony)->Draw(painter, rect, flags);
            painter.restore();
        }
    }
    if (m_dragging && m_dropMarker >= 0) {
        // The marker stands half a gap before the item at the drop place. A place equal to the
        // item count has no such item, so it goes half a gap after the last one.
        const QRect at = m_dropMarker < GetItemCount(false) ? GetItemRect(m_dropMarker, false)
                                                             : GetItemRect(GetItemCount(false) - 1, false);
        const int x = m_dropMarker < GetItemCount(false) ? at.left() - m_gap / 2 : at.right() + m_gap / 2;
        painter.fillRect(QRect(x - kDropMarkerWidth / 2, at.top(), kDropMarkerWidth, at.height()),
                         palette().color(QPalette::Highlight));
    }
}
