#pragma once
// CKnifeShapeToolMt: the cookie cutter. The tool keeps a quick shape of its own (the cutter), which never enters
// the document: dragging on the page draws a new cutter (Ctrl from its centre), dragging inside it moves it; its
// frame has handles that scale it (Ctrl about the centre), turn it (just outside a corner; Shift in steps of 15
// degrees), slant it (just outside an edge's middle) and move its rotation centre, each with its read-out, and
// the quick shape's own parameter handles. Its edge may take a scissor profile. The on-canvas "Cut" button, and
// the commands Cut and Inverse Cut, cut the selection along the cutter's outline with the freehand scissors;
// changes of the cutter itself are not undoable.
#include "tools/QShapeMt.h"

#include "tools/HandleGeometry.h"
#include "tools/ToolModes.h"

#include <functional>
#include <optional>
#include <utility>

class O2DPolyCurve;

class CKnifeShapeToolMt : public CQShapeMt {
public:
    enum KnifeHitMode : int {
        kHitInside = 22,
        kHitMoving = 23,
        // On a handle of the cutter's frame (scale, turn, slant or its rotation centre), and its drag.
        kHitCutterHandle = 24,
        kHitTransforming = 25,
    };
    static constexpr UINT kCutCommand = 2670;
    static constexpr UINT kInverseCutCommand = 2671;
    static constexpr UINT kResetCommand = 1802;

    CKnifeShapeToolMt();
    ~CKnifeShapeToolMt() override;

    bool IsStandIn() const override { return false; }
    void OnActivate() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnDragStart() override;
    void OnDragFinished(UINT flags) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    std::vector<int> BuildContextBarCommands(int* helpTopic) const override;
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    void OnCancelMode() override;
    // The wavelength and amplitude edits take 3 to 100; the scissor-type box shows the profile.
    void InitContextBarControl(CXTPControl* control) override;
    bool AlwaysRenderSelectionBox() const override { return true; }
    // The read-outs of the cutter's handle drags: its width and height, its whole turn with the arc and arms, the
    // moved rotation centre. A slant shows what the select tool's does: the slanted outline and frame only.
    void RenderScaleFeedback(OrvexGDI::CRenderContextStack& context) const override;
    void RenderRotateFeedback(OrvexGDI::CRenderContextStack& context) const override;
    void RenderCentreFeedback(OrvexGDI::CRenderContextStack& context) const override;
    // The cutter's turn plus the view's, or none while the cutter is drawn or the pointer is off it.
    int LabelTurnAngle() const override;
    bool MovesFromInside() const override { return false; }

    // ---- The cutter ----
    // Null until one is placed or drawn.
    CPtr<CQShapeDo> GetCutter() const;
    // Places a new cutter of the tool's kind fitted to the rectangle (spread coordinates), unturned.
    void PlaceCutter(const CRect& rect);
    // The cutter's outline in spread coordinates, with the scissor profile at four times the freehand
    // scissors' wavelength and amplitude; empty without a cutter.
    O2DPolyCurve GetCutterOutline() const;
    // The cutter's turn so far (hundredths of a degree).
    int GetCutterAngle() const { return m_angle; }
    // Applies a transform (spread coordinates) to the cutter.
    void TransformCutter(const O2DLtGeneral& transform);

    // ---- The cutter's frame handles, in the cutter's own (untransformed) coordinates ----
    HandleGeometry::HandleList GetCutterScaleHandles() const;
    HandleGeometry::HandleList GetCutterRotateHandles() const;
    HandleGeometry::HandleList GetCutterShearHandles() const;
    // The rotation centre; empty when the cutter is no larger than three handles either way.
    HandleGeometry::HandleList GetCutterCentreHandle() const;
    // The handle and what a drag on it does under a tile point; none when no handle is there. The centre is
    // tried first, then the scale, turn and slant handles.
    std::pair<unsigned, DragKind> HitTestCutterHandles(const CPoint& tile) const;
    // The quick-shape parameter handle of the cutter under a tile point; -1 for none.
    int HitTestCutterShapeHandles(const CPoint& tile) const;
    // The cutter's own coordinates to tile space.
    O2DLtGeneral CutterToTile() const;
    // The handle and drag kind under the pointer at the last hit test, or of the running drag.
    unsigned GetCutterHandleKind() const { return m_handleKind; }
    DragKind GetCutterDragKind() const { return m_dragKind; }
    // The running turn's angle so far and the cutter's angle at its start (hundredths of a degree).
    int GetLiveRotation() const { return m_liveRotation; }
    // The rotation centre the running centre drag shows (spread coordinates); none outside one.
    std::optional<CPoint> GetLiveCentre() const { return m_liveCentre; }

