#pragma once
// CThirdsDo: the rule-of-thirds guide of a design-guide layer: its rectangle and the lines at its thirds, drawn
// in its pen. It cannot be copied or resized, and looks selected while the view says so.
#include "objects/QShapeDo.h"

class CThirdsDo : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    CThirdsDo() = default;

    void GetCurves(O2DPolyPolyCurve& curves) override;
    bool IsShapeClosed() const override { return false; }
    bool IsGuideOverlay() const override { return true; }
    bool IsOverlayObject() const override { return true; }
    bool SetOverlaySelected(bool selected) override;
    bool IsOverlaySelected() const { return m_overlaySelected; }

    // Set while the rule-of-thirds tool works on this guide.
    bool IsToolActive() const { return m_toolActive; }
    void SetToolActive(bool active) { m_toolActive = active; }

private:
    bool m_overlaySelected = false;
    bool m_toolActive = false;
};
