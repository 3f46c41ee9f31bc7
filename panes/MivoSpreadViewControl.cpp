/*
 * Fills a strip with one item for each spread of a document, masters in the balcony row and the
 * others in the main row, which ends with an add-page item if the document's model allows new
 * pages. Preview requests go to the document's preview manager and come back through a callback
 * that finds the item by its cache entry and repaints it. Scrolling aborts the previews, and a
 * timer notices when the strip has come to rest. A press, move and release together decide whether
 * a name is edited, and the edit ends in a command on the document. Document positions count
 * masters and main-row positions don't, so the two must be converted.
 */
#include "panes/MivoSpreadViewControl.h"

#include "commands/CmdSpreadPropertiesChange.h"
#include "document/ImageManager.h"
#include "document/PreviewCacheManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PreviewCacheInfo.h"
#include "panes/SpreadDragWindow.h"
#include "platform/ui/OUIInPlaceEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTimerEvent>

#include <cmath>

#include <utility>

namespace {

// A document that has no model yet counts as one that can't take pages.
bool canAddPages(const CVantilDoc& document)
{
    const CVnDocModel* model = document.GetDocModel();
    return model && model->CanAddPages();
}

// The pictures of the add-page item, background first; a skin without them gets a drawn plus.
void drawAddPagePictures(QPainter& painter, const QRect& rect, bool hover)
{
    const char* state = hover ? "Hover" : "Normal";
    bool drawn = false;
    for (const char* layer : {"Background", "Foreground"}) {
        const QImage image = ImageManager::Instance()->GetImage(
            QStringLiteral("Buttons/Panes/Page/Add %1 %2.png").arg(QLatin1String(layer), QLatin1String(state)));
        if (image.isNull())
            continue;
        // Each picture is centred by its own size and is not scaled to the rectangle.
        painter.drawImage(rect.center() - QPoint(image.width() / 2, image.height() / 2), image);
        drawn = true;
    }
    if (drawn)
        return;
    const QPalette palette;
    const QRect box = rect.adjusted(rect.width() / 5, rect.height() / 5, -rect.width() / 5, -rect.height() / 5);
    painter.setPen(QPen(palette.color(hover ? QPalette::Highlight : QPalette::Mid), 1, Qt::DashLine));
    painter.drawRect(box);
    // The arm is a quarter of the box's shorter side, at least 2 pixels. A 100 by 60 rectangle
    // gives a 60 by 36 box and so an arm of 9.
    const int arm = std::max(2, std::min(box.width(), box.height()) / 4);
    painter.setPen(QPen(palette.color(hover ? QPalette::Highlight : QPalette::WindowText), 2));
    painter.drawLine(box.center() - QPoint(arm, 0), box.center() + QPoint(arm, 0));
    painter.drawLine(box.center() - QPoint(0, arm), box.center() + QPoint(0, arm));
}

} // namespace

void MivoSpreadViewControl::AddPageInfo::Draw(QPainter& painter, const QRect& rect, int flags)
{
    drawAddPagePictures(painter, rect, (flags & kDrawHover) != 0);
}

MivoSpreadViewControl::MivoSpreadViewControl(QWidget* parent)
    : OUIStripCtrl(parent), m_addPage(std::make_unique<AddPageInfo>())
{
    SetItemGap(8);
}

// Cuts the ways back into this object before the items go: preview callbacks find the flag false,
// and the label editor loses the handler that captured this control. With the document null,
// StopPreviews returns at once inside Clear.
MivoSpreadViewControl::~MivoSpreadViewControl()
{
    *m_alive = false;
    if (m_labelEditor)
        m_labelEditor->SetEndHandler({});
    // The window may go after its document: the items are let go without asking the document anything.
    m_document = nullptr;
    Clear();
}

void MivoSpreadViewControl::SetDocument(CVantilDoc* document)
{
    if (document == m_document)
        return;
    m_document = document;
    Rebuild(false);
    if (isVisible())
        update();
}

