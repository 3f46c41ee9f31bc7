#pragma once
// CMeshFillMt: the sub-tool of mesh fills. It keeps its own selection of mesh points and an insertion point (on
// a curve or inside a cell) rather than the base's handles, and edits its copy of the fill: points, their
// handles and whole curves dragged, points added and deleted, point types, colours and the mesh's settings.
// The owning tool writes the edited copy back as one undo step. Points are in spread coordinates; tolerances
// are given in them by the caller.
#include "tools/FillSubMt.h"

#include "platform/geom/O2DMesh.h"

namespace OrvexGDI {
class CFillDiscreteMesh;
}

class CMeshFillMt : public CFillSubMt {
public:
    enum HitKind { kHitNone = 0, kHitPoint = 1, kHitHandle = 2, kHitCurve = 3, kHitInsertion = 4 };
    // A control handle: the interior control of the curve leaving node in direction.
    struct HandleRef {
        O2DMesh_NodeId node;
        int direction = -1;
    };
    struct Insertion {
        bool exists = false;
        bool onCurve = false;
        O2DMesh_NodeId node;   // the curve's start, or the cell's corner
        int direction = Mesh_Right;
        double t = 0.0;
        double u = 0.0;
        double v = 0.0;
    };
    struct CurveHit {
        bool exists = false;
        O2DMesh_NodeId node;
        int direction = Mesh_Right;
        double t = 0.0;
        O2DDblPoint at;
    };
    // How near the ends a curve drag takes its grip: the curve barely moves there, and not at all at the ends.
    static constexpr double kCurveGripMin = 0.05;
    static constexpr double kCurveGripMax = 0.95;

    explicit CMeshFillMt(const OrvexGDI::CFill* fill);

    std::vector<O2DDblPoint> GetHandlePoints() const override { return {}; }
    bool AreHandlesShown() const override;
    void CreateFromVector(const O2DDblPoint&, const O2DDblPoint&, double) override {}
    int MoveHandle(const OrvexGDI::CFill&, int handle, const O2DDblPoint&, UINT) override { return handle; }

    OrvexGDI::CFillDiscreteMesh* GetMeshFill();
    const OrvexGDI::CFillDiscreteMesh* GetMeshFill() const;
    // Mesh positions in spread coordinates.
    O2DDblPoint PointOf(O2DMesh_NodeId node) const;
    O2DDblPoint HandleOf(const HandleRef& handle) const;
    O2DDblPoint ToSpread(const O2DDblPoint& meshPoint) const;
    O2DDblPoint ToMeshUnits(const O2DDblPoint& spreadPoint) const;

    // ---- Hit testing ----
    // The marker, then a selected point, a handle of a selected point, any point (within pointTolerance),
    // then a curve (within curveTolerance). Nothing while the mesh is hidden.
    int HitTest(const O2DDblPoint& point, double pointTolerance, double curveTolerance);
    int GetHitKind() const { return m_hitKind; }
    O2DMesh_NodeId GetHitNode() const { return m_hitNode; }
    const HandleRef& GetHitHandle() const { return m_hitHandle; }
    const CurveHit& GetCurveHit() const { return m_curveHit; }
    // The cell holding the point: its corner node and the place in it.
    bool CellAt(const O2DDblPoint& point, double tolerance, O2DMesh_NodeId& corner, double& u, double& v) const;
    // The mesh point within tolerance of the point; invalid for none.
    O2DMesh_NodeId PointAt(const O2DDblPoint& point, double tolerance) const;

    // ---- Selection and the insertion point ----
    const std::vector<O2DMesh_NodeId>& GetSelectedNodes() const { return m_selected; }
    void DeselectAllNodes();
    // Appends an unselected node (true); a selected one is deselected when toggle is set.
    bool SelectNode(O2DMesh_NodeId node, bool toggle);
    bool DeselectNode(O2DMesh_NodeId node);
    // False when nothing is selected or a selected point has another type.
    bool AllSelectedNodesOfType(int type) const;
    const Insertion& GetInsertion() const { return m_insertion; }
    void ClearInsertion() { m_insertion = {}; }
    // Where the insertion marker stands (spread coordinates).
    O2DDblPoint GetInsertionPoint() const;

    // ---- Press, click and drag ----
    // The press at the point: answers false when it lies outside the mesh's cells on nothing of the mesh, so
    // that the owner selects objects instead.
    bool Press(const O2DDblPoint& point, bool shift, double cellTolerance);
    // A press released where it started: answers true when the mesh changed (a point added at the marker).
    bool Click(const O2DDblPoint& point, bool shift, double cellTolerance);
    // A drag has begun to move: a drag from a marker on a curve becomes a drag of that curve.
    void StartMoving();
    // The fill before the drag, edited by the drag's offset (spread units); false when nothing changes.
    bool DragBy(const OrvexGDI::CFill& before, const O2DDblPoint& offset);
    // Selects the points inside the rectangle from a to b (added to the selection with shift).
    void SelectInRect(const O2DDblPoint& a, const O2DDblPoint& b, bool shift);

    // ---- Commands (each answers whether the fill changed) ----
    bool SetNodeType(int type);
    bool AddNode();
    bool DeleteNodes();
    bool ResetMesh();
    bool SetSelectedNodesColour(const OrvexGDI::CColour& colour);
    // The point under the point gets the colour, else the four corners of the cell under it.
    bool SetColourAt(const O2DDblPoint& point, const OrvexGDI::CColour& colour, double pointTolerance,
                     double cellTolerance);
    bool SetMeshAlpha(BYTE alpha);
    bool SetQuality(int quality);
    bool SetInterpolation(int interpolation);
    bool IsMeshHidden() const { return m_hidden; }
    void SetMeshHidden(bool hidden);

protected:
    void OnFillChanged() override;

private:
    void MarkSelection();
    // The handle on the other side of the point follows the point's type.
    void AlignOpposite(O2DMesh_NodeId point, int direction);

    std::vector<O2DMesh_NodeId> m_selected;
    Insertion m_insertion;
    CurveHit m_curveHit;
    int m_hitKind = kHitNone;
    O2DMesh_NodeId m_hitNode;
    HandleRef m_hitHandle;
    bool m_hidden = false;
};
