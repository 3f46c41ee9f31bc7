#include "panes/AlbumPane.h"

#include "assets/AssetPhoto.h"
#include "assets/ContentAssetTables.h"
#include "assets/DocumentAssetPack.h"
#include "commands/AutoFlowVisitors.h"
#include "commands/CmdAddToFrame.h"
#include "commands/CmdAutoFlow.h"
#include "dialogs/BitmapImportFileDialog.h"
#include "document/CmdGroupScope.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/DroppedFiles.h"
#include "exchange/FilterManager.h"
#include "exchange/ImportMan.h"
#include "objects/ClipFrameDo.h"
#include "objects/ContainerDo.h"
#include "objects/NewBitmapDo.h"
#include "panes/AssetPlacement.h"
#include "panes/DockPaneButton.h"
#include "panes/PolaroidDragWindow.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/img/ImageMetaData.h"
#include "platform/ui/GridCategoryCtrl.h"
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

AlbumPane::AutoFlowChooser& albumAutoFlowChooser()
{
    static AlbumPane::AutoFlowChooser chooser;
    return chooser;
}
constexpr UINT kAlbumAddPhotosTitle = 2569;
constexpr quint32 kAlbumAddPhotoFlags = OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

CAssetPhotoTable* albumPhotos(CVantilDoc* document)
{
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    return pack ? pack->GetPhotoTable() : nullptr;
}

// The object itself when it is a picture frame, else the first frame inside it, depth first.
CPtr<CClipFrameDo> albumFrameIn(const CPtr<CBaseDo>& object)
{
    if (!object)
        return nullptr;
    if (auto* frame = dynamic_cast<CClipFrameDo*>(object.get()))
        return CPtr<CClipFrameDo>(frame);
    auto* container = dynamic_cast<CContainerDo*>(object.get());
    if (!container)
        return nullptr;
    for (int i = 0; i < container->GetCount(); ++i)
        if (CPtr<CClipFrameDo> found = albumFrameIn(container->GetChild(i)))
            return found;
    return nullptr;
}

std::vector<QString> albumKeywords(const QString& path)
{
    const ImageMetaData::KeywordTexts texts = ImageMetaData::ReadKeywordTexts(path);
    std::vector<QString> words = texts.xmp;
    words.insert(words.end(), texts.iptc.begin(), texts.iptc.end());
    words.insert(words.end(), texts.exif.begin(), texts.exif.end());
    return words;
}

} // namespace

BEGIN_MESSAGE_MAP(AlbumPane, AssetPane)
    ON_WM_CREATE()
    ON_COMMAND(AlbumPane::kAutoFlowCommand, &AlbumPane::OnAutoFlow)
END_MESSAGE_MAP()

AlbumPane::AlbumPane() : AssetPane({kPaneId, AssetType::Photo, 33446, 75, 33447, kShowHideCommand, false}) {}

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
    if (!albumAutoFlowChooser() || !albumAutoFlowChooser()(*document, GetWidget(), options))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The flow's pages and fills are one step, recorded only once they are done.
        CCmdGroupScope group(document);
        document->DoCommand(flow);
    }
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
    OrvexUiGdi::CGridCategoryCtrl* grid = GetGrid();
    auto* cells = grid && grid->GetRoot().GetCount() > 0
                      ? dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(0))
                      : nullptr;
    if (!cells)
        return;
    grid->ClearCategory(cells);
    CAssetPhotoTable* photos = albumPhotos(GetDocument());
    if (!photos)
        return;
    for (size_t i = 0; i < photos->GetCount(); ++i) {
        const CPtr<CAssetPhoto> photo = photos->GetAt(i);
        // The tooltip of a photo is its file.
        auto cell = std::make_unique<OrvexUiGdi::CBitmapCell>(photo ? photo->GetLink() : QString(), false);
        if (OC_VERIFY(photo))
            if (const CPtr<OrvexGDI::CLtBitmap> preview = photo->GetPreviewBitmap())
                cell->SetBitmap(preview->ToImage());
        grid->AddCell(std::move(cell), cells);
    }
    grid->update();
}