// Builds the items anew in document order, so item pointers and positions held from before are no
// longer valid. With invalidate set, each spread's previews are invalidated too.
void MivoSpreadViewControl::Rebuild(bool invalidate)
{
    Clear();
    if (!m_document)
        return;
    const bool addable = canAddPages(*m_document);
    for (int index = 0; index < m_document->GetSpreadCount(); ++index) {
        const CPtr<CSpread> spread = m_document->GetSpread(index);
        if (!spread)
            continue;
        if (invalidate)
            spread->InvalidatePreviews();
        auto* item = new CSpreadCacheInfo(spread, this);
        if (spread->IsMasterSpread())
            AddItemToBalcony(item);
        else
            AddItem(item);
    }
    // Added after the loop so that it stands last and the positions of the main row's spreads
    // start at 0.
    if (addable)
        AddItem(m_addPage.get());
    UpdateScrollbar();
    update();
}

void MivoSpreadViewControl::Clear()
{
    // The add-page item outlives every rebuild.
    DetachItem(m_addPage.get());
    // The cache entries are collected from the items, so this has to run while the items are still
    // in the strip.
    StopPreviews();
    OUIStripCtrl::Clear();
}

// Gives null for the add-page item. The static cast holds because Rebuild puts nothing but spread
// items beside it; another kind of item would need a check here.
CSpreadCacheInfo* MivoSpreadViewControl::GetSpreadItem(int index, bool balcony) const
{
    OUIStripCtrlInfo* item = GetItem(index, balcony);
    return IsAddPageItem(item) ? nullptr : static_cast<CSpreadCacheInfo*>(item);
}

void MivoSpreadViewControl::SelectSpread(const CSpread* spread)
{
    if (!m_document || !spread)
        return;
    for (const bool balcony : {false, true})
        for (int i = 0; i < GetItemCount(balcony); ++i)
            if (const CSpreadCacheInfo* item = GetSpreadItem(i, balcony); item && item->GetSpread().get() == spread) {
                // The row passed here agrees with the row being searched because Rebuild places
                // spreads by the same master test.
                SetCurSel(i, spread->IsMasterSpread(), false);
                return;
            }
}

// Searches the main row alone, so a master spread gives -1, as does one without an item.
int MivoSpreadViewControl::PositionOfSpread(const CSpread* spread) const
{
    for (int i = 0; i < GetItemCount(false); ++i)
        if (const CSpreadCacheInfo* item = GetSpreadItem(i, false); item && item->GetSpread().get() == spread)
            return i;
    return -1;
}

// Turns a main-row position into a document index. With a master at index 0 and spreads A and B
// after it, A has position 0 but index 1.
int MivoSpreadViewControl::SpreadIndexAtPosition(int position) const
{
    const CSpreadCacheInfo* item = GetSpreadItem(position, false);
    return item && m_document ? m_document->GetSpreadIndex(item->GetSpread().get()) : -1;
}

// Call this after the document has moved the spread but before the strip has changed: the new
// place is read from the document, the old one from the items. If master, A, B, C becomes master,
// B, C, A, then A is found at position 0 and two shown spreads precede it, giving a move from 0 to
// 2. A moved master has no main-row position and is left alone.
void MivoSpreadViewControl::FollowSpreadMove(int fromIndex, int toIndex)
{
    if (!m_document)
        return;
    // The moved spread now stands at toIndex (or last); its item goes after the shown spreads before it.
    const int count = m_document->GetSpreadCount();
    const CPtr<CSpread> moved = m_document->GetSpread(std::clamp(toIndex, 0, count - 1));
    const int from = PositionOfSpread(moved.get());
    if (from < 0 || fromIndex < 0)
        return;
    int to = 0;
    for (const CPtr<CSpread>& spread : m_document->GetSpreads()) {
        if (spread == moved)
            break;
        if (spread && !spread->IsMasterSpread())
            ++to;
    }
    MoveItem(from, to);
}

// Aborts the work for the entries of both rows, whether or not they are in view. The manager isn't
// called when there are no entries.
void MivoSpreadViewControl::StopPreviews()
{
    if (!m_document)
        return;
    std::vector<CPreviewCacheInfo*> entries;
    for (const bool balcony : {false, true})
        for (int i = 0; i < GetItemCount(balcony); ++i)
            if (const CSpreadCacheInfo* item = GetSpreadItem(i, balcony))
                entries.push_back(item->GetCacheInfo());
    CPreviewCacheManager* manager = m_document->GetPreviewCacheManager();
    if (manager && !entries.empty())
        manager->AbortWorkers(entries, true);
}

