#pragma once
// StencilPane: the Stencils pane and the Punches pane. A list at the top chooses a category of the stored
// stencils (entry 0 is the project's own stencils, the stencil assets of its pack, each with a Remove button);
// the grid below shows one picture per stencil. A picture dragged onto the page, or double-clicked, places a
// stencil (framed) or a punch as one undo step; the page's selection dropped onto the pane is kept in the
// category (or the project's pack) as a new stencil; the grid's menu adds and deletes categories and stencils.
// The stored set is shared by both panes.
#include "panes/VNDockPane.h"
#include "platform/kernel/Ptr.h"

#include <QPointF>

#include <memory>
#include <vector>

class CBaseDo;
class CCmdUI;
class QComboBox;
class QWidget;
class Stencil;
class StencilCell;
class StencilCollection;
class StencilDrawObject;

namespace OrvexUiGdi {
class CGridCategoryCell;
class CGridCategoryCtrl;
class CGridCategoryInfo;
}

class StencilPane : public VNDockPane {
public:
    enum Mode { kStencilMode = 0, kPunchMode = 1 };
    static constexpr int kStencilsPaneId = 23;
    static constexpr int kPunchesPaneId = 31;
    static constexpr int kCategoryListId = 3030;
    static constexpr int kGridId = 3029;
    // The grid menu's commands.
    static constexpr int kAddCategory = 40026;
    static constexpr int kDeleteCategory = 40027;
    static constexpr int kDeleteStencil = 40054;

    explicit StencilPane(int mode);
    ~StencilPane() override;

    int GetMode() const { return m_mode; }
    bool IsPunchPane() const { return m_mode == kPunchMode; }

    // ---- The pane ----
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    int GetHelpContext() const override;
    int GetShowHideCommand() const override;
    QComboBox* GetCategoryList() const { return m_categories; }
    OrvexUiGdi::CGridCategoryCtrl* GetGrid() const { return m_grid; }
    int GetCellCount() const;
    StencilCell* GetCellAt(int index) const;

    // ---- Filling ----
    // The list again from the stored set, the stored "LastStencilCollection" chosen (entry 0 when it is empty
    // or no entry starts with it), then the grid.
    void FillCategories();
    // The grid from the category named name (the first category when no category has that name), or from the
    // project's stencils while entry 0 is chosen.
    void FillGrid(const QString& name);
    // The list's choice shown and remembered for both panes and the next run.
    void OnCategoryChanged();
    // Chooses the entry of the list (as a person does) and shows it.
    void SelectCategory(int entry);

    // ---- The grid's menu ----
    bool CanRunCommand(int command) const;
    // Runs a command of the menu for the cell at index (-1: none).
    bool RunCommand(int command, int index);
    bool AddCategory();
    bool DeleteCategory();
    bool DeleteStencil(int index);
    bool RemoveFromDocument(int index);

    // ---- Placing ----
    // Places the stencil of the cell at index on the view's current spread with the point held (grab: fractions
    // of the picture) under clientPoint, as one "Insert Scrap Item" step; false when nothing was placed.
    bool DropOnView(int index, CVantilView& view, const QPoint& clientPoint, const QPointF& grab);
    // Places it in the middle of the active view.
    bool PlaceInView(int index);
    void BeginDrag(int index, const QPointF& grab);
    void MoveDrag(const QPoint& screenPoint);
    void EndDrag(const QPoint& screenPoint);
    void CancelDrag();
    bool IsDragging() const { return m_dragIndex >= 0; }

    // ---- Keeping the selection ----
    // Whether the page's own selection is being dragged and the chosen category (or the project's pack) can keep it.
    bool CanAcceptDrop() const;
    // The first selected object kept as a new stencil in the chosen category, or on entry 0 in the project's
    // pack as a stencil asset; false when nothing was kept.
    bool KeepSelection();
    // A new stencil object from a page object: a stencil's copy, a picture frame's content or the object's
    // curves, fitted into five inches with its frame and look, its corner at (0, 0); a punch for the Punches pane.
    static CPtr<StencilDrawObject> MakeStencilFrom(const CPtr<CBaseDo>& object, bool punch);

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragScroll(CWnd* wnd, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

    // The menu's items, enabled for the cell the menu was opened on.
    void OnUpdateMenuCommand(CCmdUI* ui);

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void onGridNotify(int code, OrvexUiGdi::CGridCategoryCell* cell, const QPoint& clientPoint);
    void onContextMenu(int index, const QPoint& screenPoint);
    OrvexUiGdi::CGridCategoryInfo* cells() const;
    void resetGrid(int cellSize);
    // The chosen category of the set, loaded; null on entry 0 or when the set no longer has it.
    CPtr<StencilCollection> chosenCollection() const;
    bool onDocumentEntry() const;
    // Hint 34 for stencils to every pane of the document (or this pane refilled without one).
    void tellStencilsChanged(bool documentChanged);
    // The stencils of the project's pack, each with a Remove button.
    void fillDocumentStencils(OrvexUiGdi::CGridCategoryInfo* shown);
    // The object kept in the project's pack as a new stencil asset.
    bool keepInDocument(CVantilDoc& document, const CPtr<CBaseDo>& object);

    int m_mode;
    QComboBox* m_categories = nullptr;
    OrvexUiGdi::CGridCategoryCtrl* m_grid = nullptr;
    std::unique_ptr<QWidget> m_dragWindow;
    int m_dragIndex = -1;
    QPointF m_dragGrab;
    bool m_filling = false;
    int m_menuIndex = -1;
    std::vector<size_t> m_documentIndices;   // on entry 0: each cell's position in the pack's stencil table   // the cell the grid's menu was opened on
    DROPEFFECT m_enterEffect = DROPEFFECT_NONE;
};
