/*
 * Shows the current spread's layers and objects as a tree of rows, or the solo container alone,
 * and turns actions on the tree into document edits. Signals and broadcasts from the document keep
 * the rows in step, and m_rowIndex, which finds a row by its preview cache entry, has to change
 * together with the tree. Rows run from the highest document index down to the lowest, hence the
 * reversed loops and index arithmetic. Selection is copied both ways between rows and document.
 * Work that must wait for a command group to end is held in pending flags.
 */
#include "controls/LayersCtrl.h"

#include "controls/LayerPreview.h"
#include "controls/LayersCtrlRows.h"

#include "commands/CmdFreeze.h"
#include "commands/CmdMergeLayer.h"
#include "commands/CmdMoveLayer.h"
#include "commands/CmdMoveObjects.h"
#include "commands/CmdObjectNameChange.h"
#include "commands/CmdRemoveLayer.h"
#include "commands/ObjectVisibilityCommand.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/PreviewCacheManager.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/PortholeDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OCWaitForDblClk.h"
#include "platform/ui/OUIInPlaceEdit.h"
#include "document/LayersEditHint.h"
#include "render/ObjectKinds.h"
#include "view/ObjectsEditHint.h"
#include "render/PagesEditHint.h"
#include "document/Selection.h"
#include "view/UndoEditLayer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <set>
#include <utility>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

// Ids for LoadResString: the first two title undo steps, the others are the tips over a layer
// row's icons.
constexpr unsigned kEditLayerText = 453;
constexpr unsigned kLayerPropertiesFlagText = 1131;
constexpr unsigned kLockedTip = 870;
constexpr unsigned kMaskTip = 914;
constexpr unsigned kVisibleTip = 866;
constexpr unsigned kPaperTextureTip = 447;

// A null cell or a row of another kind gives null, so callers pass what GetAt or HitTest returned
// straight in and test just the result.
CGridLayerCategory* asLayerRow(CGridCategoryCell* cell)
{
    return dynamic_cast<CGridLayerCategory*>(cell);
}

const CGridLayerCategory* asLayerRow(const CGridCategoryCell* cell)
{
    return dynamic_cast<const CGridLayerCategory*>(cell);
}

// The side of a row that knows its cache entry, name rectangle and thumbnail rectangle. Null goes
// in and comes out, which lets callers chain it onto FindObjectRow.
CGridLayerRowInfo* rowInfo(CGridCategoryCell* cell)
{
    return dynamic_cast<CGridLayerRowInfo*>(cell);
}

// The object of a container or object row, else null.
CPtr<CBaseDo> rowObject(const CGridCategoryCell* cell)
{
    if (const auto* container = dynamic_cast<const CGridLayerContainerCategory*>(cell))
        return container->GetObject();
    if (const auto* object = dynamic_cast<const CGridLayerObjectCell*>(cell))
        return object->GetObject();
    return nullptr;
}

bool isObjectRow(const CGridCategoryCell* cell)
{
    return rowObject(cell) != nullptr;
}

// Containers whose children the list shows as rows of their own.
bool listsChildren(const CPtr<CBaseDo>& object)
{
    // Both ways of building rows, populateObject and InsertObjectRow, ask this, so they agree on
    // the kind of row. A container refused here gets a plain object row and its children get none;
    // a true result also promises that AsContainer gives a container.
    const CPtr<CContainerDo> container = object ? object->AsContainer() : nullptr;
    return container && !container->HidesChildren() && !ObjectKind::Is(object.get(), ObjectKind::Rotate3d) &&
           !ObjectKind::Is(object.get(), ObjectKind::Roughen);
}

// Special layers can't be dragged or deleted from the list, and moved layers don't take them as a
// target.
bool isSpecialLayer(const CLayer* layer)
{
    return layer && (layer->IsWebLayer() || layer->IsDesignGuideLayer());
}

// Reads the counter that SelectionMarkChanged keeps on layer and container rows. Other rows hold
// nothing and give 0.
int selectedBelowOf(const CGridCategoryCell* cell)
{
    if (const auto* layer = dynamic_cast<const CGridLayerCategory*>(cell))
        return layer->GetSelectedBelow();
    if (const auto* container = dynamic_cast<const CGridLayerContainerCategory*>(cell))
        return container->GetSelectedBelow();
    return 0;
}

// Whether row lies inside other (at any depth).
bool isInside(const CGridCategoryCell* row, const CGridCategoryCell* other)
{
    // The walk starts at the parent, so a row doesn't count as lying inside itself.
    for (const CGridCategoryInfo* parent = row->GetParent(); parent; parent = parent->GetParent()) {
        if (parent == other)
            return true;
    }
    return false;
}

QImage makeLayersIconStrip()
{
    // Cells of 14 × 14 side by side: 0 empty, then visible, locked, paper texture, frozen, mask.
    QImage strip(84, 14, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it has to be cleared before the antialiased strokes
    // are blended in.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.2));
    // Visible: an eye.
    p.drawEllipse(QRectF(14 + 1.5, 4, 11, 6));
    // The brush is set for the pupil and taken away again; left on, it would also fill the sheet
    // drawn further down.
    p.setBrush(ink);
    p.drawEllipse(QRectF(14 + 5.5, 5, 3, 3));
    p.setBrush(Qt::NoBrush);
    // Locked: a padlock.
    p.drawArc(QRectF(28 + 4, 1.5, 6, 7), 0, 180 * 16);
    p.fillRect(QRectF(28 + 3, 6, 8, 6.5), ink);
    // Paper texture: a sheet with a folded corner.
    p.drawPolygon(QPolygonF({QPointF(42 + 3, 1.5), QPointF(42 + 8.5, 1.5), QPointF(42 + 11, 4),
                             QPointF(42 + 11, 12.5), QPointF(42 + 3, 12.5)}));
    // Frozen: a snowflake.
    for (int i = 0; i < 3; ++i) {
        p.save();
        // Each pass turns about the middle of the fourth picture, at (63, 7), by 0, 60 and 120
        // degrees, so three full strokes make six arms. Saving and restoring around it keeps the
        // turns from adding up.
        p.translate(56 + 7, 7);
        p.rotate(60 * i);
        p.drawLine(QPointF(-5.5, 0), QPointF(5.5, 0));
        p.restore();
    }
    // Mask: a filled half disc in a ring.
    p.drawEllipse(QRectF(70 + 1.5, 1.5, 11, 11));
    p.setBrush(ink);
    // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock: starting
    // at 90 and spanning 180 fills the left half.
    p.drawPie(QRectF(70 + 1.5, 1.5, 11, 11), 90 * 16, 180 * 16);
    return strip;
}

} // namespace

// ---- Construction ----

CLayersCtrl::CLayersCtrl(QWidget* parent)
    : CGridCategoryCtrl(parent), m_preview(std::make_unique<CLayerPreview>(this)), m_iconStrip(makeLayersIconStrip())
{
    // Every scroll change starts this timer afresh, so it fires once, kScrollSettleMs after the
    // last change.
    m_scrollTimer.setSingleShot(true);
    m_scrollTimer.setInterval(kScrollSettleMs);
    QObject::connect(&m_scrollTimer, &QTimer::timeout, this, [this] { onScrollSettled(); });
    // mouseMoveEvent restarts this one while the mouse moves over a thumbnail, so the pop-up comes
    // when the mouse has rested for kHoverMs.
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverMs);
    QObject::connect(&m_hoverTimer, &QTimer::timeout, this, [this] { ShowRowPreview(); });
    // The bar is looked up among the child widgets, so it must exist by the time the base
    // constructor is done. Without it no scroll would be noticed and thumbnails would be requested
    // while rows fly past.
    if (auto* bar = findChild<QScrollBar*>()) {
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { onScrolled(); });
        // Letting go of the thumb ends the scroll: the rows are drawn again at once, not after the pause.
        QObject::connect(bar, &QScrollBar::sliderReleased, this, [this] {
            // The pause may already have run out with the thumb still held; the rows were then
            // redrawn and nothing is left to do.
            if (!m_scrolling)
                return;
            m_scrollTimer.stop();
            onScrollSettled();
        });
    }
}

CLayersCtrl::~CLayersCtrl()
{
    // The signals go first, so that an object joining or leaving the document can't call into a
    // control whose rows are being taken down. m_rowIndex holds bare pointers to rows and is
    // emptied before Clear drops the rows themselves.
    m_objectAddedConnection.disconnect();
    m_objectRemovedConnection.disconnect();
    delete m_renameEdit;
    m_renameEdit = nullptr;
    m_rowIndex.clear();
    Clear();
}

void CLayersCtrl::SendCommand(unsigned id) const
{
    if (m_sendCommand)
        m_sendCommand(id);
}

// The cell argument is the picture's pixel offset in the strip, such as 28 for the padlock, and
// not its number. An icon that is off is still drawn, at about a quarter of full opacity (64 of
// 255); save and restore keep that opacity from leaking into later painting.
void CLayersCtrl::DrawIcon(QPainter& painter, int cell, int x, int y, bool on) const
{
    painter.save();
    painter.setOpacity(on ? 1.0 : 64 / 255.0);
    painter.drawImage(QPoint(x, y), m_iconStrip, QRect(cell, 0, kIconSize, kIconSize));
    painter.restore();
}

CPtr<CSpread> CLayersCtrl::currentSpread() const
{
    return m_view ? m_view->GetCurrentSpread() : nullptr;
}

// Null when there is no view or its solo scope is not a CBaseDo. When it gives a container,
// Populate lists that one alone, so there are no layer rows and code that looks for them has to
// cope.
CBaseDo* CLayersCtrl::soloContainer() const
{
    return m_view ? dynamic_cast<CBaseDo*>(m_view->GetSoloScope()) : nullptr;
}

// ---- Rows ----

