#pragma once
// ProjectionSettings: how the view's three projection planes (top, right, front) lie: three angles in degrees
// and three scale factors. The view owns one, the perspective dialog edits a copy, and named presets are kept
// as text.
#include <QString>

#include <array>

class O2DLtGeneral;

class ProjectionSettings {
public:
    // Create: the defaults (30°, 90°, 30°, each factor 0.8165).
    ProjectionSettings();
    ProjectionSettings(const ProjectionSettings&) = default;
    ProjectionSettings& operator=(const ProjectionSettings&) = default;

    // Change
    // All six values 0.
    void Clear();
    void SetDefaults();
    void Set(double angle1, double angle2, double angle3, double factor1, double factor2, double factor3);

    // Inspect
    double GetAngle(int i) const { return m_values.at(i); }
    double GetFactor(int i) const { return m_values.at(3 + i); }
    // All six values equal; a NaN never equals.
    bool Equals(const ProjectionSettings& other) const;

    // Text form: "%f,%f,%f,%f,%f,%f" of the six values in order (angles, then factors).
    QString Format() const;
    // Takes six comma-separated finite numbers; any other text (too few or too many values, words, NaN or
    // infinities) is refused, false, and the record is left as it was.
    bool Parse(const QString& text);

    // The transform of a plane: 0 right, 1 front, 2 top; the identity for any other type.
    O2DLtGeneral GetPlaneTransform(int type) const;

private:
    std::array<double, 6> m_values{};
};
