#pragma once
// TransformPane: the studio pane "Transform": the position (X, Y), size (W, H), rotation angle and shear of the
// selection, an anchor that chooses the point the position refers to and that stays put while resizing,
// rotating and shearing, and a lock that keeps width and height in proportion. A committed field is one
// undoable step; dragging the angle slider turns the selection live and leaves one "Rotate" step when it ends.
// A selection, document or focus change in the middle of the drag puts the objects back as they were.
#include "panes/VNDockPane.h"
#include "platform/kernel/Ptr.h"

#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <memory>
#include <vector>

class CBaseDo;
class CObjectAnchorCtrl;
class OUIUnitSlidingSpinningEdit;
class OUIUnitSpinningEdit;
class SelectionFeedback;
struct TransformFieldStates;

class TransformPane : public VNDockPane {
public:
    static constexpr int kPaneId = 8;
    enum ControlId {
        kFieldY = 1805,
        kFieldW = 1806,
        kFieldH = 1807,
        kFieldAngle = 1808,
        kFieldX = 1809,
        kAnchor = 1812,
        kFieldShear = 1875,
    };

    TransformPane();
    ~TransformPane() override;

    void SetDocumentView(CVantilDoc* document, CVantilView* view) override;
    void OnUpdatePane(int hint, OCObject* hintObject) override;
    void OnDeferredRefresh() override;
    void OnScaleChanged(const CDrawingScale& scale) override;
    void OnPaneShown() override;
    // The view's read-out changed: the pane shows the frame being dragged.
    void OnViewFeedback(int feedback) override;
    int GetHelpContext() const override { return 137; }
    int GetShowHideCommand() const override { return 1916; }

    // Shows the read-out: the frame being dragged or the selection's.
    void SetReadout(const SelectionFeedback& readout);
    // Reads the read-out from the view's mouse tool while it drags, else from the selection.
    void RefreshReadout();
    void UpdateFieldStates();
    void UpdateFieldRanges();

    void ApplyMove();
    void ApplyResize(bool widthChanged);
    void ApplyShear();
    // Live: turns the selection to the angle field's value without a step; final: one "Rotate" step.
    void RotateSelection(bool live);
    void CommitRotation();
    // Puts a live rotation back to where it started, with no step.
    void CancelRotation();
    bool IsRotating() const { return m_pivotKind != -1; }

    void SetAspectLock(bool on);
    // Where a click toggles the lock, in the pane's own pixels.
    static CRect GetLockArea();
    bool GetAspectLock() const { return m_aspectLock; }
    int GetAnchorIndex() const;
    void SetAnchorIndex(int anchor);
    OUIUnitSpinningEdit* GetField(int id) const;
    OUIUnitSlidingSpinningEdit* GetAngleField() const { return m_angle.get(); }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonUp(UINT flags, CPoint point);
    void OnAnchorClicked();
    void OnFieldCommitted(UINT id, NMHDR* header, LRESULT* result);
    void OnFieldTab(UINT id, NMHDR* header, LRESULT* result);
    void OnFieldBackTab(UINT id, NMHDR* header, LRESULT* result);
    void OnAngleSliding(NMHDR* header, LRESULT* result);
    void OnAngleSlideEnd(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void applyFieldStates(const TransformFieldStates& states);
    CRect frameRect() const;
    void redrawSelection(const CRect& oldBounds);
    void liftStencilBeforeMove() const;
    void focusView();
    bool hasEditTarget() const;
    // Turns the objects of the live rotation about the pivot, with the render thread held off.
    void turnLive(int angle);

    bool m_aspectLock = false;
    bool m_heightFixed = false;
    bool m_widthFixed = false;
    CPoint m_pivot;
    int m_pivotKind = -1;
    int m_startAngle = -1;
    // The objects a live rotation turns and how far they are turned now (hundredths).
    std::vector<CPtr<CBaseDo>> m_turnedObjects;
    int m_liveTurn = 0;
    // Set while the pane itself turns the selection, whose hints it need not answer.
    bool m_turning = false;
    std::unique_ptr<CObjectAnchorCtrl> m_anchor;
    std::unique_ptr<OUIUnitSpinningEdit> m_x;
    std::unique_ptr<OUIUnitSpinningEdit> m_y;
    std::unique_ptr<OUIUnitSpinningEdit> m_w;
    std::unique_ptr<OUIUnitSpinningEdit> m_h;
    std::unique_ptr<OUIUnitSpinningEdit> m_shear;
    std::unique_ptr<OUIUnitSlidingSpinningEdit> m_angle;
};
