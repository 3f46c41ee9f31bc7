#pragma once
// CCompositionGuideDo: what the divine-proportion, rule-of-thirds and export-overlay guides share. A guide lives
// on a spread's design-guide layer, is saved, moved and undone like any filled object, but offers no snap points,
// is never copied by a drag, takes no 3-D or layer effects and draws thin lines that keep their screen width at
// every zoom: one device pixel, two while the view gives it emphasis (while it is selected).
#include "objects/FilledDo.h"

class O2DPolyCurve;

class CCompositionGuideDo : public CFilledDo {
public:
    // Shared answers
    bool IsShapeClosed() const override { return false; }
    bool IsGuideOverlay() const override { return true; }
    bool IsOverlayObject() const override { return true; }
    bool IsDesignGuide() const override { return true; }
    bool HasSnapPoints() override { return false; }
    bool Supports3dEffects() override { return false; }
    bool SupportsLayerEffects() const override { return false; }

    // Emphasis: the selected look. Returns whether it changed.
    bool SetEmphasis(bool on) override;
    bool HasEmphasis() const { return m_emphasis.load(std::memory_order_relaxed); }

    // Set while the guide's own tool works on it.
    bool IsToolActive() const { return m_toolActive; }
    void SetToolActive(bool active) { m_toolActive = active; }

    // The width of a guide line in document units for a world-to-device transform: one pixel, two with emphasis.
    static double GuideLineWidth(const O2DLtGeneral& worldToDevice, bool emphasis);

    void CopyFrom(CBaseDo* other) override;

protected:
    CCompositionGuideDo() = default;

    // Draws curves as a guide line in pen (nothing without a pen or curves), translucent by transparency.
    void DrawGuideLine(CRenderContextStack* stack, const O2DPolyCurve& curves, const CFill* pen,
                       const CFill* transparency) const;
    void RenderGuideLine(RenderTargetContext* context, const O2DPolyCurve& curves, const CFill* pen,
                         const CFill* transparency) const;

    // A node holding a fill or curve object of the guide's own, and reading one back (null when absent or not
    // of that kind).
    static void WriteChild(IClassProperty* node, const char* name, IPropHandler& object);

private:
    std::atomic<bool> m_emphasis{false};
    bool m_toolActive = false;
};
