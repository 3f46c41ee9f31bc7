/*
 * Builds small sets of command bars on a main window and checks them through the Qt widgets they
 * make and the messages they send. Most tests share one fixture: its site receives the bars'
 * messages, and makeBars fills two bars, one that may be customised and one that may not. Adding a
 * control asks the site first, triggering its action sends the command back to the site, and an
 * update pass asks a target for each command's state. Tests of saved state save from one set of
 * bars and restore into a second, freshly made one, because restoring works on bars that already
 * exist.
 */
#include "platform/ui/XTPCommandBars.h"

#include "platform/ui/FrameWnd.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/CmdUI.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMainWindow>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// A frame that answers the create-control message for 500 with a label, and records the commands it gets.
class BarsTestSite : public CWnd {
public:
    // Ids in the order the bars asked for them, which is also the order in which the controls were
    // added.
    std::vector<int> asked;
    std::vector<UINT> commands;
    std::vector<LPARAM> contextPoints;   // customise-mode right clicks
    // Each entry is the address of the bar that was reset, carried in lParam.
    std::vector<LPARAM> resets;          // bars that were reset

protected:
    LRESULT OnCustomizeContext(WPARAM, LPARAM lParam)
    {
        contextPoints.push_back(lParam);
        return 0;
    }
    LRESULT OnBarReset(WPARAM, LPARAM lParam)
    {
        resets.push_back(lParam);
        return 0;
    }
    LRESULT OnCreateControl(WPARAM, LPARAM lParam)
    {
        // lParam is the address of a record owned by the sender. Filling in its control supplies
        // the control; leaving that empty, as for all ids but 500, lets the bars make one of the
        // type that was asked for.
        auto* record = reinterpret_cast<XTPCreateControlRecord*>(lParam);
        asked.push_back(record->id);
        if (record->id == 500)
            record->control = CXTPControlFactory::Create("CXTPControlLabel");
        return 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        // TRUE says the command has been handled. The id is in the low word of wParam.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarsTestSite, CWnd)
    ON_MESSAGE(XTPWM_CREATECONTROL, &BarsTestSite::OnCreateControl)
    ON_MESSAGE(XTPWM_CUSTOMIZECONTEXT, &BarsTestSite::OnCustomizeContext)
    ON_MESSAGE(XTPWM_BARRESET, &BarsTestSite::OnBarReset)
END_MESSAGE_MAP()

class CommandBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so the tests can count on
        // a created site.
        ASSERT_TRUE(site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0));
    }

    // Fills a fresh set of bars: "Standard" (customisable) with 100, a split popup 200, a label 500; "Fixed"
    // (not customisable) with 300.
    std::unique_ptr<CXTPCommandBars> makeBars(QMainWindow& window)
    {
        // The bars work on the window and the site for as long as they live. Callers therefore
        // declare the window first, so that the bars are destroyed before it; the site belongs to
        // the fixture and outlasts both.
        auto bars = std::make_unique<CXTPCommandBars>(&window, &site);
        CXTPToolBar* standard = bars->Add(QStringLiteral("Standard"), 59392);
        standard->GetControls()->Add(xtpControlButton, 100);
        standard->GetControls()->Add(xtpControlSplitButtonPopup, 200)->SetBeginGroup(true);
        // Asked for as a button, but the site answers 500 with a label, so the control on the bar
        // is of another type than the one named here.
        standard->GetControls()->Add(xtpControlButton, 500);
        CXTPToolBar* fixed = bars->Add(QStringLiteral("Fixed"), 59402);
        fixed->EnableCustomization(false);
        fixed->GetControls()->Add(xtpControlButton, 300);
        return bars;
    }

    BarsTestSite site;
};

TEST(CommandBarsFactory, UnknownClassesArePlainButtons)
{
    // An unknown class name or a null one gives a plain button, so callers get a control to work
    // with even for a class that was not registered.
    EXPECT_STREQ(CXTPControlFactory::Create("XtpNotBuiltYet")->GetClassName(), "CXTPControlButton");
    EXPECT_EQ(CXTPControlFactory::Create(nullptr)->GetType(), xtpControlButton);
    EXPECT_NE(dynamic_cast<CXTPControlPopup*>(CXTPControlFactory::Create("CXTPControlPopup").get()), nullptr);
    EXPECT_FALSE(CXTPControlFactory::IsRegistered(QStringLiteral("XtpBarsTestControl")));
    // Nothing here takes the registration back, so the name has to be one that no other test
    // expects to be unknown.
    CXTPControlFactory::Register("XtpBarsTestControl", [] {
        auto control = std::make_unique<CXTPControlButton>();
        // The flag only marks the control, so the last check can tell one made by this function
        // from the plain button an unknown name gives.
        control->SetFlags(0x80);
        return control;
    });
    EXPECT_TRUE(CXTPControlFactory::IsRegistered(QStringLiteral("XtpBarsTestControl")));
    EXPECT_EQ(CXTPControlFactory::Create("XtpBarsTestControl")->GetFlags(), 0x80U);
}

