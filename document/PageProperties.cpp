/*
 * Reads typed values from a property node through one shared helper, to which each reader passes
 * its own conversion. The result tells whether the node held the value, not whether it was usable:
 * an unreadable value still returns true, with the default stored.
 */
#include "document/PageProperties.h"

#include "platform/common/OCClassPropertySession.h"

#include <cmath>

namespace PageProperties {
namespace {

// Finds the value; false with out untouched when the node lacks it and does not reset, true when out was set
// (to the value, or to def when the value was missing or unreadable).
template <class T, class Convert>
bool readWith(const IClassProperty* node, QAnyStringView name, T& out, const T& def, Convert convert)
{
    // Without a node the output keeps its value, as there is no reset setting to ask.
    if (!node)
        return false;
    CVariant value;
    if (!node->GetValue(name, value)) {
        // The result is false even when the default is stored, so a caller can still tell that the
        // value was missing.
        if (node->ResetsMissing())
            out = def;
        return false;
    }
    // Converted into a local first, so a failed conversion cannot leave a partial value in the
    // output.
    T read{};
    out = convert(value, read) ? read : def;
    return true;
}

} // namespace

// A number out of range is replaced, not clamped: with a range of 0 to 10 and a default of 5, 12
// reads as 5.
bool ReadInt(const IClassProperty* node, QAnyStringView name, qint32& out, qint32 def, qint32 minimum,
             qint32 maximum)
{
    return readWith(node, name, out, def, [&](const CVariant& v, qint32& r) {
        return v.ToInt32(r) && r >= minimum && r <= maximum;
    });
}

bool ReadUInt(const IClassProperty* node, QAnyStringView name, quint32& out, quint32 def)
{
    return readWith(node, name, out, def, [](const CVariant& v, quint32& r) { return v.ToUInt32(r); });
}

bool ReadBool(const IClassProperty* node, QAnyStringView name, bool& out, bool def)
{
    return readWith(node, name, out, def, [](const CVariant& v, bool& r) { return v.ToBool(r); });
}

bool ReadDouble(const IClassProperty* node, QAnyStringView name, double& out, double def)
{
    // NaN and infinity read as the default, so they do not reach the page model's arithmetic.
    return readWith(node, name, out, def,
                    [](const CVariant& v, double& r) { return v.ToDouble(r) && std::isfinite(r); });
}

bool ReadString(const IClassProperty* node, QAnyStringView name, QString& out, const QString& def)
{
    return readWith(node, name, out, def, [](const CVariant& v, QString& r) {
        // The kind is tested first, so a number or other value is not turned into text but gives
        // the default.
        if (v.GetKind() != CVariant::Kind::String)
            return false;
        r = v.ToString();
        return true;
    });
}

bool ReadRect(const IClassProperty* node, QAnyStringView name, RECT& out, const RECT& def)
{
    return readWith(node, name, out, def, [](const CVariant& v, RECT& r) { return v.ToRect(r); });
}

bool ReadPoint(const IClassProperty* node, QAnyStringView name, POINT& out, const POINT& def)
{
    return readWith(node, name, out, def, [](const CVariant& v, POINT& r) { return v.ToPoint(r); });
}

void StepProgress(const IClassProperty* node)
{
    if (node && node->GetSession())
        node->GetSession()->StepProgress();
}

} // namespace PageProperties
