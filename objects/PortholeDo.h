#pragma once
// CPortholeDo: the picture frame. It shows its content children through the outline of one child, the shape:
// child 0 when Order is non-zero, else the last child. Style 0 (porthole) composites the content through the
// shape without drawing it, 1 (cropped) clips the content to the shape and outlines the result with the
// frame's own line, 2 (clipped) draws the shape, the content clipped to it and the shape's line again on top.
// Feather softens the clip edge. The frame's geometry (bounds, outline, hit test, key points) is the shape's.
#include "objects/ContainerDo.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <memory>

namespace OrvexGDI {
class IRenderTarget;
}

class CPortholeDo : public CContainerDo {
    OC_DECLARE_DYNCREATE()
public:
    enum Style { Porthole = 0, Cropped = 1, Clipped = 2 };
    // A feather is kept within ten inches, however a file sets it.
    static constexpr int kMaxFeather = 720000;

    CPortholeDo();
    ~CPortholeDo() override;

    // ---- Children ----
    // The shape child, or null without children.
    CPtr<CBaseDo> GetContent();
    CPtr<const CBaseDo> GetContentConst() const;
    int GetShapeIndex() const;
    // The curves of every child, or of every child but the shape.
    virtual void GetContentCurves(O2DPolyPolyCurve& curves, bool skipShape);
    bool IsTopLevelCropOrClip() const;
    // Exactly two children, the content one a picture.
    bool HasSinglePicture() const;
    // A frame with holes holding one picture.
    bool IsFrameWithPicture() const;
    bool IsChildIncluded(int index) const override;

    // ---- Settings ----
    int GetStyle() const { return m_style; }
    void SetStyle(int style);
    int GetOrder() const { return m_order; }
    void SetOrder(int order);
    bool GetOldStyle() const { return m_oldStyle; }
    void SetOldStyle(bool on) { m_oldStyle = on; }
    int GetFeather() const { return m_feather; }
    void SetFeather(int feather);
    // The line style when it is an edge style, else null.
    const CLineStyle* GetEdgeLineStyle() const;

    // ---- Drawing by style ----
    virtual void RenderPorthole(RenderTargetContext* context);
    virtual void DrawPorthole(CRenderContextStack* stack);
    virtual void RenderCropped(RenderTargetContext* context);
    virtual void DrawCropped(CRenderContextStack* stack);
    virtual void RenderClipped(RenderTargetContext* context);
    virtual void DrawClipped(CRenderContextStack* stack);
    // The outline a plain line draws around the visible area; false when there is none.
    bool ComputeLineOutline(O2DPolyPolyCurve& outline, const CLineStyle* style);

    // ---- CBaseDo overrides ----
    QString GetPopupMenuName() const override;
    void Transform(const O2DLtGeneral& t) override;
    unsigned GetPromptStringId() const override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void ConvertToCurves(DrawObjectList& out) override;
    bool HasLine() override;
    CRect GetFrameRect() override;
    bool Supports3dEffects() override { return false; }
    QString GetSelectToolClass() const override;
    CLineStyle* GetLineStyle() override;
    const CLineStyle* GetLineStyle() const override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    // The porthole's own line; the other parts are the container's.
    CObjectLook GetLook(LookMask mask, LookFlags flags = {}, const CObjectLook* reuse = nullptr) override;
    void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {}) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderToAlphaBitmap(CExportTarget* target) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void TransformEffects(const O2DLtGeneral& t) override;
    void GetKeyPoints(O2DArrayPoint& points) override;
    void RecalcBounds() override;
    bool HasUniformBrushFill() override;
    bool HasUniformTransparency() override;

    // ---- Persistence: the container's properties first ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // The shape's curves as one clip outline; false (a failed check) when the shape yields none.
    bool BuildClipOutline(O2DPolyPolyCurve& clip);
    // The content children in order (not the shape).
    std::vector<CPtr<CBaseDo>> ContentChildren();

private:
    // The content children inside clip: through the target with the frame's feather, or through the stack.
    void renderContentClipped(RenderTargetContext* context, const O2DPolyPolyCurve& clip);
    void drawContentClipped(CRenderContextStack* stack, const O2DPolyPolyCurve& clip);
    void DrawPlainLine(OrvexGDI::IRenderTarget& target, bool behind);
    void ReadLineStyle(IClassProperty* node);

    std::unique_ptr<CLineStyle> m_lineStyle;
    int m_order = 0;
    bool m_oldStyle = false;
    int m_style = Cropped;
    int m_feather = 0;
    O2DLtGeneral m_shapeTransform;
    O2DPolyPolyCurve m_outline;   // GetLock()
};