TEST_F(CommandBarsTest, ControlsComeFromTheSiteOrArePlainButtons)
{
    QMainWindow window;
    auto bars = makeBars(window);
    EXPECT_EQ(site.asked, (std::vector<int>{100, 200, 500, 300}));
    CXTPToolBar* standard = bars->GetToolBar(59392);
    ASSERT_NE(standard, nullptr);
    ASSERT_EQ(standard->GetControls()->GetCount(), 3);
    // The group before 200 begins with a separator.
    ASSERT_EQ(standard->GetToolBar()->actions().size(), 4);
    // The bar holds 100, separator, 200 and 500: three controls but four actions. Positions among
    // the actions and among the controls differ from here on.
    EXPECT_TRUE(standard->GetToolBar()->actions()[1]->isSeparator());
    EXPECT_EQ(standard->GetControls()->GetAt(2)->GetType(), xtpControlLabel);
    // Qt saves and restores a window's tool bars by object name, so the name is built from the
    // bar's id and not from its title.
    EXPECT_EQ(standard->GetToolBar()->objectName(), QStringLiteral("Bar59392"));
    EXPECT_EQ(standard->GetTitle(), QStringLiteral("Standard"));

    // The split popup: the main part runs the command, the arrow opens the popup bar.
    auto* popup = dynamic_cast<CXTPControlPopup*>(standard->GetControls()->GetAt(1));
    ASSERT_NE(popup, nullptr);
    auto* button = qobject_cast<QToolButton*>(standard->GetToolBar()->widgetForAction(popup->GetAction()));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(popup->GetAction()->menu(), popup->GetCommandBar()->GetMenu());
    // The style is set after the button was made, so it has to reach the existing Qt button.
    popup->SetStyle(xtpButtonIconAndCaption);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    standard->GetControls()->GetAt(0)->GetAction()->trigger();
    popup->GetAction()->trigger();
    EXPECT_EQ(site.commands, (std::vector<UINT>{100, 200}));
    // xtpControlError as the type matches a control of any type. With a real type the control must
    // be of that type: 100 is a button, so the search for a label finds nothing.
    EXPECT_EQ(bars->FindControl(xtpControlError, 300)->GetParent(), bars->GetToolBar(59402));
    EXPECT_EQ(bars->FindControl(xtpControlLabel, 100), nullptr);

    standard->GetControls()->Remove(1);
    // The separator goes with the control it stood before, leaving 2 of the 4 actions.
    EXPECT_EQ(standard->GetToolBar()->actions().size(), 2);
}

TEST_F(CommandBarsTest, AControlTakenOffGoesOnceTheLoopIsBackEvenAfterItsBarsWent)
{
    // A QPointer turns null when its object is deleted, so it shows when the menu really goes.
    QPointer<QMenu> menu;
    {
        QMainWindow window;
        auto bars = makeBars(window);
        CXTPToolBar* standard = bars->GetToolBar(59392);
        auto* popup = dynamic_cast<CXTPControlPopup*>(standard->GetControls()->GetAt(1));
        ASSERT_NE(popup, nullptr);
        popup->GetCommandBar()->GetControls()->Add(xtpControlButton, 101);
        // The drag control is an entry inside the popup, one level below the control that is
        // removed. Removing the popup has to look among its entries too, or the bars would keep
        // pointing at something about to be deleted.
        bars->SetDragControl(popup->GetCommandBar()->GetControls()->GetAt(0));
        menu = popup->GetCommandBar()->GetMenu();
        ASSERT_FALSE(menu.isNull());
        standard->GetControls()->Remove(1);
        // The control leaves the list at once, although the object itself is deleted later; code
        // called from the control's own menu can still finish.
        EXPECT_EQ(standard->GetControls()->GetCount(), 2);
        EXPECT_EQ(bars->GetDragControl(), nullptr) << "an entry of the popup taken off is no drag control";
        EXPECT_FALSE(menu.isNull()) << "the popup stays until the loop is back";
    }
    // The bars and their window are gone; the popup taken off goes now without reaching them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The block above destroyed the bars before this deletion ran, so the deletion must not depend
    // on them.
    EXPECT_TRUE(menu.isNull());
}