void MivoSpreadViewControl::RequestPreview(CPreviewCacheInfo* entry)
{
    if (!m_document || !entry)
        return;
    // The callback may come after this control has gone. It holds only a weak pointer to the flag,
    // so an expired pointer or a false flag stops it before it touches the control.
    std::weak_ptr<bool> alive = m_alive;
    RequestObjectPreview(m_document->GetPreviewCacheManager(), entry,
                         [this, alive](CPreviewCacheInfo* done) {
                             if (const auto live = alive.lock(); live && *live)
                                 OnPreviewReady(done);
                         },
                         std::nullopt);
}

// Compares addresses without reading the entry, so an entry whose item went in a rebuild simply
// finds nothing and causes no repaint.
OUIStripCtrlInfo* MivoSpreadViewControl::findItemForCache(const CPreviewCacheInfo* entry) const
{
    for (const bool balcony : {false, true})
        for (int i = 0; i < GetItemCount(balcony); ++i)
            if (CSpreadCacheInfo* item = GetSpreadItem(i, balcony); item && item->GetCacheInfo() == entry)
                return item;
    return nullptr;
}

void MivoSpreadViewControl::OnPreviewReady(CPreviewCacheInfo* entry)
{
    if (!m_document)
        return;
    if (const OUIStripCtrlInfo* item = findItemForCache(entry))
        InvalidateItem(item);
}

namespace {

constexpr int kTwoPageSpread = 2;

// Where the item's rendered thumbnail stands in its rectangle; empty before a render was drawn.
QRect renderedThumbnailRect(const CSpreadCacheInfo& item, const QRect& itemRect)
{
    const QSize size = item.GetRenderedThumbnailSize();
    return size.isEmpty() ? QRect() : QRect(item.ThumbnailRect(itemRect).topLeft(), size);
}

} // namespace

// Picks the part of the item that is dragged: the whole item, its thumbnail or one page of a
// two-page spread. The add-page item fails the cast and gets no drag window.
std::unique_ptr<OUIDragWnd> MivoSpreadViewControl::CreateDragWindow(const QPoint& pressPoint, OUIStripCtrlInfo* item,
                                                                    const QRect& itemRect, OUIStripCtrl* strip)
{
    auto* spreadItem = dynamic_cast<CSpreadCacheInfo*>(item);
    if (!spreadItem)
        return nullptr;
    QRect rect = itemRect;
    int offset = 0;
    const CSpread* spread = spreadItem->GetSpread().get();
    if (spreadItem->IsFacingPagesEditable()) {
        if (const QRect thumb = renderedThumbnailRect(*spreadItem, itemRect); !thumb.isEmpty())
            rect = thumb;
        const int w = rect.width();
        if (spread && spread->GetPageCount() == kTwoPageSpread) {
            // A press within the centre zone takes the whole spread; left or right of it, that page.
            const int middle = itemRect.left() + itemRect.width() / 2;
            // The zone is half of about a third of the width, measured to each side of the item's
            // middle. For an item and thumbnail 90 wide starting at 0, middle is 45, zone 15 and
            // half 45: a press up to 30 takes the left page, from 60 the right page, and between
            // them the whole spread.
            const int zone = (int(std::lround(w / 3.0)) + 1) / 2;
            const int half = (w + 1) / 2;
            if (pressPoint.x() <= middle - zone) {
                rect.setWidth(half);
            } else if (pressPoint.x() >= middle + zone) {
                offset = half;
                // QRect's right edge is inclusive, hence the 1: with right at 89 and half 45, the
                // left edge becomes 45. An odd width rounds half up, so both pages then include
                // the middle column.
                rect.setLeft(rect.right() + 1 - half);
            }
        }
    }
    auto window = std::make_unique<SpreadDragWindow>(spreadItem, rect, strip);
    window->SetOffset(offset);
    return window;
}

// Narrows the caller's rectangle to the rendered thumbnail. It stays as passed in for the add-page
// item or before a first render.
void MivoSpreadViewControl::GetCaptureRect(int index, QRect& rect) const
{
    if (const auto* item = dynamic_cast<const CSpreadCacheInfo*>(GetItem(index, IsDragInBalcony())))
        if (const QRect thumb = renderedThumbnailRect(*item, rect); !thumb.isEmpty())
            rect = thumb;
}

