/*
 * Remembers an ordered list of substitutes for each requested face and uses it to resolve fonts
 * that are not installed. GetMap creates an entry on the first request and gives a missing face
 * default substitutes; Resolve takes the first substitute that is installed and yields a face, and
 * otherwise falls back to the general resolution. Faces are matched by name, boldness and slant
 * only, so requests that differ just in size share an entry. The map is stored as a property tree,
 * which ToArchive and FromArchive wrap in a compressed archive.
 */
#include "platform/fonts/FontMap.h"

#include "platform/fonts/FontConfig.h"
#include "platform/fonts/PanoseMapper.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

// Weights count only as bold or not: 400 and 500 are the same face to IsSameFace, while 500 and
// 600 are not.
bool FontMapIsBold(const LOGFONTW& font) { return font.lfWeight >= 600; }

} // namespace

// Builds names such as "Arial", "Arial Italic" or "Arial Bold Italic"; a regular face gets no
// style word.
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
    // lfItalic is compared as zero or nonzero, because different nonzero values all mean italic.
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
    // The target is clamped, so a step too large moves the substitute to the end of the list. The
    // entries between shift by one and keep their order: moving index 1 by +2 in A, B, C, D gives
    // A, C, D, B, and moving index 2 by -5 gives C, A, B, D.
    const int to = std::clamp(i + step, 0, GetSize() - 1);
    if (to > i)
        std::rotate(m_substitutes.begin() + i, m_substitutes.begin() + i + 1, m_substitutes.begin() + to + 1);
    else if (to < i)
        std::rotate(m_substitutes.begin() + to, m_substitutes.begin() + i, m_substitutes.begin() + i + 1);
}

// Adds up to two substitutes, in order of preference: the nearest family by PANOSE, when a
// classification is given, then whatever the general resolution finds. Find keeps a face already
// in the list from being added twice.
void OCMappedFonts::AddDefault(const std::array<std::uint8_t, 10>* panose)
{
    const LOGFONTW& requested = m_requested.GetLogFont();
    if (panose) {
        const std::optional<OCPanoseMapper::Face> nearest =
            OCPanoseMapper::Instance().FindNearest(*panose, requested.lfItalic != 0);
        if (nearest) {
            // Starting from the requested font keeps its size, weight and slant; only the family
            // name changes.
            LOGFONTW font = requested;
            OCSetLogFontFaceName(font, nearest->family);
            if (Find(font) < 0)
                Add(OCMappedFont(font));
        }
    }
    const OCFontResolution resolution = OCResolveFont(requested);
    if (!resolution.face || Find(resolution.font) >= 0)
        return;
    Add(OCMappedFont(resolution.font));
}

// Returns the first match, or -1 when no substitute has this face.
int OCMappedFonts::Find(const LOGFONTW& font) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_substitutes[size_t(i)].IsSameFace(font))
            return i;
    return -1;
}

bool OCFontMap::IsInstalled(const LOGFONTW& font) { return OCFontConfig::IsInstalled(OCLogFontFaceName(font)); }

