/*
 * Translates enumeration values to file names and back, using tables in which the position is the
 * value. Both directions get their table from NamesOf, so they agree, and a failed lookup leaves
 * the output argument untouched.
 */
#include "platform/gdi/RenderConstants.h"

#include <array>
#include <span>

namespace {

// Reordering a table would change what existing names mean. The same name can differ by table:
// "Round" is 1 as a join and 2 as a cap.
constexpr std::array<const char*, 3> kJoinNames = {"Mitre", "Round", "Bevel"};
constexpr std::array<const char*, 4> kCapNames = {"Butt", "Square", "Round", "Projecting"};
constexpr std::array<const char*, 17> kBlendNames = {
    "Normal",     "Darken",     "Multiply",   "ColourBurn", "Lighten",    "Screen",
    "ColourDodge", "Overlay",   "SoftLight",  "HardLight",  "Difference", "Exclusion",
    "Hue",        "Saturation", "Colour",     "Luminosity", "Erase",
};

std::span<const char* const> NamesOf(Kernel::EnumTable table)
{
    switch (table) {
    case Kernel::EnumTable::Join: return kJoinNames;
    case Kernel::EnumTable::Cap: return kCapNames;
    case Kernel::EnumTable::Blend: return kBlendNames;
    }
    // A table value outside the enum gets an empty span, so both lookups return false.
    return {};
}

} // namespace

namespace Kernel {

bool GetEnumName(EnumTable table, int value, QString& name)
{
    const auto names = NamesOf(table);
    if (value < 0 || value >= static_cast<int>(names.size()))
        return false;
    name = QString::fromLatin1(names[static_cast<size_t>(value)]);
    return true;
}

bool GetEnumFromName(EnumTable table, const QString& name, int& value)
{
    const auto names = NamesOf(table);
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i])) {
            value = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

} // namespace Kernel
