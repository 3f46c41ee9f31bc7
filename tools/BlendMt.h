#pragma once
// CBlendMt: the blend tool. A press on an object and a drag to another make a blend of the two ("Blend"); a drag
// between two key objects of one blend that are not yet linked adds a group to it. A click selects the object
// or blend under the pointer; on a blend the group whose steps were clicked becomes the current group, whose
// steps and colour mode the context bar shows and changes, one undo step each. Without a current group the bar
// sets what the next blend takes.
#include "tools/BaseMt.h"

#include "platform/kernel/Ptr.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class QWidget;
class CBlendDo;
class CBlendGroup;
class O2DDblCurve;

class CBlendMt : public CBaseMt {
public:
    static constexpr int kHitBlendDrag = 21;
    static constexpr UINT kToolCommand = 1082;
    static constexpr UINT kDistribute = 195;
    static constexpr UINT kDistributeAnimation = 3031;
    static constexpr UINT kConvertToGroup = 407;
    static constexpr UINT kRemoveBlend = 861;
    static constexpr UINT kRotateWithPath = 1924;
    static constexpr UINT kStepsLabel = 2306;
    static constexpr UINT kStepsField = 2301;
    static constexpr UINT kPositionLabel = 1878;
    static constexpr UINT kPositionProfile = 1898;
    static constexpr UINT kAttributeLabel = 1880;
    static constexpr UINT kAttributeProfile = 1882;
    static constexpr UINT kColourLabel = 497;
    static constexpr UINT kColourBlend = 293;
    static constexpr int kMaxSteps = 1000;

    CBlendMt();
    ~CBlendMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CBlendMt"); }
    // A tool the view may return to by "Toggle Tool".
    bool IsToggleTarget() const override { return true; }
    // With Shift held when the tool was chosen, anchors are taken at the pointer.
    void SetAnchorAtPointer(bool on) { m_anchorAtPointer = on; }
    void SetShiftMode(bool on) { SetAnchorAtPointer(on); }
    bool GetShiftMode() const { return m_anchorAtPointer; }

    void BuildContextBar() override;
    void InitContextBarControl(CXTPControl* control) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnSelectionReplaced() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    CRect GetFeedbackBounds() const override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    bool GetCursor(HCURSOR& out) const override;
    // After every drag the ends are let go, and two objects left selected (the two a blend was dragged between)
    // are deselected, so the next drag starts afresh; a marquee's or lasso's selection stays.
    void ResetDragState() override;
    // The tool's own drags are never pans.
    bool IsNotPanning() const override { return false; }

    // ---- What the tool does (also for scripts and tests) ----
    // The five profiles the bar's two profile buttons offer, in order.
    static std::vector<std::unique_ptr<O2DDblCurve>> GetProfilePresets();
    // The blend from start to end (or the group between two keys of one blend): one undo step. When only one
    // of the two is locked, the person is asked to lock or unlock both first (its own step); Cancel makes
    // nothing. False when nothing was made.
    bool BlendObjects(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, int spreadIndex);
    // The group the bar edits: the picked group of the one selected blend, else its edit group; null otherwise.
    CPtr<CBlendGroup> GetCurrentGroup() const;
    // Steps (clamped to 0..1000) of the current group as one step, and of new blends as the bar's setting.
    void ApplySteps(int steps);
    // The colour mode of the current group as one step, or of new blends without one.
    void ApplyColourBlend(int mode);
    int GetDefaultColourBlend() const { return m_defaultColourBlend; }
    // The current group's position or attribute profile (null: even) as one step; false when no step was made
    // (it already has that profile, or there is no group). Without a group, or with Synchronize Defaults on, new
    // blends take the profile.
    bool ApplyProfile(UINT profileId, const O2DDblCurve* profile);
    // The profile new blends take (null: even).
    const O2DDblCurve* GetDefaultProfile(UINT profileId) const;
    // Spreads the selected blend over the spreads after its own, one step; false when nothing was done.
    bool DistributeBlend();
    // How long a press on a selection waits for the pointer's next move before it counts as a drag start.
    static constexpr int kClickWaitMs = 250;
    // The wait after such a press, answered as OCWaitForMouseMove answers (tests give their own).
    using MoveWait = std::function<int(QWidget* window, int ms)>;
    void SetMoveWait(MoveWait wait);
    // The point of the object's outline nearest its reference: the pointer (in the spread's coordinates) with
    // anchors at the pointer, else the object's lower left corner; the reference itself for an object without
    // outline.
    CPoint GetAnchorPoint(const CBaseDo& object, const CPoint& spreadPoint) const;
    // Where the squares marking the current group's two key objects lie while no drag runs, in tile units.
    std::vector<CRect> GetGroupHandles() const { return groupHandleRects(); }
    const CPtr<CBaseDo>& GetStartObject() const { return m_start; }
    const CPtr<CBaseDo>& GetEndObject() const { return m_end; }

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;

