/*
 * Answers what a face's GSUB and GPOS tables offer for a language. An LCID becomes OpenType script
 * and language tags (TagsOf), these pick a language system in each table (SelectLangSys), and
 * HarfBuzz then lists the features and lookups found there. Samples come from trial: text is
 * shaped with the feature on and again with it off, and is kept when the results differ. Make
 * checks the face and its shaping font once, and the other methods rely on that. The one state
 * filled in later is the glyph-to-character map, built by the first call that needs it.
 */
#include "platform/fonts/GlyphSubstitutionRules.h"

#include "platform/fonts/Shaper.h"

#include <hb-ot.h>
#include <hb.h>

#include <unicode/uloc.h>

#include <QByteArray>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Lettrix {

namespace {

// GSUB comes first, so GetFeatures lists the substitution features ahead of those found only in
// GPOS.
constexpr hb_tag_t kLayoutTables[] = {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS};
// Bounds the pair search in GetSample: 48 characters make at most 48 x 48 = 2304 pairs, each of
// them shaped twice.
constexpr int kMaxCoveredForPairs = 48;

// Features HarfBuzz applies to every run unless told otherwise.
constexpr OpenTypeFeature::Type kAlwaysOn[] = {
    OpenTypeFeature::Make('a', 'b', 'v', 'm'), OpenTypeFeature::Make('b', 'l', 'w', 'm'),
    OpenTypeFeature::Make('c', 'a', 'l', 't'), OpenTypeFeature::Make('c', 'c', 'm', 'p'),
    OpenTypeFeature::Make('c', 'u', 'r', 's'), OpenTypeFeature::Make('d', 'i', 's', 't'),
    OpenTypeFeature::Make('l', 'o', 'c', 'l'), OpenTypeFeature::Make('m', 'a', 'r', 'k'),
    OpenTypeFeature::Make('m', 'k', 'm', 'k'), OpenTypeFeature::Make('r', 'c', 'l', 't'),
    OpenTypeFeature::Make('r', 'l', 'i', 'g'), OpenTypeFeature::Make('r', 'v', 'r', 'n'),
    OpenTypeFeature::Make('i', 'n', 'i', 't'), OpenTypeFeature::Make('m', 'e', 'd', 'i'),
    OpenTypeFeature::Make('f', 'i', 'n', 'a'), OpenTypeFeature::Make('i', 's', 'o', 'l'),
};

// Texts that show particular features best; used when they shape differently with the feature.
struct FeatureSample {
    OpenTypeFeature::Type feature;
    const char* text;
};
constexpr FeatureSample kKnownSamples[] = {
    {OpenTypeFeature::kFrac, "1/2 3/4"}, {OpenTypeFeature::kAfrc, "1/2 3/4"},
    {OpenTypeFeature::kOrdn, "1a 2o"},   {OpenTypeFeature::kLiga, "fi fl ff ffi"},
    {OpenTypeFeature::kDlig, "ct st sp"}, {OpenTypeFeature::kCase, "(H-[O]:)"},
};

// The tables' script and language tags for an LCID, most specific first.
struct LanguageTags {
    std::vector<hb_tag_t> scripts;
    std::vector<hb_tag_t> languages;
    hb_language_t language = HB_LANGUAGE_INVALID;
};

// Falls back rather than fails: an LCID that ICU cannot name is treated as en_US, and a locale
// with no known script as Latin. For 0x0409 ICU gives en_US, the likely subtags make it
// en_Latn_US, and the script is Latn.
LanguageTags TagsOf(int lcid)
{
    LanguageTags out;
    char locale[ULOC_FULLNAME_CAPACITY] = {};
    char likely[ULOC_FULLNAME_CAPACITY] = {};
    char script[16] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(std::uint32_t(lcid), locale, sizeof(locale), &status);
    if (U_FAILURE(status) || !*locale)
        qstrcpy(locale, "en_US");
    status = U_ZERO_ERROR;
    uloc_addLikelySubtags(locale, likely, sizeof(likely), &status);
    // ICU also reports warnings through status. Any success is reset to zero, so that an old
    // warning is not carried into the next call.
    status = U_SUCCESS(status) ? U_ZERO_ERROR : status;
    if (U_SUCCESS(status))
        uloc_getScript(likely, script, sizeof(script), &status);
    const hb_script_t hbScript = *script ? hb_script_from_string(script, -1) : HB_SCRIPT_LATIN;
    QByteArray bcp(locale);
    bcp.replace('_', '-');
    out.language = hb_language_from_string(bcp.constData(), -1);
    hb_tag_t scripts[4];
    hb_tag_t languages[4];
    // The counts go in as the room in the arrays and come back as the number of tags written, so
    // only the filled part is copied below.
    unsigned scriptCount = 4, languageCount = 4;
    hb_ot_tags_from_script_and_language(hbScript, out.language, &scriptCount, scripts, &languageCount, languages);
    out.scripts.assign(scripts, scripts + scriptCount);
    out.languages.assign(languages, languages + languageCount);
    return out;
}

// The language system of a table for the language: (script index, language index), or none when the table has no
// script at all.
struct LangSys {
    bool found = false;
    unsigned script = 0;
    unsigned language = HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX;
};

// The first script the table has wins: the language's own tags, then DFLT, then latn. GSUB and
// GPOS each have their own script list, so the indexes hold only for the table they were looked up
// in.
LangSys SelectLangSys(hb_face_t* face, hb_tag_t table, const LanguageTags& tags)
{
    LangSys out;
    std::vector<hb_tag_t> scripts = tags.scripts;
    scripts.push_back(HB_OT_TAG_DEFAULT_SCRIPT);
    scripts.push_back(HB_TAG('l', 'a', 't', 'n'));
    for (hb_tag_t script : scripts) {
        unsigned index = 0;
        if (hb_ot_layout_table_find_script(face, table, script, &index)) {
            out.found = true;
            out.script = index;
            break;
        }
    }
    if (!out.found)
        return out;
    // When the script lists none of the language tags, the index stays at the script's default
    // language system and the result still counts as found.
    unsigned language = HB_OT_LAYOUT_DEFAULT_LANGUAGE_INDEX;
    if (!tags.languages.empty()
        && hb_ot_layout_script_select_language(face, table, out.script, unsigned(tags.languages.size()),
                                               tags.languages.data(), &language))
        out.language = language;
    return out;
}

// The feature's index in the table for the language system, when the language system has it.
bool FindFeature(hb_face_t* face, hb_tag_t table, const LangSys& sys, OpenTypeFeature::Type f, unsigned& index)
{
    // found is tested first because an unset LangSys holds script index 0, which would otherwise
    // name the table's first script.
    return sys.found
           && hb_ot_layout_language_find_feature(face, table, sys.script, sys.language,
                                                 OpenTypeFeature::ToShapingTag(f), &index);
}

std::vector<OCShapedGlyph> ShapeWith(const CPtr<OCFontFace>& face, const QString& text, const LanguageTags& tags,
                                     OpenTypeFeature::Type f, unsigned value)
{
    OCShapeRun run;
    run.text = text;
    run.face = face;
    run.size = face->GetMetrics().unitsPerEm;
    run.language = QString::fromLatin1(hb_language_to_string(tags.language));
    // The feature is always passed explicitly. Value 0 switches off a feature that HarfBuzz would
    // apply unasked, so even liga can show a difference between on and off.
    run.features.push_back({OpenTypeFeature::ToShapingTag(f), value});
    return OCShape(run);
}

// Runs of different length are unequal, which is how a ligature that turns two glyphs into one is
// noticed. Offsets and advances are compared as well, so that pure positioning such as kerning
// counts as a change.
bool SameGlyphs(const std::vector<OCShapedGlyph>& a, const std::vector<OCShapedGlyph>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const OCShapedGlyph& x, const OCShapedGlyph& y) {
        return x.glyph == y.glyph && x.xOffset == y.xOffset && x.yOffset == y.yOffset && x.xAdvance == y.xAdvance;
    });
}

