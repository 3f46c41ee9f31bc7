/*
 * Supplies the single-object renderer, and an empty effect of the same kind for tweens.
 */
#include "objects/Do3dEffects.h"

#include "platform/threed/Effects.h"

std::shared_ptr<O3dApplet::BaseEffects> CDo3dEffects::MakeRenderer() const { return std::make_shared<O3dApplet::Effects>(); }

std::unique_ptr<CDo3dBaseEffects> CDo3dEffects::MakeEmpty() const { return std::make_unique<CDo3dEffects>(); }
