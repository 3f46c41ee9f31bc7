/*
 * Keeps a private copy of a reference colour beside the name and tint of the base class, and takes
 * RGB value, hash and display name from it. Constructors and assignment go through
 * SetReferenceColour, which clones, so two linked colours never share a reference object. In
 * stored form a missing "RefColour" child and an empty one differ: reading the first leaves the
 * current reference in place, reading the second removes it.
 */
#include "attributes/LinkedColour.h"

#include "attributes/LinkedColourVisitor.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace {

constexpr const char* kRefColour = "RefColour";

// A "RefColour" child written for a colour without a reference holds nothing at all.
bool IsEmptyChild(const IClassProperty& child)
{
    if (const auto* tree = dynamic_cast<const OCClassPropertyNode*>(&child))
        return !tree->HasContent();
    // Other kinds of node cannot be asked for their content, so a child without a readable class
    // counts as empty.
    QString className;
    return !child.ReadClass(className);
}

} // namespace

OC_IMPLEMENT_DYNCREATE(CLinkedColour, "CLinkedColour")

CLinkedColour::CLinkedColour(const CColour* colour) { SetReferenceColour(colour); }

CLinkedColour::CLinkedColour(const CColour* colour, const QString& name, int tint) : CRefColour(name, tint)
{
    SetReferenceColour(colour);
}

CLinkedColour::CLinkedColour(const CLinkedColour& other) : CRefColour(other)
{
    SetReferenceColour(other.m_reference.get());
}

CLinkedColour& CLinkedColour::operator=(const CLinkedColour& other)
{
    if (this != &other) {
        CRefColour::operator=(other);
        SetReferenceColour(other.m_reference.get());
    }
    return *this;
}

CLinkedColour::~CLinkedColour() = default;

std::unique_ptr<CColour> CLinkedColour::Clone() const { return std::make_unique<CLinkedColour>(*this); }

bool CLinkedColour::IsSameReference(const CColour& other) const
{
    const auto* linked = dynamic_cast<const CLinkedColour*>(&other);
    if (!linked || !m_reference || !linked->m_reference)
        return false;
    return m_reference->IsEqual(*linked->m_reference, CColour::CompareValueOnly);
}

COLORREF CLinkedColour::GetReferenceRGB() const { return m_reference ? m_reference->GetRGB() : 0; }

void CLinkedColour::SetReferenceColour(const CColour* colour)
{
    // Copied before the old one goes: colour may be part of it.
    std::unique_ptr<CColour> copy = colour ? colour->Clone() : nullptr;
    m_reference = std::move(copy);
}

// The tint is left out, so colours with one reference and different tints hash alike;
// EqualColourValue tells them apart.
size_t CLinkedColour::GetHash() const { return m_reference ? m_reference->GetHash() : 0; }

bool CLinkedColour::EqualColourValue(const CColour& other, int flags) const
{
    if (!CRefColour::EqualColourValue(other, flags))
        return false;
    const auto* linked = dynamic_cast<const CLinkedColour*>(&other);
    if (!linked)
        return true;   // only a value comparison gets here
    // Two colours that both lack a reference match here, whereas IsSameReference answers false for
    // them. One with and one without never match.
    const bool sameReference = m_reference && linked->m_reference
                                   ? m_reference->IsEqual(*linked->m_reference, CColour::CompareValueOnly)
                                   : !m_reference && !linked->m_reference;
    return sameReference && GetTint() == linked->GetTint();
}

QString CLinkedColour::GetDisplayName() const
{
    return m_reference ? m_reference->GetColour().GetName() : GetName();
}

bool CLinkedColour::GetProperties(IClassProperty* node)
{
    if (!CRefColour::GetProperties(node))
        return false;
    if (!m_reference && !node->WritesDefaults())
        return true;
    IClassProperty* child = node->PutChild(kRefColour);
    if (m_reference) {
        // With an empty class name no object is put and the child stays bare.
        const QString className = m_reference->GetOutputRuntimeClassName();
        if (!className.isEmpty())
            child->PutObject(m_reference.get(), className);
    }
    return true;
}

bool CLinkedColour::SetProperties(IClassProperty* node)
{
    if (!CRefColour::SetProperties(node))
        return false;
    IClassProperty* child = node->GetChild(kRefColour);
    if (!child)
        return true;   // the reference stays
    if (IsEmptyChild(*child)) {
        m_reference.reset();   // written for a colour without a reference
        return true;
    }
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool made = child->CreateObject(handler, error);
    if (auto* colour = dynamic_cast<CColour*>(handler); made && colour) {
        // The reference takes ownership of the created object, and the previous one is deleted
        // only now that its replacement exists.
        m_reference.reset(colour);
        return true;
    }
    // A child of an unknown class, or one that makes something other than a colour, is reported
    // together with whatever was made. The old reference stays and the result is still true, so
    // this alone does not fail the load.
    child->ReportLoadError(error ? error : int(IClassProperty::UnknownClass), handler);
    return true;
}

bool CLinkedColour::Accept(OrvexGDI::CColourVisitor& visitor)
{
    // The visitor is asked for its second interface at run time. A palette index of 0 or more
    // counts as a successful visit, a negative one as false.
    if (auto* scheme = dynamic_cast<ILinkedColourVisitor*>(&visitor))
        return scheme->VisitLinkedColour(*this) >= 0;
    return OrvexGDI::CRefColour::Accept(visitor);
}
