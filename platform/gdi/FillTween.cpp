/*
 * Draws two fills as patterns and cross-fades them by a position. The tween owns clones of both
 * sides, so later changes to the fills it was made from do not reach it. Transforms and colour
 * visitors are passed on to both sides, while the last colour and the initial blend mode come from
 * the nearer one. The drawn result is cached under a hash that takes in both sides.
 */
#include "platform/gdi/FillTween.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/gdi/detail/FillPaint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"

#include <QHashFunctions>

#include <algorithm>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillTween, "CFillTween")

namespace {

constexpr const char* kFrom = "From";
constexpr const char* kTo = "To";
constexpr const char* kPos = "Pos";

void PutFill(IClassProperty* node, const char* name, const CFill& fill)
{
    auto& writable = const_cast<CFill&>(fill);   // writing properties changes nothing
    node->PutChild(name)->PutObject(&writable, fill.GetOutputRuntimeClassName());
}

// The fill of child name when it is one of the wanted family (fill or transparency); null otherwise, the
// failure reported to the node.
std::unique_ptr<CFill> GetFill(IClassProperty* node, const char* name, bool transparency)
{
    IClassProperty* child = node->GetChild(name);
    std::unique_ptr<CFill> fill(ReadChildObject<CFill>(child));
    if (!fill || fill->IsTransparency() == transparency)
        return fill;
    // The fill is of the other family. It goes to the error report through release(), so this
    // function no longer owns it.
    child->ReportLoadError(IClassProperty::UnknownClass, fill.release());
    return nullptr;
}

} // namespace

CFillTween::CFillTween() : CFillTween(CFillNone(), CFillNone(), 0.0) {}

CFillTween::CFillTween(const CFill& from, const CFill& to, double pos)
    : m_from(from.Clone()), m_to(to.Clone()), m_pos(pos)
{
    // A position of exactly 0.5 counts as nearer to the second fill, here and in GetLastColour.
    SetBlendMode((pos < 0.5 ? from : to).GetBlendMode());
}

// m_cache is not in the list, so a copy starts with an empty one.
CFillTween::CFillTween(const CFillTween& other)
    : CFill(other), m_from(other.m_from->Clone()), m_to(other.m_to->Clone()), m_pos(other.m_pos)
{
}

CFillTween& CFillTween::operator=(const CFillTween& other)
{
    // The cache stays as it is: entries are looked up by GetHash, which follows the new sides and
    // position.
    if (this != &other) {
        CFill::operator=(other);
        m_from = other.m_from->Clone();
        m_to = other.m_to->Clone();
        m_pos = other.m_pos;
    }
    return *this;
}

CFillTween::~CFillTween() = default;

std::unique_ptr<CFill> CFillTween::Clone() const { return std::make_unique<CFillTween>(*this); }

bool CFillTween::IsUntransformedEqual(const CFill& other) const
{
    const auto* tween = dynamic_cast<const CFillTween*>(&other);
    return tween && CFill::IsUntransformedEqual(other) && m_pos == tween->m_pos
           && m_from->IsUntransformedEqual(*tween->m_from) && m_to->IsUntransformedEqual(*tween->m_to);
}

size_t CFillTween::GetHash() const { return qHashMulti(CFill::GetHash(), m_pos, m_from->GetHash(), m_to->GetHash()); }

const CColour* CFillTween::GetLastColour() const { return (m_pos < 0.5 ? m_from : m_to)->GetLastColour(); }

void CFillTween::Transform(const O2DLtBase& t)
{
    CFill::Transform(t);
    m_from->Transform(t);
    m_to->Transform(t);
}

bool CFillTween::FollowsTransforms() const
{
    return CFill::FollowsTransforms() || m_from->FollowsTransforms() || m_to->FollowsTransforms();
}

bool CFillTween::Accept(CColourVisitor& visitor)
{
    // Each side is visited in its own statement, because a direct || would skip the second once
    // the first had returned true.
    const bool from = m_from->Accept(visitor);
    const bool to = m_to->Accept(visitor);
    return from || to;
}

detail::CairoPattern CFillTween::CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const
{
    const double pos = std::clamp(m_pos, 0.0, 1.0);
    const cairo_matrix_t matrix = detail::ToCairo(toDevice);
    return m_cache.Get(GetHash(), bounds, matrix, [&] {
        const detail::CairoPattern from = m_from->CreatePattern(bounds, toDevice);
        const detail::CairoPattern to = m_to->CreatePattern(bounds, toDevice);
        // The tween's own alpha scales the mix on top of the sides' alphas; 51 gives 0.2.
        const detail::CrossFade fade{pos, GetAlpha() / 255.0, MissingIsOpaque()};
        return detail::CrossFadePattern(bounds, matrix, from.get(), to.get(), fade);
    });
}

std::unique_ptr<CFill> CFillTween::MakeDefaultSide() const { return std::make_unique<CFillNone>(); }

bool CFillTween::GetProperties(IClassProperty* node)
{
    if (!CFill::GetProperties(node))
        return false;
    PutFill(node, kFrom, *m_from);
    PutFill(node, kTo, *m_to);
    detail::PutDouble(node, kPos, m_pos, 0.0);
    return true;
}

bool CFillTween::SetProperties(IClassProperty* node)
{
    // The base reads first; if it fails, both sides and the position stay unchanged.
    if (!CFill::SetProperties(node))
        return false;
    // A side that is absent or of the wrong family keeps its present fill, unless the node asks
    // for missing values to be reset.
    if (std::unique_ptr<CFill> from = GetFill(node, kFrom, IsTransparency()))
        m_from = std::move(from);
    else if (node->ResetsMissing())
        m_from = MakeDefaultSide();
    if (std::unique_ptr<CFill> to = GetFill(node, kTo, IsTransparency()))
        m_to = std::move(to);
    else if (node->ResetsMissing())
        m_to = MakeDefaultSide();
    detail::GetDouble(node, kPos, m_pos, 0.0);
    return true;
}

} // namespace OrvexGDI
