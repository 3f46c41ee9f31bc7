/*
 * Lays out, paints and operates a scrolling list of categories and cells, drawn by the control
 * itself. Rows form a tree under m_root in which each category owns its children; GetShownRows
 * flattens the open part into the cached m_shown, which painting, hit testing and keyboard moves
 * read. Changes to the tree call InvalidateLayout, but the scroll range follows only when
 * RecalcScrollbar is called. Mouse handlers carry a press through m_pressed, m_dragging or
 * m_buttonRow to its release and report through SendNotify. Worker threads may change rows under
 * the recursive m_lock; postedToOwnThread hands widget work to the control's thread.
 */
#include "platform/ui/GridCategoryCtrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThread>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace OrvexUiGdi {

// ---- CGridCategoryCell ----

CGridCategoryCell::~CGridCategoryCell() = default;

void CGridCategoryCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    DrawList(painter, rect, state);
}

void CGridCategoryCell::DrawList(QPainter& painter, const QRect& rect, int state)
{
    if (state & kStateSelected)
        painter.fillRect(rect, QApplication::palette().color(QPalette::Highlight).lighter(160));
}

// Asked when the button is released over the cell it was pressed on. An override that returns
// false stops the grid from sending kNotifyCellClicked and from narrowing a larger selection to
// this cell.
bool CGridCategoryCell::OnLButtonUp(const QPoint&, const QRect&)
{
    return true;
}

// Called once m_selected already holds its new value, for single changes as well as when
// ClearSelection or forgetRow drops the mark.
void CGridCategoryCell::OnStateStyleChanged(int, bool) {}

// Climbs to the topmost row and takes the grid from there, since the control sets m_grid on its
// root and not on the rows. A row that has been taken out is its own topmost row, so callers have
// to reckon with null.
CGridCategoryCtrl* CGridCategoryCell::GetGrid() const
{
    const CGridCategoryCell* row = this;
    while (row->m_parent)
        row = row->m_parent;
    return row->m_grid;
}

// Starts at -1 so that the hidden root does not count: a row directly under the root has depth 0,
// a row in a category there has 1, and the root itself or a detached row has -1.
int CGridCategoryCell::GetDepth() const
{
    int depth = -1;
    for (const CGridCategoryCell* row = m_parent; row; row = row->m_parent)
        ++depth;
    return depth;
}

// ---- CGridCategoryInfo ----

CGridCategoryInfo::CGridCategoryInfo(const QString& title) : m_title(title) {}

CGridCategoryInfo::~CGridCategoryInfo() = default;

void CGridCategoryInfo::Draw(QPainter& painter, const QRect& rect, int state)
{
    DrawTitleBar(painter, rect, state);
}

void CGridCategoryInfo::DrawTitleBar(QPainter& painter, const QRect& rect, int state)
{
    if (state & kStateSelected)
        painter.fillRect(rect, QApplication::palette().color(QPalette::Highlight).lighter(160));
    const CGridCategoryCtrl* grid = GetGrid();
    const QRect button = grid ? grid->GetExpandButtonRect(this, rect) : QRect();
    if (HasChildren())
        DrawExpandButton(painter, button);
    QRect text = rect;
    // The room for the expand button is left free even when the category has no children, so
    // titles of one level line up. Without a grid there is no button rectangle and the text starts
    // at the row's edge.
    text.setLeft(button.isValid() ? button.left() + button.width() + 2 : rect.left() + 2);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_title);
}

void CGridCategoryInfo::SetImages(const QImage& open, const QImage& closed)
{
    m_openImage = open;
    m_closedImage = closed;
}

CGridCategoryCell* CGridCategoryInfo::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

int CGridCategoryInfo::IndexOf(const CGridCategoryCell* cell) const
{
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (m_children[i].get() == cell)
            return static_cast<int>(i);
    }
    return -1;
}

// A negative index or one past the end appends: with three children, -1, 3 and 7 all put the cell
// at position 3. The category owns the cell from here on; the returned pointer is valid until the
// row is removed.
CGridCategoryCell* CGridCategoryInfo::Insert(std::unique_ptr<CGridCategoryCell> cell, int index)
{
    if (!cell)
        return nullptr;
    const int count = GetCount();
    if (index < 0 || index > count)
        index = count;
    cell->m_parent = this;
    CGridCategoryCell* raw = cell.get();
    m_children.insert(m_children.begin() + index, std::move(cell));
    return raw;
}

// Hands ownership back to the caller, and a caller that drops the result destroys the row. Null
// when the cell is not a direct child. The grid's own pointers to the row are not touched, so a
// row that is to be destroyed goes through forgetRow first.
std::unique_ptr<CGridCategoryCell> CGridCategoryInfo::Take(CGridCategoryCell* cell)
{
    const int index = IndexOf(cell);
    if (index < 0)
        return nullptr;
    std::unique_ptr<CGridCategoryCell> taken = std::move(m_children[static_cast<size_t>(index)]);
    m_children.erase(m_children.begin() + index);
    taken->m_parent = nullptr;
    return taken;
}

// Depth first, each category before its children, and closed categories are entered too. The
// visitor must not insert or take rows, because that would invalidate the iteration over
// m_children.
void CGridCategoryInfo::ForEachRow(const std::function<void(CGridCategoryCell&)>& visit) const
{
    for (const auto& child : m_children) {
        visit(*child);
        if (child->IsCategory())
            static_cast<const CGridCategoryInfo&>(*child).ForEachRow(visit);
    }
}

void CGridCategoryInfo::DrawExpandButton(QPainter& painter, const QRect& rect) const
{
    if (rect.isEmpty())
        return;
    // The picture for the present state replaces the drawn box; each state falls back to the box
    // on its own when its image is null.
    const QImage& image = m_open ? m_openImage : m_closedImage;
    if (!image.isNull()) {
        painter.drawImage(QPoint(rect.center().x() - image.width() / 2, rect.center().y() - image.height() / 2),
                          image);
        return;
    }
    // A box with a minus (open) or a plus (closed).
    const int size = CGridCategoryCtrl::kExpandButtonSize;
    // A one pixel pen draws a rectangle one pixel larger than its size, so size - 1 covers exactly
    // size pixels.
    const QRect box(rect.center().x() - size / 2, rect.center().y() - size / 2, size - 1, size - 1);
    painter.save();
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    const QPoint c = box.center();
    painter.drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
    if (!m_open)
        painter.drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
    painter.restore();
}

