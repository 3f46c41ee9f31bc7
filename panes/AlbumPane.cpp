/*
 * Shows the document's photo table as a grid of small pictures, ticks the photos used in the
 * document, and places a dragged photo in a calendar day, a clip frame or loose on the spread.
 * Cells are made in table order, so a cell's index is also the photo's index in the table, and
 * Refill has to follow a change of the table to keep it so. During a drag HoverAt marks the frame
 * and calendar under the pointer, and OnDragFinished removes both marks. DropOnView tries the day
 * first, then the frame, then the loose picture.
 */
#include "panes/AlbumPane.h"

#include "assets/AssetPhoto.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "commands/AutoFlowVisitors.h"
#include "commands/CmdAddToFrame.h"
#include "commands/CmdAutoFlow.h"
#include "decor/CalendarCell.h"
#include "decor/CalendarDrawObject.h"
#include "decor/EditCalendarCellPropertiesCommand.h"
#include "document/BroadcastCodes.h"
#include "dialogs/BitmapImportFileDialog.h"
#include "document/CmdGroupScope.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/DroppedFiles.h"
#include "exchange/FilterManager.h"
#include "exchange/ImportMan.h"
#include "exchange/PictureKeywords.h"
#include "objects/ClipFrameDo.h"
#include "objects/ContainerDo.h"
#include "objects/NewBitmapDo.h"
#include "panes/AssetPaneCell.h"
#include "panes/AssetPlacement.h"
#include "panes/DockPaneButton.h"
#include "panes/PolaroidDragWindow.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "render/PagesEditHint.h"
#include "tools/BaseMt.h"
#include "render/ViewRedrawHint.h"
#include "view/ViewSpaces.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QMimeData>

