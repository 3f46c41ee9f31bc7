#include "platform/textengine/ParagraphShaper.h"

#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontFace.h"
#include "platform/fonts/OpenTypeFeature.h"
#include "platform/fonts/Shaper.h"
#include "platform/fonts/SymbolCharset.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/DropCapAtts.h"
#include "platform/textengine/FieldExpander.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/textengine/Paragraph.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <QChar>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace Lettrix {

namespace {

// The size shaping uses for a set: sub- and superscript shrink to 58 %.
double ShapingSizeOf(const CGlyphAtts& atts)
{
    const double size = atts.Get(GlyphIntSize);
    const int script = atts.Get(GlyphIntScript);
    return (script == 1 || script == 2) ? size * 0.58 : size;
}

// Whether shaping draws the character in the face: for a face without a Unicode map FreeType makes one up from
// glyph names, and answers glyphs that shaping, reading the face's own maps, never finds.
bool ShapesWith(const CPtr<OCFontFace>& face, char32_t ch)
{
    OCShapeRun run;
    AppendCodePoint(run.text, ch);
    run.face = face;
    run.size = 1000.0;
    run.direction = OCTextDirection::LeftToRight;
    const std::vector<OCShapedGlyph> glyphs = OCShape(run);
    return !glyphs.empty() && std::none_of(glyphs.begin(), glyphs.end(), [](const OCShapedGlyph& g) { return g.glyph == 0; });
}

// Faces that cover characters the set's own face lacks, by character and face asked for.
CPtr<OCFontFace> FallbackFaceFor(char32_t ch, const CGlyphAtts& atts)
{
    static std::mutex lock;
    static std::map<std::tuple<char32_t, QString, int, bool>, CPtr<OCFontFace>> faces;
    const QString family = atts.Get(GlyphStringFace);
    const int weight = atts.Get(GlyphIntWeight);
    const bool italic = atts.Get(GlyphBoolItalic);
    const auto key = std::make_tuple(ch, family, weight, italic);
    {
        std::lock_guard guard(lock);
        if (const auto it = faces.find(key); it != faces.end())
            return it->second;
    }
    CPtr<OCFontFace> face;
    for (const OCFaceMatch& match : OCFontConfig::MatchCharacter(ch, family, weight, italic)) {
        face = OCFontFace::Open(match.file, match.index, match.syntheticBold, match.syntheticItalic);
        if (face && face->GetGlyphIndex(ch) && ShapesWith(face, ch))
            break;
        face = nullptr;
    }
    std::lock_guard guard(lock);
    faces.emplace(key, face);
    return face;
}

// Whether a character is shown as an emoji picture: emoji presented so by default, or asked to be by the variation
// selector after it.
bool IsPresentedAsEmoji(const std::vector<char32_t>& chars, int i)
{
    const UChar32 ch = UChar32(chars[std::size_t(i)]);
    if (ch < 0x80)
        return false;
    if (u_hasBinaryProperty(ch, UCHAR_EMOJI_PRESENTATION))
        return true;
    return std::size_t(i + 1) < chars.size() && chars[std::size_t(i + 1)] == 0xFE0F && u_hasBinaryProperty(ch, UCHAR_EMOJI);
}

// The characters that carry on the emoji before them: the variation selector, the joiner of a sequence, skin
// tones, tags, and the emoji a joiner joins on.
bool ContinuesEmoji(const std::vector<char32_t>& chars, int i)
{
    const char32_t ch = chars[std::size_t(i)];
    if (ch == 0xFE0F || ch == 0x200D || ch == 0x20E3 || (ch >= 0xE0020 && ch <= 0xE007F))
        return true;
    if (u_hasBinaryProperty(UChar32(ch), UCHAR_EMOJI_MODIFIER))
        return true;
    return i > 0 && chars[std::size_t(i - 1)] == 0x200D && u_hasBinaryProperty(UChar32(ch), UCHAR_EMOJI);
}

// The colour emoji face that covers a character; null when none is installed.
CPtr<OCFontFace> ColourEmojiFaceFor(char32_t ch)
{
    static std::mutex lock;
    static std::map<char32_t, CPtr<OCFontFace>> faces;
    {
        std::lock_guard guard(lock);
        if (const auto it = faces.find(ch); it != faces.end())
            return it->second;
    }
    CPtr<OCFontFace> face;
    for (const OCFaceMatch& match : OCFontConfig::MatchCharacter(ch, QStringLiteral("emoji"), 400, false)) {
        face = OCFontFace::Open(match.file, match.index);
        if (face && face->HasColourGlyphs() && face->GetGlyphIndex(ch))
            break;
        face = nullptr;
    }
    std::lock_guard guard(lock);
    faces.emplace(ch, face);
    return face;
}

// Characters shaping never asks a face for.
bool NeedsNoGlyph(char32_t ch) { return ch < 0x20 || u_isUWhiteSpace(UChar32(ch)) || ch == 0x00AD || ch == 0x200D || ch == 0x200C; }

char32_t ShownChar(const ShapedGlyph& glyph, const CGlyphAtts& atts)
{
    switch (glyph.GetKind()) {
    case CGlyph::Char:
    case CGlyph::GlyphIndex:
        break;
    case CGlyph::Tab:
        return U'\t';
    case CGlyph::LineBreak:
        return 0x2028;
    default:
        return 0x2029;
    }
    const char32_t ch = glyph.GetChar();
    if (atts.Get(GlyphBoolAllCaps))
        return char32_t(u_toupper(UChar32(ch)));
    return ch;
}

struct LineBreakerHolder {
    UBreakIterator* iter = nullptr;
    ~LineBreakerHolder()
    {
        if (iter)
            ubrk_close(iter);
    }
};

// One iterator per thread: opening ICU's line rules costs far more than shaping a short paragraph.
UBreakIterator* LineBreaker()
{
    thread_local LineBreakerHolder holder;
    if (!holder.iter) {
        UErrorCode status = U_ZERO_ERROR;
        holder.iter = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        if (U_FAILURE(status))
            holder.iter = nullptr;
    }
    return holder.iter;
}

std::vector<OCFontFeature> FeaturesOf(const CGlyphAtts& atts)
{
    std::vector<OCFontFeature> features;
    const int kernFrom = atts.Get(GlyphIntKernFrom);
    const bool kern = kernFrom > 0 && atts.Get(GlyphIntSize) >= kernFrom;
    features.push_back({OCFontFeature::Tag('k', 'e', 'r', 'n'), kern ? 1u : 0u});
    if (!atts.Get(GlyphBoolDefaultFeatures)) {
        const unsigned liga = atts.Get(GlyphBoolLigatures) ? 1u : 0u;
        features.push_back({OCFontFeature::Tag('l', 'i', 'g', 'a'), liga});
        features.push_back({OCFontFeature::Tag('c', 'l', 'i', 'g'), liga});
    } else if (atts.Get(GlyphBoolLigatures)) {
        features.push_back({OCFontFeature::Tag('l', 'i', 'g', 'a'), 1u});
    }
    if (atts.Get(GlyphBoolFractions))
        features.push_back({OCFontFeature::Tag('f', 'r', 'a', 'c'), 1u});
    if (atts.Get(GlyphBoolSmallCaps))
        features.push_back({OCFontFeature::Tag('s', 'm', 'c', 'p'), 1u});
    // The text's own feature settings come last, so that they win over the switches above.
    if (const COpenTypeAtt* own = GetOpenTypeAtt(atts.GetFlat())) {
        for (const COpenTypeSetting& s : own->GetSettings())
            features.push_back({OpenTypeFeature::ToShapingTag(s.feature), unsigned(s.value)});
    }
    return features;
}

ShapedMetrics MetricsFor(const OCFontFace* face, const CGlyphAtts& atts)
{
    ShapedMetrics out;
    const double size = ShapingSizeOf(atts);
    const OCFaceMetrics m = face ? face->GetMetrics() : OCFaceMetrics();
    const double scale = size / m.unitsPerEm;
    out.ascent = m.ascent * scale;
    out.descent = m.descent * scale;
    out.lineGap = m.lineGap * scale;
    out.underlineOffset = -m.underlinePosition * scale;
    out.underlineThickness = m.underlineThickness * scale;
    out.strikeOffset = m.strikePosition * scale;
    out.strikeThickness = m.strikeThickness * scale;
    out.shift = atts.GetTotalAdvance();
    return out;
}

// Simple text (ASCII letters, digits, spaces and sentence punctuation) breaks after its spaces, as ICU's rules
// would have it; anything else asks ICU. Asked per UTF-16 unit.
constexpr bool BreaksLikeAscii(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' || u == u'.'
           || u == u',' || u == u';' || u == u':' || u == u'!' || u == u'?' || u == 0x2029 || u == 0x2028 || u == u'\t';
}

// The same answer for ASCII, looked up (asked per character of every paragraph).
constexpr auto kPlainAsciiUnits = [] {
    std::array<bool, 128> plain {};
    for (char16_t u = 0; u < 128; ++u)
        plain[u] = BreaksLikeAscii(u);
    return plain;
}();

// Right-to-left text needs the bidi algorithm; text without any right-to-left or embedding character is all at
// level 0. Asked per UTF-16 unit.
bool MayBeRightToLeft(char16_t u)
{
    return u >= 0x0590 && !(u >= 0x0900 && u < 0x1F00) && u != 0x2028 && u != 0x2029;
}

// A run of glyphs that shapes as one call.
// Small capitals a face cannot give by its own feature are made: lower-case letters shaped as capitals at 70 %.
constexpr double kSyntheticSmallCapsScale = 0.7;

bool SynthesisesSmallCaps(const CGlyphAtts& atts, char32_t ch)
{
    if (!atts.Get(GlyphBoolSmallCaps) || atts.Get(GlyphBoolAllCaps) || !u_islower(UChar32(ch)))
        return false;
    const CPtr<OCFontFace> face = CLayout::FaceOf(atts);
    return face && !face->HasSubstitutionFeature(OCFontFeature::Tag('s', 'm', 'c', 'p'));
}

// Sets that differ in their spell status alone: a word marked misspelt shapes (kerns, joins) with its neighbours
// as it did before it was checked, so checking never moves text.
bool DiffersInSpellStatusOnly(const CGlyphAtts& a, const CGlyphAtts& b)
{
    if (a.GetSpellStatus() == b.GetSpellStatus())
        return false;   // sets are interned: two with one status differ in something else
    auto delta = CGlyphAttsDelta::Make();
    delta->Add(GlyphIntSpellStatus, b.GetSpellStatus());
    const CPtr<CGlyphAtts> moved = a.ApplyToCopy(*delta);
    return moved.get() == &b || moved->IsSameValue(b);
}

// The answers for the pairs of sets one paragraph meets (a handful).
class ShapeAlikeSets {
public:
    bool Alike(const CGlyphAtts& a, const CGlyphAtts& b)
    {
        if (&a == &b)
            return true;
        for (const auto& [first, second, alike] : m_known)
            if (first == &a && second == &b)
                return alike;
        const bool alike = DiffersInSpellStatusOnly(a, b);
        m_known.emplace_back(&a, &b, alike);
        return alike;
    }

private:
    std::vector<std::tuple<const CGlyphAtts*, const CGlyphAtts*, bool>> m_known;
};

struct ShapingItem {
    int first = 0;
    int end = 0;
    const CGlyphAtts* atts = nullptr;
    CPtr<OCFontFace> face;
    UScriptCode script = USCRIPT_COMMON;
    std::uint8_t level = 0;
    bool reduced = false;   // synthesised small capitals
};

} // namespace

