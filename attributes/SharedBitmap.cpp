/*
 * Holds a picture that documents share, as a bitmap resource, as raw stored bytes, or both.
 * Loading decodes a file through the filter manager, brings it into a form fit for keeping and
 * embeds either the result or the file's own bytes. GetProperties writes the object to a property
 * node and SetProperties reads it back; both give the stored bytes precedence over the pixels. The
 * remaining methods compare pictures, estimate their size and derive an inverted alpha mask, which
 * is kept once made.
 */
#include "attributes/SharedBitmap.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <vector>

using OrvexGDI::BitmapResource;
using OrvexGDI::CBitmap;
using OrvexGDI::CLtBitmap;

namespace {

constexpr const char* kBitmapId = "BitmapId";
constexpr const char* kImageAlpha = "ImageAlpha";
constexpr const char* kImageSize = "ImageSize";
constexpr const char* kDiskImage = "DiskImage";

// The registered manager is looked up on each call, so one that appears later replaces the
// fallback. The fallback is built on first need and lasts until the program ends, which keeps the
// returned reference valid.
FilterManager& SharedBitmapFilters()
{
    if (FilterManager* instance = FilterManager::GetInstance())
        return *instance;
    static FilterManager s_fallback;
    return s_fallback;
}

CPtr<BitmapResource> NewEmbeddedResource(CBitmap* bitmap)
{
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(bitmap, true);
    resource->SetEmbedding(true);
    return resource;
}

// Brings a loaded picture into the forms documents keep; true when anything was changed.
bool Normalise(CBitmap& bitmap)
{
    bool changed = false;
    // Anything but JPEG counts as changed, even a picture that was PNG already. So false comes
    // back just for a JPEG that needs no change of depth or colour form, and LoadFromFile relies
    // on that to keep the file's bytes.
    if (bitmap.GetContainerFormat() != OrvexGDI::ContainerFormat::Jpeg) {
        bitmap.SetContainerFormat(OrvexGDI::ContainerFormat::Png);
        changed = true;
    }
    auto* lt = dynamic_cast<CLtBitmap*>(&bitmap);
    // Pictures of 1 or 4 bits become 8 bits. The result cannot meet the 16-bit test below, so at
    // most one depth change is made.
    if (lt && lt->GetBitsPerPixel() < 8) {
        lt->SetColourDepth(8);
        changed = true;
    }
    if (lt && lt->GetBitsPerPixel() == 16) {
        lt->SetColourDepth(32);
        changed = true;
    }
    if (auto* cmyk = dynamic_cast<OrvexGDI::CCMYKBitmap*>(&bitmap)) {
        cmyk->ConvertTo40BPP();
        changed = true;
    }
    return changed;
}

void WriteByteList(IClassProperty* node, const QByteArray& bytes)
{
    if (bytes.isEmpty() && !node->WritesDefaults())
        return;
    IClassProperty* list = node->PutChild(kDiskImage);
    // The cast to quint8 comes first because char may be signed: the byte 0xFF would otherwise be
    // written as 4294967295 instead of 255.
    for (const char byte : bytes)
        list->PutChild(IClassProperty::ITEM_TAG)->PutValue(IClassProperty::VALUE_TAG, quint32(quint8(byte)));
}

// A missing item value counts as 0 and makes the read fail.
bool ReadByteList(IClassProperty* node, QByteArray& bytes)
{
    IClassProperty* list = node->GetChild(kDiskImage);
    if (!list) {
        // Without a list the old bytes survive, unless the node asks for missing entries to be
        // reset.
        if (node->ResetsMissing())
            bytes.clear();
        return false;
    }
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    bytes.clear();
    bytes.reserve(qsizetype(items.size()));
    bool complete = true;
    for (IClassProperty* item : items) {
        CVariant value;
        quint32 byte = 0;
        if (!item || !item->GetValue(IClassProperty::VALUE_TAG, value) || !value.ToUInt32(byte)) {
            // Reading goes on with a 0 in place of the bad item, so the bytes after it keep their
            // positions.
            complete = false;
            byte = 0;
        }
        bytes.append(char(quint8(byte)));
    }
    return complete;
}

// Complements the first bitCount bits of a row (packed most significant bit first).
void InvertBits(std::uint8_t* row, long long bitCount)
{
    const long long whole = bitCount / 8;
    for (long long i = 0; i < whole; ++i)
        row[i] = std::uint8_t(~row[i]);
    // Bits past bitCount stay as they are. For 11 bits one whole byte is flipped, then the mask
    // 0xE0 flips the top three bits of the next. With no bits left over the following byte is not
    // touched, as it may lie beyond the row.
    if (const int rest = int(bitCount % 8))
        row[whole] ^= std::uint8_t(0xFF << (8 - rest));
}

} // namespace

