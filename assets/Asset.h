#pragma once
// CAsset: what every reusable piece of content offered by a content pack has: search tags, the key that locates
// it in its pack ("<pack id>|<index>"), the key it came from, name, category path and paper size, and the
// preview and mip-map protocol of the asset panes. Heavy content stays retained in its property tree until it
// is asked for. Assets are counted: a table, a command or a preview thread each hold a reference, so an asset
// outlives the clearing or re-reading of its table while something still uses it.
#include "assets/AssetType.h"
#include "assets/RetainedPropertyStore.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/ICloneable.h"
#include "platform/kernel/IDisposable.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Size.h"

#include <QString>

#include <optional>
#include <vector>

namespace OrvexGDI {
class CLtBitmap;
class MipMap;
}

class OCClassPropertySession;

class CAsset : public OCObject,
               public RetainedPropertyStore,
               public ICloneable,
               public IDisposable,
               public virtual IPropHandler,
               public virtual Kernel::CRefCount {
public:
    // 12 x 12 inches, in 1/72000 inch.
    static constexpr LONG kDefaultPaperSide = 864000;
    static constexpr const char* kMipMapPreviewName = "MipMapPreview";

    CAsset();
    // Copies tags, keys, name, category path, paper size and the retained entries (the nodes are shared).
    CAsset(const CAsset& other);
    CAsset& operator=(const CAsset&) = delete;
    ~CAsset() override;

    // Previews
    // The picture the panes show; by default the asset's own preview.
    virtual CPtr<OrvexGDI::CLtBitmap> GetPreview();
    // The asset's own preview, built on demand; may be null.
    virtual CPtr<OrvexGDI::CLtBitmap> GetPreviewBitmap() = 0;
    // Replaces the own preview and forgets a retained one.
    virtual void SetPreview(const CPtr<OrvexGDI::CLtBitmap>& bitmap) = 0;
    // With useStored, the mip map stored with the asset when it holds one; otherwise (or without one) a new
    // one built from the content. Null when there is neither. Never cached.
    virtual CPtr<OrvexGDI::MipMap> GetMipMapPreview(bool useStored);
    // A new mip map built from the asset's content; null for the kinds without one and without content. Every
    // write asks for one, so having none is no fault.
    virtual CPtr<OrvexGDI::MipMap> GetMipMap();

    // Kind and identity
    virtual AssetType GetAssetType() const = 0;
    // Same class and the same identity key (key, else origin key).
    virtual bool IsSameAsset(const CAsset& other) const;
    bool IsDifferentAsset(const CAsset& other) const { return !IsSameAsset(other); }
    // "<pack id> - " when asked and the asset has a pack id, then the singular name of the kind.
    virtual QString GetTypeDescription(bool withPack) const;

    // Tags (lower case)
    // Appends the trimmed, lower-cased pieces of text between any of the separator characters, skipping empty
    // pieces and tags already held; the number appended. An asset holds at most AssetPack::kMaxTags tags, as a
    // pack does: the pieces past that are dropped.
    virtual int SetTagsFromString(const QString& text, const QString& separators);
    // Replaces the tags: lower case, sorted, without repeats, the first AssetPack::kMaxTags of them.
    virtual void SetTags(const std::vector<QString>& tags);
    virtual void ClearTags();
    const std::vector<QString>& GetTags() const { return m_tags; }
    QString GetTagsString(const QString& separator) const;

    // Keys
    const QString& GetKey() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }
    const QString& GetOriginKey() const { return m_originKey; }
    void SetOriginKey(const QString& key) { m_originKey = key; }
    // The key when it is not empty, else the origin key.
    const QString& GetIdentityKey() const { return m_key.isEmpty() ? m_originKey : m_key; }
    // The key's text before the first "|"; "" for an empty key, and a failed check for a key starting with one.
    QString GetPackId() const;
    // The key's index after the bar, read strictly; none for an empty key or one without a valid index.
    std::optional<int> GetIndex() const;
    // The tool tip of the panes: the origin key with its bars as blanks, an index shown counted from 1
    // ("Summer Fun|250" gives "Summer Fun (251)").
    QString GetOriginLabel() const;

    // Common properties
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetCategoryPath() const { return m_categoryPath; }
    void SetCategoryPath(const QString& path) { m_categoryPath = path; }
    // 1/72000 inch.
    const CSize& GetPaperSize() const { return m_paperSize; }
    void SetPaperSize(const CSize& size) { m_paperSize = size; }

    // A new asset of the same class, made by its copy constructor; the caller holds it.
    CAsset* Clone() const override = 0;
    // Lets the heavy content go; the asset reads it again from its table when next used.
    void Dispose() override {}

    // The common properties; concrete classes call these first.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // Summary mode of a session, set by a pack before it reads or writes its summary: assets then carry only
    // their common properties, previews and light values.
    static void SetSummaryMode(OCClassPropertySession& session, bool summary);
    // Whether the node belongs to a session in summary mode (false without a session).
    static bool IsSummaryMode(const IClassProperty* node);

private:
    std::vector<QString> m_tags;
    QString m_key;
    QString m_originKey;
    QString m_name;
    QString m_categoryPath;
    CSize m_paperSize{kDefaultPaperSide, kDefaultPaperSide};
};
