/*
 * Holds a queue of items waiting to go onto the page and turns a click or a drag into the
 * insertion of the current one. StartPicturePlacement and StartPlacing fill the queue, and
 * ShowPlacementList opens the thumbnail list once two or more items wait. A press starts a
 * CPlaceDrag, whose rectangle feeds the overlay and the status text and goes to place() on
 * release. The queue, m_currentIndex and the list have to change together, because the list's
 * positions are queue indices. Pictures leaving the queue unplaced go through
 * releaseUnusedPictures, which needs m_document still set.
 */
#include "tools/PlaceMt.h"
#include "tools/PlacePictures.h"

#include "dialogs/InsertPictureListDialog.h"
#include "document/CmdGroupScope.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/ResourceManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/kernel/Verify.h"
#include "units/Units.h"
#include "document/Selection.h"
#include "document/SelectionFeedback.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewImportHost.h"
#include "tools/ToolDrag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr UINT kPlaceCursor = 140;
constexpr UINT kPlaceCentreHint = 984;
constexpr UINT kPlaceNextToolCommand = 32877;
// One inch: the size of something placed by a click that has no size of its own.
constexpr int kPlaceDefaultSide = 72000;
// Units of one pixel at 96 dpi: Alt-click places objects at their size as pixels.
constexpr int kPlaceUnitsPerPixel = 750;
constexpr COLORREF kPlaceFeedbackColour = RGB(0, 0x60, 0xFF);

// The picture a queued placeable would add, if it is one.
CPtr<OrvexGDI::DocResource> placedPictureResource(const CPlaceable* placeable)
{
    const auto* objects = dynamic_cast<const CPlaceableBaseDo*>(placeable);
    if (!objects || objects->GetObjects().empty())
        return nullptr;
    // Only the first object decides: a placeable that starts with something else counts as no
    // picture, even when a bitmap follows.
    const auto* picture = dynamic_cast<const CNewBitmapDo*>(objects->GetObjects().front().get());
    return picture ? picture->GetResource() : nullptr;
}

// What the Picture List shows of a queued item: its picture shrunk to a thumbnail; null for what is no picture.
CPtr<OrvexGDI::CLtBitmap> placedPictureThumbnail(const CPlaceable* placeable)
{
    constexpr int kPlaceThumbnailSide = 128;
    const CPtr<OrvexGDI::DocResource> resource = placedPictureResource(placeable);
    const auto* bitmap = dynamic_cast<const OrvexGDI::BitmapResource*>(resource.get());
    // A resource of another kind, or one without pixels, leaves this null, and the caller then
    // gets a null thumbnail.
    const CPtr<OrvexGDI::CLtBitmap> full = bitmap ? bitmap->GetLtBitmap() : nullptr;
    if (!full || !full->IsValid())
        return nullptr;
    // A copy: the list never holds on to the document's own pixels.
    CPtr<OrvexGDI::CLtBitmap> thumbnail = OrvexGDI::CLtBitmap::FromImage(full->ToImage());
    if (thumbnail)
        thumbnail->GenerateThumbnail(CSize(kPlaceThumbnailSide, kPlaceThumbnailSide), false);
    return thumbnail;
}

} // namespace

CPlaceMt::CPlaceMt() = default;

CPlaceMt::~CPlaceMt()
{
    // Done here, while the queue and the list still exist: destroying the members alone would drop
    // the items without releasing their pictures.
    ClearPlacements();
}

void CPlaceMt::closePlacementList()
{
    if (m_pictureList)
        m_pictureList->Close();
}

// ---- The queue ----

void CPlaceMt::StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size, int value)
{
    // Must come first: it also resets m_document, so that AddPlacement binds the new queue to the
    // document of the current view.
    ClearPlacements();
    AddPlacement(std::move(placeable), size, value);
    ShowPlacementList();
}

void CPlaceMt::AddPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size, int value)
{
    if (!placeable)
        return;
    // Taken with the first item and kept until ClearPlacements, so that the release later goes to
    // the document the pictures were queued for.
    if (!m_document)
        m_document = GetDocument();
    m_queue.push_back(PlacementItem{std::move(placeable), size, value});
    int feedback = MouseFeedback::None;
    // With an empty queue the hit mode was None. Testing again at the last mouse point switches it
    // to ToolArea without waiting for the mouse to move.
    if (GetView())
        HitTest(0, ClientToTile(m_lastMousePoint), feedback);
    UpdateFeedback(MouseFeedback::Tracking);
}

