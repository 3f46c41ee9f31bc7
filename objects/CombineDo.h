#pragma once
// CCombineDo: a combined shape. A filled object whose outline is made of the curves of the filled objects it
// holds: closed curves become sub-paths of one poly-curve (overlaps make holes under the fill rule), open ones
// stay separate. A single shape gains a hidden frame rectangle around it, turning the shape into a hole.
#include "objects/DoContainer.h"
#include "objects/FilledDo.h"

class CCombineDo : public CFilledDo, public CDoContainer {
    OC_DECLARE_DYNCREATE()
public:
    CCombineDo();

    // ---- CBaseDo operations ----
    ~CCombineDo() override;
    QString GetPopupMenuName() const override;
    // Moves the children with the shape; the hidden frame is moved too, not refitted.
    void Transform(const O2DLtGeneral& t) override;
    unsigned GetPromptStringId() const override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    bool IsEmpty() override;
    CTextAtt* GetTextAtts() override;
    const CTextAtt* GetTextAttsConst() const override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    unsigned SetFlag(int bit, bool on) override;
    // Also the child-list interface's operation.
    void RemapResources(CTextRoot* root) override;
    void SetChildrenFlag(bool on) override;

    // ---- CFilledDo operations ----
    bool IsShapeClosed() const override;
    // Releases and removes every child.
    virtual void ClearChildren();

    // ---- CDoContainer operations ----
    // The hidden frame is not counted and never handed out.
    int GetCount() const override;
    CPtr<CBaseDo> GetChild(int index) override;
    CPtr<const CBaseDo> GetChild(int index) const override;
    bool CanAdd(const CBaseDo* object) const override;
    QString GetRuntimeClass() const override { return GetRuntimeClassName(); }
    CDoContainer* GetParentContainer() const override;
    // Children are always appended.
    void InsertAt(const CPtr<CBaseDo>& object, int index, bool renumber) override;
    void ChildrenChanged() override;
    void RemoveAt(int index) override;

    // Refits the hidden frame around the first child unless the whole shape is being transformed.
    void ChildGeometryChanged();

    // ---- Persistence: the filled object's properties, then the children ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    bool HasHiddenFrame() const { return m_hasHiddenFrame != 0; }
    bool GetCloneChildrenOnCopy() const { return m_cloneChildrenOnCopy; }

private:
    void LinkChild(const CPtr<CBaseDo>& child);
    void AddHiddenFrame();
    static CRect FrameAround(const CRect& r);

    std::vector<CPtr<CBaseDo>> m_children;
    qint32 m_hasHiddenFrame = 0;
    bool m_cloneChildrenOnCopy = true;
    qint32 m_transformDepth = 0;
};