namespace {

constexpr UINT kAlbumInsertPhotoItem = 3046;
constexpr UINT kAlbumAutoFlowText = 2167;
constexpr UINT kAlbumNoFrameText = 2168;
constexpr UINT kAlbumNoUnusedPhotoText = 2169;

// The chooser is a static made on first use, so one chooser serves all album panes and stays empty
// until SetAutoFlowChooser is called.
AlbumPane::AutoFlowChooser& albumAutoFlowChooser()
{
    static AlbumPane::AutoFlowChooser chooser;
    return chooser;
}
constexpr UINT kAlbumAddPhotosTitle = 2569;
constexpr quint32 kAlbumAddPhotoFlags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

constexpr int kAlbumPagesRemoved = 2;
constexpr int kAlbumCellSize = 75;

// A cell never shows more than its size: a tab of thousands of photos keeps no larger pictures.
QImage albumCellPicture(const QImage& preview)
{
    if (preview.width() <= kAlbumCellSize && preview.height() <= kAlbumCellSize)
        return preview;
    // A 300 by 200 preview becomes 75 by 50. Previews that fit were returned above and are not
    // enlarged.
    return preview.scaled(kAlbumCellSize, kAlbumCellSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The photo cells sit in the first category under the grid's root. The result is null when there
// is no grid, the root is empty or its first entry is no category, so callers have to test it.
OrvexUiGdi::CGridCategoryInfo* albumCells(OrvexUiGdi::CGridCategoryCtrl* grid)
{
    return grid && grid->GetRoot().GetCount() > 0 ? dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(0))
                                                  : nullptr;
}

// Null without a document, an asset pack or a photo table; callers test for it before they use the
// table.
CAssetPhotoTable* albumPhotos(CVantilDoc* document)
{
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    return pack ? pack->GetPhotoTable() : nullptr;
}

// The object itself when it is a Target, else the first Target inside it, depth first.
template <class Target>
CPtr<Target> albumTargetIn(const CPtr<CBaseDo>& object)
{
    if (!object)
        return nullptr;
    if (auto* target = dynamic_cast<Target*>(object.get()))
        return CPtr<Target>(target);
    auto* container = dynamic_cast<CContainerDo*>(object.get());
    if (!container)
        return nullptr;
    for (int i = 0; i < container->GetCount(); ++i)
        if (CPtr<Target> found = albumTargetIn<Target>(container->GetChild(i)))
            return found;
    return nullptr;
}

// The first object under the view's client point that is or holds a Target; spreadIndex: the spread hit.
template <class Target>
CPtr<Target> albumTargetAt(CVantilView& view, const QPoint& clientPoint, int& spreadIndex)
{
    // Set before the hit test, so that the caller does not read an old index when nothing is hit.
    spreadIndex = -1;
    std::vector<CPtr<CBaseDo>> hits;
    // Hit tests take points of the view's tile space.
    CPoint at(clientPoint.x(), clientPoint.y());
    view.GetSpaces().GetClientToView().ApplyTo(at);
    view.HitTestPoint(spreadIndex, hits, at);
    for (const CPtr<CBaseDo>& hit : hits)
        if (CPtr<Target> found = albumTargetIn<Target>(hit))
            return found;
    return nullptr;
}

// The result is in the coordinates of the given spread, unlike the tile-space point that
// albumTargetAt uses for hit testing. Pass the spread index that the hit test gave, or the point
// belongs to another spread.
CPoint albumSpreadPoint(CVantilView& view, const QPoint& clientPoint, int spreadIndex)
{
    CPoint at(clientPoint.x(), clientPoint.y());
    view.GetScreenToSpreadTransform(spreadIndex, true).ApplyTo(at);
    return at;
}

// Redraws the object's area on its spread.
void albumRedraw(CVantilDoc* document, CBaseDo& object)
{
    // An object that is on no spread of this document, or a missing document, leaves nothing to
    // redraw.
    const int spread = document ? document->GetSpreadIndex(object.GetSpread()) : -1;
    if (spread < 0)
        return;
    CViewRedrawHint hint(CViewRedrawHint::kRedrawWaiting | CViewRedrawHint::kArea,
                         CSpreadRect(spread, object.GetRenderBounds(), true));
    document->BroadcastHint(Broadcast::Redraw, &hint);
}


} // namespace

BEGIN_MESSAGE_MAP(AlbumPane, AssetPane)
    ON_WM_CREATE()
    ON_COMMAND(AlbumPane::kAutoFlowCommand, &AlbumPane::OnAutoFlow)
END_MESSAGE_MAP()

AlbumPane::AlbumPane() : AssetPane({kPaneId, AssetType::Photo, 33446, kAlbumCellSize, 33447, kShowHideCommand, false}) {}

AlbumPane::~AlbumPane() = default;

void AlbumPane::SetAutoFlowChooser(AutoFlowChooser chooser) { albumAutoFlowChooser() = std::move(chooser); }

int AlbumPane::OnCreate(CREATESTRUCT* create)
{
    QWidget* pane = GetWidget();
    m_autoFlowButton = new DockPaneButton(pane);
    m_autoFlowButton->SetStyle(DockPaneButton::kText);
    m_autoFlowButton->FastCreate(kAutoFlowCommand, pane);
    m_autoFlowButton->setText(LoadResString(kAlbumAutoFlowText));
    m_autoFlowButton->show();
    SetLeftButton(m_autoFlowButton);
    return AssetPane::OnCreate(create);
}

// A photo counts as used when its link equals, character for character, a path the visitor found
// in a frame or loose in the document. The search stops at the first photo that is not used.
bool AlbumPane::HasUnusedPhoto() const
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return false;
    CUsedPhotoPathVisitor used;
    used.VisitDocument(document);
    const auto isUsed = [&used](const QString& path) {
        for (const std::vector<QString>* paths : {&used.m_framedPaths, &used.m_loosePaths})
            if (std::find(paths->begin(), paths->end(), path) != paths->end())
                return true;
        return false;
    };
    for (int i = 0; i < GetCellCount(); ++i) {
        const CPtr<CAsset> asset = GetAssetAt(i);
        const auto* photo = dynamic_cast<const CAssetPhoto*>(asset.get());
        if (photo && !isUsed(photo->GetLink()))
            return true;
    }
    return false;
}

// The checks run from the album to the document: first an unused photo, then a frame to hold it,
// then the user's options. Each failure returns before the command runs, so the document is not
// changed by it.
void AlbumPane::OnAutoFlow()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    if (!HasUnusedPhoto()) {
        OCMessageBox(LoadResString(kAlbumNoUnusedPhotoText), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CClipFrameExistenceVisitor frames;
    frames.VisitDocument(document);
    if (!frames.m_found) {
        OCMessageBox(LoadResString(kAlbumNoFrameText), MB_OK | MB_ICONINFORMATION);
        return;
    }
    auto flow = MakePtr<CCmdAutoFlow>(document);
    CCmdAutoFlowOptions& options = *flow;
    // The chooser writes into the command's own options through the reference, so nothing has to
    // be copied back. With no chooser set, or when it returns false, the command is dropped
    // without being run.
    if (!albumAutoFlowChooser() || !albumAutoFlowChooser()(*document, GetWidget(), options))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The flow's pages and fills are one step, recorded only once they are done.
        CCmdGroupScope group(document);
        document->DoCommand(flow);
    }
    // The group scope has closed by now, so the wait cursor also covers the work done at its end.
    QGuiApplication::restoreOverrideCursor();
}