bool AlbumPane::AddPhoto(const QString& path)
{
    CAssetPhotoTable* photos = albumPhotos(GetDocument());
    if (!photos || !QFileInfo(path).isFile())
        return false;
    for (size_t i = 0; i < photos->GetCount(); ++i)
        if (const CPtr<CAssetPhoto> held = photos->GetAt(i); held && held->GetLink() == path)
            return false;
    const CPtr<CAssetPhoto> photo = MakePtr<CAssetPhoto>(path);
    const CPtr<OrvexGDI::CLtBitmap> preview = photo->GetPreviewBitmap();
    if (!preview)
        return false;
    photo->SetTags(albumKeywords(path));
    if (!photos->Add(photo))
        return false;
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
    for (const QString& path : paths)
        if (filters.CanImport(path))
            AddPhoto(path);
}

bool AlbumPane::AddAssetsFromDrop(const QMimeData* data)
{
    CVantilView* active = CVantilView::GetActiveDrawingView();
    CImportMan* importer = active ? active->GetImportMan() : nullptr;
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
        const QSize half(std::abs(onScreen.Width()), std::abs(onScreen.Height()));
        if (!half.isEmpty() && (size.width() > half.width() || size.height() > half.height()))
            size = size.scaled(half, Qt::KeepAspectRatio);
    }
    const QPoint held(int(grab.x() * size.width()), int(grab.y() * size.height()));
    return std::make_unique<PolaroidDragWindow>(QRect(held, size), picture, QApplication::activeWindow());
}

CPtr<CClipFrameDo> AlbumPane::FrameAt(CVantilView& view, const QPoint& clientPoint)
{
    int spreadIndex = -1;
    std::vector<CPtr<CBaseDo>> hits;
    // Hit tests take points of the view's tile space.
    CPoint at(clientPoint.x(), clientPoint.y());
    view.GetSpaces().GetClientToView().ApplyTo(at);
    view.HitTestPoint(spreadIndex, hits, at);
    for (const CPtr<CBaseDo>& hit : hits)
        if (CPtr<CClipFrameDo> frame = albumFrameIn(hit))
            return frame;
    return nullptr;
}

bool AlbumPane::HideDragWindowAt(const QPoint& screenPoint)
{
    CVantilView* view = ViewOfWidget(QApplication::widgetAt(screenPoint));
    if (!view)
        return false;
    return FrameAt(*view, ClientPointOf(*view, screenPoint)) != nullptr;
}

bool AlbumPane::DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab)
{
    CVantilDoc* document = GetDocument();
    const CPtr<CAsset> asset = GetAssetAt(index);
    auto* photo = dynamic_cast<CAssetPhoto*>(asset.get());
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    if (!OC_VERIFY(document && photo) || !spread)
        return false;
    // A photo whose file has gone cannot be placed.
    PictureImportList importer(document, spread.get());
    importer.ImportFile(photo->GetLink());
    if (importer.Placements().empty())
        return false;
    PictureImportList::Placement& placement = importer.Placements().front();
    auto* placeable = dynamic_cast<CPlaceableBaseDo*>(placement.placeable.get());
    const CPtr<CBaseDo> object = placeable && !placeable->GetObjects().empty() ? placeable->GetObjects().front() : nullptr;
    const CPtr<CNewBitmapDo> picture(dynamic_cast<CNewBitmapDo*>(object.get()));
    if (!OC_VERIFY(picture))
        return false;
    if (const CPtr<CClipFrameDo> frame = FrameAt(view, clientPoint)) {
        const CPtr<CCmdAddToFrame> fill = MakePtr<CCmdAddToFrame>(document, frame, picture);
        fill->m_fit = true;
        if (!fill->BaseDo(nullptr))
            return false;
        document->AddCommand(CPtr<OCCmd>(fill.get()));
    } else {
        CPoint drop(clientPoint.x(), clientPoint.y());
        view.GetScreenToSpreadTransform(view.GetCurrentSpreadIndex(), true).ApplyTo(drop);
        const CRect size(CPoint(0, 0), placement.size);
        const CPoint corner = AssetPlacement::TargetCorner(size, drop, grab, 1.0);
        picture->Transform(O2DLtGeneral(CRect(corner, placement.size), placeable->GetBounds()));
        view.InsertNewObject(document, CPtr<CBaseDo>(picture.get()), LoadResString(kAlbumInsertPhotoItem), nullptr, true,
                             true);
    }
    SelectToolAfterDrop();
    return true;
}
