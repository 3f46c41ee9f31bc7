/*
 * Compares runtime class names exactly, letter case included; a null object matches nothing.
 */
#include "view/ObjectKinds.h"

#include "objects/BaseDo.h"

bool ObjectKind::Is(const CBaseDo* object, const char* className)
{
    return object && object->GetRuntimeClassName() == QLatin1String(className);
}