OC_IMPLEMENT_DYNCREATE(CSharedBitmap, "CSharedBitmap")

CSharedBitmap::CSharedBitmap() = default;

CSharedBitmap::CSharedBitmap(CBitmap* bitmap)
{
    if (bitmap)
        AttachEmbedded(bitmap);
}

CSharedBitmap::CSharedBitmap(BitmapResource* resource) : m_resource(resource) {}

CSharedBitmap::CSharedBitmap(const QString& path) { Load(path); }

CSharedBitmap::~CSharedBitmap() = default;

void CSharedBitmap::AttachEmbedded(CBitmap* bitmap) { m_resource = NewEmbeddedResource(bitmap); }

CPtr<BitmapResource> CSharedBitmap::GetResource() const { return m_resource; }

CBitmap* CSharedBitmap::GetImage() const { return m_resource ? m_resource->GetBitmap(true) : nullptr; }

bool CSharedBitmap::IsInUse() const
{
    const CBitmap* bitmap = GetImage();
    // One reference is taken to be the resource's own, so the picture counts as in use from the
    // second on.
    return bitmap && bitmap->GetRefCount() > 1;
}

bool CSharedBitmap::IsSameImage(const CSharedBitmap& other) const
{
    // Two objects without a resource count as the same picture; one with and one without do not.
    if (!m_resource || !other.m_resource)
        return !m_resource && !other.m_resource;
    const auto* mine = dynamic_cast<const CLtBitmap*>(GetImage());
    const auto* theirs = dynamic_cast<const CLtBitmap*>(other.GetImage());
    if (!mine || !theirs)
        return !mine && !theirs;
    return mine == theirs || *mine == *theirs;
}

double CSharedBitmap::EstimateStoredSize() const
{
    const CBitmap* bitmap = GetImage();
    if (!bitmap)
        return 0.0;
    // The leading cast makes the whole product a double, so large pictures do not overflow an int.
    // For 100 by 100 pixels at 24 bits the result is 240000 * 0.125 * 0.8 = 24000 bytes.
    return double(bitmap->GetWidth()) * bitmap->GetHeight() * bitmap->GetBitsPerPixel() * 0.125 * 0.8;
}

// The mask is made on the first successful call and handed out again afterwards. Null means that
// there is no 32-bit picture or that a step failed; a failure is not remembered, so the next call
// tries again.
CPtr<CLtBitmap> CSharedBitmap::GetInvertedAlpha()
{
    if (m_invertedAlpha)
        return m_invertedAlpha;
    const auto* bitmap = dynamic_cast<const CLtBitmap*>(GetImage());
    if (!bitmap || bitmap->GetBitsPerPixel() != 32)
        return nullptr;
    CPtr<CLtBitmap> alpha = bitmap->GetAlpha(true);
    if (!alpha)
        return nullptr;
    // Inversion works in place, so it is done on a clone and the plane obtained from GetAlpha
    // keeps its samples.
    CPtr<CLtBitmap> inverted = alpha->Clone();
    if (!inverted || !InvertBitmapSamples(*inverted))
        return nullptr;
    m_invertedAlpha = inverted;
    return m_invertedAlpha;
}

// Compares what each object would take to store, counting the disk image where it is smaller than
// the estimate, and swaps the disk images if the other is cheaper. With 24000 here and a disk
// image of 9000 bytes there, this object gets those bytes and the other gets whatever this one
// held. Equal sizes change nothing. The pictures themselves are not compared, so the caller must
// know that they match.
void CSharedBitmap::AdoptSmallerDiskImage(CSharedBitmap& other)
{
    const auto storedSize = [](const CSharedBitmap& b) {
        double size = b.EstimateStoredSize();
        if (!b.m_diskImage.isEmpty() && double(b.m_diskImage.size()) < size)
            size = double(b.m_diskImage.size());
        return size;
    };
    if (storedSize(*this) > storedSize(other))
        m_diskImage.swap(other.m_diskImage);
}

