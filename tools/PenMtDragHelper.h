#pragma once
// CPenMtDragHelper: every press of the pen tool, from the press to the release, and what lasts between them:
// the first click of a new curve with the handle pulled there, and the handle the next segment leaves the
// selected end node with. It classifies the press (a new curve, an extension from the selected end node,
// closing the curve, a node or a segment of a curve), turns the drag into the node's handles and at the release
// makes the one change it amounts to, as one undo step. The tool keeps one for its whole life.
#include "document/CurveSelectionItem.h"
#include "platform/geom/O2DCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <optional>
#include <vector>

class CPenMt;
class CPolyCurveDo;
class O2DCurve;

class CPenMtDragHelper {
public:
    enum class Press { NewCurve, ExtendStart, ExtendEnd, Close, Node, Insert, OutHandle };
    // Where a working piece comes from: the selected object, its sub-curve and the piece's first and last
    // point indices in the curve as the press leaves it.
    struct PieceMapEntry {
        int selectionIndex = -1;
        int curveIndex = -1;
        int first = 0;
        int last = 0;
    };
    // The handles drawn at the node the pen pulls (spread coordinates).
    struct HandleMarks {
        CPoint node;
        CPoint out;
        CPoint in;
        bool outSide = false;
        bool inSide = false;
        bool box = false;   // the first node of a new curve is drawn as a box
    };

    explicit CPenMtDragHelper(CPenMt& tool);

    // ---- One press ----
    // Classifies the press at the tool's drag start.
    void Begin();
    void Move(UINT flags);
    // Commits the press: a click or a drag of its kind.
    void End(UINT flags);
    // Forgets everything, the first click of a new curve included (the tool is activated).
    void Reset();
    // Esc: forgets the first click of a new curve and its handle.
    void Cancel();

    Press GetPress() const { return m_press; }
    // Where the press was and where the mouse is (spread coordinates), for the overlay.
    const CPoint& GetAnchor() const { return m_anchor; }
    CPoint GetCurrent() const { return m_anchor + m_out; }
    bool IsDragged() const { return m_dragged; }
    // The first click of a new curve, waiting for the second (spread coordinates).
    const std::optional<CPoint>& GetPendingFirstPoint() const { return m_pendingFirst; }

    // The handle on the incoming side of the node: the drag's mirror; with Alt where it stood when Alt went down;
    // with Ctrl alone as long as it was but opposite the drag.
    CSize GetInHandle() const;
    // Where the first control point of a segment leaving the curve's last node goes: the handle the last drag
    // pulled there, else the mirror of the one the node has.
    CPoint GetOutHandle(const O2DCurve& curve) const;

    // The pieces of curve the press under way changes, as the release would leave them (spread coordinates),
    // and where each comes from; a new curve's piece has no entry.
    const std::vector<O2DCurve>& GetWorkingCurves() const { return m_working; }
    const std::vector<PieceMapEntry>& GetPieceMap() const { return m_pieceMap; }
    // The handles of the node being pulled, or of the selected end node between presses; false in smart and
    // line mode, for an insert, and when no node applies.
    bool GetHandleMarks(HandleMarks& marks) const;
    // The first click of a new curve between presses, boxed, with the handle pulled there drawn both ways
    // (no sides when it was a click); false during a press or without one.
    bool GetPendingMarks(HandleMarks& marks) const;
    // Whether the point (spread coordinates) lies within the tolerance of the end of the selected end node's
    // outgoing handle (the marker the next segment leaves the node along).
    bool HitTestOutHandle(const CPoint& point, int tolerance) const;
    // A press on that marker: the drag sets the handle the next segment leaves the node with.
    void BeginOnOutHandle() { m_onOutHandle = true; }

    // ---- The ends of a press, by kind ----
    void EndClickNewCurve();
    void EndDragNewCurve();
    void EndClickExtend() { CommitExtend(); }
    void EndDragExtend() { CommitExtend(); }
    void EndClickClose() { CommitClose(); }
    void EndDragClose() { CommitClose(); }
    // A click on a node deletes it (an end node is selected instead); a click on a segment inserts a node.
    void EndClickOnCurve();
    // A drag from a node moves it; one from a segment inserts a node and pulls its handles.
    void EndDragOnCurve();

private:
    O2DCurve newCurve(const CPoint& from, const CSize& fromHandle, const CPoint& to) const;
    // The edits of a press applied to a curve: the document's at the release, a copy's for the overlay.
    int extendCurve(O2DCurve& curve, bool atStart) const;
    void closeCurve(O2DCurve& curve, bool reversed) const;
    int insertNode(O2DCurve& curve, int segmentNode) const;
    void dragNode(O2DCurve& curve, int node) const;
    void buildWorkingCurves();
    // The single selected end node's curve, turned so that the node is its last (false without one).
    bool leavingCurve(O2DCurve& leaving, CurveSelectionItem& ref) const;
    bool CreateCurve(const CPoint& from, const CSize& fromHandle, const CPoint& to, const CSize& toOut);
    void CommitExtend();
    void CommitClose();
    void commitNode();
    void commitInsert();
    // The object of the single selected node (ref receives it); null, a failed check, without one.
    CPtr<CPolyCurveDo> selectedEndObject(CurveSelectionItem& ref) const;
    // The node becomes the only selected one (none for a negative index).
    void selectOnlyNode(const CurveSelectionItem& ref) const;

    CPenMt& m_tool;
    Press m_press = Press::NewCurve;
    int m_mode = 0;
    int m_spread = 0;
    CPoint m_anchor;
    CSize m_out;
    // The incoming handle: the drag's mirror, or where it stood when Ctrl or Alt went down.
    CSize m_in;
    bool m_altHeld = false;
    // Ctrl was up at the last drag step.
    bool m_symmetric = true;
    bool m_dragged = false;
    // Between the two clicks of a new curve: its first point and the handle pulled there.
    std::optional<CPoint> m_pendingFirst;
    CSize m_pendingHandle;
    // The handle the next segment leaves the selected end node with, from the drag that made it.
    std::optional<CSize> m_savedOutHandle;
    bool m_inPress = false;
    bool m_onOutHandle = false;
    std::vector<O2DCurve> m_working;
    std::vector<PieceMapEntry> m_pieceMap;
};