// ---- CGridCategoryVisitor ----

void CGridCategoryVisitor::VisitGrid(CGridCategoryCtrl& grid)
{
    grid.VisitCategories(*this);
}

// Goes down one level through VisitCategories, which calls back here for each subcategory. An
// override that does not call this base method therefore ends the walk at that category.
void CGridCategoryVisitor::VisitCategory(CGridCategoryInfo& category)
{
    if (CGridCategoryCtrl* grid = category.GetGrid())
        grid->VisitCategories(*this, &category);
}

// ---- CGridCategoryCtrl ----

CGridCategoryCtrl::CGridCategoryCtrl(QWidget* parent) : OUIControl(parent)
{
    // The root is never listed as a row. It is open from the start and serves as the parent of
    // top-level rows; through it the rows find their grid.
    m_root.m_grid = this;
    m_root.SetOpen(true);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { update(); });
    // Without tracking, moves arrive only while a button is held, and cells would not turn hot
    // under the pointer.
    setMouseTracking(true);
    // Qt then skips clearing the background, so DoPaint has to fill the whole client area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

CGridCategoryCtrl::~CGridCategoryCtrl()
{
    // Rows may still ask their grid while they go.
    m_selection.clear();
    m_hot = m_pressed = m_lastPressed = nullptr;
}

CGridCategoryCell* CGridCategoryCtrl::InsertRow(std::unique_ptr<CGridCategoryCell> cell, CGridCategoryInfo* parent,
                                                int index)
{
    // The mutex is recursive because the editing methods nest: AddCell holds it while AddCategory
    // calls InsertRow, which takes it again.
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    CGridCategoryCell* row = (parent ? parent : &m_root)->Insert(std::move(cell), index);
    InvalidateLayout();
    return row;
}

// Drops the grid's plain pointers to a row about to be destroyed: selection, hot, pressed, last
// pressed and the row of a held button. It must run while the row is still alive, as it calls into
// it. The owner gets no selection notice from here.
void CGridCategoryCtrl::forgetRow(CGridCategoryCell* cell)
{
    // A selected row that goes reports it, so that what counts selected rows stays right.
    if (cell->m_selected) {
        cell->m_selected = false;
        cell->OnStateStyleChanged(CGridCategoryCell::kStateSelected, false);
    }
    std::erase(m_selection, cell);
    if (m_hot == cell)
        m_hot = nullptr;
    if (m_pressed == cell)
        m_pressed = nullptr;
    if (m_lastPressed == cell)
        m_lastPressed = nullptr;
    if (m_buttonRow == cell) {
        m_buttonRow = nullptr;
        m_pressedButton = 0;
    }
}

void CGridCategoryCtrl::RemoveRow(CGridCategoryCell* cell)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The root has no parent and so cannot be removed.
    if (!cell || !cell->GetParent())
        return;
    forgetRow(cell);
    // Destroying a category destroys its whole subtree, so each row below it has to be forgotten
    // as well, shown or not.
    if (cell->IsCategory())
        static_cast<CGridCategoryInfo*>(cell)->ForEachRow([this](CGridCategoryCell& row) { forgetRow(&row); });
    // The result of Take is dropped on purpose: that destroys the row and whatever it owns.
    cell->GetParent()->Take(cell);
    InvalidateLayout();
}

void CGridCategoryCtrl::Clear()
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_selection.clear();
    m_hot = m_pressed = m_lastPressed = nullptr;
    m_dragging = false;
    // Taken from the back, so that no remaining row has to move up in the vector.
    while (m_root.GetCount() > 0)
        m_root.Take(m_root.GetAt(m_root.GetCount() - 1));
    InvalidateLayout();
}

CGridCategoryInfo* CGridCategoryCtrl::AddCategory(std::unique_ptr<CGridCategoryInfo> category, int index)
{
    if (!category)
        return nullptr;
    category->SetOpen(true);
    // An untitled category holds the whole list and shows no bar.
    if (category->GetTitle().isEmpty())
        category->SetCategoryHeight(0);
    // Null as parent means the root, so categories added here are top-level ones. InsertRow takes
    // the lock.
    return static_cast<CGridCategoryInfo*>(InsertRow(std::move(category), nullptr, index));
}

CGridCategoryInfo* CGridCategoryCtrl::FindCategory(const QString& title) const
{
    for (int i = 0; i < m_root.GetCount(); ++i) {
        CGridCategoryCell* cell = m_root.GetAt(i);
        if (cell->IsCategory() && static_cast<CGridCategoryInfo*>(cell)->GetTitle() == title)
            return static_cast<CGridCategoryInfo*>(cell);
    }
    return nullptr;
}

void CGridCategoryCtrl::ClearCategory(CGridCategoryInfo* category)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!category)
        return;
    // RemoveRow rather than Take, so that the selection and the mouse state let go of each row.
    // The category itself stays, empty.
    while (category->GetCount() > 0)
        RemoveRow(category->GetAt(category->GetCount() - 1));
}

CGridCategoryCell* CGridCategoryCtrl::AddCell(std::unique_ptr<CGridCategoryCell> cell, CGridCategoryInfo* category)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Without a category the cell goes to the last top-level one; if the grid has none yet, an
    // unnamed category is made to hold it.
    if (!category) {
        for (int i = m_root.GetCount() - 1; i >= 0 && !category; --i)
            if (m_root.GetAt(i)->IsCategory())
                category = static_cast<CGridCategoryInfo*>(m_root.GetAt(i));
        if (!category)
            category = AddCategory(std::make_unique<CGridCategoryInfo>());
    }
    return InsertRow(std::move(cell), category);
}