bool CSharedBitmap::LoadFromFile(const QString& path)
{
    CPtr<CBitmap> bitmap = SharedBitmapFilters().Load(path, -1, nullptr, true);
    if (!OC_VERIFY(bitmap)) {
        m_resource = nullptr;
        return false;
    }
    const bool changed = Normalise(*bitmap);
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->SetEmbedding(true);
    m_resource = resource;
    // After a change the file's bytes no longer match the bitmap, so the bitmap itself is
    // attached. The resource is already held by m_resource and is filled in place.
    if (changed) {
        resource->Attach(bitmap, true);
        resource->SetEmbedding(true);
        return true;
    }
    // The file's own JPEG bytes are kept: re-encoding them would lose quality.
    if (!resource->EmbedFile(path))
        resource->Attach(bitmap, true);
    return true;
}

bool CSharedBitmap::Load(const QString& path)
{
    if (LoadFromFile(path))
        return true;
    // Reached when the first attempt gave no picture. The old disk image is dropped before the
    // second, so a complete failure leaves neither pixels nor bytes behind.
    m_diskImage.clear();
    CPtr<CBitmap> bitmap = SharedBitmapFilters().Load(path, -1, nullptr, true);
    if (!bitmap) {
        m_resource = nullptr;
        return false;
    }
    AttachEmbedded(bitmap);
    return true;
}

bool CSharedBitmap::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::GetProperties(node);
    if (!m_id.isEmpty() || node->WritesDefaults())
        node->PutValue(kBitmapId, m_id);
    node->PutValue(kImageAlpha, m_imageAlpha);
    // Decimal text: the size may not fit the 32 bits of an integer value.
    node->PutValue(kImageSize, QString::number(quint64(m_diskImage.size())));
    // The stored bytes take the place of the pixels, so the bitmap is not written as well.
    // SetProperties makes the same choice from the size written above, which is 0 when there are
    // no such bytes.
    if (!m_diskImage.isEmpty()) {
        WriteByteList(node, m_diskImage);
        return true;
    }
    // The bitmap writes into this same node, not into a child, which is why SetProperties gives
    // the node itself to the new bitmap.
    if (CBitmap* bitmap = GetImage())
        static_cast<IPropHandler*>(bitmap)->GetProperties(node);
    return true;
}

bool CSharedBitmap::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    Kernel::CRefCount::SetProperties(node);
    CVariant value;
    if (node->GetValue(kBitmapId, value))
        m_id = value.ToString();
    else if (node->ResetsMissing())
        m_id.clear();
    // A fresh variant for each property keeps the previous one's value from being carried over.
    value = CVariant();
    if (node->GetValue(kImageAlpha, value))
        value.ToBool(m_imageAlpha);
    else if (node->ResetsMissing())
        m_imageAlpha = false;
    value = CVariant();
    quint64 size = 0;
    if (node->GetValue(kImageSize, value))
        size = value.ToString().toULongLong();
    // A missing or unreadable size counts as 0 and leads to the pixels below. Any other number
    // just tells that a byte list is present; it is not compared with the list's length.
    if (size != 0) {
        ReadByteList(node, m_diskImage);
        return true;
    }
    // A node without usable pixels leaves no resource, so that the picture counts as not valid.
    CPtr<CLtBitmap> bitmap = MakePtr<CLtBitmap>();
    if (bitmap->SetProperties(node) && bitmap->IsValid())
        AttachEmbedded(bitmap);
    else
        m_resource = nullptr;
    return true;
}

// Flips the samples in place, so a second call restores them. False means that nothing was
// touched, because the bitmap is invalid or offers no iterator.
bool InvertBitmapSamples(Kernel::CBaseBitmap& bitmap)
{
    if (bitmap.GetIteratorType() == Kernel::CBaseBitmap::ITERATOR_NONE || !bitmap.IsValid())
        return false;
    // Widened before multiplying: 70,000,000 pixels of 32 bits make 2,240,000,000 bits, more than
    // an int holds.
    const long long rowBits = (long long)bitmap.GetWidth() * bitmap.GetBitsPerPixel();
    const bool alphaPlane = bitmap.GetFormat() == Kernel::SupportedFormat::CMYKAPlane;
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        InvertBits(bitmap.GetRowData(y), rowBits);
        // In this format the alpha samples lie in rows of their own, one byte per pixel, which the
        // row data above does not cover.
        if (alphaPlane)
            InvertBits(bitmap.GetAlphaPlaneRow(y), (long long)bitmap.GetWidth() * 8);
    }
    return true;
}