CPtr<CAsset> AlbumPane::GetAssetAt(int index) const
{
    CAssetPhotoTable* photos = albumPhotos(GetDocument());
    if (!photos || index < 0)
        return nullptr;
    const CPtr<CAssetPhoto> photo = photos->GetAt(static_cast<size_t>(index));
    return CPtr<CAsset>(photo.get());
}

void AlbumPane::Refill()
{
    OrvexUiGdi::CGridCategoryInfo* cells = albumCells(GetGrid());
    if (!cells)
        return;
    // The cells are cleared before the table is looked up, so a pane without a document or table
    // ends up empty and does not keep the old photos.
    GetGrid()->ClearCategory(cells);
    CAssetPhotoTable* photos = albumPhotos(GetDocument());
    if (!photos)
        return;
    for (size_t i = 0; i < photos->GetCount(); ++i) {
        const CPtr<CAssetPhoto> photo = photos->GetAt(i);
        // The tooltip of a photo is its file.
        auto cell = std::make_unique<CAssetPaneCell>(photo ? photo->GetLink() : QString(), false);
        // A null entry still gets a blank cell, so that the cells after it keep the same index as
        // their photos in the table.
        if (OC_VERIFY(photo)) {
            cell->SetPath(photo->GetLink());
            if (const CPtr<OrvexGDI::CLtBitmap> preview = photo->GetPreviewBitmap())
                cell->SetBitmap(albumCellPicture(preview->ToImage()));
        }
        GetGrid()->AddCell(std::move(cell), cells);
    }
    // The new cells carry no marks from the old ones, so the marks are worked out again from the
    // document.
    RefreshUsedMarks();
}

void AlbumPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    switch (hint) {
    // Removing pages can leave a photo unused, so the marks are refreshed. Page edits of another
    // kind end here and are not passed to the base class.
    case Broadcast::PagesEdited: {
        const auto* edit = dynamic_cast<const CPagesEditHint*>(hintObject);
        if (edit && edit->m_kind == kAlbumPagesRemoved)
            RefreshUsedMarks();
        break;
    }
    case Broadcast::DocumentOpened:
    case Broadcast::PhotoChanged:
        RefreshUsedMarks();
        break;
    default:
        // Hint 34 refills, which refreshes the marks.
        AssetPane::OnUpdatePane(hint, hintObject);
        break;
    }
}

// Framed paths come first, then loose ones. A path found in both lists is returned twice, which
// only makes RefreshUsedMarks tick the same cell again.
std::vector<QString> AlbumPane::UsedPaths() const
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return {};
    CUsedPhotoPathVisitor used;
    used.VisitDocument(document);
    std::vector<QString> paths = used.m_framedPaths;
    paths.insert(paths.end(), used.m_loosePaths.begin(), used.m_loosePaths.end());
    return paths;
}

void AlbumPane::RefreshUsedMarks()
{
    OrvexUiGdi::CGridCategoryInfo* cells = albumCells(GetGrid());
    if (!cells || !GetDocument())
        return;
    // All ticks are cleared first and then set from the document's present state, so this can run
    // after any change without knowing what the change was.
    std::vector<CAssetPaneCell*> all;
    for (int i = 0; i < cells->GetCount(); ++i)
        if (auto* cell = dynamic_cast<CAssetPaneCell*>(cells->GetAt(i))) {
            cell->SetUsed(false);
            all.push_back(cell);
        }
    // Each used file ticks the first cell of that file only.
    for (const QString& path : UsedPaths()) {
        // Blank cells have an empty path and are passed over, so an empty path in the list ticks
        // nothing.
        const auto first = std::find_if(all.begin(), all.end(), [&path](const CAssetPaneCell* cell) {
            return !cell->GetPath().isEmpty() && cell->GetPath() == path;
        });
        if (first != all.end())
            (*first)->SetUsed(true);
    }
    GetGrid()->update();
}