// Moves the row without destroying it, so selection and pointers to it stay valid. Refuses rows
// and categories of another grid. A null category keeps the row under its present parent.
bool CGridCategoryCtrl::MoveCell(CGridCategoryCell* cell, CGridCategoryInfo* category, int index)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!cell || !cell->GetParent() || cell->GetGrid() != this)
        return false;
    CGridCategoryInfo* target = category ? category : cell->GetParent();
    if (target->GetGrid() != this)
        return false;
    std::unique_ptr<CGridCategoryCell> taken = cell->GetParent()->Take(cell);
    // The index counts after the removal: in A B C D, moving A to 2 first leaves B C D and then
    // gives B C A D, so A does end up at position 2.
    target->Insert(std::move(taken), index);
    InvalidateLayout();
    return true;
}

int CGridCategoryCtrl::GetCellId(const CGridCategoryCell* cell) const
{
    return cell && cell->GetParent() ? cell->GetParent()->IndexOf(cell) : -1;
}

CGridCategoryCell* CGridCategoryCtrl::GetAt(const CGridCategoryInfo* category, int index) const
{
    return (category ? category : &m_root)->GetAt(index);
}

int CGridCategoryCtrl::GetNumOfItems(const CGridCategoryInfo* category) const
{
    return (category ? category : &m_root)->GetCount();
}

// The first in tree order, closed categories included, so the cell need not be among the shown
// rows.
CGridCategoryCell* CGridCategoryCtrl::GetFirstCell() const
{
    CGridCategoryCell* first = nullptr;
    m_root.ForEachRow([&first](CGridCategoryCell& row) {
        if (!first && !row.IsCategory())
            first = &row;
    });
    return first;
}

// Marks the cached rows as stale; they are rebuilt when next asked for, so adding a thousand rows
// costs one layout and not a thousand.
void CGridCategoryCtrl::InvalidateLayout()
{
    m_layoutValid = false;
    if (!postedToOwnThread([this] { update(); }))
        update();
}

// True means that the work has been queued for the control's thread and the caller must not do it
// as well; false means the caller is on that thread already and goes on. Qt drops queued work if
// the control is destroyed first.
bool CGridCategoryCtrl::postedToOwnThread(std::function<void()> work)
{
    // Workers that fill the grid change rows under the lock; the window itself is touched on its own thread.
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    return true;
}

// Tops are in content coordinates, before scrolling, and never decrease along the list; HitTest's
// binary search and DoPaint's early stop rely on that order. The reference is to the cache, so a
// rebuild changes the list under a caller that still holds it.
const std::vector<CGridCategoryCtrl::ShownRow>& CGridCategoryCtrl::GetShownRows() const
{
    if (m_layoutValid)
        return m_shown;
    m_shown.clear();
    int top = 0;
    const int width = std::max(1, contentWidth());
    std::function<void(const CGridCategoryInfo&)> addRows = [&](const CGridCategoryInfo& category) {
        const int cellWidth = category.GetCellWidth();
        // With a content width of 200 and cells 60 wide, three fit in a row, at left 0, 60 and
        // 120, and the fourth starts a new one. A cell wider than the grid still gets a row to
        // itself. Width 0 means full-width rows.
        const int perRow = cellWidth > 0 ? std::max(1, width / cellWidth) : 1;
        int column = 0;
        // Closes a partly filled row of cells. Needed before a subcategory and at the end of a
        // category, or what follows would overlap the cells; with column 0 nothing is open and top
        // stays.
        auto endCellRow = [&] {
            if (column > 0)
                top += category.GetCellHeight();
            column = 0;
        };
        for (int i = 0; i < category.GetCount(); ++i) {
            CGridCategoryCell* cell = category.GetAt(i);
            if (cell->IsCategory()) {
                endCellRow();
                auto* sub = static_cast<CGridCategoryInfo*>(cell);
                // A category of height 0 is listed too. It takes no room and HitTest cannot hit
                // it, yet its children are laid out below.
                m_shown.push_back({cell, top, sub->GetCategoryHeight()});
                top += sub->GetCategoryHeight();
                if (sub->IsOpen())
                    addRows(*sub);
                continue;
            }
            if (cellWidth <= 0) {
                m_shown.push_back({cell, top, category.GetCellHeight()});
                top += category.GetCellHeight();
                continue;
            }
            m_shown.push_back({cell, top, category.GetCellHeight(), column * cellWidth, cellWidth});
            if (++column == perRow)
                endCellRow();
        }
        endCellRow();
    };
    addRows(m_root);
    m_layoutValid = true;
    return m_shown;
}

int CGridCategoryCtrl::contentWidth() const
{
    // isHidden asks for the bar's own state. isVisible would also be false while the grid's window
    // is not shown yet, and the layout would then be computed for the wrong width.
    return !m_scrollBar->isHidden() ? width() - m_scrollBar->width() : width();
}

QRect CGridCategoryCtrl::shownRect(const ShownRow& row) const
{
    // Turns content coordinates into client coordinates. A stored width of 0 stands for the full
    // content width, looked up now, so that it follows the scroll bar.
    return QRect(row.left, row.top - GetScrollPos(), row.width > 0 ? row.width : contentWidth(), row.height);
}

int CGridCategoryCtrl::rowsHeight() const
{
    int bottom = 0;
    for (const ShownRow& row : GetShownRows())
        bottom = std::max(bottom, row.top + row.height);
    return bottom;
}

int CGridCategoryCtrl::GetTotalHeight() const
{
    return rowsHeight();
}

QRect CGridCategoryCtrl::GetRowRect(const CGridCategoryCell* cell) const
{
    for (const ShownRow& row : GetShownRows()) {
        if (row.cell == cell)
            return shownRect(row);
    }
    // An empty rectangle covers null, rows inside closed categories and rows of other grids;
    // callers test for it with isEmpty.
    return QRect();
}

int CGridCategoryCtrl::GetIndentOf(const CGridCategoryCell* cell) const
{
    // The clamp is for the root and detached rows, whose depth is -1.
    return cell ? std::max(0, cell->GetDepth()) * kIndent : 0;
}

QRect CGridCategoryCtrl::GetExpandButtonRect(const CGridCategoryInfo* category, const QRect& rowRect) const
{
    if (!category || rowRect.isEmpty())
        return QRect();
    return QRect(rowRect.left() + GetIndentOf(category), rowRect.top(), kIndent, rowRect.height());
}

