#pragma once
// CBlendDo: a blend. Its children are the key objects the user blended; its groups each make the steps
// between two of them. It draws each child with the steps of the groups that start at it right above, and
// bounds, hit-tests, moves, converts and saves children and steps together. Stale groups make their steps
// again before any of these, on whichever thread asks, under the blend's lock; a group's new steps replace
// its old ones in one swap. The node tool edits the path of the edit group.
#include "objects/ContainerDo.h"
#include "objects/CurveEditInterface.h"

#include <memory>
#include <vector>

class CBlendGroup;
class CGroupDo;
class O2DDblCurve;

class CBlendDo : public CContainerDo, public CCurveEditInterface {
    OC_DECLARE_DYNCREATE()
public:
    CBlendDo();
    // A blend from two objects (copies of them; an object in a blend brings that blend's keys and groups).
    CBlendDo(int steps, const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end,
             std::unique_ptr<O2DDblCurve> positionProfile, std::unique_ptr<O2DDblCurve> attributeProfile,
             int colourBlend);
    ~CBlendDo() override;

    // ---- Groups (indices are child indices) ----
    int GetGroupCount() const;
    // Null outside the groups.
    CPtr<CBlendGroup> GetGroup(int index) const;
    CPtr<CBlendGroup> GetFirstGroup() const;
    std::vector<CPtr<CBlendGroup>> GetGroups() const;
    // The first group when none was chosen.
    CPtr<CBlendGroup> GetEditGroup();
    void SetEditGroup(const CPtr<CBlendGroup>& group);
    CPtr<CBlendGroup> FindGroup(int startIndex, int endIndex) const;
    bool HasGroup(int a, int b) const;
    // False, and nothing added, for indices outside the children or a negative count.
    bool AddGroup(int steps, int startIndex, int endIndex, int colourBlend);
    bool RemoveGroup(int startIndex, int endIndex);
    // endIndex -1: every group that starts at startIndex. Steps -1 keeps each group's count. Returns the last
    // old count, -1 when no group matched.
    int SetSteps(int steps, int startIndex, int endIndex);
    void SetColourBlend(int mode, int startIndex, int endIndex);
    // The group takes the curve; with endIndex -1 every matching group gets its own copy.
    void SetPositionProfile(std::unique_ptr<O2DDblCurve> curve, int startIndex, int endIndex);
    void SetAttributeProfile(std::unique_ptr<O2DDblCurve> curve, int startIndex, int endIndex);
    void SetRotateWithPath(bool on, int startIndex, int endIndex);
    // Copies; null without such a group or curve.
    std::unique_ptr<O2DDblCurve> GetPositionProfile(int startIndex, int endIndex) const;
    std::unique_ptr<O2DDblCurve> GetAttributeProfile(int startIndex, int endIndex) const;
    // Marks stale every group with that key object (null: every group).
    void InvalidateGroups(const CBaseDo* object);
    // Makes the steps of stale groups (nested blends first).
    void UpdateBlend();

    // ---- Queries and conversions ----
    CPtr<CBaseDo> FindChildAt(const CPoint& point, int tolerance);
    CPtr<CBlendGroup> FindGroupAt(const CPoint& point, int tolerance, const CBlendGroup* excluded = nullptr);
    // Each child, then the steps of the groups that start at it.
    void CopyContentsTo(CDoContainer& container, bool clone);
    CPtr<CGroupDo> ConvertToGroup(bool clone);

    // ---- CBaseDo operations ----
    QString GetPopupMenuName() const override;
    void Transform(const O2DLtGeneral& t) override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    // The children take the look, and the steps at once; a later rebuild tweens from the keys again.
    void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {}) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void NotifyParentChanged(CBaseDo* child) override;
    bool IsInBlend() const override { return true; }
    bool IsBlend() const override { return true; }
    bool CanRotateChild(const CBaseDo* child) const override;
    void SetOwners(CObjectHost* layer, CBaseDo* parent) override;
    void RecalcBounds() override;

    // ---- Curve editing: the edit group's path ----
    CPtr<O2DPolyCurve> GetTransformedCurves() const override;
    O2DPolyCurve& BakeTransforms() override;
    void CurvesChanged() override;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // Each child with the steps drawn right above it; for drawing, without the steps of groups whose end
    // object is hidden.
    using Layout = std::vector<std::pair<CPtr<CBaseDo>, std::vector<CPtr<CBaseDo>>>>;
    Layout layout(bool forDrawing = false);
    std::vector<CPtr<CBlendGroup>> matching(int startIndex, int endIndex) const;
    void appendGroup(const CPtr<CBlendGroup>& group);
    // Copies of other's groups, pointed at this blend's children at the same indices.
    void copyGroupsFrom(const CBlendDo& other, const std::vector<CPtr<CBaseDo>>& children);
    CPtr<CBlendGroup> editGroupLocked();

    std::vector<CPtr<CBlendGroup>> m_groups;
    CPtr<CBlendGroup> m_editGroup;
    // The edit curve of a blend without groups.
    std::unique_ptr<O2DPolyCurve> m_noPath;
};
