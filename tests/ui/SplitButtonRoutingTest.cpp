// Split buttons are updated as the entry they run, take over an entry picked from their popup when they sit on a
// tool bar with the adopt flag, and follow the entry an update handler names.
#include <QWidget>

#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XtpSplitButtons.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/CmdUI.h"

#include <gtest/gtest.h>

namespace splitbuttons_test {

constexpr UINT kSplitOwnId = 6100;
constexpr UINT kSplitEntryA = 6101;
constexpr UINT kSplitEntryB = 6102;

// Routes as the command-target base does and notes which handler an update reached, with the id it saw.
class SplitRoutingTarget : public CCmdTarget {
public:
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        return CCmdTarget::OnCmdMsg(XtpSplitButtons::RoutedId(id, code, extra), code, extra, handlerInfo);
    }
    void OnUpdateOwn(CCmdUI* ui) { note(ui, kSplitOwnId, 0); }
    void OnUpdateA(CCmdUI* ui) { note(ui, kSplitEntryA, 1); }
    void OnUpdateB(CCmdUI* ui) { XtpSplitButtons::SetPopupCommand(ui, followId); }
    void OnExecuted(UINT, NMHDR* header, LRESULT*) { XtpSplitButtons::OnControlExecuted(header); }

    UINT reached = 0;
    UINT seenId = 0;
    int followId = 0;

private:
    void note(CCmdUI* ui, UINT handler, int check)
    {
        reached = handler;
        seenId = ui->m_nID;
        ui->SetCheck(check);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SplitRoutingTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(kSplitOwnId, &SplitRoutingTarget::OnUpdateOwn)
    ON_UPDATE_COMMAND_UI(kSplitEntryA, &SplitRoutingTarget::OnUpdateA)
    ON_UPDATE_COMMAND_UI(kSplitEntryB, &SplitRoutingTarget::OnUpdateB)
    ON_NOTIFY_RANGE(XTP_FN_CONTROLEXECUTED, 0, 65535, &SplitRoutingTarget::OnExecuted)
END_MESSAGE_MAP()

// A split button with entries A and B in its popup, on a tool bar or in a menu.
struct SplitButtonBar {
    explicit SplitButtonBar(bool onToolBar)
    {
        CXTPCommandBar& bar = onToolBar ? static_cast<CXTPCommandBar&>(toolBar) : static_cast<CXTPCommandBar&>(menu);
        split = static_cast<CXTPControlPopup*>(bar.GetControls()->Add(std::make_unique<CXTPControlPopup>()));
        split->SetID(int(kSplitOwnId));
        split->SetType(xtpControlSplitButtonPopup);
        entryA = split->GetCommandBar()->GetControls()->Add(xtpControlButton, int(kSplitEntryA));
        entryB = split->GetCommandBar()->GetControls()->Add(xtpControlButton, int(kSplitEntryB));
        entryB->SetIconID(7000);
    }
    CXTPToolBar toolBar;
    CXTPPopupBar menu;
    CXTPControlPopup* split = nullptr;
    CXTPControl* entryA = nullptr;
    CXTPControl* entryB = nullptr;
};

TEST(SplitButtonRouting, ASplitButtonIsUpdatedAsTheEntryItRunsAndKeepsItsOwnIdInTheUpdate)
{
    SplitRoutingTarget target;
    SplitButtonBar bar(true);
    bar.split->UpdateThrough(&target);
    EXPECT_EQ(target.reached, kSplitOwnId);
    EXPECT_EQ(bar.split->GetChecked(), 0);

    bar.split->SetExecuteID(int(kSplitEntryA));
    bar.split->UpdateThrough(&target);
    EXPECT_EQ(target.reached, kSplitEntryA);
    EXPECT_EQ(target.seenId, kSplitOwnId);
    EXPECT_EQ(bar.split->GetChecked(), 1);
}

TEST(SplitButtonRouting, AnEntryPickedFromATopBarSplitButtonWithTheFlagBecomesItsCommand)
{
    struct Case {
        const char* name;
        bool onToolBar;
        DWORD flags;
        int executeId;
        int iconId;
    };
    const Case cases[] = {
        {"tool bar with the flag", true, xtpFlagAdoptLastPicked, int(kSplitEntryB), 7000},
        {"tool bar without the flag", true, xtpFlagUser1, 0, 0},
        {"menu", false, xtpFlagAdoptLastPicked, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitRoutingTarget target;
        SplitButtonBar bar(c.onToolBar);
        bar.split->SetFlags(c.flags);
        bar.entryB->NotifyThrough(&target, XTP_FN_CONTROLEXECUTED);
        EXPECT_EQ(bar.split->GetExecuteID(), c.executeId);
        EXPECT_EQ(bar.split->GetIconID(), c.iconId);
    }
    // A record without a control changes nothing.
    SplitRoutingTarget target;
    NMXTPCONTROL record;
    record.hdr.code = XTP_FN_CONTROLEXECUTED;
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &record.hdr};
    EXPECT_TRUE(target.OnCmdMsg(0, NotifyCmdCode(XTP_FN_CONTROLEXECUTED), &notify, nullptr));
}

TEST(SplitButtonRouting, UpdateHandlersMakeTheButtonShowAnEntryOfItsPopupOnly)
{
    SplitRoutingTarget target;
    SplitButtonBar bar(true);
    bar.split->SetExecuteID(int(kSplitEntryB));
    target.followId = int(kSplitEntryA);
    bar.split->UpdateThrough(&target);
    EXPECT_EQ(bar.split->GetExecuteID(), int(kSplitEntryA));
    EXPECT_EQ(bar.split->GetIconID(), int(kSplitEntryA));

    // An id that is not in the popup leaves the button as it is.
    bar.split->SetExecuteID(int(kSplitEntryB));
    target.followId = 6199;
    bar.split->UpdateThrough(&target);
    EXPECT_EQ(bar.split->GetExecuteID(), int(kSplitEntryB));

    // A plain update (a menu item) is no split button.
    CCmdUI plain;
    plain.m_nID = kSplitEntryB;
    target.followId = int(kSplitEntryA);
    plain.DoUpdate(&target, FALSE);
    EXPECT_EQ(bar.split->GetExecuteID(), int(kSplitEntryB));
}

} // namespace splitbuttons_test