// Finds the first row whose top lies below the point and walks back from there. With full-width
// rows 20 high at 0, 20 and 40, y 25 finds the row at 40 and steps back to the one at 20. Null
// beside the cells, below the last row and under the scroll bar.
CGridCategoryCell* CGridCategoryCtrl::HitTest(const QPoint& clientPoint) const
{
    if (clientPoint.x() < 0 || clientPoint.x() >= width())
        return nullptr;
    const int y = clientPoint.y() + GetScrollPos();
    const auto& rows = GetShownRows();
    const auto it = std::upper_bound(rows.begin(), rows.end(), y,
                                     [](int value, const ShownRow& row) { return value < row.top; });
    // Cells side by side share a top: look through the band that starts last at or above y.
    for (auto band = it; band != rows.begin();) {
        --band;
        const ShownRow& row = *band;
        // The nearest band above ends before the point, so the point is below the last row.
        if (y >= row.top + row.height)
            break;
        const int width = row.width > 0 ? row.width : contentWidth();
        if (clientPoint.x() >= row.left && clientPoint.x() < row.left + width)
            return row.cell;
        // A full-width row has no neighbours in its band, so there is nothing further to look
        // through.
        if (row.width == 0)
            break;
    }
    return nullptr;
}

// Call this after rows were added, removed, opened or closed; those operations do not adjust the
// bar themselves.
void CGridCategoryCtrl::RecalcScrollbar()
{
    if (postedToOwnThread([this] { RecalcScrollbar(); }))
        return;
    const int total = rowsHeight();
    const bool needed = total > height();
    // The bar works its hint out through the style each time: asked once (rows come and go by the thousand).
    const int barWidth = m_scrollBar->sizeHint().width();
    m_scrollBar->setGeometry(width() - barWidth, 0, barWidth, height());
    // Rows 500 high in a window of 300 give positions 0 to 200. QScrollBar pulls a position beyond
    // a smaller range back into it.
    m_scrollBar->setRange(0, needed ? total - height() : 0);
    m_scrollBar->setPageStep(std::max(1, height()));
    m_scrollBar->setSingleStep(20);
    // Hidden while needed, or shown while not: the bar has to change. That alters the content
    // width, so cells must flow anew.
    if (m_scrollBar->isHidden() == needed) {
        m_scrollBar->setVisible(needed);
        m_layoutValid = false;
    }
    update();
}

int CGridCategoryCtrl::GetScrollPos() const
{
    return m_scrollBar->value();
}

void CGridCategoryCtrl::SetScrollPos(int position, bool redraw)
{
    m_scrollBar->setValue(position);
    if (redraw)
        update();
}

void CGridCategoryCtrl::InvalidateCell(const CGridCategoryCell* cell)
{
    // From another thread the whole grid is repainted, because finding the row's rectangle would
    // read the scroll bar and the layout there.
    if (postedToOwnThread([this] { update(); }))
        return;
    const QRect rect = GetRowRect(cell);
    // A null or unshown cell has an empty rectangle and causes no repaint; setHot and leaveEvent
    // count on this when nothing is hot.
    if (!rect.isEmpty())
        update(rect);
}

void CGridCategoryCtrl::SetOpen(CGridCategoryInfo* category, bool open, bool deep)
{
    if (!category)
        return;
    category->SetOpen(open);
    // Deep sets the categories at all levels below as well; otherwise they keep their state, which
    // shows again when this one is opened.
    if (deep) {
        category->ForEachRow([open](CGridCategoryCell& row) {
            if (row.IsCategory())
                static_cast<CGridCategoryInfo&>(row).SetOpen(open);
        });
    }
    InvalidateLayout();
}

// Scrolls as little as possible. With a window 100 high at position 0, a row at 120 of height 20
// gives 120 + 20 - 100 = 40, which puts it at the bottom edge. A row inside a closed category is
// not shown, and nothing happens.
void CGridCategoryCtrl::EnsureVisible(const CGridCategoryCell* cell)
{
    for (const ShownRow& row : GetShownRows()) {
        if (row.cell != cell)
            continue;
        if (row.top < GetScrollPos())
            SetScrollPos(row.top);
        else if (row.top + row.height > GetScrollPos() + height())
            SetScrollPos(row.top + row.height - height());
        return;
    }
}

// The single path for selecting a row and for deselecting one by itself. A row already in the
// wanted state causes no notice, which also keeps duplicates out of m_selection.
void CGridCategoryCtrl::setSelected(CGridCategoryCell* cell, bool on, bool notify)
{
    if (!cell || cell->m_selected == on)
        return;
    // OnItemChanging can veto either direction, before anything has changed. ClearSelection does
    // not ask it.
    if (!OnItemChanging(cell))
        return;
    cell->m_selected = on;
    if (on)
        m_selection.push_back(cell);
    else
        std::erase(m_selection, cell);
    cell->OnStateStyleChanged(CGridCategoryCell::kStateSelected, on);
    InvalidateCell(cell);
    if (notify)
        OnItemChanged(cell);
}

// Without add, the old selection goes first, so the owner can receive two notices: one with null
// for the clearing, then one with the cell. A null cell without add merely clears the selection.
void CGridCategoryCtrl::SetCurSel(CGridCategoryCell* cell, bool notify, bool add, bool show)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (!add)
        ClearSelection(notify ? 0 : kClearSilently);
    setSelected(cell, true, notify);
    if (show && cell)
        EnsureVisible(cell);
}

void CGridCategoryCtrl::Deselect(CGridCategoryCell* cell, bool notify)
{
    setSelected(cell, false, notify);
}

void CGridCategoryCtrl::ClearSelection(int flags)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Works on a copy, since OnStateStyleChanged runs row code while the list is being walked; the
    // copy also tells afterwards whether anything was selected.
    const std::vector<CGridCategoryCell*> selected = m_selection;
    for (CGridCategoryCell* cell : selected) {
        cell->m_selected = false;
        cell->OnStateStyleChanged(CGridCategoryCell::kStateSelected, false);
        InvalidateCell(cell);
    }
    m_selection.clear();
    // The last pressed row, where a Shift selection starts, survives a clearing unless this flag
    // is given.
    if (flags & kClearCurrent)
        m_lastPressed = nullptr;
    // One notice with null covers the whole clearing, however many rows it held, and an empty
    // selection sends none.
    if (!(flags & kClearSilently) && !selected.empty())
        OnItemChanged(nullptr);
}

