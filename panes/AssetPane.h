#pragma once
// AssetPane: the base of the studio panes that show one kind of asset of the project's own pack as a grid of
// thumbnails. It fills the grid from the pack, follows hint 34, removes an asset from its cell's Remove button,
// opens the pack manager at its kind from Add, drags a thumbnail out with a drag window and hands the drop to
// the pane that knows what the asset does on a page, and turns page objects and picture files dropped onto it
// into new assets. Adding and removing assets is not undoable; everything placed on a page is one undo step.
#include "assets/AssetType.h"
#include "panes/VNDockPane.h"
#include "platform/kernel/Ptr.h"

#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class CAsset;
class CAssetDragWnd;
class CBaseDo;
class DockPaneButton;
class QImage;
class QMimeData;
class QWidget;

namespace OrvexUiGdi {
class CGridCategoryCell;
class CGridCategoryCtrl;
class CGridCategoryInfo;
}

class AssetPane : public VNDockPane {
public:
    // What tells one asset pane from another.
    struct Kind {
        int paneId;
        AssetType type;
        int gridId;
        int cellSize;
        int addId;
        int showHideCommand;
        bool takesPageObjects;
    };
    // The grid's notifications, as the grid sends them.
    static constexpr int kNotifyDoubleClick = 2;
    static constexpr int kNotifyDragBegin = 4;
    static constexpr int kNotifyDragMove = 5;
    static constexpr int kNotifyDragEnd = 6;
    static constexpr int kNotifyDragCancel = 7;
    static constexpr int kNotifyButton = 8;

    explicit AssetPane(const Kind& kind);
    ~AssetPane() override;

    // What the panes need of the windows above them, installed by those: the pack manager opened at a kind of
    // asset on the project's own items, and whether a drag may be dropped on a pane (page objects allowed or not).
    using PackManagerRunner = std::function<void(CVantilDoc& document, AssetType type)>;
    using DropTest = std::function<bool(CVantilDoc* document, const QMimeData* data, bool takesPageObjects)>;
    static void SetPackManagerRunner(PackManagerRunner runner);
    static void SetDropTest(DropTest test);

    // ---- The pane ----
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    // The Add button's command is the pane's own, whatever its kind's id, so it comes through the route like
    // every other pane button.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    int GetShowHideCommand() const override { return m_kind.showHideCommand; }
    AssetType GetAssetType() const { return m_kind.type; }
    OrvexUiGdi::CGridCategoryCtrl* GetGrid() const { return m_grid; }
    DockPaneButton* GetAddButton() const { return m_addButton; }
    int GetCellCount() const;
    // The asset of the pane's kind at index of the project's pack; null when there is none.
    virtual CPtr<CAsset> GetAssetAt(int index) const;

    // ---- What a person does ----
    // Add: the pack manager at the pane's kind, on the project's own items.
    virtual void OnAddAssets();
    // The Remove button of the cell at index.
    void RemoveAssetAt(int index);
    // A double-click on the cell at index; the panes with no double-click do nothing.
    virtual void OnDoubleClickAsset(int index) {}
    // Places the asset at index on the view's current spread with the point held (grab, fractions of the
    // thumbnail) under clientPoint (view client pixels); false when nothing was placed.
    virtual bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab);
    // A drop on a window that is no view; the layout pane takes the page strip. False: nothing happened.
    virtual bool DropOnWindow(int index, QWidget* window, const QPoint& screenPoint) { return false; }

    // ---- Drags out of the grid (the grid's notifications) ----
    void BeginDrag(int index, const QPointF& grab);
    void MoveDrag(const QPoint& screenPoint);
    // Ends the drag at screenPoint: the window there decides what happens.
    void EndDrag(const QPoint& screenPoint);
    void CancelDrag();
    bool IsDragging() const;
    // The index of the asset being dragged; -1 when none is.
    int GetDragIndex() const { return m_dragIndex; }

    // ---- Drops onto the pane ----
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    // The standard drop: the page's own selection (asking whether to group several) or importable picture
    // files become new assets of the pane's kind; true when one was added (hint 34 then told everyone).
    virtual bool AddAssetsFromDrop(const QMimeData* data);

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

