#pragma once
// A curve over double points with O2DCurve's point types: profile and pressure curves, usually y over x in
// the unit square.
//
// Smart-curve types: 0 recomputes nothing; 2 (the one callers use) treats the curve as y(x) with nodes in
// increasing x: every cubic's handles sit at x0 + dx/3 and x0 + 2dx/3, a smart node's slope is the monotone
// (Fritsch-Carlson, harmonic) blend of its neighbouring secants (an end node takes its own secant), other
// nodes keep the slopes of their handles. So a segment's parameter equals its x fraction, (0,0)->(1,1) is the
// identity and curves stay within their nodes' y range. Any other type uses O2DCurve's smart rule.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/kernel/IPropHandler.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class IClassProperty;
class O2DCurve;
class O2DLtGeneral;

class O2DDblCurve : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    O2DDblCurve();
    // The flag is not used.
    explicit O2DDblCurve(int flag);
    O2DDblCurve(const O2DDblCurve&);
    O2DDblCurve& operator=(const O2DDblCurve&);
    ~O2DDblCurve() override;
    std::unique_ptr<O2DDblCurve> Clone() const;

    // Build
    // Empties the curve and places the first node, sharp.
    void StartCurve(const O2DDblPoint& p);
    // A straight segment to p, a sharp node; on an empty curve the first node.
    void AddLine(const O2DDblPoint& p);
    // As O2DCurve::AddCubic: c1 gets 0x20 | t1 and the last node's move becomes t1; c2 and end get t2; smart
    // recomputes the smart handles (open) afterwards. Refused on an empty curve ("Verify failed").
    void AddCubic(const O2DDblPoint& c1, const O2DDblPoint& c2, const O2DDblPoint& end, int t1, int t2, bool smart);
    // The segment starting at node k becomes two cubics through the new node n: node k, a, n, n (node), n, b,
    // next node. The new node and the first cubic's handles take move t1, the second cubic's handles t2.
    // Refused ("Verify failed") when k starts no segment.
    void InsertCubic(int k, const O2DDblPoint& a, const O2DDblPoint& n, const O2DDblPoint& b, int t1, int t2);
    // Recomputes the smart handles when any point has move 4.
    void EndCurve();
    void SetSmartCurveType(int type) { m_smartType = type; }
    int GetSmartCurveType() const { return m_smartType; }
    void UpdateSmartPoints(bool closed);

    // Read and edit (an index out of range throws std::out_of_range)
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    const O2DDblPoint& GetPoint(int i) const;
    void SetPoint(int i, const O2DDblPoint& p);
    std::uint8_t GetType(int i) const;
    void SetType(int i, std::uint8_t type);
    const std::vector<O2DDblPoint>& GetPoints() const { return m_points; }
    const std::vector<std::uint8_t>& GetTypes() const { return m_types; }
    // The next node; i itself when there is none.
    int GetNextOnCurvePoint(int i) const;
    // As O2DCurve::RemoveOnCurvePoint on an open curve: returns the index now at i's place, -1 when empty.
    int RemoveOnCurvePoint(int i);

    // Convert: every point mapped, then rounded; the types kept; out replaced (open).
    void GetAsCurve(O2DCurve& out, const O2DLtGeneral& map) const;

    // Persist: "SmartType", "Points" (x,y;x,y) and "Types"; a type list of another length is refused.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    // uint32 version 1, uint32 smart type, uint32 count, count x and y doubles, count type bytes; little-endian.
    QByteArray ToBinary() const;
    // None for another version, a short buffer or bad counts.
    static std::optional<O2DDblCurve> FromBinary(QByteArrayView data);

    // Smart type, types and points exactly equal.
    friend bool operator==(const O2DDblCurve& a, const O2DDblCurve& b);

private:
    size_t checked(int i) const;
    void addCubic(const O2DDblPoint& c1, const O2DDblPoint& c2, const O2DDblPoint& end, int t1, int t2);
    void updateFunctionHandles();

    std::vector<O2DDblPoint> m_points;
    std::vector<std::uint8_t> m_types;
    int m_smartType = 0;
};
