#pragma once
// CGridCategoryCtrl: a tree of rows painted by the rows themselves. Categories open and close to show the rows
// inside them; the grid keeps the layout, the vertical scroll position, the selection (in the order rows were
// selected), the hot and pressed rows, and tracks drags of the selected rows, which it reports through
// SendNotify. The grid owns its rows.
#include "platform/ui/OUIControl.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class QContextMenuEvent;
class QKeyEvent;
class QScrollBar;

namespace OrvexUiGdi {

class CGridCategoryCtrl;
class CGridCategoryInfo;

// A small button drawn at the top right of a row: its picture, its tooltip and the id its click reports.
struct CGridRowButton {
    QImage image;
    QString toolTip;
    int id = 0;
};

// One row of the grid. A row draws itself into the rectangle the grid gives it.
class CGridCategoryCell {
public:
    // State bits handed to Draw and the state style reported to OnStateStyleChanged.
    static constexpr int kStateHot = 1;
    static constexpr int kStateSelected = 2;

    CGridCategoryCell() = default;
    virtual ~CGridCategoryCell();
    CGridCategoryCell(const CGridCategoryCell&) = delete;
    CGridCategoryCell& operator=(const CGridCategoryCell&) = delete;

    virtual bool IsCategory() const { return false; }
    // Paints the row; the base draws it as a list row.
    virtual void Draw(QPainter& painter, const QRect& rect, int state);
    virtual void DrawList(QPainter& painter, const QRect& rect, int state);
    // A left button came up over the row (client point); false when the row consumed the click.
    virtual bool OnLButtonUp(const QPoint& point, const QRect& rect);
    // A state style (kStateSelected) of the row was switched on or off.
    virtual void OnStateStyleChanged(int style, bool on);
    virtual QString GetToolTip() const { return QString(); }

    // Place in the tree: null parent while the row is not in a grid (the grid's root is a category too).
    CGridCategoryInfo* GetParent() const { return m_parent; }
    CGridCategoryCtrl* GetGrid() const;
    // Depth below the grid's root: 0 for a top-level row.
    int GetDepth() const;
    bool IsSelected() const { return m_selected; }
    quintptr GetData() const { return m_data; }
    void SetData(quintptr data) { m_data = data; }

private:
    friend class CGridCategoryInfo;
    friend class CGridCategoryCtrl;
    CGridCategoryInfo* m_parent = nullptr;
    CGridCategoryCtrl* m_grid = nullptr;   // set on the root only
    bool m_selected = false;
    quintptr m_data = 0;
};

// A row that holds rows: cells and further categories, in display order.
class CGridCategoryInfo : public CGridCategoryCell {
public:
    // Category styles
    static constexpr int kStyleEmphasised = 8;    // the category stands for the whole list (drawn as it is)
    static constexpr int kStyleDraggable = 16;    // its rows may be dragged
    static constexpr int kStyleListRows = 32;     // its rows span the grid's full width

    explicit CGridCategoryInfo(const QString& title = QString());
    ~CGridCategoryInfo() override;

    bool IsCategory() const override { return true; }
    // The base paints the title bar.
    void Draw(QPainter& painter, const QRect& rect, int state) override;
    virtual void DrawTitleBar(QPainter& painter, const QRect& rect, int state);

    // Settings
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }
    int GetCategoryStyle() const { return m_style; }
    void SetCategoryStyle(int style) { m_style = style; }
    void AddCategoryStyle(int style, bool on) { m_style = on ? (m_style | style) : (m_style & ~style); }
    int GetCategoryHeight() const { return m_categoryHeight; }
    void SetCategoryHeight(int height) { m_categoryHeight = height; }
    // Height of the rows inside this category that are not categories.
    int GetCellHeight() const { return m_cellHeight; }
    void SetCellHeight(int height) { m_cellHeight = height; }
    // Width of the cells inside: 0 gives each cell a row of the grid's width, more lays them out side by side
    // in rows, as a swatch grid.
    int GetCellWidth() const { return m_cellWidth; }
    void SetCellWidth(int width) { m_cellWidth = width; }
    // Cell style of the cells inside (the cells read it; the grid only keeps it).
    int GetCellStyle() const { return m_cellStyle; }
    void SetCellStyle(int style) { m_cellStyle = style; }
    void SetImages(const QImage& open, const QImage& closed);

    // Rows inside
    int GetCount() const { return static_cast<int>(m_children.size()); }
    bool HasChildren() const { return !m_children.empty(); }
    CGridCategoryCell* GetAt(int index) const;
    int IndexOf(const CGridCategoryCell* cell) const;
    // Inserts at index (clamped; -1 appends) and returns the row.
    CGridCategoryCell* Insert(std::unique_ptr<CGridCategoryCell> cell, int index = -1);
    // Takes the row out of this category; null when it is not here.
    std::unique_ptr<CGridCategoryCell> Take(CGridCategoryCell* cell);
    // Calls visit for every row inside, depth first, parents before their rows.
    void ForEachRow(const std::function<void(CGridCategoryCell&)>& visit) const;

