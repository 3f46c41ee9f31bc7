#include "platform/gdi/MipMap.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>
#include <vector>

// Qt's emit keyword would rename a member of oneTBB's headers.
#pragma push_macro("emit")
#undef emit
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#pragma pop_macro("emit")

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(MipMap, "OrvexGDI::MipMap")

namespace {

constexpr const char* kMipLevelsName = "Levels";

// Runs work for every level on the shared pool. Isolated: a caller holding its own locks while it waits must not
// pick up unrelated work of the pool meanwhile.
template <class Work>
void EachLevelSideBySide(size_t count, const Work& work)
{
    tbb::this_task_arena::isolate([&] { tbb::parallel_for(size_t(0), count, work); });
}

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
    if (!full)
        return;
    m_levels.push_back(full);
    for (const CPtr<CLtBitmap>& level : subMaps) {
        if (level)
            m_levels.push_back(level);
    }
}

MipMap::~MipMap() = default;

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
    for (const CPtr<CLtBitmap>& level : m_levels) {
        if (MipLevelCovers(*level, width, height))
            source = level.get();
    }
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
    // The levels are encoded side by side on the shared pool, then written in their order.
    std::vector<QByteArray> encoded(m_levels.size());
    EachLevelSideBySide(m_levels.size(), [&](size_t i) { encoded[i] = EncodeBitmapData(*m_levels[i]); });
    IClassProperty* list = node->PutChild(kMipLevelsName);
    for (const QByteArray& level : encoded)
        PutEncodedBitmapData(list->PutChild(IClassProperty::ITEM_TAG), level);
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
    // As when written, the levels are decoded side by side; any level that does not read refuses the whole map.
    std::vector<CPtr<CLtBitmap>> levels(items.size());
    EachLevelSideBySide(items.size(), [&](size_t i) { levels[i] = ReadEncodedBitmap(items[i], kMaxStoredSide); });
    if (std::any_of(levels.begin(), levels.end(), [](const CPtr<CLtBitmap>& level) { return !level; }))
        return false;
    CVariant value;
    SIZE smallest{0, 0};
    if (node->GetValue("Smallest", value) && value.ToSize(smallest))
        m_smallest = CSize(smallest);
    qint32 resample = 4;
    if (node->GetValue("Resample", value) && value.ToInt32(resample))
        m_resample = resample;
    m_levels = std::move(levels);
    return true;
}

} // namespace OrvexGDI
