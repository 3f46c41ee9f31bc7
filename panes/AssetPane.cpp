/*
 * Shows the assets of one kind from the document's own pack as a grid of thumbnails, and carries
 * them out to pages and new ones in. Refill builds one cell for each entry of the pack's list, so
 * a cell's index doubles as the asset's index in the pack; removing, dragging and dropping rely on
 * that. Grid notices arrive in onGridNotify, which runs a drag as BeginDrag, MoveDrag, then
 * EndDrag or CancelDrag around the shared m_dragIndex, m_dragGrab and m_dragWindow. Drops onto the
 * pane go through AddAssetsFromDrop, which turns objects into assets and broadcasts a hint that
 * makes panes of that kind refill through OnUpdatePane. Derived panes decide what a drop on a page
 * does by overriding DropOnView and CopyObjects.
 */
#include "panes/AssetPane.h"

#include "assets/Asset.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPreviewRendering.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "assets/RecentAssets.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/DroppedFiles.h"
#include "exchange/FilterManager.h"
#include "exchange/ImportMan.h"
#include "exchange/PictureKeywords.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "panes/AssetDragWnd.h"
#include "panes/AssetPlacement.h"
#include "panes/DockPaneButton.h"
#include "panes/PolaroidDragWindow.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "document/CommandRouting.h"
#include "document/ImageManager.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

using OrvexUiGdi::CBitmapCell;
using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

constexpr int kAssetPaneHintAssetsChanged = 34;
// A hint carrying this number instead of one asset type refills the pane whatever its kind; see
// OnUpdatePane.
constexpr int kAssetPaneAllTypes = 12;
// Given to the cell button in OnCreate and compared with GetLastButton in onGridNotify; the two
// uses must agree or Remove does nothing.
constexpr int kAssetPaneRemoveButtonId = 1;
constexpr UINT kAssetPaneAddText = 998;
constexpr UINT kAssetPaneRemoveTip = 2739;
constexpr UINT kAssetPaneNotAddedText = 2170;
constexpr UINT kAssetPaneGroupQuestion = 2171;
constexpr int kAssetPaneMinimumHeight = 114;


// One runner shared by all asset panes, handed out by reference so that the setter can replace it.
// As a function-local static it is built on first use, so it may be installed before any pane
// exists. Until then it is empty, and OnAddAssets tests for that because calling an empty
// std::function throws.
AssetPane::PackManagerRunner& assetPanePackManager()
{
    static AssetPane::PackManagerRunner runner;
    return runner;
}

// Shared and built on first use like the runner above. While none is installed, OnDragEnter
// refuses every drag.
AssetPane::DropTest& assetPaneDropTest()
{
    static AssetPane::DropTest test;
    return test;
}

// An asset without a preview gives a null image. MakeDragWindow tests the cell's bitmap for that
// and then makes no window.
QImage assetThumbnail(CAsset& asset)
{
    const CPtr<OrvexGDI::CLtBitmap> preview = asset.GetPreviewBitmap();
    return preview ? preview->ToImage() : QImage();
}

} // namespace

BEGIN_MESSAGE_MAP(AssetPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CVantilView* ViewOfWidget(QWidget* widget)
{
    // widgetAt gives the innermost widget, often a child of the view, so the search climbs the
    // parents until one belongs to a drawing view. A null widget skips the loop and gives null.
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* view = dynamic_cast<CVantilView*>(CWnd::FromWidget(at)))
            return view;
    }
    return nullptr;
}

QPoint ClientPointOf(CVantilView& view, const QPoint& screenPoint)
{
    const QWidget* viewport = view.GetViewport();
    // Without a viewport there is nothing to map against, and the screen point comes back
    // unchanged.
    return viewport ? viewport->mapFromGlobal(screenPoint) : screenPoint;
}

std::unique_ptr<CGridCategoryInfo> MakePaneGridCategory(int cellSize)
{
    auto category = std::make_unique<CGridCategoryInfo>();
    category->SetOpen(true);
    category->AddCategoryStyle(CGridCategoryInfo::kStyleEmphasised, true);
    category->AddCategoryStyle(CGridCategoryInfo::kStyleDraggable, true);
    category->SetCellWidth(cellSize);
    category->SetCellHeight(cellSize);
    return category;
}