void MivoSpreadViewControl::AttemptReArrange(const QPoint& point)
{
    // The flag works once: it swallows a single attempt and the next one goes through to the base
    // class.
    if (m_skipNextReArrange) {
        m_skipNextReArrange = false;
        return;
    }
    OUIStripCtrl::AttemptReArrange(point);
}

// The first call of a scroll aborts the previews, and each further call restarts the timer, so the
// timer fires only after a full period without another call. The ended call clears the state and
// repaints.
void MivoSpreadViewControl::OnScroll(bool ended)
{
    if (ended) {
        if (m_scrollTimer)
            killTimer(m_scrollTimer);
        m_scrollTimer = 0;
        m_scrolling = false;
        update();
        return;
    }
    if (!m_scrolling)
        StopPreviews();
    if (m_scrollTimer)
        killTimer(m_scrollTimer);
    m_scrollTimer = startTimer(kScrollTimerMs);
    m_scrolling = true;
    m_scrollPosition = GetScrollPos();
}

void MivoSpreadViewControl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_scrollTimer) {
        OUIStripCtrl::timerEvent(event);
        return;
    }
    // The strip stood still for a whole period: the visible items may render again.
    if (!m_scrolling || GetScrollPos() == m_scrollPosition)
        OnScroll(true);
    else
        m_scrollPosition = GetScrollPos();
}

void MivoSpreadViewControl::mousePressEvent(QMouseEvent* event)
{
    // The selection is noted before the base class handles the press, which may change it. Only a
    // press that leaves the selection as it was can arm renaming, so the click that selects a
    // spread doesn't also open its name.
    const int before = GetCurSel();
    const bool beforeInBalcony = IsCurSelInBalcony();
    OUIStripCtrl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || before != GetCurSel() || beforeInBalcony != IsCurSelInBalcony())
        return;
    const QRect current = GetItemRect(GetCurSel(), IsCurSelInBalcony());
    if (!current.isEmpty() && CSpreadCacheInfo::LabelRect(current).contains(event->position().toPoint()))
        m_renameArmed = true;
}

void MivoSpreadViewControl::mouseMoveEvent(QMouseEvent* event)
{
    OUIStripCtrl::mouseMoveEvent(event);
    // Moving with the left button down is taken as a drag, so the release won't open the editor.
    if (event->buttons() & Qt::LeftButton)
        m_renameArmed = false;
}

void MivoSpreadViewControl::mouseReleaseEvent(QMouseEvent* event)
{
    OUIStripCtrl::mouseReleaseEvent(event);
    if (m_renameArmed && GetSpreadItem(GetCurSel(), IsCurSelInBalcony()))
        openLabelEditor();
    m_renameArmed = false;
}

OUIInPlaceEdit* MivoSpreadViewControl::GetLabelEditor() const { return m_labelEditor.data(); }

void MivoSpreadViewControl::openLabelEditor()
{
    const CSpreadCacheInfo* item = GetSpreadItem(GetCurSel(), IsCurSelInBalcony());
    if (!item || !item->GetSpread() || m_labelEditor)
        return;
    auto* editor = new OUIInPlaceEdit(this);
    m_labelEditor = editor;
    // The spread is kept with the editor, so the new name goes to it even if the selection changes
    // during the edit.
    m_editedSpread = item->GetSpread();
    editor->SetEndHandler([this] { OnLabelEditEnd(); });
    editor->FastCreate(CSpreadCacheInfo::LabelRect(GetItemRect(GetCurSel(), IsCurSelInBalcony())),
                       item->GetSpread()->GetDisplayName(false, false));
    update();
}

void MivoSpreadViewControl::OnLabelEditEnd()
{
    OUIInPlaceEdit* editor = m_labelEditor;
    if (!editor)
        return;
    // Both members are cleared before the command runs, so a repeated end notification finds no
    // editor and can't rename twice.
    m_labelEditor = nullptr;
    const CPtr<CSpread> spread = std::exchange(m_editedSpread, nullptr);
    const QString name = editor->text();
    // An empty name would change nothing but still stand as an undo step.
    if (!editor->WasCancelled() && spread && !name.isEmpty() && name != spread->GetDisplayName(false, false)) {
        auto command = MakePtr<CCmdSpreadPropertiesChange>(m_document, spread);
        command->SetName(name);
        m_document->DoCommand(command);
    }
    // This runs from the editor's own end handler, so the editor must not be destroyed until
    // control has returned to the event loop.
    editor->deleteLater();
    update();
}