void CPlaceMt::ShowPlacementList()
{
    // A single item needs no choice. Index -1 makes GetCurrentItem and takeCurrent fall back to
    // the front of the queue.
    if (m_queue.size() < 2) {
        m_currentIndex = -1;
        closePlacementList();
        return;
    }
    // The first item is current until another is chosen in the list.
    m_currentIndex = 0;
    // Built once and refilled afterwards. The hook captures this, which holds because the tool
    // owns the dialog.
    if (!m_pictureList) {
        m_pictureList = std::make_unique<CInsertPictureListDialog>();
        m_pictureList->SetChoiceHook([this](int index) { SetCurrentIndex(index); });
    }
    std::vector<CPtr<OrvexGDI::CLtBitmap>> thumbnails;
    // Items that are no picture add a null entry instead of being skipped; otherwise the index
    // chosen in the list would name a different queue item.
    for (const PlacementItem& item : m_queue)
        thumbnails.push_back(placedPictureThumbnail(item.placeable.get()));
    CVantilView* view = GetView();
    m_pictureList->Fill(thumbnails, view ? view->GetWidget() : nullptr);
}

void CPlaceMt::SetCurrentIndex(int index)
{
    // With three items queued, 2 is kept while 3 or -1 becomes 0; with an empty queue the result
    // is -1.
    m_currentIndex = (index >= 0 && index < GetPlacementCount()) ? index : (m_queue.empty() ? -1 : 0);
    if (m_pictureList && m_pictureList->IsListVisible())
        m_pictureList->SelectItem(m_currentIndex);
}

// The result points into m_queue and must not be kept across takeCurrent or ClearPlacements, which
// remove entries.
const PlacementItem* CPlaceMt::GetCurrentItem() const
{
    if (m_queue.empty())
        return nullptr;
    if (m_currentIndex >= 0 && m_currentIndex < GetPlacementCount())
        return &m_queue[size_t(m_currentIndex)];
    return &m_queue.front();
}

int CPlaceMt::GetCurrentItemValue() const
{
    const PlacementItem* item = GetCurrentItem();
    return item ? item->value : 0;
}

void CPlaceMt::ClearPlacements()
{
    // The items move to a local first, so the queue already counts as empty while the list closes
    // and the pictures are released.
    std::deque<PlacementItem> items;
    items.swap(m_queue);
    m_currentIndex = -1;
    closePlacementList();
    // The placeables go first: a picture they hold no longer counts as used once they are gone.
    releaseUnusedPictures(items);
    // Reset last, because releaseUnusedPictures reaches the resource manager through this pointer.
    m_document = nullptr;
}

void CPlaceMt::releaseUnusedPictures(const std::deque<PlacementItem>& items)
{
    std::vector<CPtr<OrvexGDI::DocResource>> pictures;
    // Items that hold no picture give a null resource and are passed over.
    for (const PlacementItem& item : items)
        if (CPtr<OrvexGDI::DocResource> resource = placedPictureResource(item.placeable.get()))
            pictures.push_back(resource);
    CResourceManager* resources = m_document ? m_document->GetResourceManager() : nullptr;
    if (!resources || pictures.empty())
        return;
    // A picture of the same file already placed is in use and stays.
    resources->RemoveOrphanResources(CResourceManager::ResourceList(pictures.begin(), pictures.end()));
}

std::unique_ptr<CPlaceable> CPlaceMt::takeCurrent()
{
    if (m_queue.empty())
        return nullptr;
    // The same fallback as in GetCurrentItem, so the item taken is the one the status text
    // described.
    size_t index = 0;
    if (m_currentIndex >= 0 && m_currentIndex < GetPlacementCount())
        index = size_t(m_currentIndex);
    // Moved out before the erase, which would otherwise destroy the placeable along with its
    // entry.
    std::unique_ptr<CPlaceable> placeable = std::move(m_queue[index].placeable);
    m_queue.erase(m_queue.begin() + std::ptrdiff_t(index));
    // Taking one of three leaves two and makes the first current; taking one of two leaves a
    // single item and index -1, which still means the front.
    m_currentIndex = m_queue.size() >= 2 ? 0 : -1;
    if (m_queue.empty())
        closePlacementList();
    else if (m_pictureList && m_pictureList->IsListVisible())
        m_pictureList->RemoveCurrent();
    return placeable;
}

// ---- Switching and cancelling ----

