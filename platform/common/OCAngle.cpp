#include "platform/common/OCAngle.h"

#include <cmath>
#include <numbers>

namespace {

std::int64_t RoundHalfAwayFromZero(double value)
{
    return static_cast<std::int64_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

} // namespace

OCAngle OCAngle::FromRadians(double radians)
{
    if (!std::isfinite(radians))
        return OCAngle();
    return OCAngle(Normalise(RoundHalfAwayFromZero(radians * 18000.0 / std::numbers::pi)));
}

double OCAngle::ToRadians() const { return m_value * std::numbers::pi / 18000.0; }

int OCAngle::Normalise(std::int64_t hundredths)
{
    std::int64_t wrapped = hundredths % kFullTurn;
    if (wrapped < 0)
        wrapped += kFullTurn;
    return static_cast<int>(wrapped);
}

int OCAngle::SafeAdd(int a, int b) { return Normalise(std::int64_t(a) + b); }
int OCAngle::SafeSubtract(int a, int b) { return Normalise(std::int64_t(a) - b); }

int OCAngle::RoundTo(int hundredths, int step)
{
    if (step <= 0)
        return Normalise(hundredths);
    const std::int64_t steps = RoundHalfAwayFromZero(static_cast<double>(hundredths) / step);
    return Normalise(steps * step);
}

double OCAngle::Sin(int hundredths) { return std::sin(hundredths * std::numbers::pi / 18000.0); }

int OCAngle::Tween(int a, int b, double t)
{
    return Normalise(RoundHalfAwayFromZero(a + (static_cast<double>(b) - a) * t));
}