// An index outside the cells, or a missing grid, answers false.
bool AlbumPane::IsMarkedUsed(int index) const
{
    const OrvexUiGdi::CGridCategoryInfo* cells = albumCells(GetGrid());
    const auto* cell = cells && index >= 0 && index < cells->GetCount() ? dynamic_cast<const CAssetPaneCell*>(cells->GetAt(index)) : nullptr;
    return cell && cell->IsUsed();
}

// Links are compared as text, so the same file written as two different paths counts as two
// photos.
bool AlbumPane::HoldsPhoto(const QString& path) const
{
    const CAssetPhotoTable* photos = albumPhotos(GetDocument());
    for (size_t i = 0; photos && i < photos->GetCount(); ++i)
        if (const CPtr<CAssetPhoto> held = photos->GetAt(i); held && held->GetLink() == path)
            return true;
    return false;
}

// Returns true only if the photo was added. A missing file, a path already held, a picture without
// a preview and a refusal by the table all give false, so a caller that must tell these apart has
// to ask HoldsPhoto beforehand, as OnAddAssets does.
bool AlbumPane::AddPhoto(const QString& path)
{
    CAssetPhotoTable* photos = albumPhotos(GetDocument());
    if (!photos || !QFileInfo(path).isFile() || HoldsPhoto(path))
        return false;
    const CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
    // The preview is made before the table is touched, so a file that gives no picture does not
    // enter the album.
    const CPtr<OrvexGDI::CLtBitmap> preview = photo->GetPreviewBitmap();
    if (!preview)
        return false;
    // The keywords are read before the photo goes into the table, so it is complete when it gets
    // there.
    photo->SetTags(ReadPictureKeywords(path));
    if (!photos->Add(photo))
        return false;
    // Every added photo rebuilds the whole grid, so the cells match the table again before the
    // next file is handled.
    Refill();
    return true;
}

void AlbumPane::OnAddAssets()
{
    CBitmapImportFileDialog dialog(LoadResString(kAlbumAddPhotosTitle), kAlbumAddPhotoFlags);
    if (dialog.DoModal() != IDOK)
        return;
    QStringList paths;
    dialog.GetResults(paths);
    const CVantilFilterManager& filters = GetFilterManager();
    // A photo the album holds already is no refusal; any other file that adds nothing is told of, with why.
    QStringList refused;
    for (const QString& path : paths) {
        // HoldsPhoto is asked first because AddPhoto also returns false for a photo already held,
        // which would put it among the refused. This covers a path that occurs twice in the chosen
        // files too.
        if (!HoldsPhoto(path) && (!filters.CanImport(path) || !AddPhoto(path)))
            refused << path;
    }
    PictureImportList::ReportRefusedPictures(refused);
}

// True means that at least one dropped file was of an importable kind, not that a photo was added:
// the result of AddPhoto is not looked at.
bool AlbumPane::AddAssetsFromDrop(const QMimeData* data)
{
    CVantilView* active = CVantilView::GetActiveDrawingView();
    CImportMan* importer = active ? active->GetImportMan() : nullptr;
    // A drag that began inside the program is turned down here. Without an active view there is no
    // drag mode to ask for, and the drop goes on.
    if (!data || (importer && importer->GetInternalDragMode() != 0))
        return false;
    const CVantilFilterManager& filters = GetFilterManager();
    bool seen = false;
    for (const QString& path : GetDroppedFilePaths(data, false)) {
        if (!filters.CanImport(path))
            continue;
        seen = true;
        AddPhoto(path);
    }
    // Even photos the album had already are revealed as the drop's result.
    if (seen)
        TellAssetsAdded();
    return seen;
}