// The pane's methods reach their cells through this one category. The count is tested before
// GetAt(0), so a grid that has no category yet gives null, and callers must check for it.
CGridCategoryInfo* PaneGridCells(const CGridCategoryCtrl* grid)
{
    if (!grid || grid->GetRoot().GetCount() == 0)
        return nullptr;
    return dynamic_cast<CGridCategoryInfo*>(grid->GetRoot().GetAt(0));
}

// Only the begin notice gets 1. Qt::ArrowCursor has the value 0, so the answer to a move is the
// same number as the answer to any other notice.
long PaneGridNotifyAnswer(int code)
{
    if (code == CGridCategoryCtrl::kNotifyDragBegin)
        return 1;
    return code == CGridCategoryCtrl::kNotifyDragMove ? Qt::ArrowCursor : 0;
}

// Measures the point against the picture's own rectangle when the cell is a bitmap cell, else
// against the whole row. With the content starting at x 10 and 80 wide, a press at x 30 gives (30
// - 10) / 80 = 0.25. Presses outside the content are clamped to 0 or 1, and a content without
// width or height gives 0 rather than a division by zero.
QPointF PaneGridGrab(const CGridCategoryCtrl& grid, CGridCategoryCell* cell, const QPoint& clientPoint)
{
    const QRect row = grid.GetRowRect(cell);
    const auto* bitmap = dynamic_cast<const CBitmapCell*>(cell);
    const QRect content = bitmap ? bitmap->GetContentHitRect(row) : row;
    const double x = content.width() > 0 ? double(clientPoint.x() - content.left()) / content.width() : 0.0;
    const double y = content.height() > 0 ? double(clientPoint.y() - content.top()) / content.height() : 0.0;
    return QPointF(std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0));
}

std::unique_ptr<CAssetDragWnd> MakePictureDragWindow(const QImage& picture, const QPointF& grab)
{
    const QImage shown = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The fractions become a pixel of the picture, which travels as the top-left corner of the
    // grab rectangle. A 100 by 80 picture held at (0.25, 0.5) gives (25, 40); CAssetDragWnd::Move
    // subtracts that, so with the pointer at (500, 300) the window stands at (475, 260).
    const QPoint held(int(grab.x() * shown.width()), int(grab.y() * shown.height()));
    return std::make_unique<CAssetDragWnd>(QRect(held, shown.size()), shown, QApplication::activeWindow(), true);
}

// The title string is found by adding the asset type's number to 50098, so type 3 reads string
// 50101. The order of the asset types and the string table must therefore change together.
AssetPane::AssetPane(const Kind& kind)
    : VNDockPane(kind.paneId, LoadResString(50098 + static_cast<UINT>(kind.type)), CSize(250, kAssetPaneMinimumHeight),
                 CSize(250, 250), CSize(1000, 1000)),
      m_kind(kind)
{
}

AssetPane::~AssetPane() = default;

void AssetPane::SetPackManagerRunner(PackManagerRunner runner) { assetPanePackManager() = std::move(runner); }

void AssetPane::SetDropTest(DropTest test) { assetPaneDropTest() = std::move(test); }

int AssetPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    GetDropTarget().Register(this);
    m_grid = new CGridCategoryCtrl(pane);
    m_grid->setObjectName(QString::number(m_kind.gridId));
    CGridCategoryInfo* cells = m_grid->AddCategory(MakePaneGridCategory(m_kind.cellSize));
    const QImage remove = ImageManager::Instance()->GetImage(QStringLiteral("Buttons/Clear Category.png"));
    m_grid->AddCellButton(remove, LoadResString(kAssetPaneRemoveTip), kAssetPaneRemoveButtonId, cells);
    // The handler does the work in onGridNotify but answers from the code alone, so the grid
    // learns nothing of whether a drag or a removal succeeded.
    m_grid->SetNotifyHandler([this](int code, CGridCategoryCell* cell, QPoint point) -> long {
        onGridNotify(code, cell, point);
        return PaneGridNotifyAnswer(code);
    });
    m_grid->show();
    m_addButton = new DockPaneButton(pane);
    m_addButton->SetStyle(DockPaneButton::kText);
    m_addButton->FastCreate(m_kind.addId, pane);
    m_addButton->setText(LoadResString(kAssetPaneAddText));
    m_addButton->show();
    // Comes last because Refill needs the category added above. It is virtual, and called here
    // rather than in the constructor it reaches the override of a derived pane.
    Refill();
    return 0;
}