void CPlaceMt::OnDeactivate()
{
    // The view also deactivates the tool around a change of the selection: the queue stays.
    m_feedbackRect.SetRectEmpty();
    CBaseMt::OnDeactivate();
}

void CPlaceMt::OnToolChange(IViewMouseTool* next)
{
    // Choosing the place tool again passes this tool itself as next, and the queue then survives.
    if (next != this)
        ClearPlacements();
    CBaseMt::OnToolChange(next);
}

void CPlaceMt::OnCancelMode()
{
    // Cancelling works in two stages: during a press or drag it ends only that gesture and keeps
    // the queue; with no gesture running it empties the queue and the selection.
    if (IsDragging() || IsPressPending()) {
        CBaseMt::OnCancelMode();
        return;
    }
    if (!m_queue.empty()) {
        ClearPlacements();
        if (CSelection* selection = GetSelection())
            selection->RemoveAll();
    }
    m_feedbackRect.SetRectEmpty();
    CBaseMt::OnCancelMode();
}

// ---- Hit test and the placement drag ----

void CPlaceMt::HitTest(UINT, const CPoint& point, int& feedback)
{
    feedback = MouseFeedback::ReadOut | MouseFeedback::StatusText;
    SetHitPoint(point);
    // Mode None sends the cursor, status text and drag geometry back to the base tool, since there
    // is nothing to place.
    if (m_queue.empty()) {
        SetHitMode(HitMode::None);
        return;
    }
    // While dragging, the mode must stay ToolAreaDrag: UpdateDragRects copies the rectangle to the
    // overlay only in that mode.
    SetHitMode(IsDragging() ? HitMode::ToolAreaDrag : HitMode::ToolArea);
}

void CPlaceMt::OnButtonDown(UINT flags, const CPoint& point)
{
    CVantilView* view = GetView();
    if (!view || m_queue.empty())
        return;
    // Checked at the press, so that no rectangle is dragged out on a layer that would not take the
    // item.
    if (!view->CheckCurrentLayerEditableAt(point))
        return;
    SetHitMode(HitMode::ToolArea);
    BeginDragInMode(HitMode::ToolAreaDrag, flags, point);
}

// One gesture from press to release. Start fixes the spread and the natural size, Move refreshes
// m_placeRect, and Finish passes it to place(), or the click rectangle if the drag was too small.
class CPlaceMt::CPlaceDrag : public CToolDrag {
public:
    explicit CPlaceDrag(CPlaceMt& tool) : m_tool(tool) {}

    void Start() override
    {
        const PlacementItem* item = m_tool.GetCurrentItem();
        m_naturalSize = item ? item->size : CSize();
        m_tool.m_feedbackRect.SetRectEmpty();
        // The spread is fixed at the press. A drag that ends over another spread still places on
        // this one, in its coordinates.
        m_tool.m_spread = m_tool.GetSpreadIndexAt(m_tool.GetDragStart());
    }

    void Move(UINT flags) override
    {
        CRect rect;
        // The item keeps its own proportions (Shift frees them while the aspect lock is on).
        m_tool.GetDragRect(rect, flags, &m_naturalSize);
        m_placeRect = rect;
        // Has to follow the assignment above: it reads m_placeRect back through GetPlacementRect
        // to refresh the overlay.
        m_tool.UpdateDragRects();
    }

    void Finish(UINT) override
    {
        const PlacementItem* item = m_tool.GetCurrentItem();
        CVantilView* view = m_tool.GetView();
        if (!item || !view)
            return;
        CRect dragged;
        m_tool.GetDragRectTile(dragged);
        // Click or drag is decided by the size on screen, so the same movement counts alike at any
        // zoom.
        if (m_tool.IsTooSmallOnScreen(dragged))
            m_placeRect = m_tool.clickRect(*item);
        // The rectangle is copied out and both stored ones are emptied before place() runs, so the
        // overlay has nothing of the finished drag left to draw.
        const CRect rect = std::exchange(m_placeRect, CRect());
        m_tool.m_feedbackRect.SetRectEmpty();
        m_tool.place(*view, rect);
    }

    const CRect& GetRect() const { return m_placeRect; }

private:
    CPlaceMt& m_tool;
    CSize m_naturalSize;
    CRect m_placeRect;   // spread coordinates
};

