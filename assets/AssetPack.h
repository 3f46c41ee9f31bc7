#pragma once
// AssetPack: one content pack (a Bravane), the named collection of assets held in twelve typed tables and stored
// as a ".pack" archive. Opening reads only the header ("document") and the summary, which creates the tables
// the summary lists in summary form; a table's own entry is read the first time its full content is asked for,
// and the archive stays open for those reads.
//
// Locking: the pack lock guards the tables and their assets; the pack's own operations take no lock, every caller
// that shares the pack between threads holds it (Lock/Unlock, or AssetPackLock). The tags have a lock of their
// own, taken by the tag operations themselves.
#include "assets/AssetType.h"
#include "assets/RetainedPropertyStore.h"
#include "platform/common/OCCriticalSection.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IDisposable.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

class AssetGraphicStyleTable;
class AssetStencilTable;
class CAsset;
class CAssetBackgroundTable;
class CAssetBrushTable;
class CAssetEffectTable;
class CAssetFrameTable;
class CAssetLayoutTable;
class CAssetLetterTable;
class CAssetMaterialTable;
class CAssetPaletteTable;
class CAssetPhotoTable;
class CAssetScrapTable;
class CStoryFactory;
class IClassProperty;
class OCBinaryMarshall;
class OCClassPropertySession;
class OCCompressionArchive;
class AssetPackSaveProgress;
namespace Lettrix {
class CRoot;
}
namespace OrvexGDI {
class CLtBitmap;
class MipMap;
}

// The table class of each asset type, for the typed table access of the pack.
template <AssetType Type> struct AssetPackTableOf;
template <> struct AssetPackTableOf<AssetType::Photo> { using type = CAssetPhotoTable; };
template <> struct AssetPackTableOf<AssetType::Scrap> { using type = CAssetScrapTable; };
template <> struct AssetPackTableOf<AssetType::Background> { using type = CAssetBackgroundTable; };
template <> struct AssetPackTableOf<AssetType::Frame> { using type = CAssetFrameTable; };
template <> struct AssetPackTableOf<AssetType::Material> { using type = CAssetMaterialTable; };
template <> struct AssetPackTableOf<AssetType::Letter> { using type = CAssetLetterTable; };
template <> struct AssetPackTableOf<AssetType::Layout> { using type = CAssetLayoutTable; };
template <> struct AssetPackTableOf<AssetType::Effect> { using type = CAssetEffectTable; };
template <> struct AssetPackTableOf<AssetType::Brush> { using type = CAssetBrushTable; };
template <> struct AssetPackTableOf<AssetType::Palette> { using type = CAssetPaletteTable; };
template <> struct AssetPackTableOf<AssetType::GraphicStyle> { using type = AssetGraphicStyleTable; };
template <> struct AssetPackTableOf<AssetType::Stencil> { using type = AssetStencilTable; };

