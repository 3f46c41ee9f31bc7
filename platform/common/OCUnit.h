#pragma once
// OCUnit: a number together with the unit it is measured in ({type, factor}). The types kept so far:
//   5  the program's internal unit: hundredths of a degree for angles, 1/72000 inch for lengths
//   6  degrees ("°")            8  a decimal number        9  percent ("%")        12  a whole number
// A value converts to its own type (v·f₂/f₁) and between types 5 and 6 (one degree is 100 hundredths). Any
// other conversion is a failed check that keeps the value; an unknown type is a failed check and counts as 12.
#include <QString>

class OCUnit {
public:
    struct UnitId {
        int type = 12;
        double factor = 1.0;
        friend bool operator==(const UnitId&, const UnitId&) = default;
    };
    static constexpr int kInternal = 5;
    static constexpr int kDegrees = 6;
    static constexpr int kDecimal = 8;
    static constexpr int kPercent = 9;
    static constexpr int kWholeNumber = 12;

    // Create
    OCUnit() = default;
    OCUnit(double value, int type, double factor = 1.0);
    OCUnit(double value, UnitId unit);

    // Inspect
    // The number as held, in the value's own unit.
    double GetValue() const { return m_value; }
    UnitId GetUnitId() const { return m_unit; }
    int GetType() const { return m_unit.type; }
    // The value measured in type (at factor 1); across kinds a failed check and the number as held.
    double GetValue(int type) const;

    // Change
    // Replaces the number, keeping the unit.
    void SetValue(double value) { m_value = value; }
    // Measures the value in unit from now on; across kinds a failed check that leaves the value as it was.
    void Convert(UnitId unit);

    // Format
    // The value in unit: the number rounded to maxDec decimals, zeros dropped down to minDec, the user's decimal
    // separator; then a space and the unit's abbreviation when it has one. Padded with blanks in front to width.
    QString Format(UnitId unit, int minDec, int maxDec, int width = 0) const;
    // The same without the abbreviation.
    QString FormatNum(UnitId unit, int minDec, int maxDec, int width = 0) const;
    // "°", "%" or "".
    static QString GetShortName(int type);

private:
    double m_value = 0.0;
    UnitId m_unit;
};