    // The expand button, as the grid draws it in rect (the button's rectangle).
    void DrawExpandButton(QPainter& painter, const QRect& rect) const;

    // Buttons on the title bar, and buttons every cell inside shows while the pointer is over it.
    void AddButton(const QImage& image, const QString& toolTip, int id) { m_buttons.push_back({image, toolTip, id}); }
    void AddCellButton(const QImage& image, const QString& toolTip, int id)
    {
        m_cellButtons.push_back({image, toolTip, id});
    }
    const std::vector<CGridRowButton>& GetButtons() const { return m_buttons; }
    const std::vector<CGridRowButton>& GetCellButtons() const { return m_cellButtons; }

private:
    QString m_title;
    bool m_open = false;
    int m_style = 0;
    int m_categoryHeight = 20;
    int m_cellHeight = 20;
    int m_cellWidth = 0;
    int m_cellStyle = 0;
    QImage m_openImage;
    QImage m_closedImage;
    std::vector<CGridRowButton> m_buttons;
    std::vector<CGridRowButton> m_cellButtons;
    std::vector<std::unique_ptr<CGridCategoryCell>> m_children;
};

// Walks the categories of a grid: VisitGrid starts; the grid's VisitCategories goes through the categories
// directly inside one (the root for the top level), in display order.
class CGridCategoryVisitor {
public:
    virtual ~CGridCategoryVisitor() = default;
    virtual void VisitGrid(CGridCategoryCtrl& grid);
    virtual void VisitCategory(CGridCategoryInfo& category);
};

class CGridCategoryCtrl : public OUIControl {
public:
    // Notification codes
    static constexpr int kNotifySelectionChanged = 0;
    static constexpr int kNotifyDoubleClick = 2;
    static constexpr int kNotifyContextMenu = 3;   // right press on a cell, which is selected first
    static constexpr int kNotifyDragBegin = 4;
    static constexpr int kNotifyDragMove = 5;      // the result is the cursor shown (a Qt::CursorShape)
    static constexpr int kNotifyDragEnd = 6;
    static constexpr int kNotifyDragCancel = 7;    // Escape during a drag
    static constexpr int kNotifyButton = 8;        // a row's button; GetLastButton says which
    static constexpr int kNotifyCellClicked = 11;
    // Layout
    static constexpr int kIndent = 16;
    static constexpr int kExpandButtonSize = 11;
    static constexpr int kRowButtonSize = 16;
    // Clear-selection flags: without kClearSilently the rows' state changes are reported to OnItemChanged;
    // kClearCurrent also forgets the keyboard's current cell.
    static constexpr int kClearSilently = 1;
    static constexpr int kClearCurrent = 2;

    explicit CGridCategoryCtrl(QWidget* parent = nullptr);
    ~CGridCategoryCtrl() override;

    // Rows
    CGridCategoryInfo& GetRoot() { return m_root; }
    const CGridCategoryInfo& GetRoot() const { return m_root; }
    // Inserts under parent (the root when null) at index (-1 appends).
    CGridCategoryCell* InsertRow(std::unique_ptr<CGridCategoryCell> cell, CGridCategoryInfo* parent = nullptr,
                                 int index = -1);
    // Removes and deletes the row and every row inside it.
    void RemoveRow(CGridCategoryCell* cell);
    void Clear();
    int GetTopLevelCount() const { return m_root.GetCount(); }
    bool IsEmpty() const { return m_root.GetCount() == 0; }

    // Categories and the cells in them (the names the choosers use)
    // Adds a top-level category at index (-1 appends); an empty title gives a category shown without a bar.
    CGridCategoryInfo* AddCategory(std::unique_ptr<CGridCategoryInfo> category, int index = -1);
    // The first top-level category of that title; null when none.
    CGridCategoryInfo* FindCategory(const QString& title) const;
    // Removes every cell of the category, keeping the category.
    void ClearCategory(CGridCategoryInfo* category);
    // Appends the cell to category (the last top-level category when null; a new untitled one when there is
    // none); the cell added.
    CGridCategoryCell* AddCell(std::unique_ptr<CGridCategoryCell> cell, CGridCategoryInfo* category = nullptr);
    void RemoveCell(CGridCategoryCell* cell) { RemoveRow(cell); }
    // Moves the cell to index inside category (its own when null); false when it is not in this grid.
    bool MoveCell(CGridCategoryCell* cell, CGridCategoryInfo* category, int index);
    // The cell's index in its category; -1 for none.
    int GetCellId(const CGridCategoryCell* cell) const;
    CGridCategoryCell* GetAt(const CGridCategoryInfo* category, int index) const;
    int GetNumOfItems(const CGridCategoryInfo* category) const;
    // The first cell that is no category, in display order; null when none.
    CGridCategoryCell* GetFirstCell() const;

