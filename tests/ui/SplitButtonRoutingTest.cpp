// Split buttons and the lists in popups. Split buttons are updated as the entry they run, take over an entry picked from their popup when they sit on a
// tool bar with the adopt flag, and follow the entry an update handler names.
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QWidget>
#include <QWidgetAction>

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

// A list in a popup shows each of its lines whole or cut with an ellipsis, never behind a scroll bar.
namespace popuplist_test {

namespace {

QListWidget* ShownList(CXTPControlListBox& list)
{
    auto* holder = qobject_cast<QWidgetAction*>(list.GetAction());
    return holder ? qobject_cast<QListWidget*>(holder->defaultWidget()) : nullptr;
}

} // namespace

TEST(PopupListBox, EveryLineIsInSightAndALongOneIsCutWithItsWholeTextInTheTooltip)
{
    const QString longLine = QStringLiteral("Change the Transparency of Several Selected Objects at Once on Page 12");
    struct Case {
        const char* name;
        QStringList lines;
    };
    const Case cases[] = {
        {"short lines", {QStringLiteral("Move"), QStringLiteral("Delete")}},
        {"a long line among short ones", {QStringLiteral("Move"), longLine, QStringLiteral("Delete")}},
        {"long lines only", {longLine, longLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXTPPopupBar popup;
        auto* list = static_cast<CXTPControlListBox*>(popup.GetControls()->Add(std::make_unique<CXTPControlListBox>()));
        list->SetWidth(140);
        list->SetLinesRange(1, 12);
        for (const QString& line : c.lines)
            list->AddString(line);
        // Shown as a person opens it, so that the list has its real size.
        popup.GetMenu()->popup(QPoint(0, 0));

        QListWidget* shown = ShownList(*list);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->count(), c.lines.size());
        EXPECT_GE(shown->width(), 140);
        EXPECT_LE(shown->width(), 280);
        EXPECT_FALSE(shown->horizontalScrollBar()->isVisible());
        const QRect sight = shown->viewport()->rect();
        for (int i = 0; i < shown->count(); ++i) {
            SCOPED_TRACE(i);
            const QListWidgetItem* item = shown->item(i);
            EXPECT_TRUE(sight.contains(shown->visualItemRect(item))) << "a line lies out of sight";
            EXPECT_LE(shown->fontMetrics().horizontalAdvance(item->text()), sight.width());
            const bool cut = item->text() != c.lines[i];
            EXPECT_EQ(item->toolTip(), cut ? c.lines[i] : QString());
            if (cut) {
                EXPECT_LT(item->text().size(), c.lines[i].size());
            }
        }
        popup.GetMenu()->close();
    }
}

} // namespace popuplist_test
