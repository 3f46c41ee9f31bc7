/*
 * Keeps a picture as decoded pixels together with the encoded bytes that can bring them back.
 * Decode swaps in pixels at a given sub-sampling level; DecodeFirst adds the original size and
 * resolution, and Create, EmbedFile and SetProperties build on it with bytes from different
 * places. Dispose shrinks the held pixels, and SetSubSamplingIndex decodes finer ones again from
 * what GetResourceData returns. m_lock is taken again by nested calls on the same thread, so it
 * has to be recursive.
 */
#include "platform/gdi/BitmapResource.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <utility>
#include <cmath>

#include <zlib.h>

OC_IMPLEMENT_DYNCREATE(OrvexGDI::BitmapResource, "BitmapResource")

namespace OrvexGDI {

namespace {

// GetProperties writes under these names and SetProperties looks them up, so changing one leaves
// the values already saved under it unread.
constexpr const char* kFile = "File";
constexpr const char* kEmbedded = "Embedded";
constexpr const char* kData = "Data";
constexpr const char* kBytes = "Bytes";

// Pictures above this many pixels (a 2048 x 2048 square) are first decoded reduced where callers allow it.
constexpr long long kReducedFirstDecodePixels = 2048LL * 2048;

// Level n divides each side by 2^n: at level 4 a picture 6400 pixels wide is held 400 wide, and
// disposing to level 5 leaves 200. Both are atomic because they are read without a lock.
std::atomic<int> s_maxLevel{5};
std::atomic<int> s_level{4};

// zlib's CRC-32 (the same sums as the table a byte at a time, several times as fast): a photo's sum is taken as
// its project opens, before the page shows.
quint32 Crc32(const QByteArray& bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.constData());
    for (qsizetype done = 0; done < bytes.size();) {
        // zlib takes a 32-bit length while qsizetype may be 64-bit, so the data goes in pieces of
        // at most 1 GiB: 2.5 GiB takes three calls. Passing the running crc on makes the result
        // the same as for one call.
        const auto chunk = static_cast<uInt>(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        crc = crc32(crc, data + done, chunk);
        done += chunk;
    }
    return static_cast<quint32>(crc);
}

} // namespace

BitmapResource::BitmapResource()
{
    Kernel::MemoryManager::GetInstance().Attach(this);
}

BitmapResource::~BitmapResource()
{
    Kernel::MemoryManager::GetInstance().Detach(this);
}

// The clone starts with its own reference count but shares the bitmap and encoded bytes. That
// works because reductions here put a new bitmap in m_bitmap instead of changing the old one's
// pixels. The cached checksum is not copied, so the clone computes it when first asked.
BitmapResource::BitmapResource(const BitmapResource& other)
    : CRefCount()
    , DocResource(other)
    , OCObject()
{
    const std::lock_guard lock(other.m_lock);
    m_bitmap = other.m_bitmap;
    m_originalSize = other.m_originalSize;
    m_originalRes = other.m_originalRes;
    m_index = other.m_index;
    m_filter = other.m_filter;
    m_encoded = other.m_encoded;
    // The destructor detaches, so each constructor has to attach; here it comes last, once the
    // fields are filled.
    Kernel::MemoryManager::GetInstance().Attach(this);
}

FilterManager& BitmapResource::Manager()
{
    if (FilterManager* instance = FilterManager::GetInstance())
        return *instance;
    static FilterManager s_fallback;
    return s_fallback;
}

// The copy constructor is private, so MakePtr cannot reach it.
CPtr<DocResource> BitmapResource::Clone() const { return CPtr<DocResource>(new BitmapResource(*this)); }

namespace {

// The file whose bytes this thread is decoding, for the message that refuses a picture too large.
thread_local const QString* t_decodingFile = nullptr;

// Sets the current file name for one scope and puts the previous one back, so scopes may nest. It
// holds the address of the caller's string, which must outlive it.
class DecodingFile {
public:
    explicit DecodingFile(const QString& path) : m_previous(std::exchange(t_decodingFile, &path)) {}
    ~DecodingFile() { t_decodingFile = m_previous; }
    DecodingFile(const DecodingFile&) = delete;
    DecodingFile& operator=(const DecodingFile&) = delete;

private:
    const QString* m_previous;
};

} // namespace

// Loading and decoding run without m_lock, so readers can go on using the old bitmap meanwhile.
// The fields change together at the end, and a failure leaves them as they were. The original size
// is not touched, since index may ask for a reduced picture.
bool BitmapResource::Decode(const CPtr<Kernel::RefRawData>& data, int index)
{
    if (!data)
        return false;
    CPtr<CBitmap> decoded = Manager().Load(data->GetData(), t_decodingFile ? *t_decodingFile : QString(), -1, index);
    CPtr<CLtBitmap> bitmap(dynamic_cast<CLtBitmap*>(decoded.get()));
    if (!bitmap)
        return false;
    const std::lock_guard lock(m_lock);
    m_bitmap = bitmap;
    m_index = index;
    m_filter = Manager().ImportFilterFromGuid(bitmap->GetContainerFormat());
    return true;
}

bool BitmapResource::DecodeFirst(const CPtr<Kernel::RefRawData>& data, bool reduced)
{
    if (!data)
        return false;
    // The header tells the size without decoding; only large pictures are worth a second decode later.
    const QSize upright = reduced ? Manager().ReadUprightSize(data->GetData()) : QSize();
    // A 6000 x 4000 picture has 24,000,000 pixels, above the limit of 4,194,304, and starts at
    // GetLevel; one of exactly 2048 x 2048 is decoded whole. The default QSize is -1 x -1, whose
    // product of 1 never counts as large. The cast comes first so that the product cannot overflow
    // int.
    const bool large = static_cast<long long>(upright.width()) * upright.height() > kReducedFirstDecodePixels;
    const int index = large ? BitmapResourceResolutionManager::GetLevel() : 0;
    if (!Decode(data, index))
        return false;
    const std::lock_guard lock(m_lock);
    // A reduced bitmap no longer knows the full size, so the header's size is used; at level 0 the
    // bitmap itself gives it.
    m_originalSize = index > 0 ? CSize(upright.width(), upright.height()) : m_bitmap->GetSize();
    m_originalRes = m_bitmap->GetResolution().cx;
    return true;
}

bool BitmapResource::Create(const QString& path, bool reduced)
{
    QFile file(path);
    // Files of 2 GiB or more are refused before anything is read. The load state stays unchanged
    // here, while a failed decode below sets LoadFailed.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1LL << 31) - 1)
        return false;
    const CPtr<Kernel::RefRawData> data = MakePtr<Kernel::RefRawData>(file.readAll());
    // This must be a named object: a temporary would end with the statement and clear the name
    // before the decode.
    const DecodingFile decoding(path);
    if (!DecodeFirst(data, reduced)) {
        SetLoadState(LoadFailed);
        return false;
    }
    const std::lock_guard lock(m_lock);
    SetFileName(path);
    SetEmbedding(false);
    SetTimeStamp(QFileInfo(path).lastModified());
    SetLoadState(Loaded);
    return true;
}

bool BitmapResource::EmbedFile(const QString& path, bool reduced)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > (1LL << 31) - 1)
        return false;
    // An import's load session may turn a picture of a wider colour space into sRGB once, here.
    const CPtr<Kernel::RefRawData> data = MakePtr<Kernel::RefRawData>(Manager().PrepareEmbeddedBytes(file.readAll(), path));
    const DecodingFile decoding(path);
    if (!DecodeFirst(data, reduced))
        return false;
    AdoptDecoded(data, path);
    return true;
}

