#include "attributes/SharedBitmapRef.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/SharedBitmap.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <atomic>
#include <utility>

using OrvexGDI::BitmapResource;
using OrvexGDI::CBitmap;
using OrvexGDI::CLtBitmap;

namespace {

constexpr const char* kSharedBitmapRefBitmapId = "BitmapId";
constexpr const char* kResource = "Resource";

// Stored pictures read but not decoded, for the notice after a load.
std::atomic<int> g_keptPictures {0};

// The picture stored in the "Resource" child: the resource as it was saved (its file's bytes and link), or in
// older files the decoded picture, wrapped in a new embedded resource. Null when the child is missing or holds
// no picture. A saved resource whose picture does not decode is given to undecoded instead, when it carries
// its bytes or a link, so that they are not lost.
CPtr<BitmapResource> ReadResourceChild(IClassProperty* node, CPtr<BitmapResource>& undecoded)
{
    IClassProperty* child = node->GetChild(kResource);
    if (!child)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!child->CreateObject(handler, error)) {
        // Held first, so that reporting the failure does not delete the bytes it kept.
        if (auto* failed = dynamic_cast<BitmapResource*>(handler); failed && failed->HasStoredPicture())
            undecoded = CPtr<BitmapResource>(failed);
        if (handler || error != IClassProperty::NoClassName)
            child->ReportLoadError(error, handler);
        return nullptr;
    }
    if (CPtr<BitmapResource> resource{dynamic_cast<BitmapResource*>(handler)}) {
        if (resource->GetBitmap(true))
            return resource;
        if (resource->HasStoredPicture())
            undecoded = resource;
        return nullptr;
    }
    CPtr<CBitmap> bitmap(dynamic_cast<CBitmap*>(handler));
    if (!bitmap || !bitmap->IsValid()) {
        if (!bitmap)
            child->ReportLoadError(IClassProperty::UnknownClass, handler);
        return nullptr;
    }
    CPtr<BitmapResource> resource = MakePtr<BitmapResource>();
    resource->Attach(bitmap, true);
    resource->SetEmbedding(true);
    return resource;
}

} // namespace

CSharedBitmapRef::CSharedBitmapRef() : m_bitmap(CBitmapTableVn::Instance().GetDefaultBitmap()) {}

CSharedBitmapRef::CSharedBitmapRef(const QString& path) { Register(MakePtr<CSharedBitmap>(path)); }

CSharedBitmapRef::CSharedBitmapRef(CBitmap* bitmap) { Register(MakePtr<CSharedBitmap>(bitmap)); }

CSharedBitmapRef::CSharedBitmapRef(BitmapResource* resource)
{
    Register(MakePtr<CSharedBitmap>(resource));
}

CSharedBitmapRef::CSharedBitmapRef(const CSharedBitmapRef& other)
    : m_bitmap(other.m_bitmap), m_kept(other.m_kept), m_keptId(other.m_keptId)
{
}

CSharedBitmapRef& CSharedBitmapRef::operator=(const CSharedBitmapRef& other)
{
    CSharedBitmapRef copy(other);
    Swap(copy);
    return *this;
}

CSharedBitmapRef::~CSharedBitmapRef() = default;

void CSharedBitmapRef::Swap(CSharedBitmapRef& other) noexcept
{
    CPtr<CSharedBitmap> mine = std::move(m_bitmap);
    m_bitmap = std::move(other.m_bitmap);
    other.m_bitmap = std::move(mine);
    CPtr<BitmapResource> kept = std::move(m_kept);
    m_kept = std::move(other.m_kept);
    other.m_kept = std::move(kept);
    m_keptId.swap(other.m_keptId);
}

void CSharedBitmapRef::Register(const CPtr<CSharedBitmap>& bitmap)
{
    m_bitmap = CBitmapTableVn::Instance().AddBitmap(bitmap);
    m_kept = nullptr;
    m_keptId.clear();
}

CPtr<BitmapResource> CSharedBitmapRef::GetKeptPicture() const { return m_kept; }

int CSharedBitmapRef::GetKeptPictureCount() { return g_keptPictures.load(); }

void CSharedBitmapRef::ResetKeptPictureCount() { g_keptPictures.store(0); }

void CSharedBitmapRef::CountKeptPicture() { ++g_keptPictures; }

CPtr<CSharedBitmap> CSharedBitmapRef::GetBitmap() const { return m_bitmap; }

CPtr<CLtBitmap> CSharedBitmapRef::GetAlphaImage() const { return GetInvertedAlpha(); }

CBitmap* CSharedBitmapRef::GetImage() const { return m_bitmap ? m_bitmap->GetImage() : nullptr; }

CPtr<CLtBitmap> CSharedBitmapRef::FindImage() const { return CPtr<CLtBitmap>(dynamic_cast<CLtBitmap*>(GetImage())); }

CPtr<CLtBitmap> CSharedBitmapRef::GetInvertedAlpha() const
{
    return m_bitmap ? m_bitmap->GetInvertedAlpha() : nullptr;
}

bool CSharedBitmapRef::IsDefault() const { return m_bitmap == CBitmapTableVn::Instance().GetDefaultBitmap(); }

bool CSharedBitmapRef::GetProperties(IClassProperty* node) const
{
    if (!node)
        return false;
    // A kept picture goes back as it was read, in the default bitmap's place.
    const bool kept = m_kept && IsDefault();
    const QString id = kept ? m_keptId : m_bitmap ? m_bitmap->GetId() : QString();
    if (!id.isEmpty() || node->WritesDefaults())
        node->PutValue(kSharedBitmapRefBitmapId, id);
    const CPtr<BitmapResource> resource = kept ? m_kept : m_bitmap ? m_bitmap->GetResource() : nullptr;
    if (!resource && !node->WritesDefaults())
        return true;
    IClassProperty* child = node->PutChild(kResource);
    // The resource itself goes with the id (the picture file's own bytes and its link, not decoded pixels), so
    // that a document opened in another session still finds it.
    if (resource)
        child->PutObject(resource.get(), resource->GetOutputRuntimeClassName());
    return true;
}

bool CSharedBitmapRef::SetProperties(IClassProperty* node)
{
    if (!node)
        return true;
    CBitmapTableVn& table = CBitmapTableVn::Instance();
    CVariant value;
    const QString id = node->GetValue(kSharedBitmapRefBitmapId, value) ? value.ToString() : QString();
    // The empty id is the program's own default picture. Otherwise the file's own picture always wins: the id
    // alone may name a picture that another project loaded.
    m_bitmap = nullptr;
    m_kept = nullptr;
    m_keptId.clear();
    CPtr<BitmapResource> undecoded;
    const CPtr<BitmapResource> resource = id.isEmpty() ? nullptr : ReadResourceChild(node, undecoded);
    if (resource) {
        resource->SetSubSamplingIndex(0, true, false, false);
        m_bitmap = table.AddStoredBitmap(id, MakePtr<CSharedBitmap>(resource.get()));
    }
    if (!m_bitmap || !m_bitmap->IsValid())
        m_bitmap = table.GetDefaultBitmap();
    if (undecoded) {
        m_kept = undecoded;
        m_keptId = id;
        CountKeptPicture();
    }
    return true;
}
