/*
 * Holds what the preset shapes share: their creation by type number, the storing and reading of
 * their state, and the bookkeeping of their handles. A concrete kind passes its handle sides and
 * ranges to the constructor and supplies the outline, the defaults and the conversion to shown
 * values. The code here calls back into the kind through CreateNew, GetHandleDefault and
 * BuildOutline. Handle records sit in a fixed array of which the first m_handleCount are in use,
 * and the kinds read them through Value and Range.
 */
#include "attributes/QuickShapeInfo.h"

#include "attributes/QuickCog.h"
#include "attributes/QuickShapeArrow.h"
#include "attributes/QuickShapeBadge.h"
#include "attributes/QuickShapeChevron.h"
#include "attributes/QuickShapeClock.h"
#include "attributes/QuickShapeCloud.h"
#include "attributes/QuickShapeComb.h"
#include "attributes/QuickShapeCorner.h"
#include "attributes/QuickShapeCross.h"
#include "attributes/QuickShapeCube.h"
#include "attributes/QuickShapeCylinder.h"
#include "attributes/QuickShapeDonut.h"
#include "attributes/QuickShapeDoubleArrow.h"
#include "attributes/QuickShapeEllipse.h"
#include "attributes/QuickShapeFace.h"
#include "attributes/QuickShapeFrame.h"
#include "attributes/QuickShapeGrid.h"
#include "attributes/QuickShapeGrill.h"
#include "attributes/QuickShapeHeart.h"
#include "attributes/QuickShapeMoon.h"
#include "attributes/QuickShapePetal.h"
#include "attributes/QuickShapePhenakistoscope.h"
#include "attributes/QuickShapePolygon.h"
#include "attributes/QuickShapeRectangle.h"
#include "attributes/QuickShapeSpeech.h"
#include "attributes/QuickShapeSpiral.h"
#include "attributes/QuickShapeStar.h"
#include "attributes/QuickShapeSupport.h"
#include "attributes/QuickShapeTear.h"
#include "attributes/QuickShapeTee.h"
#include "attributes/QuickShapeThermo.h"
#include "attributes/QuickShapeThought.h"
#include "attributes/QuickShapeWave.h"
#include "attributes/QuickShapeWeb.h"
#include "attributes/QuickShapeZigZag.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/win/RectExtent.h"

#include <algorithm>

namespace {

// The name is kept beside the maker so that GetTypeName can answer without building a shape.
struct PresetType {
    int nameId;
    std::unique_ptr<CQuickShapeInfo> (*make)();
};

// Gives the kinds makers of one signature, so that plain function pointers can stand in the table;
// Kind must be default constructible.
template <class Kind>
std::unique_ptr<CQuickShapeInfo> make()
{
    return std::make_unique<Kind>();
}

// The position in the table is the type number, so reordering entries would change what an
// existing number creates. The name ids do not follow it: type 25 is the frame with 2203, between
// 1670 and 1671. An entry too few would still compile and leave a null maker at the end, which
// Create would call.
constexpr PresetType kPresetTypes[CQuickShapeInfo::kTypeCount] = {
    {1646, make<CQuickShapeRectangle>},   {1647, make<CQuickShapeEllipse>},
    {1648, make<CQuickShapePolygon>},     {1649, make<CQuickShapeArrow>},
    {1650, make<CQuickShapeDoubleArrow>}, {1651, make<CQuickShapeStar>},
    {1652, make<CQuickShapeSpiral>},      {1653, make<CQuickShapeZigZag>},
    {1654, make<CQuickShapeWave>},        {1655, make<CQuickShapeFace>},
    {1656, make<CQuickShapeDonut>},       {1657, make<CQuickShapeGrid>},
    {1658, make<CQuickShapeComb>},        {1659, make<CQuickShapeHeart>},
    {1660, make<CQuickShapeClock>},       {1661, make<CQuickShapeCube>},
    {1662, make<CQuickShapeCylinder>},    {1663, make<CQuickShapeCorner>},
    {1664, make<CQuickShapeTee>},         {1665, make<CQuickShapeCross>},
    {1666, make<CQuickShapeSpeech>},      {1667, make<CQuickShapeThought>},
    {1668, make<CQuickShapeThermo>},      {1669, make<CQuickShapeMoon>},
    {1670, make<CQuickShapeGrill>},       {2203, make<CQuickShapeFrame>},
    {1671, make<CQuickShapeWeb>},         {1672, make<CQuickShapeTear>},
    {1673, make<CQuickShapeCloud>},       {1674, make<CQuickShapeChevron>},
    {1675, make<CQuickShapeBadge>},       {1676, make<CQuickShapePetal>},
    {2809, make<CQuickCog>},              {50111, make<CQuickShapePhenakistoscope>},
};

// The result points into the static table and is not owned by the caller; it is null for a type
// out of range, which both callers test.
const PresetType* presetType(int type)
{
    if (!OC_VERIFY(type >= 0 && type < CQuickShapeInfo::kTypeCount))
        return nullptr;
    return &kPresetTypes[type];
}

// Writing and reading share these two key builders; a changed spelling would no longer find
// handles stored under the old one.
QString rangeKey(int i) { return QStringLiteral("Range_%1").arg(i); }
QString positionKey(int i) { return QStringLiteral("Position_%1").arg(i); }

// Writes out only when the key exists and converts. SetProperties and readHandle rely on this to
// keep the current number otherwise.
bool readInt(const IClassProperty& node, QAnyStringView key, int& out)
{
    CVariant value;
    qint32 n = 0;
    if (!node.GetValue(key, value) || !value.ToInt32(n))
        return false;
    out = n;
    return true;
}

} // namespace

