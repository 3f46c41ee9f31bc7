#include "platform/textengine/ParagraphShaper.h"

#include "platform/fonts/FontConfig.h"
#include "platform/fonts/Shaper.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <QChar>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace Lettrix {

namespace {

// The size shaping uses for a set: sub- and superscript shrink to 58 %.
double ShapingSizeOf(const CGlyphAtts& atts)
{
    const double size = atts.Get(GlyphIntSize);
    const int script = atts.Get(GlyphIntScript);
    return (script == 1 || script == 2) ? size * 0.58 : size;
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
        if (face && face->GetGlyphIndex(ch))
            break;
        face = nullptr;
    }
    std::lock_guard guard(lock);
    faces.emplace(key, face);
    return face;
}

// Characters shaping never asks a face for.
bool NeedsNoGlyph(char32_t ch) { return ch < 0x20 || u_isUWhiteSpace(UChar32(ch)) || ch == 0x00AD || ch == 0x200D || ch == 0x200C; }

char32_t ShownChar(const CGlyph& glyph, const CGlyphAtts& atts)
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
    return features;
}

void SetMetrics(ShapedGlyphInfo& info, const OCFontFace* face, const CGlyphAtts& atts)
{
    const double size = ShapingSizeOf(atts);
    const OCFaceMetrics m = face ? face->GetMetrics() : OCFaceMetrics();
    const double scale = size / m.unitsPerEm;
    info.ascent = m.ascent * scale;
    info.descent = m.descent * scale;
    info.lineGap = m.lineGap * scale;
    info.underlineOffset = -m.underlinePosition * scale;
    info.underlineThickness = m.underlineThickness * scale;
    info.strikeOffset = m.strikePosition * scale;
    info.strikeThickness = m.strikeThickness * scale;
    const int script = atts.Get(GlyphIntScript);
    const double full = atts.Get(GlyphIntSize);
    info.shift = script == 1 ? full * 0.33 : script == 2 ? -full * 0.33 : 0.0;
}

// A run of glyphs that shapes as one call.
struct ShapingItem {
    int first = 0;
    int end = 0;
    const CGlyphAtts* atts = nullptr;
    CPtr<OCFontFace> face;
    UScriptCode script = USCRIPT_COMMON;
    std::uint8_t level = 0;
};

} // namespace

bool ShapedParagraph::Matches(const CParagraph& para, bool hidden) const
{
    return showHidden == hidden && atts == para.GetParaAtts() && glyphs == para.Glyphs();
}