void CGridCategoryCtrl::ClearHots()
{
    m_hot = nullptr;
    m_pressed = nullptr;
}

// Passes on the direct subcategories of parent, or the top-level ones for null; cells are left
// out. The recursion lies in the visitor's VisitCategory. The count is read again at each turn.
void CGridCategoryCtrl::VisitCategories(CGridCategoryVisitor& visitor, CGridCategoryInfo* parent)
{
    CGridCategoryInfo* category = parent ? parent : &m_root;
    for (int i = 0; i < category->GetCount(); ++i) {
        CGridCategoryCell* cell = category->GetAt(i);
        if (cell->IsCategory())
            visitor.VisitCategory(*static_cast<CGridCategoryInfo*>(cell));
    }
}

void CGridCategoryCtrl::SetNotifyHandler(std::function<long(int, CGridCategoryCell*, QPoint)> handler)
{
    m_notifyHandler = std::move(handler);
}

void CGridCategoryCtrl::DoPaint(QPainter& painter)
{
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const int scroll = GetScrollPos();
    for (const ShownRow& row : GetShownRows()) {
        if (row.top + row.height <= scroll)
            continue;
        // Tops never decrease, so the first row starting below the window ends the painting.
        if (row.top - scroll >= height())
            break;
        PaintRow(painter, row);
    }
}

void CGridCategoryCtrl::PaintRow(QPainter& painter, const ShownRow& row)
{
    const QRect rect = shownRect(row);
    int state = row.cell->IsSelected() ? CGridCategoryCell::kStateSelected : 0;
    if (row.cell == m_hot)
        state |= CGridCategoryCell::kStateHot;
    painter.save();
    // The clip keeps a cell from drawing over its neighbours. The buttons are painted after the
    // row, so they lie on top of its content.
    painter.setClipRect(rect);
    row.cell->Draw(painter, rect, state);
    paintButtons(painter, row.cell, rect);
    painter.restore();
}

void CGridCategoryCtrl::AddCellButton(const QImage& image, const QString& toolTip, int id,
                                      CGridCategoryInfo* category)
{
    // With a category the button appears on the cells of that category, without one on the cells
    // of the whole grid. It is not a button of the category's own bar.
    if (category)
        category->AddCellButton(image, toolTip, id);
    else
        m_cellButtons.push_back({image, toolTip, id});
    update();
}

// Places the buttons from the right edge to the left, so the first of the list stands rightmost.
// Painting and hit testing both use this, which keeps the picture and the clickable area the same.
std::vector<std::pair<CGridRowButton, QRect>> CGridCategoryCtrl::GetButtonRects(const CGridCategoryCell* cell,
                                                                                const QRect& rect) const
{
    std::vector<std::pair<CGridRowButton, QRect>> out;
    if (!cell || rect.isEmpty())
        return out;
    std::vector<CGridRowButton> buttons;
    if (cell->IsCategory()) {
        buttons = static_cast<const CGridCategoryInfo*>(cell)->GetButtons();
    } else {
        // Buttons set for the parent category come before the grid's common ones, so they stand
        // further right and are the last to be dropped when room is short.
        if (const CGridCategoryInfo* parent = cell->GetParent())
            buttons = parent->GetCellButtons();
        buttons.insert(buttons.end(), m_cellButtons.begin(), m_cellButtons.end());
    }
    constexpr int kGap = 2;
    // QRect::right is the last pixel inside: a row from 0 with width 200 has right 199, so the
    // first button ends at pixel 197.
    int right = rect.right() - kGap;
    for (const CGridRowButton& button : buttons) {
        const QRect place(right - kRowButtonSize + 1, rect.top() + kGap, kRowButtonSize, kRowButtonSize);
        // The first button that no longer fits ends the list; those after it get no place and can
        // be neither seen nor clicked.
        if (place.left() < rect.left())
            break;
        out.emplace_back(button, place);
        right = place.left() - kGap;
    }
    return out;
}

std::optional<CGridRowButton> CGridCategoryCtrl::buttonAt(const QPoint& clientPoint, CGridCategoryCell** cell) const
{
    CGridCategoryCell* row = HitTest(clientPoint);
    // The row under the point is reported even when no button is hit.
    if (cell)
        *cell = row;
    // A cell shows its buttons only while it is hot; a category always.
    if (!row || (!row->IsCategory() && row != m_hot))
        return std::nullopt;
    for (const auto& [button, place] : GetButtonRects(row, GetRowRect(row)))
        if (place.contains(clientPoint))
            return button;
    return std::nullopt;
}

void CGridCategoryCtrl::paintButtons(QPainter& painter, const CGridCategoryCell* cell, const QRect& rect) const
{
    if (!cell->IsCategory() && cell != m_hot)
        return;
    const QPalette colours = palette();
    for (const auto& [button, place] : GetButtonRects(cell, rect)) {
        // Both the row and the id must match, because the same button id appears on many rows.
        const bool pressed = m_buttonRow == cell && m_pressedButton == button.id;
        painter.fillRect(place, colours.color(pressed ? QPalette::Mid : QPalette::Button));
        painter.setPen(colours.color(QPalette::Dark));
        painter.drawRect(place.adjusted(0, 0, -1, -1));
        if (!button.image.isNull()) {
            const QSize size = button.image.size().scaled(place.size() - QSize(4, 4), Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), size);
            target.moveCenter(place.center());
            painter.drawImage(target, button.image);
        }
    }
}

void CGridCategoryCtrl::SetRearrangeRequestHandler(std::function<void(AutoRearrangeEventArgs&)> handler)
{
    m_rearrangeRequest = std::move(handler);
}

void CGridCategoryCtrl::SetRearrangedHandler(std::function<void(const AutoRearrangeEventArgs&)> handler)
{
    m_rearranged = std::move(handler);
}

void CGridCategoryCtrl::SetHoverHandler(std::function<void(CGridCategoryCell*)> handler)
{
    m_hoverHandler = std::move(handler);
}