void CLayersCtrl::indexRow(CGridCategoryCell* row)
{
    // The key is the address of the preview cache entry. FindObjectRow takes the same address from
    // the object, which finds its row at any depth without walking the tree. A second row for the
    // same entry would push the first out of the index.
    if (CGridLayerRowInfo* info = rowInfo(row))
        m_rowIndex[info->GetCacheInfo()] = row;
}

// Has to run before RemoveRow, because the keys are read from the rows themselves. An entry left
// behind would make FindRow hand out a pointer to a row that is gone.
void CLayersCtrl::unindexRowTree(CGridCategoryCell* row)
{
    auto forget = [this](CGridCategoryCell& cell) {
        if (CGridLayerRowInfo* info = rowInfo(&cell))
            m_rowIndex.erase(info->GetCacheInfo());
    };
    forget(*row);
    if (row->IsCategory())
        static_cast<CGridCategoryInfo*>(row)->ForEachRow(forget);
}

// The row comes back as a raw pointer, already in m_rowIndex but not yet in the tree: the caller
// owns it and must pass it to InsertRow. It starts closed, which is why code that causes rows to
// be made anew has to remember the open ones. Web and design guide layers go without the draggable
// style.
CGridLayerCategory* CLayersCtrl::CreateLayerRow(const CPtr<CLayer>& layer)
{
    auto row = std::make_unique<CGridLayerCategory>(*this, layer);
    row->SetCategoryHeight(kRowHeight);
    row->SetCellHeight(kRowHeight);
    row->SetCategoryStyle(isSpecialLayer(layer.get()) ? CGridCategoryInfo::kStyleListRows
                                                      : CGridCategoryInfo::kStyleListRows |
                                                            CGridCategoryInfo::kStyleDraggable);
    row->SetOpen(false);
    CGridLayerCategory* raw = row.release();
    indexRow(raw);
    return raw;
}

// The ownership rule of CreateLayerRow holds here too. The row is draggable whatever layer it is
// on; CanDragSelection later turns away objects on special layers.
CGridCategoryInfo* CLayersCtrl::CreateContainerRow(const CPtr<CBaseDo>& object)
{
    auto* row = new CGridLayerContainerCategory(*this, object);
    row->SetCategoryHeight(kRowHeight);
    row->SetCellHeight(kRowHeight);
    row->SetCategoryStyle(CGridCategoryInfo::kStyleListRows | CGridCategoryInfo::kStyleDraggable);
    row->SetOpen(false);
    indexRow(row);
    return row;
}

CGridCategoryCell* CLayersCtrl::CreateObjectRow(const CPtr<CBaseDo>& object)
{
    auto* row = new CGridLayerObjectCell(*this, object);
    indexRow(row);
    return row;
}

// Null for an entry with no row, for instance when a thumbnail is finished after its row was
// removed.
CGridCategoryCell* CLayersCtrl::FindRow(const CPreviewCacheInfo* entry) const
{
    const auto it = m_rowIndex.find(entry);
    return it == m_rowIndex.end() ? nullptr : it->second;
}

// Layer rows hang directly from the root, so searching the top level is enough. In solo mode this
// finds nothing, since the root then holds the container's row.
CGridLayerCategory* CLayersCtrl::FindLayerRow(const CLayer* layer) const
{
    const CGridCategoryInfo& root = GetRoot();
    for (int i = 0; i < root.GetCount(); ++i) {
        auto* row = asLayerRow(root.GetAt(i));
        if (row && row->GetObject().get() == layer)
            return row;
    }
    return nullptr;
}

CGridCategoryCell* CLayersCtrl::FindObjectRow(const CBaseDo* object) const
{
    return object ? FindRow(&object->GetPreviewCacheInfo()) : nullptr;
}

// Works depth first and takes children from the last index to the first, so the topmost object
// gets the first row: children 0, 1, 2 are listed as 2, 1, 0. A null category means the top level,
// which is how Populate adds the solo container.
void CLayersCtrl::populateObject(CGridCategoryInfo* category, const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    if (!listsChildren(object)) {
        InsertRow(std::unique_ptr<CGridCategoryCell>(CreateObjectRow(object)), category);
        return;
    }
    CGridCategoryInfo* row = CreateContainerRow(object);
    // The container's row joins the tree before its children, as they are inserted into it by the
    // recursive calls.
    InsertRow(std::unique_ptr<CGridCategoryCell>(row), category);
    const CPtr<CContainerDo> container = object->AsContainer();
    for (int i = container->GetCount() - 1; i >= 0; --i)
        populateObject(row, container->GetChild(i));
}

void CLayersCtrl::populateLayerContents(CGridCategoryInfo* category, CLayer& layer)
{
    for (int i = layer.GetObjectCount() - 1; i >= 0; --i)
        populateObject(category, layer.GetObject(i));
}

// Expects an empty tree. It doesn't look for rows that are already there, so running it without
// ClearRows would list everything twice.
void CLayersCtrl::Populate()
{
    hidePopup();
    // The pop-up may still hold a bitmap that belonged to a row of the previous tree.
    if (m_preview)
        m_preview->SetPreviewBitmap(nullptr, false);
    if (!m_view || !m_document)
        return;
    // Solo mode shows this one container, emphasised and open, and returns before the layers are
    // reached.
    if (CBaseDo* solo = soloContainer()) {
        const CPtr<CBaseDo> container(solo);
        populateObject(nullptr, container);
        // The cast fails when the container doesn't list its children and so has a plain object
        // row; there is then nothing to open.
        if (auto* row = dynamic_cast<CGridCategoryInfo*>(FindObjectRow(solo))) {
            row->AddCategoryStyle(CGridCategoryInfo::kStyleEmphasised, true);
            SetOpen(row, true);
        }
        RecalcScrollbar();
        return;
    }
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    auto addLayer = [this](const CPtr<CLayer>& layer) {
        if (!layer)
            return;
        CGridLayerCategory* row = CreateLayerRow(layer);
        InsertRow(std::unique_ptr<CGridCategoryCell>(row));
        populateLayerContents(row, *layer);
    };
    // The special layers come first, then the ordinary ones from last to first: with layers A, B,
    // C the rows read web, design guide, C, B, A. onLayersAdded counts positions from the bottom
    // and needs the ordinary layers to stay at the end.
    if (spread->GetWebLayer())
        addLayer(CPtr<CLayer>(spread->GetWebLayer().get()));
    if (spread->GetDesignLayer())
        addLayer(CPtr<CLayer>(spread->GetDesignLayer().get()));
    const auto& layers = spread->GetLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        addLayer(*it);
    RecalcScrollbar();
}

void CLayersCtrl::ClearRows()
{
    if (IsEmpty())
        return;
    // Each row should be in the index exactly once. The check catches a row that was added without
    // indexRow, or one whose entry was taken out while the row stayed.
    GetRoot().ForEachRow([this](CGridCategoryCell& row) {
        CGridLayerRowInfo* info = rowInfo(&row);
        if (!OC_VERIFY(info && m_rowIndex.erase(info->GetCacheInfo()) == 1))
            return;
    });
    // m_reopenList keeps bare row pointers, so it must be emptied before the rows go.
    m_reopenList.clear();
    Clear();
    m_rowIndex.clear();
}

// Row pointers kept from before this call are dead afterwards. The open state of layers and the
// row selection aren't carried over; the tree starts out closed with the current layer's row
// selected.
void CLayersCtrl::Rebuild()
{
    ClearRows();
    Populate();
    SelectCurrentLayerRow();
}

void CLayersCtrl::InsertObjectRow(const CPtr<CLayer>& layer, const CPtr<CBaseDo>& parent, int z,
                                  const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    // An object with a parent goes below the parent's row, otherwise below its layer's. If that
    // row is missing or can't hold rows, as with a container that hides its children, the object
    // gets no row.
    CGridCategoryCell* parentRow = parent ? FindObjectRow(parent.get()) : FindLayerRow(layer.get());
    auto* category = dynamic_cast<CGridCategoryInfo*>(parentRow);
    if (!category)
        return;
    int n = 0;
    if (parent) {
        const CPtr<CContainerDo> container = parent->AsContainer();
        n = container ? container->GetCount() : 0;
    } else if (layer) {
        n = layer->GetObjectCount();
    }
    // Rows run against the z-order, and n already counts the new object: among 5 objects, z = 4
    // gives row 0 and z = 1 gives row 3. The lower bound covers a z beyond the count, such as n =
    // 0 with z = 0, which would give -1.
    const int position = std::max(0, n - z - 1);
    if (!listsChildren(object)) {
        InsertRow(std::unique_ptr<CGridCategoryCell>(CreateObjectRow(object)), category, position);
        return;
    }
    InsertRow(std::unique_ptr<CGridCategoryCell>(CreateContainerRow(object)), category, position);
    const CPtr<CContainerDo> container = object->AsContainer();
    // Going from the top index down makes the positions come out as 0, 1, 2 and so on, so each
    // child lands right after the one before.
    for (int i = container->GetCount() - 1; i >= 0; --i) {
        const CPtr<CBaseDo> child = container->GetChild(i);
        if (child)
            InsertObjectRow(child->GetLayer(), object, i, child);
    }
}

void CLayersCtrl::InvalidateObjectRow(const CBaseDo* object)
{
    if (CGridCategoryCell* row = FindObjectRow(object))
        InvalidateCell(row);
}

// ---- Document ----

void CLayersCtrl::SetDocument(CVantilDoc* document, ILayersCtrlView* view)
{
    // Setting the same pair again leaves the tree, the selection and the scroll position alone.
    if (document == m_document && view == m_view)
        return;
    if (m_document) {
        // The old document's state has to be saved while its rows still stand and m_document is
        // still the key, that is, before the assignments and ClearRows below.
        const auto it = m_states.find(m_document);
        if (it != m_states.end())
            it->second->Save(*this);
    }
    m_view = view;
    m_document = document;
    // Cut before the rows are cleared, so the old document can no longer add rows to a tree that
    // is about to show another one.
    m_objectAddedConnection.disconnect();
    m_objectRemovedConnection.disconnect();
    ClearRows();
    if (document && view) {
        m_objectAddedConnection =
            document->ObjectInserted().connect([this](const CPtr<CBaseDo>& object) { OnObjectAdded(object); });
        m_objectRemovedConnection =
            document->ObjectRemoved().connect([this](const CPtr<CBaseDo>& object) { OnObjectRemoved(object); });
        Populate();
        SelectCurrentLayerRow();
    }
    // Comes last because it opens categories of the freshly filled tree.
    RestoreState();
}

