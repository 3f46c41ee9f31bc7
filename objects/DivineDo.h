#pragma once
// CDivineDo: the divine-proportion guide of a design-guide layer: the golden rectangles cut from its rectangle,
// drawn as lines in its pen. It keeps its proportions, cannot be copied or resized, and looks selected while the
// view says so.
#include "objects/QShapeDo.h"

class CDivineDo : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    CDivineDo() = default;

    void GetCurves(O2DPolyPolyCurve& curves) override;
    bool IsShapeClosed() const override { return false; }
    bool IsGuideOverlay() const override { return true; }
    bool IsOverlayObject() const override { return true; }
    bool KeepsAspectRatio() const override { return true; }
    bool SetOverlaySelected(bool selected) override;
    bool IsOverlaySelected() const { return m_overlaySelected; }

    // Set while the divine-proportion tool works on this guide.
    bool IsToolActive() const { return m_toolActive; }
    void SetToolActive(bool active) { m_toolActive = active; }

private:
    bool m_overlaySelected = false;
    bool m_toolActive = false;
};
