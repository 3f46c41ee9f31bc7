#pragma once
// A mesh of cubic curves over the unit square: rows x columns of mesh points joined by a cubic curve to each
// neighbour, every curve with its two interior control points. Each cell is a Coons patch bounded by four
// curves. A point carries four channels of data (a colour) that the mesh interpolates where it adds points.
//
// Directions: 0 left, 1 right, 2 up, 3 down (0/1 and 2/3 are opposite). A cell is named by its corner node N:
// its corners are N, N's junction to the right, N's junction below, and the right junction of that one.
#include "platform/geom/O2DDblPoint.h"

#include <array>
#include <vector>

enum Mesh_Direction { Mesh_Left = 0, Mesh_Right = 1, Mesh_Up = 2, Mesh_Down = 3 };

// A mesh point's place in the net.
struct O2DMesh_NodeId {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
    friend bool operator==(const O2DMesh_NodeId&, const O2DMesh_NodeId&) = default;
};

struct O2DMesh_Node {
    // How a point's handles follow each other (two bits under mask 6 of the old flags).
    enum Type { Symmetric = 0, Smooth = 2, Sharp = 4 };

    O2DDblPoint pos;
    // Four channels (red, green, blue, alpha as 0..255), interpolated where points are added.
    std::array<double, 4> value{255.0, 255.0, 255.0, 255.0};
    int type = Smooth;
    bool selected = false;
    friend bool operator==(const O2DMesh_Node& a, const O2DMesh_Node& b)
    {
        return a.pos == b.pos && a.value == b.value && a.type == b.type;
    }
};

class O2DMesh_Net;

// One curve of the mesh, from a point in a direction to its junction: four points.
class O2DMesh_Curve {
public:
    // False (and no curve) when the point has no junction that way.
    bool Set(const O2DMesh_Net& net, O2DMesh_NodeId node, int direction);
    const std::array<O2DDblPoint, 4>& Points() const { return m_p; }
    O2DDblPoint Evaluate(double t) const;
    // Whether the point lies within tolerance of the curve; t is where.
    bool IsPointOnCurve2(const O2DDblPoint& point, double& t, double tolerance) const;
    // The two halves at t (de Casteljau): each keeps the shape of its part of the curve exactly.
    void Split(double t, O2DMesh_Curve& first, O2DMesh_Curve& second) const;
    void SetPoints(const std::array<O2DDblPoint, 4>& p) { m_p = p; }

private:
    std::array<O2DDblPoint, 4> m_p;
};

// The Coons patch of one cell.
class O2DMesh_Patch {
public:
    O2DMesh_Patch() = default;
    // top and bottom run left to right, left and right top to bottom.
    O2DMesh_Patch(const O2DMesh_Curve& top, const O2DMesh_Curve& bottom, const O2DMesh_Curve& left,
                  const O2DMesh_Curve& right);
    // Whether the net has the cell at the corner node, and then the patch.
    static bool Make(const O2DMesh_Net& net, O2DMesh_NodeId corner, O2DMesh_Patch& out);
    O2DDblPoint Evaluate(double u, double v) const;
    // Whether the point lies inside the patch (or within tolerance of it); u and v are where, 0..1.
    bool IsPointInPatch1(const O2DDblPoint& point, double& u, double& v, double tolerance) const;

private:
    O2DMesh_Curve m_top, m_bottom, m_left, m_right;
};

class O2DMesh_Net {
public:
    static constexpr int kMinSide = 2;
    static constexpr int kMaxSide = 64;
    // What Delete takes away through a point: both splines, only the horizontal one, only the vertical one.
    enum DeleteMode { DeleteBoth = 0, DeleteRow = 1, DeleteColumn = 2 };

    // A fresh 3 x 3 grid of white points.
    O2DMesh_Net();
    // A rectangular grid of straight curves (rows and cols clamped to the allowed sides); the colours follow
    // the four corners' as they were.
    void Reinit(int rows = 3, int cols = 3);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    int PointCount() const { return m_rows * m_cols; }
    bool Contains(O2DMesh_NodeId id) const { return id.row >= 0 && id.col >= 0 && id.row < m_rows && id.col < m_cols; }
    O2DMesh_Node& Node(O2DMesh_NodeId id) { return m_nodes[size_t(id.row * m_cols + id.col)]; }
    const O2DMesh_Node& Node(O2DMesh_NodeId id) const { return m_nodes[size_t(id.row * m_cols + id.col)]; }
    std::vector<O2DMesh_Node>& Nodes() { return m_nodes; }
    const std::vector<O2DMesh_Node>& Nodes() const { return m_nodes; }

    // The next mesh point in the direction; invalid at the border.
    O2DMesh_NodeId GetJunction(O2DMesh_NodeId id, int direction) const;
    // The control point next to the point on its curve in the direction; null where there is no curve.
    O2DDblPoint* GetInterior(O2DMesh_NodeId id, int direction);
    const O2DDblPoint* GetInterior(O2DMesh_NodeId id, int direction) const;
    bool IsCorner(O2DMesh_NodeId id) const;
    // The four corners can never be deleted.
    bool IsVital(O2DMesh_NodeId id) const { return IsCorner(id); }
    void DeselectNodes();

    // Splits the curve from the point in the direction at t, and with it the whole spline across the mesh;
    // answers the new point (the point's junction in the direction), invalid when there is no such curve.
    O2DMesh_NodeId InsertSpline(O2DMesh_NodeId id, int direction, double t);
    // Adds a point inside the cell at the corner node, at (u, v): a vertical and a horizontal spline.
    O2DMesh_NodeId InsertSplines(O2DMesh_NodeId corner, double u, double v);
    // Takes away the spline the curve lies on; the border's stay (false).
    bool DeleteSpline(O2DMesh_NodeId id, int direction);
    // Takes away the splines through the point that mode names; the border's stay. False when none went.
    bool DeleteSplines(O2DMesh_NodeId id, int mode);

    // Every side 2..64, every value finite and every mesh point inside the unit square.
    bool IsValid() const;
    // Raw access for persistence: controls of the horizontal curves (rows x (cols-1) x 2) and of the vertical
    // ones ((rows-1) x cols x 2). Set answers false (nothing changed) for sizes that do not fit.
    const std::vector<O2DDblPoint>& HorizontalControls() const { return m_h; }
    const std::vector<O2DDblPoint>& VerticalControls() const { return m_v; }
    bool SetRaw(int rows, int cols, std::vector<O2DMesh_Node> nodes, std::vector<O2DDblPoint> h,
                std::vector<O2DDblPoint> v);

    friend bool operator==(const O2DMesh_Net& a, const O2DMesh_Net& b)
    {
        return a.m_rows == b.m_rows && a.m_cols == b.m_cols && a.m_nodes == b.m_nodes && a.m_h == b.m_h
               && a.m_v == b.m_v;
    }

private:
    O2DDblPoint& H(int row, int col, int k) { return m_h[size_t((row * (m_cols - 1) + col) * 2 + k)]; }
    O2DDblPoint& V(int row, int col, int k) { return m_v[size_t((row * m_cols + col) * 2 + k)]; }
    void InsertColumn(int col, double t);
    void InsertRow(int row, double t);
    void RemoveColumn(int col);
    void RemoveRow(int row);
    void Transpose();

    int m_rows = 0;
    int m_cols = 0;
    std::vector<O2DMesh_Node> m_nodes;
    std::vector<O2DDblPoint> m_h;
    std::vector<O2DDblPoint> m_v;
};
