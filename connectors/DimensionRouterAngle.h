#pragma once
// CDimensionRouterAngle: measures the angle between two arms that meet at a vertex (records 0 and 1 are the arm
// ends, record 2 the vertex) and draws it as an arc between the arms, anticlockwise from arm A to arm B, with
// the value beside or on the arc. The text keeps its place as a ratio between the arms, or as an angle beyond
// one of them, and a distance from the vertex that is also the arc's radius.
#include "connectors/DimensionRouter.h"

class O2DArrayPoint;

class CDimensionRouterAngle : public CDimensionRouter {
    OC_DECLARE_DYNCREATE()
public:
    int GetKind() const override { return kAngle; }
    int GetConnectionCount() const override { return 3; }
    bool IsAngular() const override { return true; }
    // Hundredths of a degree, 0..35999.
    double GetMeasurement() const override;
    CPoint GetTextPoint() const override;
    void SetTextPoint(const CPoint& point) override;
    // Degrees, radians, gradians.
    void GetDisplayUnits(std::vector<int>& units) const override;
    // A, B, the vertex and the text handle (-1).
    void GetNodes(O2DArrayPoint& nodes, std::vector<int>* connectionIndex) const override;
    // Sub-paths: arm A, arm B, the arc (its first part when the text splits it), the arc's second part.
    void RouteIntoOutline(O2DOutline& outline, bool drag, bool noLines) override;

    double GetRadius() const { return m_radius; }
    double GetAngleRatio() const { return m_angleRatio; }
    double GetAngleOffset() const { return m_angleOffset; }
    bool IsOffset() const { return m_isOffset != 0; }
    int GetOffset() const { return m_offset; }

    // Appends the arc of radius about centre from one angle to another (radians, anticlockwise on screen when
    // asked, else clockwise), one point per hundredth of a turn and the end point; the centre alone for radius 0.
    static void AddArcPoints(O2DArrayPoint& points, double radius, double from, double to, const CPoint& centre,
                             bool counterClockwise);

protected:
    void CopyKindFields(const CDimensionRouter& other) override;
    void WriteKindFields(IClassProperty* node) const override;
    void ReadKindFields(IClassProperty* node) override;

private:
    // The direction of the line from the vertex to p: radians anticlockwise, in (0, 2pi].
    double DirectionTo(const CPoint& p) const;

    double m_radius = 0.0;
    double m_angleRatio = 0.0;
    double m_angleOffset = 0.0;
    int m_offset = 1;
    int m_isOffset = 0;
};
