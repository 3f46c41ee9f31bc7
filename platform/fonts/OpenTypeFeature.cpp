/*
 * Converts OpenType feature tags between text and a packed number, and gives each a readable name
 * and description. The first character of a tag sits in the lowest byte, and FromString, ToString
 * and GetFeatureIndex all rely on that order. Names come from two sources: the numbered families
 * ss01 to ss20 and cv01 to cv99 are recognised by arithmetic on the tag, and other tags are
 * searched for in a sorted constant table. Failure is told by value: 0 for a feature, -1 for an
 * index, and an empty string for a prefix or description.
 */
#include "platform/fonts/OpenTypeFeature.h"

#include <algorithm>
#include <iterator>

namespace Lettrix::OpenTypeFeature {

namespace {

// One row of the table below. The members point to string literals, so the table is a compile-time
// constant and its rows stay valid for the life of the program.
struct RegisteredFeature {
    // Exactly four characters, and the key of the binary search: a new row must go in its sorted
    // place, with digits before letters ("fin3" before "fina"). A row out of order could be missed
    // and could hide others.
    const char* tag;
    // Plain ASCII, as is the description; both are read as Latin-1 by GetName and GetDescription.
    const char* name;
    const char* description;
};

// The registered features, by tag. Numbered families (ss01.., cv01..) are named from their number.
constexpr RegisteredFeature kRegisteredFeatures[] = {
    {"aalt", "Access All Alternates", "Offers every alternate form of a glyph"},
    {"abvf", "Above-base Forms", "Forms of vowels and marks written above the base consonant"},
    {"abvm", "Above-base Mark Positioning", "Places marks above base glyphs"},
    {"abvs", "Above-base Substitutions", "Ligatures of base glyphs with marks above them"},
    {"afrc", "Alternative Fractions", "Fractions set with a horizontal bar"},
    {"akhn", "Akhand", "Required ligatures of Indic scripts"},
    {"blwf", "Below-base Forms", "Forms of consonants written below the base"},
    {"blwm", "Below-base Mark Positioning", "Places marks below base glyphs"},
    {"blws", "Below-base Substitutions", "Ligatures of base glyphs with marks below them"},
    {"c2pc", "Petite Capitals From Capitals", "Capital letters as petite capitals"},
    {"c2sc", "Small Capitals From Capitals", "Capital letters as small capitals"},
    {"calt", "Contextual Alternates", "Glyph forms that suit their neighbours"},
    {"case", "Case-Sensitive Forms", "Punctuation and symbols sized for capitals"},
    {"ccmp", "Glyph Composition/Decomposition", "Joins or splits characters and marks"},
    {"cfar", "Conjunct Form After Ro", "Khmer conjunct forms after Ro"},
    {"cjct", "Conjunct Forms", "Conjunct forms of Indic consonants"},
    {"clig", "Contextual Ligatures", "Ligatures that depend on the letters around them"},
    {"cpct", "Centered CJK Punctuation", "Centres punctuation in CJK text"},
    {"cpsp", "Capital Spacing", "Extra spacing between capital letters"},
    {"cswh", "Contextual Swash", "Swash forms that depend on the letters around them"},
    {"curs", "Cursive Positioning", "Joins cursive letters"},
    {"dist", "Distances", "Adjusts the distances between glyphs"},
    {"dlig", "Discretionary Ligatures", "Decorative ligatures used sparingly"},
    {"dnom", "Denominators", "Figures for the denominator of a fraction"},
    {"dtls", "Dotless Forms", "Letters without their dots"},
    {"expt", "Expert Forms", "Expert forms of Japanese characters"},
    {"falt", "Final Glyph on Line Alternates", "Alternates for the last glyph of a line"},
    {"fin2", "Terminal Forms #2", "Second terminal forms of Syriac letters"},
    {"fin3", "Terminal Forms #3", "Third terminal forms of Syriac letters"},
    {"fina", "Terminal Forms", "Forms of letters at the end of a word"},
    {"flac", "Flattened Accent Forms", "Flatter accents over tall letters"},
    {"frac", "Fractions", "Figures around a slash set as a fraction"},
    {"fwid", "Full Widths", "Glyphs set on full-width bodies"},
    {"half", "Half Forms", "Half forms of Indic consonants"},
    {"haln", "Halant Forms", "Forms of consonants with a halant"},
    {"halt", "Alternate Half Widths", "Half-width metrics for full-width glyphs"},
    {"hist", "Historical Forms", "Historical forms of letters"},
    {"hkna", "Horizontal Kana Alternates", "Kana forms for horizontal text"},
    {"hlig", "Historical Ligatures", "Ligatures of historical typesetting"},
    {"hngl", "Hangul", "Hanja as Hangul"},
    {"hojo", "Hojo Kanji Forms", "JIS X 0212-1990 Kanji forms"},
    {"hwid", "Half Widths", "Glyphs set on half-width bodies"},
    {"init", "Initial Forms", "Forms of letters at the start of a word"},
    {"isol", "Isolated Forms", "Forms of letters standing alone"},
    {"ital", "Italics", "Italic glyphs of a font that holds both styles"},
    {"jalt", "Justification Alternates", "Alternates that help justify lines"},
    {"jp04", "JIS2004 Forms", "JIS X 0213:2004 glyph forms"},
    {"jp78", "JIS78 Forms", "JIS C 6226-1978 glyph forms"},
    {"jp83", "JIS83 Forms", "JIS X 0208-1983 glyph forms"},
    {"jp90", "JIS90 Forms", "JIS X 0208-1990 glyph forms"},
    {"kern", "Kerning", "Adjusts the space between pairs of glyphs"},
    {"lfbd", "Left Bounds", "Aligns glyphs at the left margin"},
    {"liga", "Standard Ligatures", "Ligatures for pairs such as fi and fl"},
    {"ljmo", "Leading Jamo Forms", "Leading forms of Hangul jamo"},
    {"lnum", "Lining Figures", "Figures of capital height"},
    {"locl", "Localized Forms", "Letter forms of the text's language"},
    {"ltra", "Left-to-right Alternates", "Alternates for left-to-right text"},
    {"ltrm", "Left-to-right Mirrored Forms", "Mirrored forms for left-to-right text"},
    {"mark", "Mark Positioning", "Places marks on base glyphs"},
    {"med2", "Medial Forms #2", "Second medial forms of Syriac letters"},
    {"medi", "Medial Forms", "Forms of letters inside a word"},
    {"mgrk", "Mathematical Greek", "Greek letters as mathematical symbols"},
    {"mkmk", "Mark to Mark Positioning", "Places marks on other marks"},
    {"mset", "Mark Positioning via Substitution", "Places marks by substituting glyphs"},
    {"nalt", "Alternate Annotation Forms", "Annotated forms such as circled figures"},
    {"nlck", "NLC Kanji Forms", "Kanji forms of the NLC list"},
    {"nukt", "Nukta Forms", "Forms of Indic consonants with a nukta"},
    {"numr", "Numerators", "Figures for the numerator of a fraction"},
    {"onum", "Oldstyle Figures", "Figures that rise and fall like lower-case letters"},
    {"opbd", "Optical Bounds", "Aligns glyphs at both margins by eye"},
    {"ordn", "Ordinals", "Raised letters after figures, as in 1st"},
    {"ornm", "Ornaments", "Decorative ornaments"},
    {"palt", "Proportional Alternate Widths", "Proportional metrics for full-width glyphs"},
    {"pcap", "Petite Capitals", "Lower-case letters as petite capitals"},
    {"pkna", "Proportional Kana", "Proportional kana"},
    {"pnum", "Proportional Figures", "Figures of their own widths"},
    {"pref", "Pre-Base Forms", "Forms of consonants written before the base"},
    {"pres", "Pre-base Substitutions", "Ligatures with pre-base forms"},
    {"pstf", "Post-base Forms", "Forms of consonants written after the base"},
    {"psts", "Post-base Substitutions", "Ligatures with post-base forms"},
    {"pwid", "Proportional Widths", "Glyphs of their own widths"},
    {"qwid", "Quarter Widths", "Glyphs set on quarter-width bodies"},
    {"rand", "Randomize", "Picks alternates at random"},
    {"rclt", "Required Contextual Alternates", "Contextual forms the script needs"},
    {"rkrf", "Rakar Forms", "Rakar forms of Indic consonants"},
    {"rlig", "Required Ligatures", "Ligatures the script needs"},
    {"rphf", "Reph Form", "Reph forms of Indic consonants"},
    {"rtbd", "Right Bounds", "Aligns glyphs at the right margin"},
    {"rtla", "Right-to-left Alternates", "Alternates for right-to-left text"},
    {"rtlm", "Right-to-left Mirrored Forms", "Mirrored forms for right-to-left text"},
    {"ruby", "Ruby Notation Forms", "Glyphs for ruby annotations"},
    {"rvrn", "Required Variation Alternates", "Alternates a variable font needs"},
    {"salt", "Stylistic Alternates", "Alternative forms of letters"},
    {"sinf", "Scientific Inferiors", "Lowered figures for chemical formulas"},
    {"size", "Optical size", "The design size of the font"},
    {"smcp", "Small Capitals", "Lower-case letters as small capitals"},
    {"smpl", "Simplified Forms", "Simplified Chinese forms"},
    {"ssty", "Math Script Style Alternates", "Smaller forms for superscripts in formulas"},
    {"stch", "Stretching Glyph Decomposition", "Stretches glyphs to a width"},
    {"subs", "Subscript", "Glyphs set as subscripts"},
    {"sups", "Superscript", "Glyphs set as superscripts"},
    {"swsh", "Swash", "Letters with flourishes"},
    {"titl", "Titling", "Capitals designed for large titles"},
    {"tjmo", "Trailing Jamo Forms", "Trailing forms of Hangul jamo"},
    {"tnam", "Traditional Name Forms", "Traditional forms of Kanji in names"},
    {"tnum", "Tabular Figures", "Figures of one width that line up in columns"},
    {"trad", "Traditional Forms", "Traditional Chinese forms"},
    {"twid", "Third Widths", "Glyphs set on third-width bodies"},
    {"unic", "Unicase", "Capitals and lower case of one height"},
    {"valt", "Alternate Vertical Metrics", "Vertical metrics for vertical text"},
    {"vatu", "Vattu Variants", "Vattu forms of Indic consonants"},
    {"vert", "Vertical Writing", "Forms for vertical text"},
    {"vhal", "Alternate Vertical Half Metrics", "Half-height metrics for vertical text"},
    {"vjmo", "Vowel Jamo Forms", "Vowel forms of Hangul jamo"},
    {"vkna", "Vertical Kana Alternates", "Kana forms for vertical text"},
    {"vkrn", "Vertical Kerning", "Adjusts vertical space between glyphs"},
    {"vpal", "Proportional Alternate Vertical Metrics", "Proportional vertical metrics"},
    {"vrt2", "Vertical Alternates and Rotation", "Rotated forms for vertical text"},
    {"vrtr", "Vertical Alternates for Rotation", "Forms for rotated vertical text"},
    {"zero", "Slashed Zero", "A zero with a slash, unlike the letter O"},
};

// Finds the row of a tag by binary search, or null when the tag is not in the table. Numbered
// families have no rows, so callers test GetFeatureIndex first.
const RegisteredFeature* FindRegistered(Type f)
{
    // The search compares text, not packed numbers: with the first character in the lowest byte,
    // numeric order would follow the last character and not match the table.
    const QString tag = ToString(f);
    const auto it = std::lower_bound(std::begin(kRegisteredFeatures), std::end(kRegisteredFeatures), tag,
                                     [](const RegisteredFeature& row, const QString& key) {
                                         return QLatin1String(row.tag) < key;
                                     });
    // lower_bound gives the first row not below the tag, which may be a different one. For "abcd"
    // it stops at "abvf", so equality has to be checked, and the end of the table before that.
    if (it == std::end(kRegisteredFeatures) || QLatin1String(it->tag) != tag)
        return nullptr;
    return it;
}

// Accepts ASCII digits only and does not depend on the locale, so the subtraction of '0' in
// GetFeatureIndex always gives 0 to 9.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// Packs a four-character tag, or returns 0 when the text is not one. Letter case is kept, so
// "LIGA" and "liga" are different features.
Type FromString(const QString& text)
{
    // Shorter tags are not padded: a three-letter tag must come with its trailing space.
    if (text.size() != 4)
        return 0;
    Type f = 0;
    for (int i = 0; i < 4; ++i) {
        const char16_t c = text.at(i).unicode();
        // Printable ASCII only, space included. As each byte is then at least 0x20, a valid tag
        // can never pack to 0, which leaves 0 free to mean no feature.
        if (c < 0x20 || c > 0x7E)
            return 0;
        // Character i goes to bits 8i and up. For "liga" the bytes 6C, 69, 67, 61 give 0x6167696C.
        f |= Type(c) << (8 * i);
    }
    return f;
}

// Reverses FromString by reading the lowest byte first. The bytes are not checked, and 0 gives
// four null characters, not an empty string.
QString ToString(Type f)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QChar(char16_t(f >> (8 * i) & 0xFFu));
    return text;
}

// Builds the tag of a numbered family member: "ss" and 7 give ss07, "cv" and 42 give cv42.
// Anything else returns 0.
Type GetFeature(const QString& prefix, int n)
{
    // This test also guarantees a prefix of exactly two characters, which the at(0) and at(1)
    // calls below need, and a number that fits in two digits.
    if ((prefix != QLatin1String("ss") && prefix != QLatin1String("cv")) || n < 1 || n > 99)
        return 0;
    // Stylistic sets end at 20, while character variants run to 99. GetFeatureIndex applies the
    // same limits, so the two must be changed together.
    if (prefix == QLatin1String("ss") && n > 20)
        return 0;
    const char p0 = char(prefix.at(0).unicode());
    const char p1 = char(prefix.at(1).unicode());
    // Both digits are always written, with a leading zero below 10: n = 7 gives '0' and '7', n =
    // 20 gives '2' and '0'.
    return Make(p0, p1, char('0' + n / 10), char('0' + n % 10));
}

// Follows GetFeatureIndex, so a tag that only looks like a family member, such as ss21 or cv00,
// has an empty prefix.
QString GetFeaturePrefix(Type f)
{
    return GetFeatureIndex(f) > 0 ? ToString(f).left(2) : QString();
}

// The number within a family, or -1 for any other tag. A result above 0 is the test the other
// functions use for a numbered feature.
int GetFeatureIndex(Type f)
{
    const char a = char(f & 0xFFu), b = char(f >> 8 & 0xFFu), c = char(f >> 16 & 0xFFu), d = char(f >> 24);
    const bool family = (a == 's' && b == 's') || (a == 'c' && b == 'v');
    // The digits matter as much as the letters: ssty also begins with "ss", but its third
    // character is no digit, so it is left to the table.
    if (!family || !IsDigit(c) || !IsDigit(d))
        return -1;
    const int n = (c - '0') * 10 + (d - '0');
    // Two digits cannot exceed 99, so only the stylistic sets need an upper limit. Zero is refused
    // for both families.
    if (n < 1 || (a == 's' && n > 20))
        return -1;
    return n;
}

// Always gives something to show: the family name with its number, the table's name, or the four
// characters of the tag when it is not registered.
QString GetName(Type f)
{
    const int n = GetFeatureIndex(f);
    // The parentheses make arg apply to whichever format was chosen. The number is written without
    // its leading zero: ss03 becomes "Stylistic Set 3".
    if (n > 0)
        return (GetFeaturePrefix(f) == QLatin1String("ss") ? QStringLiteral("Stylistic Set %1")
                                                            : QStringLiteral("Character Variant %1"))
            .arg(n);
    const RegisteredFeature* row = FindRegistered(f);
    return row ? QString::fromLatin1(row->name) : ToString(f);
}

// Works like GetName, except that an unregistered tag gives an empty string here instead of the
// tag itself.
QString GetDescription(Type f)
{
    const int n = GetFeatureIndex(f);
    // Members of a family share one text without a number, as what a given set or variant changes
    // is up to the font.
    if (n > 0)
        return GetFeaturePrefix(f) == QLatin1String("ss") ? QStringLiteral("A set of alternate letter forms chosen by the font's designer")
                                                           : QStringLiteral("Alternate forms of particular characters");
    const RegisteredFeature* row = FindRegistered(f);
    return row ? QString::fromLatin1(row->description) : QString();
}

} // namespace Lettrix::OpenTypeFeature
