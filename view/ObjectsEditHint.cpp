/*
 * Gathers the edited objects in call order, leaving out null ones.
 */
#include "view/ObjectsEditHint.h"

#include "objects/BaseDo.h"

CObjectsEditHint::~CObjectsEditHint() = default;

void CObjectsEditHint::AddObject(const CPtr<CBaseDo>& object)
{
    if (object)
        m_objects.push_back(object);
}
