#pragma once
// CDo3dBaseEffects: the 3-D effect of an object: whether it is on, its mode and its parameter block. The
// extrusion renderer is not built yet, so an effect that is on has no bounds of its own and draws nothing;
// its parameters are kept as they were given, so that they survive copies.
#include "attributes/PropertySubtree.h"
#include "platform/win/Rect.h"

namespace OrvexGDI {
class CRenderContextStack;
}

class CDo3dBaseEffects {
public:
    CDo3dBaseEffects() = default;
    virtual ~CDo3dBaseEffects() = default;

    // Inspect
    bool IsEnabled() const { return m_enabled; }
    int GetMode() const { return m_mode; }
    const CPropertySubtree& GetParameters() const { return m_parameters; }
    // The box the effect covers; false when there is none or it is off.
    virtual bool GetEffectBounds(CRect& rect) const;
    // Draws the 3-D rendering into the stack over the effect's box; false (nothing drawn) when the effect is
    // off or there is nothing to render.
    virtual bool DrawEffect(OrvexGDI::CRenderContextStack* stack);

    // Change
    virtual void Enable(bool on) { m_enabled = on; }
    virtual void SetMode(int mode) { m_mode = mode; }
    virtual void SetParameters(const CPropertySubtree& parameters) { m_parameters = parameters; }

private:
    bool m_enabled = false;
    int m_mode = 0;
    CPropertySubtree m_parameters;
};