// States are keyed by the document's address. If a closed document's entry stayed, a new document
// that happened to get the same address would be given its expansion and scroll position.
void CLayersCtrl::ForgetDocument(CVantilDoc* document)
{
    m_states.erase(document);
}

// The first time a document is shown, an empty state is stored for it. SetDocument fills that
// state when another document takes its place, and this method applies it when the first one comes
// back.
void CLayersCtrl::RestoreState()
{
    if (!m_document)
        return;
    const auto it = m_states.find(m_document);
    if (it != m_states.end())
        it->second->Restore(*this);
    else
        m_states.emplace(m_document, std::make_shared<LayersControlState>());
}

void CLayersCtrl::OnDocumentUpdate(int code, OCObject* hint, CVantilDoc* sender)
{
    // This and the two removal codes are handled ahead of the check for a view and document, so
    // they take effect even when nothing is shown.
    if (code == Broadcast::DocumentClosing) {
        ForgetDocument(sender ? sender : m_document);
        return;
    }
    // From here until ObjectsRemoved, OnObjectRemoved takes rows out without refitting the scroll
    // bar. Deleting 200 objects then costs one refit instead of 200.
    if (code == Broadcast::ObjectsRemoving) {
        m_removingObjects = true;
        return;
    }
    if (code == Broadcast::ObjectsRemoved) {
        m_removingObjects = false;
        // Reads the flag and clears it in one go, so a removal that touched no row here causes no
        // refit.
        if (std::exchange(m_refitPending, false))
            RecalcScrollbar();
    }
    if (!m_view || !m_document)
        return;
    // A broadcast whose hint isn't a selection is taken to mean the document's own selection.
    auto selectionOf = [this](OCObject* payload) {
        auto* selection = dynamic_cast<CSelection*>(payload);
        return selection ? selection : m_document->GetSelection();
    };
    switch (code) {
    case Broadcast::ObjectsAdded:
        // The rows came one by one as the objects joined: the bar is refitted once for them all.
        RecalcScrollbar();
        break;
    case Broadcast::SelectionChanged:
        onSelectionChanged();
        break;
    case Broadcast::ObjectsEdited:
        if (CSelection* selection = selectionOf(hint)) {
            for (const CPtr<CBaseDo>& object : selection->GetObjects())
                InvalidateObjectRow(object.get());
        }
        break;
    case Broadcast::LayersEdited:
        if (const auto* layers = dynamic_cast<const CLayersEditHint*>(hint)) {
            // One hint may carry several of these flags, so each is tested by itself.
            if (layers->m_flags & CLayersEditHint::kAdded)
                onLayersAdded(*layers);
            if (layers->m_flags & CLayersEditHint::kRemoved)
                onLayersRemoved(*layers);
            if (layers->m_flags & CLayersEditHint::kChanged)
                onLayersChanged(*layers);
            // The current layer may be another one now. Its row is selected when the command group
            // closes, once the whole edit has been made.
            m_selectCurrentLayerPending = true;
        }
        break;
    case Broadcast::ColoursChanged:
        update();
        break;
    case Broadcast::PagesEdited:
        if (const auto* pages = dynamic_cast<const CPagesEditHint*>(hint)) {
            // Other kinds of page edit leave the rows as they are.
            if (pages->m_kind == CPagesEditHint::SpreadChanged || pages->m_kind == CPagesEditHint::Inserted)
                Rebuild();
        }
        break;
    case Broadcast::ObjectsEditedHint:
        if (const auto* objects = dynamic_cast<const CObjectsEditHint*>(hint)) {
            if (objects->m_kind == CObjectsEditHint::Edited) {
                for (const CPtr<CBaseDo>& object : objects->m_objects)
                    InvalidateObjectRow(object.get());
            }
        }
        break;
    case Broadcast::GroupClosed:
        onCommandGroupClosed(selectionOf(hint));
        break;
    case Broadcast::SoloModeChanged:
        Rebuild();
        break;
    default:
        break;
    }
}

void CLayersCtrl::onSelectionChanged()
{
    // With this preference on, the rows follow each change of the document's selection. With it
    // off they stay as they are, apart from the guide case below.
    if (CPreferences::Instance()->GetAutoSelectLayer()) {
        SelectFromDocument(true);
        return;
    }
    // A guide its tool has just made or shown: its layer's row is selected, once.
    CSelection* selection = m_document ? m_document->GetSelection() : nullptr;
    // TakeLayersPaneUpdate stands last in the test, so it is asked just when a guide overlay is
    // there to act on.
    if (selection && m_view && selection->HasGuideOverlay() && m_view->TakeLayersPaneUpdate())
        SelectFromDocument(false);
}

void CLayersCtrl::onCommandGroupClosed(CSelection* selection)
{
    if (m_rebuildPending) {
        // Hot rows are let go before the rebuild takes them away.
        ClearHots();
        Rebuild();
        m_rebuildPending = false;
        return;
    }
    // Without a rebuild, the rows of the selected objects are refreshed. An object without a row
    // passes through as null and is skipped.
    if (selection) {
        for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
            if (auto* info = rowInfo(FindObjectRow(object.get())))
                info->InvalidateRow(true);
        }
    }
    if (m_selectCurrentLayerPending) {
        const CPtr<CSpread> spread = currentSpread();
        if (spread && spread->GetCurrentLayer())
            SelectLayerRow(spread->GetCurrentLayer());
        // Cleared even if there was no current layer to select, so that an old request can't
        // change the selection after some later command.
        m_selectCurrentLayerPending = false;
    }
}

void CLayersCtrl::onLayersAdded(const CLayersEditHint& hint)
{
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    std::vector<std::pair<int, CPtr<CLayer>>> placed;
    for (const CPtr<CLayer>& layer : hint.m_layers) {
        // Layers of other spreads don't belong in this tree, and one that already has a row is
        // passed over, so a repeated hint adds no second row.
        if (!layer || layer->GetSpread() != spread.get() || FindLayerRow(layer.get()))
            continue;
        const int index = LayersCtrlLayerIndex(*spread, layer.get());
        if (index < 0) {
            CGridLayerCategory* row = CreateLayerRow(layer);
            InsertRow(std::unique_ptr<CGridCategoryCell>(row));
            populateLayerContents(row, *layer);
            continue;
        }
        placed.emplace_back(index, layer);
    }
    // The position worked out below needs every layer with a lower index to have its row already,
    // so the layers go in by rising index.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, layer] : placed) {
        CGridLayerCategory* row = CreateLayerRow(layer);
        // The index says how many ordinary layers must stay below the new row. With rows web, C, A
        // and a new layer B of index 1, the position is 3 - 1 = 2, which puts B between C and A.
        // Index 0 goes to the very end.
        InsertRow(std::unique_ptr<CGridCategoryCell>(row), nullptr, std::max(0, GetTopLevelCount() - index));
        populateLayerContents(row, *layer);
    }
    RecalcScrollbar();
}

void CLayersCtrl::onLayersRemoved(const CLayersEditHint& hint)
{
    const CPtr<CSpread> spread = currentSpread();
    for (const CPtr<CLayer>& layer : hint.m_layers) {
        if (CGridLayerCategory* row = FindLayerRow(layer.get())) {
            // Both m_reopenList and m_rowIndex hold bare pointers to this row or to rows inside
            // it, so they let go of them before RemoveRow.
            std::erase(m_reopenList, row);
            unindexRowTree(row);
            RemoveRow(row);
        }
        // In a keyframe animation, a layer taken from another spread calls for a full rebuild. The
        // flag puts it off to the end of the command group, so many removed layers cost one
        // rebuild.
        if (m_document->IsKeyframeAnimation() && layer && layer->GetSpread() && layer->GetSpread() != spread.get())
            m_rebuildPending = true;
    }
    RecalcScrollbar();
}

void CLayersCtrl::onLayersChanged(const CLayersEditHint& hint)
{
    for (const CPtr<CLayer>& layer : hint.m_layers) {
        if (CGridLayerCategory* row = FindLayerRow(layer.get()))
            InvalidateCell(row);
    }
}

void CLayersCtrl::OnObjectAdded(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    // The scroll bar isn't refitted here; the ObjectsAdded broadcast does it once for all new
    // rows.
    InsertObjectRow(object->GetLayer(), object->GetParent(), object->GetZOrder(), object);
    if (!CPreferences::Instance()->GetAutoSelectLayer())
        return;
    ClearSelection(kClearSilently);
    CGridCategoryCell* row = FindObjectRow(object.get());
    // A parent that itself has a parent means the row lies below a top-level row. A top-level row
    // hangs directly from the root, which has no parent, and isn't selected here.
    if (row && row->GetParent() && row->GetParent()->GetParent()) {
        openAncestors(row);
        SetCurSel(row, false, true, false);
    }
}

void CLayersCtrl::OnObjectRemoved(const CPtr<CBaseDo>& object)
{
    CGridCategoryCell* row = FindObjectRow(object.get());
    if (!row)
        return;
    // Hot rows, index entries and then the row itself: the order matters, as the first two refer
    // to a row that RemoveRow takes away.
    ClearHots();
    unindexRowTree(row);
    RemoveRow(row);
    if (m_removingObjects) {
        m_refitPending = true;
        return;
    }
    RecalcScrollbar();
}

// ---- Selection ----