void AssetPane::OnSize(UINT, int cx, int cy)
{
    // A size notice that comes before OnCreate has made the grid is passed over, as is an empty
    // size.
    if (cx <= 0 || cy <= 0 || !m_grid)
        return;
    const QSize add = m_addButton->sizeHint();
    // Without a left button this is QSize(), whose height is -1, so the maximum below settles on
    // the Add button's height.
    const QSize left = m_leftButton ? m_leftButton->sizeHint() : QSize();
    const int h = std::max(add.height(), left.height());
    // The grid gives up the button height plus 10 pixels, 5 above the buttons and 5 below. With cy
    // 250 and buttons 30 high, the grid is 210 high and the buttons run from 215 to 245. The
    // maximum with 0 keeps a very low pane from giving a negative height.
    m_grid->setGeometry(0, 0, cx, std::max(0, cy - h - 10));
    m_addButton->setGeometry(cx - add.width() - 5, cy - h - 5, add.width(), h);
    if (m_leftButton)
        m_leftButton->setGeometry(5, cy - h - 5, left.width(), h);
}

int AssetPane::GetCellCount() const
{
    const CGridCategoryInfo* cells = PaneGridCells(m_grid);
    return cells ? cells->GetCount() : 0;
}

CPtr<CAsset> AssetPane::GetAssetAt(int index) const
{
    DocumentAssetPack* pack = GetDocument() ? GetDocumentAssetPack(*GetDocument()) : nullptr;
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (!pack || index < 0)
        return nullptr;
    return pack->GetAsset(m_kind.type, static_cast<size_t>(index), false);
}

void AssetPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    if (hint != kAssetPaneHintAssetsChanged)
        return;
    const auto* changed = dynamic_cast<const CAssetsChangedHint*>(hintObject);
    // Without a CAssetsChangedHint object nothing says which kind changed, so the pane refills in
    // any case.
    if (changed) {
        // Only a hint for exactly this kind brings the pane to the front; one for all types (12)
        // refills it where it is. The front pane is compared first so that a pane already in front
        // is left alone.
        if (changed->m_reveal && changed->m_assetType == static_cast<int>(m_kind.type))
            if (OUI::Dock::Shed* shed = GetShed(); shed && shed->GetFrontPane() != this)
                shed->BringPaneToFront(this);
        if (changed->m_assetType != static_cast<int>(m_kind.type) && changed->m_assetType != kAssetPaneAllTypes)
            return;
    }
    Refill();
    // Counted after Refill, since the last cell to scroll to is one of the new cells.
    const int count = GetCellCount();
    if (count > 0 && changed && changed->m_scrollToLast)
        m_grid->EnsureVisible(m_grid->GetAt(PaneGridCells(m_grid), count - 1));
}

void AssetPane::Refill()
{
    CGridCategoryInfo* cells = PaneGridCells(m_grid);
    if (!cells)
        return;
    // Cleared before the pack is looked up, so a pane that has lost its document shows an empty
    // grid instead of the old assets.
    m_grid->ClearCategory(cells);
    DocumentAssetPack* pack = GetDocument() ? GetDocumentAssetPack(*GetDocument()) : nullptr;
    if (!pack)
        return;
    const std::vector<CPtr<CAsset>> assets = ListAssets(*pack, m_kind.type, false);
    for (const CPtr<CAsset>& asset : assets) {
        // A null entry still takes its place, so that cell ids stay table indexes.
        auto cell = std::make_unique<CBitmapCell>(asset ? asset->GetOriginLabel() : QString(), false);
        if (OC_VERIFY(asset))
            cell->SetBitmap(assetThumbnail(*asset));
        m_grid->AddCell(std::move(cell), cells);
    }
    m_grid->update();
}

