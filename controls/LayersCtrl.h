#pragma once
// CLayersCtrl: the list of the layers pane. It shows the layers of the view's current spread, from the web and
// overlay layers down to the bottom layer, and inside each layer its objects from front to back, groups and
// other containers opening into their children. Rows carry a thumbnail, the name, a grey description and state
// icons; clicks on a layer's icons toggle its switches as undoable steps, names are edited in place, rows are
// dragged to reorder layers and move objects, and the selection is carried to the document's. The rows follow
// the document through its hints and object signals without rebuilding on every edit.
//
// Everything here runs on the user-interface thread; thumbnails are rendered by the document's preview workers
// and reach the rows through the preview cache entries.
#include "controls/LayersCtrlView.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <boost/signals2/connection.hpp>

#include <QImage>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CBaseDo;
class CGridLayerCategory;
class CLayer;
class CLayerPreview;
class CLayersEditHint;
class CPreviewCacheInfo;
class CSelection;
class CSpread;
class CVantilDoc;
class LayersControlState;
class OCObject;
class OUIInPlaceEdit;

// The interface every row of the control offers besides the grid's.
class CGridLayerRowInfo {
public:
    virtual ~CGridLayerRowInfo() = default;
    // The row's key: the preview cache entry of its layer or object.
    virtual CPreviewCacheInfo* GetCacheInfo() const = 0;
    // The grey thumbnail box within the row's rectangle.
    virtual QRect GetPreviewRect(const QRect& rowRect) const = 0;
    // Repaints the row; with ancestors also every category above it up to its layer row.
    virtual void InvalidateRow(bool withAncestors) = 0;
    virtual bool HitTestName(const QPoint& clientPoint) const = 0;
    // Where the in-place name editor opens (client coordinates); empty when the row cannot be renamed.
    virtual QRect GetNameRect() const = 0;
};

class CLayersCtrl : public OrvexUiGdi::CGridCategoryCtrl {
public:
    // Layout
    static constexpr int kRowHeight = 22;
    static constexpr int kIconSize = 14;
    static constexpr int kIconColumn = 17;
    static constexpr int kLayerIconsWidth = 68;
    // Icon cells of the icon strip (x offsets)
    static constexpr int kIconVisible = 14;
    static constexpr int kIconLocked = 28;
    static constexpr int kIconPaperTexture = 42;
    static constexpr int kIconFrozen = 56;
    static constexpr int kIconMask = 70;
    // The control id of the control in its pane.
    static constexpr int kControlId = 3233;
    // Commands the control sends to the main window.
    static constexpr unsigned kApplyPaperTextureCommand = 1855;
    static constexpr unsigned kLayerPropertiesCommand = 33088;
    // How long the list waits after the last scroll step before it asks for thumbnails again.
    static constexpr int kScrollSettleMs = 500;
    static constexpr int kHoverMs = 400;
    static constexpr int kPopupSize = 72;

    explicit CLayersCtrl(QWidget* parent = nullptr);
    ~CLayersCtrl() override;

    // ---- Document ----
    // Follows another document and view (both null: none); saves the state of the one it leaves.
    void SetDocument(CVantilDoc* document, ILayersCtrlView* view);
    CVantilDoc* GetDocument() const { return m_document; }
    ILayersCtrlView* GetView() const { return m_view; }
    // Every update the pane receives; sender is the document that broadcast it (none: the one held).
    void OnDocumentUpdate(int code, OCObject* hint, CVantilDoc* sender = nullptr);
    void OnObjectAdded(const CPtr<CBaseDo>& object);
    void OnObjectRemoved(const CPtr<CBaseDo>& object);
    // Where commands for the main window go (paper texture, layer properties); none: nowhere.
    void SetCommandSender(std::function<void(unsigned)> sender) { m_sendCommand = std::move(sender); }
    void SendCommand(unsigned id) const;

    // ---- Rows ----
    void Populate();
    void ClearRows();
    void Rebuild();
    CGridLayerCategory* CreateLayerRow(const CPtr<CLayer>& layer);
    OrvexUiGdi::CGridCategoryInfo* CreateContainerRow(const CPtr<CBaseDo>& object);
    OrvexUiGdi::CGridCategoryCell* CreateObjectRow(const CPtr<CBaseDo>& object);
    OrvexUiGdi::CGridCategoryCell* FindRow(const CPreviewCacheInfo* entry) const;
    CGridLayerCategory* FindLayerRow(const CLayer* layer) const;
    OrvexUiGdi::CGridCategoryCell* FindObjectRow(const CBaseDo* object) const;
    void InsertObjectRow(const CPtr<CLayer>& layer, const CPtr<CBaseDo>& parent, int z, const CPtr<CBaseDo>& object);
    void InvalidateObjectRow(const CBaseDo* object);
    size_t GetIndexedRowCount() const { return m_rowIndex.size(); }

    // ---- Selection ----
    void SelectLayerRow(const CLayer* layer);
    void SelectCurrentLayerRow();
    void SelectFromDocument(bool objectRows);
    void ApplySelectionToDocument(bool notify);
    // The objects of the innermost selected container and object rows.
    std::vector<CPtr<CBaseDo>> GetSelectedObjects() const;
    // The layer a row stands for: its own for a layer row, its object's for the others; null for none.
    static CPtr<CLayer> LayerOfRow(const OrvexUiGdi::CGridCategoryCell* row);
    // The object of a container or object row; null for a layer row.
    static CPtr<CBaseDo> ObjectOfRow(const OrvexUiGdi::CGridCategoryCell* row);
    bool HasSelectedTopLevelRow() const;
    int CountSelectedTopLevelRows() const;
    bool SelectionHasObjects() const;
    bool SelectionHasKeyCamera() const;
    bool AllSelectedLayersHaveFlag(int bit) const;
    bool AllSelectedLayersFrozen() const;
    bool SelectionHasSpecialLayer() const;
    bool CanDragSelection() const;
    bool SelectionIsEditableOnCurrentLayer() const;

