#pragma once
// CViewCt: the commands that change how a view shows the project rather than the project itself: zoom presets,
// zoom in and out, fitting, the zoom dialog and combo, tiling, render quality, snapping and its grid, projection
// planes, canvas rotation, the dynamic preview, Close Window and the keyboard steps of the line width and the
// brush flow. It keeps no state: everything lives in the view and the preferences.
#include "commandtargets/BaseCt.h"

#include <QString>

#include <optional>

class CCmdUI;
class CSelection;

class CViewCt : public CBaseCt {
public:
    // Registers the zoom and snapping contexts' commands.
    CViewCt();

    // Zoom
    static constexpr int kZoomPresets[] = {50, 75, 100, 200, 400, 800};
    // Grid View (the Standard toolbar's button): switches the grid like View > Grid.
    static constexpr UINT kGridView = 2928;
    // The percentage a zoom text holds ("150", "150%", " 87.5 % "), rounded half away from zero; none for a text
    // that is no such number.
    static std::optional<int> ParseZoomText(const QString& text);
    // Sets the zoom; zooming in with a selection centres the selection in the view.
    void SetZoomPercent(int percent);

    // The line width after a thinner or thicker step, in 1/72000 inch: below 100 to 0 or 100, below 1000 by 100,
    // below 2000 by 250, else by 1000, judged on the old width.
    static int StepLineWidth(double width, bool thicker);
    // Whether an image slice is among the selected objects, at any depth.
    static bool SelectionHasImageSlice(CSelection& selection);
    // The line width the steps start from: the first selected object's, else the defaults' (0, with a failed
    // check, while there are none).
    double GetCurrentLineWidth() const;
    // The brush flow as a fraction; 1 when the selection's line is no brush stroke.
    double GetCurrentStrokeFlow() const;

protected:
    void OnZoomPreset(UINT id);
    void OnUpdateZoomPreset(CCmdUI* ui);
    void OnZoomIn();
    void OnUpdateZoomIn(CCmdUI* ui);
    void OnZoomOut();
    void OnUpdateZoomOut(CCmdUI* ui);
    void OnFitPage();
    void OnUpdateFitPage(CCmdUI* ui);
    void OnFitPageWidth();
    void OnZoomToSelection();
    void OnUpdateZoomToSelection(CCmdUI* ui);
    void OnCustomZoom();
    // The Options dialog for the active view at the page (0: the page shown last).
    void OpenOptions(UINT page);
    void OnSnappingOptions();
    void OnDrawingScaleOptions();
    void OnOptions();
    // Shows or hides the web objects of the spread in view.
    void OnWebObjects();
    void OnUpdateWebObjects(CCmdUI* ui);
    void OnUpdateCurrentZoom(CCmdUI* ui);
    void OnZoomComboExecute(NMHDR* header, LRESULT* result);
    void OnZoomPercentCombo();
    void OnSinglePageView();
    void OnUpdateSinglePageView(CCmdUI* ui);
    void OnRenderQuality(UINT id);
    void OnUpdateRenderQuality(CCmdUI* ui);
    void OnSnapping();
    void OnUpdateSnapping(CCmdUI* ui);
    void OnSnappingGrid();
    void OnUpdateSnappingGrid(CCmdUI* ui);
    void OnProjectionPlane(UINT id);
    // Off while a key camera or an image slice is selected: neither may leave the page's own plane.
    void OnUpdateProjectionPlane(CCmdUI* ui);
    // The projection properties dialog; OK changes the projection as one step.
    void OnProjectionProperties();
    void OnSwitchPlaneOnSelect();
    void OnUpdateSwitchPlaneOnSelect(CCmdUI* ui);
    void OnCanvasRotation(UINT id);
    void OnUpdateRotateToObject(CCmdUI* ui);
    void OnCanvasStep(UINT id);
    void OnDynamicPreview();
    void OnUpdateDynamicPreview(CCmdUI* ui);
    void OnDynamicPreviewSettings();
    void ChooseDynamicPreviewFile();
    void ExportDynamicPreview();
    void OnUpdateAlwaysOn(CCmdUI* ui);
    void OnCloseWindow();
    void OnLineWidthStep(UINT id);
    // Format > Update Defaults From Selection: every attribute of the one selected object, saved at once.
    void OnUpdateDefaultsFromSelection();
    void OnUpdateUpdateDefaultsFromSelection(CCmdUI* cmdUI);
    void OnBrushFlowStep(UINT id);
    void OnUpdateAlwaysEnabled(CCmdUI* ui);

private:
    void setViewRotation(int angle);
    // Sends an attribute notification with one integer through the view's routing; with nothing selected the
    // current tool's preview is stopped around it so that it follows the new default.
    void sendAttribute(UINT code, int value);
    bool selectionEmpty() const;

    DECLARE_MESSAGE_MAP()
};
