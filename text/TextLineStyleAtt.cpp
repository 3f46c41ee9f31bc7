/*
 * Wraps a line style as a text attribute that owns its copy: the constructors clone what they are
 * given, so no two attributes share a style. Hash and IsEqual compare the styles by value and
 * accept an attribute without one. Scaling builds a new attribute, and loading swaps the style
 * only after a valid one has been made.
 */
#include "text/TextLineStyleAtt.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/kernel/IClassProperty.h"

#include <cmath>

OC_IMPLEMENT_DYNCREATE(CTextLineStyleAtt, "CTextLineStyleAtt")

CTextLineStyleAtt::CTextLineStyleAtt() : m_lineStyle(std::make_unique<OrvexGDI::CLineStyleNone>()) {}

CTextLineStyleAtt::CTextLineStyleAtt(const OrvexGDI::CLineStyle& lineStyle) : m_lineStyle(lineStyle.Clone()) {}

// The bases are built afresh and not copied, so the new attribute starts with a reference count of
// its own.
CTextLineStyleAtt::CTextLineStyleAtt(const CTextLineStyleAtt& other)
    : Kernel::CRefCount(), CAtt(), m_lineStyle(other.m_lineStyle ? other.m_lineStyle->Clone() : nullptr)
{
}

CTextLineStyleAtt::~CTextLineStyleAtt() = default;

// Must agree with IsEqual: two attributes without a style are equal, and both hash to 0.
std::size_t CTextLineStyleAtt::Hash() const { return m_lineStyle ? m_lineStyle->GetHash() : 0; }

bool CTextLineStyleAtt::IsEqual(const Lettrix::CAtt& other, int) const
{
    const auto* line = dynamic_cast<const CTextLineStyleAtt*>(&other);
    if (!line)
        return false;
    if (!m_lineStyle || !line->m_lineStyle)
        return !m_lineStyle && !line->m_lineStyle;
    return *m_lineStyle == *line->m_lineStyle;
}

CPtr<Lettrix::CAtt> CTextLineStyleAtt::Clone() const { return MakePtr<CTextLineStyleAtt>(*this); }

bool CTextLineStyleAtt::IsScalable() const
{
    return m_lineStyle && !m_lineStyle->IsNone() && m_lineStyle->GetWidth() != 0 && m_lineStyle->IsScaleWithObject();
}

CPtr<Lettrix::CAtt> CTextLineStyleAtt::MakeScaled(double sx, double sy) const
{
    if (!m_lineStyle)
        return Clone();
    std::unique_ptr<OrvexGDI::CLineStyle> scaled = m_lineStyle->Clone();
    // With both scales 2 the mean is 2 as well, so a width of 100 becomes 200.
    const O2DLtScale scale(sx, sy);
    scaled->Transform(scale);
    // The width is not part of a line style's transform; it follows the mean of the two scales.
    scaled->SetWidth(scaled->GetWidth() * scale.GetMeanScale());
    return MakePtr<CTextLineStyleAtt>(*scaled);
}

bool CTextLineStyleAtt::GetProperties(IClassProperty* node)
{
    if (!CAtt::GetProperties(node))
        return false;
    // An attribute without a style writes no child unless defaults are asked for; then the child
    // stays empty.
    if (!m_lineStyle && !node->WritesDefaults())
        return true;
    IClassProperty* child = node->PutChild("LineStyle");
    if (m_lineStyle)
        child->PutObject(m_lineStyle.get(), m_lineStyle->GetRuntimeClassName());
    return true;
}

bool CTextLineStyleAtt::SetProperties(IClassProperty* node)
{
    if (!CAtt::SetProperties(node))
        return false;
    IClassProperty* child = node->GetChild("LineStyle");
    if (!child)
        return true;
    IPropHandler* handler = nullptr;
    int error = 0;
    child->CreateObject(handler, error);
    std::unique_ptr<OrvexGDI::CLineStyle> line(dynamic_cast<OrvexGDI::CLineStyle*>(handler));
    // An object of another class is reported, yet the load goes on and answers true with the
    // former style in place.
    if (!line) {
        if (handler)
            child->ReportLoadError(IClassProperty::UnknownClass, handler);
        return true;
    }
    m_lineStyle = std::move(line);
    return true;
}
