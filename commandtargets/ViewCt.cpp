/*
 * Carries out the view's commands for zoom, tiling, display quality, snapping, projection planes,
 * canvas rotation, dynamic preview and line stepping, and ticks or greys their menu entries. The
 * message map leads an id, or a run of neighbouring ids, to a handler, which fetches the view and
 * document afresh and does nothing when what it needs is absent. What the handlers change lives in
 * the view, the document, the shared preferences or the filter manager's export options. Presets,
 * typed percentages and the zoom dialog's OK meet in SetZoomPercent, and the canvas commands meet
 * in setViewRotation. Choosing a preview file and exporting the preview call each other, with an
 * empty path as the stop.
 */
#include "commandtargets/ViewCt.h"
#include "controls/CbZoomPercent.h"
#include "controls/ZoomToolbarCombo.h"

#include "commandtargets/AttributeNotify.h"
#include "commands/CmdDrawPerspective.h"
#include "commands/CmdDrawPerspectivePropertiesChange.h"
#include "dialogs/DrawPerspectivePropertiesDlg.h"
#include "dialogs/EditZoomDlg.h"
#include "dialogs/ExportOptionsDialog.h"
#include "dialogs/KFileDialog.h"
#include "dialogs/OptionsManager.h"
#include "document/CmdGroupScope.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/DocTemplate.h"
#include "exchange/FilterManager.h"
#include "exchange/PictureExport.h"
#include "document/Spread.h"
#include "document/WebLayer.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CommandData.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"
#include "document/WebObjects.h"
#include "view/ContextMenu.h"
#include "view/DocChangeScope.h"
#include "document/CommandRouting.h"
#include "document/Selection.h"
#include "view/SnappingManager.h"
#include "view/ToolChangeBrackets.h"
#include "view/ui/VantilView.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>
#include <iterator>

namespace {

// The presets are six consecutive ids, 32350 to 32355. Handlers subtract the first id to get an
// index into kZoomPresets, so ids and table must keep the same order and length.
constexpr UINT kViewZoomFirstPreset = 32350;
constexpr UINT kViewZoomLastPreset = 32355;
// Wireframe and normal are neighbours and share one message-map range. Draft lies apart at 33425
// and needs entries of its own.
constexpr UINT kViewWireframe = 33403;
constexpr UINT kViewDraft = 33425;
constexpr UINT kViewNormal = 33404;
constexpr UINT kViewNoProjection = 2365;
constexpr UINT kViewFrontPlane = 2368;
// The ids 2561 to 2565 run in the order of kFixedAngles in OnCanvasRotation; 2567 stands outside
// that run and is treated separately there.
constexpr UINT kViewResetCanvas = 2561;
constexpr UINT kViewCanvas90 = 2565;
constexpr UINT kViewCanvasToObject = 2567;
constexpr UINT kViewCanvasBack = 33559;
constexpr UINT kViewCanvasForward = 33560;
constexpr UINT kViewThinner = 33561;
constexpr UINT kViewThicker = 33562;
constexpr UINT kViewUpdateDefaultsFromSelection = 33143;
constexpr UINT kViewFlowMore = 33650;
constexpr UINT kViewFlowLess = 33651;
constexpr UINT kViewProjectionProperties = 484;
constexpr unsigned kDrawingPlaneText = 110;
constexpr int kDrawingPlaneHowTo = 44;
// Angles count hundredths of a degree, so one step of the canvas is 15 degrees.
constexpr int kViewCanvasStep = 1500;
constexpr UINT kViewWebObjects = 2235;
// Context-menu entries: the zoom tool's and the current zoom's contexts open the zoom dialog, the snapping
// context its Options page.
constexpr int kViewZoomToolContext = 32787;
constexpr int kViewCurrentZoomContext = 32784;
constexpr int kViewSnappingContext = 32828;
constexpr UINT kViewCustomZoom = 33288;
constexpr UINT kViewZoomCommand = 33007;
constexpr UINT kViewSnappingOptions = 33251;
constexpr unsigned kViewCustomZoomLabel = 696;
// Percentage points added to or taken from the flow by one command.
constexpr int kViewFlowStep = 5;
constexpr UINT kViewDynamicPreviewSettings = 2282;
constexpr UINT kViewExportDynamicPreview = 2283;
constexpr UINT kViewChooseDynamicPreviewFile = 2284;
constexpr int kViewDynamicPreviewHowTo = 45;
constexpr unsigned kViewPictureExportTitle = 1006;
constexpr unsigned kViewExportFileTitle = 529;
constexpr unsigned kViewUnableToCreatePicture = 875;

// Planes by command: none, top, right, front.
int ProjectionPlaneOf(UINT id)
{
    // The plane numbers do not follow the order of the ids: 2367 gives 3 and 2368 gives 2.
    // Subtracting the first id would therefore swap these two planes.
    switch (id) {
    case 2366:
        return 1;
    case 2367:
        return 3;
    case 2368:
        return 2;
    default:
        return 0;
    }
}

int RenderQualityOf(UINT id)
{
    // An id that is neither wireframe nor draft counts as normal, 2. The same mapping serves the
    // command and its tick, so the two cannot disagree.
    return id == kViewWireframe ? 0 : id == kViewDraft ? 1 : 2;
}

int RoundHalfAway(double value)
{
    // Halves go away from zero: 62.5 becomes 63 and -2.5 becomes -3. The value must already fit an
    // int, which ParseZoomText ensures with its upper limit.
    return static_cast<int>(std::lround(value));
}

} // namespace

