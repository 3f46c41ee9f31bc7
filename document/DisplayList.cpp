#include "document/DisplayList.h"

#include "document/BitmapVisitor.h"
#include "objects/BaseDo.h"
#include "objects/ObjectPropertyLists.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "render/ObjectKinds.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

OC_IMPLEMENT_DYNCREATE(CDisplayList, "CDisplayList")

namespace {

// The largest side of the raster an element is drawn through.
constexpr int kDisplayListItemRasterLimit = 2048;

// Looks at what an object would bring into a display list; stops at the first thing that rules it out.
class CVCheckValidity : public CBitmapVisitor {
public:
    bool connector = false;
    bool chainLine = false;
    bool bitmapFill = false;

    bool AnySet() const { return connector || chainLine || bitmapFill; }

    void VisitObject(const CPtr<CBaseDo>& object) override
    {
        if (!object || AnySet())
            return;
        CBitmapVisitor::VisitObject(object);
        if (AnySet())
            return;
        if (ObjectKind::Is(object.get(), ObjectKind::Connector))
            connector = true;
        else if (dynamic_cast<const OrvexGDI::CLineStyleChain*>(object->GetLineStyle()))
            chainLine = true;
    }
    // Pictures themselves may be elements.
    void VisitBitmapResource(OrvexGDI::BitmapResource*, const CPtr<CBaseDo>&) override {}
    void VisitSharedBitmap(const CSharedBitmapRef&) override { bitmapFill = true; }
};

} // namespace

bool CheckDisplayListElement(const CDisplayList*, const CPtr<CBaseDo>& object)
{
    if (!object)
        return false;
    CVCheckValidity check;
    check.VisitObject(object);
    unsigned message = 0;
    if (check.connector)
        message = 1062;
    else if (check.chainLine)
        message = 1063;
    else if (check.bitmapFill)
        message = 17;
    if (message == 0)
        return true;
    OCMessageBox(LoadResString(message), MB_OK);
    return false;
}

CDisplayList::CDisplayList() : OrvexGDI::CChain(OrvexGDI::CChain::kDefaultSpacing) {}

CDisplayList::CDisplayList(const CDisplayList& other) : OCObject(), OrvexGDI::CChain(other)
{
    for (const CPtr<CBaseDo>& object : other.m_objects)
        if (object)
            AppendObject(object->Clone());
}

CDisplayList::~CDisplayList() = default;

bool CDisplayList::InsertObject(int index, const CPtr<CBaseDo>& object)
{
    if (!CheckDisplayListElement(this, object))
        return false;
    const CRect bounds = object->GetBounds();
    const CPoint centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    if (centre.x != 0 || centre.y != 0)
        object->Transform(O2DLtTranslate(-centre.x, -centre.y));
    index = std::clamp(index, 0, GetCount());
    m_objects.insert(m_objects.begin() + index, object);
    return true;
}

bool CDisplayList::AppendObject(const CPtr<CBaseDo>& object) { return InsertObject(GetCount(), object); }

void CDisplayList::RemoveObject(int index)
{
    if (index >= 0 && index < GetCount())
        m_objects.erase(m_objects.begin() + index);
}

void CDisplayList::Clear() { m_objects.clear(); }

void CDisplayList::RemapResources(CTextRoot* root)
{
    for (const CPtr<CBaseDo>& object : m_objects)
        if (object)
            object->RemapResources(root);
}

std::unique_ptr<OrvexGDI::CChain> CDisplayList::Clone() const { return std::make_unique<CDisplayList>(*this); }

CRect CDisplayList::GetItemBounds(const O2DLtGeneral& t, int i) const
{
    if (i < 0 || i >= GetCount() || !m_objects[std::size_t(i)])
        return {};
    CRect r = m_objects[std::size_t(i)]->GetRenderBounds();
    t.ApplyToMaxRect(r);
    r.NormalizeRect();
    return r;
}

