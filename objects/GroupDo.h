#pragma once
// CGroupDo: the user's group. Its children stay selectable and editable and are drawn together, as one
// transparency group when it has its own opacity, blend mode, knockout or isolated blending.
#include "objects/ContainerDo.h"

namespace OrvexGDI {
class IRenderTarget;
}

class CGroupDo : public CContainerDo {
public:
    static constexpr int kEraseBlend = 16;

    CGroupDo();
    explicit CGroupDo(int type);
    CGroupDo(std::vector<CPtr<CBaseDo>>& children, int type);
    CGroupDo(const CPtr<CBaseDo>& child, int type);

    // ---- CBaseDo operations ----
    QString GetPopupMenuName() const override;
    unsigned GetPromptStringId() const override;
    bool HasSpecialBlend() override;
    void GetContextCommands(std::vector<int>& commands) const override;
    CPtr<CGroupDo> AsGroup() override;
    CPtr<const CGroupDo> AsGroup() const override;
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    // The children, in index order, inside a group named after this one.
    void RenderToAlphaBitmap(CExportTarget* target) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    CPtr<CContainerDo> AsContainer() override;

    // ---- Group operations ----
    // Replaces every nested group by its children, at any depth, keeping their order.
    virtual void FlattenGroups();

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override;

    // ---- Group transparency ----
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { m_opacity = opacity; }
    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode) { m_blendMode = mode; }
    bool GetKnockout() const { return m_knockout; }
    void SetKnockout(bool on) { m_knockout = on; }
    bool GetIsolatedBlending() const { return m_isolated; }
    void SetIsolatedBlending(bool on) { m_isolated = on; }
    // Opacity 255, Normal, no knockout, not isolated: drawn as a plain group.
    bool HasDefaultTransparency() const;

private:
    // The children in order; while the view isolates a group, through the layer's clipped renderer.
    void renderChildren(RenderTargetContext* context, OrvexGDI::IRenderTarget& target);

    int m_opacity = 255;
    int m_blendMode = 0;
    bool m_knockout = false;
    bool m_isolated = false;
};