// Leaves out the space and the controls below it, 0x7F to 0x9F, the soft hyphen (0xAD) and the
// surrogate range, none of which shows as a letter in a sample.
bool IsSampleCharacter(char32_t ch)
{
    return ch > 0x20 && !(ch >= 0x7F && ch < 0xA0) && ch != 0xAD && !(ch >= 0xD800 && ch < 0xE000);
}

} // namespace

struct CGlyphSubstitutionRules::Tables {
    // Guards the filling of characterOf; once that has run, the map is only read, so later lookups
    // need no lock.
    std::once_flag made;
    std::unordered_map<unsigned, char32_t> characterOf;   // the lowest character of each mapped glyph
};

CPtr<CGlyphSubstitutionRules> CGlyphSubstitutionRules::Make(const CPtr<OCFontFace>& face)
{
    if (!face || !face->GetShapingFont())
        return nullptr;
    hb_face_t* hbFace = hb_font_get_face(face->GetShapingFont());
    // Either table is enough: a font with positioning but no substitutions still gets an object.
    if (!hb_ot_layout_has_substitution(hbFace) && !hb_ot_layout_has_positioning(hbFace))
        return nullptr;
    return MakePtr<CGlyphSubstitutionRules>(OpenTag(), face);
}

// Public so that MakePtr can reach it, while the private OpenTag type keeps other code from naming
// the argument. The face is not checked again here.
CGlyphSubstitutionRules::CGlyphSubstitutionRules(OpenTag, CPtr<OCFontFace> face)
    : m_face(std::move(face)), m_tables(std::make_unique<Tables>())
{
}

