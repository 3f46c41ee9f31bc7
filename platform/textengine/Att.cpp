/*
 * Supplies the default attribute behaviour: scaling and merging return the object itself, and
 * persistence covers just a schema number that loading does not check.
 */
#include "platform/textengine/Att.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace Lettrix {

CPtr<CAtt> CAtt::MakeScaled(double, double) const { return CPtr<CAtt>(const_cast<CAtt*>(this)); }

CPtr<CAtt> CAtt::MergedOnto(const CAtt*, bool) const { return CPtr<CAtt>(const_cast<CAtt*>(this)); }

bool CAtt::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    node->PutValue("Schema", CVariant(qint32(1)));
    return true;
}

bool CAtt::SetProperties(IClassProperty* node)
{
    return node && CheckMutable();
}

bool SameAtt(const CAtt* a, const CAtt* b)
{
    // Two nulls match here; a single null fails below.
    if (a == b)
        return true;
    return a && b && a->IsEqual(*b);
}

} // namespace Lettrix
