/*
 * Moves single style values between a double and the variant held on a property node, guided by
 * the type and write rule of a StyleValueSpec. Writing passes the skip rules, then Stored, then
 * PutValue. Reading passes GetValue, then Parse, then HoldStyleValue, so a value from a node is
 * brought into range before the caller gets it. Writing applies no range of its own, so the value
 * must already fit its type.
 */
#include "styles/GraphicStyleValue.h"

#include "platform/gdi/RenderConstants.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "styles/GraphicStylePropertyNames.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace LocalGraphicStyleValue {

// An empty result marks a type that is no enumeration. Stored dereferences this result in its
// default branch, so a type without a case of its own there needs one here.
std::optional<Kernel::EnumTable> EnumTableOf(StyleValueType type)
{
    switch (type) {
    case StyleValueType::Blend: return Kernel::EnumTable::Blend;
    case StyleValueType::Join: return Kernel::EnumTable::Join;
    case StyleValueType::Cap: return Kernel::EnumTable::Cap;
    default: return std::nullopt;
    }
}

bool KeepsWhenMissing(StyleValueType type)
{
    return type == StyleValueType::Long || EnumTableOf(type).has_value();
}

} // namespace LocalGraphicStyleValue

using namespace LocalGraphicStyleValue;

// An Int of 300.4 becomes 255, a Byte of 127.5 rounds to 128, and a Colour of 0xFF112233 loses its
// top byte and becomes 0x112233.
double HoldStyleValue(const StyleValueSpec& spec, double value)
{
    switch (spec.type) {
    case StyleValueType::Flag: return value != 0.0 ? 1.0 : 0.0;
    case StyleValueType::Int:
    case StyleValueType::Byte: return std::clamp(std::round(value), 0.0, 255.0);
    case StyleValueType::Colour: return double(quint32(value) & 0xFFFFFFu);
    // The spec's own bounds count for this type alone; min must not exceed max, as std::clamp
    // requires.
    case StyleValueType::Long: return std::clamp(std::round(value), spec.min, spec.max);
    default: return std::clamp(value, -1e9, 1e9);
    }
}

namespace LocalGraphicStyleValue {

std::optional<double> Parse(const StyleValueSpec& spec, const CVariant& stored)
{
    if (const std::optional<Kernel::EnumTable> table = EnumTableOf(spec.type)) {
        int value = 0;
        if (!Kernel::GetEnumFromName(*table, stored.ToString(), value))
            return std::nullopt;
        return double(value);
    }
    switch (spec.type) {
    case StyleValueType::Flag: {
        bool on = false;
        return stored.ToBool(on) ? std::optional<double>(on ? 1.0 : 0.0) : std::nullopt;
    }
    case StyleValueType::Colour: {
        quint32 colour = 0;
        return stored.ToUInt32(colour) ? std::optional<double>(colour) : std::nullopt;
    }
    default: {
        double number = 0.0;
        // NaN has to be turned away here: its comparisons are all false, so std::clamp would hand
        // it on unchanged.
        if (!stored.ToDouble(number) || !std::isfinite(number))
            return std::nullopt;
        return number;
    }
    }
}

CVariant Stored(const StyleValueSpec& spec, double value)
{
    switch (spec.type) {
    case StyleValueType::Flag: return CVariant(value != 0.0);
    case StyleValueType::Int: return CVariant(qint32(value));
    case StyleValueType::Byte: return CVariant(quint32(value));
    case StyleValueType::Colour: return CVariant(quint32(value));
    case StyleValueType::Long: return CVariant(long(value));
    case StyleValueType::Real: return CVariant(value);
    default: {
        QString name;
        // A number without a name gives an empty variant, which makes WriteStyleValue put nothing
        // on the node.
        if (!Kernel::GetEnumName(*EnumTableOf(spec.type), int(value), name))
            return {};
        return CVariant(name);
    }
    }
}

} // namespace LocalGraphicStyleValue

using namespace LocalGraphicStyleValue;

void WriteStyleValue(IClassProperty* node, const StyleValueSpec& spec, double value)
{
    const bool all = node->WritesDefaults();
    // The comparison is exact: with a default of 1.0, a value of 1.0 is left out and 0.999 is
    // written.
    if (spec.write == StyleWrite::UnlessDefault && value == spec.def && !all)
        return;
    if (spec.write == StyleWrite::WhenTrue && value == 0.0 && !all)
        return;
    const CVariant stored = Stored(spec, value);
    if (!stored.IsEmpty())
        node->PutValue(GraphicStyleProperty::Name(spec.id), stored);
}

void ReadStyleValue(const IClassProperty* node, const StyleValueSpec& spec, double& value, bool masked)
{
    CVariant stored;
    if (!node->GetValue(GraphicStyleProperty::Name(spec.id), stored)) {
        // A WhenTrue flag is left out when it is clear, so its absence means 0 even where the
        // spec's default is 1.
        if (masked)
            value = spec.write == StyleWrite::WhenTrue ? 0.0 : spec.def;
        else if (node->ResetsMissing() && !KeepsWhenMissing(spec.type))
            value = 0.0;
        return;
    }
    if (const std::optional<double> read = Parse(spec, stored))
        value = HoldStyleValue(spec, *read);
}
