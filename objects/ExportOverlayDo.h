#pragma once
// CExportOverlayDo: the export overlay guide: a rectangle marking the area of a page an export takes, drawn as
// a border, crop marks at its corners and optionally a rule-of-thirds grid, grey and at screen-pixel widths,
// into bitmap contexts only (screens and previews, never prints). While it is the only selected object the
// view masks it: everything outside the rectangle is veiled. Clicking never picks it; its tool selects it.
#include "objects/CompositionGuideDo.h"

class CPolyCurveDo;

class CExportOverlayDo : public CCompositionGuideDo {
    OC_DECLARE_DYNCREATE()
public:
    // Device pixels, kept in memory only.
    static constexpr int kCropMarkLength = 20;
    static constexpr int kCropMarkGap = 5;
    // One pixel at 96 dots per inch in document units.
    static constexpr int kUnitsPerPixel = 750;
    static constexpr COLORREF kMarkerColour = 0x7D7D7D;

    // Made by name (a file supplies the rectangle).
    CExportOverlayDo();
    // The tool's overlay over the curve.
    explicit CExportOverlayDo(const O2DPolyCurve& curve);
    ~CExportOverlayDo() override;

    // Veil outside the rectangle; returns whether the flag changed.
    bool SetMasked(bool masked);
    bool IsMasked() const { return m_masked.load(std::memory_order_relaxed); }

    bool DrawsCropMarks() const { return m_drawCropMarks; }
    bool DrawsBorder() const { return m_drawBorder; }
    bool DrawsThirds() const { return m_drawThirds; }
    void SetDrawCropMarks(bool on) { m_drawCropMarks = on; }
    void SetDrawBorder(bool on) { m_drawBorder = on; }
    void SetDrawThirds(bool on) { m_drawThirds = on; }

    // The grey of border, marks and grid (not saved, not copied).
    COLORREF GetMarkerColour() const { return m_markerColour.load(std::memory_order_relaxed); }
    void SetMarkerColour(COLORREF colour) { m_markerColour.store(colour, std::memory_order_relaxed); }

    // Where a running drag puts the rectangle (in document units, identity between drags): the veil follows it.
    // Returns whether it changed.
    bool SetFeedbackTransform(const O2DLtGeneral& t);
    O2DLtGeneral GetFeedbackTransform() const;

    // The rectangle object's render bounds: the area the export takes.
    CRect GetRectRenderBounds() const;
    // Back where the tool made it. The overlay keeps its identifiers: it stays in the document.
    void Reset();

    void Transform(const O2DLtGeneral& t) override;
    unsigned GetPromptStringId() const override { return static_cast<unsigned>(-1); }
    void GetCurves(O2DPolyPolyCurve& curves) override;
    // Always drawn while masked.
    bool IsVisibleIn(CRenderContextStack* stack) override;
    // Export Area, for an overlay standing on its layer (not inside another object).
    void GetContextCommands(std::vector<int>& commands) const override;
    void CopyFrom(CBaseDo* other) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderContent(RenderTargetContext*) override {}
    bool HitTest(const CPoint&, int = 0, bool = false, bool = false, bool = false) override { return false; }
    // The curve's bounds, widened on every side by the crop marks and their gap.
    void RecalcBounds() override;
    // Its rectangles are worked out together.
    bool RecalcGeometricBounds() override { return false; }
    QString GetTypeName() const override;
    QString GetSelectToolClass() const override;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void drawBorder(CRenderContextStack& stack, const CRect& r) const;
    void drawCropMarks(CRenderContextStack& stack, const CRect& r) const;
    void drawThirds(CRenderContextStack& stack, const CRect& r) const;
    void drawVeil(CRenderContextStack& stack, const CRect& r) const;

    std::atomic<bool> m_masked{false};
    CPtr<CPolyCurveDo> m_rect;   // guarded by GetLock()
    bool m_drawCropMarks = true;
    bool m_drawBorder = true;
    bool m_drawThirds = false;
    std::atomic<COLORREF> m_markerColour{kMarkerColour};
    O2DLtGeneral m_feedback;   // guarded by GetLock(); not saved, not copied
};
