/*
 * Turns a requested LOGFONTW into an open font face and records what was really chosen.
 * OCFontConfig proposes candidates for a family, weight and slant, and the first file that opens
 * wins. OCFont resolves once, in its constructor, through the font map if it is given one; its
 * getters then read the resolved face, and return empty or default values when no face could be
 * opened.
 */
#include "platform/fonts/Font.h"

#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontMap.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kSymbolCharset = 2;

bool FontIsDialogFace(const QString& face)
{
    return face.isEmpty() || face.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0
           || face.compare(QLatin1String("MS Shell Dlg 2"), Qt::CaseInsensitive) == 0;
}

// Zero or less means no preference and becomes 400; other values are limited to 1000, so 1500
// gives 1000.
int FontWeightOf(const LOGFONTW& font) { return font.lfWeight <= 0 ? 400 : std::clamp(int(font.lfWeight), 1, 1000); }

} // namespace

QString OCLogFontFaceName(const LOGFONTW& font)
{
    size_t n = 0;
    // A name may fill the whole array without a terminator, so the bound is tested before the
    // character.
    while (n < std::size(font.lfFaceName) && font.lfFaceName[n])
        ++n;
    return QString::fromUtf16(font.lfFaceName, qsizetype(n));
}

void OCSetLogFontFaceName(LOGFONTW& font, const QString& face)
{
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    // One place is kept back for the terminator, so a longer name is cut off.
    const qsizetype n = std::min<qsizetype>(face.size(), qsizetype(std::size(font.lfFaceName)) - 1);
    for (qsizetype i = 0; i < n; ++i)
        font.lfFaceName[i] = face[i].unicode();
}

LOGFONTW OCMakeLogFont(const QString& face, int weight, bool italic, int height)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.lfCharSet = 1;
    OCSetLogFontFaceName(font, face);
    return font;
}

// Shared with the font map, which resolves its substitutes the same way.
OCFontResolution OCResolveFontFamily(const LOGFONTW& font, const QString& family)
{
    OCFontResolution resolution;
    // Starting from the request keeps its height and charset, and leaves name and weight as asked
    // when no candidate opens.
    resolution.font = font;
    const int weight = FontWeightOf(font);
    const bool italic = font.lfItalic != 0;
    const std::vector<OCFaceMatch> matches = OCFontConfig::Match(family, weight, italic);
    for (const OCFaceMatch& match : matches) {
        CPtr<OCFontFace> face = OCFontFace::Open(match.file, match.index, match.syntheticBold, match.syntheticItalic);
        if (!face)
            continue;   // a file FreeType refuses: the next candidate stands in
        resolution.face = std::move(face);
        // A face of another family may stand in; the font then counts as missing although it can
        // be used.
        resolution.missing = !match.familyFound;
        OCSetLogFontFaceName(resolution.font, match.family);
        // With 700 asked and a 400 file, synthetic bold reports 700; without it the file's own 400
        // is reported.
        resolution.font.lfWeight = match.syntheticBold ? weight : match.weight;
        resolution.font.lfItalic = (match.italic || match.syntheticItalic) ? 1 : 0;
        break;
    }
    if (!resolution.face)
        resolution.missing = true;
    resolution.mapSymbols = font.lfCharSet == kSymbolCharset && (!resolution.face || !resolution.face->IsSymbolFont());
    return resolution;
}

OCFontResolution OCResolveFont(const LOGFONTW& font)
{
    const QString name = OCLogFontFaceName(font);
    if (!FontIsDialogFace(name))
        return OCResolveFontFamily(font, name);
    // The dialog faces are whatever the desktop's sans-serif face is: never missing.
    OCFontResolution resolution = OCResolveFontFamily(font, QStringLiteral("sans-serif"));
    resolution.missing = !resolution.face;
    return resolution;
}

OCFont::OCFont(const LOGFONTW& font, const OCFontMap* map)
    : m_requested(font), m_resolution(map ? map->Resolve(font) : OCResolveFont(font))
{
}

QString OCFont::GetFile() const { return m_resolution.face ? m_resolution.face->GetFile() : QString(); }

QString OCFont::GetFullName() const { return m_resolution.face ? m_resolution.face->GetFullName() : QString(); }

OCFaceMetrics OCFont::GetMetrics() const { return m_resolution.face ? m_resolution.face->GetMetrics() : OCFaceMetrics(); }

int OCFont::GetNativeWeight(int i, int& weight, bool& italic) const
{
    if (!m_resolution.face || i < 0)
        return 0;
    // The index runs over the family that was resolved, which may differ from the one requested.
    // Callers can count up from 0 until 0 is returned; weight and italic are then left unchanged.
    const std::vector<OCFaceMatch> faces = OCFontConfig::ListFaces(m_resolution.face->GetFamily());
    if (i >= int(faces.size()))
        return 0;
    weight = faces[size_t(i)].weight;
    italic = faces[size_t(i)].italic;
    return 1;
}

bool OCFont::IsNativeWeight(int weight, bool italic) const
{
    if (!m_resolution.face)
        return false;
    const std::vector<OCFaceMatch> faces = OCFontConfig::ListFaces(m_resolution.face->GetFamily());
    // Needs an exact match of both: in a family with 400 and 700, weight 600 is not native.
    return std::any_of(faces.begin(), faces.end(),
                       [&](const OCFaceMatch& f) { return f.weight == weight && f.italic == italic; });
}

int OCFont::CharsetToCodePage(int charset)
{
    static constexpr std::pair<int, int> kCodePages[] = {
        {0, 1252},   {2, 42},     {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
    };
    for (const auto& [set, page] : kCodePages)
        if (set == charset)
            return page;
    // A charset outside the table has no code page here: 238 gives 1250, but 1, which
    // OCMakeLogFont sets, gives 0.
    return 0;
}