// The Add button's id differs from kind to kind, so it is compared at run time instead of standing
// in the message map. Other ids and codes go on to the base class.
BOOL AssetPane::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (code != CN_COMMAND || !m_addButton || int(id) != m_kind.addId)
        return VNDockPane::OnCmdMsg(id, code, extra, handlerInfo);
    // With handlerInfo given, the route only asks whether a handler exists; TRUE answers that
    // without opening anything.
    if (!handlerInfo)
        OnAddAssets();
    return TRUE;
}

void AssetPane::OnAddAssets()
{
    CVantilDoc* document = GetDocument();
    if (!OC_VERIFY(document))
        return;
    if (assetPanePackManager())
        assetPanePackManager()(*document, m_kind.type);
}

void AssetPane::RemoveAssetAt(int index)
{
    DocumentAssetPack* pack = GetDocument() ? GetDocumentAssetPack(*GetDocument()) : nullptr;
    CGridCategoryInfo* cells = PaneGridCells(m_grid);
    if (!OC_VERIFY(pack && cells) || index < 0 || index >= cells->GetCount())
        return;
    // The pack goes first and the cell follows only when it agrees. Dropping the cell after a
    // refusal would shift the later cells and break the match between cell index and pack index.
    if (!pack->RemoveAsset(m_kind.type, static_cast<size_t>(index)))
        return;
    m_grid->RemoveCell(cells->GetAt(index));
}

void AssetPane::onGridNotify(int code, CGridCategoryCell* cell, const QPoint& clientPoint)
{
    CGridCategoryInfo* cells = PaneGridCells(m_grid);
    // No cell, or no category, gives -1. Double-click, button and drag begin need a real index;
    // the later drag notices work from the stored drag state and ignore it.
    const int index = cell && cells ? cells->IndexOf(cell) : -1;
    const QPoint screen = m_grid->mapToGlobal(clientPoint);
    switch (code) {
    case kNotifyDoubleClick:
        if (index >= 0)
            OnDoubleClickAsset(index);
        break;
    case kNotifyButton:
        if (index >= 0 && m_grid->GetLastButton() == kAssetPaneRemoveButtonId)
            RemoveAssetAt(index);
        break;
    case kNotifyDragBegin: {
        if (index < 0)
            break;
        // Where in the thumbnail the cell was held, so the page picture is held at the same place.
        BeginDrag(index, PaneGridGrab(*m_grid, cell, clientPoint));
        break;
    }
    case kNotifyDragMove:
        // Follows the live pointer position rather than the point sent with the notice; the end of
        // the drag uses the notice's own point.
        MoveDrag(QCursor::pos());
        break;
    case kNotifyDragEnd:
        EndDrag(screen);
        break;
    case kNotifyDragCancel:
        CancelDrag();
        break;
    default:
        break;
    }
}

bool AssetPane::IsDragging() const { return m_dragIndex >= 0; }

// Clears what an earlier drag left before testing the asset, so a failed start leaves IsDragging
// false. The drag counts as running even when MakeDragWindow returns null: it then has no picture
// but can still be dropped.
void AssetPane::BeginDrag(int index, const QPointF& grab)
{
    m_dragWindow.reset();
    m_dragIndex = -1;
    if (!OC_VERIFY(GetAssetAt(index)))
        return;
    m_dragIndex = index;
    m_dragGrab = grab;
    m_dragWindow = MakeDragWindow(index, grab);
}

std::unique_ptr<QWidget> AssetPane::MakeDragWindow(int index, const QPointF& grab)
{
    const CGridCategoryInfo* cells = PaneGridCells(m_grid);
    const auto* cell = cells ? dynamic_cast<const CBitmapCell*>(cells->GetAt(index)) : nullptr;
    if (!cell || cell->GetBitmap().isNull())
        return nullptr;
    return MakePictureDragWindow(cell->GetBitmap(), grab);
}

