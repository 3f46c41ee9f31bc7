#pragma once
// OUIStripCtrl: a horizontal strip of items of their own widths, with a short second list (the balcony) kept
// apart at its left end. A press selects, dragging a moveable item of the main list re-arranges it, and each
// gesture is told to the owner through one notification handler, whose answer can refuse it. The strip owns
// its items.
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class OUIDragWnd;
class QPainter;
class QScrollBar;

class OUIStripCtrlInfo {
public:
    // What Draw is asked to show.
    enum DrawFlags { kDrawSelected = 1, kDrawHover = 2, kDrawDragImage = 4 };

    virtual ~OUIStripCtrlInfo() = default;
    virtual void Draw(QPainter& painter, const QRect& rect, int flags) = 0;
    // The item's width at the strip's item height.
    virtual int GetWidth(int height) const { return height; }
    virtual bool IsMoveable() const { return true; }
    virtual bool IsSelectable() const { return true; }
};

// What every notification carries: the item's position, the item (null for none) and the pointer on screen.
struct OUIStripNotify {
    int code = 0;
    int index = -1;
    OUIStripCtrlInfo* item = nullptr;
    bool inBalcony = false;
    QPoint screenPoint;
};

class OUIStripCtrl : public QWidget {
public:
    // 1 a press on an item, 8 a right press, 12 an item moved (index: its new place), 15 a drag about to start
    // (a non-zero answer refuses it), 17 the end of a drag that was allowed.
    enum Notification { kNotifyClick = 1, kNotifyContextMenu = 8, kNotifyItemMoved = 12, kNotifyDragStart = 15,
                        kNotifyDrop = 17 };
    using NotifyHandler = std::function<int(const OUIStripNotify&)>;

    static constexpr int kMargin = 4;

    explicit OUIStripCtrl(QWidget* parent = nullptr);
    ~OUIStripCtrl() override;

    // A visible child of parent with the control id, over rect.
    bool FastCreate(int id, QWidget* parent, const QRect& rect);
    void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }

    // The strip takes the item; position -1 appends.
    void AddItem(OUIStripCtrlInfo* item, int position = -1, bool redraw = false);
    void AddItemToBalcony(OUIStripCtrlInfo* item, int position = -1, bool redraw = false);
    // Gives the item back to the caller, out of either list; false when the strip does not hold it.
    bool DetachItem(OUIStripCtrlInfo* item);
    // Deletes every item and forgets the selection.
    virtual void Clear();

    int GetItemCount(bool balcony) const;
    OUIStripCtrlInfo* GetItem(int index, bool balcony) const;
    // Client rectangles as the strip shows them now (scrolled); empty for an item it does not have.
    QRect GetItemRect(int index, bool balcony) const;
    QRect GetHitRect(const OUIStripCtrlInfo* item) const;
    // False when the point lies on no item.
    bool HitTest(const QPoint& point, int& index, bool& balcony) const;

    int GetCurSel() const { return m_selected; }
    bool IsCurSelInBalcony() const { return m_selectedInBalcony; }
    // -1 selects nothing; notify sends the click notification as a press would.
    void SetCurSel(int index, bool balcony, bool notify);
    // Moves an item of the main list; false when either place lies outside it.
    bool MoveItem(int from, int to);
    void InvalidateItem(const OUIStripCtrlInfo* item);

    void UpdateScrollbar();
    int GetScrollPos() const;
    void SetScrollPos(int position);
    // Pixels between neighbouring items.
    void SetItemGap(int gap) { m_gap = gap; }
    int GetItemHeight() const;
    bool IsDragging() const { return m_dragging; }
    // The picture that follows the pointer while an item is dragged; null otherwise.
    OUIDragWnd* GetDragWindow() const { return m_dragWindow.get(); }

protected:
    // Moves the dragged item to the place under the point and tells the owner.
    virtual void AttemptReArrange(const QPoint& point);
    // The window that follows the pointer from the press on item (itemRect: its rectangle in the strip). The
    // strip then shows in it what GetCaptureRect names. By default the item's whole rectangle.
    virtual std::unique_ptr<OUIDragWnd> CreateDragWindow(const QPoint& pressPoint, OUIStripCtrlInfo* item,
                                                         const QRect& itemRect, OUIStripCtrl* strip);
    // The part of the dragged item's rectangle whose pixels the drag window shows: rect holds the item's
    // rectangle on entry, which the default keeps.
    virtual void GetCaptureRect(int index, QRect& rect) const;
    // A scroll started (ended false) or settled (ended true).
    virtual void OnScroll(bool ended) {}
    int Notify(int code, int index, bool balcony, const QPoint& clientPoint);
    int GetDragIndex() const { return m_pressIndex; }
    bool IsDragInBalcony() const { return m_pressInBalcony; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    using ItemList = std::vector<std::unique_ptr<OUIStripCtrlInfo>>;
    const ItemList& list(bool balcony) const { return balcony ? m_balcony : m_items; }
    // Unscrolled layout: the left edge of the main list and the total width.
    int mainListLeft() const;
    int contentWidth() const;
    // The main-list place a dragged item would take at x.
    int dropIndexAt(int x) const;
    void endDrag();
    void startDragWindow();

    ItemList m_items;
    ItemList m_balcony;
    NotifyHandler m_notify;
    QScrollBar* m_scrollBar = nullptr;
    int m_gap = 8;
    int m_selected = -1;
    bool m_selectedInBalcony = false;
    int m_hover = -1;
    bool m_hoverInBalcony = false;
    // The press that may become a drag.
    int m_pressIndex = -1;
    bool m_pressInBalcony = false;
    QPoint m_pressPoint;
    bool m_dragging = false;
    bool m_dragRefused = false;
    int m_dropMarker = -1;
    std::unique_ptr<OUIDragWnd> m_dragWindow;
};
