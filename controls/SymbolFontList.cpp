/*
 * Picks one face file per font family and reads cell metrics and character tables from it.
 * EnumerateInstalled reduces fontconfig's faces to one per family and adds them in name order;
 * SetFaceName looks in that installed list first and asks fontconfig only for names it lacks. An
 * item keeps a file and an index rather than an open face, so measuring and loading a table each
 * open the face anew.
 */
#include "controls/SymbolFontList.h"

#include "platform/fonts/Font.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontFace.h"
#include "platform/fonts/UnicodeCMap.h"
#include "text/FontCharSet.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr int kRegularWeight = 400;
constexpr int kSymbolCharset = 2;
constexpr int kWesternCharset = 0;
constexpr char32_t kLastBmp = 0xFFFF;

// How far a face is from the regular one of its family: slant first, then weight.
int DistanceFromRegular(const OCFaceMatch& face)
{
    // The 10000 outweighs ordinary weight differences: an upright face of weight 900 scores 500
    // and an italic one of weight 400 scores 10000, so the upright one wins.
    return (face.italic ? 10000 : 0) + std::abs(face.weight - kRegularWeight);
}

} // namespace

FontListItem::FontListItem(QString faceName, QString file, int index)
    : m_faceName(std::move(faceName)), m_file(std::move(file)), m_index(index)
{
}

bool FontListItem::SetFaceName(const QString& faceName)
{
    m_faceName = faceName;
    // Everything tied to the old name goes first, so a name that cannot be resolved does not keep
    // the former face's file or metrics.
    m_file.clear();
    m_index = 0;
    m_measured = false;
    m_metrics = {};
    if (const FontListItem* installed = FontList::Installed().Find(faceName)) {
        m_file = installed->m_file;
        m_index = installed->m_index;
        return true;
    }
    for (const OCFaceMatch& match : OCFontConfig::Match(faceName, kRegularWeight, false)) {
        // Without the family, the match is only a substitute; stopping here leaves the file empty,
        // so HasFace answers false.
        if (!match.familyFound)
            break;
        m_file = match.file;
        m_index = match.index;
        break;
    }
    return true;
}

CPtr<OCFontFace> FontListItem::OpenFace() const
{
    if (m_file.isEmpty())
        return {};
    return OCFontFace::Open(m_file, m_index);
}

const FontListItem::Metrics& FontListItem::GetMetrics() const
{
    if (m_measured)
        return m_metrics;
    // Set before the face is opened, so one that cannot be opened is tried once and keeps its
    // zeros.
    m_measured = true;
    const CPtr<OCFontFace> face = OpenFace();
    if (!face)
        return m_metrics;
    const OCFaceMetrics& metrics = face->GetMetrics();
    m_metrics.height = metrics.ascent + metrics.descent;
    m_metrics.ascent = metrics.ascent;
    m_metrics.unitsPerEm = metrics.unitsPerEm;
    // A face can hold 65535 glyphs, whose advances may add up to more than an int holds.
    long long sum = 0;
    int counted = 0;
    for (int glyph = 0; glyph < face->GetGlyphCount(); ++glyph) {
        const int advance = face->GetAdvance(unsigned(glyph));
        // Glyphs without an advance would pull the mean down: 500, 0 and 700 give 600 here, not
        // 400.
        if (advance <= 0)
            continue;
        m_metrics.maxCharWidth = std::max(m_metrics.maxCharWidth, advance);
        sum += advance;
        ++counted;
    }
    m_metrics.aveCharWidth = counted ? int(sum / counted) : 0;
    return m_metrics;
}

bool FontListItem::LoadCharacterTable(CFontCharSet& table, OCTrueTypeUnicodeCMap& map, bool* mapLoaded) const
{
    table.SetRangeCount(0);
    if (mapLoaded)
        *mapLoaded = false;
    const CPtr<OCFontFace> face = OpenFace();
    if (!face) {
        // Drops whatever an earlier font left in the caller's map.
        map = OCTrueTypeUnicodeCMap();
        return false;
    }
    const bool loaded = map.Load(*face);
    if (mapLoaded)
        *mapLoaded = loaded;
    std::vector<std::pair<char32_t, char32_t>> ranges;
    if (OCGetFontUnicodeRanges(*face, &ranges) > 0) {
        // The grid holds 16-bit code points: ranges above them go, one across the limit is cut.
        std::vector<CFontCharSet::Range> kept;
        // For example, 0xFF00 to 0x1F600 is kept as 0xFF00 to 0xFFFF, while a range starting at
        // 0x10000 is dropped.
        for (const auto& [first, last] : ranges)
            if (first <= kLastBmp)
                kept.push_back({char16_t(first), char16_t(std::min(last, kLastBmp))});
        table.SetRangeCount(int(kept.size()));
        for (int i = 0; i < int(kept.size()); ++i)
            table.SetRange(i, kept[i].first, kept[i].last);
    }
    // Also reached when every range lay above the 16-bit limit.
    if (table.GetRanges().empty())
        table.BuildFromCodePage(OCFont::CharsetToCodePage(face->IsSymbolFont() ? kSymbolCharset : kWesternCharset));
    table.CleanRanges();
    return true;
}

bool FontList::Add(const FontListItem& item)
{
    if (Find(item.GetFaceName()))
        return false;
    m_items.push_back(item);
    return true;
}

const FontListItem* FontList::Find(const QString& faceName) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const FontListItem& item) { return item.GetFaceName() == faceName; });
    // The pointer leads into m_items, so an Add that grows the vector invalidates it.
    return found == m_items.end() ? nullptr : &*found;
}

void FontList::EnumerateInstalled()
{
    std::map<QString, OCFaceMatch> nearest;
    for (const OCFaceMatch& face : OCFontConfig::ListFaces()) {
        if (face.family.isEmpty())
            continue;
        const auto found = nearest.find(face.family);
        // Strictly nearer only: on a tie the face listed first stays.
        if (found == nearest.end() || DistanceFromRegular(face) < DistanceFromRegular(found->second))
            nearest[face.family] = face;
    }
    for (const auto& [family, face] : nearest)
        Add(FontListItem(family, face.file, face.index));
}

FontList& FontList::Installed()
{
    static FontList list;
    return list;
}
