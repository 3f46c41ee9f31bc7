#include "platform/gdi/Filter.h"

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

CSize Filter::GetThumbnailSize(const CSize& size, const CSize& max)
{
    if (size.cx <= 0 || size.cy <= 0 || max.cx <= 0 || max.cy <= 0)
        return {1, 1};
    const double scale = std::min({1.0, double(max.cx) / size.cx, double(max.cy) / size.cy});
    return {static_cast<LONG>(std::max(1L, std::lround(size.cx * scale))), static_cast<LONG>(std::max(1L, std::lround(size.cy * scale)))};
}

} // namespace OrvexGDI
