/*
 * Runs the life of a fill and turns mouse events into choices, clicks and hover reports.
 * ShowAssets and ShowPacks stop the old worker, clear the grid, store the settings and go through
 * Restart, which starts a new worker for them. The end of a fill comes back through PostFillState
 * as a queued call on the grid's own thread. The mouse handlers look up cells under the grid's
 * lock and let go of it before the owner is told.
 */
#include "assetui/AssetGrid.h"

#include "assets/AssetPackDesigner.h"
#include "assets/OnlineCatalogue.h"
#include "assets/RemoteAssetPack.h"
#include "assetui/AssetGridBuckets.h"
#include "assetui/AssetGridThread.h"
#include "assetui/ManagedAssetCell.h"

#include <QCursor>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

using OrvexUiGdi::CGridCategoryCell;

namespace {

// The picture a cell shows until its thumbnail is there: a soft grey frame.
QImage MakeAssetGridLoadingBitmap()
{
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn over part of
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(180, 180, 180), 2));
    painter.setBrush(QColor(235, 235, 235));
    painter.drawRoundedRect(QRectF(3, 3, 42, 42), 6, 6);
    return image;
}

// The mark of a chosen item: a white tick on a green disc, drawn on a 20-unit square.
QImage MakeAssetGridTickBitmap()
{
    constexpr int kSide = 32;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale is 32 / 20 = 1.6, so the disc from 1 to 19 covers 1.6 to 30.4 pixels and the 2.2
    // wide pen draws about 3.5 pixels.
    painter.scale(kSide / 20.0, kSide / 20.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 150, 60));
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    QPainterPath tick;
    tick.moveTo(5, 10);
    tick.lineTo(8.5, 13.5);
    tick.lineTo(15, 6.5);
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    return image;
}

// The mark of a category's Remove button: a red cross.
QImage MakeAssetGridClearBitmap()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(190, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    return image;
}

} // namespace

CAssetGrid::CAssetGrid(QWidget* parent)
    : CGridCategoryCtrl(parent), m_thumbnails(std::make_unique<CManagedAssetCellController>()),
      m_loading(MakeAssetGridLoadingBitmap()), m_tick(MakeAssetGridTickBitmap()),
      m_clearCategory(MakeAssetGridClearBitmap())
{
    m_thumbnails->SetAlternateBitmap(m_loading);
    m_thumbnails->SetRepaintWindow(this);
    setMouseTracking(true);
    m_hoverTimer = new QTimer(this);
    // One report per rest: the timer fires once, and only mouseMoveEvent starts it again.
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(kHoverRestMs);
    connect(m_hoverTimer, &QTimer::timeout, this, [this] { OnHoverRest(); });
}

CAssetGrid::~CAssetGrid()
{
    // The worker adds cells to this grid, so it must have ended before the cells and the thumbnail
    // controller go.
    StopFill();
    m_thumbnails->StopProcessing();
    // The cells tell the controller they go; they go before it.
    Clear();
    m_worker.reset();
}

void CAssetGrid::StopFill()
{
    if (!m_worker)
        return;
    // The wait matters: the worker reads this grid's settings, which the caller is about to change
    // or destroy.
    m_worker->AbortAndWait();
    m_worker.reset();
}

bool CAssetGrid::IsFilling() const { return m_worker && m_worker->IsExecuting(); }

void CAssetGrid::StopAndClear()
{
    StopFill();
    m_thumbnails->StopProcessing();
    // Both pointers may name cells that Clear is about to remove. They are dropped first, so that
    // a later release or rest finds null instead of a cell that is gone.
    m_clicked = nullptr;
    m_resting = nullptr;
    m_hoverTimer->stop();
    Clear();
}

void CAssetGrid::WaitForFill()
{
    if (m_worker)
        m_worker->WaitUntilFinished();
    // The thumbnails are stopped after the fill has ended, and stay so until ResumeThumbnails or
    // the next Restart.
    m_thumbnails->StopProcessing();
}

