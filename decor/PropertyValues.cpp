/*
 * Each typed read fetches the raw value into a local CVariant through one shared helper, which
 * answers false for a null node, and then converts it. Conversion failure and absence look the
 * same to the caller.
 */
#include "decor/PropertyValues.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace {

bool ReadDecorValue(const IClassProperty* node, const char* key, CVariant& value)
{
    return node && node->GetValue(key, value);
}

} // namespace

bool GetPropertyString(const IClassProperty* node, const char* key, QString& out)
{
    CVariant value;
    if (!ReadDecorValue(node, key, value))
        return false;
    out = value.ToString();
    return true;
}

bool GetPropertyBool(const IClassProperty* node, const char* key, bool& out)
{
    CVariant value;
    return ReadDecorValue(node, key, value) && value.ToBool(out);
}

bool GetPropertyInt(const IClassProperty* node, const char* key, qint32& out)
{
    CVariant value;
    return ReadDecorValue(node, key, value) && value.ToInt32(out);
}

bool GetPropertyByte(const IClassProperty* node, const char* key, BYTE& out)
{
    CVariant value;
    qint32 number = 0;
    // The range is tested before the narrowing cast, which would otherwise wrap: 256 would become
    // 0 and -1 would become 255.
    if (!ReadDecorValue(node, key, value) || !value.ToInt32(number) || number < 0 || number > 255)
        return false;
    out = BYTE(number);
    return true;
}

bool GetPropertyRect(const IClassProperty* node, const char* key, CRect& out)
{
    CVariant value;
    RECT rect{};
    if (!ReadDecorValue(node, key, value) || !value.ToRect(rect))
        return false;
    out = CRect(rect);
    return true;
}

bool GetPropertyStringOrClear(const IClassProperty* node, const char* key, QString& inOut)
{
    if (GetPropertyString(node, key, inOut))
        return true;
    // The result is false whether or not the string was emptied here, so it tells only that the
    // node gave no value.
    if (node && node->ResetsMissing())
        inOut.clear();
    return false;
}

void SetPropertyString(IClassProperty* node, const char* key, const QString& value)
{
    // Skipping the write leaves the key absent, which GetPropertyStringOrClear turns back into an
    // empty string on a node that resets missing values.
    if (!node || (value.isEmpty() && !node->WritesDefaults()))
        return;
    node->PutValue(key, CVariant(value));
}

bool IsOsVersion6OrLater() { return true; }