    // Layout and scrolling
    // The rows as shown (open categories expanded), top to bottom.
    struct ShownRow {
        CGridCategoryCell* cell;
        int top;
        int height;
        int left = 0;
        int width = 0;   // 0: the grid's width
    };
    const std::vector<ShownRow>& GetShownRows() const;
    // Client rectangle of a shown row; empty when it is not shown.
    QRect GetRowRect(const CGridCategoryCell* cell) const;
    // The expand button's hit rectangle of a category, in client coordinates (x from the row's left).
    QRect GetExpandButtonRect(const CGridCategoryInfo* category, const QRect& rowRect) const;
    // Left indentation of the rows inside category.
    int GetIndentOf(const CGridCategoryCell* cell) const;
    CGridCategoryCell* HitTest(const QPoint& clientPoint) const;
    void RecalcScrollbar();
    int GetScrollPos() const;
    void SetScrollPos(int position, bool redraw = true);
    int GetTotalHeight() const;
    void InvalidateCell(const CGridCategoryCell* cell);
    // Opens or closes category (and, with deep, every category inside it).
    void SetOpen(CGridCategoryInfo* category, bool open, bool deep = false);
    void EnsureVisible(const CGridCategoryCell* cell);
    // Lays the rows out again after categories were opened or closed directly.
    void InvalidateLayout();

    // Row buttons
    // Buttons every cell of every category shows while the pointer is over it (the category's own ones first).
    void AddCellButton(const QImage& image, const QString& toolTip, int id, CGridCategoryInfo* category = nullptr);
    // A row's buttons (a category's title-bar buttons, a cell's while hot) as drawn at rect, right to left.
    std::vector<std::pair<CGridRowButton, QRect>> GetButtonRects(const CGridCategoryCell* cell, const QRect& rect) const;
    // The id of the button whose click was reported last.
    int GetLastButton() const { return m_lastButton; }

    // Rearranging: with auto-rearrange on, a cell dragged onto another cell of its category is moved to that
    // cell's place. The request may be refused (cancel); the rearranged event follows a move.
    struct AutoRearrangeEventArgs {
        CGridCategoryCell* cell = nullptr;
        CGridCategoryInfo* category = nullptr;
        int oldPosition = -1;
        int newPosition = -1;
        bool cancel = false;
    };
    void SetAutoRearrange(bool on) { m_autoRearrange = on; }
    bool GetAutoRearrange() const { return m_autoRearrange; }
    void SetRearrangeRequestHandler(std::function<void(AutoRearrangeEventArgs&)> handler);
    void SetRearrangedHandler(std::function<void(const AutoRearrangeEventArgs&)> handler);
    // Hover: a cell (never a category) came under the pointer.
    void SetHoverHandler(std::function<void(CGridCategoryCell*)> handler);

    // Selection
    // Selects cell; with add the others stay selected. Refused when OnItemChanging says no.
    void SetCurSel(CGridCategoryCell* cell, bool notify, bool add, bool show);
    void Deselect(CGridCategoryCell* cell, bool notify);
    void ClearSelection(int flags = 0);
    const std::vector<CGridCategoryCell*>& GetSelection() const { return m_selection; }
    CGridCategoryCell* GetCurSel() const { return m_selection.empty() ? nullptr : m_selection.front(); }
    CGridCategoryCell* GetHot() const { return m_hot; }
    CGridCategoryCell* GetPressed() const { return m_pressed; }
    // The keyboard's current cell: the last one selected or stepped to; null when none.
    CGridCategoryCell* GetCurrentCell() const { return m_lastPressed; }
    void FakeLastPressed(CGridCategoryCell* cell) { m_lastPressed = cell; }
    void ClearHots();
    bool IsDragging() const { return m_dragging; }

    // Visiting
    void Accept(CGridCategoryVisitor& visitor) { visitor.VisitGrid(*this); }
    void VisitCategories(CGridCategoryVisitor& visitor, CGridCategoryInfo* parent = nullptr);

    // Workers that add rows hold the grid's lock; every change and paint takes it.
    void Lock() { m_lock.lock(); }
    void Unlock() { m_lock.unlock(); }

