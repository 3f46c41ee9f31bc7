#pragma once
// MipMap: one picture at several sizes, the full size first and each further level half the one before, down
// to a smallest size. Pictures of any size are served from the nearest level that is not smaller, resampled.
// Persisted as its levels, each an encoded picture; a stored level larger than kMaxStoredSide on a side makes
// the read fail.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Size.h"

#include <vector>

namespace OrvexGDI {

class CLtBitmap;

class MipMap : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kMaxStoredSide = 1024;

    // Empty, as the property reader makes it.
    MipMap();
    // The full picture, then the smaller levels in decreasing size; null levels are left out. resample is the
    // filter of CLtBitmap::CreateResizedClone used when a size between levels is asked for.
    MipMap(const CPtr<CLtBitmap>& full, const std::vector<CPtr<CLtBitmap>>& subMaps, const CSize& smallest,
           int resample);
    ~MipMap() override;

    // The sizes of the levels below full: each half the one before (rounded down, at least 1), while both
    // sides stay at or above smallest. 256 x 256 down to 64 x 64 gives 128 x 128 and 64 x 64.
    static std::vector<CSize> CalculateRequiredSubMapSizes(const CSize& full, const CSize& smallest);

    bool IsEmpty() const { return m_levels.empty(); }
    const std::vector<CPtr<CLtBitmap>>& GetLevels() const { return m_levels; }
    const CSize& GetSmallestSize() const { return m_smallest; }
    // A new width x height bitmap from the smallest level that is at least that large (the full picture when
    // none is); null when empty or for a size that is not positive. flags is reserved.
    CPtr<CLtBitmap> GetBitmap(int width, int height, int flags = 0) const;
    // The picture fitted into box with the full picture's aspect ratio kept (at least 1 pixel a side).
    CPtr<CLtBitmap> GetLtBitmap(const CSize& box, int flags = 0) const;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<CPtr<CLtBitmap>> m_levels;
    CSize m_smallest{0, 0};
    int m_resample = 4;
};

} // namespace OrvexGDI

using OrvexGDI::MipMap;
