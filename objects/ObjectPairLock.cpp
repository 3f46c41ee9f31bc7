/*
 * Takes both locks in the constructor and leaves the release to the two members, which let go of
 * the later one first.
 */
#include "objects/ObjectPairLock.h"

#include "objects/BaseDo.h"

#include <functional>

CObjectPairLock::CObjectPairLock(const CBaseDo& first, const CBaseDo& second)
{
    // std::less orders pointers to unrelated objects, which the built-in comparison does not
    // promise.
    const bool firstIsEarlier = std::less<const CBaseDo*>()(&first, &second);
    const CBaseDo& earlier = firstIsEarlier ? first : second;
    const CBaseDo& later = firstIsEarlier ? second : first;
    m_earlier = std::unique_lock(earlier.GetLock());
    if (&later != &earlier)
        m_later = std::unique_lock(later.GetLock());
}
