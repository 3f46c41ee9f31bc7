#pragma once
// CCompositionGuideDo: what the divine-proportion and rule-of-thirds guides share. A guide lives on a
// design-guide layer, draws lines built in its rectangle in its pen (never a filled shape), cannot be copied or
// resized, looks selected while the view says so, and is marked while its own guide tool works on it.
#include "objects/QShapeDo.h"

class O2DPolyCurve;

class CCompositionGuideDo : public CQShapeDo {
public:
    void GetCurves(O2DPolyPolyCurve& curves) override;
    bool IsShapeClosed() const override { return false; }
    bool IsGuideOverlay() const override { return true; }
    bool IsOverlayObject() const override { return true; }
    bool SetOverlaySelected(bool selected) override;
    bool IsOverlaySelected() const { return m_overlaySelected; }

    bool IsToolActive() const { return m_toolActive; }
    void SetToolActive(bool active) { m_toolActive = active; }

protected:
    // A solid blue line of 1000 units, the guide's default look.
    CCompositionGuideDo();
    // The guide's lines in its unplaced rectangle.
    virtual O2DPolyCurve BuildLines(const CRect& box) const = 0;

private:
    bool m_overlaySelected = false;
    bool m_toolActive = false;
};
