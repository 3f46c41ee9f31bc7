/*
 * Keeps a composition guide of three curve sets, a spiral, rectangles and tangents, each with its
 * own pen and shown flag, and draws, saves, copies and transforms them together. Curves are stored
 * as they lie on the page, so Transform changes them directly. The box is stored unplaced: scaling
 * goes into the box and into m_scale, while the object's transform keeps rotation and movement.
 * Frame and rotation centre are worked out from that box and so depend on this split. The sets,
 * box and scale are shared under the object's lock, which the setters release before they announce
 * a change.
 */
#include "objects/DivineDo.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CDivineDo, "CDivineDo")

namespace {

constexpr unsigned kDivineTypeName = 1039;
constexpr BYTE kDivinePenAlpha = 192;
// Indexed like m_sets, as are the two name tables below, so the order of the sets must match in
// all of them.
constexpr std::array<COLORREF, CDivineDo::kSetCount> kDivinePenColours{RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
constexpr double kDivinePhiSquared = 2.618033988749895;
// A landscape box turns the portrait construction's centre by this much (hundredths of a degree).
constexpr int kDivineLandscapeTurn = 11700;
// The same names are used for writing and reading, so changing one cuts the link to guides already
// saved.
constexpr const char* kDivineCurveNames[] = {"Curves0", "Curves1", "Curves2"};
constexpr const char* kDivinePenNames[] = {"PenFill0", "PenFill1", "PenFill2"};

bool divineSetIndexValid(int index)
{
    // Callers test this before they cast the index, since a negative one would become a huge
    // size_t.
    return index >= 0 && index < CDivineDo::kSetCount;
}

bool divineHasScaling(const O2DLtBase& t)
{
    O2DLtScale s{1.0, 1.0};
    O2DLtGeneral rest;
    t.DecomposeScaleGeometrically(s, rest);
    // The tolerance keeps the rounding noise of a pure rotation from counting as scaling. A
    // mirroring factor of -1 differs from 1 by 2 and does count.
    return std::abs(s.GetScaleX() - 1.0) > 1e-9 || std::abs(s.GetScaleY() - 1.0) > 1e-9;
}

CRect divineNormalised(CRect r)
{
    r.NormalizeRect();
    return r;
}

} // namespace

CDivineDo::CDivineDo() = default;

CDivineDo::CDivineDo(const O2DCurve& spiral, const O2DPolyCurve& rectangles, const O2DPolyCurve& tangents)
{
    m_sets[kSpiral].curves = std::make_unique<O2DPolyCurve>();
    m_sets[kSpiral].curves->Add(spiral);
    m_sets[kRectangles].curves = std::make_unique<O2DPolyCurve>(rectangles);
    // The rectangles alone set the box; the spiral and tangents may reach beyond it without
    // changing frame or rotation centre.
    m_box = rectangles.GetBBox();
    m_sets[kTangents].curves = std::make_unique<O2DPolyCurve>(tangents);
    // Has to come last, because a set gets its pen only if its curves are already there.
    ResetPenFills();
}

CDivineDo::~CDivineDo() = default;

bool CDivineDo::IsCurveShown(int index) const
{
    std::lock_guard guard(GetLock());
    return divineSetIndexValid(index) && m_sets[static_cast<size_t>(index)].shown;
}

bool CDivineDo::ToggleCurve(int index)
{
    bool shown = false;
    {
        std::lock_guard guard(GetLock());
        if (!divineSetIndexValid(index))
            return false;
        CurveSet& set = m_sets[static_cast<size_t>(index)];
        // Counted before the change, so a count of 1 together with a shown set means that this set
        // is the last one.
        const auto shownCount = std::count_if(m_sets.begin(), m_sets.end(), [](const CurveSet& s) { return s.shown; });
        // The last shown set stays: a guide with nothing to draw could not be found again.
        if (set.shown && shownCount < 2) {
            shown = false;
        } else {
            set.shown = !set.shown;
            shown = set.shown;
        }
    }
    InvalidateCachedGeometry();
    return shown;
}

// Hands out a copy, which the caller can go on using after the lock is released. An index out of
// range or a set without curves gives an empty one.
O2DPolyCurve CDivineDo::GetCurveSet(int index) const
{
    std::lock_guard guard(GetLock());
    if (!divineSetIndexValid(index) || !m_sets[static_cast<size_t>(index)].curves)
        return {};
    return *m_sets[static_cast<size_t>(index)].curves;
}

// The pen still belongs to the set. The pointer holds until that pen is replaced, as SetPenFill,
// ResetPenFills, CopyFrom and SetProperties do.
const OrvexGDI::CFill* CDivineDo::GetPenFill(int index) const
{
    std::lock_guard guard(GetLock());
    return divineSetIndexValid(index) ? m_sets[static_cast<size_t>(index)].pen.get() : nullptr;
}

void CDivineDo::SetPenFill(int index, const CFill* fill)
{
    {
        std::lock_guard guard(GetLock());
        // A set without a pen refuses a new one, which keeps the rule of ResetPenFills that a set
        // without curves has none. Refused calls announce no change.
        if (!divineSetIndexValid(index) || !fill || !m_sets[static_cast<size_t>(index)].pen)
            return;
        m_sets[static_cast<size_t>(index)].pen = fill->Clone();
    }
    AttributesChanged(false);
}

void CDivineDo::SetPenFillsAlpha(const CFill& fill)
{
    {
        std::lock_guard guard(GetLock());
        for (CurveSet& set : m_sets) {
            // Takes over the opacity alone; each set keeps its own colour.
            if (set.pen)
                set.pen->SetAlpha(fill.GetAlpha());
        }
    }
    AttributesChanged(false);
}

void CDivineDo::ResetPenFills()
{
    {
        std::lock_guard guard(GetLock());
        for (size_t i = 0; i < m_sets.size(); ++i) {
            // A set without curves takes no pen.
            m_sets[i].pen = m_sets[i].curves ? std::make_unique<OrvexGDI::CFillSolid>(kDivinePenColours[i], QString(),
                                                                                        kDivinePenAlpha)
                                             : nullptr;
        }
    }
    AttributesChanged(false);
}

O2DLtScale CDivineDo::GetScale() const
{
    std::lock_guard guard(GetLock());
    return m_scale;
}

void CDivineDo::Reset()
{
    ResetPenFills();
    if (const std::optional<O2DLtGeneral> unscale = O2DLtGeneral(GetScale()).GetInverse())
        Transform(*unscale);
    // Read after the unscaling, which went through Transform and may have changed the object's
    // transform. A transform without an inverse skips its step here, and the resets below still
    // run.
    if (const std::optional<O2DLtGeneral> back = GetTransform().GetInverse())
        Transform(*back);
    ResetTransform();
    {
        std::lock_guard guard(GetLock());
        // The unscaling has already multiplied m_scale, for example 3 by 1/3; setting it outright
        // removes what rounding leaves.
        m_scale = O2DLtScale(1.0, 1.0);
    }
    InvalidateCachedGeometry();
    InvalidateRotationCenter();
}

void CDivineDo::Transform(const O2DLtGeneral& t)
{
    // The base goes first, so that GetTransform below already includes t.
    CFilledDo::Transform(t);
    std::lock_guard guard(GetLock());
    for (CurveSet& set : m_sets) {
        // The curves take all of t, scaling included, as they are stored in page position.
        if (set.curves)
            t.ApplyTo(*set.curves);
    }
    if (!divineHasScaling(t))
        return;
    // The scaling moves into the box, so that the accumulated transform keeps only rotation and movement.
    O2DLtScale s{1.0, 1.0};
    O2DLtGeneral rest;
    // Splits the accumulated transform, not t. After doubling an untransformed guide with a box
    // from 0 to 100, s is 2, the box runs from 0 to 200, m_scale goes from 1 to 2 and the
    // transform is left without scaling.
    GetTransform().DecomposeScaleGeometrically(s, rest);
    s.ApplyTo(m_box);
    // A mirroring scale swaps the edges, and the box must have its left and top first again.
    m_box.NormalizeRect();
    SetTransform(rest);
    m_scale = O2DLtScale(m_scale.GetScaleX() * s.GetScaleX(), m_scale.GetScaleY() * s.GetScaleY());
}

const O2DLtGeneral& CDivineDo::GetLocalTransform() const
{
    // Without a box (a file that gave none) the guide is framed by its bounds on the page.
    std::lock_guard guard(GetLock());
    // Uses the same emptiness test as GetFrameRect, and the two must agree: the stored box goes
    // with the object's transform, the base's frame with the base's transform.
    return divineNormalised(m_box).IsRectEmpty() ? CFilledDo::GetLocalTransform() : GetTransform();
}

CRect CDivineDo::GetFrameRect()
{
    {
        std::lock_guard guard(GetLock());
        const CRect box = divineNormalised(m_box);
        if (!box.IsRectEmpty())
            return box;
    }
    return CFilledDo::GetFrameRect();
}

// Reads m_box without locking, so the caller must hold the lock, as GetRotationCenter does. The
// result does not include the object's transform yet.
O2DDblPoint CDivineDo::unplacedCentre() const
{
    const CRect box = divineNormalised(m_box);
    const double l = box.left, t = box.top, r = box.right, b = box.bottom;
    // A box without width or height would give a division by zero or a meaningless crossing, so
    // its plain centre is used.
    if (b <= t || r <= l)
        return O2DDblPoint(box.CenterPoint());
    // Where the diagonal from bottom-left to top-right crosses the line from top-left to the right edge at
    // height / phi squared below the top.
    const double d = std::trunc((b - t) / kDivinePhiSquared);
    // The share of the diagonal, from the bottom left, at which the lines cross. For a box 618
    // wide and 1000 high at the origin, d is 381 and u is 1000 / 1381, about 0.724, which gives
    // the point (447.5, 275.9).
    const double u = (b - t) / (b - t + d);
    O2DDblPoint p(l + u * (r - l), b - u * (b - t));
    // A square box counts as portrait and is not turned.
    if (b - t < r - l) {
        const CPoint centre(static_cast<int>((l + r) / 2), static_cast<int>((t + b) / 2));
        O2DLtGeneral(centre, O2DLtRotate(kDivineLandscapeTurn)).ApplyTo(p);
    }
    return p;
}

CPoint CDivineDo::GetRotationCenter()
{
    std::lock_guard guard(GetLock());
    O2DDblPoint p = unplacedCentre();
    GetTransform().ApplyTo(p);
    return CPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

void CDivineDo::GetCurves(O2DPolyPolyCurve& curves)
{
    std::lock_guard guard(GetLock());
    for (const CurveSet& set : m_sets) {
        if (set.shown && set.curves)
            curves.Add(*set.curves);
    }
}

void CDivineDo::CopyFrom(CBaseDo* other)
{
    CCompositionGuideDo::CopyFrom(other);
    const auto* source = dynamic_cast<const CDivineDo*>(other);
    // Another kind of object gives just what the base copied. Copying onto itself must stop here
    // too, since the lock below would otherwise be given the same mutex twice.
    if (!source || source == this)
        return;
    // Takes both locks together without risk of deadlock when two guides are copied onto each
    // other at once.
    std::scoped_lock guard(GetLock(), source->GetLock());
    for (size_t i = 0; i < m_sets.size(); ++i) {
        const CurveSet& from = source->m_sets[i];
        m_sets[i].shown = from.shown;
        // Curves and pens are duplicated, so later changes to one guide do not reach the other.
        m_sets[i].curves = from.curves ? std::make_unique<O2DPolyCurve>(*from.curves) : nullptr;
        m_sets[i].pen = from.pen ? from.pen->Clone() : nullptr;
    }
    m_box = source->m_box;
    // With the scaling it took, so that a reset of the copy brings it back to the size it was made at.
    m_scale = source->m_scale;
}

void CDivineDo::DrawContent(CRenderContextStack* stack)
{
    if (!IsVisibleIn(stack))
        return;
    std::lock_guard guard(GetLock());
    for (const CurveSet& set : m_sets) {
        if (set.shown && set.curves)
            DrawGuideLine(stack, *set.curves, set.pen.get(), nullptr);
    }
}

void CDivineDo::RenderContent(RenderTargetContext* context)
{
    if (!Render(context))
        return;
    std::lock_guard guard(GetLock());
    // Follows the same rule as DrawContent and GetCurves: a set counts only if it is shown and has
    // curves. Its pen may be null and is passed on as such.
    for (const CurveSet& set : m_sets) {
        if (set.shown && set.curves)
            RenderGuideLine(context, *set.curves, set.pen.get(), nullptr);
    }
}

QString CDivineDo::GetTypeName() const { return LoadResString(kDivineTypeName); }
QString CDivineDo::GetSelectToolClass() const { return QStringLiteral("CDivineSelectMt"); }

bool CDivineDo::GetProperties(IClassProperty* node)
{
    if (!CFilledDo::GetProperties(node))
        return false;
    std::lock_guard guard(GetLock());
    QStringList shown;
    for (const CurveSet& set : m_sets)
        shown.append(set.shown ? QStringLiteral("1") : QStringLiteral("0"));
    // One flag for each set in order, such as 1,0,1 when the middle one is hidden.
    node->PutValue("ShowCurve", CVariant(shown.join(QLatin1Char(','))));
    for (size_t i = 0; i < m_sets.size(); ++i) {
        if (m_sets[i].curves)
            m_sets[i].curves->GetProperties(node->PutChild(kDivineCurveNames[i]));
        if (m_sets[i].pen)
            WriteChild(node, kDivinePenNames[i], *m_sets[i].pen);
    }
    node->PutValue("UntransformedBBox", CVariant(static_cast<const RECT&>(m_box)));
    return true;
}

bool CDivineDo::SetProperties(IClassProperty* node)
{
    if (!CFilledDo::SetProperties(node))
        return false;
    {
        std::lock_guard guard(GetLock());
        CVariant value;
        if (node->GetValue("ShowCurve", value)) {
            // Any number of flags may be stored; the first three count.
            const QStringList flags = value.ToString().split(QLatin1Char(','), Qt::SkipEmptyParts);
            // With fewer flags than sets, the remaining sets keep their state: 0,1 leaves the
            // third as it was. Any text other than 0 means shown.
            for (size_t i = 0; i < m_sets.size() && i < static_cast<size_t>(flags.size()); ++i)
                m_sets[i].shown = flags[static_cast<qsizetype>(i)].trimmed() != QStringLiteral("0");
            // A guide with nothing to draw could not be found again: one set always stays shown.
            if (std::none_of(m_sets.begin(), m_sets.end(), [](const CurveSet& set) { return set.shown; }))
                m_sets[kSpiral].shown = true;
        }
        for (size_t i = 0; i < m_sets.size(); ++i) {
            CurveSet& set = m_sets[i];
            // After loading, every set has a curve object and a pen, even if the node holds
            // neither.
            if (!set.curves)
                set.curves = std::make_unique<O2DPolyCurve>();
            if (IClassProperty* child = node->GetChild(kDivineCurveNames[i])) {
                // Read into a separate object first, so that a failed read leaves the set empty
                // and not half filled. A missing child leaves the curves as they were.
                O2DPolyCurve read;
                *set.curves = read.SetProperties(child) ? read : O2DPolyCurve();
            }
            if (!set.pen)
                set.pen = std::make_unique<OrvexGDI::CFillSolid>();
            std::unique_ptr<CFill> pen(ReadChildObject<CFill>(node, kDivinePenNames[i]));
            // A missing or fully transparent pen is not taken over; the set keeps the one it has.
            if (pen && !pen->IsTransparency())
                set.pen = std::move(pen);
        }
        RECT box{};
        // If the box is missing, it is cleared only when the node resets missing values, and the
        // frame then falls back to the base's. Otherwise the present box stays.
        if (node->GetValue("UntransformedBBox", value) && value.ToRect(box))
            m_box = divineNormalised(CRect(box));
        else if (node->ResetsMissing())
            m_box = CRect();
    }
    InvalidateCachedGeometry();
    return true;
}
