/*
 * Writes the export settings to a property node and reads them back under the current or the older
 * names. The "Schema" number decides which names are read, so it is written even when every other
 * value is left out. With the current names, a value missing from the node falls back to its
 * default only if the node resets missing values; otherwise the member keeps what it had.
 */
#include "document/AnimationOptions.h"

#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr qint32 kSchema = 1;

// Empty when the value is absent, is not a number or is NaN. NaN has to stop here: std::clamp
// would let it through, and converting it to a byte is undefined.
std::optional<double> readNumber(const IClassProperty* node, const char* name)
{
    CVariant value;
    double number = 0;
    if (!node->GetValue(name, value) || !value.ToDouble(number) || std::isnan(number))
        return std::nullopt;
    return number;
}

// Older files kept these as plain numbers: anything outside a byte is clamped rather than refused, so that
// one odd value does not stop the rest of the document from loading.
quint8 toByte(double number)
{
    // Clamped before the cast, because converting a double outside the byte's range is undefined:
    // 300 gives 255, -4 gives 0 and 85.9 gives 85.
    return static_cast<quint8>(std::clamp(std::trunc(number), 0.0, 255.0));
}

// A value that is present but cannot be read as a number is treated like a missing one.
void readByte(const IClassProperty* node, const char* name, quint8& out, quint8 def)
{
    if (const std::optional<double> number = readNumber(node, name))
        out = toByte(*number);
    else if (node->ResetsMissing())
        out = def;
}

void readColour(const IClassProperty* node, const char* name, COLORREF& out)
{
    CVariant value;
    quint32 colour = 0;
    if (node->GetValue(name, value) && value.ToUInt32(colour))
        out = colour;
    else if (node->ResetsMissing())
        out = AnimationOptions::kDefaultBackgroundColour;
}

void readBool(const IClassProperty* node, const char* name, bool& out)
{
    CVariant value;
    bool on = false;
    if (node->GetValue(name, value) && value.ToBool(on))
        out = on;
    else if (node->ResetsMissing())
        out = false;
}

// A default left out here is supplied again on reading, so changing a default constant also
// changes what nodes already written without the value mean.
void writeByte(IClassProperty* node, const char* name, quint8 value, quint8 def)
{
    if (node->WritesDefaults() || value != def)
        node->PutValue(name, CVariant(quint32(value)));
}

} // namespace

ICloneable* AnimationOptions::Clone() const { return new AnimationOptions(*this); }

QString AnimationOptions::GetRuntimeClassName() const { return QStringLiteral("AnimationOptions"); }

bool AnimationOptions::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    if (all || m_backgroundColour != kDefaultBackgroundColour)
        node->PutValue("BackgroundColour", CVariant(quint32(m_backgroundColour)));
    writeByte(node, "FlashBitmapQuality", m_bitmapQuality, kDefaultBitmapQuality);
    writeByte(node, "FlashVersion", m_flashVersion, kDefaultFlashVersion);
    writeByte(node, "FramesPerSecond", m_framesPerSecond, kDefaultFramesPerSecond);
    if (all || m_transparentBackground)
        node->PutValue("TransparentBackground", CVariant(m_transparentBackground));
    // Not subject to the default test: without it SetProperties would look for the older names and
    // find none of the values above.
    node->PutValue("Schema", CVariant(kSchema));
    return true;
}

bool AnimationOptions::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    // Stays 0 when "Schema" is missing or unreadable, which leads to the older names instead of a
    // failure.
    qint32 schema = 0;
    if (node->GetValue("Schema", value) && value.ToInt32(schema) && schema > 0)
        ReadCurrentNames(node);
    else
        ReadOlderNames(node);
    return true;
}

void AnimationOptions::ReadCurrentNames(const IClassProperty* node)
{
    readColour(node, "BackgroundColour", m_backgroundColour);
    readByte(node, "FlashBitmapQuality", m_bitmapQuality, kDefaultBitmapQuality);
    readByte(node, "FlashVersion", m_flashVersion, kDefaultFlashVersion);
    readByte(node, "FramesPerSecond", m_framesPerSecond, kDefaultFramesPerSecond);
    readBool(node, "TransparentBackground", m_transparentBackground);
}

// The older names: the three numbers take their defaults when missing, whether or not the node resets.
void AnimationOptions::ReadOlderNames(const IClassProperty* node)
{
    readColour(node, "BackgdCol", m_backgroundColour);
    // The default stands in before the conversion, so a missing or unreadable "FlashJpegQuality"
    // gives 85 whatever the member held.
    m_bitmapQuality = toByte(readNumber(node, "FlashJpegQuality").value_or(kDefaultBitmapQuality));
    m_flashVersion = toByte(readNumber(node, "SwfVersion").value_or(kDefaultFlashVersion));
    m_framesPerSecond = toByte(readNumber(node, "Fps").value_or(kDefaultFramesPerSecond));
    readBool(node, "TransparentSwf", m_transparentBackground);
}