// Measures copies of the asset's objects, scales them as PlaceCopies will, and converts the result
// to screen pixels at the view's zoom. A bounds width of 400 at scale 0.5 becomes 200 before the
// view's transform. Without an asset or a view the thumbnail window is used instead.
std::unique_ptr<QWidget> AssetPane::MakePageSizeDragWindow(int index, const QPointF& grab)
{
    const CPtr<CAsset> asset = GetAssetAt(index);
    CVantilView* view = GetView();
    if (!asset || !view)
        return MakeDragWindow(index, grab);
    const std::vector<CPtr<CBaseDo>> objects = CopyObjects(*asset);
    CRect bounds = AssetPlacement::UnionOfRenderBounds(objects);
    const double scale = AssetScale(*asset);
    bounds = CRect(bounds.left, bounds.top, bounds.left + int(std::lround(bounds.Width() * scale)),
                   bounds.top + int(std::lround(bounds.Height() * scale)));
    view->GetSpreadToScreenTransform(view->GetCurrentSpreadIndex(), true).ApplyTo(bounds);
    // A transform may mirror the rectangle and turn its width or height negative, so only the
    // magnitudes count.
    QSize size(std::abs(bounds.Width()), std::abs(bounds.Height()));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize limit = screen ? screen->size() * 0.9 : QSize(1 << 20, 1 << 20);
    // On a 1920 by 1080 screen the limit is 1728 by 972, and passing it in one direction is
    // enough. Empty bounds, as from the default CopyObjects, take the thumbnail's size too. If
    // that is also empty, no window is made.
    if (size.width() > limit.width() || size.height() > limit.height() || size.isEmpty()) {
        const CGridCategoryInfo* cells = PaneGridCells(m_grid);
        const auto* cell = cells ? dynamic_cast<const CBitmapCell*>(cells->GetAt(index)) : nullptr;
        size = cell ? cell->GetBitmap().size() : QSize();
    }
    if (size.isEmpty())
        return nullptr;
    const CPtr<OrvexGDI::CLtBitmap> drawn = AssetRender::RenderObjectsPreview(size.width(), size.height(), objects, false);
    if (!drawn)
        return MakeDragWindow(index, grab);
    AssetRender::PremultiplyAlpha(drawn.get());
    const QPoint held(int(grab.x() * size.width()), int(grab.y() * size.height()));
    return std::make_unique<CAssetDragWnd>(QRect(held, size), drawn->ToImage(), QApplication::activeWindow(), true);
}

void AssetPane::MoveDrag(const QPoint& screenPoint)
{
    if (!IsDragging())
        return;
    const bool hide = HideDragWindowAt(screenPoint);
    // The two window classes are tried in turn because m_dragWindow is held as a plain QWidget. A
    // null window fails both casts, and the drag simply goes on without a picture.
    if (auto* window = dynamic_cast<CAssetDragWnd*>(m_dragWindow.get()))
        window->Move(screenPoint, hide);
    else if (auto* print = dynamic_cast<PolaroidDragWindow*>(m_dragWindow.get()))
        print->Move(screenPoint, hide);
}

// Also the first half of EndDrag, so OnDragFinished runs for drops as well as cancelled drags, and
// even when no drag was running.
void AssetPane::CancelDrag()
{
    m_dragWindow.reset();
    m_dragIndex = -1;
    OnDragFinished();
}

void AssetPane::EndDrag(const QPoint& screenPoint)
{
    // Index and grab are copied first because CancelDrag resets the index. It has to run before
    // the lookup below, so that the drag window is gone when widgetAt asks what lies under the
    // point.
    const int index = m_dragIndex;
    const QPointF grab = m_dragGrab;
    CancelDrag();
    if (index < 0)
        return;
    QWidget* under = QApplication::widgetAt(screenPoint);
    if (CVantilView* view = ViewOfWidget(under)) {
        DropOnView(index, *view, ClientPointOf(*view, screenPoint), grab);
        return;
    }
    // Reached for any widget outside a drawing view; under is null when the point lies over no
    // widget of this application.
    DropOnWindow(index, under, screenPoint);
}

bool AssetPane::DropOnView(int, CVantilView&, const QPoint&, const QPointF&) { return false; }

std::vector<CPtr<CBaseDo>> AssetPane::CopyObjects(CAsset&) { return {}; }

void AssetPane::RecordUse(const CAsset& asset) { RecentAssets::GetInstance().Add(asset); }

