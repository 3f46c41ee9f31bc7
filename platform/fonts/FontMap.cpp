#include "platform/fonts/FontMap.h"

#include "platform/fonts/FontConfig.h"

#include <algorithm>

namespace {

bool FontMapIsBold(const LOGFONTW& font) { return font.lfWeight >= 600; }

} // namespace

QString OCMappedFont::GetFullFace() const
{
    QString style;
    if (FontMapIsBold(m_font))
        style = QStringLiteral("Bold");
    if (m_font.lfItalic)
        style += style.isEmpty() ? QStringLiteral("Italic") : QStringLiteral(" Italic");
    const QString face = GetFaceName();
    return style.isEmpty() ? face : face + QLatin1Char(' ') + style;
}

bool OCMappedFont::IsSameFace(const LOGFONTW& font) const
{
    return GetFaceName().compare(OCLogFontFaceName(font), Qt::CaseInsensitive) == 0
           && FontMapIsBold(m_font) == FontMapIsBold(font) && (m_font.lfItalic != 0) == (font.lfItalic != 0);
}

void OCMappedFonts::Add(const OCMappedFont& font, bool atFront)
{
    m_substitutes.insert(atFront ? m_substitutes.begin() : m_substitutes.end(), font);
}

void OCMappedFonts::Delete(int i)
{
    if (i >= 0 && i < GetSize())
        m_substitutes.erase(m_substitutes.begin() + i);
}

void OCMappedFonts::MoveBy(int i, int step)
{
    if (i < 0 || i >= GetSize())
        return;
    const int to = std::clamp(i + step, 0, GetSize() - 1);
    if (to > i)
        std::rotate(m_substitutes.begin() + i, m_substitutes.begin() + i + 1, m_substitutes.begin() + to + 1);
    else if (to < i)
        std::rotate(m_substitutes.begin() + to, m_substitutes.begin() + i, m_substitutes.begin() + i + 1);
}

void OCMappedFonts::AddDefault()
{
    const LOGFONTW& requested = m_requested.GetLogFont();
    const OCFontResolution resolution = OCResolveFont(requested);
    if (!resolution.face || Find(resolution.font) >= 0)
        return;
    Add(OCMappedFont(resolution.font));
}

int OCMappedFonts::Find(const LOGFONTW& font) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_substitutes[size_t(i)].IsSameFace(font))
            return i;
    return -1;
}

bool OCFontMap::IsInstalled(const LOGFONTW& font) { return OCFontConfig::IsInstalled(OCLogFontFaceName(font)); }

OCMappedFonts& OCFontMap::GetMap(const LOGFONTW& font, const Panose* panose)
{
    for (Entry& entry : m_entries)
        if (entry.fonts.GetRequested().IsSameFace(font))
            return entry.fonts;
    Entry entry;
    entry.fonts = OCMappedFonts(OCMappedFont(font, IsInstalled(font) ? 0 : OCMappedFont::kMissing));
    if (panose)
        entry.panose = *panose;
    if (entry.fonts.GetRequested().GetState() == OCMappedFont::kMissing)
        entry.fonts.AddDefault();
    m_entries.push_back(std::move(entry));
    return m_entries.back().fonts;
}

const OCMappedFonts* OCFontMap::Find(const LOGFONTW& font) const
{
    for (const Entry& entry : m_entries)
        if (entry.fonts.GetRequested().IsSameFace(font))
            return &entry.fonts;
    return nullptr;
}

void OCFontMap::Remove(int i)
{
    if (i >= 0 && i < GetSize())
        m_entries.erase(m_entries.begin() + i);
}

OCFontResolution OCFontMap::Resolve(const LOGFONTW& font) const
{
    const OCMappedFonts* entry = Find(font);
    if (!entry || IsInstalled(font))
        return OCResolveFont(font);
    for (int i = 0; i < entry->GetSize(); ++i) {
        const LOGFONTW& substitute = entry->GetAt(i).GetLogFont();
        const QString family = OCLogFontFaceName(substitute);
        if (!OCFontConfig::IsInstalled(family))
            continue;
        LOGFONTW request = font;
        request.lfWeight = substitute.lfWeight;
        request.lfItalic = substitute.lfItalic;
        OCFontResolution resolution = OCResolveFontFamily(request, family);
        if (!resolution.face)
            continue;
        // The substitute is the user's choice, but the face asked for is still not there.
        resolution.missing = true;
        resolution.mapSymbols = font.lfCharSet == 2 && !resolution.face->IsSymbolFont();
        return resolution;
    }
    return OCResolveFont(font);
}
