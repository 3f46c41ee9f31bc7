#pragma once
// CBaseCt: a command target of a drawing view. The view offers commands to its current mouse tool, then to its
// targets from the last registered to the first; each target knows the document and the view it serves. The
// base answers the commands every target shares: the snapping switches, the drawing-placement modes and the
// menu placeholders for perspective planes and overlays.
#include "platform/kernel/Ptr.h"
#include "platform/ui/XtpBaseCommandTarget.h"

class CBaseDo;
class CConnectorMan;
class CPoint;
class CSelection;
class CSpread;
class CVantilDoc;
class CVantilView;
class OCCmd;
namespace Lettrix {
class CRoot;
}

class CBaseCt : public XtpBaseCommandTarget {
public:
    CBaseCt() = default;
    ~CBaseCt() override = default;

    // ---- Binding ----
    // Binds the target to the document and the view it serves, then runs InitTarget; called once, when the
    // view registers the target.
    void Init(CVantilDoc* document, CVantilView* view);
    // Binds to the document and the view of another target (tools that own a second target).
    void InitFrom(const CBaseCt& other);
    CVantilDoc* GetDocument() const;
    CVantilView* GetView() const;
    // The command bars are about to open a popup (message 10331).
    void OnPopupInit(void* popup);

    // ---- What the handlers work on ----
    // The selection the handlers that ask through here act on: the document's current one, unless a mouse
    // tool answers the command with its own. Null without a document.
    virtual CSelection* GetSelection() const;
    // The spread the view shows and its index; null and -1 without a view.
    CPtr<CSpread> GetCurrentSpread() const;
    int GetCurrentSpreadIndex() const;
    Lettrix::CRoot* GetTextRoot() const;
    // Null without a document.
    CConnectorMan* GetConnectorMan() const;
    // The view's display unit and the factor from internal units to it; unit 0 and factor 1 without a document.
    void GetUnitScale(int& unit, double& factor) const;
    bool IsTextContext() const;
    // Asks the view to refresh what depends on the mouse: 1 cursor, 2 status text, 8 ruler marks, 0x10 the
    // selection read-out.
    void UpdateFeedback(int flags) const;

    // ---- Acting ----
    // Carries the command out on the document's current selection as one undo step; false when it refused
    // or there is no document.
    bool DoCommand(const CPtr<OCCmd>& command) const;
    // Makes the topmost object under the screen point the whole selection (nothing hit: empty), inside a
    // selection-change bracket.
    void SelectObjectAtScreenPoint(const CPoint& screenPoint);

protected:
    // A target that needs its document and view to set itself up does it here; runs once.
    virtual void InitTarget() {}

    // ---- Shared commands ----
    void OnToggleSnapping();
    void OnUpdateToggleSnapping(CCmdUI* cmdUI);
    // The Options dialog for this view at its Snapping page.
    void OnSnappingOptions();
    void OnSnapToGuides();
    void OnUpdateSnapToGuides(CCmdUI* cmdUI);
    void OnSnapToMargin();
    void OnUpdateSnapToMargin(CCmdUI* cmdUI);
    void OnSnapToPageEdge();
    void OnUpdateSnapToPageEdge(CCmdUI* cmdUI);
    void OnSnapToObjects();
    void OnUpdateSnapToObjects(CCmdUI* cmdUI);
    void OnSnapToGrid();
    void OnUpdateSnapToGrid(CCmdUI* cmdUI);
    void OnDrawInFront();
    void OnUpdateDrawInFront(CCmdUI* cmdUI);
    void OnDrawBehind();
    void OnUpdateDrawBehind(CCmdUI* cmdUI);
    void OnDrawInside();
    void OnUpdateDrawInside(CCmdUI* cmdUI);
    void OnNoAction() {}
    void OnUpdateAlwaysEnabled(CCmdUI* cmdUI);
    // ---- Object defaults ----
    // The active defaults of the document (null without one).
    class CObjectDefaults* GetObjectDefaults() const;
    void OnSynchronizeDefaults();
    void OnUpdateSynchronizeDefaults(CCmdUI* cmdUI);
    void OnSynchronizationSettings();
    void OnResetObjectDefaults();
    void OnResetCurrentDefaults();
    void OnUpdateResetCurrentDefaults(CCmdUI* cmdUI);

private:
    void Init() override;
    void togglePlacement(int mode);
    void afterPlacementChange() const;
    bool snapState(UINT id) const;
    void toggleSnap(UINT id);
    // Gives every selected filled object the defaults of table as one undo step; false with nothing selected.
    bool applyDefaultsToSelection(const class CObjectDefaults& table) const;

    DECLARE_MESSAGE_MAP()
};
