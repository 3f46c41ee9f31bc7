/*
 * Adds nine values and ten controllers to the plain brush and stores each set as a list of numbers
 * after the base class's part. Reading passes them through SetValue and SetController, so stored
 * numbers meet the same checks as a caller's. Both lists go by position and controllers by enum
 * number, so reordering either enum would change the meaning of saved brushes.
 */
#include "platform/gdi/Stroke_SprayBrush.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CStroke_SprayBrush, "CStroke_SprayBrush")

namespace {
// Spacing and jitters a tenth of the width, the copies turned with the line.
constexpr std::array<double, CStroke_SprayBrush::ValueCount> kDefaultValues = {0.1, 0.1, 0.1, 0.1, 0.1,
                                                                               0.0, 1.0, 0.0, 0.0};
// Ten slots: 0 to 8 are indexed by Value directly, so Overlap has one too, and 9 is
// kTextureSelection.
constexpr int kControllerCount = CStroke_SprayBrush::ValueCount + 1;

std::vector<double> DefaultValueList() { return {kDefaultValues.begin(), kDefaultValues.end()}; }
} // namespace

CStroke_SprayBrush::CStroke_SprayBrush() : m_values(kDefaultValues)
{
    // Random is 1, the same default that GetProperties and SetProperties pass as 1.0; the three
    // must change together.
    m_controllers.fill(StrokeBrushController::Random);
}

CStroke_SprayBrush::CStroke_SprayBrush(const CStroke_SprayBrush& other)
    : Kernel::CRefCount(), CStroke_Brush(other), m_values(other.m_values), m_controllers(other.m_controllers)
{
}

CStroke_SprayBrush::~CStroke_SprayBrush() = default;

CPtr<CStroke_Brush> CStroke_SprayBrush::CloneBrush() const { return MakePtr<CStroke_SprayBrush>(*this); }

void CStroke_SprayBrush::SetValue(Value value, double v)
{
    // A refused value leaves the old one in place. There is no upper bound.
    if (value < 0 || value >= ValueCount || !std::isfinite(v))
        return;
    m_values[size_t(value)] = std::max(0.0, v);
}

StrokeBrushController CStroke_SprayBrush::GetController(int which) const
{
    return which >= 0 && which < kControllerCount ? m_controllers[size_t(which)] : StrokeBrushController::None;
}

void CStroke_SprayBrush::SetController(int which, StrokeBrushController controller)
{
    if (which < 0 || which >= kControllerCount)
        return;
    // The number may come from a file and name no enumerator, so it is checked as an int: 5 is
    // Decreasing, 6 becomes None.
    const int c = int(controller);
    m_controllers[size_t(which)] = c >= 0 && c <= int(StrokeBrushController::Decreasing)
                                       ? controller
                                       : StrokeBrushController::None;
}

bool CStroke_SprayBrush::GetProperties(IClassProperty* node)
{
    if (!CStroke_Brush::GetProperties(node))
        return false;
    detail::PutDoubles(node, "Values", {m_values.begin(), m_values.end()}, DefaultValueList());
    std::vector<double> controllers;
    for (const StrokeBrushController c : m_controllers)
        controllers.push_back(double(int(c)));
    detail::PutDoubles(node, "Controllers", controllers, std::vector<double>(kControllerCount, 1.0));
    return true;
}

bool CStroke_SprayBrush::SetProperties(IClassProperty* node)
{
    if (!CStroke_Brush::SetProperties(node))
        return false;
    std::vector<double> values;
    detail::GetDoubles(node, "Values", values, DefaultValueList());
    // A short list leaves the remaining values as they are, and extra numbers are ignored.
    for (size_t i = 0; i < values.size() && i < m_values.size(); ++i)
        SetValue(Value(i), values[i]);
    std::vector<double> controllers;
    detail::GetDoubles(node, "Controllers", controllers, std::vector<double>(kControllerCount, 1.0));
    // Casting NaN or infinity to int is undefined, so these become None before the cast. Fractions
    // are cut off: 2.9 reads as 2, Pressure.
    for (size_t i = 0; i < controllers.size() && i < m_controllers.size(); ++i)
        SetController(int(i), std::isfinite(controllers[i]) ? StrokeBrushController(int(controllers[i]))
                                                              : StrokeBrushController::None);
    return true;
}

} // namespace OrvexGDI
