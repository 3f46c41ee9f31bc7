#include "objects/DrawObject.h"

#include "platform/geom/O2DLtBase.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

void DrawObject::SetCustomWrapOutline(const WrapOutline& outline)
{
    m_wrapOutline = outline;
    m_isCustomWrapOutline = true;
}

void DrawObject::TransformWrapOutline(const O2DLtBase& t)
{
    // Most objects have no wrap curve, and every move of every object comes here.
    O2DPolyCurve& curve = m_wrapOutline.GetCurve();
    if (curve.GetSize() > 0)
        t.ApplyTo(curve);
}

void DrawObject::CopyWrapOutlineFrom(const DrawObject& other)
{
    CopyDrawObjectPart(other);
    UpdateWrapOutline();
}

void DrawObject::CopyDrawObjectPart(const DrawObject& other)
{
    m_isCustomWrapOutline = other.m_isCustomWrapOutline;
    m_wrapOutline = other.m_wrapOutline;
}

bool DrawObject::GetProperties(IClassProperty* node)
{
    if (!node || !Kernel::CRefCount::GetProperties(node))
        return false;
    if (m_isCustomWrapOutline || node->WritesDefaults())
        node->PutValue("IsCustomWrapOutline", CVariant(m_isCustomWrapOutline));
    return m_wrapOutline.GetProperties(node->PutChild("WrapOutline"));
}

bool DrawObject::SetProperties(IClassProperty* node)
{
    if (!node || !Kernel::CRefCount::SetProperties(node))
        return false;
    CVariant scratch;
    bool custom = false;
    if (const CVariant* value = node->PeekValue("IsCustomWrapOutline", scratch); value && value->ToBool(custom))
        m_isCustomWrapOutline = custom;
    else if (node->ResetsMissing())
        m_isCustomWrapOutline = false;
    IClassProperty* child = node->GetChild("WrapOutline");
    if (!child || !m_wrapOutline.SetProperties(child))
        m_wrapOutline.Reset();
    return true;
}
