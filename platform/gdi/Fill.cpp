/*
 * Implements what all fills share: alpha, shade, blend mode and a list of control points, with
 * comparing, hashing, transforming, tweening and storage in a property node. MakeTween tries
 * TweenSameKind for two fills of one class and otherwise builds a tween object from both. Control
 * points are stored in the form StoredFromControls gives and come back through ControlsFromStored.
 * MakeDefaultControls decides how many points a stored list must have, and a kind without defaults
 * stores none.
 */
#include "platform/gdi/Fill.h"

#include "platform/common/OCInterpolater.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillTween.h"
#include "platform/gdi/RenderConstants.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyTween.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"

#include <QHashFunctions>


#include <algorithm>
#include <cmath>

namespace OrvexGDI {

CFill::~CFill() = default;

const CFill* CFill::GetNull()
{
    // One shared object, built on first use; callers must not delete it.
    static const CFillNone none;
    return &none;
}

bool CFill::IsUntransformedEqual(const CFill& other) const
{
    // Leaves the control points out, so two fills that differ only in where they lie are equal
    // here.
    return GetRuntimeClassName() == other.GetRuntimeClassName() && m_alpha == other.m_alpha
           && m_shade == other.m_shade && m_blendMode == other.m_blendMode;
}

bool CFill::ReplaceControls(const std::vector<O2DDblPoint>& points)
{
    // The number of points stays as it is, and all new points are checked before the assignment,
    // so a refused list changes nothing.
    if (points.size() != m_controls.size())
        return false;
    for (const O2DDblPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    m_controls = points;
    return true;
}

bool CFill::operator==(const CFill& other) const
{
    return IsUntransformedEqual(other) && m_controls == other.m_controls;
}

size_t CFill::GetHash() const
{
    // Equal fills must hash alike, so whatever is hashed here has to be equal whenever operator==
    // says the fills are.
    size_t seed = qHashMulti(0, GetFillType(), m_alpha, m_shade, m_blendMode);
    for (const O2DDblPoint& p : m_controls)
        seed = qHashMulti(seed, p.x, p.y);
    return seed;
}

void CFill::Transform(const CRect& dst, const CRect& src)
{
    // A source without width or height gives no ratio, so the points are only moved that way.
    // Example: from 10..110 to 0..50, sx is 0.5 and the offset 0 - 10 * 0.5 = -5, so 10 goes to 0
    // and 110 to 50.
    const double sx = src.Width() == 0 ? 1.0 : double(dst.Width()) / src.Width();
    const double sy = src.Height() == 0 ? 1.0 : double(dst.Height()) / src.Height();
    Transform(O2DLtGeneral(sx, 0.0, dst.left - src.left * sx, 0.0, sy, dst.top - src.top * sy));
}

void CFill::Transform(const O2DLtBase& t)
{
    for (O2DDblPoint& p : m_controls) {
        // Both coordinates are worked out from the old point before it is replaced. Only the first
        // two matrix rows are used, so the mapping is affine.
        p = O2DDblPoint(t.GetM11() * p.x + t.GetM12() * p.y + t.GetM13(),
                        t.GetM21() * p.x + t.GetM22() * p.y + t.GetM23());
    }
}

void CFill::SetShade(int shade) { m_shade = std::clamp(shade, 0, kMaxShade); }

// The control points stay as they are, since the other fill may be of a kind with a different
// number of them.
void CFill::SetFrom(const CFill& other)
{
    m_alpha = other.m_alpha;
    m_shade = other.m_shade;
    m_blendMode = other.m_blendMode;
}

std::unique_ptr<CFill> CFill::MakeTween(const CFill& other, const OCInterpolater& interp) const
{
    // A fill paired with a transparency is a caller's mistake: keep the nearer side rather than mix meanings.
    if (!OC_VERIFY(IsTransparency() == other.IsTransparency()))
        return interp.GetPos() < 0.5 ? Clone() : other.Clone();
    if (GetRuntimeClassName() == other.GetRuntimeClassName()) {
        // A null result falls through to the general tween below.
        if (std::unique_ptr<CFill> tween = TweenSameKind(other, interp))
            return tween;
    }
    if (IsTransparency())
        return std::make_unique<CTransparencyTween>(*this, other, interp.GetPos());
    return std::make_unique<CFillTween>(*this, other, interp.GetPos());
}

detail::CairoPattern CFill::CreateRasterPattern(const RECT& bounds, const O2DLtGeneral& toDevice, const RECT&) const
{
    return CreatePattern(bounds, toDevice);
}

std::unique_ptr<CFill> CFill::MakeTweenSolid(const CFill& other, const OCInterpolater& interp) const
{
    const CColour* from = GetLastColour();
    const CColour* to = other.GetLastColour();
    // Without a colour on both sides, or with a fill against a transparency, there is no single
    // colour to blend, so MakeTween decides.
    if (!from || !to || IsTransparency() != other.IsTransparency())
        return MakeTween(other, interp);
    const std::unique_ptr<CColour> colour = from->MakeTween(*to, interp);
    std::unique_ptr<CFillSolid> solid;
    if (IsTransparency())
        solid = std::make_unique<CTransparencyFlat>();
    else
        solid = std::make_unique<CFillSolid>();
    solid->SetColour(*colour);
    // Blend modes have no halfway, so the nearer side's is taken; at exactly 0.5 that is the other
    // fill's.
    solid->SetBlendMode((interp.GetPos() < 0.5 ? *this : other).m_blendMode);
    // The clamp comes before the narrowing: a result of 260 would otherwise wrap round to 4.
    solid->m_alpha = BYTE(std::clamp(interp.Between(int(m_alpha), int(other.m_alpha)), 0, 255));
    solid->SetShade(interp.Between(m_shade, other.m_shade));
    return solid;
}

std::unique_ptr<CFill> CFill::TweenSameKind(const CFill& other, const OCInterpolater& interp) const
{
    // The copy of the nearer side supplies what is not interpolated below, such as the blend mode.
    // It also keeps its own control points when the two counts differ.
    std::unique_ptr<CFill> tween = interp.GetPos() < 0.5 ? Clone() : other.Clone();
    tween->m_alpha = BYTE(std::clamp(interp.Between(int(m_alpha), int(other.m_alpha)), 0, 255));
    tween->SetShade(interp.Between(m_shade, other.m_shade));
    if (m_controls.size() == other.m_controls.size()) {
        for (size_t i = 0; i < m_controls.size(); ++i)
            tween->m_controls[i] = interp.Between(m_controls[i], other.m_controls[i]);
    }
    return tween;
}

std::vector<O2DDblPoint> CFill::MakeDefaultControls(const CRect&) const { return {}; }

bool CFill::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    detail::PutInt(node, "Alpha", m_alpha, 255);
    detail::PutInt(node, "Shade", m_shade, 0);
    detail::PutEnum(node, "Blend", m_blendMode, Fill::Normal, Kernel::EnumTable::Blend);
    // No defaults means this kind has no control points, and no Controls entry is written.
    const std::vector<O2DDblPoint> defaults = MakeDefaultControls(GetDefaultControlRect());
    if (!defaults.empty())
        detail::PutDoubles(node, "Controls", detail::Flatten(StoredFromControls(m_controls)),
                           detail::Flatten(StoredFromControls(defaults)));
    return true;
}

bool CFill::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Starts from the current alpha, so the member keeps its value if GetInt leaves the variable
    // alone. The wider int lets 300 be clamped to 255 rather than wrap to 44.
    int alpha = m_alpha;
    detail::GetInt(node, "Alpha", alpha, 255);
    m_alpha = BYTE(std::clamp(alpha, 0, 255));
    int shade = m_shade;
    detail::GetInt(node, "Shade", shade, 0);
    SetShade(shade);
    detail::GetEnum(node, "Blend", m_blendMode, Fill::Normal, Kernel::EnumTable::Blend);
    const std::vector<O2DDblPoint> defaults = MakeDefaultControls(GetDefaultControlRect());
    if (defaults.empty())
        return true;
    std::vector<double> values = detail::Flatten(StoredFromControls(m_controls));
    // A list of another length is not this kind's: it counts as missing; so are points that convert to no
    // finite control.
    if (detail::GetDoubles(node, "Controls", values, detail::Flatten(StoredFromControls(defaults)))
        && values.size() == defaults.size() * 2) {
        std::vector<O2DDblPoint> read = ControlsFromStored(detail::Unflatten(values));
        const bool finite = std::all_of(read.begin(), read.end(), [](const O2DDblPoint& p) {
            return std::isfinite(p.x) && std::isfinite(p.y);
        });
        // Reached with a list of the right length, two numbers for each point. One bad point
        // discards all of them, and the defaults then apply even if the node does not reset
        // missing values.
        m_controls = finite ? std::move(read) : defaults;
    } else if (node->ResetsMissing()) {
        // Without a reset, a missing list or one of another length leaves the current points in
        // place.
        m_controls = defaults;
    }
    return true;
}

} // namespace OrvexGDI