// Ranges include both ends. Draft and "rotate to object" are entered as ranges of a single id
// because their handlers take the id as an argument, which a plain ON_COMMAND does not pass. The
// percentage box 33154 has two entries, since one kind of control reports through a notification
// and another through a plain command.
BEGIN_MESSAGE_MAP(CViewCt, CBaseCt)
    ON_COMMAND_RANGE(kViewZoomFirstPreset, kViewZoomLastPreset, &CViewCt::OnZoomPreset)
    ON_UPDATE_COMMAND_UI_RANGE(kViewZoomFirstPreset, kViewZoomLastPreset, &CViewCt::OnUpdateZoomPreset)
    ON_COMMAND(32349, &CViewCt::OnZoomIn)
    ON_UPDATE_COMMAND_UI(32349, &CViewCt::OnUpdateZoomIn)
    ON_COMMAND(32356, &CViewCt::OnZoomOut)
    ON_UPDATE_COMMAND_UI(32356, &CViewCt::OnUpdateZoomOut)
    ON_COMMAND(32783, &CViewCt::OnFitPage)
    ON_UPDATE_COMMAND_UI(32783, &CViewCt::OnUpdateFitPage)
    ON_COMMAND(170, &CViewCt::OnFitPageWidth)
    ON_UPDATE_COMMAND_UI(170, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(32994, &CViewCt::OnZoomToSelection)
    ON_UPDATE_COMMAND_UI(32994, &CViewCt::OnUpdateZoomToSelection)
    ON_COMMAND(33288, &CViewCt::OnCustomZoom)
    ON_UPDATE_COMMAND_UI(33288, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(32784, &CViewCt::OnCustomZoom)
    ON_UPDATE_COMMAND_UI(32784, &CViewCt::OnUpdateCurrentZoom)
    ON_COMMAND(33007, &CViewCt::OnCustomZoom)
    ON_UPDATE_COMMAND_UI(33007, &CViewCt::OnUpdateAlwaysEnabled)
    ON_NOTIFY(CBN_XTP_EXECUTE, 33154, &CViewCt::OnZoomComboExecute)
    ON_COMMAND(33154, &CViewCt::OnZoomPercentCombo)
    ON_UPDATE_COMMAND_UI(33154, &CViewCt::OnUpdateCurrentZoom)
    ON_COMMAND(32789, &CViewCt::OnSinglePageView)
    ON_UPDATE_COMMAND_UI(32789, &CViewCt::OnUpdateSinglePageView)
    ON_COMMAND_RANGE(kViewWireframe, kViewNormal, &CViewCt::OnRenderQuality)
    ON_UPDATE_COMMAND_UI_RANGE(kViewWireframe, kViewNormal, &CViewCt::OnUpdateRenderQuality)
    ON_COMMAND_RANGE(kViewDraft, kViewDraft, &CViewCt::OnRenderQuality)
    ON_UPDATE_COMMAND_UI_RANGE(kViewDraft, kViewDraft, &CViewCt::OnUpdateRenderQuality)
    ON_COMMAND(kViewWebObjects, &CViewCt::OnWebObjects)
    ON_UPDATE_COMMAND_UI(kViewWebObjects, &CViewCt::OnUpdateWebObjects)
    ON_COMMAND(2010, &CViewCt::OnSnappingOptions)
    ON_UPDATE_COMMAND_UI(2010, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(kViewSnappingOptions, &CViewCt::OnSnappingOptions)
    ON_UPDATE_COMMAND_UI(kViewSnappingOptions, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(2012, &CViewCt::OnDrawingScaleOptions)
    ON_UPDATE_COMMAND_UI(2012, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(32974, &CViewCt::OnOptions)
    ON_UPDATE_COMMAND_UI(32974, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(32828, &CViewCt::OnSnapping)
    ON_UPDATE_COMMAND_UI(32828, &CViewCt::OnUpdateSnapping)
    ON_COMMAND(32832, &CViewCt::OnSnappingGrid)
    ON_UPDATE_COMMAND_UI(32832, &CViewCt::OnUpdateSnappingGrid)
    ON_COMMAND(CViewCt::kGridView, &CViewCt::OnSnappingGrid)
    ON_UPDATE_COMMAND_UI(CViewCt::kGridView, &CViewCt::OnUpdateSnappingGrid)
    ON_COMMAND_RANGE(kViewNoProjection, kViewFrontPlane, &CViewCt::OnProjectionPlane)
    ON_UPDATE_COMMAND_UI_RANGE(kViewNoProjection, kViewFrontPlane, &CViewCt::OnUpdateProjectionPlane)
    ON_COMMAND(kViewProjectionProperties, &CViewCt::OnProjectionProperties)
    ON_UPDATE_COMMAND_UI(kViewProjectionProperties, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(2369, &CViewCt::OnSwitchPlaneOnSelect)
    ON_UPDATE_COMMAND_UI(2369, &CViewCt::OnUpdateSwitchPlaneOnSelect)
    ON_COMMAND_RANGE(kViewResetCanvas, kViewCanvas90, &CViewCt::OnCanvasRotation)
    ON_UPDATE_COMMAND_UI_RANGE(kViewResetCanvas, kViewCanvas90, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(kViewCanvasToObject, kViewCanvasToObject, &CViewCt::OnCanvasRotation)
    ON_UPDATE_COMMAND_UI(kViewCanvasToObject, &CViewCt::OnUpdateRotateToObject)
    ON_COMMAND_RANGE(kViewCanvasBack, kViewCanvasForward, &CViewCt::OnCanvasStep)
    ON_UPDATE_COMMAND_UI_RANGE(kViewCanvasBack, kViewCanvasForward, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND(262, &CViewCt::OnDynamicPreview)
    ON_UPDATE_COMMAND_UI(262, &CViewCt::OnUpdateDynamicPreview)
    ON_COMMAND(kViewDynamicPreviewSettings, &CViewCt::OnDynamicPreviewSettings)
    ON_UPDATE_COMMAND_UI(kViewDynamicPreviewSettings, &CViewCt::OnUpdateAlwaysOn)
    ON_COMMAND(kViewExportDynamicPreview, &CViewCt::ExportDynamicPreview)
    ON_UPDATE_COMMAND_UI(kViewExportDynamicPreview, &CViewCt::OnUpdateAlwaysOn)
    ON_COMMAND(kViewChooseDynamicPreviewFile, &CViewCt::ChooseDynamicPreviewFile)
    ON_UPDATE_COMMAND_UI(kViewChooseDynamicPreviewFile, &CViewCt::OnUpdateAlwaysOn)
    ON_COMMAND(2289, &CViewCt::OnCloseWindow)
    ON_UPDATE_COMMAND_UI(2289, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(kViewThinner, kViewThicker, &CViewCt::OnLineWidthStep)
    ON_COMMAND(kViewUpdateDefaultsFromSelection, &CViewCt::OnUpdateDefaultsFromSelection)
    ON_UPDATE_COMMAND_UI(kViewUpdateDefaultsFromSelection, &CViewCt::OnUpdateUpdateDefaultsFromSelection)
    ON_UPDATE_COMMAND_UI_RANGE(kViewThinner, kViewThicker, &CViewCt::OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(kViewFlowMore, kViewFlowLess, &CViewCt::OnBrushFlowStep)
    ON_UPDATE_COMMAND_UI_RANGE(kViewFlowMore, kViewFlowLess, &CViewCt::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

CViewCt::CViewCt()
{
    // The commands 33288 and 33007 both end in OnCustomZoom through the message map, so the
    // different default commands of the two zoom contexts open the same dialog.
    CContextMenu& table = GetContextMenu();
    const QString zoomLabel = LoadResString(kViewCustomZoomLabel);
    table.SetText(kViewZoomToolContext, kViewCustomZoom, &zoomLabel);
    table.SetDefaultCommand(kViewZoomToolContext, kViewCustomZoom);
    table.SetText(kViewCurrentZoomContext, kViewCustomZoom, &zoomLabel);
    table.SetDefaultCommand(kViewCurrentZoomContext, kViewZoomCommand);
    table.SetDefaultCommand(kViewSnappingContext, kViewSnappingOptions);
}

// ---- Zoom

std::optional<int> CViewCt::ParseZoomText(const QString& text)
{
    // Accepts digits with an optional fraction, or a fraction with a leading point, then an
    // optional percent sign, with spaces around either. " 62.5 % " and ".5" match; "-50", "1e3",
    // "62,5" and an empty text do not. The expression is static, so it is built once.
    static const QRegularExpression kZoomNumber(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\s*%?\\s*$"));
    const QRegularExpressionMatch match = kZoomNumber.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    // The limit keeps the rounding below within an int, as a long row of digits also matches the
    // pattern. It is no zoom range: "0" passes and yields 0.
    if (!ok || !std::isfinite(value) || value > 1.0e9)
        return std::nullopt;
    return RoundHalfAway(value);
}

bool CViewCt::selectionEmpty() const
{
    // A missing document or selection counts as empty, so callers need no null checks of their
    // own.
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    return !selection || selection->IsEmpty();
}

void CViewCt::SetZoomPercent(int percent)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // The old zoom has to be read before the new one is set, because the comparison below decides
    // whether the view moves.
    const int old = view->GetZoom(100);
    view->SetZoom(percent, 100);
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    // Compares the zoom the view really took, not the one asked for. Only a real increase centres
    // the selection; zooming out, an unchanged zoom or an empty selection leaves the scroll
    // position to SetZoom.
    if (view->GetZoom(100) <= old || !selection || selection->IsEmpty())
        return;
    // The bounds are refreshed before they are read. They are in spread coordinates, while the
    // scroll centre is wanted in tile coordinates, so the local copy is transformed with the
    // selection's own spread, after the new zoom has been set.
    selection->UpdateBounds();
    CRect bounds = selection->GetBounds();
    view->GetSpreadToTileTransform(selection->GetSpreadIndex(), true).ApplyToMaxRect(bounds);
    view->SetScrollCenter(bounds.CenterPoint());
}

void CViewCt::OnZoomPreset(UINT id)
{
    // The message map lets only 32350 to 32355 through, so the index stays within 0 to 5; 32352,
    // for example, picks entry 2.
    SetZoomPercent(kZoomPresets[id - kViewZoomFirstPreset]);
}

void CViewCt::OnUpdateZoomPreset(CCmdUI* ui)
{
    const CVantilView* view = GetView();
    ui->SetCheck(view && view->GetZoom(100) == kZoomPresets[ui->m_nID - kViewZoomFirstPreset] ? 1 : 0);
}

void CViewCt::OnZoomIn()
{
    // Steps through the view's own SetZoomPercent rather than the one of this class, so the
    // centring on the selection done there does not run here.
    if (CVantilView* view = GetView())
        view->SetZoomPercent(view->NextZoomIn());
}

void CViewCt::OnUpdateZoomIn(CCmdUI* ui)
{
    const CVantilView* view = GetView();
    ui->Enable(view && view->GetZoom(100) < view->GetMaxZoomPercent());
}

void CViewCt::OnZoomOut()
{
    if (CVantilView* view = GetView())
        view->SetZoomPercent(view->NextZoomOut());
}

void CViewCt::OnUpdateZoomOut(CCmdUI* ui)
{
    const CVantilView* view = GetView();
    ui->Enable(view && view->GetMinZoomPercent() < view->GetZoom(100));
}

void CViewCt::OnFitPage()
{
    if (CVantilView* view = GetView())
        view->ZoomToSpread(-1);
}

void CViewCt::OnUpdateFitPage(CCmdUI* ui)
{
    ui->Enable(TRUE);
    // A fit spread below zero means that no page is being fitted, and the entry loses its tick.
    ui->SetCheck(GetView() && GetView()->GetFitSpread() >= 0 ? 1 : 0);
}

void CViewCt::OnFitPageWidth()
{
    if (CVantilView* view = GetView())
        view->ZoomToSpreadWidth(-1);
}

void CViewCt::OnZoomToSelection()
{
    if (CVantilView* view = GetView())
        view->ZoomToSelection(nullptr);
}

void CViewCt::OnUpdateZoomToSelection(CCmdUI* ui)
{
    ui->Enable(!selectionEmpty());
}

void CViewCt::OnWebObjects()
{
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!spread)
        return;
    CPreferences* preferences = CPreferences::Instance();
    // The new state is worked out once and used for the selection, the preference and the layer
    // alike, so that all three agree.
    const bool show = !preferences->GetViewWebLayer();
    // A slice or hotspot that is about to vanish must not stay selected.
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    // The selection is cleared while the layer is still shown and only when web objects are in it.
    // RemoveAll then drops the whole selection, ordinary objects included. The change scope is
    // declared after the group and so ends before it, which keeps the change inside the group.
    if (!show && selection && !WebObjects::Find(selection->GetObjects()).empty()) {
        const CCmdGroupScope group(document);
        const CDocChangeScope change(document);
        selection->RemoveAll();
    }
    preferences->SetViewWebLayer(show);
    // The spread may have no web layer; the preference is changed and the view redrawn all the
    // same.
    if (const CPtr<CWebLayer>& web = spread->GetWebLayer())
        web->SetFlag(CLayer::kVisible, show);
    view->RedrawAll();
}

void CViewCt::OnUpdateWebObjects(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    ui->SetCheck(CPreferences::Instance()->GetViewWebLayer() ? 1 : 0);
    ui->Enable(document && !document->IsAnimation() ? TRUE : FALSE);
}

void CViewCt::OpenOptions(UINT page)
{
    // The active view comes first, and the target's own view serves when none is active. Without a
    // main window the dialog simply gets no parent.
    CVantilView* view = GetActiveVantilView() ? GetActiveVantilView() : GetView();
    CWnd* mainWindow = AfxGetMainWnd();
    OptionsManager options(view, mainWindow ? mainWindow->GetWidget() : nullptr, page);
    options.DoModal();
}

void CViewCt::OnSnappingOptions() { OpenOptions(OptionsManager::kSnappingPage); }

void CViewCt::OnDrawingScaleOptions() { OpenOptions(OptionsManager::kDrawingScalePage); }

void CViewCt::OnOptions() { OpenOptions(0); }

void CViewCt::OnCustomZoom()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // The dialog is told whether the selection is empty, because one of its answers zooms to the
    // selection.
    CEditZoomDlg dialog(view->GetZoom(100), view->GetMinZoomPercent(), view->GetMaxZoomPercent(), selectionEmpty(),
                        view->GetWidget());
    // OK takes the way through SetZoomPercent and so may centre the selection; the page and
    // selection answers go straight to the view, which finds zoom and position itself.
    switch (dialog.DoModal()) {
    case IDOK:
        SetZoomPercent(dialog.GetZoom());
        break;
    case CEditZoomDlg::kPageId:
        view->ZoomToSpread(-1);
        break;
    case CEditZoomDlg::kSelectionId:
        view->ZoomToSelection(nullptr);
        break;
    case IDCANCEL:
        break;
    default:
        // A string literal is never null, so its negation is false and the check fails with the
        // text as its message.
        OC_VERIFY(!"unexpected answer of the zoom dialog");
        break;
    }
}

void CViewCt::OnUpdateCurrentZoom(CCmdUI* ui)
{
    const CVantilView* view = GetView();
    ui->Enable(view && GetDocument());
    // One update handler serves three kinds of control. The status bar and the percentage combo
    // are recognised by the type of m_pOther and leave early; what remains is treated as a
    // command-bar control.
    if (auto* statusBar = dynamic_cast<IZoomComboHolder*>(ui->m_pOther)) {
        // The status bar's zoom box, unless the user is typing into it.
        ZoomToolbarCombo* box = statusBar->GetZoomCombo();
        if (view && box && !box->HasFocusWithin())
            box->SetText(ZoomToolbarCombo::FormatPercent(view->GetZoom(100)));
        return;
    }
    if (auto* percentCombo = dynamic_cast<CCbZoomPercent*>(ui->m_pOther)) {
        if (view)
            percentCombo->SetPercent(view->GetZoom(100));
        return;
    }
    CXTPControl* control = CXTPControl::FromUI(ui);
    if (!view || !control)
        return;
    // A combo the user is typing into keeps its text.
    QWidget* focus = control->GetParent() && control->GetParent()->GetWidget()
                         ? control->GetParent()->GetWidget()->focusWidget()
                         : nullptr;
    // Qt's focusWidget() also names a child that would get the focus once its window is active
    // again. Only hasFocus() tells that the user is in it now, so both are asked.
    if (focus && focus->hasFocus())
        return;
    const QString text = QString::number(view->GetZoom(100)) + QLatin1Char('%');
    // Update handlers run again and again, so the caption is written only when it differs, which
    // spares needless repaints.
    if (control->GetCaption() != text)
        control->SetCaption(text);
}

void CViewCt::OnZoomPercentCombo()
{
    // A percentage combo sends its id with itself as command data; text that is no number changes nothing.
    const auto* combo = dynamic_cast<const CCbZoomPercent*>(OCGetCommandData());
    int percent = 0;
    // GetPercent fills the number only when it returns true, so a failed reading never reaches the
    // zoom as 0.
    if (combo && combo->GetPercent(percent))
        SetZoomPercent(percent);
}

void CViewCt::OnZoomComboExecute(NMHDR* header, LRESULT* result)
{
    // The cast relies on the notification header being the first part of NMXTPCONTROL. A missing
    // header or control ends the handler with the result untouched.
    const CXTPControl* control = header ? reinterpret_cast<NMXTPCONTROL*>(header)->pControl : nullptr;
    if (!control)
        return;
    // Text that is no percentage leaves the zoom alone, yet the notification is still answered
    // with 1.
    if (const std::optional<int> percent = ParseZoomText(control->GetCaption()))
        SetZoomPercent(*percent);
    *result = 1;
}

// ---- Tiling and quality

void CViewCt::OnSinglePageView()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // Mode 1 goes to 0 and every other mode goes to 1. The entry is ticked in mode 0, so a click
    // on the ticked entry gives 1 and the next click gives 0 again. The view is reset after the
    // new mode is in place.
    view->SetTilingMode(view->GetTilingMode() != 1 ? 1 : 0);
    view->ResetView(true);
}

void CViewCt::OnUpdateSinglePageView(CCmdUI* ui)
{
    ui->SetCheck(GetView() && GetView()->GetTilingMode() == 0 ? 1 : 0);
}

void CViewCt::OnRenderQuality(UINT id)
{
    CVantilView* view = GetView();
    if (!OC_VERIFY(view))
        return;
    view->SetDisplayMode(RenderQualityOf(id));
}

void CViewCt::OnUpdateRenderQuality(CCmdUI* ui)
{
    const CVantilView* view = GetView();
    // The quality cannot be chosen while the dynamic preview is on, though the tick still shows
    // the mode that is set.
    ui->Enable(view && !view->IsDynamicPreviewOn());
    ui->SetCheck(view && view->GetDisplayMode() == RenderQualityOf(ui->m_nID) ? 1 : 0);
}

// ---- Snapping

void CViewCt::OnSnapping()
{
    CPreferences* preferences = CPreferences::Instance();
    preferences->SetSnapping(!preferences->GetSnapping());
}

void CViewCt::OnUpdateSnapping(CCmdUI* ui)
{
    // The tick is taken from the view's snapping manager, whereas the command flips the
    // preference.
    const CVantilView* view = GetView();
    ui->SetCheck(view && view->GetSnappingManager() && view->GetSnappingManager()->IsOn() ? 1 : 0);
}

void CViewCt::OnSnappingGrid()
{
    CPreferences* preferences = CPreferences::Instance();
    preferences->SetGridEnabled(!preferences->GetGridEnabled());
    // The grid is a preference of every project: each view of each open one shows the change.
    CWinApp* app = AfxGetApp();
    // Without an application object the open projects cannot be listed, so only this target's view
    // is redrawn.
    if (!app) {
        if (CVantilView* view = GetView())
            view->RedrawAll();
        return;
    }
    for (CDocTemplate* documents : app->GetDocTemplates()) {
        // An empty slot among the templates yields an empty list. Both branches give a vector by
        // value, which lives as long as the loop.
        for (CDocument* document : documents ? documents->GetDocuments() : std::vector<CDocument*>()) {
            for (CView* view : document->GetViews()) {
                // A document can have other kinds of views; the cast leaves them out.
                if (auto* drawing = dynamic_cast<CVantilView*>(view))
                    drawing->RedrawAll();
            }
        }
    }
}

void CViewCt::OnUpdateSnappingGrid(CCmdUI* ui)
{
    ui->SetCheck(CPreferences::Instance()->GetGridEnabled() ? 1 : 0);
}

// ---- Projection planes

bool CViewCt::SelectionHasImageSlice(CSelection& selection)
{
    return selection.HasWebObject(true, false);
}

void CViewCt::OnProjectionPlane(UINT id)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    const int plane = ProjectionPlaneOf(id);
    view->SetProjectionPlane(plane);
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // The high bit of GetKeyState tells that the key is down; the low bit is only its toggle
    // state. The plane has been set by now, so Ctrl decides just whether the selection follows.
    // The how-to topic appears for a real plane, not when projection is switched off.
    if ((GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        if (plane != 0)
            view->SetHowToTopic(kDrawingPlaneHowTo);
        return;
    }
    // With Ctrl the selection is projected onto the plane as well, as one step.
    if (!selection || selection->IsEmpty())
        return;
    const CCmdGroupScope group(document);
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDrawPerspective>(plane, true, kDrawingPlaneText)));
}

void CViewCt::OnProjectionProperties()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document)
        return;
    // The dialog starts from the view's settings, but its answer goes to the document as a command
    // instead of being written into the view here.
    CDrawPerspectivePropertiesDlg dialog(view->GetViewport());
    dialog.SetSettings(view->GetProjectionSettings());
    if (dialog.DoModal() != IDOK)
        return;
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDrawPerspectivePropertiesChange>(dialog.GetSettings())));
}

void CViewCt::OnUpdateProjectionPlane(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    // A key camera or an image slice in the selection greys all the plane commands. Without a
    // document or selection nothing stands against them, and they stay enabled.
    ui->Enable(!(selection && (selection->HasKeyCamera() || SelectionHasImageSlice(*selection))));
    const CVantilView* active = GetActiveVantilView() ? GetActiveVantilView() : GetView();
    ui->SetCheck(active && active->GetProjectionPlane() == ProjectionPlaneOf(ui->m_nID) ? 1 : 0);
}

void CViewCt::OnSwitchPlaneOnSelect()
{
    CVantilView* active = GetActiveVantilView() ? GetActiveVantilView() : GetView();
    if (active)
        active->SetSwitchPlaneOnSelect(!active->GetSwitchPlaneOnSelect());
}

void CViewCt::OnUpdateSwitchPlaneOnSelect(CCmdUI* ui)
{
    const CVantilView* active = GetActiveVantilView() ? GetActiveVantilView() : GetView();
    ui->Enable(TRUE);
    ui->SetCheck(active && active->GetSwitchPlaneOnSelect() ? 1 : 0);
}

// ---- Canvas rotation

void CViewCt::setViewRotation(int angle)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // The bracket must have a name: an unnamed one would end at once, before the rotation is set.
    // It closes when the method returns.
    const CToolChangeScope<CVantilView> bracket(*view, false);
    view->SetViewRotation(angle);
}

void CViewCt::OnCanvasRotation(UINT id)
{
    // In hundredths of a degree and in the order of the ids: 2563 has index 2 and turns the canvas
    // to 4500, which is 45 degrees.
    static constexpr int kFixedAngles[] = {0, 3000, 4500, 6000, 9000};
    if (id >= kViewResetCanvas && id <= kViewCanvas90) {
        setViewRotation(kFixedAngles[id - kViewResetCanvas]);
        return;
    }
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // Rotating to an object needs exactly one, since several could each have an angle of their
    // own.
    if (!selection || selection->GetCount() != 1 || !selection->GetObjects().front())
        return;
    // The canvas gets the rest of a full turn, which cancels the object's angle: an object at 3000
    // gives 33000, and the two add up to 36000. An unrotated object gives 36000 itself.
    setViewRotation(36000 - selection->GetObjects().front()->GetRotationAngle());
}

void CViewCt::OnUpdateRotateToObject(CCmdUI* ui)
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    ui->Enable(selection && selection->GetCount() == 1);
}

void CViewCt::OnCanvasStep(UINT id)
{
    const CVantilView* view = GetView();
    if (!view)
        return;
    // Steps start from the view's present rotation. The sum then passes through RoundTo with the
    // same step, so that a freely chosen angle joins the 15-degree steps; from 3000, forward leads
    // to 4500 and back to 1500.
    const int turned = id == kViewCanvasBack ? OCAngle::SafeSubtract(view->GetRotation(), kViewCanvasStep)
                                             : OCAngle::SafeAdd(view->GetRotation(), kViewCanvasStep);
    setViewRotation(OCAngle::RoundTo(turned, kViewCanvasStep));
}

// ---- Dynamic preview and the window

void CViewCt::OnDynamicPreview()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    const bool on = !view->IsDynamicPreviewOn();
    // Switching on points the user to the how-to topic. Switching off calls
    // RefreshDynamicPreview(false) first, while the view still counts the preview as on.
    if (on)
        view->SetHowToTopic(kViewDynamicPreviewHowTo);
    else
        view->RefreshDynamicPreview(false);
    view->SetDynamicPreviewOn(on);
}

