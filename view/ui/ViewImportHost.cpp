/*
 * Carries out, on one drawing view, what the import manager decides about pasted and dropped data.
 * The drop point, when one is set, picks the target spread; rectangles are then converted into
 * that spread and snapped, and objects reach the document through process-wide hooks or the view's
 * place tool. Dragging the selection goes through the same conversion and snapping, then edits the
 * document inside one command group. A separate helper remembers which objects were on the layers
 * before an import, so that the new ones can be selected after it.
 */
#include "view/ui/ViewImportHost.h"

#include "commands/CmdTransform.h"
#include "commands/StoryCommands.h"
#include "document/VCopyConnections.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Layer.h"
#include "document/Placeable.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/ClipboardPaste.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/textengine/CmdPaste.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Root.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "view/UndoAdd.h"
#include "view/ui/VantilView.h"

#include <optional>

namespace {
constexpr unsigned kImportHostCopyText = 568;
constexpr unsigned kImportHostMoveText = 569;
} // namespace

CViewImportHost::CViewImportHost(CVantilView& view) : m_view(view), m_document(view.GetDocument())
{
    // The hooks are static and capture nothing of this host, so every new host may install them
    // again and they outlive the one that did.
    InstallPlacementHook();
    m_importMan = std::make_unique<CImportMan>(m_document, this);
}

CViewImportHost::~CViewImportHost() = default;

void CViewImportHost::InstallPlacementHook()
{
    // The program's own copies: a drop puts them at the drop point, a paste where they were copied.
    CImportMan::SetNativePasteHook([](const QMimeData& data, CVantilDoc& document, int spreadIndex, unsigned flags,
                                      const CPoint& point) {
        // Anything without the paste bit counts as a drop. The address handed on is that of the
        // hook's parameter, good for the length of this call.
        const bool dropped = !(flags & CImportMan::kPaste);
        return ClipboardPaste::PasteNative(&data, document, spreadIndex, dropped ? &point : nullptr);
    });
    {
        CPlaceableBaseDo::SetInsertHook([](CVantilView* view, const CPtr<CBaseDo>& object, int spreadIndex,
                                           int position, const QString& description) {
            // A missing view, document or object, or a spread index that names no spread, is
            // refused before anything is changed.
            CVantilDoc* document = view ? view->GetDocument() : nullptr;
            if (!document || !object || spreadIndex < 0 || !document->GetSpread(spreadIndex))
                return false;
            // The view inserts into the spread it shows; another spread's drop goes to that spread's layer.
            CPtr<CLayer> layer;
            if (spreadIndex != view->GetCurrentSpreadIndex())
                view->SetCurrentSpreadIndex(spreadIndex);
            layer = document->GetSpread(spreadIndex)->GetCurrentLayer();
            view->InsertNewObjectAt(document, object, position, description, layer, nullptr, true, true);
            // Success is read off the object itself: once inserted it has a parent or a layer.
            return object->GetParent() != nullptr || object->GetLayer() != nullptr;
        });
    }
}

void CViewImportHost::SetCursorPoint(const CPoint& tilePoint)
{
    // A flag goes with the point because every value, (0, 0) included, is a possible drop point.
    m_cursor = tilePoint;
    m_hasCursor = true;
}

void CViewImportHost::StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size)
{
    // Ownership passes to the view; the value 0 says that no tool button started this placement.
    m_view.StartPlacement(std::move(placeable), size, 0);
}

int CViewImportHost::GetSpreadUnderCursor()
{
    // A drop point beside all spreads gives a negative index and falls back to the current spread,
    // as does having no drop point.
    if (m_hasCursor) {
        const int spread = m_view.GetSpreadIndexAt(m_cursor);
        if (spread >= 0)
            return spread;
    }
    return m_view.GetCurrentSpreadIndex();
}

CRect CViewImportHost::TileToSpread(const CRect& tileRect, int spreadIndex)
{
    // Only the corner moves into the spread: the size is already in document units.
    CPoint corner = tileRect.TopLeft();
    m_view.GetTileToSpreadTransform(spreadIndex, true).ApplyTo(corner);
    // A tile rectangle 200 wide and 100 high whose corner maps to (40, 30) becomes (40, 30, 240,
    // 130), whatever the zoom.
    return CRect(corner.x, corner.y, corner.x + tileRect.Width(), corner.y + tileRect.Height());
}