    // ---- Commands for the pane ----
    void DeleteSelection();
    void DeleteSelectedLayers();
    void FreezeSelection(bool freeze);
    void MergeSelectedLayers();
    void SetSelectedLayersFlag(int bit, bool value);
    void SetSelectedObjectsVisible(bool show);
    void ExpandSelection(bool open);
    void MoveSelectedLayersUp();
    void MoveSelectedLayersDown();

    // ---- Drag and drop ----
    void OnDragStart();
    void OnDrop(const QPoint& clientPoint);
    void ReopenLayerRows(const std::vector<CPtr<CLayer>>& layers);

    // ---- Thumbnails ----
    void RequestRowPreview(CPreviewCacheInfo* entry);
    void DrawRowPreview(QPainter& painter, CPreviewCacheInfo* entry, const QRect& rect);
    void InvalidateRowOf(CPreviewCacheInfo* entry);
    void AbortRowPreviews();
    void ShowRowPreview();
    CLayerPreview* GetPreviewPopup() const { return m_preview.get(); }

    // ---- Expansion state per document ----
    void RestoreState();
    void ForgetDocument(CVantilDoc* document);

    // ---- Renaming ----
    // Opens the name editor over the single selected row.
    void StartRename();
    // The editor ended; unless cancelled the name is stored as one undo step.
    void EndRename();
    OUIInPlaceEdit* GetRenameEdit() const { return m_renameEdit; }

    // For the rows
    const QImage& GetIconStrip() const { return m_iconStrip; }
    void DrawIcon(QPainter& painter, int cell, int x, int y, bool on) const;
    void SelectionMarkChanged(OrvexUiGdi::CGridCategoryCell* row, bool selected);
    void SetSelectCurrentLayerPending() { m_selectCurrentLayerPending = true; }
    // True when a step's close still has rows to rebuild or the current layer's row to select.
    bool HasGroupClosePending() const { return m_selectCurrentLayerPending || m_rebuildPending; }
    bool IsScrolling() const { return m_scrolling; }
    // The tooltip of a layer row's icon column under a client point; empty elsewhere.
    QString OnToolHitTest(const QPoint& clientPoint) const override;

protected:
    void DoPaint(QPainter& painter) override;
    long SendNotify(int code, OrvexUiGdi::CGridCategoryCell* cell, const QPoint& clientPoint) override;
    void OnItemChanged(OrvexUiGdi::CGridCategoryCell* cell) override;
    bool OnItemChanging(OrvexUiGdi::CGridCategoryCell* cell) override;
    void MoveDrag(const QPoint& globalPoint) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class LayersControlState;

    void indexRow(OrvexUiGdi::CGridCategoryCell* row);
    void unindexRowTree(OrvexUiGdi::CGridCategoryCell* row);
    void populateLayerContents(OrvexUiGdi::CGridCategoryInfo* category, CLayer& layer);
    void populateObject(OrvexUiGdi::CGridCategoryInfo* category, const CPtr<CBaseDo>& object);
    void onLayersAdded(const CLayersEditHint& hint);
    void onLayersRemoved(const CLayersEditHint& hint);
    void onLayersChanged(const CLayersEditHint& hint);
    void onSelectionChanged();
    void onCommandGroupClosed(CSelection* selection);
    void onScrolled();
    void onScrollSettled();
    void hidePopup();
    CPtr<CSpread> currentSpread() const;
    CBaseDo* soloContainer() const;
    std::vector<OrvexUiGdi::CGridCategoryCell*> innermostSelected() const;
    std::vector<OrvexUiGdi::CGridCategoryCell*> outermostSelected() const;
    void openAncestors(OrvexUiGdi::CGridCategoryCell* row);
    void dropLayers(const QPoint& clientPoint);
    void dropObjects(const QPoint& clientPoint);
    void moveSelectedLayers(bool up);
    void handleCtrlPress();
    void handleShiftPress();

    ILayersCtrlView* m_view = nullptr;
    CVantilDoc* m_document = nullptr;
    std::unique_ptr<CLayerPreview> m_preview;
    OUIInPlaceEdit* m_renameEdit = nullptr;   // a child widget while a rename is open
    QImage m_iconStrip;
    std::map<const CPreviewCacheInfo*, OrvexUiGdi::CGridCategoryCell*> m_rowIndex;
    std::vector<CGridLayerCategory*> m_reopenList;
    std::unordered_map<CVantilDoc*, std::shared_ptr<LayersControlState>> m_states;
    boost::signals2::scoped_connection m_objectAddedConnection;
    boost::signals2::scoped_connection m_objectRemovedConnection;
    bool m_renameArmed = false;
    QPoint m_armedPoint;
    bool m_scrolling = false;
    bool m_selectCurrentLayerPending = false;
    bool m_rebuildPending = false;
    // Between the hints around a removal the scroll bar is refitted once, at its end, not once per row.
    bool m_removingObjects = false;
    bool m_refitPending = false;
    QTimer m_scrollTimer;
    QTimer m_hoverTimer;
    std::function<void(unsigned)> m_sendCommand;
};

// The saved expansion of a control's categories and its scroll position.
class LayersControlState {
public:
    struct Node {
        bool open = false;
        std::vector<std::shared_ptr<Node>> children;
    };
    void Save(CLayersCtrl& control);
    void Restore(CLayersCtrl& control) const;
    bool HasTree() const { return m_tree != nullptr; }
    int GetScrollPosition() const { return m_scrollPosition; }

private:
    std::shared_ptr<Node> m_tree;
    int m_scrollPosition = 0;
};