void CViewCt::OnUpdateAlwaysOn(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

// The preview shows the page as the program's export settings make it; those settings are edited here.
void CViewCt::OnDynamicPreviewSettings()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document)
        return;
    // This is a reference to the filter manager's own options, so the assignment after the dialog
    // changes them for later exports too. The format is copied beforehand, as it could not be
    // compared afterwards.
    ExportOptions& settings = GetFilterManager().GetExportOptions();
    const QUuid formatBefore = settings.formatGuid;
    CExportOptionsDialog dialog(kViewPictureExportTitle, settings, view->GetWidget(), 0, document, true,
                                GetCurrentSpreadIndex(), 1, false, false);
    // Any answer but kExport leaves settings, preview and file name as they were.
    if (dialog.DoModal() != CExportOptionsDialog::kExport)
        return;
    settings = dialog.GetExportSettings();
    view->RefreshDynamicPreview(true);
    // A file named for the old format would get pictures of the new one.
    if (settings.formatGuid != formatBefore)
        view->SetDynamicPreviewFile(QString());
}

void CViewCt::ChooseDynamicPreviewFile()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    CVantilFilterManager& filters = GetFilterManager();
    // A format without an export filter, such as an unset one, falls back to PNG. When PNG has no
    // filter either, no dialog opens.
    const OrvexGDI::Filter* filter = filters.ExportFilterFromGuid(filters.GetExportOptions().formatGuid);
    if (!filter)
        filter = filters.ExportFilterFromGuid(OrvexGDI::ContainerFormat::Png);
    if (!filter)
        return;
    CExportDlg dialog(nullptr, CExportDlg::kExport, filter->GetGuid(), QString());
    if (dialog.GetFilterCount() == 0)
        dialog.AddFilter(filter->GetDescription(), filter->GetFilePatterns());
    dialog.SetTitle(LoadResString(kViewExportFileTitle));
    if (dialog.DoModal() != IDOK)
        return;
    QString path = dialog.GetPathNameWithFilterExt();
    // A name without a suffix gets the filter's default one. Qt takes what follows the last dot as
    // the suffix, so "plan" is extended, while "plan.2" is left alone because "2" counts as its
    // suffix.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + filter->GetDefaultExtension();
    view->SetDynamicPreviewFile(path);
    // ExportDynamicPreview comes back here when the view has no file. Exporting only with a path
    // in hand, after the view has been given it, keeps the two from calling each other without
    // end.
    if (!path.isEmpty())
        ExportDynamicPreview();
}