std::unique_ptr<QWidget> AlbumPane::MakeDragWindow(int index, const QPointF& grab)
{
    const CPtr<CAsset> photo = GetAssetAt(index);
    const CPtr<OrvexGDI::CLtBitmap> preview = photo ? photo->GetPreviewBitmap() : nullptr;
    CVantilView* view = GetView();
    if (!preview || !view)
        return nullptr;
    const QImage picture = preview->ToImage();
    QSize size = picture.size();
    // Shown as big as it is on the page, at most half the pages of the spread.
    if (const CPtr<CSpread> spread = view->GetCurrentSpread()) {
        const CSize pages = spread->GetPagesRect().Size();
        CRect onScreen(0, 0, pages.cx / 2, pages.cy / 2);
        view->GetSpreadToScreenTransform(view->GetCurrentSpreadIndex(), true).ApplyTo(onScreen);
        // The transform may flip an axis and give a negative width or height, so absolute values
        // are taken.
        const QSize half(std::abs(onScreen.Width()), std::abs(onScreen.Height()));
        // An empty limit is ignored, since it would shrink the picture to nothing. With a limit of
        // 400 by 400 pixels an 800 by 600 picture becomes 400 by 300, while a 200 by 100 one keeps
        // its size.
        if (!half.isEmpty() && (size.width() > half.width() || size.height() > half.height()))
            size = size.scaled(half, Qt::KeepAspectRatio);
    }
    // The grab is a fraction of the picture, not a pixel position, so it still fits after scaling:
    // (0.5, 0.25) on a 200 by 100 picture holds it at (100, 25). That point is handed on as the
    // corner of the rectangle.
    const QPoint held(int(grab.x() * size.width()), int(grab.y() * size.height()));
    return std::make_unique<PolaroidDragWindow>(QRect(held, size), picture, QApplication::activeWindow());
}

CPtr<CClipFrameDo> AlbumPane::FrameAt(CVantilView& view, const QPoint& clientPoint)
{
    int spreadIndex = -1;
    return albumTargetAt<CClipFrameDo>(view, clientPoint, spreadIndex);
}

// Over a widget that is no view the null view still goes to HoverAt, which then removes the marks
// left by the previous position.
bool AlbumPane::HideDragWindowAt(const QPoint& screenPoint)
{
    CVantilView* view = ViewOfWidget(QApplication::widgetAt(screenPoint));
    return HoverAt(view, view ? ClientPointOf(*view, screenPoint) : QPoint());
}

bool AlbumPane::HoverAt(CVantilView* view, const QPoint& clientPoint)
{
    const CPtr<CClipFrameDo> frame = view ? FrameAt(*view, clientPoint) : nullptr;
    // Off every view the frame is null and the pane's own view stands in, so the outline there is
    // taken away.
    HighlightFrame(view ? view : GetView(), frame);
    // This runs before the results are joined, not inside the return expression: there a found
    // frame would skip the call, and a calendar left behind would keep its drop mark.
    const bool calendar = HoverCalendar(view, clientPoint);
    return frame || calendar;
}

void AlbumPane::HighlightFrame(CVantilView* view, const CPtr<CClipFrameDo>& frame)
{
    // The tool's overlay outlines the frame the photo would go into; it redraws only when that changes.
    if (auto* tool = view ? dynamic_cast<CBaseMt*>(view->GetMouseTool()) : nullptr)
        tool->SetDropTargetObject(CPtr<CBaseDo>(frame.get()), true);
}

bool AlbumPane::HoverCalendar(CVantilView* view, const QPoint& clientPoint)
{
    int spreadIndex = -1;
    const CPtr<CalendarDrawObject> calendar =
        view ? albumTargetAt<CalendarDrawObject>(*view, clientPoint, spreadIndex) : nullptr;
    // The calendar that was left is cleared and redrawn before the new one is stored, because
    // afterwards nothing here refers to it any more. This also happens when the pointer moves to a
    // place without a calendar.
    if (m_hoveredCalendar && m_hoveredCalendar != calendar) {
        m_hoveredCalendar->ClearDropTarget();
        albumRedraw(GetDocument(), *m_hoveredCalendar);
    }
    m_hoveredCalendar = calendar;
    if (!calendar)
        return false;
    const CPtr<CAsset> photo = GetAssetAt(GetDragIndex());
    const CPtr<OrvexGDI::CLtBitmap> preview = photo ? photo->GetPreviewBitmap() : nullptr;
    // Called on each move, even within one calendar, because the pointer may have reached another
    // day. The point is in spread coordinates, and the picture is null when the photo has no
    // preview.
    calendar->SetDropTarget(albumSpreadPoint(*view, clientPoint, spreadIndex), CPtr<CBitmap>(preview.get()));
    albumRedraw(GetDocument(), *calendar);
    return true;
}

// Ends what HoverAt began. The stored calendar is released last, since the clearing and the redraw
// still need it.
void AlbumPane::OnDragFinished()
{
    HighlightFrame(GetView(), nullptr);
    if (!m_hoveredCalendar)
        return;
    m_hoveredCalendar->ClearDropTarget();
    albumRedraw(GetDocument(), *m_hoveredCalendar);
    m_hoveredCalendar = nullptr;
}

