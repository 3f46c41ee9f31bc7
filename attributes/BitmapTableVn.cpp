/*
 * Registers shared bitmaps in one list and hands back the entry that callers should use, which may
 * be one already there. Lookup is a linear search by id, while the adding methods differ in
 * whether they compare pictures, ids or both. The table holds a counted reference to each entry,
 * so an entry lives on until a purge finds that nobody else needs it. A second map keeps cached
 * transparency bitmaps under the same ids and is trimmed along with the entries.
 */
#include "attributes/BitmapTableVn.h"

#include "attributes/SharedBitmap.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"

#include <QUuid>

#include <algorithm>

using OrvexGDI::CLtBitmap;

namespace {

constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;
constexpr int kDefaultSquare = 20;

// The stand-in for pictures that cannot be shown: a grey checkerboard with a palette of 256 greys.
CPtr<CLtBitmap> MakeDefaultPicture()
{
    CPtr<CLtBitmap> bitmap = MakePtr<CLtBitmap>(kDefaultWidth, kDefaultHeight, 8);
    if (!bitmap->IsValid())
        return nullptr;
    // The picture has 8 bits per pixel, so pixel values are palette indexes; entry i is the opaque
    // grey of level i.
    std::vector<std::uint32_t> greys(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        greys[i] = 0xFF000000u | i << 16 | i << 8 | i;
    bitmap->SetPalette(std::move(greys));
    for (int y = 0; y < kDefaultHeight; ++y) {
        std::uint8_t* row = bitmap->GetRowData(y);
        // Squares alternate by the parity of column plus row: at (5, 5) 0 + 0 is even and gives
        // 0xF0, at (25, 5) 1 + 0 is odd and gives 0xC0.
        for (int x = 0; x < kDefaultWidth; ++x)
            row[x] = ((x / kDefaultSquare + y / kDefaultSquare) % 2) ? 0xC0 : 0xF0;
    }
    return bitmap;
}

} // namespace

CBitmapTableVn& CBitmapTableVn::Instance()
{
    static CBitmapTableVn s_table;
    return s_table;
}

CBitmapTableVn::CBitmapTableVn() { SetDefaultBitmap(); }

CBitmapTableVn::~CBitmapTableVn() = default;

void CBitmapTableVn::SetDefaultBitmap()
{
    CPtr<CLtBitmap> picture = MakeDefaultPicture();
    CPtr<CSharedBitmap> bitmap = MakePtr<CSharedBitmap>(picture.get());
    bitmap->SetId(QString());
    m_entries.push_back(bitmap);
    // This second reference keeps the default's count above one, so PurgeUnreferenced does not
    // drop it.
    m_default = bitmap;
}

CPtr<CSharedBitmap> CBitmapTableVn::AddBitmap(const CPtr<CSharedBitmap>& bitmap)
{
    if (!bitmap)
        return nullptr;
    for (const CPtr<CSharedBitmap>& entry : m_entries) {
        // On a match the bitmap passed in is not registered, so callers must go on with the
        // returned one.
        if (entry->IsSameImage(*bitmap)) {
            entry->AdoptSmallerDiskImage(*bitmap);
            return entry;
        }
    }
    Append(NewId(), bitmap);
    return bitmap;
}

// Compares ids only: a bitmap whose id is taken is ignored, even when its picture differs.
void CBitmapTableVn::AddBitmapById(const CPtr<CSharedBitmap>& bitmap)
{
    if (bitmap && !Find(bitmap->GetId()))
        m_entries.push_back(bitmap);
}

namespace {

// One resource, the same encoded bytes (also when one of them is held reduced now), or equal pixels.
bool IsSamePicture(const CSharedBitmap& entry, const CSharedBitmap& read)
{
    // The tests run from cheap to costly: same resource, same encoded bytes, then the images. Two
    // missing resources do not count as a match.
    const CPtr<OrvexGDI::BitmapResource> mine = entry.GetResource();
    const CPtr<OrvexGDI::BitmapResource> theirs = read.GetResource();
    if (mine && mine == theirs)
        return true;
    const CPtr<Kernel::RefRawData> myBytes = mine ? mine->GetResourceData() : nullptr;
    const CPtr<Kernel::RefRawData> theirBytes = theirs ? theirs->GetResourceData() : nullptr;
    if (myBytes && theirBytes && myBytes->GetData() == theirBytes->GetData())
        return true;
    return entry.IsSameImage(read);
}

} // namespace

CPtr<CSharedBitmap> CBitmapTableVn::AddStoredBitmap(const QString& id, const CPtr<CSharedBitmap>& bitmap)
{
    if (!bitmap)
        return nullptr;
    if (const CPtr<CSharedBitmap> existing = Find(id)) {
        if (IsSamePicture(*existing, *bitmap))
            return existing;
        // The id belongs to another picture, so the bitmap is renamed; references by the stored id
        // must be resolved through the returned bitmap, not through Find. An equal picture under a
        // different id is not merged here.
        Append(NewId(), bitmap);
        return bitmap;
    }
    Append(id.isEmpty() ? NewId() : id, bitmap);
    return bitmap;
}

void CBitmapTableVn::Append(const QString& id, const CPtr<CSharedBitmap>& bitmap)
{
    if (!bitmap)
        return;
    bitmap->SetId(id);
    m_entries.push_back(bitmap);
}

CPtr<CSharedBitmap> CBitmapTableVn::Find(const QString& id) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&id](const CPtr<CSharedBitmap>& entry) { return entry->GetId() == id; });
    return found == m_entries.end() ? nullptr : *found;
}

QString CBitmapTableVn::NewId() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

bool CBitmapTableVn::IsGuidId(const QString& id)
{
    // Testing the size first keeps the indexed reads in range. The dashes follow from the brace
    // and groups of 8, 4, 4 and 4 digits: 1 + 8 = 9, then 14, 19 and 24.
    if (id.size() != 38 || id.front() != u'{' || id.back() != u'}')
        return false;
    return id[9] == u'-' && id[14] == u'-' && id[19] == u'-' && id[24] == u'-';
}

void CBitmapTableVn::SetTransparencyCache(const CSharedBitmap& bitmap, const CPtr<OrvexGDI::CBitmap>& cached)
{
    m_transparencyCache[bitmap.GetId()] = cached;
}

bool CBitmapTableVn::IsUnreferenced(const CSharedBitmap& bitmap)
{
    // One reference is the table's own, so a count of one means no other holder.
    return bitmap.GetRefCount() <= 1 && !bitmap.IsInUse();
}

void CBitmapTableVn::PurgeUnreferenced()
{
    std::erase_if(m_entries, [](const CPtr<CSharedBitmap>& entry) { return IsUnreferenced(*entry); });
    // Must follow the removal above: a cached bitmap goes when its id no longer has an entry.
    std::erase_if(m_transparencyCache, [this](const auto& cached) { return !Find(cached.first); });
}

void CBitmapTableVn::DetachResourceManager(OrvexGDI::IResManager* manager)
{
    if (!manager)
        return;
    for (const CPtr<CSharedBitmap>& entry : m_entries) {
        CPtr<OrvexGDI::BitmapResource> resource = entry->GetResource();
        // Resources attached to a different manager keep it.
        if (resource && resource->GetManager() == manager)
            resource->AttachToManager(nullptr);
    }
}