void CViewCt::ExportDynamicPreview()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document)
        return;
    // The first export, or one after a change of format has cleared the name, asks for a file. The
    // chooser then starts the export itself, so this call ends here.
    if (view->GetDynamicPreviewFile().isEmpty()) {
        ChooseDynamicPreviewFile();
        return;
    }
    // A copy, unlike the reference in OnDynamicPreviewSettings: the adjustments below hold for
    // this export alone.
    ExportOptions settings = GetFilterManager().GetExportOptions();
    if (settings.formatGuid.isNull())
        settings.formatGuid = OrvexGDI::ContainerFormat::Png;
    // JPEG has no quality 0; the least it can write is 1.
    if (settings.formatGuid == OrvexGDI::ContainerFormat::Jpeg && settings.compression == 0)
        settings.compression = 1;
    settings.area = 0;
    const CPictureExport::Result result =
        CPictureExport(*document, GetCurrentSpreadIndex(), settings).ExportPages(view->GetDynamicPreviewFile());
    // Every result other than Written brings the same message, whatever the reason.
    if (result != CPictureExport::Result::Written)
        OCMessageBox(LoadResString(kViewUnableToCreatePicture), MB_OK | MB_ICONWARNING);
}

void CViewCt::OnUpdateDynamicPreview(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(GetView() && GetView()->IsDynamicPreviewOn() ? 1 : 0);
}

