#pragma once
// IClippedModeView: what the drawing of layers asks of the view it draws for. While the view's "Clipped Mode" is
// on, objects that reach the pages of the view's current spread are drawn clipped to those pages.
#include "platform/win/Rect.h"

class CSpread;
class O2DLtGeneral;

class IClippedModeView {
public:
    virtual ~IClippedModeView() = default;

    virtual bool IsClippedMode() const = 0;
    // The spread the view shows; null when its index is out of range.
    virtual CSpread* GetCurrentSpread() const = 0;
    // The rectangle around the pages of the current spread; empty without one.
    virtual CRect GetCurrentPagesRect() const = 0;
    // The view's rotation angle; 0 when not rotated.
    virtual int GetRotation() const = 0;
    // Spread units to the view's client pixels.
    virtual O2DLtGeneral GetSpreadToScreenTransform() const = 0;
    // While a group is edited in isolation, groups draw their children as a layer does: clipped to the pages
    // in clipped mode, and masked by the stencils among them.
    virtual bool IsSoloModeActive() const { return false; }
};
