#pragma once
// O3dApplet::Effects: the renderer of one filled object's solid.
#include "platform/threed/BaseEffects.h"

namespace O3dApplet {

class Effects : public BaseEffects {
public:
    Effects();

    // Copies of the object's fill and transparency (null: none).
    void SetFill(const OrvexGDI::CFill* fill);
    void SetTransparency(const OrvexGDI::CFill* transparency);
    // The object's flattened shape and its bounds, document units.
    void SetOutline(const O2DOutline& outline, const CRect& bounds);
    // Linked colours may have changed: the next drawing paints again.
    void OnColourSchemeChanged();

private:
    friend class Group;
    Source GetSource() const;
};

} // namespace O3dApplet
