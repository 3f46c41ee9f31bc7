/*
 * Keeps the counted list of a document's resources and answers whether a file is already
 * represented in it. Resources enter through Add, which also points them back at this manager, and
 * leave through RemoveResource or the destructor, which undo that link. GetOrImportBitmap asks
 * FindResource first and imports only when that finds nothing; the time it records for an import
 * is what StoredTime falls back on in later searches. Orphan removal compares its candidates with
 * the list the installed collector returns.
 */
#include "document/ResourceManager.h"

#include "colour/ColourManagement.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCloakroom.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ProfileHandling.h"
#include "platform/kernel/IPropHandler.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// File times to the millisecond: a picture rewritten within the same second is a different picture.
std::optional<qint64> modifiedTime(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return std::nullopt;
    return file.lastModified().toMSecsSinceEpoch();
}

} // namespace

CResourceManager::CResourceManager(CVantilDoc* document) : m_document(document) {}

CResourceManager::~CResourceManager()
{
    // Resources are counted, so others may hold them longer than this manager lives; detaching
    // them here keeps them from pointing at a destroyed manager.
    for (const CPtr<DocResource>& resource : m_resources)
        resource->AttachToManager(nullptr);
    m_resources.clear();
}

void CResourceManager::SetCloakroom(const CPtr<OCCloakroom>& cloakroom) { m_cloakroom = cloakroom; }

bool CResourceManager::Add(const CPtr<DocResource>& resource)
{
    if (!resource)
        return false;
    // Attaching comes before the duplicate check: adding a listed resource again attaches it
    // again, but does not list it twice.
    resource->AttachToManager(this);
    if (!Contains(resource.get()))
        m_resources.push_back(resource);
    return true;
}

bool CResourceManager::AddResource(IPropHandler* handler)
{
    // The cast gives null for a null handler and for one that is no resource; Add answers false to
    // both.
    return Add(CPtr<DocResource>(dynamic_cast<DocResource*>(handler)));
}

bool CResourceManager::Contains(const DocResource* resource) const
{
    return std::any_of(m_resources.begin(), m_resources.end(),
                       [resource](const CPtr<DocResource>& listed) { return listed.get() == resource; });
}

bool CResourceManager::RemoveResource(const DocResource* resource)
{
    const auto found = std::find_if(m_resources.begin(), m_resources.end(),
                                    [resource](const CPtr<DocResource>& listed) { return listed.get() == resource; });
    if (found == m_resources.end())
        return false;
    const CPtr<DocResource> keep = *found;   // alive until it is detached
    keep->AttachToManager(nullptr);
    m_resources.erase(found);
    // The map is keyed by address, so the entry must go with its resource: a later resource placed
    // at the same address would otherwise inherit this time.
    m_importTimes.erase(keep.get());
    return true;
}

IPropHandler* CResourceManager::GetResourceHandler(IPropHandler* handler) const
{
    auto* resource = dynamic_cast<DocResource*>(handler);
    return resource && Contains(resource) ? handler : nullptr;
}

std::optional<qint64> CResourceManager::StoredTime(const DocResource& resource) const
{
    // The resource's own time stamp wins over the recorded import time; with neither there is no
    // time to compare.
    const QDateTime stamp = resource.GetTimeStamp();
    if (stamp.isValid())
        return stamp.toMSecsSinceEpoch();
    const auto found = m_importTimes.find(&resource);
    if (found == m_importTimes.end())
        return std::nullopt;
    return found->second;
}

CPtr<DocResource> CResourceManager::FindResource(const QString& fileName, bool embedded,
                                                 const std::type_info* resourceClass, std::optional<qint64> timeStamp)
{
    if (!timeStamp)
        timeStamp = modifiedTime(fileName);
    // Without a given time the file itself must exist, for a linked search too, because this
    // return comes before the list is walked.
    if (!timeStamp)
        return {};
    for (const CPtr<DocResource>& resource : m_resources) {
        const QString name = resource->GetFileName();
        if (name.isEmpty() || name.compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        const DocResource& candidate = *resource;
        // A null class matches nothing. typeid on the reference gives the object's real type, so a
        // resource of a derived class is no match either.
        if (candidate.IsEmbedded() != embedded || !resourceClass || typeid(candidate) != *resourceClass)
            continue;
        if (!embedded) {
            auto* bitmap = dynamic_cast<BitmapResource*>(resource.get());
            if (bitmap && bitmap->NeedUpdate())
                bitmap->Create(name);
            return resource;
        }
        // Example: a resource stored with time 1000 and a file rewritten at 1500 do not match, so
        // GetOrImportBitmap imports the file anew while the older resource stays listed for the
        // objects that use it.
        if (StoredTime(*resource) == timeStamp)
            return resource;
    }
    return {};
}

CPtr<DocResource> CResourceManager::GetOrImportBitmap(const QString& fileName)
{
    if (CPtr<DocResource> found = FindResource(fileName, true, &typeid(BitmapResource)))
        return found;
    // The time is taken before decoding. Should the file be rewritten meanwhile, the older time is
    // recorded and the next search compares unequal, instead of taking an old picture for the new
    // file.
    const std::optional<qint64> fileTime = modifiedTime(fileName);
    if (!fileTime)
        return {};
    CPtr<BitmapResource> imported = MakePtr<BitmapResource>();
    // Placed pictures are held reduced until the zoom asks for more: a large one is decoded so at once.
    if (!imported->EmbedFile(fileName, true))
        return {};
    const CPtr<DocResource> resource(imported.get());
    Add(resource);
    m_importTimes[resource.get()] = *fileTime;
    return resource;
}

void CResourceManager::RemoveOrphanResources(const ResourceList& candidates)
{
    if (candidates.empty() || !m_collector)
        return;
    // The collector runs once per call and before any removal, so candidates passed together share
    // one walk of the document. Use is decided by identity, not by file name.
    const ResourceList used = m_collector();
    for (const CPtr<DocResource>& candidate : candidates) {
        const bool inUse = std::any_of(used.begin(), used.end(),
                                       [&candidate](const CPtr<DocResource>& u) { return u.get() == candidate.get(); });
        if (!inUse)
            RemoveResource(candidate.get());
    }
}

void CResourceManager::RemoveIfOrphan(const CPtr<DocResource>& resource)
{
    if (resource)
        RemoveOrphanResources({resource});
}

CColourManagement* CResourceManager::GetColourManagement() const
{
    return m_document ? m_document->GetColourManager() : nullptr;
}

int CResourceManager::GetProfileHandling() const
{
    const CColourManagement* colours = GetColourManagement();
    // A document that gives no colour management also ends at Normalise.
    return colours ? colours->GetEmbeddedProfileAction() : ProfileHandling::Normalise;
}

void CResourceManager::PostPrintTidyUp()
{
    for (const CPtr<DocResource>& resource : m_resources)
        resource->PostPrintTidyUp();
}

QString CResourceManager::FindLinkedImage(const QString&)
{
    return QString();
}
