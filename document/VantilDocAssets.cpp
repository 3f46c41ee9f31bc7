// CVantilDoc: the media-file table, the used-asset lists, the cloakroom and the resource manager the document
// owns, and the texts of its animation exports.
#include "document/VantilDoc.h"

#include "document/AnimationOptions.h"
#include "attributes/BitmapTableVn.h"
#include "attributes/SharedBitmap.h"
#include "attributes/SharedBitmapRef.h"
#include "document/BitmapResourceVisitor.h"
#include "document/DocumentExternalFileTable.h"
#include "document/ResourceManager.h"
#include "document/UsedAssetStore.h"
#include "document/UsedAssets.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <algorithm>

namespace {

// The document's asset pack until the asset subsystem gives one: it holds nothing and takes nothing, so every
// pack entry of a project is kept as read and written again.
class EmptyAssetPackStore : public UsedAssetStore {
public:
    QStringList GetEntries(UsedAssetKind) const override { return {}; }
    bool AddPhoto(const QString&) override { return false; }
    int GetPackAssetCount(const QString&, UsedAssetKind) const override { return -1; }
    bool AddPackAssetCopy(const QString&, UsedAssetKind, int) override { return false; }
};

// The picture resources of the objects, and those behind the shared bitmaps their fills and transparencies
// use: a resource a fill still draws from must never be dropped as an orphan.
class UsedResourceVisitor : public CBitmapResourceVisitor {
public:
    UsedResourceVisitor() : CBitmapResourceVisitor(false) {}

    void VisitSharedBitmap(const CSharedBitmapRef& reference) override
    {
        const CPtr<CSharedBitmap> bitmap = reference.GetBitmap();
        if (const CPtr<OrvexGDI::BitmapResource> resource = bitmap ? bitmap->GetResource() : nullptr)
            VisitBitmapResource(resource.get(), nullptr);
    }
};

CResourceManager::ResourceList collectUsedResources(CVantilDoc& document)
{
    UsedResourceVisitor visitor;
    visitor.VisitDocument(&document);
    CResourceManager::ResourceList used;
    for (const CPtr<OrvexGDI::BitmapResource>& resource : visitor.GetResources())
        used.emplace_back(resource.get());
    return used;
}

UsedAssetStoreFactory& InstalledUsedAssetStoreFactory()
{
    static UsedAssetStoreFactory factory;
    return factory;
}

constexpr const char* kAnimationTextKeys[] = {"FlashExportHtml", "FlashExportSwf", "ScreenSaverTitle",
                                               "ScreenSaverAbout"};

} // namespace

void SetUsedAssetStoreFactory(UsedAssetStoreFactory factory) { InstalledUsedAssetStoreFactory() = std::move(factory); }

std::unique_ptr<UsedAssetStore> MakeUsedAssetStore()
{
    const UsedAssetStoreFactory& factory = InstalledUsedAssetStoreFactory();
    std::unique_ptr<UsedAssetStore> store = factory ? factory() : nullptr;
    return store ? std::move(store) : std::make_unique<EmptyAssetPackStore>();
}

// ---- Construction and destruction ----

void CVantilDoc::CreateAssetPack()
{
    m_usedAssets = std::make_unique<CUsedAssets>();
    m_assetStore = MakeUsedAssetStore();
}

void CVantilDoc::CreateExternalFileTable() { m_externalFiles = std::make_unique<CDocumentExternalFileTable>(this); }

void CVantilDoc::InitAnimationTexts()
{
    m_animationTexts[FlashExportHtml].clear();
    m_animationTexts[FlashExportSwf].clear();
    m_animationTexts[ScreenSaverTitle] = LoadResString(3133);
    m_animationTexts[ScreenSaverAbout] = LoadResString(3134);
}

