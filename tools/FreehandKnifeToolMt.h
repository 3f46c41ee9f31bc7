#pragma once
// CFreehandKnifeToolMt: the scissors. A line dragged across vector objects cuts them into separate pieces, which
// stay selected; with Shift the line is straight. Hovering a piece offers to delete it with a click, or with
// Shift and a click to keep only it. A scissor profile gives the cut edge waves or another decorated edge of the
// wavelength and amplitude set on the context bar. CStraightLineKnifeToolMt always cuts along the straight line
// from the press to the release. Every cut and every deletion is one undo step.
#include "tools/BaseMt.h"

#include <vector>

class O2DCurve;
class O2DPolyCurve;

class CFreehandKnifeToolMt : public CBaseMt {
public:
    static constexpr UINT kSmoothnessControl = 229;
    static constexpr UINT kProfileControl = 33469;
    static constexpr UINT kWavelengthControl = 33470;
    static constexpr UINT kAmplitudeControl = 33471;
    // Wavelength and amplitude are kept in this range, so that the profile's units stay well inside 32 bits.
    static constexpr int kMinWave = 3;
    static constexpr int kMaxWave = 100;
    // Shows profile in the scissor-type box of a context bar (the scissors' and the shape cutter's).
    static void ShowProfileInCombo(CCmdUI* ui, int profile);

    CFreehandKnifeToolMt();
    ~CFreehandKnifeToolMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CFreehandKnifeToolMt"); }
    void OnActivate() override;
    void OnToolChange(IViewMouseTool* next) override;
    void OnCancelMode() override;
    void BuildContextBar() override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    bool DrawsDragRect() const override { return false; }
    bool MovesFromInside() const override { return false; }
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    // At rest: the hovered piece and the cursor circle.
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    // The knives show no on-canvas buttons, not even those the pieces offer.
    void AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after) override
    {
        if (after) {
            captions.clear();
            icons.clear();
        }
    }
    CRect GetFeedbackBounds() const override;
    CRect GetCurrentDragRect() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

    // Cuts the targets along the curve (spread coordinates of the current spread) as one "Vector Scissors" step:
    // the selected objects whose bounds meet the cut or, with nothing selected, the objects of the current layer
    // (of the isolated group in solo mode). The pieces and the selected objects the cut missed are selected
    // afterwards. False, and no step, when nothing was cut or a target has key frames, is a guide overlay or a
    // stencil.
    bool CutAlongCurve(const O2DPolyCurve& cut);
    bool CutAlongSingleCurve(const O2DCurve& cut);
    // The piece of the latest cuts under the tile point that is still selected; null for none.
    CPtr<CBaseDo> HitTestPieces(const CPoint& tilePoint) const;
    CPtr<CBaseDo> GetHoveredPiece() const { return m_hoveredPiece; }
    const std::vector<CPtr<CBaseDo>>& GetPieces() const { return m_pieces; }
    // A click on the hovered piece: deletes it, or with keepOnly every other selected object. One undo step.
    bool DeleteHoveredPiece(bool keepOnly);

    int GetSmoothness() const { return m_smoothness; }
    void SetSmoothness(int value);
    int GetWavelength() const { return m_wavelength; }
    void SetWavelength(int value);
    int GetAmplitude() const { return m_amplitude; }
    void SetAmplitude(int value);
    // 0 is "Straight"; n >= 1 is scissor profile n - 1. An index beyond the profiles counts as "Straight".
    int GetProfile() const { return m_profile; }
    void SetProfile(int value);
    // The stroke as the cut line it makes: the profile applied when there is one.
    void ApplyProfile(O2DCurve& curve) const;
    bool IsToastPending() const { return m_toastPending; }

    // Whether every stroke is the straight line from the press to the release.
    virtual bool CutsStraight() const { return false; }
    // Whether the circle of the profile's amplitude follows the pointer: at rest with a profile chosen, and while
    // a straight cut is dragged.
    bool ShowsCursorCircle() const;

protected:
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void OnUpdateSmoothness(CCmdUI* ui);
    void OnUpdateWave(CCmdUI* ui);
    void OnUpdateProfile(CCmdUI* ui);
    void OnUpdateEnabled(CCmdUI* ui);
    void OnSmoothnessNotify(NMHDR* header, LRESULT* result);
    void OnWavelengthNotify(NMHDR* header, LRESULT* result);
    void OnAmplitudeNotify(NMHDR* header, LRESULT* result);
    void OnProfileNotify(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    class KnifeDrag;
    friend class KnifeDrag;

    // The stroke ended: a click on a piece, or the cut along the stroke.
    void finishStroke(const std::vector<CPoint>& tilePoints, int spread, UINT flags);
    // Where the cursor circle stands (tile space), and its box grown by a pixel or two.
    CPoint cursorCirclePoint() const;
    CRect cursorCircleBounds() const;

    int m_smoothness = 25;
    int m_wavelength = 10;
    int m_amplitude = 10;
    int m_profile = 0;
    CPtr<CBaseDo> m_hoveredPiece;
    std::vector<CPtr<CBaseDo>> m_pieces;
    bool m_toastPending = true;
    // The pointer at the last hover (tile space), for the cursor circle.
    CPoint m_hover;
    bool m_hoverShown = false;
};

class CStraightLineKnifeToolMt : public CFreehandKnifeToolMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CStraightLineKnifeToolMt"); }
    bool CutsStraight() const override { return true; }
};