void CDisplayList::DrawItem(cairo_t* cr, const O2DLtGeneral& t, int i) const
{
    if (!cr || i < 0 || i >= GetCount() || !m_objects[std::size_t(i)])
        return;
    const CPtr<CBaseDo>& object = m_objects[std::size_t(i)];
    // The element is drawn into a raster at the device's resolution, then laid on the surface.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const O2DLtGeneral userToDevice(m.xx, m.xy, m.x0, m.yx, m.yy, m.y0);
    O2DLtGeneral itemToDevice = t;
    itemToDevice += userToDevice;
    CRect device = object->GetRenderBounds();
    itemToDevice.ApplyToMaxRect(device);
    device.NormalizeRect();
    if (device.IsRectEmpty() || device.Width() > kDisplayListItemRasterLimit || device.Height() > kDisplayListItemRasterLimit)
        return;
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(device.Size(), 0, true, true);
    if (!target)
        return;
    O2DLtGeneral view = itemToDevice;
    view += O2DLtTranslate(-device.left, -device.top);
    target->SetViewTransform(view);
    const CPtr<OrvexGDI::RenderTargetContext> context =
        MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), MakePtr<AbortFlag>());
    object->DrawToContext(context.get());
    const CPtr<CLtBitmap> bitmap = target->GetBitmap();
    if (!bitmap)
        return;
    const auto surface = bitmap->GetSurface();
    if (!surface)
        return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface.get(), device.left, device.top);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool CDisplayList::IsEqual(const OrvexGDI::CChain& other) const
{
    const auto* list = dynamic_cast<const CDisplayList*>(&other);
    return list && SameSettings(*list) && list->m_objects == m_objects;
}

size_t CDisplayList::GetHash() const
{
    size_t h = SettingsHash();
    for (const CPtr<CBaseDo>& object : m_objects)
        h = h * 31 + std::hash<const void*>()(object.get());
    return h;
}

bool CDisplayList::VisitAttributes(OrvexGDI::CColourVisitor&) { return false; }

namespace {

constexpr const char* kChainDabs = "Dabs";
constexpr const char* kChainOffset = "Offset";
constexpr const char* kChainOffsetType = "OffsetType";
constexpr const char* kChainOrderType = "OrderType";
constexpr const char* kChainScale = "Scale";
constexpr const char* kChainScaleIncrement = "ScaleIncrement";
constexpr const char* kChainRotation = "Rotation";
constexpr const char* kChainRotationIncrement = "RotationIncrement";
constexpr const char* kChainFollowPath = "FollowPath";

// A whole number stored under name inside [low, high]; nothing for a missing, non-numeric or outside one.
bool ReadChainInt(IClassProperty* node, const char* name, int low, int high, int& out)
{
    CVariant value;
    double read = 0.0;
    if (!node->GetValue(name, value) || !value.ToDouble(read) || !std::isfinite(read) || read < low || read > high)
        return false;
    out = int(std::lround(read));
    return true;
}

bool ReadChainDouble(IClassProperty* node, const char* name, double low, double high, double& out)
{
    CVariant value;
    double read = 0.0;
    if (!node->GetValue(name, value) || !value.ToDouble(read) || !std::isfinite(read) || read < low || read > high)
        return false;
    out = read;
    return true;
}

} // namespace

bool CDisplayList::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Projects from before the chain kept more than its spacing read every other setting as its default, so a
    // default is left out.
    const bool all = node->WritesDefaults();
    const CDisplayList defaults;
    if (all || GetSpacing() != kDefaultSpacing)
        node->PutValue("Spacing", CVariant(GetSpacing()));
    if (all || GetDabs() != defaults.GetDabs())
        node->PutValue(kChainDabs, CVariant(GetDabs()));
    if (all || GetOffset() != defaults.GetOffset())
        node->PutValue(kChainOffset, CVariant(GetOffset()));
    if (all || GetOffsetType() != defaults.GetOffsetType())
        node->PutValue(kChainOffsetType, CVariant(GetOffsetType()));
    if (all || GetOrderType() != defaults.GetOrderType())
        node->PutValue(kChainOrderType, CVariant(GetOrderType()));
    if (all || GetScale() != defaults.GetScale())
        node->PutValue(kChainScale, CVariant(GetScale()));
    if (all || GetScaleIncrement() != defaults.GetScaleIncrement())
        node->PutValue(kChainScaleIncrement, CVariant(GetScaleIncrement()));
    if (all || GetRotation() != defaults.GetRotation())
        node->PutValue(kChainRotation, CVariant(GetRotation()));
    if (all || GetRotationIncrement() != defaults.GetRotationIncrement())
        node->PutValue(kChainRotationIncrement, CVariant(GetRotationIncrement()));
    if (all || IsFollowPath() != defaults.IsFollowPath())
        node->PutValue(kChainFollowPath, CVariant(IsFollowPath()));
    WritePropertyList(node, "Objects", m_objects);
    return true;
}