void CViewCt::OnCloseWindow()
{
    CVantilView* view = GetView();
    // The message is posted, not sent, so this handler has returned before the frame begins to
    // close and perhaps destroys the view.
    if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
        frame->PostMessage(WM_CLOSE);
}

// ---- Line width and brush flow

int CViewCt::StepLineWidth(double width, bool thicker)
{
    // The present width chooses the step: below 100 it jumps to 100 or 0, below 1000 it moves by
    // 100, below 2000 by 250, and from there by 1000. The two directions do not always undo each
    // other: 900 grows to 1000, but 1000 shrinks to 750. A width that is not negative never falls
    // below 0, as 100 gives 0 and 2000 gives 1000.
    double result = width;
    if (width < 100)
        result = thicker ? 100 : 0;
    else if (width < 1000)
        result = width + (thicker ? 100 : -100);
    else if (width < 2000)
        result = width + (thicker ? 250 : -250);
    else
        result = width + (thicker ? 1000 : -1000);
    return RoundHalfAway(result);
}

double CViewCt::GetCurrentLineWidth() const
{
    CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    // The first object speaks for the whole selection. An object without a line style counts as
    // width 0, from which "thicker" leads to 100.
    if (selection && !selection->IsEmpty() && selection->GetObjects().front()) {
        const CBaseDo& first = *selection->GetObjects().front();
        const OrvexGDI::CLineStyle* style = first.GetLineStyle();
        return style ? style->GetWidth() : 0.0;
    }
    // Nothing selected: the current line of the defaults.
    const CObjectDefaults* defaults = document ? document->GetObjectDefaults() : nullptr;
    const OrvexGDI::CLineStyle* current = defaults ? defaults->GetLineStyle(CObjectDefaults::kCurrent) : nullptr;
    // A document without a current default line is not expected; the check reports it and the
    // width is taken as 0.
    if (!OC_VERIFY(current))
        return 0.0;
    return current->IsNone() ? 0.0 : current->GetWidth();
}

