/*
 * Describes one picture format: its identity, the settings an export starts from and the pixel
 * formats it can be written in. Settings and capabilities are chosen by comparing the GUID with
 * known formats, with general defaults for the rest; the vector flag plays a part in the settings
 * alone. Two helpers fit thumbnails and build file-dialog patterns.
 */
#include "platform/gdi/Filter.h"

#include "platform/gdi/ContainerFormat.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

Filter::Filter(const QUuid& guid, const QString& description, const QStringList& extensions, const QByteArray& codec,
               bool canImport, bool canExport, bool animation)
    : m_guid(guid)
    , m_description(description)
    , m_extensions(extensions)
    , m_codec(codec)
    , m_canImport(canImport)
    , m_canExport(canExport)
    , m_animation(animation)
{
}

void Filter::tagExportInfo::SetCompression(int value)
{
    // std::clamp needs an upper bound no lower than the lower one, so a maximum below the minimum
    // is raised to it. With bounds 10 and 5, any value becomes 10.
    compression = std::clamp(value, compressionMin, std::max(compressionMin, compressionMax));
}

Filter::tagExportInfo Filter::GetExportInfo() const
{
    using Kernel::SupportedFormat;
    tagExportInfo info;
    info.formatGuid = m_guid;
    if (m_guid == ContainerFormat::Jpeg) {
        // 100 - quality: 0 would be the largest file, 99 the smallest.
        info.compressionLowest = 10;
        info.compressionMin = 0;
        info.compressionMax = 99;
        // A compression of 20 means quality 80.
        info.compression = 20;
    } else if (m_guid == ContainerFormat::Png) {
        info.compressionMax = 9;
        info.compression = 6;
        info.transparent = true;
    } else if (m_guid == ContainerFormat::Ico) {
        info.pixelFormat = SupportedFormat::RGBA32;
        info.transparent = true;
    } else if (m_guid == ContainerFormat::AnimatedGif) {
        // A palette of its own for every frame; what lies outside the drawing stays clear.
        info.pixelFormat = SupportedFormat::Palette8;
        info.numColours = 256;
        info.transparent = true;
    } else if (m_vector) {
        // Reached when none of the GUIDs above matched.
        info.transparent = true;
    }
    return info;
}

ExportCaps Filter::GetExportCaps() const
{
    using Kernel::SupportedFormat;
    ExportCaps caps;
    if (m_guid == ContainerFormat::Jpeg) {
        caps.allSupportedFormats = SupportedFormat::RGB24 | SupportedFormat::Grey8;
    } else if (m_guid == ContainerFormat::Ico) {
        // Icons always carry their alpha.
        caps.allSupportedFormats = SupportedFormat::RGBA32;
        caps.supportsTransparent = true;
        caps.supportsOpaque = false;
    } else if (m_guid == ContainerFormat::AnimatedGif) {
        caps.allSupportedFormats = SupportedFormat::Palette8;
        caps.supportsTransparent = true;
    } else if (m_guid == ContainerFormat::Bmp) {
        caps.allSupportedFormats = SupportedFormat::Palette1 | SupportedFormat::Palette4 | SupportedFormat::Palette8 |
                                   SupportedFormat::RGB24;
    } else {
        // PNG and every GUID not named above share this widest set, with both transparent and
        // opaque output.
        caps.allSupportedFormats = SupportedFormat::Palette1 | SupportedFormat::Palette4 | SupportedFormat::Palette8 |
                                   SupportedFormat::Grey8 | SupportedFormat::RGB24 | SupportedFormat::RGBA32;
        caps.supportsTransparent = true;
    }
    return caps;
}

CSize Filter::GetThumbnailSize(const CSize& size, const CSize& max)
{
    // An empty size or limit yields 1 x 1 and avoids a division by zero below.
    if (size.cx <= 0 || size.cy <= 0 || max.cx <= 0 || max.cy <= 0)
        return {1, 1};
    // The 1.0 stops enlargement. A 4000 x 10 picture in 100 x 100 gets scale 0.025; its height of
    // 0.25 rounds to 0 and is raised to 1.
    const double scale = std::min({1.0, double(max.cx) / size.cx, double(max.cy) / size.cy});
    return {static_cast<LONG>(std::max(1L, std::lround(size.cx * scale))), static_cast<LONG>(std::max(1L, std::lround(size.cy * scale)))};
}

QString Filter::GetFilePatterns() const
{
    QStringList patterns;
    for (const QString& extension : m_extensions)
        patterns << QStringLiteral("*.") + extension;
    return patterns.join(QLatin1Char(';'));
}

} // namespace OrvexGDI