    // Receives the notifications that SendNotify does not handle itself (the owner's handler).
    void SetNotifyHandler(std::function<long(int code, CGridCategoryCell* cell, QPoint point)> handler);

protected:
    // Overridables
    virtual void DoPaint(QPainter& painter);
    virtual long SendNotify(int code, CGridCategoryCell* cell, const QPoint& clientPoint);
    virtual void OnItemChanged(CGridCategoryCell* cell);
    // False refuses the change of cell's selected state.
    virtual bool OnItemChanging(CGridCategoryCell* cell);
    // One step of a drag, at a global point.
    virtual void MoveDrag(const QPoint& globalPoint);
    // The tooltip at a client point: the text, or an empty one for none.
    virtual QString OnToolHitTest(const QPoint& clientPoint) const;
    // Paints one row.
    void PaintRow(QPainter& painter, const ShownRow& row);

    // QWidget
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The right press over a cell has asked for its menu already; the menu key asks for the current cell's.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

    QPoint m_pressPoint;       // client point of the last press
    QPoint m_dragEndPoint;     // global point of the last drag step

private:
    void setSelected(CGridCategoryCell* cell, bool on, bool notify);
    // From another thread: queues work for the grid's own thread and returns true; on it, false.
    bool postedToOwnThread(std::function<void()> work);
    void setHot(CGridCategoryCell* cell);
    // The button shown at a client point, and the row under it.
    std::optional<CGridRowButton> buttonAt(const QPoint& clientPoint, CGridCategoryCell** cell = nullptr) const;
    void paintButtons(QPainter& painter, const CGridCategoryCell* cell, const QRect& rect) const;
    void cancelDrag();
    void rearrange(CGridCategoryCell* dragged, CGridCategoryCell* target);
    void contextPress(CGridCategoryCell* cell);
    void forgetRow(CGridCategoryCell* cell);
    void selectRange(CGridCategoryCell* from, CGridCategoryCell* to);
    int rowsHeight() const;
    int contentWidth() const;
    QRect shownRect(const ShownRow& row) const;

    CGridCategoryInfo m_root;
    std::vector<CGridCategoryCell*> m_selection;
    CGridCategoryCell* m_hot = nullptr;
    CGridCategoryCell* m_pressed = nullptr;
    CGridCategoryCell* m_lastPressed = nullptr;
    bool m_dragging = false;
    mutable bool m_layoutValid = false;
    mutable std::vector<ShownRow> m_shown;
    QScrollBar* m_scrollBar = nullptr;
    std::recursive_mutex m_lock;
    std::function<long(int, CGridCategoryCell*, QPoint)> m_notifyHandler;
    std::vector<CGridRowButton> m_cellButtons;
    CGridCategoryCell* m_buttonRow = nullptr;   // the row whose button is pressed
    int m_pressedButton = 0;
    int m_lastButton = 0;
    bool m_autoRearrange = false;
    std::function<void(AutoRearrangeEventArgs&)> m_rearrangeRequest;
    std::function<void(const AutoRearrangeEventArgs&)> m_rearranged;
    std::function<void(CGridCategoryCell*)> m_hoverHandler;
};

// A cell that shows a picture above its text. Until its picture arrives it can show a placeholder look (the
// picture given, drawn small and centred); a custom renderer draws the content in place of the picture.
class CBitmapCell : public CGridCategoryCell {
public:
    using Renderer = std::function<void(QPainter& painter, const QRect& contentRect, int state)>;

    explicit CBitmapCell(const QString& text = QString(), bool showText = true, bool placeholder = false);

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    QString GetToolTip() const override { return m_text; }

    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }
    const QImage& GetBitmap() const { return m_bitmap; }
    void SetBitmap(const QImage& bitmap) { m_bitmap = bitmap; }
    // The placeholder look: the picture drawn small, on a grey frame.
    bool IsPlaceholder() const { return m_placeholder; }
    void SetPlaceholder(bool placeholder) { m_placeholder = placeholder; }
    void SetCustomRenderer(Renderer renderer) { m_renderer = std::move(renderer); }
    // Where the content (picture or rendering) goes in a cell drawn at rect.
    QRect GetContentHitRect(const QRect& rect) const;

private:
    QString m_text;
    QImage m_bitmap;
    bool m_showText;
    bool m_placeholder;
    Renderer m_renderer;
};

// A cell that shows one line of text.
class CTextCell : public CGridCategoryCell {
public:
    explicit CTextCell(const QString& text = QString()) : m_text(text) {}
    void Draw(QPainter& painter, const QRect& rect, int state) override;
    QString GetToolTip() const override { return m_text; }
    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }

private:
    QString m_text;
};

// A grid the keyboard walks: the arrow keys, Home and End step the current cell through the cells (categories
// are passed over) and select it; Return activates it as a double click does.
class NavigableGridCategoryCtrl : public CGridCategoryCtrl {
public:
    using CGridCategoryCtrl::CGridCategoryCtrl;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The cell shown next to current in a direction (dx, dy in cells); null at the edge.
    CGridCategoryCell* neighbour(CGridCategoryCell* current, int dx, int dy) const;
};

} // namespace OrvexUiGdi
