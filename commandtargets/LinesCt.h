#pragma once
// CLinesCT: the command target of the selection's lines. Panes, galleries and view commands ask it through the
// attribute notifications to apply a line style under a mask, a width, to switch a line behind the fill or to
// scale with its object, and to move an edge stroke to the other side. A change of the selection is one undo
// step; with nothing selected it goes into the object defaults (the brush stroke's while the brush tool is
// current) so that the next object drawn takes it.
#include "commandtargets/BaseCt.h"

#include <functional>
#include <utility>
#include <vector>

class CCmdUI;
class CBaseDo;
class CPaintbrushMt;

namespace OrvexGDI {
class CStrokeVectorDesc;
class CLineStyle;
class CLineStyleChain;
class CChain;
class CLineStyleStroke;
class CStroke_Brush;
}

class CLinesCT : public CBaseCt {
public:
    // The style shown and started from: the first selected object's, else the defaults' (the brush stroke
    // while the brush tool is current); null for none.
    virtual const OrvexGDI::CLineStyle* GetCurrentLineStyle() const;
    // Merges style under mask into the selection as one step, or into the defaults with nothing selected.
    // False for a null style or when nothing could take it.
    virtual bool ApplyLineStyle(const OrvexGDI::CLineStyle* style, unsigned mask);

    // The context bar's pictures of the line: its kind and pattern, its start and its end. Each shows the line of
    // the first filled object of the selection (else the defaults' first line); a pick applies what it shows as
    // one step, or to the defaults with nothing selected.
    static constexpr UINT kLineWidthCombo = 183;
    static constexpr UINT kLineStyleCombo = 184;
    static constexpr UINT kLineStartCombo = 1748;
    static constexpr UINT kLineEndCombo = 1747;
    // The line those pictures show; null for none.
    const OrvexGDI::CLineStyle* GetShownLineStyle() const;

    // The brush controls of the context bar.
    static constexpr UINT kBrushOpacity = 1877;
    static constexpr UINT kBrushWidth = 1879;
    static constexpr UINT kBrushFlow = 2687;

    // The brush stroke the brush controls show and change: the first selected one, else with nothing selected
    // and the brush tool current the defaults' brush stroke; null for none.
    const OrvexGDI::CLineStyleStroke* GetCurrentBrushStroke() const;
    // Width in document units. While tracking the selected lines change in place and keep their widths from
    // before the drag; the final change puts those back and makes one undo step of the new width.
    void ChangeBrushWidth(double width, bool final);
    // Flow 0..1, tracked and made final as the width.
    void ChangeBrushFlow(double flow, bool final);
    // A width or flow drag broken off: the lines it changed get back what they had, with no step.
    void CancelBrushTracking(bool flow);
    // Opacity in percent of the selection's lines (one step), or of the default lines.
    void ChangeBrushOpacity(double percent);

    // Paints the selected lines with brush as one "Apply Brush" step, each keeping its width; with nothing
    // selected the defaults' brush stroke takes it, for the next line the brush tool draws. The project keeps
    // the brush (the one it holds under the id, else a copy). False for null or when nothing could take it.
    bool ApplyBrush(const OrvexGDI::CStroke_Brush* brush);
    // Gives the selected objects an edge painted with brush, inside their outlines (inner) or outside, as one
    // step: the defaults' brush stroke with that brush, on one side. The project keeps the brush. False without
    // a selection or a brush, and (a failed check) without a default brush stroke.
    bool ApplyBrushAsEdge(const OrvexGDI::CStroke_Brush* brush, bool inner);
    // The bar's brush preview: opens the current brush in its editor (EditCurrentBrush); enabled while there is
    // one.
    static constexpr UINT kCurrentBrush = 1872;

