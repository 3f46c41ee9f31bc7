#pragma once
// CBaseMt: a mouse tool of the drawing view. The view hands every mouse and key message to the current tool,
// offers it commands first, and tells it when it is switched in or out, when the view moves under it and when
// the selection changes. This is the part the view calls; the tools themselves fill it in.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/ui/XtpBaseCommandTarget.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <QString>

class CSelection;
class CVantilView;

class CBaseMt : public XtpBaseCommandTarget {
public:
    CBaseMt() = default;
    ~CBaseMt() override = default;

    // Identity: the class name the view switches tools by ("CSelectMt", "CPanMt" ...).
    virtual QString GetToolClassName() const = 0;
    // Whether the tool is of that class or of a class derived from it.
    virtual bool IsOfKind(const QString& className) const { return GetToolClassName() == className; }
    // The select tool and its variants.
    virtual bool IsSelectTool() const { return false; }
    // The view the tool works in; set by the view when it installs the tool.
    void SetView(CVantilView* view) { m_view = view; }
    CVantilView* GetView() const { return m_view; }

    // Input (client points; key handlers get virtual key, repeat count and flags)
    virtual void OnMouseMove(UINT, const CPoint&) {}
    virtual void OnLButtonDown(UINT, const CPoint&) {}
    virtual void OnLButtonUp(UINT, const CPoint&) {}
    virtual void OnLButtonDblClk(UINT, const CPoint&) {}
    virtual void OnRButtonDown(UINT, const CPoint&) {}
    virtual void OnRButtonUp(UINT, const CPoint&) {}
    virtual void OnRButtonDblClk(UINT, const CPoint&) {}
    virtual void OnMButtonDown(UINT, const CPoint&) {}
    virtual void OnMButtonUp(UINT, const CPoint&) {}
    virtual void OnKeyDown(UINT, UINT, UINT) {}
    virtual void OnKeyUp(UINT, UINT, UINT) {}
    // False: the view lets the default window procedure have the key.
    virtual bool OnSysKeyDown(UINT, UINT, UINT) { return false; }
    virtual bool OnSysKeyUp(UINT, UINT, UINT) { return false; }
    // 0: the view lets the default window procedure have the character.
    virtual int OnChar(UINT, UINT, UINT) { return 0; }
    // The wheel in notches over the client point: with Ctrl the view zooms a step in or out about the point,
    // with Shift it scrolls across, otherwise up and down, three lines of 1/16 of the client a notch.
    virtual void OnMouseWheel(UINT flags, const CPoint& point, float delta);
    virtual void OnMouseLeave() {}
    virtual void OnViewFocus() {}
    virtual void OnCancelMode() {}
    // The command bars are about to open a popup (after the view's command targets).
    virtual void OnPopupInit(void*) {}

    // Switching
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnToolChange(CBaseMt*) {}
    virtual void OnViewActivated(bool) {}
    virtual void SetPreviewObjects(void*, void*) {}
    virtual void StopDynamicPreview() {}
    virtual bool AcceptsSelection(const CSelection*) const { return true; }
    virtual bool IsToggleTarget() const { return false; }
    virtual bool IsDragging() const { return false; }
    // The tool is running the action of a double click.
    virtual bool DoubleClickAction() const { return false; }
    virtual bool IsTextInputTool() const { return false; }

    // The view moved, the overlay and the selection
    virtual void OnViewChanging(const O2DLtGeneral&, const O2DLtGeneral&, bool) {}
    virtual void OnViewScrolled() {}
    virtual void RedrawOverlay() {}
    virtual void OnSelectionReplaced() {}
    virtual void OnAfterClickSelect(int, int) {}
    // Moves r so that the selection is centred in it where it is smaller; false for an empty selection.
    virtual bool CentreOnSelection(CRect&) const { return false; }
    virtual bool UsesSnapFeedback() const { return false; }

    // Context bar and feedback
    virtual bool HasContextBar() const { return false; }
    virtual void ClearContextBar() {}
    virtual QString GetStatusText() const { return QString(); }

private:
    CVantilView* m_view = nullptr;
};
