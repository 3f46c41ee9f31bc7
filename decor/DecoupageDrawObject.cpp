/*
 * Draws one base object, held as child 0, as a stack: the base at the bottom, then m_layerCount -
 * 1 reduced, shifted and turned layers above it. The settings store just the first and top ends of
 * each factor; LayerTransform and the scale and rotation getters derive the levels between.
 * BuildDrawPieces turns these into ordinary drawable objects, and GetDrawPieces caches them for
 * RenderContent and DrawContent, which may run on several threads. A change to a setting or to the
 * geometry has to end in DropDrawPieces, or the old stack stays on screen; that call also keeps
 * the outgoing pieces so that the next build can reuse their shadow rasters.
 */
#include "decor/DecoupageDrawObject.h"

#include "decor/PropertyValues.h"
#include "objects/DoFX.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/LayerEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

OC_IMPLEMENT_DYNCREATE(DecoupageDrawObject, "DecoupageDrawObject")

namespace {

constexpr unsigned kDecoupageTypeName = 2247;   // "Decoupage"
// A stored factor this close to zero counts as "not set", so 0 is the value that brings a default
// back.
constexpr float kFactorUnset = 0.000001f;
constexpr float kFirstDefault = 0.9f;
constexpr float kFactorStep = 0.1f;
// The layer shadow: 1/6 inch blur, half opacity, 7500 units away.
constexpr double kShadowRadius = 12000.0;
constexpr int kShadowOpacity = 128;
// With 12000 units being 1/6 inch there are 72000 to the inch, so this is a little over a tenth of
// an inch.
constexpr double kShadowDistance = 7500.0;

struct DecoupageCropPreset {
    int preset;
    // With -1 neither handle is written, and the shape keeps what ResetHandles gave it.
    int corners;      // polygon handle 0, or -1
    int startAngle;   // polygon handle 1, hundredths of a degree
};

// The quick shape of each crop shape 1..8.
constexpr DecoupageCropPreset kDecoupageCropPresets[] = {
    {0, -1, 0},  {1, -1, 0},  {2, 3, 3000}, {2, 5, 2250},
    {5, -1, 0},  {13, -1, 0}, {28, -1, 0},  {25, -1, 0},
};

float ClampUnit(float value)
{
    // std::clamp lets NaN through because its comparisons all fail, so non-finite input is caught
    // first. 0.5 is the centred offset.
    if (!std::isfinite(value))
        return 0.5f;
    return std::clamp(value, 0.0f, 1.0f);
}

// A factor read from a file: NaN and infinity are "not set".
float CleanFactor(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// Returns false and leaves out untouched when the node, the key or a numeric value is missing, so
// the caller decides between keeping the old value and resetting it.
bool ReadDecoupageFloat(const IClassProperty* node, const char* key, float& out)
{
    CVariant value;
    double number = 0.0;
    if (!node || !node->GetValue(key, value) || !value.ToDouble(number))
        return false;
    out = float(number);
    return true;
}

bool ReadDecoupageUInt(const IClassProperty* node, const char* key, quint32& out)
{
    CVariant value;
    qint32 number = 0;
    if (!node || !node->GetValue(key, value) || !value.ToInt32(number))
        return false;
    out = quint32(number);
    return true;
}

quint16 WrapDegrees(qint64 degrees)
{
    // The remainder takes the sign of the dividend in C++, hence the second step: -90 gives -90,
    // then 270, and 450 gives 90.
    return quint16(((degrees % 360) + 360) % 360);
}

CPoint CentreOf(const CRect& r)
{
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// What takes a piece placed by from to where to places it; none when from cannot be undone.
std::optional<O2DLtGeneral> DecoupageMoveBetween(const O2DLtGeneral& from, const O2DLtGeneral& to)
{
    // The order matters: the inverse of from brings the piece back to base coordinates, and to is
    // then appended to place it anew.
    std::optional<O2DLtGeneral> move = from.GetInverse();
    if (move)
        *move += to;
    return move;
}

// Two moves that turn and stretch alike and shift within half a unit of each other.
bool DecoupageSameMove(const O2DLtGeneral& a, const O2DLtGeneral& b)
{
    // The linear terms get multiplied by coordinates, so their tolerance is far tighter than the
    // one for the shift: at a coordinate of 72000, a difference of 1e-9 moves a point by less than
    // 0.0001 units.
    constexpr double kLinear = 1e-9;
    constexpr double kShift = 0.5;
    return std::abs(a.GetM11() - b.GetM11()) <= kLinear && std::abs(a.GetM12() - b.GetM12()) <= kLinear &&
           std::abs(a.GetM21() - b.GetM21()) <= kLinear && std::abs(a.GetM22() - b.GetM22()) <= kLinear &&
           std::abs(a.GetM13() - b.GetM13()) <= kShift && std::abs(a.GetM23() - b.GetM23()) <= kShift;
}

} // namespace

DecoupageDrawObject::DecoupageDrawObject() : CContainerDo(kContainerKind) {}

DecoupageDrawObject::DecoupageDrawObject(const CPtr<CBaseDo>& base) : CContainerDo(base, kContainerKind) {}

DecoupageDrawObject::~DecoupageDrawObject() = default;

// Null for a sheet without children, which the callers check before use. The const_cast lets const
// members such as CalcBounds reach the child.
CPtr<CBaseDo> DecoupageDrawObject::GetBase() const
{
    auto* self = const_cast<DecoupageDrawObject*>(this);
    return self->GetCount() > 0 ? self->GetChild(0) : CPtr<CBaseDo>();
}

// ---- Settings ----

void DecoupageDrawObject::SetAngle(quint16 degrees)
{
    m_angle = degrees;
    DropDrawPieces();
}

void DecoupageDrawObject::SetCropShapeBase(bool on)
{
    m_cropShapeBase = on;
    DropDrawPieces();
}

void DecoupageDrawObject::SetCropShapeType(qint32 type)
{
    // An unknown shape falls back to 0, which crops along the base's own outline. Values 1 to
    // kLastCropShape index the preset table, so this range check also protects that lookup.
    m_cropShapeType = type >= 0 && type <= kLastCropShape ? type : 0;
    DropDrawPieces();
}

bool DecoupageDrawObject::SetLayerCount(int count)
{
    const quint8 old = m_layerCount;
    // The limits are applied to the int before it is narrowed to quint8, so a large count cannot
    // wrap round to a small one. Zero and negative counts become 1, a sheet that shows just its
    // base.
    m_layerCount = quint8(count > kMaxLayerCount ? kMaxLayerCount : count <= 0 ? 1 : count);
    DropDrawPieces();
    return old != m_layerCount;
}

void DecoupageDrawObject::SetScaleLayers(bool on)
{
    m_scaleLayers = on;
    DropDrawPieces();
}

void DecoupageDrawObject::SetShowShadow(bool on)
{
    m_showShadow = on;
    DropDrawPieces();
}

void DecoupageDrawObject::SetShadowAngle(quint16 degrees)
{
    m_shadowAngle = WrapDegrees(degrees);
    DropDrawPieces();
}

// The absolute value lets negative factors count as set, while NaN fails the comparison and counts
// as not set.
bool DecoupageDrawObject::IsFactorSet(float value) { return std::fabs(value) > kFactorUnset; }

// Selectors name the end of the stack throughout: 0 is the first layer above the base, 1 the top
// layer, and 2 both at once. The stored getters return the raw value, which may be "not set";
// GetLayerWidth and GetLayerHeight put the default in its place.
float DecoupageDrawObject::GetStoredLayerWidth(int selector) const
{
    return selector == 1 ? m_width.top : m_width.first;
}

float DecoupageDrawObject::GetStoredLayerHeight(int selector) const
{
    return selector == 1 ? m_height.top : m_height.first;
}

float DecoupageDrawObject::GetLayerXOffset(int selector) const
{
    return selector == 1 ? m_xOffset.top : m_xOffset.first;
}

float DecoupageDrawObject::GetLayerYOffset(int selector) const
{
    return selector == 1 ? m_yOffset.top : m_yOffset.first;
}

float DecoupageDrawObject::GetLayerWidth(int selector) const
{
    if (selector == 0 || selector == 2)
        return IsFactorSet(m_width.first) ? m_width.first : kFirstDefault;
    if (selector != 1)
        return 1.0f;
    if (IsFactorSet(m_width.top))
        return m_width.top;
    OC_VERIFY(m_layerCount >= 2);
    // The default top continues the 0.1 steps down from the default first layer: with a count of 4
    // it is 1 - 3 * 0.1 = 0.7, so the three layers come out at 0.9, 0.8 and 0.7.
    return 1.0f - float(m_layerCount - 1) * kFactorStep;
}

float DecoupageDrawObject::GetLayerHeight(int selector) const
{
    const float stored = GetStoredLayerHeight(selector);
    // A height that is not set follows the width of the same end, including the width's own
    // default.
    return (selector == 0 || selector == 1 || selector == 2) && IsFactorSet(stored) ? stored
                                                                                    : GetLayerWidth(selector);
}

void DecoupageDrawObject::SetLayerWidth(int selector, float value)
{
    // Setting both ends fixes the first layer and lets the top follow in 0.1 steps: 0.9 with a
    // count of 4 gives a top of 0.9 - 2 * 0.1 = 0.7. A "not set" value is copied to both ends as
    // it is, so both return to their defaults.
    if (selector == 2) {
        m_width.first = value;
        m_width.top = IsFactorSet(value)
                          ? std::max(value - float(m_layerCount - 2) * kFactorStep, kSmallestFactor)
                          : value;
    } else if (m_layerCount == 2) {
        // One layer above the base: its one factor lives in whichever end the value suits.
        m_width = value > 0.5f ? Factors{value, 0.0f} : Factors{0.0f, value};
    } else if (selector == 0) {
        m_width.first = value;
    } else {
        const float first = IsFactorSet(m_width.first) ? m_width.first : kFirstDefault;
        // The top layer must stay at least one step smaller than the first: with a first of 0.9, a
        // request for 0.85 is cut to 0.8 or to kTopFactorCap, whichever is less.
        m_width.top = std::min({value, first - kFactorStep, kTopFactorCap});
    }
    DropDrawPieces();
}

void DecoupageDrawObject::SetLayerHeight(int selector, float value)
{
    if (selector == 2) {
        m_height.first = value;
        m_height.top = IsFactorSet(value)
                           ? std::max(value - float(m_layerCount - 2) * kFactorStep, kSmallestFactor)
                           : value;
    } else if (m_layerCount == 2) {
        m_height = value > 0.5f ? Factors{value, 0.0f} : Factors{0.0f, value};
    } else if (selector == 0) {
        m_height.first = value;
    } else {
        // Unlike the width, an unset first height is measured by the first layer's effective
        // width, because that is the height the layer is drawn with.
        const float first = IsFactorSet(m_height.first) ? m_height.first : GetLayerWidth(0);
        m_height.top = std::min({value, first - kFactorStep, kTopFactorCap});
    }
    DropDrawPieces();
}

void DecoupageDrawObject::SetLayerXOffset(int selector, float value)
{
    value = ClampUnit(value);
    // The two tests overlap on purpose: 0 writes the first end, 1 writes the top end, and 2 passes
    // both tests and writes both.
    if (selector != 1)
        m_xOffset.first = value;
    if (selector != 0)
        m_xOffset.top = value;
    DropDrawPieces();
}

void DecoupageDrawObject::SetLayerYOffset(int selector, float value)
{
    value = ClampUnit(value);
    if (selector != 1)
        m_yOffset.first = value;
    if (selector != 0)
        m_yOffset.top = value;
    DropDrawPieces();
}

std::array<float, 8> DecoupageDrawObject::GetStoredFactors() const
{
    // The order here is a contract with SetStoredFactors: height, width, x offset, y offset, each
    // as first then top. Values are raw, so "not set" survives a round trip.
    return {m_height.first, m_height.top,  m_width.first,   m_width.top,
            m_xOffset.first, m_xOffset.top, m_yOffset.first, m_yOffset.top};
}

void DecoupageDrawObject::SetStoredFactors(const std::array<float, 8>& f)
{
    // Takes the values as given, without the clamping and the gap between the ends that the single
    // setters enforce, so that an array from GetStoredFactors is restored exactly.
    m_height = {f[0], f[1]};
    m_width = {f[2], f[3]};
    m_xOffset = {f[4], f[5]};
    m_yOffset = {f[6], f[7]};
    DropDrawPieces();
}

float DecoupageDrawObject::GetMaxLayerWidth(int selector)
{
    if (selector == 0 || selector == 2)
        return 0.9f;
    if (selector == 1)
        return 0.8f;
    // A negated string literal is false, so this check fails whenever it is reached, that is, for
    // a selector other than 0, 1 or 2.
    OC_VERIFY(!"Verify failed");
    return 1.0f;
}

float DecoupageDrawObject::GetMaxLayerHeight(int selector) { return GetMaxLayerWidth(selector); }

float DecoupageDrawObject::GetMinLayerWidth(int selector)
{
    if (selector == 0 || selector == 2)
        return 0.2f;
    if (selector == 1)
        return 0.1f;
    OC_VERIFY(!"Verify failed");
    return 0.0f;
}

float DecoupageDrawObject::GetMinLayerHeight(int selector) { return GetMinLayerWidth(selector); }

// ---- Derived layers ----

float DecoupageDrawObject::StepFactor(int level, int count, Factors ends)
{
    // Level 1 gets the first factor and level count - 1 the top one, with equal steps between. For
    // a count of 5 with ends 0.9 and 0.6 the step is 0.3 / 3 = 0.1, giving 0.9, 0.8, 0.7 and 0.6.
    // A top end too close to the first is lowered to the cap here as well, since stored values can
    // arrive without passing through the setters.
    const float cap = std::min(ends.first - kFactorStep, kTopFactorCap);
    const float top = std::min(ends.top, cap);
    // With a count of 2 there is a single layer and nothing to step between; the test also avoids
    // a division by zero.
    const float step = count == 2 ? 0.0f : (ends.first - top) / float(count - 2);
    return std::max(ends.first - float(level - 1) * step, kSmallestFactor);
}

float DecoupageDrawObject::GetLayerWidthScale(int level) const
{
    if (m_layerCount < 2 || level == 0)
        return 1.0f;
    return StepFactor(level, m_layerCount, {GetLayerWidth(0), GetLayerWidth(1)});
}

float DecoupageDrawObject::GetLayerHeightScale(int level) const
{
    // While layers are scaled as a whole, the width factor serves both directions, so the base
    // keeps its proportions and the stored heights are ignored.
    if (m_scaleLayers)
        return GetLayerWidthScale(level);
    if (m_layerCount < 2 || level == 0)
        return 1.0f;
    return StepFactor(level, m_layerCount, {GetLayerHeight(0), GetLayerHeight(1)});
}

int DecoupageDrawObject::GetLayerRotation(int level) const
{
    // The count can be 0 after SetProperties, so it is checked before the division.
    if (level <= 0 || m_layerCount == 0)
        return 0;
    // The result is in hundredths of a degree. The turn grows with the level and reaches the full
    // angle at the top: 30 degrees with a count of 3 gives 2000 for level 1 and 3000 for level 2.
    return int(std::lround(double(m_angle) * (double(level + 1) * 100.0 / double(m_layerCount))));
}

O2DLtGeneral DecoupageDrawObject::GetLayerTransform(int level) { return LayerTransform(level, true); }

// Scales, then turns, then shifts, all relative to the origin; callers pair the result with the
// centre of the base. Passing false for rotate keeps size and shift but leaves the layer upright.
O2DLtGeneral DecoupageDrawObject::LayerTransform(int level, bool rotate)
{
    const float sx = GetLayerWidthScale(level);
    const float sy = m_scaleLayers || m_layerCount < 2 ? sx : GetLayerHeightScale(level);
    O2DLtGeneral t(O2DLtScale(sx, sy));
    if (const int rotation = rotate ? GetLayerRotation(level) : 0)
        t += O2DLtRotate(rotation);
    const CRect bounds = CalcBounds();
    const auto shift = [&](Factors offsets, double extent, float factor) {
        // With a count of 2 there is one layer and it uses the first offset; the test avoids a
        // division by zero.
        const double step = m_layerCount == 2 ? 0.0 : double(offsets.top - offsets.first) / (m_layerCount - 2);
        const double along = double(level - 1) * step + offsets.first - 0.5;
        // The offset shares out the room that the reduction leaves. For a width of 1000 and a
        // factor of 0.9 that room is 100, so offset 0 shifts by -50, 0.5 by nothing and 1 by +50,
        // which keeps an unturned layer inside the base's bounds. At factor 1 there is no room and
        // no shift.
        return (extent - double(std::lround(extent * factor))) * along;
    };
    t += O2DLtTranslate(shift(m_xOffset, bounds.Width(), sx), shift(m_yOffset, bounds.Height(), sy));
    return t;
}

O2DLtGeneral DecoupageDrawObject::GetLayerTransformAboutCentre(int level)
{
    return O2DLtGeneral(CentreOf(CalcBounds()), GetLayerTransform(level));
}

void DecoupageDrawObject::ApplyLayerShadow(CBaseDo& object) const
{
    CDropShadowEffect shadow;
    shadow.SetRadius(kShadowRadius);
    shadow.SetOpacity(kShadowOpacity);
    // The setting is kept in whole degrees while the effect takes radians: 90 becomes pi / 2.
    shadow.SetAngle(double(m_shadowAngle) * std::numbers::pi / 180.0);
    shadow.SetDistance(kShadowDistance);
    shadow.SetEnabled(true);
    object.SetLayerEffect(shadow);
}

// The curves are in the base's own coordinates, before the sheet's placement, so callers duplicate
// them and transform each copy for its level. The result is empty without a base or when the
// outline has no curves.
std::vector<CPtr<CBaseDo>> DecoupageDrawObject::BuildCropCurves()
{
    std::vector<CPtr<CBaseDo>> curves;
    const CPtr<CBaseDo> base = GetBase();
    if (!base)
        return curves;
    O2DPolyPolyCurve outline;
    if (m_cropShapeType >= 1 && m_cropShapeType <= kLastCropShape) {
        // Shape types count from 1 and the table from 0: type 3 reads entry 2, with 3 corners and
        // a start angle of 30 degrees.
        const DecoupageCropPreset& preset = kDecoupageCropPresets[m_cropShapeType - 1];
        auto shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(preset.preset);
        // Comes before the preset's own handle values, which would otherwise be open to being
        // overwritten by the reset.
        shape->ResetHandles(-1);
        if (preset.corners >= 0) {
            shape->SetHandleValue(0, preset.corners);
            shape->SetHandleValue(1, preset.startAngle);
        }
        shape->FitShapeToRect(base->GetBounds(), O2DLtGeneral());
        shape->GetCurves(outline);
    } else {
        base->GetOutline(outline, true);
    }
    for (int i = 0; i < outline.GetSize(); ++i)
        curves.push_back(MakePtr<CPolyCurveDo>(outline.GetAt(i)));
    return curves;
}

// The content goes in as the first child, and callers append the crop curves after it.
CPtr<CPortholeDo> DecoupageDrawObject::MakeCropFrame(const CPtr<CBaseDo>& content) const
{
    auto frame = MakePtr<CPortholeDo>();
    frame->SetOrder(0);
    frame->SetStyle(CPortholeDo::Cropped);
    frame->InsertChildAt(content, frame->GetCount());
    return frame;
}

// Builds a fresh set of pieces on each call, from the bottom up, without the layer shadows and
// without touching the draw cache. excludeBase leaves out the uncut copy of the base, and unrotate
// keeps the layers upright.
std::vector<CPtr<CBaseDo>> DecoupageDrawObject::BuildLayerPieces(bool excludeBase, bool unrotate)
{
    std::vector<CPtr<CBaseDo>> pieces;
    const CPtr<CBaseDo> base = GetBase();
    if (!base)
        return pieces;
    const O2DLtGeneral& placement = GetTransform();
    if (!excludeBase) {
        if (CPtr<CBaseDo> copy = base->Duplicate(false)) {
            copy->Transform(placement);
            pieces.push_back(copy);
        }
    }
    const CPoint centre = CentreOf(CalcBounds());
    const std::vector<CPtr<CBaseDo>> crop = m_scaleLayers ? std::vector<CPtr<CBaseDo>>() : BuildCropCurves();
    for (int level = 1; level < m_layerCount; ++level) {
        // The layer is formed about the centre of the base in base coordinates, and the sheet's
        // placement is appended after that. In the other order the layer would scale and turn
        // about a point unrelated to the placed sheet.
        O2DLtGeneral layer(centre, LayerTransform(level, !unrotate));
        layer += placement;
        CPtr<CBaseDo> content = base->Duplicate(false);
        if (!content)
            continue;
        content->Transform(layer);
        if (m_scaleLayers) {
            pieces.push_back(content);
            continue;
        }
        // The effects move from the content to the frame; left on both, they would be applied
        // twice.
        content->SetLayerEffects(CDoFX(nullptr));
        CPtr<CPortholeDo> frame = MakeCropFrame(content);
        frame->SetLayerEffects(base->GetEffects());
        for (const CPtr<CBaseDo>& curve : crop) {
            CPtr<CBaseDo> shape = curve->Duplicate(false);
            shape->Transform(layer);
            frame->InsertChildAt(shape, frame->GetCount());
        }
        frame->ChildrenChanged();
        pieces.push_back(frame);
    }
    return pieces;
}

// Holds what decides the look of a piece apart from where it sits. Angle, factors and offsets are
// left out because they show up in the placements. The base pointer is there for comparison and
// does not keep the object alive.
DecoupageDrawObject::PieceShapeKey DecoupageDrawObject::CurrentShapeKey() const
{
    const CPtr<CBaseDo> base = GetBase();
    return {base.get(), CalcBounds(), m_cropShapeType, m_cropShapeBase, m_scaleLayers};
}

// pieces, placements and contentPlacements run in parallel, and AdoptShadows pairs them by index,
// so a push to one needs a push to the others. The base goes in first, because the drawing order
// is the stacking order.
DecoupageDrawObject::DrawPieces DecoupageDrawObject::BuildDrawPieces()
{
    DrawPieces made;
    made.key = CurrentShapeKey();
    const CPtr<CBaseDo> base = GetBase();
    if (!base)
        return made;
    std::vector<CPtr<CBaseDo>>& pieces = made.pieces;
    const O2DLtGeneral& placement = GetTransform();
    const bool crop = !m_scaleLayers;
    const std::vector<CPtr<CBaseDo>> curves = crop ? BuildCropCurves() : std::vector<CPtr<CBaseDo>>();
    // The base's layer effects stay with the frame that cuts it, not with the content inside.
    const auto cutOut = [&](const O2DLtGeneral& shapeTransform) -> CPtr<CBaseDo> {
        CPtr<CBaseDo> content = base->Duplicate(false);
        // The content stays at the sheet's placement for each level, and the crop shapes alone
        // take shapeTransform. A centred, unturned level with factor 0.8 therefore shows the
        // middle of the picture at full size through a smaller opening, not a shrunken picture.
        content->Transform(placement);
        content->SetLayerEffects(CDoFX(nullptr));
        CPtr<CPortholeDo> frame = MakeCropFrame(content);
        frame->SetLayerEffects(base->GetEffects());
        for (const CPtr<CBaseDo>& curve : curves) {
            CPtr<CBaseDo> shape = curve->Duplicate(false);
            shape->Transform(shapeTransform);
            frame->InsertChildAt(shape, frame->GetCount());
        }
        frame->ChildrenChanged();
        return frame;
    };
    if (crop && m_cropShapeBase && !curves.empty()) {
        pieces.push_back(cutOut(placement));
        made.placements.push_back(placement);
        made.contentPlacements.push_back(placement);
    } else if (CPtr<CBaseDo> copy = base->Duplicate(false)) {
        copy->Transform(placement);
        pieces.push_back(copy);
        made.placements.push_back(placement);
        made.contentPlacements.push_back(placement);
    }
    for (int level = 1; level < m_layerCount; ++level) {
        O2DLtGeneral layer = GetLayerTransformAboutCentre(level);
        layer += placement;
        CPtr<CBaseDo> piece;
        // Without curves there is nothing to cut with, so the layer becomes a whole reduced copy,
        // just as when layers are scaled.
        const bool cut = crop && !curves.empty();
        if (cut) {
            piece = cutOut(layer);
        } else if ((piece = base->Duplicate(false))) {
            piece->Transform(layer);
        }
        if (!piece)
            continue;
        if (m_showShadow)
            ApplyLayerShadow(*piece);
        pieces.push_back(piece);
        made.placements.push_back(layer);
        // A cut layer's picture sits at the sheet's placement while its opening sits at the
        // layer's; in a whole copy the two move as one.
        made.contentPlacements.push_back(cut ? placement : layer);
    }
    return made;
}

void DecoupageDrawObject::AdoptShadows(DrawPieces& made, DrawPieces& old) const
{
    // With another base, size or crop setting the old rasters show a different shape, so none of
    // them is taken over.
    if (!(made.key == old.key))
        return;
    const bool live = m_liveEdit;
    // The layer count may have changed between the two sets, so just the levels present in both
    // are paired.
    const size_t count = std::min({made.pieces.size(), made.placements.size(), made.contentPlacements.size(),
                                   old.pieces.size(), old.placements.size(), old.contentPlacements.size()});
    for (size_t i = 0; i < count; ++i) {
        const std::optional<O2DLtGeneral> move = DecoupageMoveBetween(old.placements[i], made.placements[i]);
        if (!move)
            continue;
        const std::optional<O2DLtGeneral> contentMove =
            DecoupageMoveBetween(old.contentPlacements[i], made.contentPlacements[i]);
        // When the sheet is moved, opening and content make the same move and the old pixels
        // merely shift. When the angle of a cropped sheet changes, the openings turn while the
        // content stays, so the pixels inside differ and are reported as Changed.
        const bool samePixels = contentMove && DecoupageSameMove(*move, *contentMove);
        made.pieces[i]->GetEffects().AdoptCache(old.pieces[i]->GetEffects(), *move, live,
                                                samePixels ? CDoFX::AdoptedPixels::Moved
                                                           : CDoFX::AdoptedPixels::Changed);
    }
}

std::vector<CPtr<CBaseDo>> DecoupageDrawObject::GetDrawPieces()
{
    {
        // The quick path once the pieces exist. It takes just the short lock, so drawing threads
        // do not queue behind m_buildLock.
        const std::lock_guard guard(m_piecesLock);
        if (m_piecesValid)
            return m_drawPieces.pieces;
    }
    // The tiles of a pass draw at once: one thread makes the pieces while the others wait for them. Pieces made by
    // each would also lose the old shadow rasters to the first, and blur every shadow again.
    const std::lock_guard building(m_buildLock);
    DrawPieces old;
    quint64 generation = 0;
    {
        const std::lock_guard guard(m_piecesLock);
        // Another thread may have finished the pieces while this one waited for m_buildLock, so
        // the flag is tested again.
        if (m_piecesValid)
            return m_drawPieces.pieces;
        std::swap(old, m_retiredPieces);
        // Remembers which state this build belongs to. Building runs without m_piecesLock, so
        // DropDrawPieces can be called meanwhile without waiting for it.
        generation = m_piecesGeneration;
    }
    DrawPieces made = BuildDrawPieces();
    AdoptShadows(made, old);
    const std::lock_guard guard(m_piecesLock);
    // If the generation moved on during the build, the result is already out of date: this caller
    // still gets it to draw, but it is not cached, and the next call builds again.
    if (generation == m_piecesGeneration) {
        m_drawPieces = made;
        m_piecesValid = true;
    }
    return made.pieces;
}

void DecoupageDrawObject::DropDrawPieces()
{
    // Released outside the lock.
    DrawPieces dropped;
    {
        const std::lock_guard guard(m_piecesLock);
        // Only pieces that were completed replace the retired set. When several setters run in a
        // row, the first retires the drawn pieces and the later ones find the flag false, so the
        // last set with usable shadows is not lost.
        if (m_piecesValid) {
            std::swap(dropped, m_retiredPieces);
            std::swap(m_retiredPieces, m_drawPieces);
        }
        m_piecesValid = false;
        // Raised even when nothing was cached, because a build may be under way and has to notice
        // that its settings are old.
        ++m_piecesGeneration;
    }
}

// ---- CBaseDo ----

CRect DecoupageDrawObject::CalcBounds() const
{
    // The bounds are in the base's coordinates, without the sheet's transform; RecalcBounds
    // applies that for the placed rectangles.
    const CPtr<CBaseDo> base = GetBase();
    return base ? base->GetBounds() : CRect();
}

void DecoupageDrawObject::Transform(const O2DLtGeneral& t)
{
    CBaseDo::Transform(t);
    DropDrawPieces();
}

void DecoupageDrawObject::TransformEffects(const O2DLtGeneral& t) { CBaseDo::TransformEffects(t); }

void DecoupageDrawObject::GetOutline(O2DPolyPolyCurve& target, bool exact)
{
    const CPtr<CBaseDo> base = GetBase();
    if (!base)
        return;
    // The outline is collected in a local first, so that the transform does not also move curves
    // the caller already has in target.
    O2DPolyPolyCurve outline;
    base->GetOutline(outline, exact);
    outline.Transform(GetTransform());
    for (int i = 0; i < outline.GetSize(); ++i)
        target.Add(outline.GetAt(i));
}

void DecoupageDrawObject::GetFlatOutline(O2DOutline& outline, int tolerance)
{
    const CPtr<CBaseDo> base = GetBase();
    if (!base)
        return;
    O2DOutline own;
    base->GetFlatOutline(own, tolerance);
    GetTransform().ApplyTo(own);
    outline.Add(own);
}

void DecoupageDrawObject::GetCurves(O2DPolyPolyCurve& curves) { GetOutline(curves, true); }

void DecoupageDrawObject::ConvertToCurves(DrawObjectList& out)
{
    // Works on a fresh set, so the conversion does not touch the pieces that drawing threads may
    // be using. The loop keeps the temporary DrawPieces alive until it ends.
    for (const CPtr<CBaseDo>& piece : BuildDrawPieces().pieces)
        piece->ConvertToCurves(out);
}

const O2DLtGeneral& DecoupageDrawObject::GetLocalTransform() const { return GetTransform(); }

QString DecoupageDrawObject::GetSelectToolClass() const { return QStringLiteral("DecoupageSelectMouseTool"); }

QString DecoupageDrawObject::GetTypeName() const
{
    static const QString name = LoadResString(kDecoupageTypeName);
    return name;
}

// Copies fields only; the caller has to drop the draw pieces afterwards, as CopyFrom does.
void DecoupageDrawObject::CopySettingsFrom(const DecoupageDrawObject& other)
{
    m_angle = other.m_angle;
    m_cropShapeBase = other.m_cropShapeBase;
    m_cropShapeType = other.m_cropShapeType;
    m_layerCount = other.m_layerCount;
    m_height = other.m_height;
    m_width = other.m_width;
    m_xOffset = other.m_xOffset;
    m_yOffset = other.m_yOffset;
    m_scaleLayers = other.m_scaleLayers;
    m_showShadow = other.m_showShadow;
    m_shadowAngle = other.m_shadowAngle;
}

void DecoupageDrawObject::CopyFrom(CBaseDo* other)
{
    CContainerDo::CopyFrom(other);
    // Another kind of object fails the cast and leaves the settings as they are.
    if (const auto* source = dynamic_cast<const DecoupageDrawObject*>(other); source && source != this)
        CopySettingsFrom(*source);
    DropDrawPieces();
}

void DecoupageDrawObject::RenderContent(RenderTargetContext* context)
{
    if (!context || !Render(context))
        return;
    for (const CPtr<CBaseDo>& piece : GetDrawPieces())
        piece->DrawToContext(context);
}

void DecoupageDrawObject::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    for (const CPtr<CBaseDo>& piece : GetDrawPieces())
        piece->Draw(stack);
}

bool DecoupageDrawObject::HitTest(const CPoint& point, int tolerance, bool outlineOnly, bool lineAsThin,
                                  bool forceInterior)
{
    const CPtr<CBaseDo> base = GetBase();
    if (!base)
        return false;
    // The render bounds, widened by the tolerance, turn away distant points before the costlier
    // test on the base.
    CRect area = GetRenderBounds();
    area.InflateRect(tolerance, tolerance);
    if (!area.PtInRect(point))
        return false;
    // A transform squashed flat has no inverse, so the point cannot be taken back to base
    // coordinates and nothing is hit.
    const std::optional<O2DLtGeneral> inverse = GetTransform().GetInverse();
    if (!inverse)
        return false;
    CPoint local = point;
    inverse->ApplyTo(local);
    // The base alone decides the hit, in its own coordinates; the layers above it are not tested.
    return base->HitTest(local, tolerance, outlineOnly, lineAsThin, forceInterior);
}

void DecoupageDrawObject::RecalcBounds()
{
    const CPtr<CBaseDo> base = GetBase();
    if (!base) {
        SetCachedRect(0, CRect());
        SetCachedRect(1, CRect());
        SetCachedRect(2, CRect());
        return;
    }
    CRect bounds = base->GetBounds();
    GetTransform().ApplyToMaxRect(bounds);
    // A mirrored or turned sheet can swap the rectangle's edges, so they are put back in order
    // before the rectangle is cached.
    bounds.NormalizeRect();
    CRect lineBounds = base->GetLineBounds();
    GetTransform().ApplyToMaxRect(lineBounds);
    lineBounds.NormalizeRect();
    SetCachedRect(0, bounds);
    SetCachedRect(1, lineBounds);
    CRect render = WithEffectsBounds(bounds);
    // The effects are measured from the plain bounds, so the line bounds are joined in to cover an
    // outline that reaches further.
    render.UnionRect(render, lineBounds);
    SetCachedRect(2, render);
}

void DecoupageDrawObject::InvalidateCachedGeometry()
{
    CContainerDo::InvalidateCachedGeometry();
    DropDrawPieces();
}

// ---- Persistence ----

bool DecoupageDrawObject::GetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::GetProperties(node))
        return false;
    const bool all = node->WritesDefaults();
    node->PutValue("Angle", CVariant(quint32(m_angle)));
    node->PutValue("CropShapeBase", CVariant(m_cropShapeBase));
    node->PutValue("CropShapeType", CVariant(m_cropShapeType));
    node->PutValue("LayerCount", CVariant(quint32(m_layerCount)));
    const auto putFactor = [&](const char* key, float value, float unset) {
        // A factor at its default is left out unless the node asks for defaults. The defaults
        // given here must match those in SetProperties, which restores them for missing keys when
        // it resets.
        if (all || value != unset)
            node->PutValue(key, CVariant(double(value)));
    };
    putFactor("LayerHeight_First", m_height.first, 0.0f);
    putFactor("LayerHeight_Top", m_height.top, 0.0f);
    putFactor("LayerWidth_First", m_width.first, 0.0f);
    putFactor("LayerWidth_Top", m_width.top, 0.0f);
    putFactor("LayerXOffset_First", m_xOffset.first, 0.5f);
    putFactor("LayerXOffset_Top", m_xOffset.top, 0.5f);
    putFactor("LayerYOffset_First", m_yOffset.first, 0.5f);
    putFactor("LayerYOffset_Top", m_yOffset.top, 0.5f);
    node->PutValue("ScaleLayers", CVariant(m_scaleLayers));
    node->PutValue("ShadowAngle", CVariant(quint32(m_shadowAngle)));
    node->PutValue("ShowShadow", CVariant(m_showShadow));
    return true;
}

