#pragma once
// CPerspectiveMt: turns the one selected perspective container. A drag inside it turns it about its horizontal
// and vertical axes (with Ctrl, in the page plane), half a degree a pixel; Shift snaps the angles to 30 degrees.
// A slider just above it sets the depth. Only the outline previews a drag; the release records the old angles
// and depth as one "Perspective" step and the new ones become the user's preset. A drag that ends where it
// began, or after the container left the selection, records nothing. When objects are removed while it is
// current, the node tool that suits what is left takes over.
#include "tools/NodeMt.h"

#include "blends/Rotate3dDo.h"

class CPerspectiveMt : public CNodeMt {
public:
    static constexpr int kHitTurn = 3;
    static constexpr int kHitDepthKnob = 6;
    static constexpr int kHitTurnDrag = 19;
    static constexpr int kHitDepthDrag = 20;
    // The pointer over the container and while turning it.
    static constexpr HCURSOR kTurnCursor = 477;

    CPerspectiveMt();

    QString GetToolClassName() const override { return QStringLiteral("CPerspectiveMt"); }
    bool AcceptsSelection(const CSelection* selection) const override;
    void OnActivate() override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool DrawsDragRect() const override { return false; }
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    // What the overlay clears and draws again: the frame, the depth slider and the outline being turned, so
    // that each pass takes away what the last one drew.
    CRect GetFeedbackBounds() const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // A turn: the cursor 477 over the container and while turning; the cross on the depth knob and while
    // sliding; elsewhere the node tool's.
    bool GetCursor(HCURSOR& out) const override;
    // While turning, the read-out is the turned outline's bounding box on its spread.
    bool GetDragGeometry(SelectionFeedback& out) const override;
    // Objects removed (the container deleted, taken apart or undone) hand the view to the fitting node tool.
    void OnUpdate(void* sender, int hint, void* object) override;

    // The angles a drag gives: half a degree a pixel moved (down and right add), snapped with Shift.
    static CRotate3dDo::Angles DragAngles(const CRotate3dDo::Angles& start, const CSize& pixelsMoved, bool zAxis,
                                          bool snap);
    // One "Perspective" step giving the container the angles, recorded as its old angles and depth; false (no
    // step) when the container is no longer the selection or nothing changes.
    bool ApplyAngles(const CPtr<CRotate3dDo>& container, const CRotate3dDo::Angles& angles);
    // The same for a depth, 0 to 1.
    bool ApplyDepth(const CPtr<CRotate3dDo>& container, double depth);
    // The depth slider in tile space: its line from left to right, 7 pixels above the container; empty without
    // a container.
    bool GetDepthSlider(CPoint& left, CPoint& right) const;

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;

private:
    class TurnDrag;
    class DepthDrag;
    void renderDepthSlider(OrvexGDI::CAlphaBitmapRC& context);
    bool applyState(const CPtr<CRotate3dDo>& container, const CRotate3dDo::Angles& angles, double depth);
};