TEST_F(CommandBarsTest, SavedStateComesBackAndDamagedStateIsIgnored)
{
    QByteArray state;
    {
        QMainWindow window;
        auto bars = makeBars(window);
        CXTPControls* controls = bars->GetToolBar(59392)->GetControls();
        controls->Remove(0);                                   // the user took Save away
        // After the removal the bar holds 200 and 500; inserting at 0 makes it 400, 200, 500.
        controls->Add(xtpControlButton, 400, QString(), 0);    // and put 400 first
        controls->GetAt(0)->SetStyle(xtpButtonCaption);
        bars->GetToolBar(59402)->GetControls()->Remove(0);     // not customisable: never saved
        state = bars->SaveState();
    }

    const auto idsOf = [](CXTPToolBar* bar) {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetControls()->GetCount(); ++i)
            ids.push_back(bar->GetControls()->GetAt(i)->GetID());
        return ids;
    };
    QByteArray otherVersion = state;
    // Writing to the copy gives it its own bytes, so state stays whole for the good restore below.
    otherVersion[7] = char(otherVersion[7] + 1);   // the format number
    // Nothing at all, a state cut in half, another format number, plain text, and a whole state
    // with one byte too many. The last shows that reading to the end is not enough: nothing may be
    // left over.
    const QByteArray kDamaged[] = {QByteArray(), state.left(state.size() / 2), otherVersion,
                                   QByteArray("not a state at all"), state + QByteArray("x")};
    for (const QByteArray& damaged : kDamaged) {
        SCOPED_TRACE(damaged.size());
        QMainWindow window;
        auto bars = makeBars(window);
        EXPECT_FALSE(bars->RestoreState(damaged));
        // A refused state must leave the bars as they were made, with no part of it applied.
        EXPECT_EQ(idsOf(bars->GetToolBar(59392)), (std::vector<int>{100, 200, 500}));
    }

    QMainWindow window;
    auto bars = makeBars(window);
    ASSERT_TRUE(bars->RestoreState(state));
    EXPECT_EQ(idsOf(bars->GetToolBar(59392)), (std::vector<int>{400, 200, 500}));
    EXPECT_EQ(bars->GetToolBar(59392)->GetControls()->GetAt(0)->GetStyle(), xtpButtonCaption);
    // The group start is stored with 200 and still holds although 400 now stands first.
    EXPECT_TRUE(bars->GetToolBar(59392)->GetControls()->GetAt(1)->GetBeginGroup());
    EXPECT_EQ(bars->GetToolBar(59392)->GetControls()->GetAt(2)->GetType(), xtpControlLabel);
    // Taking 300 off this bar was not saved, so the new set keeps the one it was made with.
    EXPECT_EQ(idsOf(bars->GetToolBar(59402)), (std::vector<int>{300}));
}

