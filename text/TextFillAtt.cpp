/*
 * A text colour attribute that owns a complete fill and passes colour, shade, blending and
 * transform requests on to it. Changes go through CheckMutable first and do nothing when it
 * refuses, while copies clone the fill so that no two attributes share one. The fill may be
 * absent, and the methods here allow for that. Equality and hash follow the fill's content, and
 * persistence nests the fill as a child object.
 */
#include "text/TextFillAtt.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/Delta.h"
#include "platform/win/WinTypes.h"

OC_IMPLEMENT_DYNCREATE(CTextFillAtt, "CTextFillAtt")

CTextFillAtt::CTextFillAtt() : m_fill(std::make_unique<OrvexGDI::CFillSolid>()) {}

CTextFillAtt::CTextFillAtt(const OrvexGDI::CColour& colour) : m_fill(std::make_unique<OrvexGDI::CFillSolid>(colour)) {}

CTextFillAtt::CTextFillAtt(const OrvexGDI::CFill& fill) : m_fill(fill.Clone()) {}

CTextFillAtt::CTextFillAtt(const CTextFillAtt& other)
    : Kernel::CRefCount(), CColorAtt(), m_fill(other.m_fill ? other.m_fill->Clone() : nullptr)
{
}

CTextFillAtt::~CTextFillAtt() = default;

COLORREF CTextFillAtt::GetColour() const
{
    // Without a fill, or with a fill that reports no colour, the result is 0, which is black as a
    // COLORREF.
    const OrvexGDI::CColour* colour = m_fill ? m_fill->GetLastColour() : nullptr;
    return colour ? colour->GetRGB() : 0;
}

void CTextFillAtt::SetFill(const OrvexGDI::CFill& fill)
{
    if (CheckMutable())
        m_fill = fill.Clone();
}

void CTextFillAtt::SetAlpha(BYTE alpha)
{
    if (CheckMutable() && m_fill)
        m_fill->SetAlpha(alpha);
}

void CTextFillAtt::SetBlendMode(int mode)
{
    if (CheckMutable() && m_fill)
        m_fill->SetBlendMode(mode);
}

void CTextFillAtt::AdjustShade(int n)
{
    if (!CheckMutable() || !m_fill)
        return;
    const int shade = m_fill->GetShade();
    // Moves the shade by n percent of its distance to 100: from 40, n = 50 adds 30 and gives 70,
    // while n = -50 gives 10. A shade of 100 has no distance left and stays put for any n.
    m_fill->SetShade(shade + MulDiv(100 - shade, n, 100));
}

void CTextFillAtt::TransformFill(const O2DLtBase& transform)
{
    if (CheckMutable() && m_fill)
        m_fill->Transform(transform);
}

bool CTextFillAtt::Accept(OrvexGDI::CColourVisitor& visitor) { return m_fill && m_fill->Accept(visitor); }

CPtr<Lettrix::CGlyphAttsDelta> CTextFillAtt::MakeFillDelta(int kind, const OrvexGDI::CFill& fill)
{
    auto att = MakePtr<CTextFillAtt>(fill);
    // The fill is already set by the constructor; from here on the attribute is frozen before the
    // delta receives it.
    att->MakeImmutable();
    return Lettrix::Delta(Lettrix::GlyphAtt(kind), static_cast<Lettrix::CAtt*>(att.get()));
}

std::size_t CTextFillAtt::Hash() const { return m_fill ? m_fill->GetHash() : 0; }

bool CTextFillAtt::IsEqual(const Lettrix::CAtt& other, int) const
{
    const auto* fill = dynamic_cast<const CTextFillAtt*>(&other);
    if (!fill)
        return false;
    // Two attributes without a fill are equal, which matches their common hash of 0; one with and
    // one without differ.
    if (!m_fill || !fill->m_fill)
        return !m_fill && !fill->m_fill;
    return *m_fill == *fill->m_fill;
}

CPtr<Lettrix::CAtt> CTextFillAtt::Clone() const { return MakePtr<CTextFillAtt>(*this); }

bool CTextFillAtt::GetProperties(IClassProperty* node)
{
    if (!CColorAtt::GetProperties(node))
        return false;
    // A missing fill normally writes nothing, but a node that wants defaults still gets an empty
    // "Fill" child.
    if (!m_fill && !node->WritesDefaults())
        return true;
    IClassProperty* child = node->PutChild("Fill");
    if (m_fill)
        child->PutObject(m_fill.get(), m_fill->GetRuntimeClassName());
    return true;
}

bool CTextFillAtt::SetProperties(IClassProperty* node)
{
    if (!CColorAtt::SetProperties(node))
        return false;
    IClassProperty* child = node->GetChild("Fill");
    if (!child)
        return true;
    IPropHandler* handler = nullptr;
    int error = 0;
    child->CreateObject(handler, error);
    std::unique_ptr<OrvexGDI::CFill> fill(dynamic_cast<OrvexGDI::CFill*>(handler));
    // The cast yields null both when no object was created and when it is not a fill. Only the
    // second is reported; either way the current fill stays and loading counts as successful.
    if (!fill) {
        if (handler)
            child->ReportLoadError(IClassProperty::UnknownClass, handler);
        return true;
    }
    m_fill = std::move(fill);
    return true;
}
