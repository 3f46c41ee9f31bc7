/*
 * Holds the precision, unit and text position of a dimension's measurement and decides which
 * values each kind of style accepts. The setters and SetMasked go through the virtual AcceptsUnit
 * and SetTextPos, so a merge between kinds drops what the target cannot show. CopyValues, used by
 * the derived Clone methods, bypasses those filters to keep an exact copy. GetProperties and
 * SetProperties store the same three fields, with the plain base's defaults as the reference for
 * every kind.
 */
#include "connectors/DimensionStyle.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "units/Units.h"

#include <algorithm>
#include <array>

OC_IMPLEMENT_DYNCREATE(CDsBase, "CDsBase")
OC_IMPLEMENT_DYNCREATE(CDsLinear, "CDsLinear")
OC_IMPLEMENT_DYNCREATE(CDsAngular, "CDsAngular")

namespace {

// The ruler unit counts as a length unit, which is what lets a linear style accept it through
// SetUnit.
constexpr std::array kLengthUnits = {CDsBase::kRulerUnit, 0, 1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19};
constexpr std::array kAngleUnits = {8, 9, 21};

int ClampPrecision(int precision) { return std::clamp(precision, 0, CDsBase::kMaxPrecision); }

// A missing value and one that does not convert to an integer both give false, so SetProperties
// treats them alike.
bool ReadInt(const IClassProperty* node, const char* name, qint32& out)
{
    CVariant value;
    return node->GetValue(name, value) && value.ToInt32(out);
}

} // namespace

bool IsDimensionLengthUnit(int unitId)
{
    return std::find(kLengthUnits.begin(), kLengthUnits.end(), unitId) != kLengthUnits.end();
}

bool IsDimensionAngleUnit(int unitId)
{
    return std::find(kAngleUnits.begin(), kAngleUnits.end(), unitId) != kAngleUnits.end();
}

// ---- CDsBase ----

CDsBase::CDsBase() = default;

// Stores the values unfiltered. A virtual call made here would not reach the derived kind's
// AcceptsUnit, so the caller has to pass values that suit its kind.
CDsBase::CDsBase(int precision, int unit, int textPos) : m_precision(precision), m_unit(unit), m_textPos(textPos) {}

// The base classes are constructed afresh; the three style values are what is taken from other.
CDsBase::CDsBase(const CDsBase& other)
    : IPropHandler(), OCObject(), m_precision(other.m_precision), m_unit(other.m_unit), m_textPos(other.m_textPos)
{
}

CDsBase::~CDsBase() = default;

std::unique_ptr<CDsBase> CDsBase::Clone() const { return std::make_unique<CDsBase>(*this); }

bool CDsBase::EqualsMasked(const CDsBase& other, int mask) const
{
    // kReplace is tested nowhere here, so a mask of kReplace alone finds two styles equal whatever
    // they hold.
    if ((mask & kPrecision) && m_precision != other.m_precision)
        return false;
    if ((mask & kUnit) && m_unit != other.m_unit)
        return false;
    return !((mask & kTextPos) && m_textPos != other.m_textPos);
}

bool CDsBase::AcceptsUnit(int unitId) const { return IsDimensionLengthUnit(unitId) || IsDimensionAngleUnit(unitId); }

void CDsBase::SetPrecision(int precision) { m_precision = ClampPrecision(precision); }

void CDsBase::SetUnit(int unitId)
{
    if (AcceptsUnit(unitId))
        m_unit = unitId;
}

void CDsBase::SetTextPos(int textPos)
{
    if (textPos >= kAbove && textPos <= kBelow)
        m_textPos = textPos;
}

void CDsBase::SetMasked(const CDsBase& src, int mask)
{
    // Merging a linear style in unit 3 into an angular one under kAll changes the precision alone:
    // unit 3 is refused and the angular SetTextPos does nothing.
    if (mask & kPrecision)
        SetPrecision(src.m_precision);
    if (mask & kUnit)
        SetUnit(src.m_unit);
    if (mask & kTextPos)
        SetTextPos(src.m_textPos);
}

void CDsBase::CopyValues(const CDsBase& src)
{
    // An angular style can hold the ruler unit after a reset in SetProperties; SetUnit would
    // refuse it, so a clone made through the setters would come out different.
    m_precision = src.m_precision;
    m_unit = src.m_unit;
    m_textPos = src.m_textPos;
}

bool CDsBase::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // The comparison uses the plain defaults for derived kinds too, so a fresh angular style
    // writes its text position and its unit even when defaults are left out.
    const bool all = node->WritesDefaults();
    if (all || m_precision != 2)
        node->PutValue("Precision", CVariant(qint32(m_precision)));
    if (all || m_textPos != kAbove)
        node->PutValue("TextPos", CVariant(long(m_textPos)));
    if (all || m_unit != kRulerUnit)
        node->PutValue("Unit", CVariant(long(m_unit)));
    return true;
}

bool CDsBase::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // Without reset, a field missing from the node keeps its present value.
    const bool reset = node->ResetsMissing();
    qint32 value = 0;
    if (ReadInt(node, "Precision", value))
        m_precision = ClampPrecision(value);
    else if (reset)
        m_precision = 2;
    if (ReadInt(node, "TextPos", value))
        m_textPos = value >= kAbove && value <= kBelow ? value : kAbove;
    else if (reset)
        m_textPos = kAbove;
    // A missing unit resets to the ruler unit for every kind; one the kind cannot show reads as its own default.
    if (ReadInt(node, "Unit", value))
        m_unit = AcceptsUnit(value) ? value : DefaultUnit();
    else if (reset)
        m_unit = kRulerUnit;
    return true;
}

// ---- CDsLinear ----

std::unique_ptr<CDsBase> CDsLinear::Clone() const
{
    auto copy = std::make_unique<CDsLinear>();
    copy->CopyValues(*this);
    return copy;
}

bool CDsLinear::AcceptsUnit(int unitId) const { return IsDimensionLengthUnit(unitId); }

// ---- CDsAngular ----

CDsAngular::CDsAngular() : CDsBase(2, kDegrees, kOnLine) {}

std::unique_ptr<CDsBase> CDsAngular::Clone() const
{
    auto copy = std::make_unique<CDsAngular>();
    copy->CopyValues(*this);
    return copy;
}

bool CDsAngular::AcceptsUnit(int unitId) const { return IsDimensionAngleUnit(unitId); }

// ---- Measurement text ----

QString FormatDimensionMeasurement(double value, const CDsBase& style, bool showUnits)
{
    QString text;
    FormatUnitValueExact(text, value, style.GetUnit(), style.GetPrecision(), 2, showUnits);
    return text;
}