TEST_F(CommandBarsTest, InCustomiseModeClicksRunNothingAndTheUsersArrangementCanBeReset)
{
    QMainWindow window;
    window.show();
    auto bars = makeBars(window);
    CXTPToolBar* standard = bars->GetToolBar(59392);
    CXTPToolBar* fixed = bars->GetToolBar(59402);
    // Records the arrangement of this moment as the one Reset goes back to. It has to come after
    // the bar is filled and before the user's changes.
    standard->SetResetControls();
    const auto idsOf = [](CXTPToolBar* bar) {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetControls()->GetCount(); ++i)
            ids.push_back(bar->GetControls()->GetAt(i)->GetID());
        return ids;
    };
    EXPECT_FALSE(fixed->Reset()) << "a bar without recorded controls has nothing to go back to";

    bars->SetCustomizeMode(true);
    CXTPControl* first = standard->GetControls()->GetAt(0);
    QWidget* button = standard->GetToolBar()->widgetForAction(first->GetAction());
    ASSERT_NE(button, nullptr);
    // Press and release go to the button itself, the way a real click arrives; the trigger after
    // them tries the action directly. Neither may reach the site in this mode.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
    first->GetAction()->trigger();
    EXPECT_TRUE(site.commands.empty()) << "nothing runs while the bars are arranged";
    // The press did not run the command, but it did pick the control as the one being arranged.
    EXPECT_EQ(bars->GetDragControl(), first);

    const QPoint at = button->mapToGlobal(QPoint(3, 4));
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &right);
    ASSERT_EQ(site.contextPoints.size(), 1U);
    // The point comes in screen coordinates, x in the low word and y in the high word, each cut to
    // 16 bits.
    EXPECT_EQ(site.contextPoints[0], MAKELPARAM(WORD(at.x()), WORD(at.y())));

    // The user's arrangement: 400 first, 100 gone; the fixed bar takes no change.
    ASSERT_NE(bars->InsertCustomControl(*standard, 400, 0), nullptr);
    EXPECT_TRUE(bars->RemoveCustomControl(*first));
    EXPECT_EQ(bars->GetDragControl(), nullptr) << "the removed control is no longer the drag control";
    // On a bar that may not be customised, inserting gives null and removing gives false, and its
    // controls stay as they were.
    EXPECT_EQ(bars->InsertCustomControl(*fixed, 400), nullptr);
    EXPECT_FALSE(bars->RemoveCustomControl(*fixed->GetControls()->GetAt(0)));
    EXPECT_EQ(idsOf(standard), (std::vector<int>{400, 200, 500}));
    EXPECT_EQ(idsOf(fixed), (std::vector<int>{300}));

    // Goes from 400, 200, 500 back to the recorded 100, 200, 500, with the group start on 200 as
    // well.
    ASSERT_TRUE(standard->Reset());
    EXPECT_EQ(idsOf(standard), (std::vector<int>{100, 200, 500}));
    EXPECT_TRUE(standard->GetControls()->GetAt(1)->GetBeginGroup());
    EXPECT_EQ(standard->GetControls()->GetAt(2)->GetType(), xtpControlLabel) << "made afresh through the site";
    // Exactly one message, carrying the bar that was reset. The refused Reset on the fixed bar
    // sent none.
    EXPECT_EQ(site.resets, (std::vector<LPARAM>{reinterpret_cast<LPARAM>(standard)}));

    bars->SetCustomizeMode(false);
    standard->GetControls()->GetAt(0)->GetAction()->trigger();
    // Only this trigger arrives: what was clicked in customise mode was dropped, not held back for
    // later.
    EXPECT_EQ(site.commands, (std::vector<UINT>{100}));
}

} // namespace