void CLayersCtrl::openAncestors(CGridCategoryCell* row)
{
    // The root has no parent and ends the walk, so it isn't opened itself.
    for (CGridCategoryInfo* parent = row->GetParent(); parent && parent->GetParent(); parent = parent->GetParent())
        parent->SetOpen(true);
    InvalidateLayout();
}

void CLayersCtrl::SelectLayerRow(const CLayer* layer)
{
    if (CGridLayerCategory* row = FindLayerRow(layer))
        SetCurSel(row, true, false, true);
}

void CLayersCtrl::SelectCurrentLayerRow()
{
    // Solo mode has no layer rows to select.
    if (soloContainer())
        return;
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    if (CGridLayerCategory* row = FindLayerRow(spread->GetCurrentLayer()))
        SetCurSel(row, false, true, true);
}

// With objectRows set, each selected object's own row is selected; otherwise the row of the layer
// it lies on, so several objects on one layer lead to a single row. Ancestors are opened to bring
// the rows into sight.
void CLayersCtrl::SelectFromDocument(bool objectRows)
{
    ClearSelection(kClearSilently);
    if (!m_document)
        return;
    CSelection* selection = m_document->GetSelection();
    if (!selection || selection->IsEmpty()) {
        // With nothing selected in the document, the current layer's row stands in if the
        // preference asks for it; if not, no row stays selected.
        if (CPreferences::Instance()->GetAutoSelectLayer()) {
            update();
            SelectCurrentLayerRow();
        }
        return;
    }
    bool first = true;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (!object)
            continue;
        CGridCategoryCell* row = objectRows ? FindObjectRow(object.get())
                                            : static_cast<CGridCategoryCell*>(FindLayerRow(object->GetLayer().get()));
        if (!row)
            continue;
        openAncestors(row);
        SetCurSel(row, false, true, false);
        if (first)
            FakeLastPressed(row);
        first = false;
    }
    RecalcScrollbar();
}

// Selected rows with no selected row beneath them. If a layer and one of its objects are both
// selected, just the object is returned. This rests on the counters kept by SelectionMarkChanged.
std::vector<CGridCategoryCell*> CLayersCtrl::innermostSelected() const
{
    std::vector<CGridCategoryCell*> rows;
    for (CGridCategoryCell* row : GetSelection()) {
        if (selectedBelowOf(row) == 0)
            rows.push_back(row);
    }
    return rows;
}

// The counterpart of innermostSelected: for a selected layer and a selected object inside it, this
// gives the layer. Each selected row is compared with all others, so the cost grows with the
// square of the selection.
std::vector<CGridCategoryCell*> CLayersCtrl::outermostSelected() const
{
    std::vector<CGridCategoryCell*> rows;
    for (CGridCategoryCell* row : GetSelection()) {
        bool inside = false;
        for (CGridCategoryCell* other : GetSelection())
            inside = inside || (other != row && isInside(row, other));
        if (!inside)
            rows.push_back(row);
    }
    return rows;
}

// Layer rows drop out, and so does a group when one of its children is selected too: the child
// speaks for it.
std::vector<CPtr<CBaseDo>> CLayersCtrl::GetSelectedObjects() const
{
    std::vector<CPtr<CBaseDo>> objects;
    for (CGridCategoryCell* row : innermostSelected()) {
        if (CPtr<CBaseDo> object = rowObject(row))
            objects.push_back(std::move(object));
    }
    return objects;
}

// A row that is null or belongs to neither kind gives a null layer.
CPtr<CLayer> CLayersCtrl::LayerOfRow(const CGridCategoryCell* row)
{
    if (const CGridLayerCategory* layerRow = asLayerRow(row))
        return layerRow->GetObject();
    const CPtr<CBaseDo> object = rowObject(row);
    return object ? CPtr<CLayer>(object->GetLayer()) : CPtr<CLayer>();
}

CPtr<CBaseDo> CLayersCtrl::ObjectOfRow(const CGridCategoryCell* row)
{
    return rowObject(row);
}

void CLayersCtrl::ApplySelectionToDocument(bool notify)
{
    if (!m_document || !m_view)
        return;
    std::vector<CPtr<CBaseDo>> objects = GetSelectedObjects();
    if (objects.empty())
        return;
    // A single empty object calls the whole transfer off and leaves the document's selection as it
    // was.
    if (std::any_of(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& o) { return o->IsEmpty(); }))
        return;
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    const CLayer* reference = spread->GetCurrentLayer();
    const bool editAll = CPreferences::Instance()->IsEditAllLayers();
    // Drops frozen objects, those whose layer is missing, locked or hidden and, unless all layers
    // may be edited, those off the current layer. If this leaves nothing, the document's selection
    // ends up empty, although rows stay selected here.
    std::erase_if(objects, [&](const CPtr<CBaseDo>& object) {
        const CPtr<CLayer> layer = object->GetLayer();
        return object->IsFrozen() || !layer || !layer->IsEditable() || !layer->IsVisible() ||
               (!editAll && layer.get() != reference);
    });
    auto isFrameContent = [](const CPtr<CBaseDo>& object) {
        auto* frame = dynamic_cast<CPortholeDo*>(object->GetParent().get());
        return frame && frame->GetContent() == object;
    };
    // The content of a frame is kept when it is the sole object, and the crop tool is then chosen
    // for it further down. Among several objects it is left out.
    if (objects.size() > 1)
        std::erase_if(objects, isFrameContent);
    CSelection* selection = m_document->GetSelection();
    // The two broadcasts bracket the change. Without notify, the document's selection changes
    // silently.
    if (notify)
        m_document->BroadcastHint(Broadcast::SelectionChanging, selection);
    selection->RemoveAll();
    for (const CPtr<CBaseDo>& object : objects)
        selection->AddObject(object, spread.get());
    if (objects.size() == 1 && isFrameContent(objects.front()))
        m_view->SetMouseToolByClass(QStringLiteral("CCropMt"), false);
    if (notify)
        m_document->BroadcastHint(Broadcast::SelectionChanged, selection);
}

bool CLayersCtrl::HasSelectedTopLevelRow() const
{
    return CountSelectedTopLevelRows() > 0;
}

int CLayersCtrl::CountSelectedTopLevelRows() const
{
    return static_cast<int>(std::count_if(GetSelection().begin(), GetSelection().end(),
                                          [this](CGridCategoryCell* row) { return row->GetParent() == &GetRoot(); }));
}

bool CLayersCtrl::SelectionHasObjects() const
{
    return std::any_of(GetSelection().begin(), GetSelection().end(), isObjectRow);
}

bool CLayersCtrl::SelectionHasKeyCamera() const
{
    return std::any_of(GetSelection().begin(), GetSelection().end(), [](CGridCategoryCell* row) {
        const CPtr<CBaseDo> object = rowObject(row);
        return object && ObjectKind::Is(object.get(), ObjectKind::KeyCamera);
    });
}

// Object rows pass this test and an empty selection gives true, so the result alone doesn't show
// that a layer is selected. AllSelectedLayersFrozen works the same way.
bool CLayersCtrl::AllSelectedLayersHaveFlag(int bit) const
{
    return std::all_of(GetSelection().begin(), GetSelection().end(), [bit](CGridCategoryCell* row) {
        const CGridLayerCategory* layerRow = asLayerRow(row);
        return !layerRow || layerRow->GetObject()->HasFlag(bit);
    });
}

bool CLayersCtrl::AllSelectedLayersFrozen() const
{
    return std::all_of(GetSelection().begin(), GetSelection().end(), [](CGridCategoryCell* row) {
        const CGridLayerCategory* layerRow = asLayerRow(row);
        return !layerRow || layerRow->GetObject()->GetFrozen();
    });
}

bool CLayersCtrl::SelectionHasSpecialLayer() const
{
    if (soloContainer())
        return false;
    return std::any_of(GetSelection().begin(), GetSelection().end(), [this](CGridCategoryCell* row) {
        const CGridLayerCategory* layerRow = asLayerRow(row);
        return row->GetParent() == &GetRoot() && layerRow && layerRow->IsSpecialLayer();
    });
}

bool CLayersCtrl::CanDragSelection() const
{
    // In a keyframe animation layers may still be dragged, but a selection with any object in it
    // may not. An empty selection passes this method, so OnDragStart and OnDrop test for that
    // themselves.
    if (m_document && m_document->IsKeyframeAnimation() && SelectionHasObjects())
        return false;
    return std::none_of(GetSelection().begin(), GetSelection().end(), [](CGridCategoryCell* row) {
        if (const CGridLayerCategory* layerRow = asLayerRow(row))
            return layerRow->IsSpecialLayer();
        const CPtr<CBaseDo> object = rowObject(row);
        return object && isSpecialLayer(object->GetLayer().get());
    });
}

bool CLayersCtrl::SelectionIsEditableOnCurrentLayer() const
{
    const CPtr<CSpread> spread = currentSpread();
    const CLayer* current = spread ? spread->GetCurrentLayer() : nullptr;
    const std::vector<CPtr<CBaseDo>> objects = GetSelectedObjects();
    // With no objects to judge the answer is yes, which keeps handleShiftPress from replacing a
    // selection made of layer rows.
    if (!current || objects.empty())
        return true;
    return std::all_of(objects.begin(), objects.end(), [current](const CPtr<CBaseDo>& object) {
        return !object->IsEmpty() && object->GetLayer().get() == current && current->IsEditable() &&
               current->IsVisible() && !object->IsFrozen();
    });
}

// Adds or takes 1 on each ancestor below the root. Selecting an object in a group on a layer
// raises the counters of the group and the layer. It has to run exactly once for each change of a
// mark; otherwise the counters drift and innermostSelected leaves rows out or returns too many.
void CLayersCtrl::SelectionMarkChanged(CGridCategoryCell* row, bool selected)
{
    for (CGridCategoryInfo* parent = row->GetParent(); parent && parent->GetParent(); parent = parent->GetParent()) {
        if (auto* layer = dynamic_cast<CGridLayerCategory*>(parent))
            layer->AddSelectedBelow(selected ? 1 : -1);
        else if (auto* container = dynamic_cast<CGridLayerContainerCategory*>(parent))
            container->AddSelectedBelow(selected ? 1 : -1);
        InvalidateCell(parent);
    }
}

