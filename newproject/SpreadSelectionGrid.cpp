/*
 * Fills a one-category grid with thumbnail cells and hands back the spreads that were ticked. Fill
 * makes the cells, and a cell without a picture asks the preview cache for one when it is drawn. A
 * picture that has to be rendered arrives later through a callback, which stores it and
 * invalidates the cell. Stopping a render also cuts that callback off, and this happens before
 * cells are removed or destroyed. EnsureCategory has to run before Fill, which works only on an
 * existing category 0.
 */
#include "newproject/SpreadSelectionGrid.h"

#include "document/ImageManager.h"
#include "document/PreviewCacheManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr int kMargin = 8;
constexpr int kLabelGap = 4;
constexpr int kCheckGap = 8;

// Gives the largest centred rectangle of the wanted width-to-height ratio. The full width is tried
// first, and the height decides when that is too tall: a 100 x 50 area with ratio 1 gives a height
// of 100, so it becomes 50 x 50, moved 25 to the right. An area without size or a ratio of zero or
// less returns the area unchanged.
QRect fitted(const QRect& area, double aspect)
{
    if (area.width() <= 0 || area.height() <= 0 || aspect <= 0)
        return area;
    int w = area.width();
    int h = int(w / aspect);
    if (h > area.height()) {
        h = area.height();
        w = int(h * aspect);
    }
    // Rounding can bring a side of a very flat or narrow picture to 0, so both sides are kept at 1
    // or more.
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, std::max(w, 1),
                 std::max(h, 1));
}

} // namespace

// ---- Drawing ----

void DrawThumbnailCell(QPainter& painter, const QRect& rect, int state, const QImage& picture, const QImage& loading,
                       const QString& name, bool checkBox, bool checked)
{
    const QPalette palette = QApplication::palette();
    painter.fillRect(rect, palette.color(QPalette::Base));
    const QRect work = rect.adjusted(kMargin, kMargin, -kMargin, -2 * kMargin);
    const QFontMetrics metrics(painter.font());
    constexpr int box = CSpreadSelectionGridCell::kCheckBoxSide;
    // The label row takes the taller of name and check box, and the picture gets what is left of
    // the height.
    const int labelHeight = std::max(name.isEmpty() ? 0 : metrics.height(), checkBox ? box : 0);
    const QRect area(work.left(), work.top(), work.width(), std::max(work.height() - labelHeight - kLabelGap, 0));

    if (!picture.isNull()) {
        const bool hot = state & CGridCategoryCell::kStateHot;
        // In a 180 x 180 cell with a label 13 high, the picture area is 164 x 139, so the square
        // is 129 a side, or 139 while hot.
        const int side = std::max(std::min(area.width(), area.height()) - 10 + (hot ? 10 : 0), 1);
        const QRect square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
        const QRect frame = fitted(square, double(picture.width()) / std::max(picture.height(), 1));
        painter.setPen(QColor(0xCC, 0xCC, 0xCC));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(frame.adjusted(1, 1, -1, -1), picture);
    } else if (!loading.isNull()) {
        painter.drawImage(QRect(area.center().x() - 16, area.center().y() - 16, 32, 32), loading);
    }

    const QRect label(rect.left(), area.bottom() + 1 + kLabelGap, rect.width(), labelHeight);
    const int boxWidth = checkBox ? box + kCheckGap : 0;
    const int nameWidth = metrics.horizontalAdvance(name);
    int left = rect.left() + (rect.width() - boxWidth - nameWidth) / 2;
    // A name wider than the cell would start left of it if centred, so it starts at the margin and
    // its end is elided below.
    if (nameWidth > rect.width())
        left = rect.left() + kMargin;
    if (checkBox) {
        QStyleOptionButton option;
        option.rect = QRect(left, label.bottom() - box + 1, box, box);
        option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
        if (state & CGridCategoryCell::kStateHot)
            option.state |= QStyle::State_MouseOver;
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    }
    const QRect nameRect(left + boxWidth, label.top(), rect.right() - left - boxWidth, label.height());
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                     metrics.elidedText(name, Qt::ElideRight, nameRect.width()));
}

// ---- The cell ----

CSpreadSelectionGridCell::CSpreadSelectionGridCell(CVantilDoc* document, CSpread* spread, bool checked, bool checkBox)
    : m_document(document), m_spread(spread), m_name(spread ? spread->GetDisplayName(false, false) : QString()),
      m_checked(checked), m_checkBox(checkBox), m_loading(ImageManager::Instance()->GetImage(QStringLiteral("Loading.png"))),
      m_alive(std::make_shared<bool>(true))
{
}

// This also turns the callback's token false, so a render that ends later cannot touch the
// destroyed cell.
CSpreadSelectionGridCell::~CSpreadSelectionGridCell() { AbortPreview(); }

void CSpreadSelectionGridCell::StartPreview()
{
    // Draw calls this on every repaint without a picture, so the flag limits it to one request.
    // Nothing resets the flag, not even AbortPreview.
    if (m_started || !m_document || !m_spread)
        return;
    m_started = true;
    CPreviewCacheInfo* entry = &m_spread->GetPreviewCacheInfo();
    // Set before the request, so that a callback running inside the call would not have its reset
    // to false overwritten.
    m_rendering = true;
    // The callback holds the token weakly and tests it before using the cell. A destroyed cell
    // fails the lock, and an aborted one reads false.
    std::weak_ptr<bool> alive = m_alive;
    const CPtr<OrvexGDI::CLtBitmap> cached = RequestObjectPreview(
        m_document->GetPreviewCacheManager(), entry,
        [this, alive](CPreviewCacheInfo*) {
            if (const auto live = alive.lock(); live && *live)
                takePreview();
        },
        std::nullopt);
    if (cached) {
        m_rendering = false;
        m_preview = cached->ToImage();
    }
}

