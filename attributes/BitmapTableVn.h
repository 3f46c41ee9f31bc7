#pragma once
// CBitmapTableVn: the process-wide table of shared bitmaps. Equal pictures are registered once; a default
// picture stands in wherever a reference cannot be resolved.
#include "platform/kernel/Ptr.h"

#include <QString>

#include <map>
#include <vector>

class CSharedBitmap;

namespace OrvexGDI {
class CBitmap;
class IResManager;
} // namespace OrvexGDI

class CBitmapTableVn {
public:
    // The table, created on first use with its built-in default picture.
    static CBitmapTableVn& Instance();
    CBitmapTableVn(const CBitmapTableVn&) = delete;
    CBitmapTableVn& operator=(const CBitmapTableVn&) = delete;

    // Registration
    // The registered entry for the picture: an equal one already there, else the new one under a new id.
    CPtr<CSharedBitmap> AddBitmap(const CPtr<CSharedBitmap>& bitmap);
    // Appends under the bitmap's own id unless an entry has that id.
    void AddBitmapById(const CPtr<CSharedBitmap>& bitmap);
    // A picture read from a file under the id it was stored with: the entry of that id when it holds the same
    // picture, else the new one, appended under the id, or under a new id when the id names another picture
    // (one that another project loaded).
    CPtr<CSharedBitmap> AddStoredBitmap(const QString& id, const CPtr<CSharedBitmap>& bitmap);
    // Gives the bitmap the id and appends it.
    void Append(const QString& id, const CPtr<CSharedBitmap>& bitmap);

    // Lookup
    // The first entry with exactly that id, or null.
    CPtr<CSharedBitmap> Find(const QString& id) const;
    CPtr<CSharedBitmap> GetDefaultBitmap() const { return m_default; }
    int GetCount() const { return int(m_entries.size()); }

    // Ids: a braced, upper-case GUID of 38 characters.
    static QString NewId();
    static bool IsGuidId(const QString& id);

    // Keeps the transparency's latest cached bitmap under the shared bitmap's id, replacing the one before.
    void SetTransparencyCache(const CSharedBitmap& bitmap, const CPtr<OrvexGDI::CBitmap>& cached);
    void RememberCache(const CSharedBitmap& bitmap, const CPtr<OrvexGDI::CBitmap>& cached)
    {
        SetTransparencyCache(bitmap, cached);
    }
    bool HasTransparencyCache(const QString& id) const { return m_transparencyCache.count(id) != 0; }

    // Lifetime
    // Drops the entries only the table holds and no fill uses, and their cache entries.
    void PurgeUnreferenced();
    // Resources of the entries stop pointing at the manager; the entries stay.
    void DetachResourceManager(OrvexGDI::IResManager* manager);

private:
    CBitmapTableVn();
    ~CBitmapTableVn();
    void SetDefaultBitmap();
    static bool IsUnreferenced(const CSharedBitmap& bitmap);

    std::vector<CPtr<CSharedBitmap>> m_entries;
    CPtr<CSharedBitmap> m_default;
    std::map<QString, CPtr<OrvexGDI::CBitmap>> m_transparencyCache;
};