void AssetPane::SelectToolAfterDrop()
{
    constexpr UINT kSelectTool = 32786;
    if (AfxGetMainWnd())
        SendMainFrameCommand(kSelectTool);
}

// Takes the horizontal factor alone and applies it in both directions, which keeps proportions.
// PlaceCopies and the page-size drag window share it, so the picture under the pointer and the
// placed objects agree in size.
double AssetPane::AssetScale(const CAsset& asset) const
{
    const CVantilDoc* document = GetDocument();
    return document ? document->GetAssetScale(asset.GetPaperSize()).GetScaleX() : 1.0;
}

std::vector<CPtr<CBaseDo>> AssetPane::PlaceCopies(CAsset& asset, CVantilView& view, const QPoint& clientPoint,
                                                  const QPointF& grab)
{
    std::vector<CPtr<CBaseDo>> copies = CopyObjects(asset);
    // Null copies are removed first, so the placement below and the callers get real objects only.
    std::erase_if(copies, [](const CPtr<CBaseDo>& copy) { return !copy; });
    if (copies.empty())
        return copies;
    CPoint drop(clientPoint.x(), clientPoint.y());
    // The drop point is converted from view pixels to the coordinates of the current spread before
    // PlaceObjects uses it. The grab stays a fraction, as it applies to the set as a whole.
    view.GetScreenToSpreadTransform(view.GetCurrentSpreadIndex(), true).ApplyTo(drop);
    AssetPlacement::PlaceObjects(copies, drop, grab, AssetScale(asset));
    return copies;
}

void AssetPane::MarkDecorations(const std::vector<CPtr<CBaseDo>>& placed)
{
    for (const CPtr<CBaseDo>& object : placed)
        if (object)
            object->SetDecoration(true);
}

void AssetPane::TellAssetsAdded()
{
    // The hint lives on the stack and ends with this call, so a receiver must not keep the
    // pointer.
    CAssetsChangedHint hint(m_kind.type, false, false, true);
    if (CVantilDoc* document = GetDocument())
        document->BroadcastHint(kAssetPaneHintAssetsChanged, &hint);
}

// The drop test runs once, on entry, and its answer is kept in m_enterEffect. OnDragOver and
// OnDragScroll repeat that answer, so they stay cheap while the pointer moves.
DROPEFFECT AssetPane::OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint)
{
    const bool takes =
        assetPaneDropTest() && assetPaneDropTest()(GetDocument(), data ? data->GetMimeData() : nullptr, m_kind.takesPageObjects);
    m_enterEffect = takes ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return m_enterEffect;
}

DROPEFFECT AssetPane::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return m_enterEffect; }

DROPEFFECT AssetPane::OnDragScroll(CWnd*, DWORD, CPoint) { return m_enterEffect; }

BOOL AssetPane::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint)
{
    return AddAssetsFromDrop(data ? data->GetMimeData() : nullptr) ? TRUE : FALSE;
}

CPtr<CAsset> AssetPane::MakeAsset(const std::vector<CPtr<CBaseDo>>& objects)
{
    return CreateAsset(m_kind.type, &objects);
}

// Returns clones, so the new assets never share objects with the page. With three objects
// selected, Yes gives one group, No gives three separate copies, and Cancel gives an empty list
// with cancelled set. A single object is copied without a question.
std::vector<CPtr<CBaseDo>> AssetPane::TakeSelection(bool& cancelled) const
{
    cancelled = false;
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->GetCount() == 0 || selection->HasGuideOverlay() || selection->HasStencil()) {
        OCMessageBox(LoadResString(kAssetPaneNotAddedText), MB_OK | MB_ICONWARNING);
        cancelled = true;
        return {};
    }
    const std::vector<CPtr<CBaseDo>>& selected = selection->GetObjects();
    if (selected.size() > 1) {
        const int answer = OCMessageBox(LoadResString(kAssetPaneGroupQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            cancelled = true;
            return {};
        }
        if (answer == IDYES) {
            auto group = MakePtr<CGroupDo>();
            // Inserting at the current count appends, which keeps the selection's order inside the
            // group. The bounds are recalculated once all children are in.
            for (const CPtr<CBaseDo>& object : selected)
                if (object)
                    group->InsertChildAt(object->Clone(), group->GetCount());
            group->RecalcBounds();
            return {group};
        }
    }
    std::vector<CPtr<CBaseDo>> copies;
    for (const CPtr<CBaseDo>& object : selected)
        if (object)
            copies.push_back(object->Clone());
    return copies;
}