void CViewCt::OnUpdateDefaultsFromSelection()
{
    // Both flags are passed together in one call; a missing set of defaults makes the command do
    // nothing.
    if (CObjectDefaults* defaults = GetObjectDefaults())
        defaults->SynchroniseFromSelection(CObjectDefaults::kSyncSaveNow | CObjectDefaults::kSyncEverything);
}

void CViewCt::OnUpdateUpdateDefaultsFromSelection(CCmdUI* cmdUI)
{
    const CObjectDefaults* defaults = GetObjectDefaults();
    if (!defaults)
        return;
    cmdUI->Enable(defaults->CanUpdateFromSelection() ? TRUE : FALSE);
}

double CViewCt::GetCurrentStrokeFlow() const
{
    // Brush strokes and their flow come with the stroke brushes; any other line counts as full flow.
    return 1.0;
}

void CViewCt::sendAttribute(UINT code, int value)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // The value travels in a record whose header is what gets sent, and the code tells the
    // receiver which attribute is meant. The record lives on the stack, so it is valid only during
    // the call.
    CAttributeNotifyInt record;
    record.value = value;
    // With nothing selected the notification is sent inside a tool-change bracket, which has to
    // stay open until the call returns. With a selection it goes out without one.
    if (selectionEmpty()) {
        const CToolChangeScope<CVantilView> bracket(*view, false);
        SendCmdNotify(view, kAttributeNotifyId, code, record.hdr);
        return;
    }
    SendCmdNotify(view, kAttributeNotifyId, code, record.hdr);
}

void CViewCt::OnLineWidthStep(UINT id)
{
    // What is sent is the finished new width, not a difference.
    sendAttribute(kAttributeNotifyLineWidth, StepLineWidth(GetCurrentLineWidth(), id == kViewThicker));
}

void CViewCt::OnBrushFlowStep(UINT id)
{
    // The flow is a fraction and is turned into whole percent before the step is added, because
    // the step counts percentage points.
    const int percent = RoundHalfAway(GetCurrentStrokeFlow() * 100.0);
    sendAttribute(kAttributeNotifyBrushFlow, percent + (id == kViewFlowMore ? kViewFlowStep : -kViewFlowStep));
}

void CViewCt::OnUpdateAlwaysEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}
