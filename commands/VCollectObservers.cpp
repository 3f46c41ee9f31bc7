/*
 * Null objects are skipped, so the collected list never holds one; duplicates stay.
 */
#include "commands/VCollectObservers.h"

#include "objects/BaseDo.h"

void CVCollectObservers::VisitObject(const CPtr<CBaseDo>& object)
{
    if (object)
        m_objects.push_back(object);
}