    void OnDistribute();
    void OnUpdateDistribute(CCmdUI* ui);
    void OnRemoveBlend();
    void OnConvertToGroup();
    void OnRotateWithPath();
    void OnUpdateRotateWithPath(CCmdUI* ui);
    void OnUpdateConvertToGroup(CCmdUI* ui);
    void OnUpdateRemoveBlend(CCmdUI* ui);
    void OnUpdateDisabled(CCmdUI* ui);
    void OnUpdateEnabled(CCmdUI* ui);
    void OnUpdateSteps(CCmdUI* ui);
    void OnStepsChanged(NMHDR* header, LRESULT* result);
    void OnUpdateColourBlend(CCmdUI* ui);
    void OnColourBlendChanged(NMHDR* header, LRESULT* result);
    void OnUpdateProfile(CCmdUI* ui);
    void OnPositionProfileAccepted(NMHDR* header, LRESULT* result);
    void OnAttributeProfileAccepted(NMHDR* header, LRESULT* result);

private:
    class BlendDrag;
    // Asks how to treat a locked and an unlocked end and locks or unlocks both; false when cancelled.
    bool settleLocks(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, int spreadIndex);
    // What the overlay draws, copied under the tool lock for the render thread.
    struct Drawn {
        CPtr<CBaseDo> start;
        CPtr<CBaseDo> end;
        CPoint lineStart;
        CPoint lineEnd;
        int spread = -1;
    };

    // The object or key object under a tile point of the spread (-1: any); what lies in excluded's blend is
    // passed over when the pointer is on that blend's steps.
    CPtr<CBaseDo> pickAt(const CPoint& tile, int& spread, const CBaseDo* excluded) const;
    CPtr<CBlendDo> selectedBlend() const;
    // The object a press starts from: the topmost under the pointer (a key object inside a blend), or, with one
    // of several stacked objects selected, the one below it when the press is a click; a press that turns into
    // a drag keeps the selected one.
    CPtr<CBaseDo> pressCandidate(const CPoint& tile, int& spread);
    // The object's anchor for the tile point on the spread.
    CPoint anchorAt(const CBaseDo& object, const CPoint& tile, int spread) const;
    void updateDrawn();
    // The white squares about the centres of the current group's start and end objects, in tile units; none
    // without a current group.
    std::vector<CRect> groupHandleRects() const;
    void drawHighlight(OrvexGDI::CAlphaBitmapRC& context, const CBaseDo& object, const O2DLtGeneral& toTile) const;
    void selectAt(const CPtr<CBaseDo>& picked, int spread, const CPoint& tile);
    // OK in a profile button's popup: its curve goes to the current group.
    void profileAccepted(UINT profileId, NMHDR* header);

    CPtr<CBaseDo> m_start;
    CPtr<CBaseDo> m_end;
    CPoint m_startAnchor{-1, -1};
    CPoint m_endAnchor{-1, -1};
    int m_dragSpread = -1;
    Drawn m_drawn;
    MoveWait m_moveWait;
    bool m_anchorAtPointer = false;
    // The drag running is a marquee or lasso, whose selection its end keeps.
    bool m_selectingDrag = false;
    // The view replaced the selection and activates the tool again.
    bool m_selectionReplaced = false;
    CPtr<CBlendGroup> m_currentGroup;
    int m_defaultColourBlend = 0;
    std::unique_ptr<O2DDblCurve> m_defaultPositionProfile;
    std::unique_ptr<O2DDblCurve> m_defaultAttributeProfile;

    DECLARE_MESSAGE_MAP()
};
