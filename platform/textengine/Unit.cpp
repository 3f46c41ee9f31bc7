/*
 * Converts points to whole units of a checked scale, rounding to nearest with halves away from
 * zero; at 72000 per inch, 1.5 points give 1500.
 */
#include "platform/textengine/Unit.h"

#include "platform/kernel/Verify.h"

#include <cmath>

namespace Lettrix {

CUnit::CUnit(std::int32_t unitsPerInch) : m_perInch(OC_VERIFY(unitsPerInch > 0) ? unitsPerInch : 72000) {}

std::int32_t CUnit::FromPoints(double points) const
{
    return static_cast<std::int32_t>(std::lround(points * PerPoint()));
}

} // namespace Lettrix