// Grows imported and tags in step, one entry in each for every file that yields an object, so that
// index i means the same file in both. Files the filters refuse add to neither.
std::vector<CPtr<CBaseDo>> AssetPane::ImportFiles(const QMimeData* data,
                                                  std::vector<std::vector<QString>>& tags) const
{
    std::vector<CPtr<CBaseDo>> imported;
    CVantilDoc* document = GetDocument();
    if (!data || !document)
        return imported;
    const CVantilFilterManager& filters = GetFilterManager();
    for (const QString& path : GetDroppedFilePaths(data, false)) {
        if (!filters.CanImport(path))
            continue;
        PictureImportList importer(document, nullptr);
        importer.ImportFile(path);
        // A file whose import yields nothing is passed over.
        for (PictureImportList::Placement& placement : importer.Placements()) {
            auto* placeable = dynamic_cast<CPlaceableBaseDo*>(placement.placeable.get());
            if (!placeable || placeable->GetObjects().empty())
                continue;
            CPtr<CBaseDo> object = placeable->GetObjects().front();
            // Sized as the picture would be on a page, not at the import's unit square.
            const CRect from = placeable->GetBounds();
            // Maps the import's bounds onto a rectangle at the origin with the placement's size.
            // It is skipped when either has no area, since an empty rectangle gives no usable
            // scale.
            if (!from.IsRectEmpty() && placement.size.cx > 0 && placement.size.cy > 0)
                object->Transform(O2DLtGeneral(CRect(CPoint(0, 0), placement.size), from));
            imported.push_back(object);
            tags.push_back(ReadPictureKeywords(path));
            // Stops at the first placement that holds an object, so a file with several pictures
            // still gives one asset.
            break;
        }
    }
    return imported;
}

bool AssetPane::AddAssetsFromDrop(const QMimeData* data)
{
    CVantilDoc* document = GetDocument();
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    if (!pack || !document->GetDocModel())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CSize paper = document->GetDocModel()->GetPaperSize().AsCSize();
    CVantilView* view = CVantilView::GetActiveDrawingView();
    CImportMan* importer = view ? view->GetImportMan() : nullptr;
    // An internal drag in the active view means the page's own objects are being dropped, so they
    // are read from the selection and the mime data is ignored.
    const bool ownSelection = importer && importer->GetInternalDragMode() != 0;
    std::vector<std::vector<CPtr<CBaseDo>>> sets;
    std::vector<std::vector<QString>> tags;
    if (ownSelection) {
        bool cancelled = false;
        const std::vector<CPtr<CBaseDo>> objects = TakeSelection(cancelled);
        // Each object gets a set of its own and so becomes a separate asset; a group from
        // TakeSelection counts as one object.
        for (const CPtr<CBaseDo>& object : objects)
            sets.push_back({object});
        // Selected objects carry no keywords; empty entries keep tags as long as sets.
        tags.resize(sets.size());
    } else {
        for (const CPtr<CBaseDo>& object : ImportFiles(data, tags))
            sets.push_back({object});
    }
    bool added = false;
    for (size_t i = 0; i < sets.size(); ++i) {
        const CPtr<CAsset> asset = MakeAsset(sets[i]);
        if (!asset)
            continue;
        // The document's paper size is stored with the asset, and AssetScale later reads it to fit
        // the asset to a document of another size.
        asset->SetPaperSize(paper);
        if (i < tags.size() && !tags[i].empty())
            asset->SetTags(tags[i]);
        // AddAsset stands on the left of the || so that it runs for every asset. The other way
        // round, the first success would stop the rest from being added.
        added = pack->AddAsset(m_kind.type, asset) || added;
    }
    QApplication::restoreOverrideCursor();
    // One broadcast after the loop, so several files dropped together cause a single refill. A
    // cancelled selection leaves sets empty and ends here with false.
    if (added)
        TellAssetsAdded();
    return added;
}