bool ShapedParagraph::Matches(const CParagraph& para, bool hidden) const
{
    if (showHidden != hidden || atts != para.GetParaAtts())
        return false;
    const std::vector<ShapedGlyph>& shaped = original.empty() ? glyphs : original;
    const std::vector<CGlyph>& now = para.Glyphs();
    return shaped.size() == now.size()
           && std::equal(shaped.begin(), shaped.end(), now.begin(), [](const ShapedGlyph& a, const CGlyph& b) { return a.Is(b); });
}

namespace {

// The line height a paragraph's lines get from a glyph set, as the layout measures it (for sizing a drop cap
// before its lines exist).
double DropCapLineHeight(const CParaAtts& para, const CGlyphAtts& atts, double& ascent)
{
    const CPtr<OCFontFace> face = CLayout::FaceOf(atts);
    const OCFaceMetrics m = face ? face->GetMetrics() : OCFaceMetrics();
    const double size = ShapingSizeOf(atts);
    const double scale = size / std::max(m.unitsPerEm, 1);
    ascent = m.ascent * scale;
    const double single = (m.ascent + m.descent + m.lineGap) * scale;
    const double factor = para.Get(ParaFloatLeadingFactor) > 0.0 ? para.Get(ParaFloatLeadingFactor) : 1.0;
    const double spacing = para.Get(ParaIntLeading);
    switch (para.GetLeadingType()) {
    case 1:
        return std::max(single, spacing);
    case 2:
        return spacing > 0 ? spacing : single;
    case 3:
        return size * factor;
    default:
        return single * factor;
    }
}

bool ShaperIsMarkChar(char32_t ch)
{
    const auto c = UChar32(ch);
    return u_getCombiningClass(c) != 0 || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

// The end of a paragraph's initial words: at most count words, and not past the first stop character.
int InitialWordsEnd(const std::vector<CGlyph>& glyphs, const CInitialWordsAtt& words)
{
    const QString stops = words.GetEndAfter().AsCString();
    int count = 0;
    bool inWord = false;
    int end = 0;
    for (int i = 0; i + 1 < int(glyphs.size()); ++i) {
        const CGlyph& g = glyphs[std::size_t(i)];
        if (g.IsSeparator() && g.GetKind() != CGlyph::Tab)
            break;
        const bool wordPart = g.IsWordPart();
        if (wordPart && !inWord && ++count > words.GetWordCount())
            break;
        inWord = wordPart;
        if (wordPart)
            end = i + 1;
        if (g.GetKind() == CGlyph::Char && !QChar::requiresSurrogates(g.GetChar()) && stops.contains(QChar(char16_t(g.GetChar()))))
            return i + 1;
    }
    return end;
}

// Initial words, the drop cap and an expander's sets: the sets the paragraph's glyphs compose with.
void ApplyComposedFormatting(ShapedParagraph& out, const CParagraph& para, const CFieldExpander* expander)
{
    const CParaAttsFlat& flat = out.atts->GetFlat();
    std::vector<ShapedGlyph>& glyphs = out.glyphs;
    const int n = static_cast<int>(glyphs.size());
    const auto replace = [&](int i, CPtr<CGlyphAtts> atts) {
        if (out.original.empty())
            out.original = glyphs;
        glyphs[std::size_t(i)].atts = atts.get();
        out.heldAtts.push_back(std::move(atts));
    };
    if (const CInitialWordsAtt* words = flat.GetInitialWordsAtt(); words && !words->IsNone()) {
        const int end = InitialWordsEnd(para.Glyphs(), *words);
        for (int i = 0; i < end; ++i)
            replace(i, glyphs[std::size_t(i)].GetAtts()->ApplyToCopy(*words->GetGlyphAttsDelta()));
    }
    const int capType = flat.Get(ParaIntDropCap);
    if ((capType == 1 || capType == 2) && n > 1 && glyphs[0].GetKind() == CGlyph::Char && !u_isUWhiteSpace(UChar32(glyphs[0].GetChar()))) {
        int end = 1;
        while (end + 1 < n && glyphs[std::size_t(end)].GetKind() == CGlyph::Char && ShaperIsMarkChar(glyphs[std::size_t(end)].GetChar()))
            ++end;
        const int lines = std::clamp(int(flat.Get(ParaIntDropCapLines)), 1, 10);
        double bodyAscent = 0.0;
        const double lineHeight = DropCapLineHeight(*out.atts, *glyphs[0].GetAtts(), bodyAscent);
        CPtr<CGlyphAtts> cap = glyphs[0].GetAtts();
        if (const CGlyphAttsDelta* delta = flat.GetDropCapGlyphDelta())
            cap = cap->ApplyToCopy(*delta);
        // The cap rises from the last line it drops to (its baseline) to the top of the first line's letters.
        const CPtr<OCFontFace> capFace = CLayout::FaceOf(*cap);
        const OCFaceMetrics m = capFace ? capFace->GetMetrics() : OCFaceMetrics();
        const double ascentPerEm = double(std::max(m.ascent, 1)) / std::max(m.unitsPerEm, 1);
        const double size = std::clamp(((lines - 1) * lineHeight + bodyAscent) / ascentPerEm, 1.0, double(kMaxGlyphSize));
        auto sizeDelta = CGlyphAttsDelta::Make();
        sizeDelta->Add(GlyphIntSize, std::int32_t(std::lround(size)));
        sizeDelta->Add(GlyphIntScript, 0);
        cap = cap->ApplyToCopy(*sizeDelta);
        for (int i = 0; i < end; ++i)
            replace(i, cap);
        out.dropCap = capType;
        out.dropCapLines = capType == 1 ? lines : 1;
        out.dropCapEnd = end;
    }
    if (expander) {
        // Neighbouring glyphs share their set: the expander is asked once per run of one set.
        const CGlyphAtts* from = nullptr;
        CPtr<CGlyphAtts> to;
        for (int i = 0; i < n; ++i) {
            CGlyphAtts* atts = glyphs[std::size_t(i)].GetAtts();
            if (!atts)
                continue;
            if (atts != from) {
                from = atts;
                to = expander->SetGlyphAtts(CPtr<CGlyphAtts>(atts));
            }
            if (to && to.get() != atts)
                replace(i, to);
        }
    }
    if (out.original.empty())
        return;
    for (int i = 0; i < n; ++i)
        if (glyphs[std::size_t(i)].GetAtts() != out.original[std::size_t(i)].GetAtts())
            out.composedAtts.emplace_back(i, CPtr<CGlyphAtts>(glyphs[std::size_t(i)].GetAtts()));
}

// The paragraph's glyphs as shaped, each of its sets held once.
void TakeShapedGlyphs(ShapedParagraph& out, const CParagraph& para)
{
    const std::vector<CGlyph>& glyphs = para.Glyphs();
    out.glyphs.reserve(glyphs.size());
    const CGlyphAtts* last = nullptr;
    for (const CGlyph& g : glyphs) {
        CGlyphAtts* atts = g.GetAtts().get();
        out.glyphs.push_back({atts, g.GetChar(), g.GetGlyphIndex(), g.GetKind()});
        // Neighbouring glyphs share their set; a paragraph has few sets.
        if (atts == last || !atts)
            continue;
        last = atts;
        if (std::none_of(out.heldAtts.begin(), out.heldAtts.end(), [atts](const CPtr<CGlyphAtts>& held) { return held.get() == atts; }))
            out.heldAtts.emplace_back(atts);
    }
}

} // namespace

ShapedParagraph ShapeParagraph(const CParagraph& para, bool showHidden, const CFieldExpander* expander)
{
    ShapedParagraph out;
    TakeShapedGlyphs(out, para);
    out.atts = para.GetParaAtts();
    out.showHidden = showHidden;
    if (expander && !expander->ChangesGlyphAtts())
        expander = nullptr;
    if (out.atts && (out.atts->Get(ParaIntDropCap) != 0 || out.atts->Get(ParaAttInitialWords) || expander))
        ApplyComposedFormatting(out, para, expander);
    const int n = static_cast<int>(out.glyphs.size());
    out.info.resize(n);

    // The paragraph as UTF-16, with each glyph's offset.
    QString text;
    std::vector<int> offset(n + 1, 0);
    std::vector<char32_t> chars(n, 0);
    std::vector<char> reduced(static_cast<std::size_t>(n), 0);
    const CGlyphAtts* smallCapsAtts = nullptr;   // the last set asked about small capitals, and its answer
    bool smallCapsMade = false;
    // Neighbouring glyphs share their set: its capitals switches are read once per set, not per glyph.
    const CGlyphAtts* capsOf = nullptr;
    bool allCaps = false;
    bool smallCaps = false;
    // Written in place: appending a character at a time costs more than the rest of this loop.
    text.resize(qsizetype(n) * 2);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    int unitCount = 0;
    bool plainText = true;
    bool mayBeRightToLeft = false;
    for (int i = 0; i < n; ++i) {
        offset[i] = unitCount;
        const ShapedGlyph& g = out.glyphs[i];
        const CGlyphAtts& atts = *g.GetAtts();
        if (&atts != capsOf) {
            capsOf = &atts;
            allCaps = atts.Get(GlyphBoolAllCaps);
            smallCaps = atts.Get(GlyphBoolSmallCaps);
        }
        chars[i] = (allCaps || g.GetKind() != CGlyph::Char) ? ShownChar(g, atts) : g.GetChar();
        if (smallCaps && g.GetKind() == CGlyph::Char && u_islower(UChar32(chars[i]))) {
            if (&atts != smallCapsAtts) {
                smallCapsAtts = &atts;
                smallCapsMade = SynthesisesSmallCaps(atts, chars[i]);
            }
            if (smallCapsMade) {
                reduced[std::size_t(i)] = 1;
                chars[i] = char32_t(u_toupper(UChar32(chars[i])));
            }
        }
        const char32_t ch = chars[i];
        if (QChar::requiresSurrogates(ch)) {
            units[unitCount++] = QChar::highSurrogate(ch);
            units[unitCount++] = QChar::lowSurrogate(ch);
            plainText = false;
            mayBeRightToLeft = true;   // surrogate units lie above every left-to-right block
        } else {
            const auto unit = char16_t(ch);
            units[unitCount++] = unit;
            // Asked in the same pass: a second and third walk over the text cost as much as this one.
            if (unit >= 0x80) {
                plainText = plainText && BreaksLikeAscii(unit);
                mayBeRightToLeft = mayBeRightToLeft || MayBeRightToLeft(unit);
            } else {
                plainText = plainText && kPlainAsciiUnits[unit];
            }
        }
    }
    text.truncate(unitCount);
    offset[n] = unitCount;

    // Bidi levels per glyph.
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(n), 0);
    if (mayBeRightToLeft) {
        UErrorCode status = U_ZERO_ERROR;
        UBiDi* bidi = ubidi_openSized(int32_t(text.size()), 0, &status);
        ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), UBIDI_DEFAULT_LTR,
                      nullptr, &status);
        if (U_SUCCESS(status)) {
            out.baseLevel = ubidi_getParaLevel(bidi);
            const UBiDiLevel* unitLevels = ubidi_getLevels(bidi, &status);
            if (U_SUCCESS(status))
                for (int i = 0; i < n; ++i)
                    levels[std::size_t(i)] = unitLevels[offset[std::size_t(i)]];
        }
        ubidi_close(bidi);
    }

    // Line-break opportunities (kept apart from the glyph infos: a pass that finds missing characters shapes
    // again, and shaping clears the opportunities inside clusters).
    std::vector<char> breaks(static_cast<std::size_t>(n), 0);
    if (plainText) {
        for (int i = 1; i < n; ++i)
            breaks[std::size_t(i)] = chars[std::size_t(i - 1)] == U' ' && chars[std::size_t(i)] != U' ';
    } else if (UBreakIterator* breaker = LineBreaker()) {
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(breaker, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
        if (U_SUCCESS(status)) {
            std::vector<char> atUnit(text.size() + 1, 0);
            for (int32_t b = ubrk_first(breaker); b != UBRK_DONE; b = ubrk_next(breaker))
                atUnit[std::size_t(b)] = 1;
            for (int i = 1; i < n; ++i)
                breaks[std::size_t(i)] = atUnit[std::size_t(offset[std::size_t(i)])];
            ubrk_setText(breaker, nullptr, 0, &status);
        }
    }

    // Metrics per set and face, shared.
    std::vector<std::pair<std::pair<const CGlyphAtts*, const OCFontFace*>, std::uint16_t>> metricsIndex;
    const auto metricsOf = [&](const CGlyphAtts& atts, const OCFontFace* face) {
        for (const auto& [key, index] : metricsIndex)
            if (key.first == &atts && key.second == face)
                return index;
        const auto index = std::uint16_t(std::min<std::size_t>(out.metrics.size(), 0xFFFF));
        if (out.metrics.size() < 0xFFFF)
            out.metrics.push_back(MetricsFor(face, atts));
        metricsIndex.push_back({{&atts, face}, index});
        return index;
    };
    // One face per set (the last one asked, kept: neighbouring glyphs share sets).
    const CGlyphAtts* lastAtts = nullptr;
    CPtr<OCFontFace> lastFace;
    bool lastHidden = false;
    const auto faceOf = [&](const CGlyphAtts& atts) -> const CPtr<OCFontFace>& {
        if (&atts != lastAtts) {
            lastAtts = &atts;
            lastFace = CLayout::FaceOf(atts);
            lastHidden = atts.Get(GlyphBoolHidden) && !showHidden;
        }
        return lastFace;
    };

    // The ASCII characters of one set that follow glyph i (a character just placed in item) join the item
    // without the general questions: they have its set, face and hiddenness, and their script is the item's
    // (punctuation takes the script before it; a letter only continues a Latin item). Returns the last one taken.
    const auto extendPlain = [&](int i, ShapingItem& item) {
        const CGlyphAtts* atts = out.glyphs[std::size_t(i)].GetAtts();
        for (int j = i + 1; j < n; ++j) {
            const ShapedGlyph& g = out.glyphs[std::size_t(j)];
            const char32_t ch = chars[std::size_t(j)];
            if (g.GetAtts() != atts || g.GetKind() != CGlyph::Char || ch >= 0x80 || levels[std::size_t(j)] != item.level
                || (reduced[std::size_t(j)] != 0) != item.reduced)
                return j - 1;
            if ((ch | 0x20) >= U'a' && (ch | 0x20) <= U'z' && item.script != USCRIPT_LATIN)
                return j - 1;
            ShapedGlyphInfo& info = out.info[std::size_t(j)];
            info.level = levels[std::size_t(j)];
            info.breakBefore = breaks[std::size_t(j)] != 0;
            info.space = ch == U' ' || (ch >= 9 && ch <= 13);
            info.hidden = false;
            item.end = j + 1;
        }
        return n - 1;
    };

    ShapeAlikeSets alikeSets;
    // Shaping items: one face, set (or sets that shape alike), script and level each. The first pass trusts the set's face; characters it
    // lacks show as glyph 0 after shaping, and then a second pass finds faces that cover them.
    const auto itemize = [&](bool checkCoverage) {
        std::vector<ShapingItem> items;
        UScriptCode lastScript = USCRIPT_COMMON;
        // Kept across glyphs: a counted pointer made and dropped per glyph costs two atomic operations each.
        CPtr<OCFontFace> fallbackFace;
        for (int i = 0; i < n; ++i) {
            const ShapedGlyph& g = out.glyphs[std::size_t(i)];
            const CGlyphAtts& atts = *g.GetAtts();
            ShapedGlyphInfo& info = out.info[std::size_t(i)];
            info.level = levels[std::size_t(i)];
            info.breakBefore = breaks[std::size_t(i)] != 0;
            const char32_t ch = chars[std::size_t(i)];
            info.space = g.IsSeparator() || (ch < 0x80 ? (ch == U' ' || (ch >= 9 && ch <= 13)) : u_isUWhiteSpace(UChar32(ch)));
            const CPtr<OCFontFace>& setFace = faceOf(atts);
            info.hidden = lastHidden;
            if (g.IsSeparator() || info.hidden) {
                const CPtr<OCFontFace>& face = setFace;
                info.metrics = metricsOf(atts, face.get());
                info.cluster = -1;
                info.advance = 0.0;
                if (!info.hidden && g.IsParagraphEnd() && face) {
                    // A paragraph end measures like a space (where the caret after the text sits).
                    const double scale = ShapingSizeOf(atts) / face->GetMetrics().unitsPerEm;
                    info.advance = face->GetAdvance(face->GetGlyphIndex(U' ')) * scale;
                }
                continue;
            }
            UErrorCode status = U_ZERO_ERROR;
            // ASCII needs no lookup: letters are Latin, the rest common to every script.
            UScriptCode script = ch < 0x80 ? ((ch | 0x20) >= U'a' && (ch | 0x20) <= U'z' ? USCRIPT_LATIN : USCRIPT_COMMON)
                                           : uscript_getScript(UChar32(ch), &status);
            if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED)
                script = lastScript;
            lastScript = script;
            const OCFontFace* face = setFace.get();
            if (fallbackFace)
                fallbackFace = nullptr;
            const bool emoji = g.GetKind() == CGlyph::Char && face && !face->HasColourGlyphs();
            if (emoji && !items.empty() && items.back().end == i && items.back().face && items.back().face->HasColourGlyphs()
                && ContinuesEmoji(chars, i)) {
                // A sequence stays in the colour face its emoji took.
                fallbackFace = items.back().face;
                face = fallbackFace.get();
            } else if (emoji && IsPresentedAsEmoji(chars, i)) {
                // An emoji is drawn in colour, from the colour face, even where the set's face has a plain glyph for it.
                fallbackFace = ColourEmojiFaceFor(chars[std::size_t(i)]);
                if (fallbackFace)
                    face = fallbackFace.get();
            } else if (checkCoverage && g.GetKind() == CGlyph::Char && face && !NeedsNoGlyph(chars[std::size_t(i)])
                && !face->GetGlyphIndex(chars[std::size_t(i)])) {
                // Per-character fallback: a face that covers the character, nearest to the one asked for. Marks
                // stay with the base before them.
                const UChar32 ch = UChar32(chars[std::size_t(i)]);
                const bool mark = u_getCombiningClass(ch) != 0 || u_charType(ch) == U_NON_SPACING_MARK;
                if (mark && !items.empty() && items.back().end == i)
                    fallbackFace = items.back().face;
                else
                    fallbackFace = FallbackFaceFor(chars[std::size_t(i)], atts);
                if (fallbackFace)
                    face = fallbackFace.get();
            }
            ShapingItem* last = items.empty() ? nullptr : &items.back();
            const bool small = reduced[std::size_t(i)] != 0;
            if (last && last->end == i && alikeSets.Alike(*last->atts, atts) && last->face.get() == face && last->level == levels[std::size_t(i)]
                && (last->script == script || script == USCRIPT_COMMON) && g.GetKind() == CGlyph::Char
                && out.glyphs[std::size_t(i - 1)].GetKind() == CGlyph::Char && last->reduced == small) {
                last->end = i + 1;
            } else {
                items.push_back({i, i + 1, &atts, fallbackFace ? fallbackFace : setFace, script, levels[std::size_t(i)], small});
            }
            if (!checkCoverage && g.GetKind() == CGlyph::Char)
                i = extendPlain(i, items.back());
        }
        return items;
    };

    // UTF-16 offset to glyph (-1 inside a surrogate pair).
    // Text without surrogate pairs (nearly all) has one unit per glyph and needs no table.
    const bool unitPerGlyph = unitCount == n;
    std::vector<int> unitToGlyph;
    if (!unitPerGlyph) {
        unitToGlyph.assign(text.size() + 1, -1);
        for (int i = 0; i <= n; ++i)
            unitToGlyph[std::size_t(offset[std::size_t(i)])] = i;
    }
    const auto glyphAtOrAfter = [&](int unit) {
        if (unitPerGlyph)
            return std::min(unit, n);
        while (unit < int(unitToGlyph.size()) && unitToGlyph[std::size_t(unit)] < 0)
            ++unit;
        return unit < int(unitToGlyph.size()) ? unitToGlyph[std::size_t(unit)] : n;
    };

    std::vector<OCShapedGlyph> shaped;   // one run's glyphs, the vector kept for the next run
    const auto shapeItems = [&](const std::vector<ShapingItem>& items) {
        out.clusters.clear();
        out.pieces.clear();
        out.clusters.reserve(std::size_t(n));
        out.pieces.reserve(std::size_t(n));
        out.faces.clear();
        bool missing = false;
        for (const ShapingItem& item : items) {
            const CGlyphAtts& atts = *item.atts;
            if (item.face && std::find(out.faces.begin(), out.faces.end(), item.face) == out.faces.end())
                out.faces.push_back(item.face);
            const double size = ShapingSizeOf(atts) * (item.reduced ? kSyntheticSmallCapsScale : 1.0);
            const double widthScale = atts.Get(GlyphIntSize) > 0 ? atts.GetFlat().GetAbsWidth() / double(atts.Get(GlyphIntSize)) : 1.0;
            const double letterSpace = atts.GetFlat().GetLetterSpace();
            const bool rtl = (item.level & 1) != 0;
            // Each glyph measures with its own set (sets alike in shaping may be several).
            const CGlyphAtts* metricsAtts = nullptr;
            std::uint16_t metrics = 0;
            for (int i = item.first; i < item.end; ++i) {
                const CGlyphAtts* own = out.glyphs[std::size_t(i)].GetAtts();
                if (own != metricsAtts) {
                    metricsAtts = own;
                    metrics = metricsOf(*own, item.face.get());
                }
                out.info[std::size_t(i)].metrics = metrics;
            }
            if (out.glyphs[std::size_t(item.first)].GetKind() == CGlyph::GlyphIndex) {
                // A glyph the text gives by index draws as given, with its face's advance.
                const ShapedGlyph& g = out.glyphs[std::size_t(item.first)];
                const double adv = item.face ? item.face->GetAdvance(g.GetGlyphIndex()) * size / item.face->GetMetrics().unitsPerEm * widthScale : 0.0;
                out.clusters.push_back({item.first, 1, int(out.pieces.size()), 1, item.face.get(), size, false});
                out.pieces.push_back({g.GetGlyphIndex(), 0.0, 0.0, adv});
                out.info[std::size_t(item.first)].cluster = int(out.clusters.size()) - 1;
                out.info[std::size_t(item.first)].advance = adv + letterSpace;
                continue;
            }
            OCShapeRun run;
            run.text = text;
            run.start = offset[std::size_t(item.first)];
            run.length = offset[std::size_t(item.end)] - offset[std::size_t(item.first)];
            run.direction = rtl ? OCTextDirection::RightToLeft : OCTextDirection::LeftToRight;
            const char* shortName = uscript_getShortName(item.script);
            if (shortName && item.script != USCRIPT_COMMON)
                run.script = QString::fromLatin1(shortName, 4);
            run.face = item.face;
            run.size = size;
            run.features = FeaturesOf(atts);
            OCShape(run, shaped);
            // Every shaped glyph becomes a piece, in order: the pieces are made at once and filled in.
            const std::size_t pieceBase = out.pieces.size();
            out.pieces.resize(pieceBase + shaped.size());
            ShapedPiece* const pieces = out.pieces.data() + pieceBase;
            // Clusters come in display order with monotonic values, so each one runs to the start of its
            // neighbour in text order (the next glyph's, or for right-to-left the previous one's).
            for (std::size_t k = 0; k < shaped.size();) {
                const int clusterUnit = shaped[k].cluster;
                std::size_t kEnd = k;
                while (kEnd < shaped.size() && shaped[kEnd].cluster == clusterUnit)
                    ++kEnd;
                const int itemEnd = offset[std::size_t(item.end)];
                const int endUnit = rtl ? (k > 0 ? shaped[k - 1].cluster : itemEnd) : (kEnd < shaped.size() ? shaped[kEnd].cluster : itemEnd);
                const int first = glyphAtOrAfter(clusterUnit);
                const int end = std::max(first + 1, glyphAtOrAfter(endUnit));
                ShapedCluster cluster {first, end - first, int(pieceBase + k), int(kEnd - k), item.face.get(), size, rtl};
                double pen = 0.0;
                for (std::size_t j = k; j < kEnd; ++j) {
                    const OCShapedGlyph& g = shaped[j];
                    missing = missing || (g.glyph == 0 && !NeedsNoGlyph(chars[std::size_t(std::min(first, n - 1))]));
                    pieces[j] = {g.glyph, (pen + g.xOffset) * widthScale, g.yOffset, g.xAdvance * widthScale};
                    pen += g.xAdvance;
                }
                const int index = int(out.clusters.size());
                out.clusters.push_back(cluster);
                k = kEnd;
                if (end == first + 1) {
                    // One character (most clusters): it takes the whole width unless hidden.
                    ShapedGlyphInfo& info = out.info[std::size_t(first)];
                    info.cluster = index;
                    info.advance = info.hidden ? 0.0 : pen * widthScale + letterSpace;
                    continue;
                }
                // The visible characters share the width (a ligature's tails take their part for the caret).
                int visible = 0;
                for (int c = first; c < end; ++c)
                    visible += out.info[std::size_t(c)].hidden ? 0 : 1;
                const double width = pen * widthScale + letterSpace * visible;
                const double share = visible > 1 ? width / visible : width;
                for (int c = first; c < end; ++c) {
                    ShapedGlyphInfo& info = out.info[std::size_t(c)];
                    info.cluster = index;
                    info.advance = (visible > 0 && !info.hidden) ? share : 0.0;
                    if (c > first)
                        info.breakBefore = false;
                }
            }
        }
        return missing;
    };

    if (shapeItems(itemize(false)))
        shapeItems(itemize(true));

    // A dropped cap, and any cap in the margin, stands apart from the line: the layout places it.
    const bool inMargin = out.atts->Get(ParaBoolDropCapInMargin);
    if (out.dropCap == 1 || (out.dropCap == 2 && inMargin)) {
        for (int i = 0; i < out.dropCapEnd; ++i) {
            ShapedGlyphInfo& info = out.info[std::size_t(i)];
            out.dropCapWidth += info.advance;
            info.advance = 0.0;
            info.dropCap = true;
        }
        out.dropCapDescent = out.MetricsOf(0).descent;
    }
    return out;
}

