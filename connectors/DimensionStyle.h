#pragma once
// CDsBase and its two kinds: how a dimension line writes its measurement (unit and decimals) and where the text
// stands against the line. A linear style takes only length units and the ruler unit, an angular style only
// angle units and keeps its text on the line; the plain base takes any unit. Styles are small values that merge
// under a mask, so one setting of the context bar can reach a line or the defaults without touching the others.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

#include <memory>

class CDsBase : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Fields SetMasked and EqualsMasked take; combined, -1 for all. kReplace is no field: a dimension line reads
    // it as "take the whole style".
    enum Mask : int { kReplace = 1, kPrecision = 2, kUnit = 4, kTextPos = 8, kAll = -1 };
    // Where the text stands against the dimension line.
    enum TextPos : int { kAbove = 0, kOnLine = 1, kBelow = 2 };
    // The document's current ruler unit.
    static constexpr int kRulerUnit = -2;
    static constexpr int kDegrees = 8;
    static constexpr int kMaxPrecision = 8;

    // Create
    CDsBase();
    // A plain style with the three values of other, whatever other's kind.
    CDsBase(const CDsBase& other);
    CDsBase& operator=(const CDsBase&) = delete;
    ~CDsBase() override;
    // A style of the same kind with the same values.
    virtual std::unique_ptr<CDsBase> Clone() const;

    // Inspect
    int GetPrecision() const { return m_precision; }
    int GetUnit() const { return m_unit; }
    int GetTextPos() const { return m_textPos; }
    // False as soon as a field the mask selects differs.
    bool EqualsMasked(const CDsBase& other, int mask) const;
    // Whether the kind keeps unitId (the setters ignore the others).
    virtual bool AcceptsUnit(int unitId) const;

    // Change: each through the kind's filter
    virtual void SetPrecision(int precision);
    virtual void SetUnit(int unitId);
    virtual void SetTextPos(int textPos);
    // The fields of src the mask selects, through the setters above.
    void SetMasked(const CDsBase& src, int mask);
    // The three fields of src, unfiltered.
    void CopyValues(const CDsBase& src);

    // Persist: "Precision", "TextPos", "Unit", each written when it differs from the plain default. A value out
    // of range reads as its default (precision clamped to 0..8, an unknown unit the kind's default unit, a
    // text position outside 0..2 above the line).
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    CDsBase(int precision, int unit, int textPos);
    virtual int DefaultUnit() const { return kRulerUnit; }

private:
    int m_precision = 2;
    int m_unit = kRulerUnit;
    int m_textPos = kAbove;
};

class CDsLinear : public CDsBase {
    OC_DECLARE_DYNCREATE()
public:
    CDsLinear() = default;
    std::unique_ptr<CDsBase> Clone() const override;
    bool AcceptsUnit(int unitId) const override;
};

class CDsAngular : public CDsBase {
    OC_DECLARE_DYNCREATE()
public:
    CDsAngular();
    std::unique_ptr<CDsBase> Clone() const override;
    bool AcceptsUnit(int unitId) const override;
    // An angle's text always sits on its arc.
    void SetTextPos(int) override {}

protected:
    int DefaultUnit() const override { return kDegrees; }
};

// The unit ids a dimension line may show: the ruler unit and the length units, or the angle units.
bool IsDimensionLengthUnit(int unitId);
bool IsDimensionAngleUnit(int unitId);

// The text a dimension line shows for value (document units, or hundredths of a degree for an angle): exactly
// the style's decimals, trailing zeros trimmed down to two, at least two characters, with the unit's
// abbreviation when units are shown.
QString FormatDimensionMeasurement(double value, const CDsBase& style, bool showUnits);
