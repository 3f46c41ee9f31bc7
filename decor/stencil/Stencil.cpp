/*
 * Wraps one stencil object with a punch flag and guards what may be stored in it. Both
 * SetDrawObject and reading from a node accept an object only if AsStencilShape recognises it, so
 * a non-null m_drawObject is always a stencil shape. Copies and clones share that object, so a
 * change made to it through one entry shows in the others.
 */
#include "decor/stencil/Stencil.h"

#include "objects/BaseDo.h"
#include "objects/StencilShape.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <utility>

namespace {

constexpr const char* kStencilDrawObjectTag = "DrawObject";

// The object node names when it is a stencil object; anything else read from it is let go.
CPtr<CBaseDo> readStencilObject(IClassProperty* node)
{
    CPtr<CBaseDo> object(ReadChildObject<CBaseDo>(node, ChildWithoutClass::Quiet));
    if (object && !AsStencilShape(object.get())) {
        node->ReportLoadError(IClassProperty::UnknownClass, nullptr);
        return nullptr;
    }
    return object;
}

} // namespace

Stencil::Stencil() = default;

Stencil::Stencil(const CPtr<CBaseDo>& object)
{
    SetDrawObject(object);
}

Stencil::Stencil(const Stencil& other) : m_drawObject(other.m_drawObject), m_isPunch(other.m_isPunch) {}

// Moving an entry onto itself would clear its object without the test. There is no move
// constructor, so building a Stencil from a temporary copies it.
Stencil& Stencil::operator=(Stencil&& other) noexcept
{
    if (this != &other) {
        m_drawObject = std::move(other.m_drawObject);
        other.m_drawObject = nullptr;
        m_isPunch = std::exchange(other.m_isPunch, false);
    }
    return *this;
}

Stencil& Stencil::operator=(const Stencil& other)
{
    m_drawObject = other.m_drawObject;
    m_isPunch = other.m_isPunch;
    return *this;
}

Stencil::~Stencil() = default;

void Stencil::swap(Stencil& other) noexcept
{
    std::swap(m_drawObject, other.m_drawObject);
    std::swap(m_isPunch, other.m_isPunch);
}

ICloneable* Stencil::Clone() const
{
    return new Stencil(*this);
}

// Null is accepted and empties the entry.
bool Stencil::SetDrawObject(const CPtr<CBaseDo>& object)
{
    if (object && !AsStencilShape(object.get()))
        return false;
    m_drawObject = object;
    return true;
}

QString Stencil::GetRuntimeClassName() const
{
    return QStringLiteral("Stencil");
}

bool Stencil::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (m_drawObject || node->WritesDefaults()) {
        IClassProperty* child = node->PutChild(kStencilDrawObjectTag);
        if (m_drawObject)
            child->PutObject(m_drawObject.get(), m_drawObject->GetOutputRuntimeClassName());
    }
    return true;
}

// The child is tried first and the entry node only when that gave nothing. If both fail, the
// previous object is dropped and false is returned; the punch flag keeps its value either way.
bool Stencil::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CPtr<CBaseDo> object = readStencilObject(node->GetChild(kStencilDrawObjectTag));
    // Older files: the entry node is the stencil object itself.
    if (!object)
        object = readStencilObject(node);
    m_drawObject = object;
    return m_drawObject != nullptr;
}