// Replaces the pixels and everything derived from them. A null bitmap, or one that is not a
// CLtBitmap, leaves the resource empty and NotLoaded. Without source JPEG bytes the stored data is
// cleared, so that GetResourceData encodes the new pixels and not the former picture.
void BitmapResource::Attach(CBitmap* bitmap, bool)
{
    const std::lock_guard lock(m_lock);
    m_bitmap = CPtr<CLtBitmap>(dynamic_cast<CLtBitmap*>(bitmap));
    m_index = 0;
    m_encoded = nullptr;
    // A photo decoded whole from a JPEG file keeps that file as its embedded copy, as EmbedFile does: saved and
    // published as it came, and decoded again from it once the memory manager has let its pixels go.
    const QByteArray jpeg = m_bitmap ? m_bitmap->GetSourceJpeg() : QByteArray();
    SetResourceData(jpeg.isEmpty() ? nullptr : MakePtr<Kernel::RefRawData>(jpeg));
    m_originalSize = m_bitmap ? m_bitmap->GetSize() : CSize();
    m_originalRes = m_bitmap ? m_bitmap->GetResolution().cx : 0;
    SetLoadState(m_bitmap ? Loaded : NotLoaded);
}

CBitmap* BitmapResource::GetBitmap(bool) const
{
    const std::lock_guard lock(m_lock);
    return m_bitmap.get();
}