protected:
    // Fills the grid from the pack again.
    virtual void Refill();
    // A new asset of the pane's kind holding copies of the objects; null when the kind cannot hold them.
    virtual CPtr<CAsset> MakeAsset(const std::vector<CPtr<CBaseDo>>& objects);
    // The window that follows the pointer for the asset at index held at grab: the thumbnail by default; the
    // page-size panes show the objects as big as they will be on the page.
    virtual std::unique_ptr<QWidget> MakeDragWindow(int index, const QPointF& grab);
    // The page-size drag: the asset's objects drawn at their size on the view at the current zoom (the thumbnail's
    // size when that is larger than 90% of the screen).
    std::unique_ptr<QWidget> MakePageSizeDragWindow(int index, const QPointF& grab);
    // Where the drag window's picture stands for the page; the album and frame panes hide it over a target.
    virtual bool HideDragWindowAt(const QPoint& screenPoint) { return false; }
    // The drag ended, dropped or cancelled: what the pane showed over the page while it ran goes.
    virtual void OnDragFinished() {}
    // Copies of the asset's objects, for a page; none by default.
    virtual std::vector<CPtr<CBaseDo>> CopyObjects(CAsset& asset);
    // Extra buttons stand at the bottom left.
    void SetLeftButton(DockPaneButton* button) { m_leftButton = button; }
    // Broadcasts hint 34 for the pane's kind (the third flag set).
    void TellAssetsAdded();
    // The asset recorded as used now.
    static void RecordUse(const CAsset& asset);
    // The select tool after a drop, so that what was placed can be moved at once (only with a main window).
    static void SelectToolAfterDrop();
    // The document's page scale for an asset made for another paper size (1 for none).
    double AssetScale(const CAsset& asset) const;
    // Marks objects placed from a decoration pane (embellishments, materials, letters).
    static void MarkDecorations(const std::vector<CPtr<CBaseDo>>& placed);
    // Places the asset's object copies at clientPoint on the view's current spread (one move and one scale
    // for the whole set); empty when there is nothing to place.
    std::vector<CPtr<CBaseDo>> PlaceCopies(CAsset& asset, CVantilView& view, const QPoint& clientPoint,
                                           const QPointF& grab);
    const Kind& GetKind() const { return m_kind; }
    // Copies of the page's selection: one group of them when the person asks for it with several selected.
    // cancelled: the selection could not be taken (the person was told) or the person cancelled.
    std::vector<CPtr<CBaseDo>> TakeSelection(bool& cancelled) const;
    // One object for each dropped file that imports, with the picture's keywords beside it in tags.
    std::vector<CPtr<CBaseDo>> ImportFiles(const QMimeData* data, std::vector<std::vector<QString>>& tags) const;

private:
    void onGridNotify(int code, OrvexUiGdi::CGridCategoryCell* cell, const QPoint& clientPoint);

    Kind m_kind;
    OrvexUiGdi::CGridCategoryCtrl* m_grid = nullptr;
    DockPaneButton* m_addButton = nullptr;
    DockPaneButton* m_leftButton = nullptr;
    std::unique_ptr<QWidget> m_dragWindow;
    int m_dragIndex = -1;
    QPointF m_dragGrab;
    DROPEFFECT m_enterEffect = DROPEFFECT_NONE;
};

// The drawing view that shows the widget (or holds it); null when the widget belongs to none.
CVantilView* ViewOfWidget(QWidget* widget);
// A screen point in the view's client pixels (those of its viewport).
QPoint ClientPointOf(CVantilView& view, const QPoint& screenPoint);

// What the grids of the asset and stencil panes share. The one category such a grid shows: open, emphasised and
// draggable, its cells square of the size.
std::unique_ptr<OrvexUiGdi::CGridCategoryInfo> MakePaneGridCategory(int cellSize);
// The grid's first category; null before the grid has one.
OrvexUiGdi::CGridCategoryInfo* PaneGridCells(const OrvexUiGdi::CGridCategoryCtrl* grid);
// The grid's answer to its notices: a drag of a cell starts and goes on with the arrow (the drag window shows
// where it is).
long PaneGridNotifyAnswer(int code);
// Where in the cell's picture the client point holds it, each coordinate a fraction from 0 to 1.
QPointF PaneGridGrab(const OrvexUiGdi::CGridCategoryCtrl& grid, OrvexUiGdi::CGridCategoryCell* cell,
                     const QPoint& clientPoint);
// The window that follows the pointer with the picture, held at the fractions of grab.
std::unique_ptr<CAssetDragWnd> MakePictureDragWindow(const QImage& picture, const QPointF& grab);
