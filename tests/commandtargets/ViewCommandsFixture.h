#pragma once
// A drawing view on a small project, for the tests of the view, tool, undo, page and help commands: commands and
// update passes go through the view's own routing (current tool, then its targets from the last registered).
#include "commandtargets/BaseCt.h"
#include "commandtargets/ToolCt.h"
#include "platform/uicore/CmdUI.h"
#include "support/ProjectViewFixture.h"
#include "tools/BaseMt.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace viewcommands_test {

// What one update pass asked for.
struct UpdateState {
    std::optional<bool> enabled;
    std::optional<int> check;
    std::optional<QString> text;
};

struct CommandView : projectview_test::ProjectView {
    // A project of spreadCount spreads of one 10 by 8 inch page each, in an 800 by 600 view.
    explicit CommandView(int spreadCount = 1) : ProjectView(spreadCount) {}
    ~CommandView() { CToolCt::SetShiftSource({}); }

    template <class Target>
    Target* Add(std::unique_ptr<Target> target)
    {
        Target* added = target.get();
        view->AddCommandTarget(std::move(target));
        return added;
    }
    // Runs the command through the view's routing; whether a handler took it.
    bool Run(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    UpdateState Update(UINT id)
    {
        CCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(view.get(), FALSE);
        return {ui.GetRequestedEnable(), ui.GetRequestedCheck(), ui.GetRequestedText()};
    }
    CToolCt& Tools() const { return *CToolCt::FromView(*view); }
    QString Current() const { return view->GetMouseTool() ? view->GetMouseTool()->GetToolClassName() : QString(); }
    static QString NameOf(const CBaseMt* tool) { return tool ? tool->GetToolClassName() : QString(); }
    // A square object on the spread's current layer, selected when asked.
    CPtr<CBaseDo> AddSquare(int spread = 0, bool select = true, int left = 72000, int size = 72000)
    {
        return AddRectangle(CRect(left, left, left + size, left + size), spread, select);
    }
    void HoldShift(bool held)
    {
        CToolCt::SetShiftSource([held] { return held; });
    }
};

} // namespace viewcommands_test
