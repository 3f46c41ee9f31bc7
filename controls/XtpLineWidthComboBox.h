#pragma once
// XtpLineWidthComboBox: the line-width combo of the context bars (command 183). It offers sixteen preset widths
// shown in its unit (points unless told) and takes a typed width, with or without a unit's abbreviation; text
// that is no width, or a width below 0, is refused.
#include "platform/common/OCUnit.h"
#include "platform/ui/XTPControlComboBox.h"

#include <array>
#include <optional>

class XtpLineWidthComboBox : public CXTPControlComboBox {
public:
    // Internal units (72000 per inch).
    static constexpr std::array<int, 16> kPresetWidths = {0,     100,   500,   1000,  1500,  2000,  2500,  5000,
                                                          7500,  10000, 15000, 20000, 25000, 32000, 48000, 64000};

    XtpLineWidthComboBox();
    // Makes the bar control factory build the class under its name.
    static void RegisterClass();

    // Shows the presets in unit; the same unit over a filled list changes nothing.
    void SetOutputUnit(OCUnit::UnitId unit);
    OCUnit::UnitId GetOutputUnit() const { return m_unit; }
    // The width picked or typed, in internal units; none for text that is no width.
    std::optional<int> GetWidth() const;
    // Shows a width (internal units): its preset selected when it is one, else the width as text.
    void ShowWidth(double width);
    QString FormatWidth(double width) const;

private:
    OCUnit::UnitId m_unit{OCUnit::kPoints, 1.0};
};