    // The cursor, from a table of n (the first for a handle facing up, then anticlockwise in equal steps), for a
    // handle that faces baseAngle (hundredths of a degree, 0 up, anticlockwise) in the cutter's own coordinates,
    // once place (own coordinates to tile space) turns, slants or mirrors it on screen.
    static int PickHandleCursor(const int* table, int n, int baseAngle, const O2DLtGeneral& place);

    // The drag angle that makes the total turn (drag + start) a multiple of 15 degrees, to the nearest step
    // for negative totals as well.
    static int SnapRotation(int dragAngle, int startAngle);

    int GetWavelength() const { return m_wavelength; }
    void SetWavelength(int value);
    int GetAmplitude() const { return m_amplitude; }
    void SetAmplitude(int value);
    int GetProfile() const { return m_profile; }
    void SetProfile(int value);

protected:
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    void OnUpdateWave(CCmdUI* ui);
    void OnUpdateProfile(CCmdUI* ui);
    void OnUpdateEnabled(CCmdUI* ui);
    void OnWavelengthNotify(NMHDR* header, LRESULT* result);
    void OnAmplitudeNotify(NMHDR* header, LRESULT* result);
    void OnProfileNotify(NMHDR* header, LRESULT* result);
    void OnReset();

    DECLARE_MESSAGE_MAP()

private:
    class CutterDrag;
    class CreateCutterDrag;
    class MoveCutterDrag;
    class RotateCutterDrag;
    class ScaleCutterDrag;
    class ShearCutterDrag;
    class CentreCutterDrag;
    class CutterShapeHandleDrag;

    // The cutter's outline, moved by the running drag, in tile space.
    O2DPolyPolyCurve cutterOutlineInTile() const;
    CRect cutterBoundsInTile() const;
    int currentSpread() const;
    // The cutter's own frame (untransformed bounds); empty without a cutter.
    CRect cutterFrame() const;
    // A length of screen pixels in the cutter's own units.
    int pixelsToCutter(int pixels) const;
    // Replaces the cutter by a changed copy, so that a drawing that holds the old one never sees it change.
    void changeCutter(const std::function<void(CQShapeDo&)>& change);
    // The cutter's outline bounds under the running drag, in spread coordinates.
    CRect liveCutterBounds() const;

    // ---- Overlay (tools/KnifeShapeToolFeedback.cpp) ----
    void renderCutterFrame(OrvexGDI::CAlphaBitmapRC& context) const;
    void renderCutterHandles(OrvexGDI::CAlphaBitmapRC& context) const;
    void renderShapeHandles(OrvexGDI::CAlphaBitmapRC& context) const;
    void renderReadOuts(OrvexGDI::CAlphaBitmapRC& context) const;
    void renderCreateReadOut(OrvexGDI::CAlphaBitmapRC& context) const;
    int cutterCursorId() const;

    CPtr<CQShapeDo> m_cutter;
    // The transform the running drag shows before it is applied (spread coordinates).
    O2DLtGeneral m_preview;
    int m_angle = 0;
    unsigned m_handleKind = 0;
    DragKind m_dragKind = DragKind::None;
    int m_shapeHandle = -1;
    int m_liveRotation = 0;
    std::optional<CPoint> m_liveCentre;
    // The cutter being drawn grows from the press point (Ctrl held).
    bool m_createFromCentre = false;
    int m_wavelength = 5;
    int m_amplitude = 5;
    int m_profile = 0;
};