CRect CViewImportHost::SnapRect(const CRect& spreadRect, int spreadIndex)
{
    SnappingManager* snapping = m_view.GetSnappingManager();
    if (!snapping)
        return spreadRect;
    CRect snapped = spreadRect;
    SnapRequest request;
    request.spreadIndex = spreadIndex;
    // The snapped rectangle counts only when the manager reports a snap; otherwise the input comes
    // back unchanged.
    return snapping->SnapRect(spreadRect, snapped, request) ? snapped : spreadRect;
}

CPoint CViewImportHost::GetViewCentreOrigin(const CSize& size)
{
    CRect client;
    m_view.GetClientRect(&client);
    const CPoint centre = m_view.ClientToPaper(client.CenterPoint());
    // The size must be in paper units, like the converted centre. With the centre at (1000, 800)
    // and a size of 300 by 200 the origin is (850, 700).
    return CPoint(centre.x - size.cx / 2, centre.y - size.cy / 2);
}

bool CViewImportHost::IsTextEditing()
{
    // Text is edited while the text tool is current on a selected text object.
    const IViewMouseTool* tool = m_view.GetMouseTool();
    return tool && tool->IsTextInputTool() && m_view.IsTextContext();
}

bool CViewImportHost::PasteIntoText(const QMimeData& data, int format, int index)
{
    CSelection* selection = m_view.GetSelection();
    Lettrix::CRoot* root = m_document ? m_document->GetTextRoot() : nullptr;
    if (!selection || !root || !IsTextEditing())
        return false;
    const Lettrix::CImporter& importer = root->GetImporter();
    const Lettrix::CImportFormat* chosen = nullptr;
    // An explicit index is binding: when the data cannot supply that format, nothing is pasted and
    // no other format is tried.
    if (index >= 0) {
        if (importer.CanImport(&data, index))
            chosen = importer.GetFormats()[size_t(index)].get();
    } else if (format != CImportMan::kAnyFormat) {
        // A clipboard format without a MIME name leaves nothing chosen, so the paste is refused
        // below.
        const QString mime = CImportMan::FormatMimeType(format);
        chosen = mime.isEmpty() ? nullptr : importer.FindFormat(mime);
    } else {
        chosen = importer.FindFormat(&data);
    }
    if (!chosen)
        return false;
    return ApplyStoryCommand(*selection, MakePtr<Lettrix::CCmdPaste>(chosen, &data), false, QString(), true) > 0;
}

// Moves or copies the selection so that the top left of its bounds lands on the snapped target.
// Copies are inserted where their sources stand and then moved by the same transform a plain move
// uses.
bool CViewImportHost::DropDragged(unsigned flags, const CPoint& point)
{
    CSelection* selection = m_view.GetSelection();
    if (!m_document || !selection || selection->IsEmpty())
        return false;
    const int spreadIndex = selection->GetSpreadIndex();
    const CRect bounds = selection->GetBounds();
    const CPoint topLeft = (flags & CImportMan::kPaste) ? GetViewCentreOrigin(bounds.Size()) : point;
    const CRect target = SnapRect(TileToSpread(CRect(topLeft, bounds.Size()), spreadIndex), spreadIndex);
    // Both corners are in spread coordinates: bounds at (100, 100) and a target at (160, 90) give
    // a movement of (60, -10).
    const CSize movement = target.TopLeft() - bounds.TopLeft();
    // A key camera cannot be duplicated and a guide refuses copies by drag, so a copy of a selection holding
    // one moves it instead.
    const bool copy = (flags & CImportMan::kCopy) && !selection->HasKeyCamera() && !selection->HasUncopyableObject();
    const int textId = copy ? kImportHostCopyText : kImportHostMoveText;
    // Held in an optional so that the group can be closed below, before the function ends; until
    // then insertion, connectors and transform collect in it.
    std::optional<CCmdGroupScope> group(std::in_place, m_document, LoadResString(textId));
    if (copy) {
        std::vector<CPtr<CBaseDo>> sources, copies;
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            // An object that is null or gives no clone is left out of both lists, so that source
            // and copy keep the same index.
            if (CPtr<CBaseDo> clone = object ? object->Clone() : CPtr<CBaseDo>()) {
                // The copy gets an "ID" and an "AnimationID" of its own where it is inserted.
                clone->ClearIDs();
                sources.push_back(object);
                copies.push_back(clone);
            }
        }
        m_view.InsertNewObjects(m_document, copies, LoadResString(textId), false, false);
        // Connectors copied with their ends join the copies, not the objects they came from.
        m_document->ReconnectCopiedConnectors(sources, copies);
        // From here on the selection holds the copies, so the transform below moves them and
        // leaves the originals in place.
        selection->ReplaceAll(copies, spreadIndex);
        if (flags & CImportMan::kCopyConnections)
            copyConnections(sources, *selection, spreadIndex, LoadResString(textId));
    }
    // A drop on the starting place records no transform.
    if (movement != CSize())
        m_document->DoCommand(MakePtr<CCmdTransform>(O2DLtGeneral(O2DLtTranslate(movement)), textId), selection);
    group.reset();
    m_importMan->SetInternalDragMode(0);
    return true;
}