// ---- Mouse ----

void CLayersCtrl::handleCtrlPress()
{
    const std::vector<CGridCategoryCell*>& selection = GetSelection();
    CGridCategoryCell* hot = GetHot();
    if (!selection.empty() && hot) {
        CGridCategoryCell* first = selection.front();
        const CPtr<CBaseDo> clicked = rowObject(hot);
        const CPtr<CBaseDo> firstObject = rowObject(first);
        if (clicked && firstObject) {
            const CPtr<CLayer> l = clicked->GetLayer();
            const CPtr<CLayer> f = firstObject->GetLayer();
            // Lets objects of hidden layers and frozen objects pass as well;
            // ApplySelectionToDocument leaves those out when the rows are handed to the document.
            const bool usable = l && (l->IsEditable() || !l->IsVisible() || clicked->IsFrozen());
            // Unless all layers may be edited, the clicked object has to share the layer of the
            // first selected one. If it can't join, the selection is emptied both here and in the
            // document.
            const bool stands = usable && (CPreferences::Instance()->IsEditAllLayers() || l == f);
            if (!stands) {
                ClearSelection(kClearSilently);
                if (OC_VERIFY(m_view) && m_document) {
                    m_document->BroadcastHint(Broadcast::SelectionChanging);
                    m_document->GetSelection()->RemoveAll();
                    m_document->BroadcastHint(Broadcast::SelectionChanged);
                }
            }
        } else if (!(asLayerRow(hot) && asLayerRow(first))) {
            // Object rows and layer rows don't mix in one selection. Layer with layer is allowed,
            // and object with object was dealt with above.
            ClearSelection(kClearSilently);
        }
    }
    // Whichever step emptied the list, the rows then go back to what the document has selected.
    if (GetSelection().empty())
        SelectFromDocument(true);
    update();
}

void CLayersCtrl::handleShiftPress()
{
    // Two or more rows are handed to the document, which may take fewer of them. If some can't be
    // edited on the current layer, the rows are selected anew from the document so that both sides
    // agree again.
    if (GetSelection().size() >= 2) {
        ApplySelectionToDocument(true);
        if (!CPreferences::Instance()->IsEditAllLayers() && !SelectionIsEditableOnCurrentLayer()) {
            update();
            SelectFromDocument(true);
        }
    } else if (GetSelection().empty() && m_document) {
        // No row left selected also means nothing selected in the document; the current layer's
        // row takes over.
        m_document->GetSelection()->RemoveAll();
        SelectCurrentLayerRow();
    }
}

void CLayersCtrl::mousePressEvent(QMouseEvent* event)
{
    // A copy, because the base class changes the selection while handling the press. The
    // comparison below needs to know what was selected before it.
    const std::vector<CGridCategoryCell*> before = GetSelection();
    m_renameArmed = false;
    CGridCategoryCtrl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl is tested first, so with Ctrl and Shift held together the Ctrl rules apply.
    if (modifiers & Qt::ControlModifier) {
        handleCtrlPress();
        return;
    }
    if (modifiers & Qt::ShiftModifier) {
        handleShiftPress();
        return;
    }
    const QPoint point = event->position().toPoint();
    // A rename is armed by a press on the name of a row that was already the sole selection. The
    // first click on a row thus selects it and the next one may rename it.
    if (before.size() == 1 && GetSelection().size() == 1 && GetSelection().front() == before.front()) {
        CGridLayerRowInfo* info = rowInfo(before.front());
        if (info && info->HitTestName(point)) {
            m_renameArmed = true;
            m_armedPoint = point;
        }
    }
}

void CLayersCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_renameArmed && event->button() == Qt::LeftButton) {
        // Cleared before the wait below, so one press leads to one rename at most.
        m_renameArmed = false;
        // The mouse must come up on the very pixel it went down on, and no double click may
        // follow; that one zooms or opens the properties instead.
        if (event->position().toPoint() == m_armedPoint && !OCWaitForDblClk(this))
            StartRename();
    }
    CGridCategoryCtrl::mouseReleaseEvent(event);
}

void CLayersCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_renameArmed = false;
    if (!m_document || !m_view || GetSelection().size() != 1) {
        CGridCategoryCtrl::mouseDoubleClickEvent(event);
        return;
    }
    CGridCategoryCell* row = GetSelection().front();
    if (const CPtr<CBaseDo> object = rowObject(row)) {
        // A temporary selection is zoomed to, so the document's own selection doesn't change.
        CSelection only(m_document);
        only.AddObject(object, currentSpread().get());
        m_view->ZoomToSelection(&only);
    } else if (const CGridLayerCategory* layerRow = asLayerRow(row); layerRow && !layerRow->IsSpecialLayer()) {
        SendCommand(kLayerPropertiesCommand);
    }
}

void CLayersCtrl::mouseMoveEvent(QMouseEvent* event)
{
    CGridCategoryCtrl::mouseMoveEvent(event);
    // While a button is down, the pressed row counts even if the mouse has moved on to another.
    CGridCategoryCell* row = GetPressed() ? GetPressed() : GetHot();
    CGridLayerRowInfo* info = rowInfo(row);
    const QPoint point = event->position().toPoint();
    if (info && !IsDragging()) {
        const QRect rect = GetRowRect(row);
        QRect box = info->GetPreviewRect(rect).adjusted(-1, -1, 1, 1);
        // Stretched to the full height of the row, so that moving straight down from one thumbnail
        // to the next leaves no gap in which the pop-up would close.
        box.setTop(rect.top());
        box.setBottom(rect.bottom());
        if (box.contains(point)) {
            // A pop-up that is already up follows the mouse at once; a hidden one has to wait for
            // the hover timer, which each move starts again.
            if (m_preview->isVisible())
                ShowRowPreview();
            else
                m_hoverTimer.start();
            return;
        }
    }
    m_hoverTimer.stop();
    hidePopup();
}

void CLayersCtrl::leaveEvent(QEvent* event)
{
    m_hoverTimer.stop();
    hidePopup();
    CGridCategoryCtrl::leaveEvent(event);
}

void CLayersCtrl::OnItemChanged(CGridCategoryCell* cell)
{
    CGridCategoryCtrl::OnItemChanged(cell);
}

bool CLayersCtrl::OnItemChanging(CGridCategoryCell* cell)
{
    // With Ctrl a row that holds selected rows keeps its state.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        return selectedBelowOf(cell) == 0;
    return true;
}

QString CLayersCtrl::OnToolHitTest(const QPoint& clientPoint) const
{
    const CGridCategoryCell* row = HitTest(clientPoint);
    if (!asLayerRow(row))
        return QString();
    const QRect rect = GetRowRect(row);
    const int right = rect.left() + rect.width();
    // The icons take up the top kIconSize pixels of the row, and nothing below them gives a tip.
    if (clientPoint.y() < rect.top() || clientPoint.y() >= rect.top() + kIconSize)
        return QString();
    struct Zone {
        int left;
        unsigned text;
    };
    // Zones are counted from the right edge in steps of 17 pixels: for a row ending at x = 200
    // they start at 183, 166, 149 and 132. They have to match where the rows draw their icons, or
    // a tip would describe the wrong one.
    const Zone zones[] = {{right - 17, kLockedTip}, {right - 34, kMaskTip}, {right - 51, kVisibleTip},
                          {right - 68, kPaperTextureTip}};
    for (const Zone& zone : zones) {
        if (clientPoint.x() >= zone.left && clientPoint.x() < zone.left + kIconSize)
            return LoadResString(zone.text);
    }
    return QString();
}

// ---- Renaming ----

void CLayersCtrl::StartRename()
{
    // One edit at a time, and for a single row: EndRename looks the row up again through the
    // selection.
    if (m_renameEdit || GetSelection().size() != 1)
        return;
    CGridCategoryCell* row = GetSelection().front();
    CGridLayerRowInfo* info = rowInfo(row);
    if (!info)
        return;
    QString text;
    if (const CGridLayerCategory* layerRow = asLayerRow(row))
        text = layerRow->GetObject()->GetName();
    else if (const CPtr<CBaseDo> object = rowObject(row))
        text = object->GetPlainName(0);
    QRect rect = info->GetNameRect();
    if (rect.isEmpty())
        return;
    rect.adjust(-1, 4, -4, -2);
    // Tested a second time, as the margins can use up a narrow rectangle.
    if (rect.isEmpty())
        return;
    m_renameEdit = new OUIInPlaceEdit(this);
    m_renameEdit->SetEndHandler([this] { EndRename(); });
    if (!m_renameEdit->FastCreate(rect, text)) {
        // m_renameEdit must go back to null, or the test at the top would refuse each later
        // rename.
        delete m_renameEdit;
        m_renameEdit = nullptr;
        return;
    }
    InvalidateCell(row);
}