// Returns a counted pointer, so the bitmap outlives a later Dispose or decode that replaces it
// here. The plain pointer from GetBitmap gives no such hold.
CPtr<CLtBitmap> BitmapResource::GetLtBitmap() const
{
    const std::lock_guard lock(m_lock);
    return m_bitmap;
}

CSize BitmapResource::GetOriginalSize() const
{
    const std::lock_guard lock(m_lock);
    return m_originalSize;
}

int BitmapResource::GetOriginalRes() const
{
    const std::lock_guard lock(m_lock);
    return m_originalRes;
}

quint32 BitmapResource::GetBitmapChecksum() const
{
    const CPtr<Kernel::RefRawData> data = GetResourceData();
    if (!data)
        return 0;
    const std::lock_guard lock(m_lock);
    // The cache is keyed on the data object, not its contents. Holding a reference in
    // m_checksummed keeps that object alive, so a new one cannot get the same address and be given
    // the old sum.
    if (m_checksummed != data) {
        m_checksum = Crc32(data->GetData());
        m_checksummed = data;
    }
    return m_checksum;
}

// Each GetResourceData call releases its lock before the next starts, so two threads comparing the
// same pair in opposite order cannot block each other. The pointer test spares the byte comparison
// when clones share data; two resources without bytes do not count as equal.
bool BitmapResource::HasSameBytes(const BitmapResource& other) const
{
    const CPtr<Kernel::RefRawData> mine = GetResourceData();
    const CPtr<Kernel::RefRawData> theirs = other.GetResourceData();
    return mine && theirs && (mine == theirs || mine->GetData() == theirs->GetData());
}

void BitmapResource::Dispose(int)
{
    // With load false the new pixels are scaled from those held, so freeing memory needs no
    // decode.
    if (CanDispose())
        SetSubSamplingIndex(BitmapResourceResolutionManager::GetMaxLevel(), false);
}

// Asks DocResource directly, because this class's own GetResourceData could encode the whole
// bitmap just to answer.
bool BitmapResource::CanDispose() const
{
    // Only pictures whose bytes can bring the pixels back, and only down to the coarsest level.
    if (!DocResource::GetResourceData())
        return false;
    const std::lock_guard lock(m_lock);
    return m_bitmap && m_index < BitmapResourceResolutionManager::GetMaxLevel();
}

long long BitmapResource::Measure() const
{
    const std::lock_guard lock(m_lock);
    return m_bitmap ? static_cast<long long>(m_bitmap->GetStride()) * m_bitmap->GetHeight() : 0;
}

int BitmapResource::GetSubSamplingIndex() const
{
    const std::lock_guard lock(m_lock);
    return m_index;
}

// Tries the cheapest way first: nothing to do, then a decode from the bytes, then scaling the held
// pixels. Scaling can go only to a coarser level, so a finer one fails when the bytes are missing
// or do not decode.
bool BitmapResource::SetSubSamplingIndex(int index, bool load, bool, bool)
{
    if (index < 0)
        return false;
    if (index == GetSubSamplingIndex() && GetLtBitmap())
        return true;
    if (load && Decode(GetResourceData(), index))
        return true;
    const std::lock_guard lock(m_lock);
    if (!m_bitmap || index < m_index)
        return false;
    // Encode the full picture before its pixels go, so that finer levels can come back.
    GetResourceData();
    // The factor counts from the level held, not from the full picture: going from 1 to 4 gives 1
    // << 3 = 8, and 3000 x 2000 becomes 375 x 250. The cap of 16 keeps the shift within int, and
    // max keeps a side shorter than the factor at 1 pixel.
    const int factor = 1 << std::min(index - m_index, 16);
    CPtr<CLtBitmap> reduced = m_bitmap->CreateResizedClone(std::max(1, m_bitmap->GetWidth() / factor),
                                                           std::max(1, m_bitmap->GetHeight() / factor), 4);
    if (!reduced)
        return false;
    m_bitmap = reduced;
    m_index = index;
    return true;
}

