#pragma once
// CStroke_SprayBrush: a brush that scatters copies of its textures (nozzles) along a line in place of painting
// it: how far apart, how jittered, sized, faded and turned they are, and what drives each variation. The
// line's flow says how many of the copies are laid, its seed which scatter.
#include "platform/gdi/Stroke_Brush.h"

#include <array>

namespace OrvexGDI {

// What drives a variation along a spray line.
enum class StrokeBrushController { None = 0, Random, Pressure, PressureInverted, Increasing, Decreasing };

class CStroke_SprayBrush : public CStroke_Brush {
    OC_DECLARE_DYNCREATE()
public:
    // The values and the variations they drive, in the editor's order.
    enum Value {
        Overlap,            // spacing, in widths
        OverlapVariance,
        JitterX,            // along the line, in widths
        JitterY,            // across the line, in widths
        JitterSize,
        JitterOpacity,
        RotateWithPath,     // 0..1 of the line's direction
        RotationOffset,     // radians
        RotationVariance,   // radians
        ValueCount
    };
    // Controllers: one for each value from OverlapVariance on, then the texture selection.
    static constexpr int kTextureSelection = ValueCount;

    CStroke_SprayBrush();
    CStroke_SprayBrush(const CStroke_SprayBrush& other);
    ~CStroke_SprayBrush() override;
    CPtr<CStroke_Brush> CloneBrush() const override;

    double GetValue(Value value) const { return m_values[size_t(value)]; }
    // Values not finite are not taken; negative ones are held at 0.
    void SetValue(Value value, double v);
    // For a Value or kTextureSelection; None for others.
    StrokeBrushController GetController(int which) const;
    void SetController(int which, StrokeBrushController controller);

    // Persist: the brush's, then "Values" and "Controllers".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::array<double, ValueCount> m_values;
    std::array<StrokeBrushController, ValueCount + 1> m_controllers;
};

} // namespace OrvexGDI

using OrvexGDI::CStroke_SprayBrush;
