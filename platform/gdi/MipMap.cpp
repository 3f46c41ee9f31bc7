/*
 * Holds a picture as a list of bitmaps, largest first, and answers size requests by cloning or
 * resampling one of them. Requests for a box are turned into an exact width and height and passed
 * on to GetBitmap. Storing and reading run the codec for the smaller levels on other threads,
 * while the calling thread handles the largest and collects the results in level order.
 */
#include "platform/gdi/MipMap.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <future>
#include <vector>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(MipMap, "OrvexGDI::MipMap")

namespace {

constexpr const char* kMipLevelsName = "Levels";

bool MipLevelCovers(const CLtBitmap& level, int width, int height)
{
    return level.GetWidth() >= width && level.GetHeight() >= height;
}

} // namespace

MipMap::MipMap() = default;

MipMap::MipMap(const CPtr<CLtBitmap>& full, const std::vector<CPtr<CLtBitmap>>& subMaps, const CSize& smallest,
               int resample)
    : m_smallest(smallest), m_resample(resample)
{
    // The first entry is treated as the full picture everywhere, so without one the map stays
    // empty even if smaller levels were given.
    if (!full)
        return;
    m_levels.push_back(full);
    for (const CPtr<CLtBitmap>& level : subMaps) {
        if (level)
            m_levels.push_back(level);
    }
}

MipMap::~MipMap() = default;

// The full size itself is not in the result. With 256 x 100 and a smallest size of 32 x 32, the
// first halving gives 128 x 50, which is kept; the next gives 64 x 25, whose height is below 32,
// so the loop stops.
std::vector<CSize> MipMap::CalculateRequiredSubMapSizes(const CSize& full, const CSize& smallest)
{
    std::vector<CSize> sizes;
    CSize size = full;
    while (size.cx > 1 || size.cy > 1) {
        size = CSize(std::max<LONG>(size.cx / 2, 1), std::max<LONG>(size.cy / 2, 1));
        if (size.cx < smallest.cx || size.cy < smallest.cy)
            break;
        sizes.push_back(size);
    }
    return sizes;
}

CPtr<CLtBitmap> MipMap::GetBitmap(int width, int height, int) const
{
    if (m_levels.empty() || width <= 0 || height <= 0)
        return nullptr;
    // Levels run from the largest down: the last that still covers the size is the nearest larger one.
    const CLtBitmap* source = m_levels.front().get();
    // The search does not stop at the first match, so the last covering level wins and the
    // decreasing order matters. With levels of 256, 128 and 64 a side, a 100 x 100 request picks
    // 128, while 300 x 300 is covered by none and enlarges the 256 one.
    for (const CPtr<CLtBitmap>& level : m_levels) {
        if (MipLevelCovers(*level, width, height))
            source = level.get();
    }
    // An exact match is cloned rather than returned itself, so the caller gets a separate bitmap
    // and no resampling is done.
    if (source->GetWidth() == width && source->GetHeight() == height)
        return source->Clone();
    return source->CreateResizedClone(width, height, m_resample);
}

CPtr<CLtBitmap> MipMap::GetLtBitmap(const CSize& box, int flags) const
{
    if (m_levels.empty() || box.cx <= 0 || box.cy <= 0)
        return nullptr;
    const CLtBitmap& full = *m_levels.front();
    if (full.GetWidth() <= 0 || full.GetHeight() <= 0)
        return nullptr;
    // The smaller ratio makes both sides fit. A 400 x 300 picture in a 100 x 100 box has ratios
    // 0.25 and 0.33, giving 100 x 75. A box larger than the picture gives a scale above 1.
    const double scale = std::min(double(box.cx) / full.GetWidth(), double(box.cy) / full.GetHeight());
    const int width = std::max(1, int(full.GetWidth() * scale + 0.5));
    const int height = std::max(1, int(full.GetHeight() * scale + 0.5));
    return GetBitmap(width, height, flags);
}

bool MipMap::GetProperties(IClassProperty* node)
{
    if (!node || !CRefCount::GetProperties(node))
        return false;
    node->PutValue("Smallest", CVariant(SIZE(m_smallest)));
    node->PutValue("Resample", CVariant(qint32(m_resample)));
    // The smaller levels are encoded on threads of their own while this one encodes the largest; they are written
    // in their order once done.
    std::vector<std::future<QByteArray>> smaller;
    // Each task captures its own counted pointer, which keeps the level alive while it is encoded.
    // The property node is written only by the calling thread.
    for (size_t i = 1; i < m_levels.size(); ++i)
        smaller.push_back(std::async(std::launch::async, [level = m_levels[i]] { return EncodeBitmapData(*level); }));
    IClassProperty* list = node->PutChild(kMipLevelsName);
    if (!m_levels.empty())
        PutEncodedBitmapData(list->PutChild(IClassProperty::ITEM_TAG), EncodeBitmapData(*m_levels.front()));
    for (std::future<QByteArray>& level : smaller)
        PutEncodedBitmapData(list->PutChild(IClassProperty::ITEM_TAG), level.get());
    return true;
}

bool MipMap::SetProperties(IClassProperty* node)
{
    if (!node || !CRefCount::SetProperties(node))
        return false;
    const IClassProperty* list = node->GetChild(kMipLevelsName);
    if (!list)
        return false;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    if (items.empty())
        return false;
    // As when written, the smaller levels are decoded beside the largest; any level that does not read refuses
    // the whole map.
    std::vector<std::future<CPtr<CLtBitmap>>> smaller;
    for (size_t i = 1; i < items.size(); ++i)
        smaller.push_back(
            std::async(std::launch::async, [item = items[i]] { return ReadEncodedBitmap(item, kMaxStoredSide); }));
    std::vector<CPtr<CLtBitmap>> levels{ReadEncodedBitmap(items.front(), kMaxStoredSide)};
    // Each get waits for its task, so the tasks have finished with the node's items before this
    // method returns, and the levels keep their stored order.
    for (std::future<CPtr<CLtBitmap>>& level : smaller)
        levels.push_back(level.get());
    if (std::any_of(levels.begin(), levels.end(), [](const CPtr<CLtBitmap>& level) { return !level; }))
        return false;
    CVariant value;
    // A missing or unreadable value leaves the member as it was.
    SIZE smallest{0, 0};
    if (node->GetValue("Smallest", value) && value.ToSize(smallest))
        m_smallest = CSize(smallest);
    qint32 resample = 4;
    if (node->GetValue("Resample", value) && value.ToInt32(resample))
        m_resample = resample;
    // The levels are replaced only once every one has decoded, so a failed read keeps the previous
    // ones.
    m_levels = std::move(levels);
    return true;
}

} // namespace OrvexGDI