void CLayersCtrl::EndRename()
{
    OUIInPlaceEdit* edit = m_renameEdit;
    // Emptied before the edit is touched. Hiding it can take away its focus and end the editing a
    // second time; that call then finds null and returns.
    m_renameEdit = nullptr;
    m_renameArmed = false;
    if (!edit)
        return;
    const bool cancelled = edit->WasCancelled();
    const QString name = edit->text();
    edit->hide();
    // This runs from the edit's own end handler, so deleting it on the spot would destroy an
    // object whose code is still on the stack.
    edit->deleteLater();
    if (cancelled || !m_document || GetSelection().size() != 1)
        return;
    CGridCategoryCell* row = GetSelection().front();
    const QString title = LoadResString(kEditLayerText);
    if (CGridLayerCategory* layerRow = asLayerRow(row)) {
        const CPtr<CLayer> layer = layerRow->GetObject();
        // An unchanged name leaves no undo step behind.
        if (layer->GetName() == name)
            return;
        const CCmdGroupScope group(m_document, title);
        std::vector<CPtr<CLayer>> targets{layer};
        CSpread* spread = layer->GetSpread();
        const int index = spread ? LayersCtrlLayerIndex(*spread, layer.get()) : -1;
        // In a keyframe animation the name goes to the layer at the same index in every spread.
        // The list is emptied first, as the loop meets the edited layer again through its own
        // spread; spreads with too few layers are passed over.
        if (m_document->IsKeyframeAnimation() && index >= 0) {
            targets.clear();
            for (int i = 0; i < m_document->GetSpreadCount(); ++i) {
                const CPtr<CSpread> frame = m_document->GetSpread(i);
                if (frame && index < frame->GetLayerCount())
                    targets.push_back(frame->GetLayer(index));
            }
        }
        m_document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                auto undo = std::make_unique<CUndoEditLayer>(m_document, layer->GetSpread());
                // The layers join the undo event before their names change, so that it can take in
                // the old state.
                for (const CPtr<CLayer>& target : targets)
                    undo->AddLayer(target);
                for (const CPtr<CLayer>& target : targets)
                    target->SetName(name);
                return undo;
            },
            title);
        CLayersEditHint hint(CLayersEditHint::kChanged);
        hint.AddLayer(layer);
        m_document->BroadcastHint(Broadcast::LayersEdited, &hint);
        InvalidateCell(row);
        return;
    }
    if (const CPtr<CBaseDo> object = rowObject(row)) {
        if (object->GetPlainName(0) == name)
            return;
        {
            const CCmdGroupScope group(m_document, title);
            m_document->DoCommand(MakePtr<CCmdObjectNameChange>(object, name));
        }
        InvalidateCell(row);
    }
}

// ---- Commands ----

void CLayersCtrl::DeleteSelection()
{
    if (!OC_VERIFY(m_document && m_view))
        return;
    // Collected before ClearSelection, which would leave nothing to collect. As the innermost rows
    // count, selecting a layer and one object in it deletes the object and keeps the layer.
    std::vector<CGridCategoryCell*> rows = innermostSelected();
    ClearSelection(kClearSilently);
    if (rows.empty())
        return;
    const CPtr<CSpread> spread = currentSpread();
    if (!OC_VERIFY(spread))
        return;
    auto command = MakePtr<CCmdRemoveLayer>(spread, m_document);
    for (CGridCategoryCell* row : rows) {
        if (const CPtr<CBaseDo> object = rowObject(row)) {
            // One key camera calls off the whole deletion. The command hasn't run yet, so the
            // document is untouched.
            if (m_document->IsKeyframeAnimation() && ObjectKind::Is(object.get(), ObjectKind::KeyCamera))
                return;
            command->AddObject(object);
        } else if (const CGridLayerCategory* layerRow = asLayerRow(row); layerRow && !layerRow->IsSpecialLayer()) {
            command->AddLayer(layerRow->GetObject());
        }
    }
    m_document->DoCommand(command);
}

void CLayersCtrl::DeleteSelectedLayers()
{
    if (!m_document || !m_view)
        return;
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    std::vector<CGridCategoryCell*> rows = outermostSelected();
    ClearSelection(kClearSilently);
    auto command = MakePtr<CCmdRemoveLayer>(spread, m_document);
    std::set<CLayer*> added;
    for (CGridCategoryCell* row : rows) {
        CPtr<CLayer> layer;
        if (const CGridLayerCategory* layerRow = asLayerRow(row))
            layer = layerRow->GetObject();
        else if (const CPtr<CBaseDo> object = rowObject(row))
            layer = object->GetLayer();
        // An object's row stands for its layer, so two selected objects may name the same layer.
        // The set lets it through the first time and keeps it from being added twice.
        if (!layer || isSpecialLayer(layer.get()) || !added.insert(layer.get()).second)
            continue;
        command->AddLayer(layer);
    }
    if (added.empty())
        return;
    // Set ahead of the command, since the broadcast that uses the flag may arrive while DoCommand
    // is still running.
    m_selectCurrentLayerPending = true;
    m_document->DoCommand(command);
}

void CLayersCtrl::FreezeSelection(bool freeze)
{
    if (!m_document || !m_view)
        return;
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    auto command = MakePtr<CCmdFreeze>(freeze, spread, m_document);
    bool any = false;
    for (CGridCategoryCell* row : innermostSelected()) {
        if (const CPtr<CBaseDo> object = rowObject(row)) {
            const CPtr<CLayer> layer = object->GetLayer();
            // An object takes the freeze resolution of its layer, or 96 if it has none; layers
            // below are always given 96.
            command->AddObject(object, layer ? layer->GetFreezeDPI() : 96);
            any = true;
        } else if (const CGridLayerCategory* layerRow = asLayerRow(row)) {
            const CPtr<CLayer>& layer = layerRow->GetObject();
            // Empty layers and those already in the wanted state are passed over. If nothing
            // remains, no command is run and no undo step appears.
            if (!layer->IsEmpty() && layer->GetFrozen() != freeze) {
                command->AddLayer(layer, 96);
                any = true;
            }
        }
    }
    if (any)
        m_document->DoCommand(command);
}

void CLayersCtrl::MergeSelectedLayers()
{
    if (!m_document || !m_view)
        return;
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    auto command = MakePtr<CCmdMergeLayer>(spread, m_document);
    const CGridCategoryInfo& root = GetRoot();
    // Walks the top level instead of the selection, so the layers are added in the order of the
    // rows, whatever order they were clicked in.
    for (int i = 0; i < root.GetCount(); ++i) {
        const CGridLayerCategory* row = asLayerRow(root.GetAt(i));
        if (row && row->IsSelected())
            command->AddLayer(row->GetObject());
    }
    m_document->DoCommand(command);
}

void CLayersCtrl::SetSelectedLayersFlag(int bit, bool value)
{
    if (!m_document || !m_view)
        return;
    const CPtr<CSpread> spread = currentSpread();
    if (!spread)
        return;
    const QString title = LoadResString(kLayerPropertiesFlagText);
    const CCmdGroupScope group(m_document, title);
    // Lives outside the edit because the lambda fills it and the broadcast at the end sends it.
    CLayersEditHint hint(CLayersEditHint::kChanged);
    m_document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto undo = std::make_unique<CUndoEditLayer>(m_document, spread.get());
            for (CGridCategoryCell* row : GetSelection()) {
                const CGridLayerCategory* layerRow = asLayerRow(row);
                if (!layerRow || row->GetParent() != &GetRoot())
                    continue;
                const CPtr<CLayer>& layer = layerRow->GetObject();
                // A layer that already has the wanted value adds nothing to the undo event or the
                // hint.
                if (layer->HasFlag(bit) != value) {
                    std::vector<CPtr<CLayer>> targets{layer};
                    const int index = LayersCtrlLayerIndex(*spread, layer.get());
                    // As in EndRename, the change reaches the layer at the same index in every
                    // spread.
                    if (m_document->IsKeyframeAnimation() && index >= 0) {
                        targets.clear();
                        for (int i = 0; i < m_document->GetSpreadCount(); ++i) {
                            const CPtr<CSpread> frame = m_document->GetSpread(i);
                            if (frame && index < frame->GetLayerCount())
                                targets.push_back(frame->GetLayer(index));
                        }
                    }
                    for (const CPtr<CLayer>& target : targets) {
                        undo->AddLayer(target);
                        target->SetFlag(bit, value);
                    }
                    hint.AddLayer(layer);
                }
                InvalidateCell(row);
            }
            return undo;
        },
        title);
    // The document's selection is emptied whichever bit was set, and even if no layer changed.
    // This has to stay behind the loop over GetSelection(), because a selection broadcast can make
    // the control select other rows.
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    m_document->GetSelection()->RemoveAll();
    m_document->BroadcastHint(Broadcast::SelectionChanged);
    m_document->BroadcastHint(Broadcast::LayersEdited, &hint);
}

void CLayersCtrl::SetSelectedObjectsVisible(bool show)
{
    if (!m_document || !OC_VERIFY(m_document->GetSelection()))
        return;
    // A copy that is emptied at once; the objects are gathered in it while the document's own
    // selection stays as it is.
    CSelection chosen(*m_document->GetSelection());
    chosen.RemoveAll();
    for (CGridCategoryCell* row : GetSelection()) {
        // Containers with child rows are passed over here, as are layers: just plain object rows
        // count.
        if (dynamic_cast<CGridLayerObjectCell*>(row) == nullptr)
            continue;
        const CPtr<CBaseDo> object = rowObject(row);
        if (OC_VERIFY(object))
            chosen.AddObject(object, object->GetSpread());
    }
    m_document->DoCommand(MakePtr<ObjectVisibilityCommand>(show, chosen));
}

void CLayersCtrl::ExpandSelection(bool open)
{
    // Loops over a list of its own, so opening and closing rows can't disturb it. Where a layer
    // and a group inside it are both selected, the group is the one that opens.
    for (CGridCategoryCell* row : innermostSelected()) {
        if (row->IsCategory())
            SetOpen(static_cast<CGridCategoryInfo*>(row), open, true);
    }
    RecalcScrollbar();
}

