#include "objects/Do3dBaseEffects.h"

bool CDo3dBaseEffects::GetEffectBounds(CRect&) const
{
    // Without the renderer there is no effect box.
    return false;
}

bool CDo3dBaseEffects::DrawEffect(OrvexGDI::CRenderContextStack*)
{
    // Without the renderer there is nothing to draw.
    return false;
}