namespace {

// The label shaped in one face; `missing` names a character the face drew as the empty glyph (0 when none).
ShapedLabel ShapeLabelIn(const std::vector<CGlyph>& label, const CPtr<CGlyphAtts>& atts, const CPtr<OCFontFace>& face,
                         char32_t& missing)
{
    ShapedLabel out;
    out.atts = atts;
    out.face = face;
    out.size = ShapingSizeOf(*atts);
    missing = 0;
    const OCFaceMetrics& m = out.face->GetMetrics();
    const double scale = out.size / std::max(m.unitsPerEm, 1);
    out.ascent = m.ascent * scale;
    out.descent = m.descent * scale;
    const QString family = atts->Get(GlyphStringFace);
    double pen = 0.0;
    QString run;
    const auto flushRun = [&] {
        if (run.isEmpty())
            return;
        OCShapeRun shapeRun;
        shapeRun.text = run;
        shapeRun.face = out.face;
        shapeRun.size = out.size;
        shapeRun.direction = OCTextDirection::LeftToRight;
        shapeRun.features = FeaturesOf(*atts);
        for (const OCShapedGlyph& g : OCShape(shapeRun)) {
            out.pieces.push_back({g.glyph, pen + g.xOffset, g.yOffset, g.xAdvance});
            pen += g.xAdvance;
            const char32_t ch = g.cluster >= 0 && g.cluster < run.size() ? char32_t(run.at(g.cluster).unicode()) : 0;
            if (g.glyph == 0 && !missing && ch && !NeedsNoGlyph(ch))
                missing = ch;
        }
        run.clear();
    };
    for (const CGlyph& g : label) {
        if (g.GetKind() == CGlyph::GlyphIndex) {
            flushRun();
            const double adv = out.face->GetAdvance(g.GetGlyphIndex()) * scale;
            out.pieces.push_back({g.GetGlyphIndex(), pen, 0.0, adv});
            pen += adv;
            AppendCodePoint(out.text, g.GetChar());
            continue;
        }
        if (g.GetKind() != CGlyph::Char)
            continue;
        char32_t ch = g.GetChar();
        // Bullets given in a symbol face's private code points show as their Unicode equivalents.
        if (ch >= 0xF020 && ch <= 0xF0FF && !out.face->GetGlyphIndex(ch))
            ch = OCSymbolToUnicode(family, ch).value_or(ch);
        AppendCodePoint(run, ch);
        AppendCodePoint(out.text, ch);
    }
    flushRun();
    out.width = pen + atts->GetFlat().GetLetterSpace() * double(out.pieces.size());
    return out;
}

} // namespace

ShapedLabel ShapeLabel(const std::vector<CGlyph>& label, const CPtr<CGlyphAtts>& atts)
{
    ShapedLabel out;
    out.atts = atts;
    if (!atts)
        return out;
    const CPtr<OCFontFace> face = CLayout::FaceOf(*atts);
    if (!face)
        return out;
    char32_t missing = 0;
    out = ShapeLabelIn(label, atts, face, missing);
    // A character the label's face draws as the empty glyph (a symbol face's stand-in shapes without the bullet)
    // comes from a face that has it, as in the text itself: a label of empty glyphs reads as no list at all.
    // Glyph indices belong to the face asked for, which then stays.
    const bool byIndex = std::any_of(label.begin(), label.end(),
                                     [](const CGlyph& g) { return g.GetKind() == CGlyph::GlyphIndex; });
    if (!missing || byIndex)
        return out;
    const CPtr<OCFontFace> fallback = FallbackFaceFor(missing, *atts);
    if (!fallback || fallback == face)
        return out;
    char32_t stillMissing = 0;
    return ShapeLabelIn(label, atts, fallback, stillMissing);
}

} // namespace Lettrix