void CLayersCtrl::moveSelectedLayers(bool up)
{
    if (!m_document || !m_view)
        return;
    const CGridCategoryInfo& root = GetRoot();
    const int count = root.GetCount();
    CGridLayerCategory* target = nullptr;
    // Looks from the far end towards the selection and keeps the last ordinary layer met before
    // the first selected row. With rows A, B, C, D and C selected, moving up stops at C with B as
    // the target, and moving down gives D. If the outermost ordinary layer is itself selected,
    // there is no target and nothing moves.
    for (int k = 0; k < count; ++k) {
        const int i = up ? k : count - 1 - k;
        CGridCategoryCell* row = root.GetAt(i);
        if (row->IsSelected())
            break;
        if (CGridLayerCategory* layerRow = asLayerRow(row); layerRow && !layerRow->IsSpecialLayer())
            target = layerRow;
    }
    if (!target)
        return;
    // 0 places the layers above the target's row and 1 below it, as in dropLayers.
    auto command = MakePtr<CCmdMoveLayer>(target->GetObject(), up ? 0 : 1);
    std::vector<CPtr<CLayer>> reopen;
    for (CGridCategoryCell* row : GetSelection()) {
        const CGridLayerCategory* layerRow = asLayerRow(row);
        if (!layerRow)
            continue;
        command->AddLayer(layerRow->GetObject());
        // Layers are remembered, not rows: the command may replace the rows, and new ones start
        // closed.
        if (layerRow->IsOpen())
            reopen.push_back(layerRow->GetObject());
    }
    m_selectCurrentLayerPending = true;
    m_document->DoCommand(command);
    ReopenLayerRows(reopen);
}

void CLayersCtrl::MoveSelectedLayersUp()
{
    moveSelectedLayers(true);
}

void CLayersCtrl::MoveSelectedLayersDown()
{
    moveSelectedLayers(false);
}

// ---- Drag and drop ----

long CLayersCtrl::SendNotify(int code, CGridCategoryCell* cell, const QPoint& clientPoint)
{
    if (code == kNotifyDragBegin) {
        // Refused with 0 before OnDragStart can fold anything up.
        if (!CanDragSelection())
            return 0;
        OnDragStart();
        return 1;
    }
    if (code == kNotifyDragEnd) {
        OnDrop(clientPoint);
        return 1;
    }
    return CGridCategoryCtrl::SendNotify(code, cell, clientPoint);
}

void CLayersCtrl::OnDragStart()
{
    hidePopup();
    // Layers are folded up just for a drag made of layers, which brings the possible targets close
    // together. Dragged objects need the rows inside the layers as targets, so these stay open.
    if (!CanDragSelection() || GetSelection().empty() || SelectionHasObjects())
        return;
    m_reopenList.clear();
    const CGridCategoryInfo& root = GetRoot();
    for (int i = 0; i < root.GetCount(); ++i) {
        auto* row = asLayerRow(root.GetAt(i));
        if (row && row->IsOpen()) {
            // dropLayers opens these rows' layers again after the move.
            m_reopenList.push_back(row);
            row->SetOpen(false);
        }
    }
    InvalidateLayout();
    RecalcScrollbar();
}

void CLayersCtrl::ReopenLayerRows(const std::vector<CPtr<CLayer>>& layers)
{
    for (const CPtr<CLayer>& layer : layers) {
        // A layer that has lost its row in the meantime is skipped.
        if (CGridLayerCategory* row = FindLayerRow(layer.get()))
            row->SetOpen(true);
    }
    InvalidateLayout();
    RecalcScrollbar();
}

void CLayersCtrl::OnDrop(const QPoint& clientPoint)
{
    if (!m_document || !m_view || !CanDragSelection() || GetSelection().empty())
        return;
    // Layers alone are moved as layers. As soon as an object is selected too, the objects are
    // moved and the layer rows are ignored; a key camera among them stops the drop.
    if (HasSelectedTopLevelRow() && !SelectionHasObjects())
        dropLayers(clientPoint);
    else if (!SelectionHasKeyCamera())
        dropObjects(clientPoint);
}

void CLayersCtrl::dropLayers(const QPoint& clientPoint)
{
    CGridCategoryCell* target = HitTest(clientPoint);
    const QRect rect = GetRowRect(target);
    // The lower half of a row means below it. For a row at 40 with height 20 the middle is 50, so
    // y = 51 lands below and y = 50 above.
    bool lower = target && clientPoint.y() > rect.top() + rect.height() / 2;
    if (GetSelection().size() == 1 && GetSelection().front() == target)
        return;
    // Where no row is hit, the drop counts as below the last one.
    if (!target) {
        target = GetRoot().GetAt(GetRoot().GetCount() - 1);
        lower = true;
    }
    // A drop inside a layer counts on that layer.
    while (target && target->GetParent() && target->GetParent() != &GetRoot())
        target = target->GetParent();
    const CGridLayerCategory* targetRow = asLayerRow(target);
    if (!targetRow || targetRow->IsSelected())
        return;
    // The rows are turned into layers before the command runs, because these pointers may not
    // outlive it.
    std::vector<CPtr<CLayer>> reopen;
    for (CGridLayerCategory* row : m_reopenList)
        reopen.push_back(row->GetObject());
    m_reopenList.clear();
    auto command = MakePtr<CCmdMoveLayer>(targetRow->GetObject(), lower ? 1 : 0);
    for (CGridCategoryCell* row : GetSelection()) {
        if (const CGridLayerCategory* layerRow = asLayerRow(row))
            command->AddLayer(layerRow->GetObject());
    }
    m_selectCurrentLayerPending = true;
    m_document->DoCommand(command);
    ReopenLayerRows(reopen);
    ClearHots();
}

void CLayersCtrl::dropObjects(const QPoint& clientPoint)
{
    CGridCategoryCell* target = HitTest(clientPoint);
    bool lower = false;
    bool bottomMark = false;
    if (target) {
        const QRect rect = GetRowRect(target);
        lower = clientPoint.y() > rect.top() + rect.height() / 2;
        // A drop on the upper half may really belong to the row above, found one row height
        // higher. This holds when that row is the target's parent, when the target is a container
        // next to it, or when the target is a layer.
        if (!lower) {
            CGridCategoryCell* above = HitTest(QPoint(clientPoint.x(), clientPoint.y() - kRowHeight));
            const bool targetIsLayer = asLayerRow(target) != nullptr;
            if (above && (above == target->GetParent() ||
                          (above->GetParent() == target->GetParent() && dynamic_cast<CGridLayerContainerCategory*>(target)) ||
                          targetIsLayer)) {
                // Tells whether the row above is a container or lies in one. In front of a layer
                // row, the drop then goes to the bottom of the whole layer above and not into that
                // container.
                const bool aboveInContainer = dynamic_cast<CGridLayerContainerCategory*>(above) ||
                                              dynamic_cast<CGridLayerContainerCategory*>(above->GetParent());
                if (targetIsLayer && aboveInContainer && !asLayerRow(above)) {
                    // The bottom of the layer (or top-level container) that holds the row above.
                    CGridCategoryCell* top = above;
                    while (top->GetParent() && top->GetParent() != &GetRoot())
                        top = top->GetParent();
                    target = top;
                    bottomMark = true;
                } else {
                    // On the first child of an open group, this makes the group the target, and
                    // the objects land on top inside it. Above a layer row, an object lying
                    // directly in the previous layer becomes the target, and the drop goes beneath
                    // it.
                    target = above;
                    lower = true;
                }
            }
        }
    }
    const std::vector<CPtr<CBaseDo>> moved = GetSelectedObjects();
    if (moved.empty())
        return;
    if (target && GetSelection().size() == 1 && GetSelection().front() == target)
        return;
    if (const CPtr<CBaseDo> targetObject = rowObject(target)) {
        // Walks up from the target and refuses the drop if a moved object holds it; otherwise that
        // object would end up inside itself.
        for (CPtr<CBaseDo> parent = targetObject->GetParent(); parent; parent = parent->GetParent()) {
            if (std::find(moved.begin(), moved.end(), parent) != moved.end())
                return;
        }
        if (std::find(moved.begin(), moved.end(), targetObject) != moved.end() && !target->IsCategory())
            return;
    }
    auto command = MakePtr<CCmdMoveObjects>(m_document, soloContainer());
    // Where no row is hit, the objects go to the bottom of the last top-level row, a layer or the
    // solo container.
    if (!target) {
        CGridCategoryCell* last = GetRoot().GetAt(GetRoot().GetCount() - 1);
        if (const CGridLayerCategory* layerRow = asLayerRow(last)) {
            const CPtr<CLayer>& layer = layerRow->GetObject();
            // The one moved object already lies at the bottom of this layer, so no command is run.
            if (moved.size() == 1 && moved.front()->GetLayer() == layer && !moved.front()->HasParent() &&
                moved.front()->GetZOrder() == 0)
                return;
            command->SetTargetLayer(layer, 0);
        } else if (const CPtr<CBaseDo> container = rowObject(last)) {
            if (moved.size() == 1 && moved.front()->GetParent() == container && moved.front()->GetZOrder() == 0)
                return;
            command->SetTargetContainer(container, 0);
        } else {
            return;
        }
    } else if (const CGridLayerCategory* layerRow = asLayerRow(target)) {
        const CPtr<CLayer>& layer = layerRow->GetObject();
        // Index 0 is the bottom of the layer; the object count puts the objects above all that is
        // there.
        command->SetTargetLayer(layer, bottomMark ? 0 : layer->GetObjectCount());
    } else if (auto* containerRow = dynamic_cast<CGridLayerContainerCategory*>(target)) {
        const CPtr<CBaseDo>& container = containerRow->GetObject();
        const bool hasParentRow = containerRow->GetParent() && containerRow->GetParent() != &GetRoot();
        // A closed container below the top level is treated like an object, and the drop goes next
        // to it. An open or top-level one takes the objects in.
        if (!containerRow->IsOpen() && hasParentRow) {
            const int z = container->GetZOrder();
            const int index = lower ? z : z + 1;
            if (const CPtr<CBaseDo> parent = container->GetParent())
                command->SetTargetContainer(parent, index);
            else
                command->SetTargetLayer(container->GetLayer(), index);
        } else {
            const CPtr<CContainerDo> asContainer = container->AsContainer();
            command->SetTargetContainer(container, bottomMark ? 0 : (asContainer ? asContainer->GetCount() : 0));
        }
    } else if (const CPtr<CBaseDo> object = rowObject(target)) {
        const int z = object->GetZOrder();
        // The index counts upwards while the rows run downwards. For an object at z = 3, the lower
        // half gives 3, which pushes the object up and lands beneath it; the upper half gives 4,
        // just above it.
        const int index = lower ? z : z + 1;
        if (const CPtr<CBaseDo> parent = object->GetParent())
            command->SetTargetContainer(parent, index);
        else
            command->SetTargetLayer(object->GetLayer(), index);
    } else {
        return;
    }
    for (const CPtr<CBaseDo>& object : moved)
        command->AddObject(object);
    m_document->DoCommand(command);
}