void CAssetGrid::ResumeThumbnails() { m_thumbnails->StartProcessing(); }

void CAssetGrid::ShowAssets(const AssetGridQuery& query, const QString& searchText, bool offerAdd, bool offerAddAll,
                            bool offerRemove, bool excludeFirstLayout, AssetPack* pack, AssetPack* documentPack)
{
    StopAndClear();
    // No worker runs from here on, so the settings can be changed without a lock. All must be in
    // place before Restart starts the next one.
    m_assetType = query.assetType;
    m_selectionMode = query.selectionMode;
    m_dateFilter = query.dateFilter;
    m_grouping = query.grouping;
    m_letterByLetter = query.letterByLetter;
    m_searchText = searchText;
    m_offerAdd = offerAdd;
    m_offerAddAll = offerAddAll;
    m_offerRemove = offerRemove;
    m_excludeFirstLayout = excludeFirstLayout;
    m_pack = pack;
    m_documentPack = documentPack;
    Restart(kContentAssets);
}

void CAssetGrid::ShowPacks(const AssetGridQuery& query, const QString& searchText, bool offerAdd,
                           bool excludeFirstLayout)
{
    StopAndClear();
    // What the query does not decide for packs is set to a neutral value, or the settings of an
    // earlier ShowAssets would stay in force.
    m_assetType = -1;
    m_selectionMode = 0;
    m_dateFilter = query.dateFilter;
    m_grouping = query.grouping;
    m_letterByLetter = query.letterByLetter;
    m_searchText = searchText;
    m_offerAdd = offerAdd;
    m_offerAddAll = false;
    m_offerRemove = false;
    m_excludeFirstLayout = excludeFirstLayout;
    m_pack = nullptr;
    m_documentPack = nullptr;
    Restart(kContentPacks);
}

void CAssetGrid::AddOnlineAsset(const QString& packName, int type, int index)
{
    // The worker object stays after its fill has ended, until StopFill, so later hits can still be
    // added. Filter 0 shows everything and 8 the never used, where online items are filed; filters
    // 1 to 7 leave them out.
    if (!m_worker || (m_dateFilter != 0 && m_dateFilter != AssetGridBuckets::kNeverUsed))
        return;
    for (const auto& designer : OnlineCatalogue::GetInstance().GetDesigners()) {
        if (!designer)
            continue;
        for (const auto& pack : designer->GetPacks()) {
            if (pack && pack->GetName() == packName) {
                m_worker->AddOnlineHit(*pack, type, index);
                return;
            }
        }
    }
}

void CAssetGrid::Restart(int content)
{
    m_content = content;
    // Raised before the new worker starts, so that no end it reports can carry the number of the
    // old run.
    ++m_fillRun;
    m_worker = std::make_unique<CAssetGridThread>(*this);
    m_worker->Start();
    m_thumbnails->StartProcessing();
}

void CAssetGrid::PostFillState(bool completed)
{
    // The number is taken when the end is posted and compared again on delivery. If fill 3 is
    // stopped and fill 4 started before the call arrives, 3 no longer equals 4 and the listeners
    // hear nothing. After a mere StopAndClear the number still fits and they are told.
    const int run = m_fillRun;
    QMetaObject::invokeMethod(
        this,
        [this, run, completed] {
            if (run != m_fillRun)
                return;
            // A copy, because a listener may add another one while the loop runs.
            const auto listeners = m_fillStateListeners;
            for (const FillStateListener& listener : listeners)
                listener(completed);
        },
        Qt::QueuedConnection);
}

void CAssetGrid::MarkSelected(CGridCategoryCell* cell)
{
    if (cell)
        SetCurSel(cell, false, true, false);
}

long CAssetGrid::SendNotify(int code, CGridCategoryCell* cell, const QPoint& clientPoint)
{
    // The click that mouseReleaseEvent sends outside editing is made without the lock, so it must
    // take the direct path; an Unlock there would have no Lock to match.
    const bool editingClick = m_editing && (code == kNotifyCellClicked || code == kNotifyContextMenu);
    if (code != kNotifyButton && !editingClick)
        return CGridCategoryCtrl::SendNotify(code, cell, clientPoint);
    // The grid's release handler holds its lock once while it tells of a button, or of a click while editing.
    Unlock();
    const long result = CGridCategoryCtrl::SendNotify(code, cell, clientPoint);
    Lock();
    return result;
}

