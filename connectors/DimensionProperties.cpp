/*
 * Moves single numbers between a property node and a field by way of CVariant. The readers convert
 * into a local first, so a failed lookup or conversion leaves the field as it was unless a reset
 * is asked for.
 */
#include "connectors/DimensionProperties.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <cmath>

bool ReadDimensionDouble(const IClassProperty* node, const char* name, double& out)
{
    CVariant value;
    double read = 0.0;
    // An infinity or NaN still counts as found: out becomes 0 and the result is true, even where
    // reset is false.
    if (!node->GetValue(name, value) || !value.ToDouble(read))
        return false;
    out = std::isfinite(read) ? read : 0.0;
    return true;
}

void ReadDimensionDouble(const IClassProperty* node, const char* name, double& field, bool reset)
{
    if (!ReadDimensionDouble(node, name, field) && reset)
        field = 0.0;
}

void ReadDimensionInt(const IClassProperty* node, const char* name, int& field, int fallback, bool reset)
{
    CVariant value;
    qint32 read = 0;
    if (node->GetValue(name, value) && value.ToInt32(read))
        field = read;
    else if (reset)
        field = fallback;
}

void WriteDimensionDouble(IClassProperty* node, const char* name, double value, bool all)
{
    if (all || value != 0.0)
        node->PutValue(name, CVariant(value));
}

void WriteDimensionInt(IClassProperty* node, const char* name, int value, int fallback, bool all)
{
    if (all || value != fallback)
        node->PutValue(name, CVariant(qint32(value)));
}

