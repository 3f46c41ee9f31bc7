/*
 * Translates between project kinds, their resource names and the legacy texts, sending unknown
 * input to Other.
 */
#include "assets/ProjectKind.h"

#include "platform/common/OCResString.h"

#include <array>

namespace {

constexpr unsigned kFirstProjectKindName = 50000;
constexpr int kProjectKindCount = 6;
constexpr unsigned kOtherProjectKindName = 50006;

// The position of a text is its ProjectKind value, so the order must follow the enum.
constexpr std::array<const char*, kProjectKindCount> kUserTypeTexts{
    "Tavelle Pages", "Greeting Cards", "Photobooks", "Stationery", "Gift Wrap", "Party Crafts"};

} // namespace

QString GetProjectKindName(int kind)
{
    const bool known = kind >= 0 && kind < kProjectKindCount;
    // Kind 2 loads string 50002; -1 and 6 both load 50006.
    return LoadResString(known ? kFirstProjectKindName + unsigned(kind) : kOtherProjectKindName);
}

ProjectKind ProjectKindFromUserType(const QString& text)
{
    for (int kind = 0; kind < kProjectKindCount; ++kind) {
        if (text == QLatin1String(kUserTypeTexts[size_t(kind)]))
            return ProjectKind(kind);
    }
    return ProjectKindOther;
}