bool CDisplayList::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    double spacing = 0.0;
    if (node->GetValue("Spacing", value) && value.ToDouble(spacing) && std::isfinite(spacing) && spacing >= 0.0)
        SetSpacing(spacing);
    else if (node->ResetsMissing())
        SetSpacing(kDefaultSpacing);
    // A setting missing (an older project) or out of its range reads as the default.
    if (node->ResetsMissing()) {
        const CDisplayList defaults;
        SetDabs(defaults.GetDabs());
        SetOffset(defaults.GetOffset());
        SetOffsetType(defaults.GetOffsetType());
        SetOrderType(defaults.GetOrderType());
        SetScale(defaults.GetScale());
        SetScaleIncrement(defaults.GetScaleIncrement());
        SetRotation(defaults.GetRotation());
        SetRotationIncrement(defaults.GetRotationIncrement());
        SetIsFollowPath(defaults.IsFollowPath());
    }
    int number = 0;
    double real = 0.0;
    if (ReadChainInt(node, kChainDabs, 1, kMaxCount, number))
        SetDabs(number);
    if (ReadChainInt(node, kChainOffset, 0, kMaxCount, number))
        SetOffset(number);
    if (ReadChainInt(node, kChainOffsetType, OffsetLeft, OffsetRandom, number))
        SetOffsetType(number);
    if (ReadChainInt(node, kChainOrderType, OrderSequential, OrderByDirection, number))
        SetOrderType(number);
    if (ReadChainDouble(node, kChainScale, kMinScale, kMaxScale, real))
        SetScale(real);
    if (ReadChainDouble(node, kChainScaleIncrement, kMinScale, kMaxScale, real))
        SetScaleIncrement(real);
    if (ReadChainInt(node, kChainRotation, 0, kMaxCount, number))
        SetRotation(number);
    if (ReadChainInt(node, kChainRotationIncrement, 0, kMaxCount, number))
        SetRotationIncrement(number);
    bool follow = true;
    if (node->GetValue(kChainFollowPath, value) && value.ToBool(follow))
        SetIsFollowPath(follow);
    ReadObjectArrayProperty(node, "Objects", m_objects);
    return true;
}

CPtr<CBaseDo> ReadDrawObjectNode(IClassProperty* node, const char* childName, int* error)
{
    if (node && childName)
        node = node->GetChild(childName);
    if (!node) {
        if (error)
            *error = int(IClassProperty::UnknownClass);
        return nullptr;
    }
    IPropHandler* handler = nullptr;
    int made = 0;
    const bool ok = node->CreateObject(handler, made);
    if (auto* object = dynamic_cast<CBaseDo*>(handler); ok && object)
        return CPtr<CBaseDo>(object);
    const int code = made ? made : int(IClassProperty::UnknownClass);
    node->ReportLoadError(code, handler);
    if (error)
        *error = code;
    return nullptr;
}

bool ReadDrawObjectNodeInto(IClassProperty* node, const char* childName, CPtr<CBaseDo>& object, int* error)
{
    CPtr<CBaseDo> read = ReadDrawObjectNode(node, childName, error);
    if (!read)
        return false;
    object = read;
    return true;
}

bool ReadDrawObjectChild(IClassProperty* node, CPtr<CBaseDo>& object, const char* childName)
{
    return ReadDrawObjectNodeInto(node, childName, object, nullptr);
}
