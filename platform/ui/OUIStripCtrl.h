#pragma once
// OUIStripCtrl: a row of items, each as wide as it asks for at the strip's height, scrolled sideways. A click
// selects an item; the pointer over an item makes it hot. Items draw themselves with the state flags below.
// The owner hears of a selection the user made (or one set with notify) as notification kNotifySelect.
#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

class OUIStripCtrlInfo {
public:
    // Draw flags: the pointer is over the item, the item is selected.
    static constexpr int kHot = 1;
    static constexpr int kSelected = 2;

    virtual ~OUIStripCtrlInfo() = default;
    // Paints the item into its cell (strip coordinates).
    virtual void Draw(QPainter& painter, const QRect& cell, int flags) = 0;
    // The cell width at the strip's height; a square by default.
    virtual int GetWidth(int height) const { return height; }
    virtual bool IsMoveable() const { return true; }
    virtual bool IsSelectable() const { return true; }
};

class OUIStripCtrl : public QAbstractScrollArea {
public:
    static constexpr int kNotifySelect = 1;
    // Notification code and the item index it concerns.
    using Notify = std::function<void(int code, int index)>;

    explicit OUIStripCtrl(QWidget* parent = nullptr);
    ~OUIStripCtrl() override;

    // Items (the strip owns them); index -1 appends. The item's index.
    int AddItem(std::unique_ptr<OUIStripCtrlInfo> item, int index = -1);
    // Deletes the item; the selection moves with the items after it and is lost with the item itself.
    void DeleteItem(int index);
    void Clear();
    int GetItemCount() const { return int(m_items.size()); }
    OUIStripCtrlInfo* GetItem(int index) const;

    // The cell of an item in the strip's viewport (after scrolling); empty for none.
    QRect GetItemRect(int index) const;
    // The item under a viewport point; -1 for none.
    int HitTest(const QPoint& point) const;

    int GetCurSel() const { return m_selected; }
    // Selects an item (-1: none; an item that is not selectable: nothing changes), scrolls it into view and, with
    // notify, tells the owner. balcony is kept for callers of the two-row form; this strip has one row.
    void SetCurSel(int index, bool balcony = false, bool notify = false);
    int GetHotItem() const { return m_hot; }

    void SetNotify(Notify notify) { m_notify = std::move(notify); }
    void InvalidateItem(int index);
    void UpdateScrollbar();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int cellHeight() const;
    int cellLeft(int index) const;
    void setHot(int index);

    std::vector<std::unique_ptr<OUIStripCtrlInfo>> m_items;
    int m_selected = -1;
    int m_hot = -1;
    Notify m_notify;
};
