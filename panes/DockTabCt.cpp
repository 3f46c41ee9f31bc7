#include "panes/DockTabCt.h"

#include "commandtargets/CommandTargetSet.h"
#include "dialogs/OptionsManager.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/ColourPane.h"
#include "panes/LayersPane.h"
#include "panes/VNDockPane.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinHelp.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

#include <QDockWidget>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

#include <array>
#include <utility>

namespace {

constexpr UINT kToggleStudio = 1896;
constexpr UINT kResetWorkspace = 1852;
constexpr UINT kSaveWorkspace = 1853;
constexpr UINT kLoadWorkspace = 1854;
constexpr UINT kExpandShed = 1911;
constexpr UINT kCollapseShed = 33676;
constexpr UINT kStudioHelp = 1861;
constexpr UINT kStudioOptions = 33680;
constexpr UINT kSelectInLayersTab = 2618;
constexpr UINT kResetBrushPreviews = 2705;
constexpr UINT kAutoAddToPalette = 33675;
constexpr UINT kAddToPalette = 33695;
constexpr UINT kAddToPaletteLinked = 33696;
// The styles tab's own commands: add a category, add a subcategory, find a style.
constexpr UINT kStylesAddCategory = 2963;
constexpr UINT kStylesAddSubcategory = 2964;
constexpr UINT kStylesFindStyle = 2965;
constexpr int kBrushPaneId = 9;
constexpr int kStylesPaneId = 6;
// The page strip's item names the strip after the kind of project.
constexpr UINT kPagesTab = 2323;
constexpr UINT kPagesTabText = 2630;
constexpr UINT kFramesTabText = 2631;
constexpr UINT kStoryboardTabText = 2632;

// Show/hide command → pane id.
constexpr std::array<std::pair<UINT, int>, 30> kStudioTabCommands = {{
    {1905, 0},  {1906, 1},  {1907, 2},  {1908, 3},  {1910, 4},  {1914, 5},  {1913, 6},  {1915, 7},
    {1916, 8},  {1917, 9},  {2741, 10}, {1919, 11}, {1929, 12}, {2323, 13}, {2546, 14}, {2549, 15},
    {2547, 16}, {2550, 17}, {1918, 18}, {2905, 19}, {35186, 20}, {2270, 23}, {2274, 31},
    // The asset panes: Photos, Embellishments, Backgrounds, Frames, Layouts, Materials, Letters.
    {2327, 24}, {2328, 25}, {2329, 26}, {2330, 27}, {2331, 28}, {2332, 29}, {2333, 30},
}};

} // namespace

