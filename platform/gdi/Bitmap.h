#pragma once
// CBitmap: what every picture of the program is, whether held in memory or decoded on demand. It adds to the
// kernel bitmap how the picture is stored (container format, encoding value) and its transparency mark.
#include "platform/common/OCObject.h"
#include "platform/gdi/BaseBitmap.h"
#include "platform/kernel/IPropHandler.h"

#include <QUuid>

namespace OrvexGDI {

class CBitmap : public Kernel::CBaseBitmap, public OCObject, public virtual IPropHandler {
public:
    // Storage
    // The container the picture is kept in, in documents and packs; null when not decided.
    QUuid GetContainerFormat() const { return m_containerFormat; }
    void SetContainerFormat(const QUuid& format) { m_containerFormat = format; }
    // Quality or compression for that container (1..100 lossy, >= 10000 the container's default).
    int GetEncodingValue() const { return m_encodingValue; }
    void SetEncodingValue(int value) { m_encodingValue = value; }
    // A tag saying which stored blob the pixels came from; compared by identity only.
    const Kernel::CPtr<Kernel::RefRawData>& GetOriginalBlobAddress() const { return m_originalBlob; }
    void SetOriginalBlobAddress(Kernel::CPtr<Kernel::RefRawData> blob) { m_originalBlob = std::move(blob); }

    // Transparency
    // Marked as having meaningful alpha (set when alpha is written into the bitmap).
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }

    // Kept for callers; bitmaps are never window-system objects here.
    static void DefaultAllowHBitmapCreation(bool) {}

protected:
    CBitmap() = default;
    CBitmap(const CBitmap& other) = default;
    // Copies the storage settings and the mark of another picture.
    void CopyStorageFrom(const CBitmap& other);

private:
    QUuid m_containerFormat;
    int m_encodingValue = 10000;
    bool m_transparent = false;
    Kernel::CPtr<Kernel::RefRawData> m_originalBlob;
};

} // namespace OrvexGDI

using OrvexGDI::CBitmap;