// False leaves the photo unplaced, and DropOnView goes on to the frame and then to the loose
// picture. That is the result for a point off any calendar, a cell that takes no picture, and a
// command that was not carried out.
bool AlbumPane::DropOnDayCell(CAssetPhoto& photo, CVantilView& view, const QPoint& clientPoint)
{
    CVantilDoc* document = GetDocument();
    int spreadIndex = -1;
    const CPtr<CalendarDrawObject> calendar = albumTargetAt<CalendarDrawObject>(view, clientPoint, spreadIndex);
    if (!document || !calendar)
        return false;
    const Calendar::Cell* cell = calendar->FindCellAt(albumSpreadPoint(view, clientPoint, spreadIndex));
    // Only cells with SpecialKind 0 accept a photo.
    if (!cell || cell->SpecialKind != 0)
        return false;
    // The day gets the photo's bitmap, not the preview that is shown while hovering.
    const CPtr<OrvexGDI::CLtBitmap> picture = photo.GetBitmap();
    if (!picture)
        return false;
    // The day's picture changes as an undoable step, which also marks the project changed.
    EditCalendarCellPropertiesCommand::Properties properties;
    properties.Picture = CPtr<CBitmap>(picture.get());
    auto command = MakePtr<EditCalendarCellPropertiesCommand>();
    command->AddCellProperties(calendar, *cell, properties);
    // The command is given a selection of just this calendar, so it does not depend on what the
    // user has selected.
    CSelection target(document, CPtr<CBaseDo>(calendar.get()));
    if (!document->DoCommand(CPtr<OCCmd>(command.get()), &target))
        return false;
    albumRedraw(document, *calendar);
    return true;
}

bool AlbumPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CAsset> asset = GetAssetAt(index);
    auto* photo = dynamic_cast<CAssetPhoto*>(asset.get());
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    if (!OC_VERIFY(document && photo) || !spread)
        return false;
    if (DropOnDayCell(*photo, view, clientPoint))
        return true;
    // A photo whose file has gone cannot be placed.
    PictureImportList importer(document, spread.get());
    // Placements stays empty when the file could not be imported, which the next test relies on.
    importer.ImportFile(photo->GetLink());
    if (importer.Placements().empty())
        return false;
    // The placement is a reference into the importer's list, so the importer has to live until the
    // picture is placed.
    PictureImportList::Placement& placement = importer.Placements().front();
    auto* placeable = dynamic_cast<CPlaceableBaseDo*>(placement.placeable.get());
    const CPtr<CBaseDo> object = placeable && !placeable->GetObjects().empty() ? placeable->GetObjects().front() : nullptr;
    const CPtr<CNewBitmapDo> picture(dynamic_cast<CNewBitmapDo*>(object.get()));
    if (!OC_VERIFY(picture))
        return false;
    // A frame under the pointer takes the picture through an undoable command with fitting turned
    // on. If the command fails the drop ends there and does not fall back to a loose picture.
    if (const CPtr<CClipFrameDo> frame = FrameAt(view, clientPoint)) {
        const CPtr<CCmdAddToFrame> fill = MakePtr<CCmdAddToFrame>(document, frame, picture);
        fill->m_fit = true;
        if (!document->DoCommand(CPtr<OCCmd>(fill.get())))
            return false;
    } else {
        CPoint drop(clientPoint.x(), clientPoint.y());
        view.GetScreenToSpreadTransform(view.GetCurrentSpreadIndex(), true).ApplyTo(drop);
        const CRect size(CPoint(0, 0), placement.size);
        // The corner is worked out from both the drop point and the grab, so the spot at which the
        // photo was held counts, not just the pointer's position.
        const CPoint corner = AssetPlacement::TargetCorner(size, drop, grab, 1.0);
        // Moves and scales the picture from the placeable's present bounds into a rectangle of the
        // placement's size at that corner. This is done before the insertion, so the object enters
        // the document already in place.
        picture->Transform(O2DLtGeneral(CRect(corner, placement.size), placeable->GetBounds()));
        view.InsertNewObject(document, CPtr<CBaseDo>(picture.get()), LoadResString(kAlbumInsertPhotoItem), nullptr, true,
                             true);
    }
    // Reached only after a frame was filled or a loose picture inserted; a photo dropped on a
    // calendar day returns earlier and leaves the tool as it is.
    SelectToolAfterDrop();
    return true;
}
