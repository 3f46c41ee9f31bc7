/*
 * Finds the stencil interface by run-time type, since IStencilShape is not a CBaseDo.
 */
#include "objects/StencilShape.h"

#include "objects/BaseDo.h"

IStencilShape* AsStencilShape(CBaseDo* object)
{
    return dynamic_cast<IStencilShape*>(object);
}