// The values start at 0 because a base constructor cannot reach the derived GetHandleDefault;
// whoever wants the defaults calls ResetHandles once the object is complete.
CQuickShapeInfo::CQuickShapeInfo(bool closed, bool filledByDefault, int defaultNameId,
                                 std::initializer_list<HandleSpec> handles)
    : m_handleCount(static_cast<int>(std::min<size_t>(handles.size(), kMaxHandles))),
      m_closed(closed), m_filledByDefault(filledByDefault), m_defaultNameId(defaultNameId)
{
    int i = 0;
    for (const HandleSpec& h : handles) {
        // The count was capped above in the same way; without this stop a fifth spec would be
        // written past the array.
        if (i == kMaxHandles)
            break;
        m_handles[static_cast<size_t>(i++)] = {h.side, h.range, 0};
    }
}

CQuickShapeInfo::~CQuickShapeInfo() = default;

// ---- Persistence ----

bool CQuickShapeInfo::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // A true size equal to the fit rectangle's is normally left out, since SetProperties can
    // derive it: with a width of 500 in both, TrueWidth is written only if the node wants
    // defaults.
    const bool all = node->WritesDefaults();
    node->PutValue("FitRect", CVariant(static_cast<const RECT&>(m_fitRect)));
    if (all || m_trueWidth != m_fitRect.Width())
        node->PutValue("TrueWidth", CVariant(qint32(m_trueWidth)));
    if (all || m_trueHeight != m_fitRect.Height())
        node->PutValue("TrueHeight", CVariant(qint32(m_trueHeight)));
    node->PutValue("LockGeometry", CVariant(m_lockGeometry));
    if (all || m_lockSize != CSize())
        node->PutValue("LockSize", CVariant(static_cast<const SIZE&>(m_lockSize)));
    for (int i = 0; i < m_handleCount; ++i) {
        node->PutValue(rangeKey(i), CVariant(qint32(m_handles[static_cast<size_t>(i)].range)));
        node->PutValue(positionKey(i), CVariant(qint32(m_handles[static_cast<size_t>(i)].value)));
    }
    return true;
}

