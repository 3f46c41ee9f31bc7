#pragma once
// CRotateMt: the select tool set up for turning and slanting. The four corners of the selection frame turn the
// selection about its rotation centre (15-degree steps with Shift, copies with Ctrl), the edge centres shear it
// and there are no scale handles. The rotation centre is always offered; the context toolbar has a "Current
// Rotation" box, whose typed or spun value becomes one undoable turn, and "Reset Rotation Centre". A double
// click inside the selection takes its turn and slant away as one undo step. Clicking, marquee, moving and
// nudging are the select tool's.
#include "tools/SelectMt.h"

class CCmdUI;

class CRotateMt : public CSelectMt {
public:
    static constexpr UINT kResetRotationCentreCommand = 2047;
    static constexpr UINT kCurrentRotationControl = 2600;

    CRotateMt();
    ~CRotateMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CRotateMt"); }
    bool IsSelectTool() const override { return false; }
    // Never hands over to the select variant the selected objects ask for.
    bool AdaptToSelection() override { return true; }
    bool ShowsRotationCentre() const override { return true; }

    // ---- Handles, in frame space ----
    HandleGeometry::HandleList GetScaleHandles() const override { return {}; }
    // The four corners, when every selected object can be turned.
    HandleGeometry::HandleList GetRotateHandles() const override;
    // The edge centres on the frame itself, when every selected object can be slanted.
    HandleGeometry::HandleList GetShearHandles() const override;

    // Off the handles, removes the rotation and the shear of the first selected object as one undo step.
    void DoubleClickAction(const CPoint& tile) override;
    void BuildContextBar() override;
    // The select tool's feedback with the corners as circles.
    void RenderSelectionFeedback(OrvexGDI::CRenderContextStack& context) const override;

    // The rotation saved when a live edit of Current Rotation began; -1 while none runs.
    int GetSavedRotation() const { return m_savedRotation; }

protected:
    void OnResetRotationCentre();
    void OnUpdateCurrentRotation(CCmdUI* ui);
    void OnCurrentRotationNotify(NMHDR* header, LRESULT* result);

private:
    int m_savedRotation = -1;

    DECLARE_MESSAGE_MAP()
};
