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
    // Same table entry (not compared by picture).
    bool operator==(const CSharedBitmapRef& other) const { return m_bitmap == other.m_bitmap; }

    // Persist: "BitmapId", and the picture in the child "Resource". Reading always succeeds: what cannot be
    // resolved to a usable picture refers to the default bitmap.
    virtual bool GetProperties(IClassProperty* node) const;
    virtual bool SetProperties(IClassProperty* node);

private:
    void Register(const CPtr<CSharedBitmap>& bitmap);

    CPtr<CSharedBitmap> m_bitmap;
};