void CAssetGrid::mousePressEvent(QMouseEvent* event)
{
    if (m_editing) {
        m_clicked = nullptr;
        CGridCategoryCtrl::mousePressEvent(event);
        return;
    }
    CGridCategoryCell* cell = nullptr;
    {
        const AssetGridLock lock(*this);
        // Only the left button looks for a cell; other buttons leave it null and go to the base
        // grid, as presses on categories do. The lock ends with this block, before the base
        // handler is called.
        cell = event->button() == Qt::LeftButton ? HitTest(event->position().toPoint()) : nullptr;
    }
    if (!cell || cell->IsCategory()) {
        m_clicked = nullptr;
        CGridCategoryCtrl::mousePressEvent(event);
        return;
    }
    // Item cells are chosen one by one: a click turns the cell's choice over, whatever else is chosen.
    const AssetGridLock lock(*this);
    m_clicked = cell;
    // Only assets are chosen by a press. A pack cell keeps its state and is merely remembered for
    // the click.
    if (m_content == kContentAssets) {
        if (cell->IsSelected())
            Deselect(cell, false);
        else
            SetCurSel(cell, false, true, false);
    }
    FakeLastPressed(cell);
}

void CAssetGrid::mouseReleaseEvent(QMouseEvent* event)
{
    CGridCategoryCell* clicked = m_clicked;
    // Taken and cleared at once, so that one press gives at most one click, even if the owner
    // clears the grid in answer to it.
    m_clicked = nullptr;
    if (!clicked || event->button() != Qt::LeftButton) {
        CGridCategoryCtrl::mouseReleaseEvent(event);
        return;
    }
    CGridCategoryCell* cell = nullptr;
    {
        const AssetGridLock lock(*this);
        // A release over another cell, or over none, sends no click.
        cell = HitTest(event->position().toPoint());
    }
    // The owner hears of the click without the grid's lock, so that it may lock packs first.
    if (cell == clicked)
        SendNotify(kNotifyCellClicked, cell, event->position().toPoint());
}

void CAssetGrid::mouseMoveEvent(QMouseEvent* event)
{
    CGridCategoryCtrl::mouseMoveEvent(event);
    CGridCategoryCell* cell = nullptr;
    {
        const AssetGridLock lock(*this);
        cell = HitTest(event->position().toPoint());
    }
    if (cell && cell->IsCategory())
        cell = nullptr;
    // Every move onto another cell starts the rest again; moving within the cell does not.
    if (cell == m_resting && m_hoverTimer->isActive())
        return;
    // OnHoverRest clears m_resting, so a further move on the same cell counts as a new arrival and
    // starts another rest. With a button held the timer is stopped, so a drag raises no hover.
    m_resting = cell;
    if (cell && !event->buttons())
        m_hoverTimer->start();
    else
        m_hoverTimer->stop();
}

void CAssetGrid::leaveEvent(QEvent* event)
{
    CGridCategoryCtrl::leaveEvent(event);
    m_hoverTimer->stop();
    m_resting = nullptr;
}

void CAssetGrid::OnHoverRest()
{
    CGridCategoryCell* cell = m_resting;
    m_resting = nullptr;
    if (!cell || !onCellHovered)
        return;
    {
        // Still the cell under the cursor (a fill may have replaced the grid's cells since).
        const AssetGridLock lock(*this);
        // The stored pointer is only compared, not followed, until the hit test has returned the
        // same one, for the cell may be gone by now.
        if (HitTest(mapFromGlobal(QCursor::pos())) != cell)
            return;
    }
    // The grid's lock is released by now, so the owner may take a pack's lock, which comes first
    // in the lock order.
    onCellHovered(cell);
}