// Repaints the row that loses the highlight and the one that gets it. The hover handler hears of
// cells alone, not of categories or of the pointer leaving the rows.
void CGridCategoryCtrl::setHot(CGridCategoryCell* cell)
{
    if (cell == m_hot)
        return;
    InvalidateCell(m_hot);
    m_hot = cell;
    InvalidateCell(m_hot);
    if (cell && !cell->IsCategory() && m_hoverHandler)
        m_hoverHandler(cell);
}

void CGridCategoryCtrl::cancelDrag()
{
    m_dragging = false;
    // With no pressed row, the button release that follows the cancelled drag counts as neither a
    // drop nor a click.
    m_pressed = nullptr;
    unsetCursor();
    // The drag point is kept in global coordinates, while notices carry client ones.
    SendNotify(kNotifyDragCancel, nullptr, mapFromGlobal(m_dragEndPoint));
    update();
}

// Acts when one cell is dropped on another cell of the same category; other drops are ignored.
void CGridCategoryCtrl::rearrange(CGridCategoryCell* dragged, CGridCategoryCell* target)
{
    if (!dragged || !target || dragged == target || target->IsCategory() || dragged->IsCategory()
        || dragged->GetParent() != target->GetParent())
        return;
    CGridCategoryInfo* category = dragged->GetParent();
    // The target's old index becomes the new position. In A B C D, dropping A on C gives B C A D,
    // so it lands behind C; dropping D on B gives A D B C, so it lands before B. The request
    // handler may change newPosition or set cancel.
    AutoRearrangeEventArgs args{dragged, category, category->IndexOf(dragged), category->IndexOf(target), false};
    if (m_rearrangeRequest)
        m_rearrangeRequest(args);
    if (args.cancel || !MoveCell(dragged, category, args.newPosition))
        return;
    if (m_rearranged)
        m_rearranged(args);
}

long CGridCategoryCtrl::SendNotify(int code, CGridCategoryCell* cell, const QPoint& clientPoint)
{
    // Without a handler the answer is 0, which reads as a refused drag at kNotifyDragBegin and as
    // the arrow cursor at kNotifyDragMove.
    return m_notifyHandler ? m_notifyHandler(code, cell, clientPoint) : 0;
}

void CGridCategoryCtrl::OnItemChanged(CGridCategoryCell* cell)
{
    SendNotify(kNotifySelectionChanged, cell, m_pressPoint);
}

bool CGridCategoryCtrl::OnItemChanging(CGridCategoryCell*)
{
    return true;
}

void CGridCategoryCtrl::MoveDrag(const QPoint&)
{
    update();
}

QString CGridCategoryCtrl::OnToolHitTest(const QPoint& clientPoint) const
{
    if (const std::optional<CGridRowButton> button = buttonAt(clientPoint))
        return button->toolTip;
    const CGridCategoryCell* cell = HitTest(clientPoint);
    return cell ? cell->GetToolTip() : QString();
}

void CGridCategoryCtrl::paintEvent(QPaintEvent*)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    QPainter painter(this);
    DoPaint(painter);
}

// Adds the rows between the two, both included and in either direction, to the present selection.
// Categories lying between are selected too. If an end is no longer shown, just the target row is
// selected.
void CGridCategoryCtrl::selectRange(CGridCategoryCell* from, CGridCategoryCell* to)
{
    const auto& rows = GetShownRows();
    const auto first = std::find_if(rows.begin(), rows.end(), [from](const ShownRow& r) { return r.cell == from; });
    const auto last = std::find_if(rows.begin(), rows.end(), [to](const ShownRow& r) { return r.cell == to; });
    if (first == rows.end() || last == rows.end()) {
        setSelected(to, true, true);
        return;
    }
    const auto [begin, end] = first <= last ? std::pair(first, last) : std::pair(last, first);
    // The cells are copied out first, because a notice sent by setSelected may lead to a rebuild
    // of the shown rows while they are being walked.
    std::vector<CGridCategoryCell*> range;
    for (auto it = begin; it <= end; ++it)
        range.push_back(it->cell);
    for (CGridCategoryCell* cell : range)
        setSelected(cell, true, true);
}

// Tries the row buttons first, then the expand button, and then the selection. Each of the first
// two returns early, so that a press there neither selects a row nor starts a drag.
void CGridCategoryCtrl::mousePressEvent(QMouseEvent* event)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_pressPoint = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        contextPress(HitTest(m_pressPoint));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    CGridCategoryCell* buttonRow = nullptr;
    if (const std::optional<CGridRowButton> button = buttonAt(m_pressPoint, &buttonRow)) {
        // A button acts on release over it; the row's selection stays as it is.
        m_buttonRow = buttonRow;
        m_pressedButton = button->id;
        InvalidateCell(buttonRow);
        return;
    }
    CGridCategoryCell* cell = HitTest(m_pressPoint);
    m_pressed = cell;
    m_hot = cell;
    if (!cell)
        return;
    if (cell->IsCategory()) {
        auto* category = static_cast<CGridCategoryInfo*>(cell);
        if (category->HasChildren() && GetExpandButtonRect(category, GetRowRect(cell)).contains(m_pressPoint)) {
            SetOpen(category, !category->IsOpen());
            RecalcScrollbar();
            // Opening or closing has used up the press; without this, the same press could go on
            // as a drag or a click.
            m_pressed = nullptr;
            return;
        }
    }
    // Control toggles the row and Shift selects from the last pressed row. A plain press on a
    // selected row changes nothing yet, so that several rows can be dragged together; the release
    // narrows the selection if no drag came of it.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier) {
        setSelected(cell, !cell->IsSelected(), true);
    } else if ((modifiers & Qt::ShiftModifier) && m_lastPressed) {
        selectRange(m_lastPressed, cell);
    } else if (!cell->IsSelected()) {
        ClearSelection();
        setSelected(cell, true, true);
    }
    // Set after Shift as well, so the next Shift selection starts at this row and not at the
    // earlier one.
    m_lastPressed = cell;
    update();
}

