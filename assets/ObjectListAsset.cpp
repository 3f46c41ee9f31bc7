#include "assets/ObjectListAsset.h"

#include "assets/AssetPreview.h"
#include "assets/AssetPreviewRendering.h"
#include "objects/BaseDo.h"
#include "objects/ObjectPropertyLists.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/IClassProperty.h"

namespace {

const QString kObjectListObjects = QStringLiteral("Objects");

} // namespace

CObjectListAsset::CObjectListAsset() = default;

CObjectListAsset::CObjectListAsset(const CObjectListAsset& other, ObjectCopy copy)
    : Kernel::CRefCount(), CPreviewAsset(other, PreviewCopy::Clone)
{
    if (copy == ObjectCopy::Share) {
        m_objects = other.m_objects;
        return;
    }
    for (const CPtr<CBaseDo>& object : other.m_objects)
        m_objects.push_back(object ? object->Duplicate(false) : nullptr);
}

CObjectListAsset::~CObjectListAsset() = default;

CPtr<OrvexGDI::CLtBitmap> CObjectListAsset::DrawPreview()
{
    GetObjects(false);
    CPtr<OrvexGDI::CLtBitmap> preview =
        AssetRender::RenderObjectsPreview(kAssetPreviewSide, kAssetPreviewSide, DrawableObjects(), true);
    ReleaseObjects();
    return preview;
}

CPtr<OrvexGDI::MipMap> CObjectListAsset::GetMipMap()
{
    const bool readHere = ReadObjects();
    const ObjectList objects = DrawableObjects();
    CPtr<OrvexGDI::MipMap> mipMap =
        BuildAssetMipMap([&](const CSize& size) { return AssetRender::RenderObjectsPreview(size.cx, size.cy, objects, true); });
    if (readHere)
        ReleaseObjects();
    return mipMap;
}

CObjectListAsset::ObjectList& CObjectListAsset::GetObjects(bool)
{
    ReadObjects();
    return m_objects;
}

bool CObjectListAsset::ReadObjects()
{
    if (!m_objects.empty())
        return false;
    IClassProperty* retained = FindProperty(kObjectListObjects);
    if (!retained)
        return false;
    ReadObjectArrayProperty(retained, {}, m_objects);
    OnObjectsRead();
    return true;
}

void CObjectListAsset::SetObjects(const ObjectList& objects, bool clearFirst)
{
    if (clearFirst)
        m_objects.clear();
    for (const CPtr<CBaseDo>& object : objects)
        if (object)
            m_objects.push_back(object->Duplicate(false));
    RetainProperty(kObjectListObjects, nullptr, false);
    OnObjectsSet();
}

void CObjectListAsset::ReleaseObjects()
{
    if (HasRetainedObjects())
        m_objects.clear();
}

void CObjectListAsset::CopyObjects(ObjectList& out)
{
    GetObjects(false);
    for (const CPtr<CBaseDo>& object : m_objects)
        if (object)
            if (CPtr<CBaseDo> clone = object->Clone())
                out.push_back(std::move(clone));
    ReleaseObjects();
}

bool CObjectListAsset::HasRetainedObjects() const
{
    return FindProperty(kObjectListObjects) != nullptr;
}

CObjectListAsset::ObjectList CObjectListAsset::DrawableObjects() const
{
    ObjectList drawable;
    for (const CPtr<CBaseDo>& object : m_objects)
        if (object)
            drawable.push_back(object);
    return drawable;
}

void CObjectListAsset::Dispose()
{
    DisposePreview();
    m_objects.clear();
    RetainProperty(kObjectListObjects, nullptr, false);
}

void CObjectListAsset::ReadKindValues(IClassProperty*) {}

void CObjectListAsset::WriteKindValues(IClassProperty*) {}

bool CObjectListAsset::SetProperties(IClassProperty* node)
{
    if (!CAsset::SetProperties(node))
        return false;
    ReadKindValues(node);
    RetainPreview(node);
    RetainProperty(kObjectListObjects, node->GetChild(kObjectListObjects), false);
    return true;
}

bool CObjectListAsset::GetProperties(IClassProperty* node)
{
    if (!CAsset::GetProperties(node))
        return false;
    WritePreview(node);
    WriteKindValues(node);
    if (IsSummaryMode(node))
        return true;
    WritePropertyList(node, kObjectListObjects, GetObjects(true));
    ReleaseObjects();
    return true;
}