// Swaps the pixels and level only. The original size and encoded bytes stay, so the bitmap must
// show the same picture as they do. Anything other than a CLtBitmap is ignored.
void BitmapResource::SetFrom(CBitmap* bitmap, int index)
{
    const std::lock_guard lock(m_lock);
    CPtr<CLtBitmap> lt(dynamic_cast<CLtBitmap*>(bitmap));
    if (!lt)
        return;
    m_bitmap = lt;
    m_index = index;
}

bool BitmapResource::EnsureFitsInto(long long pixels, int resample)
{
    const std::lock_guard lock(m_lock);
    if (!m_bitmap || pixels <= 0)
        return false;
    const long long have = static_cast<long long>(m_bitmap->GetWidth()) * m_bitmap->GetHeight();
    if (have <= pixels)
        return true;
    // The square root spreads the reduction over both sides: fitting 4000 x 3000 into 1,000,000
    // pixels gives a scale of about 0.2887, hence 1154 x 866, or 999,364 pixels.
    const double scale = std::sqrt(double(pixels) / double(have));
    int w = std::max(1, static_cast<int>(m_bitmap->GetWidth() * scale));
    int h = std::max(1, static_cast<int>(m_bitmap->GetHeight() * scale));
    while (static_cast<long long>(w) * h > pixels && (w > 1 || h > 1)) {
        w = std::max(1, w - 1);
        h = std::max(1, static_cast<int>(std::lround(double(w) * m_bitmap->GetHeight() / m_bitmap->GetWidth())));
    }
    CPtr<CLtBitmap> reduced = m_bitmap->CreateResizedClone(w, h, resample);
    if (!reduced)
        return false;
    m_bitmap = reduced;
    // The reduced bitmap now counts as the full picture. The old bytes must go, or a later decode
    // would bring the larger picture back; level 0 lets GetResourceData encode the new pixels.
    m_index = 0;
    m_originalSize = reduced->GetSize();
    m_encoded = nullptr;
    SetResourceData(nullptr);
    SetEmbedding(true);
    return true;
}

const Filter* BitmapResource::GetImportFilter() const
{
    const std::lock_guard lock(m_lock);
    return m_filter;
}

void BitmapResource::SetImportFilter(const Filter* filter)
{
    const std::lock_guard lock(m_lock);
    m_filter = filter;
}

CPtr<Kernel::RefRawData> BitmapResource::GetResourceData() const
{
    const std::lock_guard lock(m_lock);
    // Stored bytes win over an encoding of the pixels, so a file that came in unchanged is handed
    // out unchanged.
    if (CPtr<Kernel::RefRawData> data = DocResource::GetResourceData())
        return data;
    // Only the full picture is encoded: a reduced one would lose what it dropped.
    if (m_encoded || !m_bitmap || m_index != 0)
        return m_encoded;
    const QUuid container = m_bitmap->GetContainerFormat();
    // Keeps the picture's own format when a filter can write it, else uses PNG. A failed save
    // caches nothing, so the next call tries again.
    const QUuid format = Manager().ExportFilterFromGuid(container) ? container : ContainerFormat::Png;
    QByteArray bytes;
    if (!Manager().Save(m_bitmap.get(), bytes, format, -1, m_bitmap->GetEncodingValue()))
        return nullptr;
    m_encoded = MakePtr<Kernel::RefRawData>(bytes);
    return m_encoded;
}

// Does nothing while pixels are held. An embedded picture comes back at its current level, a link
// is decoded whole. If the manager finds a missing link elsewhere, Create records that path as the
// new file name.
bool BitmapResource::DelayLoad()
{
    if (GetLtBitmap())
        return true;
    QString path = GetFileName();
    if (!IsEmbedded() && !QFile::exists(path) && GetManager())
        path = GetManager()->FindLinkedImage(path);
    const bool ok = IsEmbedded() ? Decode(DocResource::GetResourceData(), GetSubSamplingIndex()) : Create(path);
    // Needed although Create sets a state too: it leaves the state alone when the file cannot be
    // opened.
    SetLoadState(ok ? Loaded : LoadFailed);
    return ok;
}

