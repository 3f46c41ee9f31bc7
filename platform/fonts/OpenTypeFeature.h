#pragma once
// OpenTypeFeature: registered OpenType feature tags, their names and descriptions, and the numbered families
// (stylistic sets "ss01".."ss20", character variants "cv01".."cv99"). A tag is held as a 32-bit value whose
// lowest byte is the tag's first character ("liga" is 0x6167696C).
#include <QString>

#include <cstdint>

namespace Lettrix::OpenTypeFeature {

using Type = std::uint32_t;

// Create
constexpr Type Make(char a, char b, char c, char d)
{
    return Type(std::uint8_t(a)) | Type(std::uint8_t(b)) << 8 | Type(std::uint8_t(c)) << 16 | Type(std::uint8_t(d)) << 24;
}
// The tag of four characters; 0 for any other text.
Type FromString(const QString& text);
// The numbered member of a family: GetFeature("ss", 3) is ss03; 0 for an unknown prefix or n outside 1..99.
Type GetFeature(const QString& prefix, int n);

// Inspect
QString ToString(Type f);
// The family prefix ("ss" or "cv") of a numbered feature; empty for any other.
QString GetFeaturePrefix(Type f);
// The number of a family member (ss12 gives 12); below 0 for a feature outside the families.
int GetFeatureIndex(Type f);
// The registered name ("Standard Ligatures", "Stylistic Set 3"); the tag itself when it is not registered.
QString GetName(Type f);
// A one-line description of what the feature does; empty when it is not registered.
QString GetDescription(Type f);

// Convert: HarfBuzz's order, the first character in the high byte.
constexpr std::uint32_t ToShapingTag(Type f)
{
    return (f & 0xFFu) << 24 | (f & 0xFF00u) << 8 | (f >> 8 & 0xFF00u) | f >> 24;
}
constexpr Type FromShapingTag(std::uint32_t tag) { return ToShapingTag(tag); }

// The features the program names.
inline constexpr Type kLiga = Make('l', 'i', 'g', 'a');
inline constexpr Type kClig = Make('c', 'l', 'i', 'g');
inline constexpr Type kRlig = Make('r', 'l', 'i', 'g');
inline constexpr Type kDlig = Make('d', 'l', 'i', 'g');
inline constexpr Type kSmcp = Make('s', 'm', 'c', 'p');
inline constexpr Type kC2sc = Make('c', '2', 's', 'c');
inline constexpr Type kPcap = Make('p', 'c', 'a', 'p');
inline constexpr Type kC2pc = Make('c', '2', 'p', 'c');
inline constexpr Type kTitl = Make('t', 'i', 't', 'l');
inline constexpr Type kUnic = Make('u', 'n', 'i', 'c');
inline constexpr Type kCase = Make('c', 'a', 's', 'e');
inline constexpr Type kLnum = Make('l', 'n', 'u', 'm');
inline constexpr Type kOnum = Make('o', 'n', 'u', 'm');
inline constexpr Type kPnum = Make('p', 'n', 'u', 'm');
inline constexpr Type kTnum = Make('t', 'n', 'u', 'm');
inline constexpr Type kAfrc = Make('a', 'f', 'r', 'c');
inline constexpr Type kMgrk = Make('m', 'g', 'r', 'k');
inline constexpr Type kFrac = Make('f', 'r', 'a', 'c');
inline constexpr Type kNumr = Make('n', 'u', 'm', 'r');
inline constexpr Type kDnom = Make('d', 'n', 'o', 'm');
inline constexpr Type kSups = Make('s', 'u', 'p', 's');
inline constexpr Type kSubs = Make('s', 'u', 'b', 's');
inline constexpr Type kSinf = Make('s', 'i', 'n', 'f');
inline constexpr Type kOrdn = Make('o', 'r', 'd', 'n');
inline constexpr Type kZero = Make('z', 'e', 'r', 'o');
inline constexpr Type kSwsh = Make('s', 'w', 's', 'h');
inline constexpr Type kCswh = Make('c', 's', 'w', 'h');
inline constexpr Type kSalt = Make('s', 'a', 'l', 't');
inline constexpr Type kKern = Make('k', 'e', 'r', 'n');
inline constexpr Type kSs01 = Make('s', 's', '0', '1');
inline constexpr Type kCv01 = Make('c', 'v', '0', '1');

} // namespace Lettrix::OpenTypeFeature
