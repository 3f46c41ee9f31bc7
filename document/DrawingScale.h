#pragma once
// CDrawingScale: how distances on the page relate to the distances in the world a drawing shows (one inch on
// the page for ten feet, say), the unit world distances are shown in, and whether line widths are shown in
// points. Units are OCUnit types: 0 cm, 1 in, 2 mm, 3 pt, 4 px, 10 in (tenths), 11 pica, 13 didot, 14 cicero,
// 15 ft, 16 yd, 17 mi, 18 m, 19 km. The default copy of new documents lives in section "Preferences", binary
// value "Drawing Scale".
#include "platform/common/Configurable.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/ICloneable.h"

#include <utility>

class QLocale;

class CDrawingScale : public OCObject, public CConfigurableFromRegistry, public ICloneable {
    OC_DECLARE_DYNCREATE()
public:
    // (OCUnit type, factor): distances are shown in the unit, multiplied by the factor.
    using Unit = std::pair<int, double>;

    // Create: one inch to one inch, line widths in points.
    CDrawingScale();
    CDrawingScale(const CDrawingScale& other) = default;
    CDrawingScale& operator=(const CDrawingScale& other) = default;
    // A new copy; the caller owns it.
    CDrawingScale* Clone() const override;
    void Assign(const CDrawingScale& other) { *this = other; }

    // Inspect
    // True when any of the five values differs (distances compared exactly).
    bool IsDifferent(const CDrawingScale& other) const;
    // World distance in page units over the page distance.
    double GetRatio() const;
    // True when the units differ or the ratio is not 1 (within 1e-6).
    bool IsScaled() const;
    Unit GetWorldUnit() const;       // (world unit, ratio)
    Unit GetPageUnit() const;        // (page unit, 1)
    Unit GetUnit() const;            // unit of line widths: points, or as GetWorldUnit
    int GetPageUnitType() const { return m_pageUnit; }
    int GetWorldUnitType() const { return m_worldUnit; }
    double GetPageDistance() const { return m_pageDistance; }
    // A length in 1/72000 inch.
    double GetWorldDistance() const { return m_worldDistance; }
    bool GetLineWidthPoints() const { return m_lineWidthPoints; }

    // Change
    // An unscaled scale in unit: page and world unit, page distance 1, world distance one unit.
    void SetUnit(int unit);
    void SetWorldUnit(int unit) { m_worldUnit = unit; }
    void SetLineWidthPoints(bool on) { m_lineWidthPoints = on; }
    // pageDistance is refused (false, nothing changed) unless it is finite and above 0.
    bool SetDistances(double pageDistance, double worldDistance);
    void SetPageUnit(int unit) { m_pageUnit = unit; }
    // Keeps the ratio and makes the page distance 1.
    void Normalise();

    // Configurable
    QString GetDefaultKey() const override;     // "Preferences"
    QString GetValueName() const override;      // "Drawing Scale"
    QString GetObjectRuntimeClass() const override;
    void ResetToDefaults() override;

    // "PageDistance", "PageUnit", "WorldDistance", "WorldUnit", "LineWidthPoints". Reading does not normalise;
    // a distance that is not a finite number, a page distance of 0 or less, or a unit that is no length reads
    // as the default.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_pageUnit;
    int m_worldUnit;
    double m_pageDistance;
    double m_worldDistance;
    bool m_lineWidthPoints;
};

// Unit ids of the units module's lists for OCUnit types, and back. Outside the table: a failed check and 12.
int DrawingScaleUnitId(int unitType);
// The unit a new project measures in under locale: millimetres where it is metric, inches otherwise.
int DrawingScaleDefaultUnit(const QLocale& locale);
int DrawingScaleUnitType(int unitId);
