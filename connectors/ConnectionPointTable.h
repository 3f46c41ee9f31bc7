#pragma once
// CConnectionPointTable: the connection points of one spread's objects, collected once and searched on every
// mouse move of the connector tools: the centre, the four side midpoints and the user points of each object
// that offers connection points (connectors offer none).
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"

#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

class CBaseDo;
class CSpread;

// The squared distance between two points, without overflow.
inline qint64 SquaredDistance(const CPoint& a, const CPoint& b)
{
    const qint64 dx = qint64(a.x) - b.x;
    const qint64 dy = qint64(a.y) - b.y;
    return dx * dx + dy * dy;
}

// One connection point of an object.
struct CConnectionPoint {
    CPoint location;              // spread coordinates
    CPtr<CBaseDo> object;
    int connectionId = -1;        // index in the object's connection points; 0 also means automatic
    bool isUserPoint = false;
    int kind = 0;                 // 1 centre, 2 side midpoint, 3 further point, 4 user point; 0 never found
};

// How a search treats groups. The start of a connector (and a measured point) takes a group as one object, its
// points and outline, unless Shift reaches into it for the objects inside; every other search sees both.
struct CPointSearch {
    bool skipGrouped = false;   // the group-or-inside choice below applies
    bool shift = false;         // with skipGrouped: the objects inside groups, not the groups
    // Whether the search considers entry.
    bool Takes(const CConnectionPoint& entry) const;
};

class CConnectionPointTable {
public:
    // Replaces the table by the points of every object of the spread: a group's own points come before those of
    // the objects inside it.
    void Collect(CSpread* spread, bool dimensionPoints);
    // Appends the points of one object.
    void Add(const CPtr<CBaseDo>& object, bool dimensionPoints);
    void Clear() { m_points.clear(); }
    const std::vector<CConnectionPoint>& GetPoints() const { return m_points; }

    // The point nearest to p within radius (a square around p); the earlier one in the table on a tie.
    std::optional<CConnectionPoint> FindPoint(const CPoint& p, int radius, const CBaseDo* skip = nullptr,
                                             const CPointSearch& search = {}) const;
    // The objects whose bounds hold p, each once, in table order.
    std::vector<CPtr<CBaseDo>> FindAreas(const CPoint& p, const CBaseDo* skip = nullptr,
                                         const CPointSearch& search = {}) const;
    // Of several objects, the one whose bounds centre is nearest p; the first on a tie; null for none.
    static CPtr<CBaseDo> NearestByCentre(const std::vector<CPtr<CBaseDo>>& objects, const CPoint& p);
    // Where a connector end dropped at p attaches: the nearest connection point within radius; else, when areas
    // is set, the automatic point (id 0) of the object holding p whose centre is nearest; else free at p (no
    // object, id -1).
    CConnectionPoint FindEnd(const CPoint& p, int radius, bool areas, const CPointSearch& search = {}) const;
    // Where an end at p would lie on an object's outline: the nearest outline point within radius, on the last
    // object in table order whose outline passes that near, with connection id -1; none when no outline does.
    // With skipGrouped, groups themselves have no outline to hit.
    std::optional<CConnectionPoint> FindOutline(const CPoint& p, int radius, const CPointSearch& search = {}) const;

private:
    std::vector<CConnectionPoint> m_points;
};

// The point of the object's outline (spread space) nearest to p, with its distance; none without an outline.
std::optional<std::pair<CPoint, double>> NearestOutlinePoint(CBaseDo& object, const CPoint& p);
// Gives the object a user connection point at p (spread space) and returns its connection id.
int AddUserConnectionPoint(CBaseDo& object, const CPoint& p);

// Whether an end of any connector attached to the object (on a layer or in a group) holds its connection point.
bool IsConnectionPointUsed(CBaseDo& object, int connectionId);
// The ends of the object's connectors past the connection point move down one, so that they keep their points
// when that point is removed.
void ShiftConnectionIdsDown(CBaseDo& object, int connectionId);
