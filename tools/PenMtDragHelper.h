#pragma once
// CPenMtDragHelper: every press of the pen tool, from the press to the release, and what lasts between them:
// the first click of a new curve with the handle pulled there, and the handle the next segment leaves the
// selected end node with. It classifies the press (a new curve, an extension from the selected end node,
// closing the curve, a node or a segment of a curve), turns the drag into the node's handles and at the release
// makes the one change it amounts to, as one undo step. The tool keeps one for its whole life.
#include "document/CurveSelectionItem.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"

#include <optional>

class CPenMt;
class CPolyCurveDo;
class O2DCurve;

class CPenMtDragHelper {
public:
    enum class Press { NewCurve, ExtendStart, ExtendEnd, Close, Node, Insert };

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

    // The handle on the incoming side of the node: the drag's mirror, or where it stood when Alt went down.
    CSize GetInHandle() const;
    // Where the first control point of a segment leaving the curve's last node goes: the handle the last drag
    // pulled there, else the mirror of the one the node has.
    CPoint GetOutHandle(const O2DCurve& curve) const;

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
    CSize m_frozenIn;
    bool m_altHeld = false;
    bool m_dragged = false;
    // Between the two clicks of a new curve: its first point and the handle pulled there.
    std::optional<CPoint> m_pendingFirst;
    CSize m_pendingHandle;
    // The handle the next segment leaves the selected end node with, from the drag that made it.
    std::optional<CSize> m_savedOutHandle;
};