// Defined here, where Tables is a complete type, because the unique_ptr must be able to delete it.
CGlyphSubstitutionRules::~CGlyphSubstitutionRules() = default;

bool CGlyphSubstitutionRules::IsAvailable(int language, OpenTypeFeature::Type f) const
{
    return GetAlternatesCount(language, f) > 0;
}

std::vector<OpenTypeFeature::Type> CGlyphSubstitutionRules::GetFeatures(int language) const
{
    std::vector<OpenTypeFeature::Type> features;
    hb_face_t* face = hb_font_get_face(m_face->GetShapingFont());
    const LanguageTags tags = TagsOf(language);
    for (hb_tag_t table : kLayoutTables) {
        const LangSys sys = SelectLangSys(face, table, tags);
        if (!sys.found)
            continue;
        hb_tag_t found[64];
        for (unsigned start = 0;;) {
            // Tags are read in pages of 64; count is the room on entry and the number written on
            // return. With 70 features the first pass ends with start at 64, the second with 6
            // more at 70, which equals total and stops the loop.
            unsigned count = 64;
            const unsigned total = hb_ot_layout_language_get_feature_tags(face, table, sys.script, sys.language,
                                                                          start, &count, found);
            for (unsigned i = 0; i < count; ++i) {
                const OpenTypeFeature::Type f = OpenTypeFeature::FromShapingTag(found[i]);
                // The same tag can stand in both tables, or more than once in one language system,
                // so each is added only when new.
                if (std::find(features.begin(), features.end(), f) == features.end())
                    features.push_back(f);
            }
            start += count;
            if (count == 0 || start >= total)
                break;
        }
    }
    return features;
}

std::vector<unsigned> CGlyphSubstitutionRules::Lookups(int language, OpenTypeFeature::Type f) const
{
    std::vector<unsigned> lookups;
    hb_face_t* face = hb_font_get_face(m_face->GetShapingFont());
    // Only GSUB is asked. A feature that exists in GPOS alone gives an empty list, and so no
    // covered characters.
    const LangSys sys = SelectLangSys(face, HB_OT_TAG_GSUB, TagsOf(language));
    unsigned feature = 0;
    if (!FindFeature(face, HB_OT_TAG_GSUB, sys, f, feature))
        return lookups;
    unsigned found[64];
    for (unsigned start = 0;;) {
        unsigned count = 64;
        const unsigned total = hb_ot_layout_feature_get_lookups(face, HB_OT_TAG_GSUB, feature, start, &count, found);
        lookups.insert(lookups.end(), found, found + count);
        start += count;
        if (count == 0 || start >= total)
            break;
    }
    return lookups;
}

int CGlyphSubstitutionRules::GetAlternatesCount(int language, OpenTypeFeature::Type f) const
{
    hb_face_t* face = hb_font_get_face(m_face->GetShapingFont());
    const LanguageTags tags = TagsOf(language);
    bool present = false;
    for (hb_tag_t table : kLayoutTables) {
        unsigned index = 0;
        present = present || FindFeature(face, table, SelectLangSys(face, table, tags), f, index);
    }
    if (!present)
        return 0;
    unsigned most = 0;
    hb_set_t* glyphs = hb_set_create();
    for (unsigned lookup : Lookups(language, f)) {
        // Emptied for each lookup, so that a lookup is asked only about glyphs it covers itself.
        hb_set_clear(glyphs);
        hb_ot_layout_lookup_collect_glyphs(face, HB_OT_TAG_GSUB, lookup, nullptr, glyphs, nullptr, nullptr);
        // With no output buffer the call just returns how many alternates the glyph has. Lookups
        // offering 3 for one glyph and 5 for another give 5.
        for (hb_codepoint_t glyph = HB_SET_VALUE_INVALID; hb_set_next(glyphs, &glyph);)
            most = std::max(most, hb_ot_layout_lookup_get_glyph_alternates(face, lookup, glyph, 0, nullptr, nullptr));
    }
    hb_set_destroy(glyphs);
    // Ligatures and positioning have no alternates to count, so a feature that is present is
    // raised to 1. IsAvailable depends on this.
    return int(std::max(most, 1u));
}

