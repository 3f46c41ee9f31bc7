#pragma once
// The length unit of a text root: every length in the root is an int32 count of 1/PerInch() inch.
#include <cstdint>

namespace Lettrix {

class CUnit {
public:
    // A unit of at least one per inch; less is a failed check and gives 72000.
    explicit CUnit(std::int32_t unitsPerInch = 72000);

    std::int32_t PerInch() const { return m_perInch; }
    double PerPoint() const { return m_perInch / 72.0; }
    std::int32_t FromPoints(double points) const;
    double ToPoints(std::int32_t units) const { return units / PerPoint(); }

    friend bool operator==(const CUnit&, const CUnit&) = default;

private:
    std::int32_t m_perInch;
};

} // namespace Lettrix
