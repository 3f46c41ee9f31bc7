#pragma once
// CResourceManager: a document's pictures and other resources (embedded in the project or linked to files).
// It keeps the resources that belong to the document, finds an existing one for a file instead of importing it
// twice, refreshes linked ones and drops those no object uses any more. One per document; used on the
// user-interface thread.
#include "platform/gdi/DocResource.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <functional>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class CColourManagement;
class CVantilDoc;
class IPropHandler;
class OCCloakroom;

class CResourceManager : public OrvexGDI::IResManager {
public:
    using ResourceList = std::vector<CPtr<DocResource>>;
    // The resources the document's objects use (the document runs its resource visitor).
    using UsedResourceCollector = std::function<ResourceList()>;

    explicit CResourceManager(CVantilDoc* document = nullptr);
    // Every listed resource is detached from the manager.
    ~CResourceManager() override;
    CResourceManager(const CResourceManager&) = delete;
    CResourceManager& operator=(const CResourceManager&) = delete;

    CVantilDoc* GetDocument() const { return m_document; }
    const ResourceList& GetResources() const { return m_resources; }
    // The document's cloakroom (counted); none in auxiliary documents.
    void SetCloakroom(const CPtr<OCCloakroom>& cloakroom);
    OCCloakroom* GetCloakroom() const { return m_cloakroom.get(); }

    // List
    // Attaches the resource to this manager and lists it once; false for null.
    bool Add(const CPtr<DocResource>& resource);
    // The handler must be a resource; false otherwise.
    bool AddResource(IPropHandler* handler);
    bool Contains(const DocResource* resource) const;
    // Unlists the resource (keeping the others' order) and detaches it; false when it was not listed.
    bool RemoveResource(const DocResource* resource);
    // The listed resource's property handler; null when the object is no listed resource.
    IPropHandler* GetResourceHandler(IPropHandler* handler) const;

    // A listed resource for the file (case-insensitive name), of exactly that class and embedding. A linked
    // one is refreshed from its file when it changed; an embedded one must carry the reference time (the given
    // one, else the file's modification time, UTC milliseconds). Null when none matches or no time is known.
    CPtr<DocResource> FindResource(const QString& fileName, bool embedded, const std::type_info* resourceClass,
                                   std::optional<qint64> timeStamp = std::nullopt);
    // The picture resource of a file: the listed one while the file is unchanged, else a new embedded import;
    // null when the file cannot be read as a picture.
    CPtr<DocResource> GetOrImportBitmap(const QString& fileName);

    // Orphans: removes those of the list that no object of the document uses. Without a collector nothing is
    // removed.
    void SetUsedResourceCollector(UsedResourceCollector collector) { m_collector = std::move(collector); }
    void RemoveOrphanResources(const ResourceList& candidates);
    void RemoveIfOrphan(const CPtr<DocResource>& resource);

    // The owning document's colour management and its action for pictures with a profile of their own
    // (ProfileHandling); null and Normalise without a document.
    CColourManagement* GetColourManagement() const;
    int GetProfileHandling() const;
    // After a print job: every listed resource lets go of what only printing needed, in order.
    void PostPrintTidyUp();

    // IResManager: linked files are not searched for: empty.
    QString FindLinkedImage(const QString& path) override;

private:
    std::optional<qint64> StoredTime(const DocResource& resource) const;

    CVantilDoc* m_document;   // not owned
    ResourceList m_resources;
    // The file's time when this manager imported it, for resources that keep no time of their own.
    std::unordered_map<const DocResource*, qint64> m_importTimes;
    UsedResourceCollector m_collector;
    CPtr<OCCloakroom> m_cloakroom;
};
