#pragma once
// BitmapResource: a picture a document uses. It holds the decoded bitmap, possibly reduced by a power of two
// (the sub-sampling index) to save memory, and the encoded bytes it can be decoded from again: an embedded
// copy of the file, the linked file itself, or the held bitmap encoded on demand.
#include "platform/common/OCObject.h"
#include "platform/gdi/DocResource.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/win/Size.h"

namespace OrvexGDI {

class CBitmap;
class CLtBitmap;
class Filter;
class FilterManager;

// Every resource is attached to the MemoryManager while it lives: under memory pressure it drops to its
// coarsest level (the bytes bring finer levels back), and documents find loaded pictures by checksum.
class BitmapResource : public DocResource, public OCObject, public virtual IPropHandler,
                       public Kernel::MemoryManager::IDisposable {
    OC_DECLARE_DYNCREATE()
public:
    BitmapResource();
    ~BitmapResource() override;

    // Create
    // Decodes a picture file and links to it; false when it cannot be read or decoded. With reduced, a large
    // picture is decoded only at the level pictures are held at until a zoom asks for more (GetLevel): a
    // photo's first frame costs a fraction of its whole decode, and SetSubSamplingIndex(0) brings all of it.
    bool Create(const QString& path, bool reduced = false);
    // Holds the bitmap (own is kept for callers: the count keeps it alive).
    void Attach(CBitmap* bitmap, bool own = true);
    // Keeps the file's bytes unchanged as the embedded copy, and decodes them (reduced: as Create).
    bool EmbedFile(const QString& path, bool reduced = false);
    CPtr<DocResource> Clone() const override;

    // Bitmap
    // The held bitmap (borrowed; valid while the resource holds it); null when none.
    CBitmap* GetBitmap(bool full = true) const;
    CPtr<CLtBitmap> GetLtBitmap() const;
    // Size and resolution before any reduction (resolution 0: unknown).
    CSize GetOriginalSize() const;
    int GetOriginalRes() const;
    // CRC-32 of the encoded bytes; 0 when there are none. Computed once per set of bytes.
    quint32 GetBitmapChecksum() const;
    // Whether other's encoded bytes are the same as these (an equal checksum alone can be chance).
    bool HasSameBytes(const BitmapResource& other) const;

    // Reduction
    int GetSubSamplingIndex() const;
    // Holds the picture reduced by 2^index: decoded again from the bytes (when load is set), else reduced
    // from what is held (finer levels need the bytes). False when neither works; the bitmap is then kept.
    bool SetSubSamplingIndex(int index, bool load = true, bool b1 = false, bool b2 = false);
    // Holds a bitmap decoded elsewhere at that index.
    void SetFrom(CBitmap* bitmap, int index);
    // Reduces the held bitmap until width x height <= pixels; its encoded bytes then follow the new
    // pixels. True when it fits (now).
    bool EnsureFitsInto(long long pixels, int resample = 6);

    // The program's filter manager, or a private one while the program has set none (tests, tools).
    static FilterManager& Manager();

    // Format
    const Filter* GetImportFilter() const;
    void SetImportFilter(const Filter* filter);

    // DocResource
    CPtr<Kernel::RefRawData> GetResourceData() const override;
    bool DelayLoad() override;

    // IPropHandler: the picture's file ("File", its link), "Embedded", and for an embedded picture its encoded
    // bytes, unchanged, as an entry of the session's archive ("Data") or, in a session without an archive, as
    // text ("Bytes"). Stored in the resource fork, once per session. Reading decodes the bytes, or the linked
    // file when it is a regular file (a large picture reduced, as Create does); false when neither gives a
    // picture, the bytes and the link then kept as read (HasStoredPicture), so that writing puts them back
    // unchanged.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    // Holds a picture as stored, decoded or not: encoded bytes, or a link to a file.
    bool HasStoredPicture() const;
    QString GetFork() const override { return QStringLiteral("resources"); }

    // MemoryManager::IDisposable: the held pixels; disposing keeps the picture at the coarsest level.
    void Dispose(int level) override;
    bool CanDispose() const override;
    std::uint32_t GetChecksum() const override { return GetBitmapChecksum(); }
    long long Measure() const override;

private:
    BitmapResource(const BitmapResource& other);
    bool Decode(const CPtr<Kernel::RefRawData>& data, int index);
    // Decodes data at its first level (0, or with reduced and a large picture the held level) and keeps its
    // size and resolution as the original's.
    bool DecodeFirst(const CPtr<Kernel::RefRawData>& data, bool reduced);
    // Keeps data, already decoded by DecodeFirst, as this resource's embedded bytes from file.
    void AdoptDecoded(const CPtr<Kernel::RefRawData>& data, const QString& file);

    CPtr<CLtBitmap> m_bitmap;
    CSize m_originalSize;
    int m_originalRes = 0;
    int m_index = 0;
    const Filter* m_filter = nullptr;
    mutable CPtr<Kernel::RefRawData> m_encoded;   // the held bitmap encoded, when no other bytes exist
    mutable CPtr<Kernel::RefRawData> m_checksummed;   // the bytes m_checksum was computed from
    mutable quint32 m_checksum = 0;
};

// How far pictures may be reduced, process-wide (callers set 5 and 4).
class BitmapResourceResolutionManager {
public:
    static int GetMaxLevel();
    static void SetMaxLevel(int level);
    static int GetLevel();
    static void SetLevel(int level);
};

} // namespace OrvexGDI

using OrvexGDI::BitmapResource;
using OrvexGDI::BitmapResourceResolutionManager;
