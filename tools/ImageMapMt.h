#pragma once
// CImageMapMt: what the three hotspot tools share. While one is current the spread's web layer shows; leaving
// it hides the layer again (and empties the selection) unless "View Web Layer" is on. Each makes one hotspot per
// drag, inserted into the web layer as one undo step "Create Hotspot".
#include "tools/BaseMt.h"

class O2DCurve;

class CImageMapMt : public CBaseMt {
public:
    void OnActivate() override;
    void OnDeactivate() override;
    // The tool's own cursor; during a pan the base's.
    bool GetCursor(HCURSOR& out) const override;

    // A hotspot of the curve (spread coordinates) on the spread; mapToPlane maps it onto the view's projection
    // plane and takes the view's rotation off it.
    bool CreateHotspot(int spreadIndex, const O2DCurve& curve, bool mapToPlane);

protected:
    virtual HCURSOR GetToolCursor() const = 0;
    // The how-to help topic of the tool: rectangle and circle share one.
    virtual int GetHowToTopic() const { return 42; }
};
