#pragma once
// CPenMtDragHelper: one press of the pen tool, from the press to the release. It classifies the press (a new
// curve, an extension from the selected end node, closing the curve, a node or a segment of a curve), turns
// the drag into the node's handles and at the release makes the one change it amounts to, as one undo step.
#include "document/CurveSelectionItem.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Size.h"
#include "platform/win/WinTypes.h"
#include "tools/ToolDrag.h"

class CPenMt;
class CPolyCurveDo;
class O2DCurve;

class CPenMtDragHelper : public CToolDrag {
public:
    enum class Press { NewCurve, ExtendStart, ExtendEnd, Close, Node, Insert };

    explicit CPenMtDragHelper(CPenMt& tool);

    void Start() override;
    void Move(UINT flags) override;
    void Finish(UINT flags) override;

    Press GetPress() const { return m_press; }
    // Where the press was and where the mouse is (spread coordinates), for the overlay.
    const CPoint& GetAnchor() const { return m_anchor; }
    CPoint GetCurrent() const { return m_anchor + m_out; }
    bool IsDragged() const { return m_dragged; }

private:
    CSize inHandle() const;
    // The object of the single selected node (ref receives it); null, a failed check, without one.
    CPtr<CPolyCurveDo> selectedEndObject(CurveSelectionItem& ref) const;
    // Where the first control point of a segment leaving the curve's last node goes.
    CPoint leavingHandle(const O2DCurve& curve) const;
    // The node becomes the only selected one (none for a negative index).
    void selectOnlyNode(const CurveSelectionItem& ref) const;
    void finishNewCurve();
    bool createCurve(const CPoint& from, const CSize& fromHandle, const CPoint& to, const CSize& toOut);
    void finishExtend();
    void finishClose();
    void finishNode();
    void finishInsert();

    CPenMt& m_tool;
    Press m_press = Press::NewCurve;
    int m_mode = 0;
    int m_spread = 0;
    CPoint m_anchor;
    CSize m_out;
    CSize m_frozenIn;
    bool m_altHeld = false;
    bool m_dragged = false;
};