    // Makes a vector brush of the selected objects' shapes and colours, opens it in the stroke brush editor and,
    // after OK, files it in the user's library in the category chosen there.
    static constexpr UINT kCreateVectorBrush = 33384;
    // The shapes of the selected objects, fitted into the unit square; empty when none has a visible fill.
    OrvexGDI::CStrokeVectorDesc CaptureVectorBrush() const;
    // Runs the stroke brush editor on brush; after OK the brush is saved in the library. False on Cancel or when
    // it cannot be saved.
    bool EditNewVectorBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush);

    // The brush of the current brush stroke, as the project holds it, else the stroke's own (a default brush
    // from the library); null for none.
    OrvexGDI::CStroke_Brush* GetCurrentBrush() const;
    // Opens the current brush in its editor (the spray editor for a spray brush); after OK the edited brush
    // takes its place in every line and in the defaults as one undoable step. False when nothing changed.
    bool EditCurrentBrush();

    // Format > Chain Line...: edits the chain of the selection's chain line in the chain editor; OK gives the
    // selection the edited chain as one step, Cancel changes nothing. Enabled while the selection has one.
    static constexpr UINT kChainLine = 1350;
    // The chain line of the first filled object of the selection, containers entered; null for none.
    const OrvexGDI::CLineStyleChain* GetSelectedChainStyle() const;
    // Gives the selection style with the chain edited as one step; false when nothing was selected.
    bool ApplyEditedChain(const OrvexGDI::CLineStyleChain& style, const OrvexGDI::CChain& chain);

protected:
    void OnChainLine();
    void OnUpdateChainLine(CCmdUI* ui);
    void OnApplyStyle(NMHDR* header, LRESULT* result);
    void OnLineWidth(NMHDR* header, LRESULT* result);
    // The bar's width list: shows the line in hand; a width picked or typed is one step (no width: no line).
    void OnUpdateLineWidthCombo(CCmdUI* ui);
    void OnLineWidthCombo(NMHDR* header, LRESULT* result);
    void OnToggleBehindFill(NMHDR* header, LRESULT* result);
    void OnToggleScaleWithObject(NMHDR* header, LRESULT* result);
    void OnSwitchEdgeSide(NMHDR* header, LRESULT* result);
    void OnBrushFlowStep(NMHDR* header, LRESULT* result);
    void OnApplyBrushNotify(NMHDR* header, LRESULT* result);
    void OnApplyBrushAsEdgeNotify(NMHDR* header, LRESULT* result);
    void OnCurrentBrush();
    void OnUpdateCurrentBrush(CCmdUI* ui);
    void OnBrushWidthNotify(NMHDR* header, LRESULT* result);
    void OnBrushFlowNotify(NMHDR* header, LRESULT* result);
    void OnBrushWidthCancelled(NMHDR* header, LRESULT* result);
    void OnCreateVectorBrush();
    void OnUpdateCreateVectorBrush(CCmdUI* ui);
    void OnBrushFlowCancelled(NMHDR* header, LRESULT* result);
    void OnBrushOpacityNotify(NMHDR* header, LRESULT* result);
    void OnUpdateBrushWidth(CCmdUI* ui);
    void OnUpdateBrushFlow(CCmdUI* ui);
    void OnUpdateBrushOpacity(CCmdUI* ui);
    void OnUpdateLineStyleCombo(CCmdUI* ui);
    void OnLineStyleCombo(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void applyLineWidth(int value);
    // The project's own brush with brush's id, a copy of brush added when the project has none.
    CPtr<OrvexGDI::CStroke_Brush> projectBrush(const OrvexGDI::CStroke_Brush& brush) const;
    bool brushToolCurrent() const;
    // The brush tool when it is the view's current tool; null otherwise.
    CPaintbrushMt* currentBrushTool() const;
    void toggleFlag(unsigned mask);
    // Every selected brush stroke, containers entered, in selection order.
    std::vector<CPtr<CBaseDo>> selectedBrushObjects() const;
    void trackBrushLines(const std::function<double(const OrvexGDI::CLineStyle&)>& read,
                         const std::function<void(OrvexGDI::CLineStyle&)>& change);
    void restoreBrushLines(const std::function<void(OrvexGDI::CLineStyle&, double)>& put);

    // The brush lines a slider drag changed, with their widths or flows from before it; empty when no drag is
    // on. Kept by object so that a line the drag never touched is left as it is.
    std::vector<std::pair<CPtr<CBaseDo>, double>> m_savedValues;
};
