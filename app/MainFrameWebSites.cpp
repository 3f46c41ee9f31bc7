// The main window's web-site entries: the links the user's "WebSites" list names take the place of the menus'
// and bars' two placeholders, sites under 2774 and help pages under 2775, each as command 8069 + its index.
#include "app/Application.h"
#include "app/MainFrame.h"

#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace {

struct WebSiteEntry {
    UINT id;
    const Application::WebSiteLink* link;
};

const std::vector<Application::WebSiteLink>* WebSiteLinksOfApp()
{
    const auto* app = dynamic_cast<const Application*>(AfxGetApp());
    return app ? &app->GetWebSiteLinks() : nullptr;
}

// Only the first eleven links have a command that opens them.
std::vector<WebSiteEntry> WebSiteEntriesOfKind(bool help)
{
    std::vector<WebSiteEntry> entries;
    const auto* links = WebSiteLinksOfApp();
    if (!links)
        return entries;
    const size_t usable = std::min(links->size(), size_t(CMainFrame::kLastWebSiteEntry - CMainFrame::kFirstWebSiteEntry + 1));
    for (size_t i = 0; i < usable; ++i) {
        if ((*links)[i].isHelp == help)
            entries.push_back({CMainFrame::kFirstWebSiteEntry + UINT(i), &(*links)[i]});
    }
    return entries;
}

} // namespace

void CMainFrame::OnUpdateWebSitePlaceholder(CCmdUI* ui)
{
    ui->Enable(FALSE);
    const std::vector<WebSiteEntry> entries = WebSiteEntriesOfKind(ui->m_nID == kWebHelpPlaceholder);
    if (QAction* placeholder = CMenu::ActionOf(ui)) {
        QMenu* menu = CMenu::MenuOf(*placeholder);
        if (!menu)
            return;
        for (const WebSiteEntry& entry : entries) {
            auto* action = new QAction(entry.link->keyName, menu);
            CMenu::SetCommandId(*action, entry.id);
            action->setStatusTip(entry.link->hint);
            action->setToolTip(entry.link->radioHint);
            menu->insertAction(placeholder, action);
            const UINT id = entry.id;
            QObject::connect(action, &QAction::triggered, action, [this, id] { SendMessage(WM_COMMAND, id, 0); });
        }
        // The pass that updates it is still walking the menu: the placeholder goes once it has finished.
        placeholder->setVisible(false);
        placeholder->deleteLater();
        return;
    }
    CXTPControl* placeholder = CXTPControl::FromUI(ui);
    CXTPCommandBar* bar = placeholder ? placeholder->GetParent() : nullptr;
    if (!bar || !placeholder->IsVisible())
        return;
    CXTPControls& controls = *bar->GetControls();
    int at = -1;
    for (int i = 0; i < controls.GetCount(); ++i) {
        if (controls.GetAt(i) == placeholder)
            at = i;
    }
    if (at < 0)
        return;
    bool first = true;
    for (const WebSiteEntry& entry : entries) {
        CXTPControl* button = controls.Add(xtpControlButton, int(entry.id), QString(), at++);
        if (!button)
            continue;
        button->SetCaption(entry.link->keyName);
        button->SetDescription(entry.link->hint);
        button->SetTooltip(entry.link->radioHint);
        button->SetFlags(8);
        button->SetStyle(xtpButtonIconAndCaption);
        button->SetBeginGroup(first && placeholder->GetBeginGroup());
        first = false;
    }
    // Hidden rather than removed: the idle pass is walking this bar's controls.
    placeholder->SetVisible(false);
}

void CMainFrame::GetMessageString(UINT id, QString& message) const
{
    const auto* links = WebSiteLinksOfApp();
    if (links && id >= kFirstWebSiteEntry && id <= kLastWebSiteEntry && id - kFirstWebSiteEntry < links->size()) {
        message = (*links)[id - kFirstWebSiteEntry].hint;
        return;
    }
    CXTPMDIFrameWnd::GetMessageString(id, message);
}
