#pragma once
// CSharedBitmapRef: what fills and pictures hold to use a shared bitmap. Stored as the bitmap's id with its
// picture; on reading, a picture already in the table is shared instead of held twice.
#include "platform/kernel/Ptr.h"

#include <QString>

class CSharedBitmap;
class IClassProperty;

namespace OrvexGDI {
class BitmapResource;
class CBitmap;
class CLtBitmap;
} // namespace OrvexGDI

class CSharedBitmapRef {
public:
    // Create: the default constructor refers to the table's default bitmap; the others register a new shared
    // bitmap made from the file, bitmap or resource and refer to the registered entry.
    CSharedBitmapRef();
    explicit CSharedBitmapRef(const QString& path);
    explicit CSharedBitmapRef(OrvexGDI::CBitmap* bitmap);
    explicit CSharedBitmapRef(OrvexGDI::BitmapResource* resource);
    CSharedBitmapRef(const CSharedBitmapRef& other);
    CSharedBitmapRef& operator=(const CSharedBitmapRef& other);
    virtual ~CSharedBitmapRef();
    void Swap(CSharedBitmapRef& other) noexcept;

    // Inspect
    CPtr<CSharedBitmap> GetBitmap() const;
    // The picture (borrowed); null when the entry has none.
    OrvexGDI::CBitmap* GetImage() const;
    CPtr<OrvexGDI::CLtBitmap> FindImage() const;
    // The entry's inverted alpha channel; null unless the picture is 32-bit with alpha.
    CPtr<OrvexGDI::CLtBitmap> GetInvertedAlpha() const;
    CPtr<OrvexGDI::CLtBitmap> GetAlphaImage() const;
    // Refers to the table's default bitmap (by identity).
    bool IsDefault() const;
    bool IsEmpty() const { return IsDefault(); }
    // Same table entry (not compared by picture), and the same kept picture.
    bool operator==(const CSharedBitmapRef& other) const
    {
        return m_bitmap == other.m_bitmap && m_kept == other.m_kept;
    }
    // A stored picture that this program cannot (or will not) decode, kept as it was read while the default
    // bitmap stands in for it; null when there is none.
    CPtr<OrvexGDI::BitmapResource> GetKeptPicture() const;

    // Persist: "BitmapId", and the picture in the child "Resource". Reading always succeeds: what cannot be
    // resolved to a usable picture refers to the default bitmap, and a stored picture that does not decode is
    // kept and written back unchanged.
    virtual bool GetProperties(IClassProperty* node) const;
    virtual bool SetProperties(IClassProperty* node);

    // How many stored pictures were read without being decoded (kept behind the default bitmap), since the
    // count was last reset; the loading thread tells its user afterwards.
    static int GetKeptPictureCount();
    static void ResetKeptPictureCount();
    // Pictures that keep their stored bytes another way count here too.
    static void CountKeptPicture();

private:
    void Register(const CPtr<CSharedBitmap>& bitmap);

    CPtr<CSharedBitmap> m_bitmap;
    CPtr<OrvexGDI::BitmapResource> m_kept;
    QString m_keptId;
};
