#pragma once
// CContainerDo: a draw object holding an ordered list of child draw objects (index 0 is drawn first). It is the
// base of groups, borders, picture frames, crop frames and the effect containers. Geometric, attribute and
// visiting operations are answered from the children.
#include "objects/BaseDo.h"
#include "objects/Do3dGroupEffects.h"
#include "objects/DoContainer.h"
#include "objects/NodeScope.h"

class CContainerDo : public CBaseDo, public CDoContainer, public CNodeScope {
public:
    // Container kinds that give their own type names.
    enum Type {
        TypePlain = 0,
        TypeImported = 2,
        TypeBlend = 3,
        TypeContour = 4,
        TypeLibrary = 100,
        TypeMonster = 101,
        TypeCrazyFace = 102,
        TypeBackdrop = 103,
        TypeWatermark = 104,
        // The page's border on the paper layer, above a backdrop and a watermark.
        TypePageBorder = 105,
    };

    CContainerDo();
    explicit CContainerDo(int type);
    // Moves every child the container accepts out of the vector.
    CContainerDo(std::vector<CPtr<CBaseDo>>& children, int type);
    CContainerDo(const CPtr<CBaseDo>& child, int type);

    // ---- CBaseDo operations ----
    ~CContainerDo() override;
    void GetWrapOutline(O2DPolyCurve& curve) override;
    void Transform(const O2DLtGeneral& t) override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    bool IsClosed() override;
    bool HasLine() override;
    CTextAtt* GetTextAtts() override;
    const CTextAtt* GetTextAttsConst() const override;
    bool SupportsTextKind(int kind) override;
    bool Supports3dEffects() override;
    bool SupportsGroupEffects() override;
    bool HasSpecialBlend() override;
    bool HasBlendModes() override;
    CLineStyle* GetLineStyle() override;
    const CLineStyle* GetLineStyle() const override;
    bool IsLineOnly() override;
    QString GetTypeName() const override;
    void CopyConnectionsFrom(CBaseDo* other) override;
    void CopyFrom(CBaseDo* other) override;
    // The look of the first child that has each part (the first filled child's fills and their settings, the
    // first child's line, the first child's transparency), with the container's own effects.
    CObjectLook GetLook(LookMask mask, LookFlags flags = {}, const CObjectLook* reuse = nullptr) override;
    // Passes the look on to every child, the brush fill and text style only to the children that count
    // (IsChildIncluded); the layer effects and the 3D effect stay the container's own.
    void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {}) override;
    void AdjustShade(int percent) override;
    unsigned SetFlag(int bit, bool on) override;
    const CFill* GetBrushFill(bool fromText, bool selectionOnly) override;
    const CFill* GetPenFill() override;
    void SetChildrenFlag(bool on) override;
    // Children are drawn by the kinds (groups draw them all).
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void Accept(CObjectVisitor& visitor) override;
    void AcceptEx(CObjectVisitor& visitor) override;
    void AcceptAttributeVisitor(CAttributeVisitor& visitor) override;
    void TransformEffects(const O2DLtGeneral& t) override;
    // Also the child-list interface's operation.
    void RemapResources(CTextRoot* root) override;
    int Toggle3dEffects(CRect* rect, int value) override;
    // The container's own solid ("Effects3d"): when it is switched on or off, every child is switched the same
    // way, and the solid is drawn from the children's flat shapes in place of the children.
    CDo3dBaseEffects* Get3dEffects() override;
    const CDo3dBaseEffects* Get3dEffects() const override;
    bool Draw3dEffects(CRenderContextStack* stack) override;
    // Hands the solid the children's shapes and paint as they are now.
    void Prepare3dEffects(int resolution) override;
    void NotifyConnectors(int code, void* data) override;
    void ClearID() override;
    void ClearAnimationID() override;
    void SetOwners(CObjectHost* layer, CBaseDo* parent) override;
    double SetGamma(double gamma) override;
    void GetKeyPoints(O2DArrayPoint& points) override;
    CPtr<CContainerDo> AsContainer() override;
    void RecalcBounds() override;

    // ---- CDoContainer operations ----
    QString GetRuntimeClass() const override { return GetRuntimeClassName(); }
    int GetCount() const override;
    CPtr<CBaseDo> GetChild(int index) override;
    CPtr<const CBaseDo> GetChild(int index) const override;
    bool CountsForTextPermission(int kind) override;
    void InsertAt(const CPtr<CBaseDo>& object, int index, bool renumber) override;
    void ChildrenChanged() override;
    void RemoveAt(int index) override;
    void ContentChanged() override;
    CDoContainer* GetParentContainer() const override;
    CPtr<CBaseDo> GetChildAt(int index) override;
    CPtr<const CBaseDo> GetChildAt(int index) const override;

    // ---- CNodeScope operations ----
    bool Contains(const CPtr<CBaseDo>& object) const override;
    void DrawScope(RenderTargetContext* context) override;
    void RenderScopeContent(RenderTargetContext* context) override;
    void DrawScopeContent(CRenderContextStack* stack) override;

    // ---- Container operations, slot order after the CBaseDo ones ----
    virtual void ReplaceLeaves(CDoContainer* source);
    // An index beyond the count appends. No renumbering and no signal.
    virtual void InsertChildAt(const CPtr<CBaseDo>& child, int index);
    // An index not below the count removes the last child.
    virtual void RemoveChildAt(int index);
    // Null without children, the single child (taken out) with one, else the container itself.
    virtual CPtr<CBaseDo> Simplify();
    virtual void AcceptExDeep(CObjectVisitor& visitor);
    virtual void AcceptDeep(CObjectVisitor& visitor);
    virtual bool HasUniformBrushFill();
    virtual bool HasUniformTransparency();
    virtual bool HidesChildren() const;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override;

    // ---- Non-virtual ----
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    bool GetCloneChildrenOnCopy() const { return m_cloneChildrenOnCopy; }
    bool ExposesChildren() const { return m_exposesChildren; }
    void SetExposesChildren(bool on) { m_exposesChildren = on; }
    bool IsEffectContainer() const { return m_isEffectContainer; }
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }
    CPtr<CBaseDo> FindFirstFilledChild();
    const CFill* GetFirstChildTransparency();
    void BeginOwnerUpdate() { ++m_ownerUpdateDepth; }
    void EndOwnerUpdate();
    bool MoveChildTo(const CPtr<CBaseDo>& child, int index);
    void SwapChildren(const CPtr<CBaseDo>& a, const CPtr<CBaseDo>& b, bool renumber);
    CPtr<CBaseDo> FindDescendantById(quint32 id, bool byAnimationId);
    int IndexOfChild(const CPtr<CBaseDo>& child) const { return IndexOf(child.get()); }
    void RelinkChildren();

protected:
    void SetEffectContainer(bool on) { m_isEffectContainer = on; }
    // The children as a copy, so that a child may change the list while it is visited.
    std::vector<CPtr<CBaseDo>> ChildrenSnapshot() const;
    template <class Self, class Children>
    void DrawScopeWith(const Self& self, const Children& eachChild);

private:
    void DropNullChild(int index);
    // Each child (and each child of a nested container) switched as the container's solid now is.
    void tellChildren3d(bool on);
    void collect3dShapes(std::vector<CDo3dBaseEffects::Shape>& shapes, int resolution);

    CDo3dGroupEffects m_threeD;

    bool m_isEffectContainer = false;
    std::vector<CPtr<CBaseDo>> m_objects;
    int m_type = TypePlain;
    bool m_cloneChildrenOnCopy = true;
    bool m_exposesChildren = false;
    int m_ownerUpdateDepth = 0;
};