std::unique_ptr<CToolDrag> CPlaceMt::MakeDrag(int hitMode)
{
    if (hitMode == HitMode::ToolAreaDrag)
        return std::make_unique<CPlaceDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

CRect CPlaceMt::GetPlacementRect() const
{
    const auto* drag = dynamic_cast<const CPlaceDrag*>(GetDrag());
    return drag ? drag->GetRect() : CRect();
}

CRect CPlaceMt::clickRect(const PlacementItem& item) const
{
    CSize size = item.size;
    if (IsAltDown()) {
        if (const auto* objects = dynamic_cast<const CPlaceableBaseDo*>(item.placeable.get())) {
            const CRect bounds = objects->GetBounds();
            // The numbers of the bounds are read as pixels: 640 x 480 gives 480000 x 360000 units,
            // about 6.67 x 5 inches.
            size = CSize(bounds.Width() * kPlaceUnitsPerPixel, bounds.Height() * kPlaceUnitsPerPixel);
        }
    }
    // One missing side replaces both: 5000 x 0 becomes 72000 x 72000, not 5000 x 72000.
    if (size.cx < 1 || size.cy < 1)
        size = CSize(kPlaceDefaultSide, kPlaceDefaultSide);
    CPoint at = m_dragStart;
    // The press point is in tile coordinates, while the rectangle must be in those of the drag's
    // spread.
    GetTileToSpreadTransform(m_spread, false).ApplyTo(at);
    return CRect(at.x, at.y, at.x + size.cx, at.y + size.cy);
}

// Needs a non-empty queue, as the item taken is used without a null test. Finish sees to that
// through GetCurrentItem, and AddPlacement never queues a null placeable.
void CPlaceMt::place(CVantilView& view, const CRect& rect)
{
    // Read before the tool is switched below: a change to another tool runs ClearPlacements, which
    // sets m_document to null.
    CVantilDoc* document = m_document ? m_document : GetDocument();
    std::unique_ptr<CPlaceable> placeable = takeCurrent();
    const int spread = m_spread;
    // Placing the last one hands the view back to the tool before; that does not touch the item taken out.
    const bool last = m_queue.empty();
    if (last)
        SendMainFrameCommand(kPlaceNextToolCommand);
    placeable->SetPaste(false);
    bool placed = false;
    if (document) {
        // One undo step, whatever the placeable inserts.
        CImportSelection added(view);
        {
            // The inner block closes the command group before the added objects are selected.
            const CCmdGroupScope group(document);
            placed = placeable->Place(&view, spread, rect, -1);
        }
        if (placed)
            added.SelectAdded();
    }
    if (!placed) {
        // A picture that did not go in must not stay behind in the document's resources.
        std::deque<PlacementItem> failed;
        // Wrapped in a queue of one because releaseUnusedPictures takes a queue; it reads no size
        // or value.
        failed.push_back(PlacementItem{std::move(placeable), CSize(), 0});
        CVantilDoc* keep = m_document;
        // The release works on m_document, which the tool switch may have cleared, so the document
        // saved at the start is lent to it and the member put back afterwards.
        m_document = document;
        releaseUnusedPictures(failed);
        m_document = keep;
    }
}

// ---- Feedback ----

void CPlaceMt::UpdateDragRects()
{
    CBaseMt::UpdateDragRects();
    if (m_hitMode == HitMode::ToolAreaDrag)
        m_feedbackRect = GetPlacementRect();
}

CRect CPlaceMt::GetFeedbackBounds() const
{
    CRect bounds = CBaseMt::GetFeedbackBounds();
    // Without a rectangle, or before the first drag has set a spread, the overlay adds nothing to
    // the base's area.
    if (m_feedbackRect.IsRectEmpty() || m_spread < 0)
        return bounds;
    CRect tile = m_feedbackRect;
    GetSpreadToTileTransform(m_spread, true).ApplyToMaxRect(tile);
    tile.NormalizeRect();
    const int grow = PixelsToTile(2);
    // Two pixels of margin keep the one-pixel outline inside the area that is repainted.
    tile.InflateRect(grow, grow);
    bounds.UnionRect(bounds, tile);
    return bounds;
}

void CPlaceMt::RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context)
{
    if (!context || m_feedbackRect.IsRectEmpty() || m_spread < 0)
        return;
    const O2DLtGeneral toTile = GetSpreadToTileTransform(m_spread, true);
    CPoint corners[4] = {m_feedbackRect.TopLeft(), CPoint(m_feedbackRect.right, m_feedbackRect.top),
                         m_feedbackRect.BottomRight(), CPoint(m_feedbackRect.left, m_feedbackRect.bottom)};
    // Each corner is transformed by itself, so the outline stays true even if the transform turns
    // the rectangle.
    for (CPoint& corner : corners)
        toTile.ApplyTo(corner);
    CPenSession pen(*context, MakePtr<CGDIPen>(kPlaceFeedbackColour, BYTE(255), double(PixelsToTile(1))));
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the outline: after corner 3 comes corner 0.
        context->MoveTo(corners[i]);
        context->LineTo(corners[(i + 1) % 4]);
    }
    // The corners run round the rectangle from the top left, so 0 to 2 and 3 to 1 are its
    // diagonals.
    context->MoveTo(corners[0]);
    context->LineTo(corners[2]);
    context->MoveTo(corners[3]);
    context->LineTo(corners[1]);
}

