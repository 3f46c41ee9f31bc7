// The developer menus of the main window: panes of the regression harness, and the content and animation
// helpers that the "wizard" switch turns on.
#include "app/Application.h"
#include "app/MainFrame.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/VNDockPane.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/CmdUI.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <initializer_list>
#include <utility>

namespace {

// Marks the menu-bar entries that are added at run time and replaced on every rebuild.
constexpr const char* kDeveloperMenuProperty = "mivoraDeveloperMenu";

using DeveloperEntry = std::pair<UINT, const char*>;

// Each action sends its id to the frame as WM_COMMAND, so a choice here takes the same route as
// any other command message. The menu is the context of both connections, which therefore end when
// it is deleted; the frame is captured by reference and must outlive the menu.
void developerAddEntries(QMenu& menu, CMainFrame& frame, std::initializer_list<DeveloperEntry> entries)
{
    for (const auto& [id, caption] : entries) {
        QAction* action = menu.addAction(QCoreApplication::translate("CMainFrame", caption));
        CMenu::SetCommandId(*action, id);
        // The id is copied into the lambda because the loop's binding is gone by the time the
        // action fires.
        QObject::connect(action, &QAction::triggered, &menu,
                         [&frame, command = id] { frame.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), 0), 0); });
    }
    // The entries are enabled and checked as the menu opens, like those of the menu bar's own menus.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &frame] { CMenu::UpdateCommands(menu, frame); });
}

QMenu* developerAddMenu(QMenuBar& bar, const char* caption)
{
    auto* menu = new QMenu(QCoreApplication::translate("CMainFrame", caption), &bar);
    // The mark sits on the menu's action, not the menu, because the rebuild searches the bar's
    // actions.
    menu->menuAction()->setProperty(kDeveloperMenuProperty, true);
    bar.addMenu(menu);
    return menu;
}

} // namespace

// Earlier developer menus are taken out before new ones go in, so repeated calls leave no
// duplicates, and a call with both switches false just clears them.
void CMainFrame::AddDeveloperMenus(bool regression, bool wizard)
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return;
    QMenuBar* bar = window->menuBar();
    // actions() returns a list of its own, so removing from the bar does not upset the loop.
    for (QAction* action : bar->actions()) {
        if (action->property(kDeveloperMenuProperty).toBool()) {
            bar->removeAction(action);
            // removeAction only detaches the entry, and the bar still owns the menu. Deletion
            // waits for the event loop, so a menu whose signal is still being handled stays valid
            // until then.
            if (QMenu* menu = action->menu())
                menu->deleteLater();
        }
    }
    if (regression) {
        QMenu* menu = developerAddMenu(*bar, "Regression");
        developerAddEntries(*menu, *this, {{2623, "Regression Tab"}, {2672, "Regression Record Tab"}});
    }
    if (!wizard)
        return;
    QMenu* menu = developerAddMenu(*bar, "Wizard");
    QMenu* content = menu->addMenu(QCoreApplication::translate("CMainFrame", "Content Tools"));
    // Entries are connected per sub-menu, so each updates its own commands on opening. The
    // sub-menus are children of the Wizard menu and are deleted with it.
    developerAddEntries(*content, *this,
                        {{3054, "Create Bravane Shop Graphics"},
                         {3055, "Export Bravane Xml"},
                         {3056, "Export Bravane Tags Xml"},
                         {3057, "Export Bravane Tags Csv"},
                         {3058, "Export Bravane Streamed Previews"}});
    QMenu* animation = menu->addMenu(QCoreApplication::translate("CMainFrame", "Animation Tools"));
    developerAddEntries(*animation, *this,
                        {{40049, "Create Animation Xml File"},
                         {40048, "Place Animation File"},
                         {40046, "Convert Group to Instruction"},
                         {40047, "Attach an instruction"},
                         {40045, "Toggle instruction mode"}});
    QMenu* batch = menu->addMenu(QCoreApplication::translate("CMainFrame", "Batch Tools"));
    developerAddEntries(*batch, *this,
                        {{2833, "Resave Folder..."}, {2830, "Resave Portfolio"}, {2863, "Convert Galleries"},
                         {2948, "Add Bitmap Category..."}, {2946, "Import Graphic Styles..."}});
}

void CMainFrame::AddDeveloperMenus()
{
    const auto* app = dynamic_cast<const Application*>(AfxGetApp());
    if (!app)
        return;
    AddDeveloperMenus(app->GetCommandLine().m_bRegression, app->GetCommandLine().m_bWizard);
}

namespace {

// The regression pane a show/hide command stands for: 21 for 2623, 22 for 2672.
VNDockPane* developerRegressionPane(UINT command)
{
    ApplicationDockFarm* farm = ApplicationDockFarm::OfMainWindow();
    if (!farm)
        return nullptr;
    // Any id other than 2672 gives pane 21, so a further pane needs a case of its own here.
    return farm->FindPane(command == 2672 ? 22 : 21);
}

} // namespace

void CMainFrame::OnToggleRegressionPane(UINT id)
{
    VNDockPane* pane = developerRegressionPane(id);
    if (!pane)
        return;
    pane->SetVisible(!pane->IsVisible(), true);
    RecalcLayout(TRUE);
}

// With no dock farm or pane, the entry's check mark is left as it was.
void CMainFrame::OnUpdateRegressionPane(CCmdUI* ui)
{
    if (const VNDockPane* pane = developerRegressionPane(ui->m_nID))
        ui->SetCheck(pane->IsVisible() ? 1 : 0);
}

// Unlike the toggle, this never hides the pane: if 2623's pane is already visible, it returns
// without a new layout.
void CMainFrame::OnShowRegressionPane()
{
    VNDockPane* pane = developerRegressionPane(2623);
    if (!pane || pane->IsVisible())
        return;
    pane->SetVisible(true, true);
    RecalcLayout(TRUE);
}
