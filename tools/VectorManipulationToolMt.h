#pragma once
// CVectorManipulationToolMt: the base of the tools that change shapes by brushing over them (add, erase, clone).
// It keeps the freehand tool's stroke capture but paints with a nib (round, square or diamond, of a width in
// document units) into a plane of the view's size; Ctrl held while painting takes area away again. At the
// release the painted plane is traced into an outline in spread coordinates, which the concrete tool applies
// to the shapes as one undo step. Ctrl never switches these tools to node editing.
#include "tools/FreehandMt.h"
#include "tools/VectorNib.h"

#include <algorithm>

class O2DPolyCurve;

class CVectorManipulationToolMt : public CFreehandMt {
public:
    static constexpr UINT kNibCaption = 2611;
    static constexpr UINT kRoundNib = 2608;
    static constexpr UINT kSquareNib = 2609;
    static constexpr UINT kDiamondNib = 2610;
    static constexpr UINT kNibWidthCaption = 2356;
    static constexpr UINT kNibWidth = 2355;
    // Nib widths (document units): 0.2 to 1024 points, 14 points to start with.
    static constexpr int kMinNibWidth = 200;
    static constexpr int kMaxNibWidth = 1024000;
    static constexpr int kDefaultNibWidth = 14000;

    CVectorManipulationToolMt();
    ~CVectorManipulationToolMt() override;

    // The nib
    int GetNibWidth() const { return m_nibWidth; }
    // Clamped to kMinNibWidth..kMaxNibWidth.
    void SetNibWidth(int width);
    NibShape GetNibShape() const { return m_nibShape; }
    void SetNibShape(NibShape shape) { m_nibShape = shape; }

    // ---- Tool ----
    void OnActivate() override;
    bool AdaptToSelection() override { return false; }
    bool IsNodeEditKeyDown() const override { return IsPanning(); }
    void BuildContextBar() override;
    void InitContextBarControl(CXTPControl* control) override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    CRect GetFeedbackBounds() const override;
    int GetStrokeHalfWidth() const override;
    // No marquee while painting: only the pieces of the stroke change the overlay.
    bool DrawsDragRect() const override { return false; }
    void GetDragRectTile(CRect& rect, bool unnormalised = false) const override;
    int GetSmoothness() const override { return 0; }
    QString GetReadoutText() const override { return QString(); }

    // How opaque the painted stroke shows (0..255).
    virtual int GetOverlayOpacity() const { return 192; }
    // The colour the stroke is shown in.
    virtual COLORREF GetStrokeColour() const { return GetLayerHighlightColour(); }

protected:
    // The spread the stroke is traced into: the selection's, 0 when it has none.
    virtual int GetStrokeSpread() const;
    // The end of a stroke: outline is the painted area in spread coordinates of spread, empty when nothing
    // could be traced. flags are the release's, point where it happened (tile space).
    virtual void ApplyStroke(O2DPolyCurve& outline, int spread, UINT flags, const CPoint& point) = 0;
    // How finely a traced stroke is flattened: a quarter of a pixel at the zoom it was painted at.
    int GetStrokeTolerance() const { return std::max(1, PixelsToTile(1) / 4); }
    // Asks for one more context-bar block the concrete tool puts around the nib controls.
    void AddNibControls();

    void OnNibShape(UINT id);
    void OnUpdateNibShape(CCmdUI* ui);
    void OnUpdateNibCaption(CCmdUI* ui);
    void OnUpdateNibWidth(CCmdUI* ui);
    void OnNibWidthNotify(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    class NibDrag;

    // The nib's outline, drawn where the pointer hovers (tile space).
    void renderNibOutline(OrvexGDI::CAlphaBitmapRC& context) const;
    CRect nibOutlineBounds() const;

    int m_nibWidth = kDefaultNibWidth;
    NibShape m_nibShape = NibShape::Round;
    CPoint m_hover;
    bool m_hoverShown = false;
    // What the last overlay pass redrew (tile space): the next pass clears it again.
    CRect m_lastRedrawn;
};
