#pragma once
// OCUnit: a number together with the unit it is measured in ({type, factor}). Types:
//   lengths, with their units per inch: 0 cm (2.54), 1 in (1), 2 mm (25.4), 3 pt (72), 4 px (96), 5 the
//   program's internal unit (72000), 10 inches in tenths (1), 11 picas (6), 13 didots, 14 ciceros, 15 ft,
//   16 yd, 17 mi, 18 m, 19 km;
//   5 is also hundredths of a degree for angles; 6 degrees ("°"), 8 a decimal number, 9 and 26 percent
//   ("%"), 12 a whole number, 21 a count, 23 a real number, 25 seconds ("s").
// A length v (internal units) shows in {T, f} as v·upi(T)/72000·f. Lengths convert among themselves, any other
// type to itself (v·f₂/f₁), and 5 to 6 and back (one degree is 100 hundredths). Any other conversion is a
// failed check that keeps the value; an unknown type is a failed check and counts as 12.
#include <QString>

class OCUnit {
public:
    struct UnitId {
        int type = 12;
        double factor = 1.0;
        friend bool operator==(const UnitId&, const UnitId&) = default;
    };
    static constexpr int kCentimetres = 0;
    static constexpr int kInches = 1;
    static constexpr int kMillimetres = 2;
    static constexpr int kPoints = 3;
    static constexpr int kPixels = 4;
    static constexpr int kInternal = 5;
    static constexpr int kDegrees = 6;
    static constexpr int kDecimal = 8;
    static constexpr int kPercent = 9;
    static constexpr int kTenthsOfInches = 10;
    static constexpr int kPicas = 11;
    static constexpr int kWholeNumber = 12;
    static constexpr int kDidots = 13;
    static constexpr int kCiceros = 14;
    static constexpr int kFeet = 15;
    static constexpr int kYards = 16;
    static constexpr int kMiles = 17;
    static constexpr int kMetres = 18;
    static constexpr int kKilometres = 19;
    static constexpr int kCount = 21;
    static constexpr int kReal = 23;
    static constexpr int kSeconds = 25;
    static constexpr int kPercentAlt = 26;

    // Internal units per inch.
    static constexpr double GetAppUpi() { return 72000.0; }
    static bool IsLengthType(int type);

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
    // The unit's abbreviation ("cm", "°", "%", ...); "" for plain numbers and the internal unit.
    static QString GetShortName(int type);

    // Parse
    // A number, then optionally a unit's abbreviation (any case); without one the number is in defaultUnit.
    // The value becomes the number measured in defaultUnit: lengths convert, other kinds must match. False,
    // the value kept, for text that is no number or names a unit that does not fit.
    bool ParseUnits(const QString& text, UnitId defaultUnit);

private:
    double m_value = 0.0;
    UnitId m_unit;
};