std::vector<char32_t> CGlyphSubstitutionRules::CoveredCharacters(const std::vector<unsigned>& lookups) const
{
    // Concurrent first callers wait here until the map is complete.
    std::call_once(m_tables->made, [this] {
        for (const auto& [ch, glyph] : m_face->GetCharacterMap())
            m_tables->characterOf.emplace(glyph, ch);   // by character, so the lowest stays
    });
    hb_face_t* face = hb_font_get_face(m_face->GetShapingFont());
    hb_set_t* glyphs = hb_set_create();
    // All lookups add to one set, so a glyph covered by several of them yields its character once.
    for (unsigned lookup : lookups)
        hb_ot_layout_lookup_collect_glyphs(face, HB_OT_TAG_GSUB, lookup, nullptr, glyphs, nullptr, nullptr);
    std::vector<char32_t> characters;
    for (hb_codepoint_t glyph = HB_SET_VALUE_INVALID; hb_set_next(glyphs, &glyph);) {
        // Glyphs that no character maps to, such as ligatures or alternates reached only by
        // substitution, are skipped.
        const auto it = m_tables->characterOf.find(glyph);
        if (it != m_tables->characterOf.end() && IsSampleCharacter(it->second))
            characters.push_back(it->second);
    }
    hb_set_destroy(glyphs);
    // The set runs in glyph order, which need not follow the code points.
    std::sort(characters.begin(), characters.end());
    return characters;
}

QString CGlyphSubstitutionRules::GetAffects(int language, OpenTypeFeature::Type f, int max) const
{
    QString text;
    const std::vector<char32_t> characters = CoveredCharacters(Lookups(language, f));
    // max counts code points here: a character above U+FFFF counts once although it takes two
    // QChars.
    for (int i = 0; i < int(characters.size()) && i < max; ++i)
        text += QString::fromUcs4(&characters[std::size_t(i)], 1);
    return text;
}

bool CGlyphSubstitutionRules::ShapesDifferently(const QString& text, int language, OpenTypeFeature::Type f) const
{
    const LanguageTags tags = TagsOf(language);
    return !SameGlyphs(ShapeWith(m_face, text, tags, f, 1), ShapeWith(m_face, text, tags, f, 0));
}

// Tries three sources in order: a known text for the feature, single covered characters, then
// pairs of them. The known text must fit whole, so "fi fl ff ffi" needs a max of at least 12.
QString CGlyphSubstitutionRules::GetSample(int language, OpenTypeFeature::Type f, int max) const
{
    if (max <= 0 || !IsAvailable(language, f))
        return QString();
    for (const FeatureSample& known : kKnownSamples) {
        const QString text = QString::fromLatin1(known.text);
        if (known.feature == f && text.size() <= max && ShapesDifferently(text, language, f))
            return text;
    }
    const std::vector<char32_t> characters = CoveredCharacters(Lookups(language, f));
    QString sample;
    for (char32_t ch : characters) {
        const QString one = QString::fromUcs4(&ch, 1);
        if (sample.size() + one.size() > max)
            break;
        if (ShapesDifferently(one, language, f))
            sample += one;
    }
    // Ligatures and contextual forms change nothing alone: look for pairs that do.
    const int tried = std::min(int(characters.size()), kMaxCoveredForPairs);
    // The outer loop stops as soon as one first character has given a pair, so all pairs in the
    // sample begin with the same character.
    for (int i = 0; sample.isEmpty() && i < tried; ++i) {
        // The 3 is a separating space and two characters. With max 8 the length grows 2, 5, 8,
        // which makes three pairs; below 3 no pair is tried.
        for (int j = 0; j < tried && sample.size() + 3 <= max; ++j) {
            const char32_t pair[2] = {characters[std::size_t(i)], characters[std::size_t(j)]};
            const QString two = QString::fromUcs4(pair, 2);
            if (!ShapesDifferently(two, language, f))
                continue;
            if (!sample.isEmpty())
                sample += QLatin1Char(' ');
            sample += two;
        }
    }
    return sample.isEmpty() ? GetAffects(language, f, max) : sample;
}

bool CGlyphSubstitutionRules::IsDefaultEnabled(OpenTypeFeature::Type f, const OCShapingDefaults& defaults) const
{
    using namespace OpenTypeFeature;
    // Features tied to the run's attributes are decided before the list is searched. A feature in
    // neither place, such as dlig, is off by default.
    if (f == kKern)
        return defaults.kerning;
    if (f == kLiga || f == kClig)
        return defaults.ligatures || defaults.fontDefaults;
    if (f == kFrac)
        return defaults.fractions;
    if (f == kSmcp)
        return defaults.smallCaps;
    return std::find(std::begin(kAlwaysOn), std::end(kAlwaysOn), f) != std::end(kAlwaysOn);
}

QString CGlyphSubstitutionRules::GetDefaultSampleCase() { return QStringLiteral("Aa Bb Cc (H-O)"); }

QString CGlyphSubstitutionRules::GetDefaultSampleNumeric() { return QStringLiteral("0123456789 1/2 3rd"); }

QString CGlyphSubstitutionRules::GetDefaultSampleLigatures() { return QStringLiteral("fi fl ff ffi ct st"); }

} // namespace Lettrix