bool CPlaceMt::GetCursor(HCURSOR& out) const
{
    if (m_hitMode == HitMode::ToolArea || m_hitMode == HitMode::ToolAreaDrag) {
        out = LoadCursor(kPlaceCursor);
        return true;
    }
    return CBaseMt::GetCursor(out);
}

bool CPlaceMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    if (m_hitMode != HitMode::ToolArea && m_hitMode != HitMode::ToolAreaDrag)
        return CBaseMt::GetStatusText(out, frame);
    out.clear();
    const PlacementItem* item = GetCurrentItem();
    if (!item)
        return true;
    const QString description = item->placeable->GetDescription();
    // A press that has not moved yet has an empty rectangle and falls to the other branch, which
    // shows the mouse position instead.
    if (const CRect placing = GetPlacementRect(); m_hitMode == HitMode::ToolAreaDrag && !placing.IsRectEmpty()) {
        CRect ruler = placing;
        GetRulerZeroTransform().ApplyToMaxRect(ruler);
        ruler.NormalizeRect();
        FormatUnitString(out, u"%s: %r", {description, RECT{ruler.left, ruler.top, ruler.right, ruler.bottom}});
    } else {
        CPoint at = ClientToTile(m_lastMousePoint);
        if (GetView()) {
            // The point goes from client to tile, then to the spread under the mouse, then to the
            // rulers' zero; the order matters, as each transform expects the result of the one
            // before.
            GetTileToSpreadTransform(GetView()->GetSpreadIndexAt(at), true).ApplyTo(at);
            GetRulerZeroTransform().ApplyTo(at);
        }
        FormatUnitString(out, u"%s: %p", {description, POINT{at.x, at.y}});
    }
    out += QStringLiteral(". ") + LoadResString(kPlaceCentreHint);
    return true;
}

bool CPlaceMt::GetDragGeometry(SelectionFeedback& out) const
{
    if (m_hitMode != HitMode::ToolArea && m_hitMode != HitMode::ToolAreaDrag)
        return CBaseMt::GetDragGeometry(out);
    // Returning true without setting anything still answers the question, so the base's geometry
    // is not used.
    if (m_spread < 0)
        return true;
    out.Set(m_spread, GetPlacementRect(), O2DLtGeneral());
    return true;
}

// ---- Inserting pictures from files ----

int StartPicturePlacement(CVantilView& view, const QStringList& paths)
{
    CVantilDoc* document = view.GetDocument();
    if (!document || paths.isEmpty())
        return 0;
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    // The list gets a raw pointer to the spread; the CPtr declared before it outlives the list and
    // keeps the spread alive.
    PictureImportList pictures(document, spread.get());
    pictures.Files() = paths;
    pictures.ImportAll();
    PictureImportList::ReportRefusedPictures(pictures.GetRefusedFiles());
    return StartPlacing(view, pictures);
}

int StartPlacing(CVantilView& view, PictureImportList& pictures)
{
    if (pictures.Placements().empty())
        return 0;
    view.OnCmdMsg(CPlaceMt::kCommand, CN_COMMAND, nullptr, nullptr);
    auto* place = dynamic_cast<CPlaceMt*>(view.GetMouseTool());
    // If the command did not make the place tool current, nothing has been moved yet and the list
    // keeps its placements.
    if (!OC_VERIFY(place))
        return 0;
    // The tool may already have been current with items waiting; those go before the new ones are
    // added.
    place->ClearPlacements();
    for (PictureImportList::Placement& placement : pictures.Placements())
        place->AddPlacement(std::move(placement.placeable), placement.size, 0);
    place->ShowPlacementList();
    return place->GetPlacementCount();
}
