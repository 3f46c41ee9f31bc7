/*
 * Turns one catalogue node into the description of a pack and answers questions about price and
 * counts from it. ReadCatalogueEntry takes in what it can, with substitutes for a missing name,
 * tags or time, and only its result tells whether the entry was complete. Numbers go through one
 * reader that lowers a shared flag on bad text, times through a parser that tries a list of
 * formats.
 */
#include "assets/RemoteAssetPack.h"

#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QLocale>
#include <QTimeZone>

namespace {

constexpr int kFirstCatalogueYear = 1900;

std::optional<QString> CatalogueText(IClassProperty* node, const char* name)
{
    CVariant value;
    // An absent value gives none, one that is present but empty gives an empty text;
    // ReadCatalogueEntry needs the difference to notice missing fields.
    if (!node->GetValue(name, value))
        return std::nullopt;
    return value.ToString();
}

// Absent: unchanged and false; present: true, with ok false when it is no unsigned 32-bit number.
bool ReadCatalogueNumber(IClassProperty* node, const char* name, quint32& number, bool& ok)
{
    const std::optional<QString> text = CatalogueText(node, name);
    if (!text)
        return false;
    bool parsed = false;
    // Base 10 is fixed, so "010" is 10. Text such as "-1" or "4294967296" does not parse and
    // leaves number as it was; ok is only ever lowered, so one flag can gather the outcome of many
    // calls.
    const uint value = text->trimmed().toUInt(&parsed, 10);
    if (parsed)
        number = value;
    else
        ok = false;
    return true;
}

} // namespace

CRemoteAssetPack::CRemoteAssetPack(AssetPackDesigner* designer) : m_designer(designer)
{
    SetExcludeFirstLayout(false);
}

std::optional<QDateTime> CRemoteAssetPack::ParseCatalogueTime(const QString& text)
{
    // Tried in this order until one fits the whole text. The day comes first in each, so
    // "03/04/2011" is 3 April; a format without a time gives midnight.
    static const char* const kFormats[] = {
        "dd/MM/yyyy HH:mm:ss", "d/M/yyyy H:mm:ss", "dd/MM/yyyy HH:mm", "d/M/yyyy H:mm", "dd/MM/yyyy",
        "d/M/yyyy",            "dd-MM-yyyy HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd MMMM yyyy HH:mm:ss", "dd MMMM yyyy",
        "d MMM yyyy HH:mm:ss", "d MMM yyyy",
    };
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The fixed locale keeps English month names readable whatever language the system is set to.
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    QDateTime time;
    for (const char* format : kFormats) {
        time = british.toDateTime(trimmed, QString::fromLatin1(format));
        if (time.isValid())
            break;
    }
    if (!time.isValid())
        return std::nullopt;
    // A text such as "01/01/1899" therefore gives the start of 1970, which is a valid time and not
    // a failed read.
    if (time.date().year() < kFirstCatalogueYear)
        return QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    // The text names no zone and is read as local time: on a machine one hour ahead of UTC,
    // 10:00:00 becomes 09:00:00.
    return time.toUTC();
}

bool CRemoteAssetPack::ReadCatalogueEntry(IClassProperty* node)
{
    if (!node)
        return false;
    const std::optional<QString> name = CatalogueText(node, "name");
    SetName(name.value_or(QString()));
    const std::optional<QString> tags = CatalogueText(node, "tags");
    SetTagsFromString(tags.value_or(QString()), QStringLiteral(","));

    const std::optional<QString> timestamp = CatalogueText(node, "timestamp");
    const std::optional<QDateTime> time = timestamp ? ParseCatalogueTime(*timestamp) : std::nullopt;
    // The current time stands in for a timestamp that is missing or does not read. The result
    // below asks only whether the text was there, so an unreadable one does not fail the entry.
    SetFileTime(time.value_or(QDateTime::currentDateTimeUtc()));

    bool numbersRead = true;
    const bool hasId = ReadCatalogueNumber(node, "id", m_id, numbersRead);
    const bool hasCost = ReadCatalogueNumber(node, "cost", m_cost, numbersRead);
    const std::optional<QString> baseUrl = CatalogueText(node, "baseUrl");
    if (baseUrl)
        m_baseUrl = *baseUrl;

    const std::pair<const char*, quint32*> counts[] = {
        {"backgroundCount", &m_backgroundCount}, {"brushCount", &m_brushCount},
        {"graphicStyleCount", &m_graphicStyleCount}, {"frameCount", &m_frameCount},
        {"layoutCount", &m_layoutCount},         {"letterCount", &m_letterCount},
        {"materialCount", &m_materialCount},     {"paletteCount", &m_paletteCount},
        {"scrapCount", &m_scrapCount},           {"swatchCount", &m_swatchCount},
        {"stencilCount", &m_stencilCount},
    };
    // The return value is ignored because a count may be absent and then keeps its value, 0 in a
    // new pack. A count that is present but malformed still lowers numbersRead and fails the
    // entry.
    for (const auto& [key, count] : counts)
        ReadCatalogueNumber(node, key, *count, numbersRead);

    // The name addresses the pack's previews in the download cache and on the web.
    return name && tags && timestamp && hasId && hasCost && baseUrl && numbersRead && HasUsableName();
}

quint32 CRemoteAssetPack::GetCatalogueCount(AssetType type) const
{
    switch (type) {
    case AssetType::Scrap: return m_scrapCount;
    case AssetType::Background: return m_backgroundCount;
    case AssetType::Frame: return m_frameCount;
    case AssetType::Material: return m_materialCount;
    case AssetType::Letter: return m_letterCount;
    case AssetType::Layout: return m_layoutCount;
    case AssetType::Brush: return m_brushCount;
    case AssetType::Palette: return m_paletteCount;
    case AssetType::GraphicStyle: return m_graphicStyleCount;
    case AssetType::Stencil: return m_stencilCount;
    default: return 0;
    }
}

QString CRemoteAssetPack::GetLabel() const
{
    return GetName() + (IsFree() ? QStringLiteral(" [Free]") : QStringLiteral(" [Shop]"));
}

CPtr<OrvexGDI::MipMap> CRemoteAssetPack::GetMipMapPreview(bool)
{
    // Null whatever the flag says, so callers must be ready for a pack without a mip map.
    return nullptr;
}

CPtr<OrvexGDI::CLtBitmap> CRemoteAssetPack::GetPackPreview()
{
    const QSize serviceSize(0, 0);
    return GetOnlinePackPreview(nullptr, &serviceSize);
}