bool DecoupageDrawObject::SetProperties(IClassProperty* node)
{
    if (!node || !CContainerDo::SetProperties(node))
        return false;
    // When set, a missing key brings back the default; otherwise the current value stays, so a
    // node with a few keys changes just those settings.
    const bool reset = node->ResetsMissing();
    quint32 number = 0;
    if (ReadDecoupageUInt(node, "Angle", number))
        m_angle = WrapDegrees(number);
    else if (reset)
        m_angle = 0;
    if (!GetPropertyBool(node, "CropShapeBase", m_cropShapeBase) && reset)
        m_cropShapeBase = false;
    qint32 shape = m_cropShapeType;
    if (GetPropertyInt(node, "CropShapeType", shape))
        m_cropShapeType = shape >= 0 && shape <= kLastCropShape ? shape : 0;
    // A count beyond the sheet's range reads as the nearest count it can draw.
    if (ReadDecoupageUInt(node, "LayerCount", number))
        m_layerCount = quint8(std::clamp<quint32>(number, 1, kMaxLayerCount));
    else if (reset)
        m_layerCount = 0;
    const auto readFactor = [&](const char* key, float& out, float unset, bool offset) {
        float value = 0.0f;
        // Offsets are forced into 0 to 1, while size factors are only cleared of NaN and infinity;
        // StepFactor limits them when they are used.
        if (ReadDecoupageFloat(node, key, value))
            out = offset ? ClampUnit(value) : CleanFactor(value);
        else if (reset)
            out = unset;
    };
    readFactor("LayerHeight_First", m_height.first, 0.0f, false);
    readFactor("LayerHeight_Top", m_height.top, 0.0f, false);
    readFactor("LayerWidth_First", m_width.first, 0.0f, false);
    readFactor("LayerWidth_Top", m_width.top, 0.0f, false);
    readFactor("LayerXOffset_First", m_xOffset.first, 0.5f, true);
    readFactor("LayerXOffset_Top", m_xOffset.top, 0.5f, true);
    readFactor("LayerYOffset_First", m_yOffset.first, 0.5f, true);
    readFactor("LayerYOffset_Top", m_yOffset.top, 0.5f, true);
    if (!GetPropertyBool(node, "ScaleLayers", m_scaleLayers) && reset)
        m_scaleLayers = false;
    if (ReadDecoupageUInt(node, "ShadowAngle", number))
        m_shadowAngle = WrapDegrees(number);
    else if (reset)
        m_shadowAngle = 0;
    if (!GetPropertyBool(node, "ShowShadow", m_showShadow) && reset)
        m_showShadow = false;
    // The fields above are written directly, not through the setters, so the cached pieces are
    // dropped once here for all of them.
    DropDrawPieces();
    // A sheet without its base has nothing to show: the reader drops it.
    return GetBase() != nullptr;
}
