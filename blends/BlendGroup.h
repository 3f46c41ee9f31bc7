#pragma once
// CBlendGroup: one blend between two key objects of a blend: its step count, the path the steps follow, the
// position and look profiles, the colour mode and whether the steps turn with the path. It owns the steps it
// makes; they are never saved and are made again whenever the group is marked stale. The group has no lock of
// its own: its blend guards it. The node tool reshapes its path through the curve-editing interface.
#include "objects/CurveEditInterface.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"

#include <memory>
#include <vector>

class CBaseDo;
class CBlendDo;
class CDoContainer;
class CObjectHost;
class O2DDblCurve;
class O2DLtGeneral;
class O2DPolyCurve;

class CBlendGroup : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount,
                    public CCurveEditInterface {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kMaxSteps = 1000;

    CBlendGroup();
    CBlendGroup(std::unique_ptr<O2DDblCurve> positionProfile, std::unique_ptr<O2DDblCurve> attributeProfile);
    // The same key objects; copies of the curves and steps.
    CBlendGroup(const CBlendGroup& other);
    CBlendGroup& operator=(const CBlendGroup&) = delete;
    ~CBlendGroup() override;
    CPtr<CBlendGroup> Clone() const;

    // ---- Key objects ----
    const CPtr<CBaseDo>& GetStartObject() const { return m_start; }
    const CPtr<CBaseDo>& GetEndObject() const { return m_end; }
    // A group without a path gets the straight one between the two centres.
    void SetObjects(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end);
    // The child indices a file gave (-1 when it gave none).
    int GetStartIndex() const { return m_startIndex; }
    int GetEndIndex() const { return m_endIndex; }

    // ---- Settings ----
    int GetSteps() const { return m_steps; }
    // Negative counts, a null blend or a group without a start change nothing; otherwise the steps are made
    // again at once.
    void SetSteps(int count, CBlendDo* blend);
    int GetColourBlend() const { return m_colourBlend; }
    void SetColourBlend(int mode);
    bool GetRotateWithPath() const { return m_rotateWithPath; }
    void SetRotateWithPath(bool on) { m_rotateWithPath = on; }
    double GetFirstStoredAngle() const { return m_firstStoredAngle; }
    double GetLastStoredAngle() const { return m_lastStoredAngle; }
    void SetStoredAngles(double first, double last);
    const O2DDblCurve* GetPositionProfile() const { return m_positionProfile.get(); }
    const O2DDblCurve* GetAttributeProfile() const { return m_attributeProfile.get(); }
    void SetPositionProfile(std::unique_ptr<O2DDblCurve> profile);
    void SetAttributeProfile(std::unique_ptr<O2DDblCurve> profile);
    const O2DPolyCurve* GetPath() const { return m_path.get(); }
    bool NeedsRebuild() const { return m_needsRebuild; }
    void MarkForRebuild() { m_needsRebuild = true; }

    // ---- Steps ----
    // Makes the steps again (into a new list that replaces the old one at once).
    void Rebuild(CBlendDo* blend);
    // The path's ends on the key objects' centres; with rotate-with-path the key objects face along it.
    void AlignToPath();
    const std::vector<CPtr<CBaseDo>>& GetStepObjects() const { return m_stepObjects; }
    void TransformSteps(const O2DLtGeneral& t);
    // Union of cached rectangle index over the steps; empty without steps.
    CRect GetStepBounds(int index) const;
    bool HitTestSteps(const CPoint& point, int tolerance) const;
    // Steps are drawn only when fresh and while the end object shows.
    bool ShowsSteps() const;
    void SetStepOwners(CObjectHost* layer, CBaseDo* parent);
    void CopyStepsTo(CDoContainer& container, bool clone) const;

    // ---- Curve editing: the path ----
    CPtr<O2DPolyCurve> GetTransformedCurves() const override;
    O2DPolyCurve& BakeTransforms() override;
    // The key objects follow the path's ends; the steps are made again.
    void CurvesChanged() override;

    // ---- Persistence ----
    // The key objects are saved among the blend's children; the group refers to them by child index
    // ("Start", "End"), which the blend gives it before writing.
    void SetIndices(int start, int end);
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_steps = 0;
    int m_startIndex = -1;
    int m_endIndex = -1;
    bool m_rotateWithPath = false;
    bool m_needsRebuild = false;
    double m_firstStoredAngle = 0.0;
    double m_lastStoredAngle = 0.0;
    CPtr<CBaseDo> m_start;
    CPtr<CBaseDo> m_end;
    std::unique_ptr<O2DPolyCurve> m_path;
    std::unique_ptr<O2DDblCurve> m_positionProfile;
    std::unique_ptr<O2DDblCurve> m_attributeProfile;
    int m_colourBlend = 0;
    std::vector<CPtr<CBaseDo>> m_stepObjects;
};
