#pragma once
// CSnapGridSlice: the grid lines of one axis, a line every Gap document units from the origin, with every
// Subdivisions-th drawn line a major one. A Gap that is not a positive finite number (as a property tree without
// one gives) has no lines at all; fewer than one subdivision has no major lines.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <QtGlobal>

class O2DLtBase;

// The lines of one axis to draw: count positions first, first + step, ...; count 0 draws nothing.
struct SnapGridLines {
    double first = 0.0;
    int count = 0;
    double step = 0.0;
};

class CSnapGridSlice : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kHorizontal = 0;   // x positions, vertical lines, the horizontal display unit
    static constexpr int kVertical = 1;     // y positions, horizontal lines, the vertical display unit

    // Create: origin 0, a 2 mm gap, five subdivisions.
    explicit CSnapGridSlice(int orientation = kHorizontal);
    // Back to the defaults above; the orientation stays.
    void ResetToDefaults();

    // Settings
    int GetOrientation() const { return m_orientation; }
    qint32 GetOrigin() const { return m_origin; }
    void SetOrigin(qint32 origin) { m_origin = origin; }
    double GetGap() const { return m_gap; }
    // Kept in single precision, as stored.
    void SetGap(double gap) { m_gap = static_cast<float>(gap); }
    qint32 GetSubdivisions() const { return m_subdivisions; }
    void SetSubdivisions(int subdivisions) { m_subdivisions = subdivisions; }
    // The gap is usable: positive and finite.
    bool HasLines() const;

    // Snapping
    // The move that brings v onto the nearest line; halfway between two lines it moves away from the origin.
    // INT_MAX when the slice has no lines.
    int GetSnapOffset(int v) const;

    // Drawing
    // The lines between from and to, at least minimumSpacing document units apart: every Gap line when they
    // are far enough apart, otherwise whole display units (unitLength document units each) or a fraction of
    // one that the gap divides, or 1, 2 or 5 times a power of ten of the larger of the two.
    SnapGridLines GetDrawSpacing(double from, double to, double minimumSpacing, double unitLength) const;
    // The same with one tenth of a screen inch, taken through deviceToWorld, as the minimum spacing and the
    // current display unit of this slice's axis.
    SnapGridLines GetDrawSpacing(double from, double to, const O2DLtBase& deviceToWorld) const;
    // Whether the drawn line at position, of lines step apart, is a major line.
    bool IsMajorLine(double position, double step) const;

    // IPropHandler: "Origin", "Gap", "Subdivisions"; a missing one is 0 when the reader resets missing values.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_orientation = kHorizontal;
    qint32 m_origin = 0;
    float m_gap = 0.0F;
    qint32 m_subdivisions = 5;
};