namespace {

// Update handlers for the idle pass: 100 is disabled and hidden, 300 checked; 500 has none.
class BarsUpdateTarget : public CCmdTarget {
public:
    // Counts the handler calls, so a test can tell which commands a pass asked about.
    int passes = 0;
    void OnUpdateHidden(CCmdUI* ui)
    {
        ++passes;
        ui->Enable(FALSE);
        ui->SetVisible(false);
    }
    void OnUpdateChecked(CCmdUI* ui)
    {
        ++passes;
        ui->Enable(TRUE);
        ui->SetCheck(1);
    }
    DECLARE_MESSAGE_MAP()
};

// 301 is on none of the bars that makeBars fills; tests add it where they need a command with a
// handler. 200, 500 and 501 have no entry here.
BEGIN_MESSAGE_MAP(BarsUpdateTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(100, &BarsUpdateTarget::OnUpdateHidden)
    ON_UPDATE_COMMAND_UI(300, &BarsUpdateTarget::OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(301, &BarsUpdateTarget::OnUpdateChecked)
END_MESSAGE_MAP()

} // namespace

TEST_F(CommandBarsTest, TheIdlePassUpdatesTheControlsOfVisibleBarsOnly)
{
    QMainWindow window;
    auto bars = makeBars(window);
    // The bars count as visible only once their window is shown, and a pass skips bars that are
    // not.
    window.show();
    BarsUpdateTarget target;
    bars->UpdateCommandBars(&target);
    CXTPControl* hidden = bars->FindControl(xtpControlError, 100);
    EXPECT_FALSE(hidden->GetAction()->isEnabled());
    EXPECT_FALSE(hidden->GetAction()->isVisible());
    EXPECT_EQ(bars->FindControl(xtpControlError, 300)->GetChecked(), 1);
    // A command nobody handles is disabled.
    CXTPControl* unhandled = bars->GetToolBar(59402)->GetControls()->Add(xtpControlButton, 501);
    // 501 was added after the first pass, so it takes a second one to find that nobody handles it.
    bars->UpdateCommandBars(&target);
    EXPECT_FALSE(unhandled->GetAction()->isEnabled());

    const int passes = target.passes;
    bars->GetToolBar(59402)->SetVisible(false);
    bars->UpdateCommandBars(&target);
    // 100 was hidden by its own handler and is still asked, as its bar is visible; otherwise no
    // handler could show it again. 300 on the hidden bar is not asked, which makes the difference
    // 1 and not 2.
    EXPECT_EQ(target.passes, passes + 1) << "only the visible bar's 100 is asked";
}

// A label is no command: without a handler of its own it looks as the field after it, greyed only with it.
TEST_F(CommandBarsTest, ALabelWithoutAHandlerLooksAsTheFieldItNames)
{
    QMainWindow window;
    auto bars = makeBars(window);
    window.show();
    BarsUpdateTarget target;
    CXTPControl* label = bars->FindControl(xtpControlError, 500);
    ASSERT_EQ(label->GetType(), xtpControlLabel);
    CXTPControls& controls = *bars->GetToolBar(59392)->GetControls();
    // 301 has a handler that enables it; 501 has none and is disabled by the pass.
    for (const auto& [field, enabled] : {std::pair{301, true}, std::pair{501, false}}) {
        SCOPED_TRACE(field);
        // Add without a position appends, and the label 500 is the last control on this bar, so
        // the new field stands directly after it.
        CXTPControl* named = controls.Add(xtpControlButton, field);
        bars->UpdateCommandBars(&target);
        EXPECT_EQ(named->GetEnabled(), enabled);
        EXPECT_EQ(label->GetEnabled(), enabled);
        // Takes the field off again, so the next one also comes right after the label.
        controls.Remove(controls.GetCount() - 1);
    }
}

TEST_F(CommandBarsTest, APopupUpdatesItsEntriesThroughTheSiteAsItOpens)
{
    QMainWindow window;
    auto bars = makeBars(window);
    auto* popup = dynamic_cast<CXTPControlPopup*>(bars->FindControl(xtpControlError, 200));
    ASSERT_NE(popup, nullptr);
    CXTPControl* entry = popup->GetCommandBar()->GetControls()->Add(xtpControlButton, 301);
    ASSERT_TRUE(entry->GetAction()->isEnabled());
    // Sends the signal a menu gives just before it shows, so the entries are updated without
    // opening a window. This update goes to the site, not to a target handed in by the test.
    emit popup->GetCommandBar()->GetMenu()->aboutToShow();
    // The site has no handler for 301.
    EXPECT_FALSE(entry->GetAction()->isEnabled());
}

TEST(PopupToolBar, ItsButtonsFollowItsVisibleControlsWhenShown)
{
    CXTPPopupToolBar bar(2);
    CXTPControls* controls = bar.GetControls();
    for (const int id : {601, 602, 603})
        controls->Add(xtpControlButton, id);
    QWidget* grid = bar.GetWidget();
    // Collects the buttons anew at each call, as the bar may replace them. Each is known by its
    // default action, which ties it to its control.
    const auto buttons = [grid] {
        std::vector<QAction*> shown;
        for (const QToolButton* button : grid->findChildren<QToolButton*>())
            shown.push_back(button->defaultAction());
        return shown;
    };
    QMenu* menu = bar.GetMenu();
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(buttons().size(), 3u);
    // Changes while shown show at once; those made while hidden by the next showing.
    controls->GetAt(1)->SetVisible(false);
    // Changes made while the popup is shown take effect through posted events, so these are
    // delivered before the buttons are read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(buttons(), (std::vector<QAction*>{controls->GetAt(0)->GetAction(), controls->GetAt(2)->GetAction()}));
    menu->hide();
    controls->Add(xtpControlButton, 604);
    controls->GetAt(1)->SetVisible(true);
    menu->popup(QPoint(0, 0));
    // 601, 602, 603 and the new 604: both changes made while hidden show at the next opening
    // without any event being delivered by hand.
    EXPECT_EQ(buttons().size(), 4u);
}

namespace {

// What a set of bars shows of its state: each bar's id, title, kind and controls, and the two tip switches.
struct BarsStateView {
    struct Bar {
        UINT id;
        QString title;
        bool builtIn;
        std::vector<int> controls;
        // Runs alongside controls, with an empty string where the user gave no name.
        std::vector<QString> captions;   // the user's
        // Compares all members in turn, so the order of the bars and of their controls counts too.
        bool operator==(const Bar&) const = default;
    };
    std::vector<Bar> bars;
    bool tips;
    bool shortcuts;
    bool operator==(const BarsStateView&) const = default;
};

BarsStateView ViewOfBars(const CXTPCommandBars& bars)
{
    BarsStateView view{{}, bars.GetShowTooltips(), bars.GetShowShortcutsInTooltips()};
    for (int b = 0; b < bars.GetCount(); ++b) {
        CXTPToolBar* bar = bars.GetAt(b);
        BarsStateView::Bar shown{bar->GetBarID(), bar->GetTitle(), bar->IsBuiltIn(), {}, {}};
        for (int i = 0; i < bar->GetControls()->GetCount(); ++i) {
            shown.controls.push_back(bar->GetControls()->GetAt(i)->GetID());
            // Takes the user's caption and not the one shown, which could be the program's own and
            // would say nothing about what was saved.
            shown.captions.push_back(bar->GetControls()->GetAt(i)->GetCustomCaption());
        }
        view.bars.push_back(shown);
    }
    return view;
}

// GoogleTest finds this function by its name and prints the view with it when a comparison fails;
// without it the message would show raw bytes.
void PrintTo(const BarsStateView& view, std::ostream* os)
{
    *os << "tips " << view.tips << " keys " << view.shortcuts;
    for (const BarsStateView::Bar& bar : view.bars) {
        *os << " | " << bar.id << ' ' << bar.title.toStdString() << (bar.builtIn ? " built-in:" : " user:");
        for (const int id : bar.controls)
            *os << ' ' << id;
    }
}

} // namespace

TEST_F(CommandBarsTest, TheUsersBarsAndTipSwitchesComeBackWithTheState)
{
    struct Case {
        const char* name;
        std::function<void(CXTPCommandBars&)> change;
    };
    // The first row changes nothing and is the baseline: a plain save and restore must already
    // give the same view.
    const Case kCases[] = {
        {"as made", [](CXTPCommandBars&) {}},
        {"tips off", [](CXTPCommandBars& bars) { bars.SetShowTooltips(false); }},
        {"keys off in tips", [](CXTPCommandBars& bars) { bars.SetShowShortcutsInTooltips(false); }},
        {"a user bar with commands",
         [](CXTPCommandBars& bars) {
             CXTPToolBar* mine = bars.AddUserToolBar(QStringLiteral("Mine"));
             // 100 stands on the Standard bar as well; a command may be on several bars at once.
             bars.InsertCustomControl(*mine, 100);
             bars.InsertCustomControl(*mine, 400);
         }},
        {"a button the user named",
         [](CXTPCommandBars& bars) {
             bars.GetToolBar(59392)->GetControls()->GetAt(0)->SetCustomCaption(QStringLiteral("Keep"));
         }},
        {"two user bars, the first renamed, one deleted",
         [](CXTPCommandBars& bars) {
             // The middle one of three user bars is removed, which leaves a gap in the ids. The
             // restored bars must still have the ids of the saved ones, as the view compares them.
             bars.AddUserToolBar(QStringLiteral("First"))->SetTitle(QStringLiteral("Renamed"));
             CXTPToolBar* gone = bars.AddUserToolBar(QStringLiteral("Gone"));
             bars.AddUserToolBar(QStringLiteral("Third"));
             ASSERT_TRUE(bars.Remove(gone));
         }},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        QByteArray state;
        BarsStateView before;
        {
            QMainWindow window;
            auto bars = makeBars(window);
            row.change(*bars);
            before = ViewOfBars(*bars);
            // The first window and its bars are gone at the end of this block, so everything
            // restored below comes from the saved bytes.
            state = bars->SaveState();
        }
        QMainWindow window;
        auto bars = makeBars(window);
        ASSERT_TRUE(bars->RestoreState(state));
        // Compares with the view taken before saving, so each row needs no expected values of its
        // own.
        EXPECT_EQ(ViewOfBars(*bars), before);
        for (const BarsStateView::Bar& bar : before.bars) {
            for (std::size_t i = 0; i < bar.captions.size(); ++i) {
                // Only captions the user set are compared with the one shown. The view proves that
                // they were stored; this proves that they are in use.
                if (!bar.captions[i].isEmpty())
                    EXPECT_EQ(bars->GetToolBar(bar.id)->GetControls()->GetAt(int(i))->GetCaption(), bar.captions[i]);
            }
        }
        // The user's bars are the frame's tool bars again, under the names the frame's state finds them by.
        for (int b = 0; b < bars->GetCount(); ++b)
            EXPECT_EQ(window.toolBarArea(bars->GetAt(b)->GetToolBar()), Qt::TopToolBarArea);
    }
}

TEST_F(CommandBarsTest, UserBarsTakeFreeIdsAndOnlyBarsOfTheSetAreRemoved)
{
    QMainWindow window;
    auto bars = makeBars(window);
    EXPECT_TRUE(bars->GetToolBar(59392)->IsBuiltIn());
    CXTPToolBar* first = bars->AddUserToolBar(QStringLiteral("A"));
    // Asks for an id that the first user bar already has and gets the next free one instead of
    // failing.
    CXTPToolBar* second = bars->AddUserToolBar(QStringLiteral("B"), CXTPCommandBars::kFirstUserBarId);
    EXPECT_EQ(first->GetBarID(), CXTPCommandBars::kFirstUserBarId);
    EXPECT_EQ(second->GetBarID(), CXTPCommandBars::kFirstUserBarId + 1) << "a taken id is not given twice";
    EXPECT_FALSE(first->IsBuiltIn());
    EXPECT_TRUE(first->IsCustomizable());

    QPointer<QToolBar> widget = first->GetToolBar();
    bars->SetDragControl(bars->InsertCustomControl(*first, 100));
    ASSERT_TRUE(bars->Remove(first));
    // The bar's widget is gone as soon as Remove returns, with no event loop in between, unlike
    // the popup control in the test above.
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(bars->GetDragControl(), nullptr) << "the drag control went with its bar";
    // Standard is 0 and Fixed is 1, so with A gone B moves up from 3 to 2.
    EXPECT_EQ(bars->IndexOf(second), 2);

    QMainWindow otherWindow;
    auto other = makeBars(otherWindow);
    // A bar of another set is refused, as is null, and the count of 3 shows that neither call
    // removed anything.
    EXPECT_FALSE(bars->Remove(other->GetAt(0)));
    EXPECT_FALSE(bars->Remove(nullptr));
    EXPECT_EQ(bars->GetCount(), 3);
}

TEST_F(CommandBarsTest, TipsFollowTheTwoSwitches)
{
    QMainWindow window;
    auto bars = makeBars(window);
    CXTPControl* control = bars->FindControl(xtpControlError, 100);
    control->SetCaption(QStringLiteral("&Save"));
    // The ampersand only marks the shortcut letter and is left out of the tip.
    EXPECT_EQ(bars->TooltipText(*control), QStringLiteral("Save")) << "a command without keys shows its name";

    // An empty entry closes each table, as no length is passed along with them.
    static const OrvexACC::AcceleratorDef kTipKeyDefs[] = {{100, "ID_SAVE", 100, 0}, {}};
    static const OrvexACC::SubContextDef kTipKeyGroups[] = {{1, kTipKeyDefs}, {}};
    OrvexACC::ContextDef context(1, 0, -1, kTipKeyGroups, -1, nullptr, 0, false);
    context.FindAcceleratorByCommand(100)->AddDefaultKey('S', OrvexACC::kCtrl);
    // The accelerators are installed for the whole program and refer to the local context, so they
    // must be uninstalled before this test returns.
    OrvexACC::InitAccelerators({&context}, nullptr, false);
    struct Row {
        bool tips;
        bool keys;
        const char* shown;
    };
    // The first switch decides whether there is a tip at all; the second only adds the keys. With
    // tips off the text is empty even though keys are on.
    for (const Row& row : {Row{true, true, "Save (Ctrl+S)"}, Row{true, false, "Save"}, Row{false, true, ""}}) {
        bars->SetShowTooltips(row.tips);
        bars->SetShowShortcutsInTooltips(row.keys);
        EXPECT_EQ(bars->TooltipText(*control), QString::fromLatin1(row.shown));
    }
    OrvexACC::UninstallAccelerators();
}

TEST_F(CommandBarsTest, AUsersCaptionStaysOverTheProgramsUntilCleared)
{
    QMainWindow window;
    auto bars = makeBars(window);
    CXTPControl* control = bars->FindControl(xtpControlError, 100);
    control->SetCaption(QStringLiteral("Save"));
    control->SetCustomCaption(QStringLiteral("Keep it"));
    // The program's caption is still taken in underneath while the user's stays in front. Clearing
    // the user's therefore brings out "Save Now" and not the older "Save".
    control->SetCaption(QStringLiteral("Save Now"));   // an update pass retitles the command
    EXPECT_EQ(control->GetCaption(), QStringLiteral("Keep it"));
    control->SetCustomCaption(QString());
    EXPECT_EQ(control->GetCaption(), QStringLiteral("Save Now"));
}

namespace {

// Drops what data carries on widget at point (in widget's coordinates); whether the drop was taken.
bool DropOn(QWidget& widget, QPoint at, const QMimeData& data)
{
    // A drop begins with an enter event, in which the widget says whether it takes this data. Both
    // events only point to data, so the caller must keep it alive during the call.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    // Taking just one of the two is not enough: in a real drag, a widget that refuses the enter
    // gets no drop.
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

// A menu of the user's own: dropped on a bar while the bars are arranged, it takes the commands dropped into it
// where they land, runs them once the arranging is over, and comes back with the bars' state.
TEST_F(CommandBarsTest, AUsersMenuTakesDroppedCommandsRunsThemAndComesBackWithTheState)
{
    QByteArray state;
    {
        QMainWindow window;
        window.show();
        auto bars = makeBars(window);
        CXTPToolBar* standard = bars->GetToolBar(59392);
        QToolBar* bar = standard->GetToolBar();
        QApplication::processEvents();   // the bar lays its buttons out
        bars->SetCustomizeMode(true);
        // Gives the middle of a button in the bar's coordinates, worked out at each call because
        // the buttons move when the menu is added.
        const auto buttonAt = [&](int index) {
            return bar->widgetForAction(standard->GetControls()->GetAt(index)->GetAction())->geometry().center();
        };
        const std::unique_ptr<QMimeData> newMenu(CXTPCommandBars::NewMenuDragData(QStringLiteral("Mine"), {}));
        // Dropped on the second button, 200, the new menu lands before it, at index 1, and 200
        // moves to index 2.
        ASSERT_TRUE(DropOn(*bar, buttonAt(1), *newMenu));
        ASSERT_EQ(standard->GetControls()->GetCount(), 4);
        // Lets the bar lay out the new button, whose place is needed for the next drag.
        QApplication::processEvents();
        CXTPControl* made = standard->GetControls()->GetAt(1);
        ASSERT_TRUE(CXTPCommandBars::IsCustomMenu(*made));
        EXPECT_EQ(made->GetCaption(), QStringLiteral("Mine"));
        // The cast relies on the IsCustomMenu check above, which has already stopped the test for
        // any other control.
        auto& menu = static_cast<CXTPControlPopup&>(*made);
        QMenu* popup = menu.GetCommandBar()->GetMenu();
        ASSERT_NE(popup, nullptr);

        // A command held over the menu's button opens the menu; one dropped in it lands before the entry under it.
        const std::unique_ptr<QMimeData> save(CXTPCommandBars::NewCommandDragData(100));
        // Only an enter, without a drop: hovering must open the menu and leave the bar's controls
        // unchanged.
        QDragEnterEvent over(buttonAt(1), Qt::CopyAction, save.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &over);
        EXPECT_TRUE(popup->isVisible());
        ASSERT_TRUE(DropOn(*popup, QPoint(4, 4), *save));
        const std::unique_ptr<QMimeData> other(CXTPCommandBars::NewCommandDragData(300));
        ASSERT_TRUE(DropOn(*popup, popup->actionGeometry(menu.GetCommandBar()->GetControls()->GetAt(0)->GetAction()).center(),
                           *other));
        // 100 went into the empty menu first; 300 was dropped on the middle of it and so took the
        // place before it.
        EXPECT_EQ(CXTPCommandBars::GetMenuEntries(menu), (std::vector<int>{300, 100}));
        popup->hide();
        // A menu is no place for a menu.
        EXPECT_FALSE(DropOn(*popup, QPoint(4, 4), *newMenu));

        bars->SetCustomizeMode(false);
        // Index 1 is 100, as 300 is first. The drops themselves ran nothing, so this is the only
        // command the site has received.
        menu.GetCommandBar()->GetControls()->GetAt(1)->GetAction()->trigger();
        EXPECT_EQ(site.commands, (std::vector<UINT>{100}));
        // Starts a group inside the menu, and the next line starts one for the menu on its bar.
        // These are two separate marks, and both have to be saved.
        menu.GetCommandBar()->GetControls()->GetAt(1)->SetBeginGroup(true);
        made->SetBeginGroup(true);
        state = bars->SaveState();
    }

    QMainWindow window;
    auto bars = makeBars(window);
    ASSERT_TRUE(bars->RestoreState(state));
    CXTPControls* controls = bars->GetToolBar(59392)->GetControls();
    ASSERT_EQ(controls->GetCount(), 4);
    CXTPControl* back = controls->GetAt(1);
    ASSERT_TRUE(CXTPCommandBars::IsCustomMenu(*back));
    EXPECT_EQ(back->GetCaption(), QStringLiteral("Mine"));
    EXPECT_TRUE(back->GetBeginGroup());
    // The 0 stands for the separator before 100. It comes from the group start set after the
    // earlier check, which therefore read just 300 and 100.
    EXPECT_EQ(CXTPCommandBars::GetMenuEntries(static_cast<CXTPControlPopup&>(*back)), (std::vector<int>{300, 0, 100}));
    // The program's own popup still follows the user's menu, so the restore kept the place where
    // the menu was dropped.
    EXPECT_EQ(controls->GetAt(2)->GetID(), 200);
}