void CGridCategoryCtrl::contextPress(CGridCategoryCell* cell)
{
    if (!cell)
        return;
    // The menu acts on the selection, so a row outside it becomes the selection first.
    if (!cell->IsSelected()) {
        ClearSelection();
        setSelected(cell, true, true);
        m_lastPressed = cell;
        update();
    }
    SendNotify(kNotifyContextMenu, cell, m_pressPoint);
}

void CGridCategoryCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The menu key has no pointer position, so the menu is placed at the centre of the last
    // pressed row or else the current one. If that row is not shown, the event is ignored and
    // passes to the parent.
    if (event->reason() != QContextMenuEvent::Mouse) {
        CGridCategoryCell* cell = m_lastPressed ? m_lastPressed : GetCurSel();
        if (!cell || GetRowRect(cell).isEmpty()) {
            event->ignore();
            return;
        }
        m_pressPoint = GetRowRect(cell).center();
        contextPress(cell);
        event->accept();
        return;
    }
    // Over a cell the press has shown the cell's menu; elsewhere the window around the grid may offer its own.
    if (HitTest(event->pos()))
        event->accept();
    else
        event->ignore();
}

void CGridCategoryCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Without a pressed row there is nothing to drag, and the move only updates the hot row; this
    // is also the case while a row button is held.
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed) {
        setHot(HitTest(point));
        return;
    }
    if (!m_dragging) {
        // With a drag distance of 10, a move by 6 and 3 adds up to 9 and is still a click, while 6
        // and 4 starts the drag. The row must be selected, so a Control press that deselected it
        // cannot start one.
        if ((point - m_pressPoint).manhattanLength() < QApplication::startDragDistance() || !m_pressed->IsSelected())
            return;
        m_dragging = true;
        // A grid that rearranges its cells takes the drag even when the owner does not.
        if (!SendNotify(kNotifyDragBegin, m_pressed, m_pressPoint) && !m_autoRearrange) {
            // The owner did not take the drag.
            m_dragging = false;
            m_pressed = nullptr;
            return;
        }
    }
    // Set directly and not through setHot, so the hover handler stays quiet during a drag;
    // MoveDrag repaints the whole grid anyway.
    m_hot = HitTest(point);
    m_dragEndPoint = event->globalPosition().toPoint();
    // The owner's answer is the number of a Qt cursor shape; values outside the range give the
    // arrow.
    const long cursor = SendNotify(kNotifyDragMove, m_hot, point);
    setCursor(cursor >= 0 && cursor <= Qt::LastCursor ? Qt::CursorShape(cursor) : Qt::ArrowCursor);
    MoveDrag(m_dragEndPoint);
}

void CGridCategoryCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_buttonRow) {
        CGridCategoryCell* row = nullptr;
        const std::optional<CGridRowButton> button = buttonAt(point, &row);
        // Releasing elsewhere, or over a different button, cancels the press without a notice.
        const bool same = button && row == m_buttonRow && button->id == m_pressedButton;
        InvalidateCell(m_buttonRow);
        m_buttonRow = nullptr;
        m_pressedButton = 0;
        if (same) {
            // Stored before the notice, which carries the row and the point but not the button's
            // id.
            m_lastButton = button->id;
            SendNotify(kNotifyButton, row, point);
        }
        return;
    }
    CGridCategoryCell* pressed = m_pressed;
    m_pressed = nullptr;
    if (m_dragging) {
        m_dragEndPoint = event->globalPosition().toPoint();
        // The drag state is cleared before the owner is told, so a handler that opens a dialog
        // does not find the grid still dragging.
        m_dragging = false;
        unsetCursor();
        CGridCategoryCell* target = HitTest(point);
        SendNotify(kNotifyDragEnd, target, point);
        if (m_autoRearrange)
            rearrange(pressed, target);
        update();
        return;
    }
    CGridCategoryCell* cell = HitTest(point);
    // A click needs press and release on the same row.
    if (!cell || cell != pressed)
        return;
    if (!cell->OnLButtonUp(point, GetRowRect(cell)))
        return;
    SendNotify(kNotifyCellClicked, cell, point);
    // A plain click on one row of a larger selection keeps only that row.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) && m_selection.size() > 1 &&
        cell->IsSelected()) {
        ClearSelection();
        setSelected(cell, true, true);
    }
}

void CGridCategoryCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    CGridCategoryCell* cell = HitTest(point);
    if (cell && cell->IsCategory()) {
        auto* category = static_cast<CGridCategoryInfo*>(cell);
        if (GetExpandButtonRect(category, GetRowRect(cell)).contains(point)) {
            // The second of two quick clicks arrives as a double click; treating it as a press
            // lets each click on the expand button toggle the category.
            mousePressEvent(event);
            return;
        }
    }
    // When the first click went to a window over the grid (a hover preview closes on it), the second arrives as a
    // double click alone: it presses its cell first, so that the double click acts on the cell it is over.
    if (cell && !cell->IsCategory() && cell != m_lastPressed && event->button() == Qt::LeftButton)
        mousePressEvent(event);
    // Sent for categories and empty space as well, with a null cell in the latter case.
    SendNotify(kNotifyDoubleClick, cell, point);
}

void CGridCategoryCtrl::leaveEvent(QEvent*)
{
    InvalidateCell(m_hot);
    // During a drag the hot row is kept, since moves still arrive while the button is held.
    if (!m_dragging)
        m_hot = nullptr;
}

void CGridCategoryCtrl::wheelEvent(QWheelEvent* event)
{
    // One notch of a usual wheel is 120, so a notch up gives one step and moves 1 * 20 * 3 = 60
    // pixels towards the top; -240 moves 120 pixels down.
    const int steps = event->angleDelta().y() / 120;
    SetScrollPos(GetScrollPos() - steps * m_scrollBar->singleStep() * 3);
}

void CGridCategoryCtrl::resizeEvent(QResizeEvent*)
{
    // Cells side by side flow with the width.
    InvalidateLayout();
    // Follows the invalidation, so that the range is computed from rows laid out for the new
    // width.
    RecalcScrollbar();
}

