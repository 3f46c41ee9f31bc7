#pragma once
// CCurvedTextMt: the tool for text that runs along a path. The view hands over to it when text on a path is the
// one selected object, and the other text tools put new text along a selected path or shape through it. Typing,
// the caret and selecting work on the run of text that the mouse or Tab picked (one run per curve of the path).
// Three handles of that run move where it starts and where it ends on its curve and how far its baseline lies
// off the curve, each drag one undo step; Esc during a drag puts the run back as it was. A click on a curve of
// the path that carries no text yet starts text there. A press on a node or control handle of the path switches
// to curve mode, where the path itself is reshaped by an embedded node tool (its keys, bar and drags) until a
// press in the text, Esc with no node selected or leaving the tool goes back to typing.
#include "tools/ArtTextMt.h"

#include <memory>
#include <optional>

class CCurveNodeMt;
class CCurveTextDo;
class CurveMetrics;
class O2DPolyCurve;

class CCurvedTextMt : public CArtTextMt {
public:
    // Hit modes over the current run's handles (they are also the kinds of CCmdCurveTextEdit).
    static constexpr int kHitStartMarker = HitMode::Tool + 5;
    static constexpr int kHitEndMarker = HitMode::Tool + 6;
    static constexpr int kHitVerticalAdjust = HitMode::Tool + 7;
    // Over a node, control handle or (in curve mode) segment of the path: a press edits the curve.
    static constexpr int kHitOnCurve = HitMode::Tool + 8;

    CCurvedTextMt();
    ~CCurvedTextMt() override;

    // The one selected text on a path; null otherwise.
    CCurveTextDo* GetCurveText() const;
    // The run the caret and the handles work on; -1 without text on a path.
    int GetCurrentRun() const;

    // ---- Putting text on a path ----
    // Runs new text along the selected path or quick shape from the point of its outline nearest the press
    // (tile): one undo step, in place of the path or, with Ctrl, beside it. The new text is sized as a new
    // artistic text for the spread rectangle and edited with this tool.
    void PutTextOnPath(UINT flags, const CPoint& tile, const CRect& spreadRect, bool click);
    // The text tool a click beside the path goes back to: the one last chosen (artistic text at first).
    void SetHandBackTool(const QString& className) { m_handBackTool = className; }
    const QString& GetHandBackTool() const { return m_handBackTool; }
    // Moves the caret to the run of the next curve of the path (the previous one with back), wrapping round and
    // starting a run on a curve that has none; false when the path has fewer than two curves.
    bool StepRun(bool back);

    // ---- Run handles (spread coordinates) ----
    struct RunHandles {
        CPoint start;
        double startAngle = 0.0;   // the path's direction there, radians anticlockwise on screen
        std::optional<CPoint> end; // none on a closed curve
        double endAngle = 0.0;
        std::optional<CPoint> adjust;   // none while the run's first line is empty
        CPoint adjustTop;
    };
    std::optional<RunHandles> GetRunHandles() const;
    // The handle mode under a tile point; 0 over none.
    int HitTestRunHandles(const CPoint& tile) const;
    // What a handle dragged to a spread point sets: the start or end as a fraction of the curve's length
    // (0..1), or the baseline's offset in units of the first line's ascent; none without a current run.
    std::optional<double> HandleValue(int mode, const CPoint& spreadPoint) const;

    // ---- Curve mode ----
    bool IsCurveMode() const { return m_curveMode; }
    // Curve mode hides the caret and shows the node tool's bar and nodes; text mode clears the node selection
    // and shows the caret again.
    void SetCurveMode(bool on);
    // The node tool that reshapes the path in curve mode, bound to this tool's view.
    CCurveNodeMt& GetNodeTool() const;

    // ---- Tool events ----
    void OnDeactivate() override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void OnLButtonDown(UINT flags, const CPoint& point) override;
    void OnLButtonUp(UINT flags, const CPoint& point) override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    void OnCancelMode() override;
    bool OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    int GetShortcutContext() const override;
    void BuildContextBar() override;
    // A scale that would leave the text narrower or lower than kSmallestScaledText snaps back to none.
    void ScaleDragStep(UINT flags) override;
    static constexpr int kSmallestScaledText = 4000;
    bool RenderOverlay(OrvexGDI::CAlphaBitmapRC* context) override;
    bool RenderOverlayLayers(OrvexGDI::CAlphaBitmapRC* context) override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnDragStart() override;
    void OnDragFinished(UINT flags) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool OnChar(UINT ch, UINT repeat, UINT flags) override;
    O2DLtGeneral GetCaretToClientTransform(const CTextAtt& text, const Lettrix::CLayPos& position) const override;
    bool CanCreateTextOnPath() const override;
    void CreateTextOnPath(UINT flags, const CPoint& tile, const CRect& spreadRect, bool click) override;
    // The run's handles: at rest with the selection's handles, during a handle drag the dragged one.
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

protected:
    bool isPointInEditedText(const CPoint& tile) const override;
    void RenderTextSelection(OrvexGDI::CAlphaBitmapRC& context, CTextAtt& text,
                             const Lettrix::CSelection& current) override;

private:
    class HandleDrag;
    class CaretDrag;

    bool isHandleMode(int mode) const { return mode >= kHitStartMarker && mode <= kHitVerticalAdjust; }
    // Tab moves between runs while the path has several curves and Ctrl is up.
    bool tabStepsRuns() const;
    // Makes the run on the curve current (starting one when it has none), with its start at the fraction when
    // that is given, and edits it.
    void startRunOnCurve(CCurveTextDo& object, int curve, std::optional<double> start);
    CPoint toSpread(const CPoint& tile) const;
    // The current run's record and the measures of its curve on the page; none without a placed run.
    struct RunGeometry;
    std::optional<RunGeometry> currentRunGeometry() const;
    void renderRunHandles(OrvexGDI::CAlphaBitmapRC& context) const;
    // Whether the node tool finds a node, a control handle or (in curve mode) a segment of the path there.
    bool hitTestCurve(UINT flags, const CPoint& tile) const;
    // A press beside the path handed to the text tool last chosen; false when there is none to hand to.
    bool handBack(UINT flags, const CPoint& point);

    mutable std::unique_ptr<CCurveNodeMt> m_nodeTool;
    QString m_handBackTool = QStringLiteral("CArtTextMt");
    bool m_curveMode = false;
    // A press went to the node tool: its moves and release go there too.
    bool m_nodePress = false;
};

// The outline a text may run along: the curves of a curve object or of text on a path, a quick shape's curves
// joined, in spread coordinates; false for other objects.
bool GetTextPathOf(CBaseDo& object, O2DPolyCurve& path);
// The curve of the path nearest a spread point and the distance along it of the point's projection; none when
// no curve projects.
struct CurveProjection {
    int curve = -1;
    double along = 0.0;
    double distance = 0.0;
    double length = 0.0;
};
std::optional<CurveProjection> ProjectOntoPath(const CurveMetrics& metrics, const CPoint& point, int onlyCurve = -1);