bool CQuickShapeInfo::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Decides what a missing key means: back to the default, or keep what the object holds.
    const bool resets = node->ResetsMissing();
    CVariant value;
    RECT rect{};
    // The rectangle is read first because the true sizes fall back on it. Its extent is checked
    // before it is stored, as Width and Height must fit an int: edges at -2000000000 and
    // 2000000000 lie 4000000000 apart, which does not. A rectangle that fails counts as missing.
    if (node->GetValue("FitRect", value) && value.ToRect(rect) && HasInt32Extent(rect))
        m_fitRect = rect;
    else if (resets)
        m_fitRect = CRect();
    if (!readInt(*node, "TrueWidth", m_trueWidth) && resets)
        m_trueWidth = m_fitRect.Width();
    if (!readInt(*node, "TrueHeight", m_trueHeight) && resets)
        m_trueHeight = m_fitRect.Height();
    bool lock = false;
    if (node->GetValue("LockGeometry", value) && value.ToBool(lock))
        m_lockGeometry = lock;
    else if (resets)
        m_lockGeometry = false;
    SIZE size{};
    if (node->GetValue("LockSize", value) && value.ToSize(size))
        m_lockSize = size;
    else if (resets)
        m_lockSize = CSize();
    // A fresh object supplies the kind's own ranges. This object's may have been lowered by an
    // earlier read, and measuring against them would let ranges shrink but never grow back.
    const std::unique_ptr<CQuickShapeInfo> kind = CreateNew();
    for (int i = 0; i < m_handleCount; ++i)
        readHandle(*node, i, kind->Range(i));
    return true;
}

// A file may hold anything: a range beyond the kind's own would let a count run away, so only ranges within
// it are taken, and the value always ends within the range.
void CQuickShapeInfo::readHandle(IClassProperty& node, int i, int kindRange)
{
    Handle& h = m_handles[static_cast<size_t>(i)];
    int stored = 0;
    // The range comes before the value, which is clamped against it. For a kind's range of 25, a
    // stored range of 10 and position of 40 end as 10 and 10, while a stored range of 26 is
    // ignored.
    if (readInt(node, rangeKey(i), stored) && stored >= 1 && stored <= kindRange)
        h.range = stored;
    if (readInt(node, positionKey(i), stored))
        h.value = stored;
    // Runs even when no position was read, since a lowered range may leave the old value above it.
    // The inner max keeps the bounds in order, which std::clamp requires.
    h.value = std::clamp(h.value, 0, std::max(h.range, 0));
}

// ---- Handles ----

void CQuickShapeInfo::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    min.SetValue(0);
    max.SetValue(Range(handle));
}

bool CQuickShapeInfo::IsHandleEnabled(int) const { return true; }

void CQuickShapeInfo::GetOutlinePoints(O2DArrayPoint& points) const
{
    O2DPolyPolyCurve outline;
    BuildOutline(outline);
    for (int p = 0; p < outline.GetSize(); ++p) {
        const O2DPolyCurve& poly = outline.GetAt(p);
        for (int c = 0; c < poly.GetSize(); ++c) {
            const O2DCurve& curve = poly.GetAt(c);
            // A closed curve ends with a copy of its first point, so one of 5 points yields 4.
            const int count = curve.IsClosed() ? curve.GetPointCount() - 1 : curve.GetPointCount();
            for (int i = 0; i < count; ++i) {
                // The type is masked before comparing, so a node that carries further bits is
                // still recognised.
                if ((curve.GetType(i) & O2DCurve::kKindMask) == O2DCurve::kNode)
                    points.Add(curve.GetPoint(i));
            }
        }
    }
}

std::unique_ptr<CQuickShapeInfo> CQuickShapeInfo::Clone() const
{
    // Starting from CreateNew gives the right derived class and the members its constructor fixes.
    // What can change later is copied by hand below, so a new member of that sort has to be added
    // here too.
    std::unique_ptr<CQuickShapeInfo> copy = CreateNew();
    for (int i = 0; i < m_handleCount; ++i)
        copy->m_handles[static_cast<size_t>(i)] = m_handles[static_cast<size_t>(i)];
    copy->m_trueWidth = m_trueWidth;
    copy->m_trueHeight = m_trueHeight;
    copy->m_fitRect = m_fitRect;
    copy->m_lockGeometry = m_lockGeometry;
    copy->m_lockSize = m_lockSize;
    return copy;
}

void CQuickShapeInfo::ResetHandles(int i)
{
    if (i < 0) {
        for (int h = 0; h < m_handleCount; ++h)
            m_handles[static_cast<size_t>(h)].value = GetHandleDefault(h);
        return;
    }
    if (OC_VERIFY(isHandle(i)))
        m_handles[static_cast<size_t>(i)].value = GetHandleDefault(i);
}