void CViewImportHost::copyConnections(const std::vector<CPtr<CBaseDo>>& sources, CSelection& copies,
                                       int spreadIndex, const QString& text)
{
    m_document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            CVCopyConnections visitor(sources, m_document, &copies, spreadIndex);
            visitor.Run();
            // Without an added connector the edit hands back no undo event.
            if (visitor.GetAdded().empty())
                return nullptr;
            // This selection holds the new connectors alone, so the broadcast and the undo event
            // leave out the copies, which were inserted before.
            CSelection added(m_document);
            for (const CPtr<CBaseDo>& connector : visitor.GetAdded())
                added.AddObjectOnSpread(connector, spreadIndex);
            m_document->BroadcastHint(Broadcast::ObjectsAdded, &added);
            return std::make_unique<CUndoAdd>(added);
        },
        text);
}

CSize CViewImportHost::GetSelectionSize()
{
    CSelection* selection = m_view.GetSelection();
    if (!selection || selection->IsEmpty())
        return CSize();
    const CRect bounds = selection->GetBounds();
    return CSize(bounds.Width(), bounds.Height());
}

QString CViewImportHost::GetSelectionDescription()
{
    CSelection* selection = m_view.GetSelection();
    return selection ? selection->GetDescription() : QString();
}

// ---- Selecting what was imported ----

namespace {

// Calls visit with the spread index and each object standing directly on a layer, spread by spread
// and layer by layer. It does not descend into containers, and a null document or spread gives no
// visits.
template <typename Visit>
void forEachLayerObject(CVantilDoc* document, Visit visit)
{
    for (int s = 0; document && s < document->GetSpreadCount(); ++s) {
        const CPtr<CSpread> spread = document->GetSpread(s);
        for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
            const CPtr<CLayer> layer = spread->GetLayer(l);
            if (!layer)
                continue;
            for (const CPtr<CBaseDo>& object : layer->GetObjects())
                visit(s, object);
        }
    }
}

} // namespace

CImportSelection::CImportSelection(CVantilView& view) : m_view(view)
{
    // Has to run before the import. The addresses are kept for comparison only and are not
    // followed later.
    forEachLayerObject(view.GetDocument(), [this](int, const CPtr<CBaseDo>& object) { m_before.insert(object.get()); });
}

bool CImportSelection::SelectAdded()
{
    std::vector<CPtr<CBaseDo>> added;
    int spreadIndex = -1;
    forEachLayerObject(m_view.GetDocument(), [&](int s, const CPtr<CBaseDo>& object) {
        // The first new object fixes the spread: with new objects on spreads 1 and 3, those on 3
        // are passed over, since a selection is set for one spread index.
        if (m_before.count(object.get()) || (spreadIndex >= 0 && s != spreadIndex))
            return;
        spreadIndex = s;
        added.push_back(object);
    });
    CSelection* selection = m_view.GetSelection();
    if (added.empty() || !selection)
        return false;
    // Straight into the selection: the current tool (the place tool with its queue) stays as it is.
    selection->ReplaceAll(added, spreadIndex);
    m_view.OnSelectionChanged(selection);
    return true;
}