// The panose is used only when the entry is created; for a face already in the map it is ignored.
// An installed face gets an entry without substitutes. The entries live in a std::list, so the
// returned reference stays valid as others are added, until its own entry is removed or ReadFrom
// replaces the map.
OCMappedFonts& OCFontMap::GetMap(const LOGFONTW& font, const Panose* panose)
{
    for (Entry& entry : m_entries)
        if (entry.fonts.GetRequested().IsSameFace(font))
            return entry.fonts;
    Entry entry;
    entry.fonts = OCMappedFonts(OCMappedFont(font, IsInstalled(font) ? 0 : OCMappedFont::kMissing));
    if (panose)
        entry.panose = *panose;
    // The defaults must be added before the entry is moved into the list, as the local object is
    // not used after that.
    if (entry.fonts.GetRequested().GetState() == OCMappedFont::kMissing)
        entry.fonts.AddDefault(panose);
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

// An index out of range is ignored here, whereas GetAt throws because it has no entry to refer to.
void OCFontMap::Remove(int i)
{
    if (i >= 0 && i < GetSize())
        m_entries.erase(std::next(m_entries.begin(), i));
}

const OCMappedFonts& OCFontMap::GetAt(int i) const
{
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("OCFontMap::GetAt");
    return std::next(m_entries.begin(), i)->fonts;
}

OCFontResolution OCFontMap::Resolve(const LOGFONTW& font) const
{
    const OCMappedFonts* entry = Find(font);
    // An installed face takes precedence over its entry, so substitutes chosen while it was
    // missing stop applying once it is installed, without being deleted.
    if (!entry || IsInstalled(font))
        return OCResolveFont(font);
    for (int i = 0; i < entry->GetSize(); ++i) {
        const LOGFONTW& substitute = entry->GetAt(i).GetLogFont();
        const QString family = OCLogFontFaceName(substitute);
        // Substitutes are tried in list order, and one that is not installed here is passed over
        // rather than ending the search.
        if (!OCFontConfig::IsInstalled(family))
            continue;
        // Size and the other fields stay as requested; only weight and slant come from the
        // substitute. A missing regular face mapped to a bold one is therefore drawn bold at the
        // requested size.
        LOGFONTW request = font;
        request.lfWeight = substitute.lfWeight;
        request.lfItalic = substitute.lfItalic;
        OCFontResolution resolution = OCResolveFontFamily(request, family);
        if (!resolution.face)
            continue;
        // The substitute is the user's choice, but the face asked for is still not there.
        resolution.missing = true;
        // Symbol mapping is wanted only when the request has charset 2 and the substitute lacks a
        // symbol cmap of its own.
        resolution.mapSymbols = font.lfCharSet == 2 && !resolution.face->IsSymbolFont();
        return resolution;
    }
    return OCResolveFont(font);
}

// ---- Stored form ----

namespace {

const QLatin1String kFontMapClass("OCFontMap");
const QLatin1String kFontMapFork("document");
constexpr const char* kFontMapEntry = "Entry";
constexpr const char* kFontMapRequested = "Requested";
constexpr const char* kFontMapSubstitute = "Substitute";
// Far beyond any real map; a larger stored list is not ours.
constexpr size_t kMostFontMapEntries = 100000;

void writeMappedFont(IClassProperty& node, const OCMappedFont& font)
{
    const LOGFONTW& lf = font.GetLogFont();
    node.AddAttribute("Face", OCLogFontFaceName(lf));
    node.PutValue("Weight", qint32(lf.lfWeight));
    node.PutValue("Italic", lf.lfItalic != 0);
    node.PutValue("CharSet", qint32(lf.lfCharSet));
    // State is left out when 0, which is also what readMappedFont assumes when the value is
    // absent.
    if (font.GetState() != 0)
        node.PutValue("State", qint32(font.GetState()));
}

qint32 readFontMapInt(const IClassProperty& node, const char* name, qint32 fallback)
{
    CVariant value;
    // ToInt32 gets a separate variable, so the fallback is returned intact whether the value is
    // absent or does not convert.
    qint32 number = fallback;
    if (node.GetValue(name, value) && value.ToInt32(number))
        return number;
    return fallback;
}

// False when the node names no face.
bool readMappedFont(const IClassProperty& node, OCMappedFont& font)
{
    CVariant face;
    if (!node.GetValue("Face", face) || face.ToString().isEmpty())
        return false;
    // Stored numbers are limited before use. Clamping matters most for the charset, which is
    // narrowed to a byte: 300 becomes 255, where a plain cast would give 44.
    const qint32 weight = std::clamp(readFontMapInt(node, "Weight", 400), 0, 1000);
    LOGFONTW lf = OCMakeLogFont(face.ToString(), weight, readFontMapInt(node, "Italic", 0) != 0);
    lf.lfCharSet = BYTE(std::clamp(readFontMapInt(node, "CharSet", 0), 0, 255));
    // A stored state other than kMissing is read as 0.
    font = OCMappedFont(lf, readFontMapInt(node, "State", 0) == OCMappedFont::kMissing ? OCMappedFont::kMissing : 0);
    return true;
}

QString panoseText(const OCFontMap::Panose& panose)
{
    QStringList parts;
    for (const std::uint8_t value : panose)
        parts << QString::number(value);
    return parts.join(QLatin1Char(' '));
}

// Accepts any number of parts: missing ones stay 0, those past the tenth are ignored and text that
// is no number counts as 0. "2 11 300" gives 2, 11, 255 and seven zeros.
OCFontMap::Panose panoseFrom(const QString& text)
{
    OCFontMap::Panose panose {};
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (size_t i = 0; i < panose.size() && i < size_t(parts.size()); ++i)
        panose[i] = std::uint8_t(std::clamp(parts[qsizetype(i)].toInt(), 0, 255));
    return panose;
}

} // namespace

void OCFontMap::WriteTo(IClassProperty& node) const
{
    node.WriteClass(kFontMapClass);
    for (const Entry& entry : m_entries) {
        IClassProperty* item = node.PutChild(kFontMapEntry);
        writeMappedFont(*item->PutChild(kFontMapRequested), entry.fonts.GetRequested());
        // An all-zero classification carries no information, so no attribute is written for it.
        if (entry.panose != Panose {})
            item->AddAttribute("Panose", panoseText(entry.panose));
        // Substitutes are written in list order, which is their order of preference in Resolve.
        for (int i = 0; i < entry.fonts.GetSize(); ++i)
            writeMappedFont(*item->PutChild(kFontMapSubstitute), entry.fonts.GetAt(i));
    }
}

// Returns false for a node of another class or with too many entries. An entry whose requested
// face cannot be read is skipped and the rest still load.
bool OCFontMap::ReadFrom(const IClassProperty& node)
{
    QString className;
    if (!node.ReadClass(className) || className != kFontMapClass)
        return false;
    std::vector<IClassProperty*> items;
    node.GetItems(kFontMapEntry, items);
    if (items.size() > kMostFontMapEntries)
        return false;
    // Entries are collected in a local list and moved into the map at the end, so a refused node
    // leaves the present map as it was.
    std::list<Entry> entries;
    for (const IClassProperty* item : items) {
        const IClassProperty* requestedNode = item->GetChild(kFontMapRequested);
        OCMappedFont requested;
        if (!requestedNode || !readMappedFont(*requestedNode, requested))
            continue;
        Entry entry;
        entry.fonts = OCMappedFonts(requested);
        CVariant panose;
        if (item->GetValue("Panose", panose))
            entry.panose = panoseFrom(panose.ToString());
        std::vector<IClassProperty*> substitutes;
        item->GetItems(kFontMapSubstitute, substitutes);
        for (const IClassProperty* substituteNode : substitutes) {
            OCMappedFont substitute;
            // A substitute without a face name is dropped, while the others of the entry keep
            // their order.
            if (readMappedFont(*substituteNode, substitute))
                entry.fonts.Add(substitute);
        }
        entries.push_back(std::move(entry));
    }
    m_entries = std::move(entries);
    return true;
}

// Returns an empty array when any step fails.
QByteArray OCFontMap::ToArchive() const
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    WriteTo(*session->GetFork(kFontMapFork, true));
    QByteArray bytes;
    OCCompressionArchive archive;
    // The steps run from left to right and stop at the first failure. The archive is closed before
    // bytes is returned, so that the result is complete.
    if (!archive.NewArchive(&bytes) || XMLSaveAllUsedForksToArchive(session.get(), &archive) < 0
        || !archive.CloseArchive())
        return QByteArray();
    return bytes;
}

bool OCFontMap::FromArchive(const QByteArray& bytes)
{
    if (!OCCompressionArchive::IsArchiveData(bytes))
        return false;
    OCCompressionArchive archive;
    if (!archive.OpenArchive(bytes))
        return false;
    // The session is held until ReadFrom has finished with the fork obtained through it. A failure
    // at any step returns false with the map unchanged.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    const IClassProperty* fork = GetFromXMLInArchive(session.get(), kFontMapFork, &archive);
    return fork && ReadFrom(*fork);
}
