/*
 * Averages the factors' sizes, ignoring mirroring: (-2, 4) gives 3.
 */
#include "platform/geom/O2DLtScale.h"

#include <cmath>

double O2DLtScale::GetMeanScale() const { return (std::abs(m_m11) + std::abs(m_m22)) / 2.0; }
