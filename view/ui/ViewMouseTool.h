#pragma once
// What the drawing view asks of its mouse tools, and of the target that owns them. The view hands its tool the
// window's mouse, wheel and key messages, asks it for the cursor and the status line, lets it draw its overlay and
// preview, offers it every command first and tells it when it is switched in or out and when the view or the
// selection changes. The tools implement this; the view knows nothing else of them.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"
#include "platform/ui/Cursor.h"
#include "view/ui/MouseFeedback.h"

#include <QString>

#include <memory>

class CPlaceable;
class CSelection;
class CVantilView;
class OCCriticalSection;
class QMimeData;
class QPainter;
namespace OrvexGDI {
class CLtBitmap;
}

class IViewMouseTool {
public:
    // ---- Identity and binding ----
    // The class name the view switches tools by ("CSelectMt", "CPanMt" ...).
    virtual QString GetToolClassName() const = 0;
    // A tool the view may return to by "Toggle Tool".
    virtual bool IsToggleTarget() const = 0;
    // A tool that only stands in for one still to come: the pen's eraser end does not switch to it.
    virtual bool IsStandIn() const = 0;
    // The view the tool works in; null after the view let it go.
    virtual void SetView(CVantilView* view) = 0;
    virtual bool IsTextInputTool() const = 0;
    // Whether the tool can work on the selection; the view empties one it refuses.
    virtual bool AcceptsSelection(const CSelection* selection) const = 0;
    // Whether the tool shows where the pointer would snap to objects.
    virtual bool UsesSnapFeedback() const = 0;

    // ---- Selection ----
    // Moves visible so that the selection is centred in it; false when nothing is selected.
    virtual bool CentreOnSelection(CRect& visible) const = 0;
    virtual void OnSelectionReplaced() = 0;
    virtual void OnAfterClickSelect(int a, int b) = 0;

    // ---- Switching and view changes ----
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    // The view switches from this tool to next (null: none).
    virtual void OnToolChange(IViewMouseTool* next) = 0;
    virtual void OnViewFocus() = 0;
    virtual void OnViewActivated(bool active) = 0;
    // The document changed (hint 2 ends a change).
    virtual void OnUpdate(void* sender, int hint, void* object) = 0;
    // Before and after the view's transform changes (zoom, scroll, turn).
    virtual void OnViewChanging(const O2DLtGeneral& oldViewToClient, const O2DLtGeneral& newViewToClient,
                                bool zoomed) = 0;
    virtual void OnViewChanged() = 0;

    // ---- Input (client points) ----
    virtual void OnMouseLeave() = 0;
    virtual void OnMouseMove(UINT flags, const CPoint& point) = 0;
    virtual void OnLButtonDown(UINT flags, const CPoint& point) = 0;
    virtual void OnLButtonUp(UINT flags, const CPoint& point) = 0;
    virtual void OnLButtonDblClk(UINT flags, const CPoint& point) = 0;
    virtual void OnRButtonDown(UINT flags, const CPoint& point) = 0;
    virtual void OnRButtonUp(UINT flags, const CPoint& point) = 0;
    virtual void OnRButtonDblClk(UINT flags, const CPoint& point) = 0;
    virtual void OnMButtonDown(UINT flags, const CPoint& point) = 0;
    virtual void OnMButtonUp(UINT flags, const CPoint& point) = 0;
    // amount in notches, positive away from the user.
    virtual void OnMouseWheel(UINT flags, const CPoint& point, float amount) = 0;
    virtual void OnCancelMode() = 0;
    // True: the key is handled and the view's default handling is skipped.
    virtual bool OnKeyDown(UINT key, UINT repeat, UINT flags) = 0;
    virtual bool OnKeyUp(UINT key, UINT repeat, UINT flags) = 0;
    virtual bool OnChar(UINT ch, UINT repeat, UINT flags) = 0;
    virtual bool OnSysKeyDown(UINT key, UINT repeat, UINT flags) = 0;
    virtual bool OnSysKeyUp(UINT key, UINT repeat, UINT flags) = 0;
    virtual bool IsDragging() const = 0;
    // Commands reach the tool before the view's command targets.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) = 0;
    // The command bars are about to open a popup.
    virtual void OnPopupInit(void* popup) = 0;

    // ---- Data dragged over the view (client points) ----
    // The effect a drop at the point would have (0 none) when the tool takes drags there; -1 leaves the drag
    // to the view's own drop target.
    virtual int OnToolDragOver(const QMimeData& data, UINT keyState, const CPoint& point) = 0;
    virtual void OnToolDragLeave() = 0;
    // A drop the tool took at its last drag-over, with the effect it answered; whether it dropped.
    virtual bool OnToolDrop(const QMimeData& data, int effect, const CPoint& point) = 0;

    // ---- Feedback ----
    virtual bool GetCursor(HCURSOR& out) const = 0;
    virtual QString GetStatusLine() const = 0;

    // ---- Context toolbar ----
    // Whether the tool has a bar and there is a bar to fill.
    virtual bool CanShowContextBar() const = 0;
    virtual void ClearContextBar() = 0;
    virtual void BuildContextBar() = 0;
    virtual void OnContextBarBuilt() = 0;

    // ---- Overlay and preview ----
    virtual void RedrawOverlay() = 0;
    // Starts or drops the preview when the overlay is dirty; the new dirty state.
    virtual bool UpdateDynamicPreview() = 0;
    virtual void StopDynamicPreview() = 0;
    // The preview picture, read under the preview lock.
    virtual OCCriticalSection& GetPreviewLock() const = 0;
    virtual CPtr<OrvexGDI::CLtBitmap> GetPreviewObject1() const = 0;
    virtual void SetPreviewObjects(CPtr<OrvexGDI::CLtBitmap> bitmap, CPtr<OrvexGDI::CLtBitmap> alpha) = 0;
    // The inverted read-out drawn over what the view presents.
    virtual void PaintXorReadout(QPainter& painter) const = 0;

protected:
    ~IViewMouseTool() = default;
};

// The command target that owns a view's tools; the view finds them here.
class IViewToolSet {
public:
    // The tool of exactly that class; null when there is none.
    virtual IViewMouseTool* FindViewTool(const QString& className) const = 0;
    // The select tool, the one the view falls back to.
    virtual IViewMouseTool* GetViewSelectTool() const = 0;

protected:
    ~IViewToolSet() = default;
};

// The tool that places what an import hands the view, one queued item after another.
class IViewPlacementTool {
public:
    // Empties the queue, then queues the placeable (value: the tool button that started it, 0 for none).
    virtual void StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size, int value) = 0;
    // Lets every queued item go.
    virtual void ClearPlacements() = 0;

protected:
    ~IViewPlacementTool() = default;
};
