#pragma once
// CCurveEditCt: the commands on the selected curve nodes that the node tool's context bar and the curve menus
// offer: delete nodes, close curves, break a curve at a node, set the node type (sharp, smooth, symmetric,
// smart) or straighten the segment after a node, reverse curves, convert them to straight lines, and the X and
// Y boxes of the first selected node. Each is one undo step.
#include "commandtargets/BaseCt.h"

class CCurveEditCt : public CBaseCt {
public:
    static constexpr UINT kDeleteNodes = 32890;
    static constexpr UINT kCloseCurve = 32891;
    static constexpr UINT kBreakCurve = 32892;
    static constexpr UINT kSharpCorner = 32893;
    static constexpr UINT kSmoothCorner = 32894;
    static constexpr UINT kSymmetricCorner = 32895;
    static constexpr UINT kStraightenLine = 32896;
    static constexpr UINT kSmartCorner = 1606;
    static constexpr UINT kLineSmoothness = 1487;
    static constexpr UINT kReverseCurve = 32998;
    static constexpr UINT kConvertToLines = 32999;
    static constexpr UINT kNodeX = 33671;
    static constexpr UINT kNodeY = 33672;

    // The node type a command sets (0 straighten, 1 sharp ... 4 smart); -1 for other commands.
    static int NodeTypeOfCommand(UINT id);
    // 0 no selected node has the type, 1 all have it, 2 some do.
    static int NodeTypeCheckState(const CSelection& selection, int type);

    // The actions, callable without the command routing.
    void DeleteNodes();
    void CloseCurves();
    void BreakCurve();
    void SetNodeType(int type);
    // Sets the X (or Y) of every selected node; out-of-range values are clamped to the document's range.
    void SetNodeCoordinate(bool x, double value);

protected:
    BOOL OnNodeTypeCommand(UINT id);
    void OnUpdateNodeType(CCmdUI* ui);
    void OnDeleteNodes() { DeleteNodes(); }
    void OnUpdateDeleteNodes(CCmdUI* ui);
    void OnCloseCurve() { CloseCurves(); }
    void OnUpdateCloseCurve(CCmdUI* ui);
    void OnBreakCurve() { BreakCurve(); }
    void OnUpdateBreakCurve(CCmdUI* ui);
    void OnReverseCurve();
    void OnUpdateReverseCurve(CCmdUI* ui);
    void OnConvertToLines();
    void OnUpdateConvertToLines(CCmdUI* ui);
    void OnUpdateLineSmoothness(CCmdUI* ui);
    void OnUpdateNodeX(CCmdUI* ui) { updateCoordinate(ui, true); }
    void OnUpdateNodeY(CCmdUI* ui) { updateCoordinate(ui, false); }
    void OnNodeXNotify(NMHDR* header, LRESULT* result) { coordinateNotify(header, true); }
    void OnNodeYNotify(NMHDR* header, LRESULT* result) { coordinateNotify(header, false); }

    DECLARE_MESSAGE_MAP()

private:
    void updateCoordinate(CCmdUI* ui, bool x);
    void coordinateNotify(NMHDR* header, bool x);
    bool hasNodes() const;
};