bool CGridCategoryCtrl::event(QEvent* event)
{
    // Caught here, ahead of keyPressEvent, so that Escape ends a drag whichever key handling a
    // derived grid has.
    if (event->type() == QEvent::KeyPress && m_dragging
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        const std::lock_guard<std::recursive_mutex> guard(m_lock);
        cancelDrag();
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = OnToolHitTest(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return OUIControl::event(event);
}

CBitmapCell::CBitmapCell(const QString& text, bool showText, bool placeholder)
    : m_text(text), m_showText(showText), m_placeholder(placeholder)
{
}

// Leaves a margin of 4 on each side and room for one line of text below. A cell of 100 by 120 with
// a font 16 high keeps 92 by 94: 120 - 8 - 18 = 94.
QRect CBitmapCell::GetContentHitRect(const QRect& rect) const
{
    constexpr int kMargin = 4;
    const int textHeight = m_showText ? QFontMetrics(QApplication::font()).height() + 2 : 0;
    return rect.adjusted(kMargin, kMargin, -kMargin, -kMargin - textHeight);
}

void CBitmapCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const QPalette palette = QApplication::palette();
    if (state & kStateSelected)
        painter.fillRect(rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Highlight).lighter(160));
    else if (state & kStateHot)
        painter.fillRect(rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Highlight).lighter(190));
    const QRect content = GetContentHitRect(rect);
    // A renderer takes precedence over everything else, then the placeholder frame with a picture
    // of at most half the size, then the bitmap itself.
    if (m_renderer) {
        m_renderer(painter, content, state);
    } else if (m_placeholder) {
        painter.fillRect(content, palette.color(QPalette::Window));
        painter.setPen(palette.color(QPalette::Mid));
        painter.drawRect(content.adjusted(0, 0, -1, -1));
        if (!m_bitmap.isNull()) {
            const QSize size = m_bitmap.size().scaled(content.size() / 2, Qt::KeepAspectRatio);
            QRect target(QPoint(0, 0), size);
            target.moveCenter(content.center());
            painter.drawImage(target, m_bitmap);
        }
    } else if (!m_bitmap.isNull()) {
        // Fits the picture inside the content without distortion: 200 by 100 in a space of 92 by
        // 94 becomes 92 by 46, centred.
        const QSize size = m_bitmap.size().scaled(content.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(content.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_bitmap);
        // A white page on a white grid still shows its edge.
        painter.setPen(palette.color(QPalette::Mid));
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
    if (!m_showText)
        return;
    painter.setPen(palette.color(QPalette::Text));
    // Fills what is left under the picture area. In a cell 120 high whose content ends at pixel
    // 97, the text starts at 99 and has 119 - 97 - 2 = 20 pixels.
    const QRect textRect(rect.left() + 2, content.bottom() + 2, rect.width() - 4, rect.bottom() - content.bottom() - 2);
    const QString elided = painter.fontMetrics().elidedText(m_text, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, elided);
}

// Uses the full highlight colour, unlike the lightened one of the other rows, and so has to switch
// the text colour with it.
void CTextCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    const QPalette palette = QApplication::palette();
    if (state & kStateSelected)
        painter.fillRect(rect, palette.color(QPalette::Highlight));
    painter.setPen(palette.color((state & kStateSelected) ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

// Looks at shown cells only, so closed categories are jumped over. Left and right step through the
// cells in list order, across row ends and categories. Null means there is nowhere to go.
CGridCategoryCell* NavigableGridCategoryCtrl::neighbour(CGridCategoryCell* current, int dx, int dy) const
{
    std::vector<const ShownRow*> cells;
    for (const ShownRow& row : GetShownRows())
        if (!row.cell->IsCategory())
            cells.push_back(&row);
    if (cells.empty())
        return nullptr;
    const auto at = std::find_if(cells.begin(), cells.end(), [current](const ShownRow* r) { return r->cell == current; });
    // With no current cell, or one that is not shown, any arrow key starts at the first shown
    // cell.
    if (at == cells.end())
        return cells.front()->cell;
    const ShownRow& from = **at;
    if (dx != 0) {
        const auto next = at + dx;
        return next >= cells.begin() && next < cells.end() ? (*next)->cell : nullptr;
    }
    // Up and down: the nearest cell by column in the next row of cells above or below.
    const ShownRow* best = nullptr;
    // From a cell at left 120, with cells at 0 and 60 in the row below, the distances are 120 and
    // 60, so the one at 60 wins. On a tie the first one found, the left one, is kept.
    for (const ShownRow* row : cells) {
        if (dy > 0 ? row->top <= from.top : row->top >= from.top)
            continue;
        if (best && row->top != best->top) {
            // A row further away than the best one is skipped; a nearer one discards the best so
            // far and starts the column comparison anew.
            if ((dy > 0) == (row->top > best->top))
                continue;
            best = nullptr;
        }
        if (!best || std::abs(row->left - from.left) < std::abs(best->left - from.left))
            best = row;
    }
    return best ? best->cell : nullptr;
}

void NavigableGridCategoryCtrl::keyPressEvent(QKeyEvent* event)
{
    CGridCategoryCell* current = GetCurrentCell();
    CGridCategoryCell* next = nullptr;
    switch (event->key()) {
    case Qt::Key_Left: next = neighbour(current, -1, 0); break;
    case Qt::Key_Right: next = neighbour(current, 1, 0); break;
    case Qt::Key_Up: next = neighbour(current, 0, -1); break;
    case Qt::Key_Down: next = neighbour(current, 0, 1); break;
    // Home takes the first cell of the tree, while End searches the shown rows from the back.
    case Qt::Key_Home: next = GetFirstCell(); break;
    case Qt::Key_End: {
        const auto& rows = GetShownRows();
        for (auto it = rows.rbegin(); it != rows.rend() && !next; ++it)
            if (!it->cell->IsCategory())
                next = it->cell;
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current) {
            // Enter is reported as a double click at the centre of the row, so the owner needs one
            // handler for both.
            SendNotify(kNotifyDoubleClick, current, GetRowRect(current).center());
            return;
        }
        break;
    default:
        CGridCategoryCtrl::keyPressEvent(event);
        return;
    }
    // At either end of the list the selection stays as it is.
    if (!next)
        return;
    FakeLastPressed(next);
    SetCurSel(next, true, false, true);
}

} // namespace OrvexUiGdi
