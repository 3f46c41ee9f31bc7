#pragma once
// CKnifeShapeToolMt: the cookie cutter. The tool keeps a quick shape of its own (the cutter), which never enters
// the document: dragging on the page draws a new cutter (Ctrl from its centre), dragging inside it moves it and
// dragging just outside a corner turns it (Shift in steps of 15 degrees). Its edge may take a scissor profile.
// The on-canvas "Cut" button, and the commands Cut and Inverse Cut, cut the selection along the cutter's outline
// with the freehand scissors; changes of the cutter itself are not undoable.
#include "tools/QShapeMt.h"

class O2DPolyCurve;

class CKnifeShapeToolMt : public CQShapeMt {
public:
    enum KnifeHitMode : int {
        kHitInside = 22,
        kHitMoving = 23,
        kHitRotate = 24,
        kHitRotating = 25,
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
    bool AlwaysRenderSelectionBox() const override { return true; }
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

    // The cutter's corners (spread coordinates), clockwise from the top left of its own frame.
    std::vector<CPoint> cutterCorners() const;
    // The cutter's outline, moved by the running drag, in tile space.
    O2DPolyPolyCurve cutterOutlineInTile() const;
    CRect cutterBoundsInTile() const;
    int currentSpread() const;

    CPtr<CQShapeDo> m_cutter;
    // The transform the running drag shows before it is applied (spread coordinates).
    O2DLtGeneral m_preview;
    int m_angle = 0;
    int m_wavelength = 5;
    int m_amplitude = 5;
    int m_profile = 0;
};
