#pragma once
// Attribute objects (fills, line styles) as values of a style: written as a child node named by the id, read
// back only when the child yields an object of the expected kind, so that a wrongly classed child keeps what
// the component held.
#include "platform/gdi/Fill.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "styles/GraphicStylePropertyNames.h"

#include <functional>
#include <memory>

// A copy of fill with its controls mapped from rectangle from onto rectangle to.
inline std::unique_ptr<OrvexGDI::CFill> FitStyleFill(const OrvexGDI::CFill& fill, const CRect& to, const CRect& from)
{
    std::unique_ptr<OrvexGDI::CFill> copy = fill.Clone();
    copy->Transform(to, from);
    return copy;
}

inline void WriteStyleObject(IClassProperty* node, int id, IPropHandler* object)
{
    if (object)
        node->PutChild(GraphicStyleProperty::Name(id))->PutObject(object, object->GetOutputRuntimeClassName());
}

// Replaces held with the object the child names when it is a T that accepts takes; otherwise held stays.
template <class T>
void ReadStyleObject(IClassProperty* node, int id, std::unique_ptr<T>& held,
                     const std::function<bool(const T&)>& accepts = {})
{
    IClassProperty* child = node->GetChild(GraphicStyleProperty::Name(id));
    if (!child)
        return;
    T* object = ReadChildObject<T>(child, ChildWithoutClass::Quiet);
    if (!object)
        return;
    if (accepts && !accepts(*object)) {
        child->ReportLoadError(IClassProperty::UnknownClass, object);
        return;
    }
    held.reset(object);
}
