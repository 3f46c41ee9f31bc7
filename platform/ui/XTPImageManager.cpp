#include "platform/ui/XTPImageManager.h"

#include <QPixmap>

#include <cstdlib>

const CXTPImageManagerIcon* CXTPImageManagerIconSet::GetIcon(int width, bool scaled) const
{
    if (const auto exact = m_icons.find(width); exact != m_icons.end())
        return &exact->second;
    if (!scaled || m_icons.empty())
        return nullptr;
    const CXTPImageManagerIcon* nearest = nullptr;
    int distance = 0;
    for (const auto& [size, icon] : m_icons) {
        const int d = std::abs(size - width);
        if (!nearest || d < distance) {
            nearest = &icon;
            distance = d;
        }
    }
    return nearest;
}

void CXTPImageManagerIconSet::SetIcon(int width, QImage image)
{
    m_icons.insert_or_assign(width, CXTPImageManagerIcon(std::move(image)));
}

QIcon CXTPImageManagerIconSet::ToQIcon() const
{
    QIcon icon;
    for (const auto& [size, entry] : m_icons)
        icon.addPixmap(QPixmap::fromImage(entry.GetImage()));
    return icon;
}

qsizetype CXTPImageManagerIconSet::GetBytes() const
{
    qsizetype bytes = 0;
    for (const auto& [size, icon] : m_icons)
        bytes += icon.GetImage().sizeInBytes();
    return bytes;
}

QImage CXTPImageManager::DecodeIcon(const QByteArray& bytes)
{
    QImage image;
    if (!image.loadFromData(bytes))
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool CXTPImageManager::SetIcons(const QByteArray& bytes, const UINT* ids, int count, const CSize& size, int state)
{
    if (!ids || count <= 0)
        return false;
    return SetIcons(DecodeIcon(bytes), ids, count, size, state);
}

bool CXTPImageManager::SetIcons(QImage image, const UINT* ids, int count, const CSize& size, int)
{
    if (!ids || count <= 0 || image.isNull())
        return false;
    for (int i = 0; i < count; ++i)
        m_sets[ids[i]].SetIcon(size.cx, image);
    return true;
}

const CXTPImageManagerIconSet* CXTPImageManager::GetIconSet(UINT id) const
{
    const auto found = m_sets.find(id);
    return found == m_sets.end() ? nullptr : &found->second;
}

QIcon CXTPImageManager::GetIcon(UINT id) const
{
    const CXTPImageManagerIconSet* set = GetIconSet(id);
    return set ? set->ToQIcon() : QIcon();
}

qsizetype CXTPImageManager::GetBytes() const
{
    qsizetype bytes = 0;
    for (const auto& [id, set] : m_sets)
        bytes += set.GetBytes();
    return bytes;
}