void CLayersCtrl::MoveDrag(const QPoint& globalPoint)
{
    const QPoint local = mapFromGlobal(globalPoint);
    int d = 0;
    // d tells how far the mouse is outside the control: positive below, negative above, 0 inside.
    if (local.y() > height())
        d = local.y() - height();
    else if (local.y() < 0)
        d = local.y();
    if (d != 0) {
        // Scrolls by half the distance, so it goes faster the further out the mouse is: 30 pixels
        // below moves by 15. A distance of 1 halves to 0, fails the test below and doesn't scroll.
        const int position = GetScrollPos() + d / 2;
        if ((d > 0 && position > GetScrollPos()) || (d < 0 && position < GetScrollPos()))
            SetScrollPos(position);
    }
    // Repaints on each move, since DoPaint draws the drop mark from the current drag point.
    update();
}

void CLayersCtrl::DoPaint(QPainter& painter)
{
    CGridCategoryCtrl::DoPaint(painter);
    if (!IsDragging())
        return;
    const QPoint point = mapFromGlobal(m_dragEndPoint);
    CGridCategoryCell* row = HitTest(point);
    if (!row)
        return;
    const QRect rect = GetRowRect(row);
    const double scale = logicalDpiY() / 96.0;
    const int s1 = static_cast<int>(1 * scale + 0.5);
    const int s2 = static_cast<int>(2 * scale + 0.5);
    const bool lower = point.y() > rect.top() + rect.height() / 2;
    const int bottom = rect.top() + rect.height();
    // The line lies across the edge between two rows. At 96 dpi s1 is 1 and s2 is 2, so it starts
    // one pixel before the row's top or bottom edge and ends one pixel after it.
    const int top = lower ? bottom + s1 - s2 : rect.top() - s1;
    painter.fillRect(QRect(rect.left(), top, rect.width(), s2), palette().color(QPalette::Highlight));
}

// ---- Thumbnails ----

void CLayersCtrl::RequestRowPreview(CPreviewCacheInfo* entry)
{
    // While the list scrolls no thumbnails are asked for; the repaint in onScrollSettled comes
    // after the flag has been cleared and lets the rows ask again.
    if (!m_document || !entry || m_scrolling)
        return;
    // The thumbnail may be finished after this control is gone. The QPointer turns null by then,
    // so the callback does nothing.
    QPointer<CLayersCtrl> self(this);
    RequestObjectPreview(m_document->GetPreviewCacheManager(), entry,
                         [self](CPreviewCacheInfo* done) {
                             if (self)
                                 self->InvalidateRowOf(done);
                         },
                         std::nullopt);
}

void CLayersCtrl::DrawRowPreview(QPainter& painter, CPreviewCacheInfo* entry, const QRect& rect)
{
    if (!entry || rect.width() <= 0 || rect.height() <= 0)
        return;
    const CPtr<OrvexGDI::CLtBitmap> preview = entry->GetPreview();
    if (!preview)
        return;
    CPtr<OrvexGDI::CLtBitmap> copy;
    {
        // The lock covers finding, resizing and storing the second bitmap, so nobody else holding
        // it can swap the bitmap halfway through.
        const std::lock_guard<OCCriticalSection> guard(entry->GetLock());
        copy = entry->GetSecondBitmap();
        // The second bitmap is a copy in row size, kept in the entry so that a repaint needn't
        // scale again. A changed size, say from 20 × 20 to 30 × 30, makes a new one that replaces
        // it.
        if (copy && (copy->GetWidth() != rect.width() || copy->GetHeight() != rect.height()))
            copy = nullptr;
        if (!copy) {
            copy = preview->CreateResizedClone(rect.width(), rect.height(), 2);
            if (!OC_VERIFY(copy))
                return;
            entry->SetSecondBitmap(copy);
        }
    }
    // White shows through where the thumbnail is transparent.
    painter.fillRect(rect, Qt::white);
    painter.drawImage(rect.topLeft(), copy->ToImage());
}

void CLayersCtrl::InvalidateRowOf(CPreviewCacheInfo* entry)
{
    if (CGridCategoryCell* row = FindRow(entry))
        InvalidateCell(row);
}

void CLayersCtrl::AbortRowPreviews()
{
    if (!m_document)
        return;
    std::vector<CPreviewCacheInfo*> entries;
    entries.reserve(m_rowIndex.size());
    // The index keeps its keys const, as looking up needs no more; AbortWorkers takes them without
    // const.
    for (const auto& [entry, row] : m_rowIndex)
        entries.push_back(const_cast<CPreviewCacheInfo*>(entry));
    if (CPreviewCacheManager* manager = m_document->GetPreviewCacheManager())
        manager->AbortWorkers(entries, false);
}

void CLayersCtrl::ShowRowPreview()
{
    if (IsDragging())
        return;
    CGridCategoryCell* row = GetPressed() ? GetPressed() : GetHot();
    CGridLayerRowInfo* info = rowInfo(row);
    if (!info || !info->GetCacheInfo())
        return;
    // Forced, so the pop-up is refreshed even when it already holds this bitmap.
    m_preview->SetPreviewBitmap(info->GetCacheInfo()->GetPreview(), true);
    const QRect box = info->GetPreviewRect(GetRowRect(row)).adjusted(-1, -1, 1, 1);
    const QPoint topLeft = mapToGlobal(box.topLeft());
    // Centres the pop-up on the thumbnail. If kPopupSize were 72 and the box 22 wide, it would
    // start (72 - 22) / 2 = 25 pixels further left.
    const QRect wanted(topLeft.x() - (kPopupSize - box.width()) / 2, topLeft.y() - (kPopupSize - box.height()) / 2,
                       kPopupSize, kPopupSize);
    // mouseMoveEvent calls this for each move over a thumbnail, so the window is moved just when
    // its place changes.
    if (m_preview->geometry() != wanted)
        m_preview->setGeometry(wanted);
    if (!m_preview->isVisible())
        m_preview->show();
}

void CLayersCtrl::hidePopup()
{
    if (m_preview && m_preview->isVisible())
        m_preview->hide();
}

void CLayersCtrl::onScrolled()
{
    // The first change of a scroll stops the running thumbnail work and hides the pop-up. Later
    // ones merely push the timer back.
    if (!m_scrolling) {
        AbortRowPreviews();
        hidePopup();
        m_scrolling = true;
    }
    m_scrollTimer.start();
}

void CLayersCtrl::onScrollSettled()
{
    // Cleared before the repaint; otherwise RequestRowPreview would still turn the rows away.
    m_scrolling = false;
    update();
}

// ---- Expansion state ----

namespace {

// Builds a tree of nodes that mirrors the categories and notes which are open. m_current is the
// node that collects children at the moment: VisitCategory adds a node there, steps into it for
// the nested categories and steps out again. Plain rows leave no node.
class SaveStateVisitor : public OrvexUiGdi::CGridCategoryVisitor {
public:
    explicit SaveStateVisitor(std::shared_ptr<LayersControlState::Node> root) : m_current(std::move(root)) {}
    void VisitCategory(CGridCategoryInfo& category) override
    {
        auto node = std::make_shared<LayersControlState::Node>();
        node->open = category.IsOpen();
        m_current->children.push_back(node);
        const auto previous = m_current;
        m_current = node;
        category.GetGrid()->VisitCategories(*this, &category);
        // Without this step back, the next category on the same level would be hung below this
        // one.
        m_current = previous;
    }

private:
    std::shared_ptr<LayersControlState::Node> m_current;
};

// Nodes are matched to categories by their order, not by name or identity. Plain rows use up no
// node: with object, group, object, group, the groups take nodes 0 and 1. It stops when either
// side runs out, and categories left over keep their state.
void restoreCategory(CGridCategoryInfo& category, const LayersControlState::Node& node)
{
    category.SetOpen(node.open);
    size_t k = 0;
    for (int i = 0; i < category.GetCount() && k < node.children.size(); ++i) {
        CGridCategoryCell* cell = category.GetAt(i);
        if (cell->IsCategory())
            restoreCategory(*static_cast<CGridCategoryInfo*>(cell), *node.children[k++]);
    }
}

} // namespace

// The root node stands for the grid itself, and its children for the top-level categories, which
// is how Restore reads them.
void LayersControlState::Save(CLayersCtrl& control)
{
    auto root = std::make_shared<Node>();
    SaveStateVisitor visitor(root);
    control.VisitCategories(visitor);
    m_tree = root;
    m_scrollPosition = control.GetScrollPos();
}

void LayersControlState::Restore(CLayersCtrl& control) const
{
    // Nothing has been saved yet, as on a document's first showing, so the tree stays as Populate
    // left it.
    if (!m_tree)
        return;
    CGridCategoryInfo& root = control.GetRoot();
    std::vector<CGridCategoryInfo*> categories;
    for (int i = 0; i < root.GetCount(); ++i) {
        if (root.GetAt(i)->IsCategory())
            categories.push_back(static_cast<CGridCategoryInfo*>(root.GetAt(i)));
    }
    // Matching by order makes no sense once top-level rows have come or gone, so the open states
    // are then dropped. The scroll position is still applied.
    if (categories.size() == m_tree->children.size()) {
        for (size_t i = 0; i < categories.size(); ++i)
            restoreCategory(*categories[i], *m_tree->children[i]);
    }
    control.InvalidateLayout();
    // The range has to fit the reopened rows before the position is set, or a position further
    // down could lie outside it.
    control.RecalcScrollbar();
    control.SetScrollPos(m_scrollPosition, true);
    control.RecalcScrollbar();
}