class AssetPack : public OCObject,
                  public RetainedPropertyStore,
                  public IDisposable,
                  public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // The highest format level this program reads.
    static constexpr unsigned kHighestSchema = 1;
    static constexpr const char* kDocumentEntry = "document";
    static constexpr const char* kSummaryEntry = "summary";
    static constexpr const char* kPreviewEntry = "Preview.png";
    // What a pack may hold before it is refused: the inflated size of one XML entry (its header, its summary, a
    // table), the tags its header declares and the items its summary lists. A tags list is cut at kMaxTags.
    static constexpr qint64 kMaxEntryBytes = qint64(64) << 20;
    static constexpr int kMaxTags = 1000;
    static constexpr int kMaxItems = 50000;

    AssetPack();
    ~AssetPack() override;
    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;

    // ---- Identity and file ----
    // The name is the pack id: asset keys are "<name>|<position>".
    void SetName(const QString& name) { m_name = name; }
    const QString& GetName() const { return m_name; }
    // Stores the path and, when the file is there, its modification time (UTC).
    void SetPath(const QString& path);
    const QString& GetPath() const { return m_path; }
    const QDateTime& GetFileTime() const { return m_fileTime; }
    // A pack without a file (an online one) carries the time its source gives.
    void SetFileTime(const QDateTime& time) { m_fileTime = time; }
    // True when the name can stand in a file path or an address: not empty, no separators, no "..", no control
    // characters, no blank at its end.
    bool HasUsableName() const;
    static bool IsUsablePackName(const QString& name);

    // ---- Opening ----
    // The file opens as an archive with a "document" and a format level this program reads; with showErrors
    // the reason is shown to the user. Leaves the archive open for Open.
    bool CheckSchema(bool showErrors);
    // Reads the header and the summary; the tables the summary lists are created in summary form. False when the
    // summary lists more than kMaxItems items.
    bool Open();
    // Why CheckSchema or Open last refused the pack, for the user: the file's name, the message and the reason;
    // empty when they did not.
    const QString& GetRefusal() const { return m_refusal; }
    // The next read opens the archive again.
    bool CloseArchive();
    // Reads the entry into the table; false without a path, without the archive or without the entry.
    bool ReadTable(IPropHandler& table, const QString& entryName, OCClassPropertySession* session = nullptr,
                   OCCompressionArchive* archive = nullptr);
    // The "summary" node read into the session (which owns it), or null when the archive has none.
    IClassProperty* ReadSummary(OCClassPropertySession& session, OCCompressionArchive* archive = nullptr);
    // The summary node and the session of its own that owns it: the node is valid while the answer lives.
    struct Summary {
        Summary();
        Summary(Summary&&) noexcept;
        Summary& operator=(Summary&&) noexcept;
        ~Summary();
        CPtr<OCClassPropertySession> session;
        IClassProperty* node = nullptr;
    };
    Summary ReadSummary();
    // The decoded "Preview.png", or null.
    CPtr<OrvexGDI::CLtBitmap> ReadPreviewImage();

    // ---- Header values ----
    unsigned GetSchema() const { return m_schema; }
    const QString& GetSavedIn() const { return m_savedIn; }
    bool GetExcludeFirstLayout() const { return m_excludeFirstLayout; }
    void SetExcludeFirstLayout(bool exclude) { m_excludeFirstLayout = exclude; }
    bool IsSummaryRead() const { return m_summaryRead; }
    // 1 for a pack found in the user's own pack folders.
    std::uint8_t GetUserFolderFlag() const { return m_userFolder; }
    void SetUserFolderFlag(std::uint8_t flag) { m_userFolder = flag; }
    // Unsaved edits of the pack's content; the pack itself never sets or clears it.
    virtual bool IsModified() const { return m_modified; }
    virtual void SetModified(bool modified) { m_modified = modified; }

    // ---- Lock ----
    bool Lock();
    bool Unlock();
    OCCriticalSection& GetLock() { return m_lock; }

    // ---- Virtual behaviour of the kinds of pack ----
    virtual bool CanReleaseTables() const { return true; }
    virtual CPtr<OrvexGDI::CLtBitmap> GetPackPreview();
    virtual CPtr<OrvexGDI::MipMap> GetMipMapPreview(bool useStored);
    virtual bool IsRemote() const { return false; }
    virtual void OnAssetAdded(CAsset* asset);
    virtual void OnAssetInserted(CAsset* asset, std::uint64_t index);

    // Lets the tables go and reads the header and summary again (not for packs that keep their tables).
    void Dispose() override;
    // No created table holds an asset.
    bool IsEmpty() const;

    // ---- Tables ----
    CAssetPhotoTable* GetPhotoTable(bool summaryOnly = false) { return LoadTable<AssetType::Photo>(summaryOnly); }
    CAssetScrapTable* GetScrapTable(bool summaryOnly = false) { return LoadTable<AssetType::Scrap>(summaryOnly); }
    CAssetBackgroundTable* GetBackgroundTable(bool summaryOnly = false)
    {
        return LoadTable<AssetType::Background>(summaryOnly);
    }
    CAssetFrameTable* GetFrameTable(bool summaryOnly = false) { return LoadTable<AssetType::Frame>(summaryOnly); }
    CAssetMaterialTable* GetMaterialTable(bool summaryOnly = false)
    {
        return LoadTable<AssetType::Material>(summaryOnly);
    }
    CAssetLetterTable* GetLetterTable(bool summaryOnly = false) { return LoadTable<AssetType::Letter>(summaryOnly); }
    CAssetLayoutTable* GetLayoutTable(bool summaryOnly = false) { return LoadTable<AssetType::Layout>(summaryOnly); }
    CAssetEffectTable* GetEffectTable(bool summaryOnly = false) { return LoadTable<AssetType::Effect>(summaryOnly); }
    CAssetBrushTable* GetBrushTable(bool summaryOnly = false) { return LoadTable<AssetType::Brush>(summaryOnly); }
    CAssetPaletteTable* GetPaletteTable(bool summaryOnly = false)
    {
        return LoadTable<AssetType::Palette>(summaryOnly);
    }
    AssetGraphicStyleTable* GetGraphicStyleTable(bool summaryOnly = false)
    {
        return LoadTable<AssetType::GraphicStyle>(summaryOnly);
    }
    AssetStencilTable* GetStencilTable(bool summaryOnly = false)
    {
        return LoadTable<AssetType::Stencil>(summaryOnly);
    }
    // Loaded at least as far as asked; a pack without a file creates the table empty and never reads.
    template <AssetType Type>
    typename AssetPackTableOf<Type>::type* LoadTable(bool summaryOnly);
    // The table as it stands, without creating or reading it.
    template <AssetType Type>
    typename AssetPackTableOf<Type>::type* PeekTable() const
    {
        return std::get<static_cast<int>(Type)>(m_tables).get();
    }

    // Counts without a table: the table's count when it exists, else the items the archive holds for its entry.
    // Photos have no counter (0).
    unsigned GetAssetCount(AssetType type);
    unsigned GetScrapCount() { return GetAssetCount(AssetType::Scrap); }
    unsigned GetBackgroundCount() { return GetAssetCount(AssetType::Background); }
    unsigned GetFrameCount() { return GetAssetCount(AssetType::Frame); }
    unsigned GetMaterialCount() { return GetAssetCount(AssetType::Material); }
    unsigned GetLetterCount() { return GetAssetCount(AssetType::Letter); }
    unsigned GetLayoutCount() { return GetAssetCount(AssetType::Layout); }
    unsigned GetEffectCount() { return GetAssetCount(AssetType::Effect); }
    unsigned GetBrushCount() { return GetAssetCount(AssetType::Brush); }
    unsigned GetPaletteCount() { return GetAssetCount(AssetType::Palette); }
    unsigned GetGraphicStyleCount() { return GetAssetCount(AssetType::GraphicStyle); }
    unsigned GetStencilCount() { return GetAssetCount(AssetType::Stencil); }

    // ---- By type (1 to 11; photos and other numbers select no table) ----
    CPtr<CAsset> GetAsset(AssetType type, size_t index, bool summaryOnly);
    bool AddAsset(AssetType type, const CPtr<CAsset>& asset);
    bool MoveAsset(AssetType type, size_t from, size_t to);
    bool RemoveAsset(AssetType type, size_t index);
    void ClearTable(AssetType type);
    // Every table but photos.
    void ClearAllTables();
    std::optional<size_t> FindSameAsset(AssetType type, const CAsset& asset);
    // Adds a copy of each asset of the other pack's table that no asset here came from (by origin key).
    void MergeAssets(AssetPack& other, AssetType type);
    void MergeAllAssets(AssetPack& other);

    // Keys and per-position tags follow positions: every table access numbers the assets again.
    void AssignAllKeysAndTags();
    // The per-position tag texts of a type (1 to 11).
    std::vector<QString> GetAssetTagList(AssetType type) const;

    // ---- Whole pack ----
    bool HasLayouts();
    bool HasAssets(bool includePhotos);
    void ClearTables(bool includePhotos);
    // Reads every entry of the archive in one pass and builds every table in full (not effects).
    bool LoadAllTables();
    void ReleaseLayouts(bool force);
    // Every asset holds its whole content, so that the pack no longer needs its archive.
    void LoadAllContent();

    // ---- Pack tags ----
    int SetTagsFromString(const QString& text, const QString& separators);
    QString GetTagsString(const QString& separator) const;
    void ClearTags();
    std::vector<QString> GetTags() const;
    // Reads a downloaded tags document: the per-position tag lists and "packtags". A document that does not
    // parse, or has no "packtags", changes nothing; false only when the bytes are not the awaited document.
    bool OnTagsDocument(const QByteArray& bytes);

    // ---- Previews ----
    CPtr<OrvexGDI::CLtBitmap> GetFirstAssetPreview();
    CPtr<OrvexGDI::MipMap> GetFirstAssetMipMap(bool useStored);
    // The web previews of a pack the online catalogue offers, by the pack's name (OnlinePreviewSource): the
    // cached picture, or a white placeholder of size (100 by 100 when none) while the download runs.
    CPtr<OrvexGDI::CLtBitmap> GetOnlineAssetPreview(AssetType type, int number, bool* fromCache = nullptr,
                                                    const QSize* size = nullptr) const;
    CPtr<OrvexGDI::CLtBitmap> GetOnlinePackPreview(bool* fromCache = nullptr, const QSize* size = nullptr) const;

    // ---- Saving ----
    // Writes the pack to path (empty: the user's pack folder, "<name>.pack") through a temporary file, so that
    // a failed save leaves the file it would replace as it was. Holds the pack lock while it reads the pack.
    bool SaveAs(const QString& path);
    // The header into the "document" node and every table into the archive the session's marshall writes.
    bool Save(IClassProperty* documentNode);
    void SetSaveProgress(AssetPackSaveProgress* progress) { m_saveProgress = progress; }
    // Stories of the pack's objects belong to the pack's text root; brushes the objects use enter the brush table.
    void RegisterStories();
    void AdoptStrokeBrushes();

    // IPropHandler: writing is Save; a pack is read only by Open.
    bool GetProperties(IClassProperty* node) override { return m_lastSaveResult = Save(node); }
    bool SetProperties(IClassProperty*) override { return false; }

    // The pack's own text root, which the stories of its assets belong to; made when first needed.
    Lettrix::CRoot* GetTextRoot();