bool BitmapResource::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const QString file = GetFileName();
    if (!file.isEmpty() || node->WritesDefaults())
        node->PutValue(kFile, CVariant(file));
    const bool embedded = IsEmbedded();
    node->PutValue(kEmbedded, CVariant(embedded));
    if (!embedded)
        return true;
    const CPtr<Kernel::RefRawData> data = GetResourceData();
    if (!data)
        return false;
    OCClassPropertySession* session = node->GetSession();
    OCBinaryMarshall* marshall = session ? session->GetMarshall() : nullptr;
    if (!marshall) {
        // Base64 writes 4 characters for every 3 bytes, so 300 bytes become 400 characters.
        node->PutValue(kBytes, CVariant(QString::fromLatin1(data->GetData().toBase64())));
        return true;
    }
    // Pictures are compressed already.
    const QString entry = marshall->WriteBlob(data->GetData(), false);
    if (entry.isEmpty())
        return false;
    node->PutValue(kData, CVariant(entry));
    return true;
}

bool BitmapResource::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    const QString file = node->GetValue(kFile, value) ? value.ToString() : QString();
    // A node without the "Embedded" value is read as embedded.
    bool embedded = true;
    if (node->GetValue(kEmbedded, value))
        value.ToBool(embedded);
    if (!embedded) {
        // A link names a picture file, never a device or a pipe that a read would wait on.
        if (!QFileInfo(file).isFile() || !Create(file, true)) {
            SetFileName(file);
            SetLoadState(LoadFailed);
            return false;
        }
        return true;
    }
    QByteArray bytes;
    OCClassPropertySession* session = node->GetSession();
    OCBinaryMarshall* marshall = session ? session->GetMarshall() : nullptr;
    // "Data" takes precedence: if its entry is refused or empty, "Bytes" is not tried and the load
    // fails.
    if (node->GetValue(kData, value)) {
        // Only the session's own payload entries: a stored name never reaches outside "binary/".
        const QString entry = value.ToString();
        if (marshall && entry.startsWith(QLatin1String("binary/")) && !entry.contains(QLatin1String("..")))
            bytes = marshall->ReadBlob(entry);
    } else if (node->GetValue(kBytes, value)) {
        const auto decoded = QByteArray::fromBase64Encoding(value.ToString().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            bytes = *decoded;
    }
    const CPtr<Kernel::RefRawData> data = MakePtr<Kernel::RefRawData>(bytes);
    const DecodingFile decoding(file);
    if (bytes.isEmpty() || !DecodeFirst(data, true)) {
        // Bytes that this program cannot (or will not) decode are still the user's picture.
        if (!bytes.isEmpty()) {
            const std::lock_guard lock(m_lock);
            SetFileName(file);
            SetEmbedding(true);
            SetResourceData(data);
        }
        SetLoadState(LoadFailed);
        return false;
    }
    AdoptDecoded(data, file);
    return true;
}

// Also true for bytes that did not decode. For a picture held only as pixels, the call may encode
// it.
bool BitmapResource::HasStoredPicture() const
{
    return GetResourceData() || (!IsEmbedded() && !GetFileName().isEmpty());
}

int BitmapResourceResolutionManager::GetMaxLevel() { return s_maxLevel.load(); }
void BitmapResourceResolutionManager::SetMaxLevel(int level) { s_maxLevel = level; }
int BitmapResourceResolutionManager::GetLevel() { return s_level.load(); }
// Affects later first decodes; pictures already held keep their level. Level 0 makes DecodeFirst
// decode large pictures whole.
void BitmapResourceResolutionManager::SetLevel(int level) { s_level = level; }

// Expects DecodeFirst to have succeeded on the same data, since Loaded is set without a check. The
// earlier encoding is dropped because the stored bytes now stand for the picture.
void BitmapResource::AdoptDecoded(const CPtr<Kernel::RefRawData>& data, const QString& file)
{
    const std::lock_guard lock(m_lock);
    SetFileName(file);
    SetEmbedding(true);
    SetResourceData(data);
    m_encoded = nullptr;
    SetLoadState(Loaded);
}

} // namespace OrvexGDI
