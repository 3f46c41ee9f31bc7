#include "objects/Do3dBaseEffects.h"

bool CDo3dBaseEffects::GetEffectBounds(CRect&) const
{
    // Without the renderer there is no effect box.
    return false;
}