ShapedParagraph ShapeParagraph(const CParagraph& para, bool showHidden)
{
    ShapedParagraph out;
    out.glyphs = para.Glyphs();
    out.atts = para.GetParaAtts();
    out.showHidden = showHidden;
    const int n = static_cast<int>(out.glyphs.size());
    out.info.resize(n);

    // The paragraph as UTF-16, with each glyph's offset.
    QString text;
    std::vector<int> offset(n + 1, 0);
    std::vector<char32_t> chars(n, 0);
    for (int i = 0; i < n; ++i) {
        offset[i] = int(text.size());
        const CGlyph& g = out.glyphs[i];
        chars[i] = ShownChar(g, *g.GetAtts());
        AppendCodePoint(text, chars[i]);
    }
    offset[n] = int(text.size());

    // Bidi levels per glyph.
    std::vector<std::uint8_t> levels(n, 0);
    {
        UErrorCode status = U_ZERO_ERROR;
        UBiDi* bidi = ubidi_openSized(int32_t(text.size()), 0, &status);
        ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), UBIDI_DEFAULT_LTR,
                      nullptr, &status);
        if (U_SUCCESS(status)) {
            out.baseLevel = ubidi_getParaLevel(bidi);
            const UBiDiLevel* unitLevels = ubidi_getLevels(bidi, &status);
            if (U_SUCCESS(status))
                for (int i = 0; i < n; ++i)
                    levels[i] = unitLevels[offset[i]];
        }
        ubidi_close(bidi);
    }

    // Line-break opportunities.
    if (UBreakIterator* breaker = LineBreaker()) {
        UErrorCode status = U_ZERO_ERROR;
        ubrk_setText(breaker, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
        if (U_SUCCESS(status)) {
            std::vector<char> atUnit(text.size() + 1, 0);
            for (int32_t b = ubrk_first(breaker); b != UBRK_DONE; b = ubrk_next(breaker))
                atUnit[b] = 1;
            for (int i = 1; i < n; ++i)
                out.info[i].breakBefore = atUnit[offset[i]] != 0;
            ubrk_setText(breaker, nullptr, 0, &status);
        }
    }

    // Shaping items: one face, set, script and level each.
    std::vector<ShapingItem> items;
    UScriptCode lastScript = USCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        const CGlyph& g = out.glyphs[i];
        const CGlyphAtts& atts = *g.GetAtts();
        ShapedGlyphInfo& info = out.info[i];
        info.level = levels[i];
        info.space = g.IsSeparator() || u_isUWhiteSpace(UChar32(chars[i]));
        info.hidden = atts.Get(GlyphBoolHidden) && !showHidden;
        if (g.IsSeparator() || info.hidden) {
            const CPtr<OCFontFace> face = CLayout::FaceOf(atts);
            SetMetrics(info, face.get(), atts);
            if (!info.hidden && g.IsParagraphEnd() && face) {
                // A paragraph end measures like a space (where the caret after the text sits).
                const double scale = ShapingSizeOf(atts) / face->GetMetrics().unitsPerEm;
                info.advance = face->GetAdvance(face->GetGlyphIndex(U' ')) * scale;
            }
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(UChar32(chars[i]), &status);
        if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED)
            script = lastScript;
        lastScript = script;
        CPtr<OCFontFace> face = CLayout::FaceOf(atts);
        if (g.GetKind() == CGlyph::Char && face && !NeedsNoGlyph(chars[i]) && !face->GetGlyphIndex(chars[i])) {
            // Per-character fallback: a face that covers the character, nearest to the one asked for. Marks and
            // joiners stay with the base before them.
            const bool mark = u_getCombiningClass(UChar32(chars[i])) != 0 || u_charType(UChar32(chars[i])) == U_NON_SPACING_MARK;
            if (mark && !items.empty() && items.back().end == i)
                face = items.back().face;
            else if (CPtr<OCFontFace> fallback = FallbackFaceFor(chars[i], atts))
                face = fallback;
        }
        ShapingItem* last = items.empty() ? nullptr : &items.back();
        if (last && last->end == i && last->atts == &atts && last->face == face && last->level == levels[i]
            && (last->script == script || script == USCRIPT_COMMON) && g.GetKind() == CGlyph::Char
            && out.glyphs[i - 1].GetKind() == CGlyph::Char) {
            last->end = i + 1;
            continue;
        }
        items.push_back({i, i + 1, &atts, face, script, levels[i]});
    }

    // Shape each item and spread each cluster's width over its characters.
    std::map<int, int> unitToGlyph;
    for (int i = 0; i < n; ++i)
        unitToGlyph[offset[i]] = i;
    for (const ShapingItem& item : items) {
        const CGlyphAtts& atts = *item.atts;
        if (item.face && std::find(out.faces.begin(), out.faces.end(), item.face) == out.faces.end())
            out.faces.push_back(item.face);
        const double size = ShapingSizeOf(atts);
        const double widthScale = atts.Get(GlyphIntSize) > 0 ? atts.GetFlat().GetAbsWidth() / double(atts.Get(GlyphIntSize)) : 1.0;
        const double letterSpace = atts.GetFlat().GetLetterSpace();
        const bool rtl = (item.level & 1) != 0;
        for (int i = item.first; i < item.end; ++i)
            SetMetrics(out.info[i], item.face.get(), atts);
        if (out.glyphs[item.first].GetKind() == CGlyph::GlyphIndex) {
            // A glyph the text gives by index draws as given, with its face's advance.
            const CGlyph& g = out.glyphs[item.first];
            ShapedCluster cluster;
            cluster.first = item.first;
            cluster.face = item.face.get();
            cluster.size = size;
            const double adv = item.face ? item.face->GetAdvance(g.GetGlyphIndex()) * size / item.face->GetMetrics().unitsPerEm * widthScale : 0.0;
            cluster.pieces.push_back({g.GetGlyphIndex(), 0.0, 0.0, adv});
            out.info[item.first].cluster = int(out.clusters.size());
            out.info[item.first].advance = adv + letterSpace;
            out.clusters.push_back(std::move(cluster));
            continue;
        }
        OCShapeRun run;
        run.text = text;
        run.start = offset[item.first];
        run.length = offset[item.end] - offset[item.first];
        run.direction = rtl ? OCTextDirection::RightToLeft : OCTextDirection::LeftToRight;
        char tag[5] = {};
        const char* shortName = uscript_getShortName(item.script);
        if (shortName && item.script != USCRIPT_COMMON) {
            std::strncpy(tag, shortName, 4);
            run.script = QString::fromLatin1(tag);
        }
        run.face = item.face;
        run.size = size;
        run.features = FeaturesOf(atts);
        const std::vector<OCShapedGlyph> shaped = OCShape(run);
        // Group the glyphs by cluster (display order), then find the characters each cluster covers.
        std::vector<std::pair<int, std::vector<const OCShapedGlyph*>>> groups;
        for (const OCShapedGlyph& s : shaped) {
            if (groups.empty() || groups.back().first != s.cluster)
                groups.push_back({s.cluster, {}});
            groups.back().second.push_back(&s);
        }
        std::vector<int> starts;
        for (const auto& g : groups)
            starts.push_back(g.first);
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (const auto& [clusterUnit, glyphs] : groups) {
            const auto it = std::upper_bound(starts.begin(), starts.end(), clusterUnit);
            const int endUnit = it == starts.end() ? offset[item.end] : *it;
            const auto firstIt = unitToGlyph.lower_bound(clusterUnit);
            const auto endIt = unitToGlyph.lower_bound(endUnit);
            if (firstIt == unitToGlyph.end())
                continue;
            const int first = firstIt->second;
            const int end = endIt == unitToGlyph.end() ? n : endIt->second;
            ShapedCluster cluster;
            cluster.first = first;
            cluster.count = std::max(1, end - first);
            cluster.face = item.face.get();
            cluster.size = size;
            cluster.rtl = rtl;
            double pen = 0.0;
            for (const OCShapedGlyph* s : glyphs) {
                cluster.pieces.push_back({s->glyph, (pen + s->xOffset) * widthScale, s->yOffset, s->xAdvance * widthScale});
                pen += s->xAdvance;
            }
            const int index = int(out.clusters.size());
            // The visible characters share the width (a ligature's tails take their part for the caret).
            int visible = 0;
            for (int k = first; k < first + cluster.count; ++k)
                visible += out.info[k].hidden ? 0 : 1;
            const double width = pen * widthScale + letterSpace * visible;
            for (int k = first; k < first + cluster.count; ++k) {
                out.info[k].cluster = index;
                out.info[k].advance = (visible > 0 && !out.info[k].hidden) ? width / visible : 0.0;
                if (k > first)
                    out.info[k].breakBefore = false;
            }
            out.clusters.push_back(std::move(cluster));
        }
    }
    return out;
}

} // namespace Lettrix