bool CQuickShapeInfo::HasChangedHandles(int i) const
{
    // A bad index fails the check and counts as unchanged.
    if (i >= 0)
        return OC_VERIFY(isHandle(i)) && m_handles[static_cast<size_t>(i)].value != GetHandleDefault(i);
    for (int h = 0; h < m_handleCount; ++h) {
        if (m_handles[static_cast<size_t>(h)].value != GetHandleDefault(h))
            return true;
    }
    return false;
}

CQuickShapeInfo::Handle CQuickShapeInfo::GetHandle(int i) const
{
    // A bad index gives a record of zeros. The result is a copy, so changing it does not touch the
    // shape.
    if (!OC_VERIFY(isHandle(i)))
        return {};
    return m_handles[static_cast<size_t>(i)];
}

void CQuickShapeInfo::SetHandleValue(int i, int value)
{
    if (OC_VERIFY(isHandle(i)))
        m_handles[static_cast<size_t>(i)].value = value;
}

void CQuickShapeInfo::SetTrueSize(int width, int height)
{
    m_trueWidth = width;
    m_trueHeight = height;
}

int CQuickShapeInfo::Value(int i) const
{
    // The bound is the array size, not the handle count, so an unused record reads as 0 without a
    // failed check: Value(1) of a kind with one handle is 0.
    return i >= 0 && i < kMaxHandles ? m_handles[static_cast<size_t>(i)].value : 0;
}

int CQuickShapeInfo::Range(int i) const
{
    return i >= 0 && i < kMaxHandles ? m_handles[static_cast<size_t>(i)].range : 0;
}

QuickShapeMeasures CQuickShapeInfo::Measure() const { return QuickShapeMeasures(m_fitRect); }

void CQuickShapeInfo::StoreEntered(int i, long long value)
{
    if (!OC_VERIFY(isHandle(i)))
        return;
    Handle& h = m_handles[static_cast<size_t>(i)];
    // Clamping happens in long long, before the narrowing to int: 3000000000 against a range of
    // 1000 becomes 1000 instead of wrapping.
    h.value = static_cast<int>(std::clamp<long long>(value, 0, std::max(h.range, 0)));
}

// Both checks report from this file, as every kind's do.
int CQuickShapeInfo::MissingHandle()
{
    OCAssertFailed(__FILE__, __LINE__, "a handle index the kind lacks");
    return 0;
}

void CQuickShapeInfo::ReportUnknownValue()
{
    OCAssertFailed(__FILE__, __LINE__, "a handle value the kind does not know");
}

// ---- Factory ----

std::unique_ptr<CQuickShapeInfo> CQuickShapeInfo::Create(int type)
{
    // The new shape still has its handles at 0; ResetHandles(-1) gives it the kind's defaults.
    const PresetType* preset = presetType(type);
    return preset ? preset->make() : nullptr;
}

QString CQuickShapeInfo::GetTypeName(int type)
{
    const PresetType* preset = presetType(type);
    return preset ? LoadResString(static_cast<unsigned int>(preset->nameId)) : QString();
}

// ---- Outline utilities ----

std::unique_ptr<O2DCurve> CQuickShapeInfo::NewEllipseCurve(int rx, int ry, const CPoint& centre)
{
    auto curve = std::make_unique<O2DCurve>();
    curve->AppendEllipse(rx, ry, 0, 36000, centre.x, centre.y, false);
    curve->AddClose();
    return curve;
}

std::unique_ptr<O2DCurve> CQuickShapeInfo::NewRectCurve(int left, int top, int right, int bottom)
{
    auto curve = std::make_unique<O2DCurve>();
    curve->AddRect(CRect(left, top, right, bottom));
    return curve;
}

void CQuickShapeInfo::AppendClockwiseArc(O2DCurve& curve, int rx, int ry, int start, int sweep, int cx, int cy)
{
    // Turns clock angles into the curve's own, where 9000 is up and positive sweeps run
    // anticlockwise. The angle wanted is 9000 - start, and a full turn of 36000 is added so that
    // starts up to 45000 stay nonnegative. A quarter from 3 o'clock, start 9000 and sweep 9000,
    // becomes 36000 and -9000 and ends at the bottom.
    curve.AppendEllipse(rx, ry, 45000 - start, -sweep, cx, cy, false);
}
