// The mouse-tool base: dragging the selection out of the view as data, to another program, another view or
// back onto this one.
#include "tools/BaseMt.h"

#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "exchange/ImportMan.h"
#include "exchange/VantilDataSource.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "document/Selection.h"
#include "view/SelectionDelete.h"
#include "view/SnappingManager.h"
#include "view/ui/VantilView.h"

#include <QDrag>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned kDragOutUndoText = 738;   // "Drag"
// A picture of the selection goes under the cursor only up to this size (pixels); larger ones show none.
constexpr int kDragOutPictureLimit = 1024;

CBaseMt::DragOutRunner& dragOutRunner()
{
    static CBaseMt::DragOutRunner runner;
    return runner;
}

CBaseMt::DragOutImporterSource& dragOutImporterSource()
{
    static CBaseMt::DragOutImporterSource source;
    return source;
}

// The selection as it looks on screen, in a picture of its on-screen size; null when that is empty or too big.
QPixmap DragOutSnapshot(CVantilDataSource& source, const CSize& size)
{
    if (size.cx <= 0 || size.cy <= 0 || size.cx > kDragOutPictureLimit || size.cy > kDragOutPictureLimit)
        return QPixmap();
    const CPtr<OrvexGDI::CLtBitmap> bitmap =
        source.RenderAreaBitmap(size, source.GetArea(), CPoint(0, 0), true, false, 96.0);
    return bitmap ? QPixmap::fromImage(bitmap->ToImage()) : QPixmap();
}

} // namespace

void CBaseMt::SetDragOutRunner(DragOutRunner runner)
{
    dragOutRunner() = std::move(runner);
}

bool CBaseMt::CanRunDrag()
{
    return dragOutRunner() || QGuiApplication::mouseButtons() != Qt::NoButton;
}

Qt::DropAction CBaseMt::RunDrag(QDrag& drag, Qt::DropActions allowed)
{
    return dragOutRunner() ? dragOutRunner()(drag, allowed) : drag.exec(allowed);
}

void CBaseMt::SetDragOutImporterSource(DragOutImporterSource source)
{
    dragOutImporterSource() = std::move(source);
}

bool CBaseMt::DragOut(const CPoint& point, bool picture)
{
    if (!AllowsDragOut(point, picture))
        return false;
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!m_view || !selection || selection->IsEmpty())
        return false;
    // The system's drag follows a held button; input that holds none (made up by a script) cannot run one.
    if (!CanRunDrag())
        return false;
    selection->UpdateBounds();
    const int spread = selection->GetSpreadIndex();
    CRect onScreen = selection->GetVisualBounds();
    GetSpreadToScreenTransform(spread, true).ApplyToMaxRect(onScreen);
    onScreen.NormalizeRect();
    CPoint client = point;
    GetTileToScreenTransform().ApplyTo(client);
    const CPoint grab(client.x - onScreen.left, client.y - onScreen.top);

    // What is dragged is a copy, so that the data stays as it was whatever happens to the objects meanwhile.
    auto source = std::make_unique<CVantilDataSource>(selection);
    if (!source->DetachFromDocument())
        return false;
    const QPixmap image = picture ? DragOutSnapshot(*source, onScreen.Size()) : QPixmap();

    CImportMan* importer = dragOutImporterSource() ? dragOutImporterSource()(*m_view) : m_view->GetImportMan();
    if (importer) {
        importer->SetInternalDragMode(picture ? 2 : 1);
        // The drop target works in tile space: the grab there, from the selection's corner to the press.
        CRect inTile = selection->GetVisualBounds();
        GetSpreadToTileTransform(spread, true).ApplyToMaxRect(inTile);
        inTile.NormalizeRect();
        importer->SetDragOffset(CPoint(point.x - inTile.left, point.y - inTile.top));
    }
    // A drop back onto the view constrains and snaps about where the drag began (the manager's space is the
    // spread's).
    if (SnappingManager* snapping = m_view->GetSnappingManager()) {
        CPoint anchor = point;
        GetTileToSpreadTransform(spread, true).ApplyTo(anchor);
        snapping->SetConstraintOrigin(anchor);
    }
    // The objects that leave on a move: those dragged, whatever the selection is once the drop is done.
    const CSelection dragged(*selection);
    QPointer<QWidget> viewport = m_view->GetViewport();
    auto* drag = new QDrag(viewport.data());
    drag->setMimeData(CVantilDataSource::OfferFormats(std::move(source)));
    if (!image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(QPoint(grab.x, grab.y));
    }
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    const Qt::DropAction result = RunDrag(*drag, allowed);
    drag->deleteLater();
    // The drag runs its own event loop: the view, and this tool with it, may have closed meanwhile.
    if (!viewport)
        return true;
    const bool ownDrop = importer && importer->GetInternalDragMode() == 0;
    if (importer)
        importer->SetInternalDragMode(0);
    if (result == Qt::MoveAction && !ownDrop && GetDocument() == document)
        removeDragged(dragged);
    UpdateFeedback(MouseFeedback::Tracking);
    return true;
}

void CBaseMt::removeDragged(const CSelection& dragged)
{
    CVantilDoc* document = GetDocument();
    CSelection* current = document ? document->GetSelection() : nullptr;
    if (!current)
        return;
    if (current->GetObjects() == dragged.GetObjects()) {
        DeleteSelected(*current, LoadResString(kDragOutUndoText));
        return;
    }
    // The drop changed the selection (it selected what it made): take out only the dragged objects that are
    // still in the document.
    CSelection leaving(dragged);
    leaving.RemoveAll();
    for (const CPtr<CBaseDo>& object : dragged.GetObjects()) {
        if (object && object->GetLayer() && !current->Contains(object.get()))
            leaving.AddObjectOnSpread(object, dragged.GetSpreadIndex());
    }
    DeleteSelected(leaving, LoadResString(kDragOutUndoText));
}
