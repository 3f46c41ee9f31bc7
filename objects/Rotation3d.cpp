/*
 * Reaches the rotation interface by a run-time cross-cast, since IRotation3d does not derive from
 * CBaseDo.
 */
#include "objects/Rotation3d.h"

#include "objects/BaseDo.h"

IRotation3d* AsRotation3d(CBaseDo* object)
{
    return dynamic_cast<IRotation3d*>(object);
}
