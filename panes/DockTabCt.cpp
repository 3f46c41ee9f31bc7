#include "panes/DockTabCt.h"

#include "commandtargets/CommandTargetSet.h"
#include "document/VantilDoc.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/VNDockPane.h"
#include "platform/common/OCResString.h"
#include "platform/ui/FrameWnd.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

#include <array>
#include <utility>

namespace {

constexpr UINT kToggleStudio = 1896;
constexpr UINT kResetWorkspace = 1852;
constexpr UINT kSaveWorkspace = 1853;
constexpr UINT kLoadWorkspace = 1854;
constexpr UINT kExpandShed = 1911;
constexpr UINT kCollapseShed = 33676;
// The page strip's item names the strip after the kind of project.
constexpr UINT kPagesTab = 2323;
constexpr UINT kPagesTabText = 2630;
constexpr UINT kFramesTabText = 2631;
constexpr UINT kStoryboardTabText = 2632;

// Show/hide command → pane id.
constexpr std::array<std::pair<UINT, int>, 23> kStudioTabCommands = {{
    {1905, 0},  {1906, 1},  {1907, 2},  {1908, 3},  {1910, 4},  {1914, 5},  {1913, 6},  {1915, 7},
    {1916, 8},  {1917, 9},  {2741, 10}, {1919, 11}, {1929, 12}, {2323, 13}, {2546, 14}, {2549, 15},
    {2547, 16}, {2550, 17}, {1918, 18}, {2905, 19}, {35186, 20}, {2270, 23}, {2274, 31},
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
    ON_COMMAND_EX_RANGE(1905, 1929, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI_RANGE(1905, 1929, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX_RANGE(2270, 2274, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI_RANGE(2270, 2274, &CDockTabCt::OnUpdateShowHideTab)
    ON_COMMAND_EX(2323, &CDockTabCt::OnShowHideTab)
    ON_UPDATE_COMMAND_UI(2323, &CDockTabCt::OnUpdateShowHideTab)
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

BOOL CDockTabCt::OnShowHideTab(UINT id)
{
    const int paneId = PaneOfShowHideCommand(id);
    if (paneId < 0)
        return FALSE;
    ApplicationDockFarm* studio = farm();
    VNDockPane* pane = studio ? studio->FindPane(paneId) : nullptr;
    if (!pane)
        return TRUE;
    // The farm places the docks again as the pane's flag changes.
    pane->SetVisible(!pane->IsVisible(), true);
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
    ui->Enable(TRUE);
    if (ui->m_nID == kPagesTab) {
        const CVantilDoc* document = GetDocument();
        const UINT text = document && document->IsKeyframeAnimation() ? kStoryboardTabText
                          : document && document->IsAnimation()       ? kFramesTabText
                                                                       : kPagesTabText;
        ui->SetText(LoadResString(text));
    }
    ApplicationDockFarm* studio = farm();
    if (const VNDockPane* pane = studio ? studio->FindPane(paneId) : nullptr)
        ui->SetCheck(pane->IsVisible() ? 1 : 0);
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