void CVantilDoc::CreateResourceManager()
{
    // The picture table is used again when the manager goes: made before it, it is destroyed after it, also
    // when a document lives until the program ends.
    CBitmapTableVn::Instance();
    m_cloakroom = IsAuxiliary() ? nullptr : Kernel::MakePtr<OCCloakroom>();
    m_resourceManager = std::make_unique<CResourceManager>(this);
    m_resourceManager->SetCloakroom(m_cloakroom);
    m_resourceManager->SetUsedResourceCollector([this] { return collectUsedResources(*this); });
}

// Shared bitmaps outlive documents: their resources must not keep pointing at a manager that goes away.
void CVantilDoc::UnregisterResourceManager()
{
    if (m_resourceManager)
        CBitmapTableVn::Instance().DetachResourceManager(m_resourceManager.get());
}

void CVantilDoc::RenewResources()
{
    m_resourceManager.reset();
    CreateResourceManager();
    // Entries of the old contents would make a save of the new ones take a file as already stored.
    if (m_externalFiles)
        m_externalFiles->Clear();
}

void CVantilDoc::DestroyResourceManager()
{
    UnregisterResourceManager();
    m_resourceManager.reset();
    // The document's objects are gone: pictures that only they used leave memory now, not at exit.
    CBitmapTableVn::Instance().PurgeUnreferenced();
}

void CVantilDoc::DestroyCloakroom()
{
    if (m_cloakroom)
        m_cloakroom->ReleaseAll();
    m_cloakroom = nullptr;
}

// ---- Owned parts ----

CResourceManager* CVantilDoc::GetResourceManager() const { return m_resourceManager.get(); }

const OrvexGDI::IResManager* CVantilDoc::GetResManager() const { return m_resourceManager.get(); }

OCCloakroom* CVantilDoc::GetCloakroom() const { return m_cloakroom.get(); }

void CVantilDoc::SetUsedAssetStore(std::unique_ptr<UsedAssetStore> store)
{
    m_assetStore = store ? std::move(store) : MakeUsedAssetStore();
}

// ---- Used-asset lists ----

void CVantilDoc::WriteUsedAssets(IClassProperty* node) const
{
    if (node)
        m_usedAssets->Write(node, *m_assetStore);
}

void CVantilDoc::ReadUsedAssets(IClassProperty* node)
{
    // Read starts afresh: entries kept from a project read before do not carry over.
    m_usedAssets->Read(node, *m_assetStore);
}

// ---- Animation export texts ----

void CVantilDoc::WriteAnimationTexts(IClassProperty* node) const
{
    if (!node || !IsAnimation())
        return;
    m_animationOptions->GetProperties(node);
    for (int i = 0; i < 4; ++i) {
        if (!m_animationTexts[i].isEmpty() || node->WritesDefaults())
            node->PutValue(kAnimationTextKeys[i], CVariant(m_animationTexts[i]));
    }
}

void CVantilDoc::ReadAnimationTexts(IClassProperty* node)
{
    if (!node || !IsAnimation())
        return;
    m_animationOptions->SetProperties(node);
    for (int i = 0; i < 4; ++i) {
        CVariant value;
        if (node->GetValue(kAnimationTextKeys[i], value))
            m_animationTexts[i] = value.ToString();
        else if (node->ResetsMissing())
            m_animationTexts[i].clear();
    }
}

O2DLtScale CVantilDoc::GetAssetScale(const CSize& assetPaper) const
{
    const CVnDocModel* model = GetDocModel();
    if (!model)
        return O2DLtScale(1.0);
    const CSize page = model->GetPaperSize().AsCSize();
    // A pack written without its paper size must not scale by infinity or flip the objects over.
    if (assetPaper == page || assetPaper.cx <= 0 || assetPaper.cy <= 0 || page.cx <= 0 || page.cy <= 0)
        return O2DLtScale(1.0);
    const double across = static_cast<double>(page.cx) / assetPaper.cx;
    const double down = static_cast<double>(page.cy) / assetPaper.cy;
    return O2DLtScale(std::min(across, down));
}