BEGIN_MESSAGE_MAP(CDockTabCt, CBaseCt)
    ON_COMMAND(kToggleStudio, &CDockTabCt::OnToggleStudio)
    ON_UPDATE_COMMAND_UI(kToggleStudio, &CDockTabCt::OnUpdateToggleStudio)
    ON_COMMAND(kResetWorkspace, &CDockTabCt::OnResetWorkspace)
    ON_COMMAND(kSaveWorkspace, &CDockTabCt::OnSaveWorkspace)
    ON_COMMAND(kLoadWorkspace, &CDockTabCt::OnLoadWorkspace)
    ON_COMMAND(kExpandShed, &CDockTabCt::OnExpandShed)
    ON_COMMAND(kCollapseShed, &CDockTabCt::OnCollapseShed)
    ON_COMMAND(kStudioHelp, &CDockTabCt::OnStudioHelp)
    ON_UPDATE_COMMAND_UI(kStudioHelp, &CDockTabCt::OnUpdateEnabled)
    ON_COMMAND(kStudioOptions, &CDockTabCt::OnStudioOptions)
    ON_UPDATE_COMMAND_UI(kStudioOptions, &CDockTabCt::OnUpdateStudioOptions)
    ON_COMMAND(kSelectInLayersTab, &CDockTabCt::OnSelectInLayersTab)
    ON_UPDATE_COMMAND_UI(kSelectInLayersTab, &CDockTabCt::OnUpdateEnabled)
    ON_COMMAND(kAutoAddToPalette, &CDockTabCt::OnAutoAddToPalette)
    ON_UPDATE_COMMAND_UI(kAutoAddToPalette, &CDockTabCt::OnUpdateAutoAddToPalette)
    ON_COMMAND_EX_RANGE(kAddToPalette, kAddToPaletteLinked, &CDockTabCt::OnAddToPalette)
    ON_UPDATE_COMMAND_UI_RANGE(kAddToPalette, kAddToPaletteLinked, &CDockTabCt::OnUpdateAddToPalette)
    ON_COMMAND(kResetBrushPreviews, &CDockTabCt::OnResetBrushPreviews)
    ON_UPDATE_COMMAND_UI(kResetBrushPreviews, &CDockTabCt::OnUpdateEnabled)
    ON_COMMAND_EX_RANGE(kStylesAddCategory, kStylesFindStyle, &CDockTabCt::OnStylesTabCommand)
    ON_UPDATE_COMMAND_UI(kStylesAddSubcategory, &CDockTabCt::OnUpdateStylesSubcategory)
    ON_COMMAND_EX_RANGE(1905, 1929, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI_RANGE(1905, 1929, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX_RANGE(2270, 2274, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI_RANGE(2270, 2274, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX(2323, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI(2323, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX_RANGE(2327, 2333, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI_RANGE(2327, 2333, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX_RANGE(2546, 2550, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI_RANGE(2546, 2550, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX(2741, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI(2741, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX(2905, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI(2905, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX(35186, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI(35186, &CDockTabCt::OnUpdateShowHideTab)
END_MESSAGE_MAP()

int CDockTabCt::PaneOfShowHideCommand(UINT id)
{
    for (const auto& [command, pane] : kStudioTabCommands)
        if (command == id)
            return pane;
    return -1;
}

void CDockTabCt::Install()
{
    CommandTargetSet::SetMaker(CommandTargetSet::FindSlot(QStringLiteral("CDockTabCt")),
                               [] { return std::unique_ptr<CBaseCt>(std::make_unique<CDockTabCt>()); });
}

ApplicationDockFarm* CDockTabCt::farm() const
{
    if (ApplicationDockFarm* own = ApplicationDockFarm::ForWindow(GetView()))
        return own;
    return ApplicationDockFarm::OfMainWindow();
}

namespace {

const OUI::Dock::Field* minimisedField(const VNDockPane& pane)
{
    const OUI::Dock::Shed* shed = pane.GetShed();
    return shed && shed->GetField().IsMinimized() ? &shed->GetField() : nullptr;
}

// A tab the person cannot see though it is shown: docked in an open, expanded shed, in a tab group of the main
// window whose current tab is another's. The tab bars of a main window name each tab's dock in its data.
// Floating tabs, accordions (every page keeps its title) and docks standing alone count as seen, so their
// items toggle as always.
bool behindAnotherTab(const VNDockPane& pane)
{
    const OUI::Dock::Shed* shed = pane.GetShed();
    if (!shed || shed->IsAccordion() || !shed->IsExpanded() || !pane.IsVisible() || shed->GetField().IsMinimized())
        return false;
    const QWidget* widget = pane.GetWidget();
    const QDockWidget* dock = OUI::Dock::Farm::DockHolding(widget);
    const QWidget* window = dock ? dock->parentWidget() : nullptr;
    if (!dock || dock->isFloating() || !window)
        return false;
    const auto id = reinterpret_cast<quintptr>(dock);
    for (const QTabBar* bar : window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible())
            continue;
        for (int tab = 0; tab < bar->count(); ++tab)
            if (bar->tabData(tab).value<quintptr>() == id)
                return bar->currentIndex() != tab;
    }
    return false;
}

} // namespace

BOOL CDockTabCt::OnShowHideTab(UINT id)
{
    const int paneId = PaneOfShowHideCommand(id);
    if (paneId < 0)
        return FALSE;
    ApplicationDockFarm* studio = farm();
    VNDockPane* pane = studio ? studio->FindPane(paneId) : nullptr;
    if (!pane)
        return TRUE;
    // A pane on a minimised side shows only its button in the side's strip: the item opens the side, so that
    // the pane shows whole rather than as a title.
    const OUI::Dock::Field* field = minimisedField(*pane);
    if (field) {
        studio->Minimize(field->GetId(), false, -1);
        if (pane->IsVisible())
            return TRUE;
    }
    // Like a minimised side, a tab behind another in its shed is shown but not seen (a workspace kept from an
    // earlier session may hold it so): the item brings it forward rather than hiding a tab the person cannot see.
    if (behindAnotherTab(*pane)) {
        pane->GetShed()->BringPaneToFront(pane);
        // The shed raises only a dock already in view; a tab's dock is raised to pick its tab.
        if (QDockWidget* dock = studio->GetDockWidget(pane))
            dock->raise();
        pane->MakeContent();
        return TRUE;
    }
    // A tab shown comes in front of its shed, so that the item that showed it is checked. The farm places the
    // docks again as the pane's flag changes.
    const bool show = !pane->IsVisible();
    if (show && pane->GetShed())
        pane->GetShed()->SetFrontPane(pane);
    pane->SetVisible(show, true);
    if (CFrameWnd* frame = studio->GetFrame())
        frame->RecalcLayout(TRUE);
    return TRUE;
}

void CDockTabCt::OnUpdateShowHideTab(CCmdUI* ui)
{
    const int paneId = PaneOfShowHideCommand(ui->m_nID);
    if (paneId < 0) {
        ui->ContinueRouting();
        return;
    }
    ApplicationDockFarm* studio = farm();
    const VNDockPane* pane = studio ? studio->FindPane(paneId) : nullptr;
    // A tab this studio does not hold has nothing to show: its item is greyed rather than silently ignored.
    ui->Enable(pane != nullptr);
    if (ui->m_nID == kPagesTab) {
        const CVantilDoc* document = GetDocument();
        const UINT text = document && document->IsKeyframeAnimation() ? kStoryboardTabText
                          : document && document->IsAnimation()       ? kFramesTabText
                                                                       : kPagesTabText;
        ui->SetText(LoadResString(text));
    }
    // Checked while the person sees the tab: not on a minimised side, not behind another tab.
    ui->SetCheck(pane && pane->IsVisible() && !minimisedField(*pane) && !behindAnotherTab(*pane) ? 1 : 0);
}

void CDockTabCt::OnToggleStudio()
{
    if (ApplicationDockFarm* studio = farm())
        studio->ToggleStudio();
}

void CDockTabCt::OnUpdateToggleStudio(CCmdUI* ui)
{
    ApplicationDockFarm* studio = farm();
    ui->Enable(studio != nullptr);
    ui->SetCheck(studio && !studio->IsStudioHidden() ? 1 : 0);
}

void CDockTabCt::OnResetWorkspace()
{
    if (ApplicationDockFarm* studio = farm())
        studio->ResetLayout();
}

void CDockTabCt::OnSaveWorkspace()
{
    if (ApplicationDockFarm* studio = farm())
        studio->SaveWorkspace();
}

void CDockTabCt::OnLoadWorkspace()
{
    if (ApplicationDockFarm* studio = farm())
        studio->LoadWorkspace();
}

void CDockTabCt::OnExpandShed()
{
    if (ApplicationDockFarm* studio = farm())
        studio->ExpandShed(studio->GetActiveShed());
}

void CDockTabCt::OnCollapseShed()
{
    if (ApplicationDockFarm* studio = farm())
        studio->CollapseShed(studio->GetActiveShed());
}

void CDockTabCt::OnUpdateEnabled(CCmdUI* ui) { ui->Enable(TRUE); }

VNDockPane* CDockTabCt::frontPane() const
{
    ApplicationDockFarm* studio = farm();
    OUI::Dock::Shed* shed = studio ? studio->GetActiveShed() : nullptr;
    return shed ? dynamic_cast<VNDockPane*>(shed->GetShownFrontPane()) : nullptr;
}

void CDockTabCt::OnStudioHelp()
{
    const VNDockPane* pane = frontPane();
    if (const int context = pane ? pane->GetHelpContext() : 0)
        OCWinHelp(static_cast<DWORD>(context), HELP_CONTEXT);
}

CVantilView* CDockTabCt::optionsView() const { return GetActiveVantilView() ? GetActiveVantilView() : GetView(); }

void CDockTabCt::OnStudioOptions()
{
    CVantilView* view = optionsView();
    if (!view)
        return;
    CWnd* mainWindow = AfxGetMainWnd();
    OptionsManager options(view, mainWindow ? mainWindow->GetWidget() : nullptr, OptionsManager::kStudioPage);
    options.DoModal();
}

void CDockTabCt::OnUpdateStudioOptions(CCmdUI* ui) { ui->Enable(optionsView() ? TRUE : FALSE); }

void CDockTabCt::OnSelectInLayersTab()
{
    ApplicationDockFarm* studio = farm();
    auto* layers = studio ? dynamic_cast<LayersPane*>(studio->FindPane(LayersPane::kPaneId)) : nullptr;
    if (!OC_VERIFY(layers))
        return;
    // The rows are chosen where the person can see them: a hidden or covered Layers tab comes forward first.
    if (!layers->IsVisible()) {
        layers->SetVisible(true, true);
        if (CFrameWnd* frame = studio->GetFrame())
            frame->RecalcLayout(TRUE);
    }
    if (OUI::Dock::Shed* shed = layers->GetShed())
        shed->BringPaneToFront(layers);
    layers->MakeContent();
    layers->SelectInLayersTab(true);
}

void CDockTabCt::OnResetBrushPreviews()
{
    // The brushes tab resets its previews itself; without one there is nothing to reset.
    ApplicationDockFarm* studio = farm();
    if (VNDockPane* brushes = studio ? studio->FindPane(kBrushPaneId) : nullptr)
        brushes->SendMessage(WM_COMMAND, WPARAM(kResetBrushPreviews), 0);
}

BOOL CDockTabCt::OnStylesTabCommand(UINT id)
{
    ApplicationDockFarm* studio = farm();
    if (VNDockPane* styles = studio ? studio->FindPane(kStylesPaneId) : nullptr)
        styles->SendMessage(WM_COMMAND, WPARAM(id), 0);
    return TRUE;
}

void CDockTabCt::OnUpdateStylesSubcategory(CCmdUI* ui)
{
    // The styles tab says itself whether a subcategory can be added; without it there is none to add to.
    ApplicationDockFarm* studio = farm();
    VNDockPane* styles = studio ? studio->FindPane(kStylesPaneId) : nullptr;
    if (!styles || !styles->OnCmdMsg(ui->m_nID, CN_UPDATE_COMMAND_UI, ui, nullptr))
        ui->Enable(FALSE);
}

BOOL CDockTabCt::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CBaseCt::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI)
        return FALSE;
    VNDockPane* pane = frontPane();
    CMenu* own = pane ? pane->GetPaneMenu() : nullptr;
    if (!own || !own->GetQMenu() || id == 0 || !CMenu::FindCommand(*own->GetQMenu(), id))
        return FALSE;
    if (handlerInfo)
        return TRUE;
    if (code == CN_COMMAND) {
        pane->SendMessage(WM_COMMAND, WPARAM(id), 0);
        return TRUE;
    }
    // The pane enables its own items; one it leaves alone stays enabled.
    if (!pane->OnCmdMsg(id, code, extra, nullptr))
        static_cast<CCmdUI*>(extra)->Enable(TRUE);
    return TRUE;
}

void CDockTabCt::OnAutoAddToPalette()
{
    CPreferences* preferences = CPreferences::Instance();
    preferences->SetAutoAddPalette(!preferences->GetAutoAddPalette());
}

void CDockTabCt::OnUpdateAutoAddToPalette(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(CPreferences::Instance()->GetAutoAddPalette() ? 1 : 0);
}

ColourPane* CDockTabCt::colourPane() const
{
    ApplicationDockFarm* studio = farm();
    auto* pane = studio ? studio->GetPaneAs<ColourPane>(ColourPane::kPaneId) : nullptr;
    return pane && pane->GetDocument() ? pane : nullptr;
}

BOOL CDockTabCt::OnAddToPalette(UINT)
{
    ColourPane* pane = colourPane();
    if (const OrvexGDI::CColour* colour = pane ? pane->GetCurrentColour() : nullptr)
        pane->AddToDocumentPalette(*colour, false);
    return TRUE;
}

void CDockTabCt::OnUpdateAddToPalette(CCmdUI* ui)
{
    const ColourPane* pane = colourPane();
    ui->Enable(pane && pane->GetCurrentColour() ? TRUE : FALSE);
}