private:
    using Tables = std::tuple<std::unique_ptr<CAssetPhotoTable>, std::unique_ptr<CAssetScrapTable>,
                              std::unique_ptr<CAssetBackgroundTable>, std::unique_ptr<CAssetFrameTable>,
                              std::unique_ptr<CAssetMaterialTable>, std::unique_ptr<CAssetLetterTable>,
                              std::unique_ptr<CAssetLayoutTable>, std::unique_ptr<CAssetEffectTable>,
                              std::unique_ptr<CAssetBrushTable>, std::unique_ptr<CAssetPaletteTable>,
                              std::unique_ptr<AssetGraphicStyleTable>, std::unique_ptr<AssetStencilTable>>;

    bool EnsureArchiveOpen();
    CPtr<OCClassPropertySession> MakeSession(bool withContext, bool summary);
    IClassProperty* ReadTableEntry(OCClassPropertySession& session, OCCompressionArchive& archive,
                                   const QString& entryName);
    // The summary fork into session: from the XML inflated once while the pack's own archive stays open, so
    // that every table read does not inflate it again; read straight from any other archive.
    IClassProperty* ReadSummaryFork(OCClassPropertySession& session, OCCompressionArchive& archive);
    void ForgetSummaryXml();
    void ReadHeader(IClassProperty* document);
    void RetainDocumentPreviews(OCClassPropertySession& session);
    // False when the summary lists more items than a pack may hold.
    bool CreateTablesFromSummary(OCClassPropertySession& session);
    void Refuse(const QString& message, const QString& reason);
    template <AssetType Type>
    typename AssetPackTableOf<Type>::type* CreateTable();
    template <AssetType Type>
    void LoadTableFrom(bool summaryOnly, OCClassPropertySession& session);
    template <AssetType Type>
    typename AssetPackTableOf<Type>::type* EnsureTableLoaded(bool summaryOnly);
    template <class Table>
    void AssignKeysAndTags(Table* table);
    void AssignKeyAndTags(CAsset& asset, AssetType type, size_t position);
    template <class Table>
    void WriteTable(Table* table, const QString& entryName, OCClassPropertySession& session);
    bool WritePreviewImage(OCClassPropertySession& session);
    void WriteHeader(IClassProperty* documentNode);
    void DeleteTables();

    OCCriticalSection m_lock;
    QString m_name;
    QString m_path;
    QDateTime m_fileTime;
    std::vector<QString> m_tags;
    bool m_excludeFirstLayout = true;
    Tables m_tables;
    CPtr<OrvexGDI::CLtBitmap> m_packPreview;
    std::unique_ptr<OCCompressionArchive> m_archive;
    // The summary's XML as inflated from m_archive, until the archive closes or opens again; guarded by
    // m_summaryXmlLock, which is taken alone.
    std::optional<QByteArray> m_summaryXml;
    std::mutex m_summaryXmlLock;
    CPtr<OCBinaryMarshall> m_marshall;
    std::unique_ptr<CStoryFactory> m_storyFactory;
    std::unique_ptr<Lettrix::CRoot> m_textRoot;
    AssetPackSaveProgress* m_saveProgress = nullptr;
    // The header CheckSchema read, kept for Open so that the entry is read once.
    CPtr<OCClassPropertySession> m_headerSession;
    mutable OCCriticalSection m_tagsLock;
    std::vector<std::vector<QString>> m_assetTags;
    bool m_modified = false;
    unsigned m_schema = 1;
    QString m_savedIn;
    bool m_summaryRead = false;
    QString m_refusal;
    std::uint8_t m_userFolder = 0;
    bool m_lastSaveResult = false;
};

// Holds a pack's lock for a scope; a null pack is no lock.
class AssetPackLock {
public:
    explicit AssetPackLock(AssetPack* pack) : m_pack(pack)
    {
        if (m_pack)
            m_pack->Lock();
    }
    ~AssetPackLock()
    {
        if (m_pack)
            m_pack->Unlock();
    }
    AssetPackLock(const AssetPackLock&) = delete;
    AssetPackLock& operator=(const AssetPackLock&) = delete;

private:
    AssetPack* m_pack;
};

// The progress a pack save reports to (the save dialog gives one), called on the thread that saves. The range
// is the number of Step calls that follow it.
class AssetPackSaveProgress {
public:
    virtual ~AssetPackSaveProgress() = default;
    virtual void SetRange(int steps) = 0;
    virtual void SetStatus(QString text) = 0;
    virtual void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& preview) = 0;
    virtual void Step() = 0;
};

// Writes the object into a new archive as its "document" fork and every fork the session used.
bool WritePackArchive(OCCompressionArchive& archive, IPropHandler* object, const QString& childName,
                      void* context);
// Writes the object as a pack file at path through a temporary file beside it; the old file survives a failure.
bool SavePackFile(const QString& path, IPropHandler* object, const QString& childName, bool reportErrors);