// The picture is read from the spread's cache entry. If the entry holds none, m_preview keeps its
// value and the cell is only redrawn.
void CSpreadSelectionGridCell::takePreview()
{
    m_rendering = false;
    if (const CPtr<OrvexGDI::CLtBitmap> preview = m_spread->GetPreviewCacheInfo().GetPreview())
        m_preview = preview->ToImage();
    if (OrvexUiGdi::CGridCategoryCtrl* grid = GetGrid())
        grid->InvalidateCell(this);
}

void CSpreadSelectionGridCell::AbortPreview()
{
    *m_alive = false;
    // The old token is already false, so a callback that comes while the worker is being stopped
    // is ignored. The fresh token serves later requests.
    m_alive = std::make_shared<bool>(true);
    // Only a render still pending is aborted in the cache, so calling this again, or on a finished
    // cell, leaves the cache alone.
    if (m_rendering && m_document && m_spread)
        if (CPreviewCacheManager* manager = m_document->GetPreviewCacheManager())
            manager->AbortEntryWorker(&m_spread->GetPreviewCacheInfo(), false);
    m_rendering = false;
}

void CSpreadSelectionGridCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    DrawThumbnailCell(painter, rect, state, m_preview, m_loading, m_name, m_checkBox, m_checked);
    if (m_preview.isNull())
        StartPreview();
}

void CSpreadSelectionGridCell::DrawList(QPainter&, const QRect&, int)
{
    OC_VERIFY(false);
}

bool CSpreadSelectionGridCell::OnLButtonUp(const QPoint&, const QRect&)
{
    if (m_checkBox) {
        m_checked = !m_checked;
        if (OrvexUiGdi::CGridCategoryCtrl* grid = GetGrid())
            grid->InvalidateCell(this);
    }
    return true;
}

// ---- The grid ----

CSpreadSelectionGrid::~CSpreadSelectionGrid() { AbortPreviews(); }

// A category already in first place is returned as it is, so repeated calls add nothing and the
// title is then ignored.
CGridCategoryInfo* CSpreadSelectionGrid::EnsureCategory(const QString& title)
{
    if (GetTopLevelCount() > 0)
        if (auto* category = dynamic_cast<CGridCategoryInfo*>(GetRoot().GetAt(0)))
            return category;
    auto category = std::make_unique<CGridCategoryInfo>(title);
    category->SetOpen(true);
    category->SetCellWidth(kCellSide);
    category->SetCellHeight(kCellSide);
    return AddCategory(std::move(category));
}

void CSpreadSelectionGrid::Fill(CVantilDoc* document, const SpreadGridOptions& options)
{
    CGridCategoryInfo* category = GetTopLevelCount() > 0 ? dynamic_cast<CGridCategoryInfo*>(GetRoot().GetAt(0)) : nullptr;
    if (!OC_VERIFY(category))
        return;
    // Renders are stopped while their cells still exist, and only then are the cells removed. A
    // null document leaves the category empty.
    AbortPreviews();
    ClearCategory(category);
    for (int index = 0; document && index < document->GetSpreadCount(); ++index) {
        const CPtr<CSpread> spread = document->GetSpread(index);
        if (!spread || (!options.allSpreads && spread->GetPageCount() != 1))
            continue;
        // The cell gets a plain pointer, so it does not keep the spread alive.
        auto cell = std::make_unique<CSpreadSelectionGridCell>(document, spread.get(), options.checked, options.checkBox);
        // This is the place in the document, not in the grid. If only spreads 0 and 4 have one
        // page and allSpreads is false, the two cells carry 0 and 4.
        cell->SetSpreadIndex(index);
        AddCell(std::move(cell), category);
    }
    InvalidateLayout();
    update();
}

// The category keeps the cells, so these pointers hold only until the next Fill or the grid's end.
std::vector<CSpreadSelectionGridCell*> CSpreadSelectionGrid::GetCells() const
{
    std::vector<CSpreadSelectionGridCell*> cells;
    const CGridCategoryInfo* category =
        GetTopLevelCount() > 0 ? dynamic_cast<const CGridCategoryInfo*>(GetRoot().GetAt(0)) : nullptr;
    for (int i = 0; category && i < category->GetCount(); ++i)
        if (auto* cell = dynamic_cast<CSpreadSelectionGridCell*>(category->GetAt(i)))
            cells.push_back(cell);
    return cells;
}

void CSpreadSelectionGrid::AbortPreviews()
{
    for (CSpreadSelectionGridCell* cell : GetCells())
        cell->AbortPreview();
}

bool CSpreadSelectionGrid::AnyChecked() const
{
    const std::vector<CSpreadSelectionGridCell*> cells = GetCells();
    return std::any_of(cells.begin(), cells.end(), [](const CSpreadSelectionGridCell* cell) { return cell->IsChecked(); });
}

// Each spread is looked up afresh by the index stored at fill time. The result has one entry for
// each ticked cell, so a caller must be ready for null entries.
std::vector<CPtr<CSpread>> CSpreadSelectionGrid::GetCheckedSpreads() const
{
    std::vector<CPtr<CSpread>> spreads;
    for (const CSpreadSelectionGridCell* cell : GetCells()) {
        if (!cell->IsChecked())
            continue;
        CVantilDoc* document = cell->GetDocument();
        const int index = cell->GetSpreadIndex();
        spreads.push_back(document && index >= 0 && index < document->GetSpreadCount() ? document->GetSpread(index)
                                                                                      : CPtr<CSpread>());
    }
    return spreads;
}
