#pragma once
// CSharedBitmap: one picture that any number of fills, transparencies and pictures use. It holds the picture as
// a bitmap resource, optionally the encoded file carried verbatim, and a cached inverted alpha channel.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QByteArray>
#include <QString>

namespace OrvexGDI {
class BitmapResource;
class CBitmap;
class CLtBitmap;
} // namespace OrvexGDI

namespace Kernel {
class CBaseBitmap;
}

class CSharedBitmap : public OCObject, public virtual Kernel::CRefCount, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    CSharedBitmap();
    // The bitmap is attached to a new embedded resource.
    explicit CSharedBitmap(OrvexGDI::CBitmap* bitmap);
    // The resource is held unchanged.
    explicit CSharedBitmap(OrvexGDI::BitmapResource* resource);
    // Loads the picture file (Load); the result is not valid when it cannot be loaded.
    explicit CSharedBitmap(const QString& path);
    ~CSharedBitmap() override;
    CSharedBitmap(const CSharedBitmap&) = delete;
    CSharedBitmap& operator=(const CSharedBitmap&) = delete;

    // Id: the table key; empty for the default bitmap.
    const QString& GetId() const { return m_id; }
    void SetId(const QString& id) { m_id = id; }
    bool GetImageAlpha() const { return m_imageAlpha; }
    void SetImageAlpha(bool alpha) { m_imageAlpha = alpha; }
    // The encoded picture carried verbatim; when not empty it is stored instead of the bitmap.
    const QByteArray& GetDiskImage() const { return m_diskImage; }
    void SetDiskImage(const QByteArray& bytes) { m_diskImage = bytes; }

    // Picture
    CPtr<OrvexGDI::BitmapResource> GetResource() const;
    // Borrowed from the resource; null without a resource or bitmap.
    OrvexGDI::CBitmap* GetImage() const;
    bool IsValid() const { return GetImage() != nullptr; }
    // Some fill or view still holds the resource's bitmap.
    bool IsInUse() const;
    // Both without resource, or both bitmaps equal (or both missing).
    bool IsSameImage(const CSharedBitmap& other) const;
    // Bytes the picture is expected to take when stored; 0 when not valid.
    double EstimateStoredSize() const;
    // The alpha channel complemented (255 - a), built once; null unless the picture is 32-bit with alpha.
    CPtr<OrvexGDI::CLtBitmap> GetInvertedAlpha();
    // Gives this the smaller of the two disk images when this one's stored size is strictly larger.
    void AdoptSmallerDiskImage(CSharedBitmap& other);

    // Load: normalises the picture (PNG container unless JPEG, at least 8 bits, 16 bits as 32, CMYK as 40)
    // and embeds it; a JPEG needing none of that embeds the file's own bytes. False, and no resource, when
    // the file gives no bitmap.
    bool LoadFromFile(const QString& path);
    // LoadFromFile, then once more without normalising when that fails.
    bool Load(const QString& path);

    // Persist: "BitmapId", "ImageAlpha", "ImageSize", then "DiskImage" or the bitmap's own properties.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void AttachEmbedded(OrvexGDI::CBitmap* bitmap);

    QString m_id;
    bool m_imageAlpha = false;
    QByteArray m_diskImage;
    CPtr<OrvexGDI::CLtBitmap> m_invertedAlpha;
    CPtr<OrvexGDI::BitmapResource> m_resource;
};

// Complements every bit of every pixel (for 8-bit alpha: 255 - a). False, nothing changed, for a format without
// a pixel walker.
bool InvertBitmapSamples(Kernel::CBaseBitmap& bitmap);
