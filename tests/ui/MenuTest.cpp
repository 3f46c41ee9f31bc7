/*
 * Loads menus from a small tab-separated text, installs them as the bar of a window or tracks them
 * as popups, and checks what becomes of their commands. Choosing an item sends its id through the
 * message map of a target, which records what ran. Opening a menu triggers an update pass that
 * asks the same target which items to enable, check or retitle, and also brings in accelerator
 * keys and recent files. Most tests emit aboutToShow to run that pass without showing a menu, so
 * state changed in a target counts from the next emit on.
 */
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/Wnd.h"

#include "platform/common/RecentFileList.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/CmdUI.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <vector>

namespace {

// A small bar: File with a command, a sub-menu and the recent files; Edit with three commands.
const char* const kMenuTestResource =
    "# a comment\n"
    "menu\t&File\n"
    "item\t101\t&Open\n"
    "separator\n"
    "menu\t&More\n"
    "item\t104\tDeep\n"
    "end\n"
    "recent\n"
    "separator\n"
    "item\t105\tE&xit\n"
    "end\n"
    "menu\t&Edit\n"
    "item\t102\t&Copy\n"
    "item\t103\t&Paste\n"
    "end\n";

// Handles 101, 104 and the recent files, and updates 102. It leaves 103 and 105 without any
// handler on purpose, so that the tests have items that must end up disabled.
class MenuTestTarget : public CCmdTarget {
public:
    std::vector<UINT> ran;
    // Read afresh in each update pass, as is the text below, so a test changes them between two
    // openings of the menu.
    int checkOf102 = 1;
    QString textOf102 = QStringLiteral("Copy &Twice");

protected:
    void OnOpen() { ran.push_back(101); }
    void OnDeep() { ran.push_back(104); }
    void OnRecent(UINT id) { ran.push_back(id); }
    void OnUpdateCopy(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        ui->SetCheck(checkOf102);
        ui->SetText(textOf102);
    }
    DECLARE_MESSAGE_MAP()
};

// The range takes in both its ends, so it covers 16 recent-file ids, kFirstCommandId to
// kFirstCommandId + 15. 102 has an update handler but no command handler: what it shows comes
// wholly from OnUpdateCopy.
BEGIN_MESSAGE_MAP(MenuTestTarget, CCmdTarget)
    ON_COMMAND(101, &MenuTestTarget::OnOpen)
    ON_COMMAND(104, &MenuTestTarget::OnDeep)
    ON_COMMAND_RANGE(CRecentFileList::kFirstCommandId, CRecentFileList::kFirstCommandId + 15, &MenuTestTarget::OnRecent)
    ON_UPDATE_COMMAND_UI(102, &MenuTestTarget::OnUpdateCopy)
END_MESSAGE_MAP()

// A window of ours over a main window: it takes the menu's commands itself.
class MenuTestFrame : public CWnd {
public:
    int opened = 0;

protected:
    void OnOpen() { ++opened; }
    DECLARE_MESSAGE_MAP()
};

// 101 is the one command this window knows. Any other item of its menus is disabled by an update
// pass.
BEGIN_MESSAGE_MAP(MenuTestFrame, CWnd)
    ON_COMMAND(101, &MenuTestFrame::OnOpen)
END_MESSAGE_MAP()

std::unique_ptr<CMenu> LoadedMenuForTest()
{
    // Returned as a unique_ptr because the tests hand the menu on to OUIMenuBar::Install, which
    // takes it over.
    auto menu = std::make_unique<CMenu>();
    EXPECT_TRUE(menu->LoadMenuText(QString::fromUtf8(kMenuTestResource)));
    return menu;
}

// Searches the whole tree below the menu, so 104 is found from the top although it sits in File,
// More. Gives null when no action has the id.
QAction* MenuTestAction(const CMenu& menu, UINT id)
{
    for (QAction* action : menu.GetQMenu()->findChildren<QAction*>())
        if (CMenu::CommandIdOf(action) == id)
            return action;
    return nullptr;
}

// The texts as a user would see them, top to bottom: hidden actions are left out and a separator
// becomes "-".
QStringList MenuTestTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST(MenuTest, ReadsTheItemsOfAResource)
{
    const auto menu = LoadedMenuForTest();
    ASSERT_EQ(menu->GetMenuItemCount(), 2);
    // UINT(-1) stands for an item that opens a sub-menu and also for an index past the end, as
    // with index 5 of File below. A separator gives 0 instead.
    EXPECT_EQ(menu->GetMenuItemID(0), UINT(-1));
    EXPECT_EQ(menu->GetMenuString(1, MF_BYPOSITION), QStringLiteral("&Edit"));
    CMenu* file = menu->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // Asking twice gives the same object, not a new wrapper.
    EXPECT_EQ(file, menu->GetSubMenu(0));
    // Open, separator, More, separator, Exit: the recent-files place is no item.
    ASSERT_EQ(file->GetMenuItemCount(), 5);
    EXPECT_EQ(file->GetMenuItemID(0), 101u);
    EXPECT_EQ(file->GetMenuItemID(1), 0u);
    EXPECT_EQ(file->GetMenuItemID(2), UINT(-1));
    EXPECT_EQ(file->GetMenuItemID(4), 105u);
    EXPECT_EQ(file->GetMenuItemID(5), UINT(-1));
    EXPECT_EQ(file->GetSubMenu(2)->GetMenuItemID(0), 104u);
    // Looking up by command goes down into sub-menus, by position it stays on one level: 104 is
    // two levels below this menu.
    EXPECT_EQ(menu->GetMenuString(104, MF_BYCOMMAND), QStringLiteral("Deep"));
    EXPECT_EQ(menu->GetMenuString(999, MF_BYCOMMAND), QString());
    // The place for the recent files is left out of the count above but is still there to be found
    // when the list is put in.
    EXPECT_NE(menu->FindRecentFilesMarker(), nullptr);
    EXPECT_EQ(menu->GetSubMenu(5), nullptr);
}

TEST(MenuTest, MalformedOrMissingResourcesFailWithoutAMenu)
{
    // Each text breaks one rule of the format and is otherwise well formed, so a failure points at
    // that rule.
    const char* const cases[] = {
        "menu\tFile\nitem\t1\tA\n",              // no end
        "end\n",                                 // end without a menu
        "menu\tFile\nitem\tx\tA\nend\n",        // id not a number
        "menu\tFile\nitem\t0\tA\nend\n",        // id 0
        "menu\tFile\nitem\t70000\tA\nend\n",    // id too large
        "menu\tFile\nitem\t5\nend\n",           // no text
        "menu\nend\n",                           // no title
        "menu\tFile\nbogus\nend\n",             // unknown line
        "menu\tFile\nrecent\nrecent\nend\n",    // two recent places
        "menu\tFile\nseparator\textra\nend\n",  // stray field
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        CMenu menu;
        EXPECT_FALSE(menu.LoadMenuText(QString::fromUtf8(text)));
        // A failed load leaves nothing half built: there is no QMenu, and the item count is -1,
        // which differs from the 0 of an empty menu.
        EXPECT_EQ(menu.GetQMenu(), nullptr);
        EXPECT_EQ(menu.GetMenuItemCount(), -1);
        EXPECT_EQ(menu.GetMenuItemID(0), UINT(-1));
        // The failed load leaves the object free for another.
        EXPECT_TRUE(menu.LoadMenuText(QStringLiteral("menu\tA\nend\n")));
    }
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(65000));
    EXPECT_EQ(missing.GetQMenu(), nullptr);

    QMainWindow window;
    MenuTestTarget target;
    // Put there to show that a failed Install leaves the window's bar as it was. Clearing the bar
    // before the new menu is known to be good would lose this item.
    window.menuBar()->addAction(QStringLiteral("Kept"));
    EXPECT_EQ(OUIMenuBar::Install(window, target, 65000), nullptr);
    // This CMenu never got a menu created or loaded, so there is nothing to install.
    EXPECT_EQ(OUIMenuBar::Install(window, target, std::make_unique<CMenu>()), nullptr);
    ASSERT_EQ(window.menuBar()->actions().size(), 1);
    EXPECT_EQ(window.menuBar()->actions()[0]->text(), QStringLiteral("Kept"));
}

TEST(MenuTest, EditsItemsByCommand)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The object already holds a menu, and a second one is refused instead of replacing the first.
    EXPECT_FALSE(menu.CreateMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_GRAYED, 7, QStringLiteral("Seven")));
    ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    auto sub = std::make_unique<CMenu>();
    ASSERT_TRUE(sub->CreatePopupMenu());
    ASSERT_TRUE(sub->AppendMenu(MF_STRING | MF_CHECKED, 8, QStringLiteral("Eight")));
    // With MF_POPUP the id argument carries the address of the sub-menu's CMenu, not a command.
    ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.get()), QStringLiteral("Sub")));
    sub.reset();   // the sub-menu's menu now belongs to the outer one
    ASSERT_EQ(menu.GetMenuItemCount(), 3);
    EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), QStringLiteral("Sub"));
    EXPECT_EQ(menu.GetSubMenu(2)->GetMenuItemID(0), 8u);

    // Both calls answer with the state before the change: item 7 was added grayed, so enabling it
    // gives MF_GRAYED, and graying it again gives MF_ENABLED.
    EXPECT_EQ(menu.EnableMenuItem(7, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(7, MF_GRAYED), MF_ENABLED);
    // Item 8 is in the sub-menu and is reached from the outer menu by its id. It was added
    // checked, so the first answer is MF_CHECKED.
    EXPECT_EQ(menu.CheckMenuItem(8, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(menu.CheckMenuItem(8, MF_CHECKED), MF_UNCHECKED);
    // An unknown id gives UINT(-1), which cannot be mistaken for one of the states.
    EXPECT_EQ(menu.CheckMenuItem(99, MF_CHECKED), UINT(-1));
    EXPECT_EQ(menu.EnableMenuItem(99, MF_GRAYED), UINT(-1));
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(menu.DestroyMenu());
}

TEST(MenuTest, BuildsTheMenuBarOfAWindow)
{
    QMainWindow window;
    MenuTestTarget target;
    OUIMenuBar* bar = OUIMenuBar::Install(window, target, LoadedMenuForTest());
    ASSERT_NE(bar, nullptr);
    // The bar is a child of the window, so Qt deletes it with the window and the test must not.
    EXPECT_EQ(bar->parent(), &window);
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit")}));
}

TEST(MenuTest, AWindowOfOursTakesItsMenuCommands)
{
    QMainWindow window;
    MenuTestFrame frame;
    // Ties the frame to the window first, so that the commands of the window's menu can go to the
    // frame's message map.
    ASSERT_TRUE(frame.SubclassWindow(&window));
    OUIMenuBar* bar = OUIMenuBar::Install(frame, 65000);
    EXPECT_EQ(bar, nullptr);
    auto menu = LoadedMenuForTest();
    bar = OUIMenuBar::Install(window, frame, std::move(menu));
    ASSERT_NE(bar, nullptr);
    MenuTestAction(bar->GetMenu(), 101)->trigger();
    EXPECT_EQ(frame.opened, 1);
    // Runs the update pass for Edit. The frame has no handler for 102, so the item is disabled,
    // whereas MenuTestTarget would enable it.
    emit bar->GetMenu().GetSubMenu(1)->GetQMenu()->aboutToShow();
    EXPECT_FALSE(MenuTestAction(bar->GetMenu(), 102)->isEnabled());
}

// Once the popup shows, presses key on it, with the item of command id active first (0: none).
void ChooseInPopupForTest(CMenu& popup, UINT id, Qt::Key key)
{
    // Has to be called before TrackPopupMenu, which does not return until the popup closes: the
    // timer fires inside that wait. The menu is the timer's context, so the key press is dropped
    // if the menu goes first. The popup itself is captured by reference and must still be there.
    QTimer::singleShot(0, popup.GetQMenu(), [&popup, id, key] {
        QMenu* menu = popup.GetQMenu();
        // Looks at the popup's own items, not at those of sub-menus.
        for (QAction* action : menu->actions())
            if (id != 0 && CMenu::CommandIdOf(action) == id)
                menu->setActiveAction(action);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
    });
}

TEST(MenuTest, APopupReturnsOrSendsTheChosenCommand)
{
    QMainWindow window;
    MenuTestFrame frame;
    ASSERT_TRUE(frame.SubclassWindow(&window));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 103, QStringLiteral("Paste"));
    // Added grayed although the frame handles 101, while 103 is added enabled although nobody
    // handles it. The update pass before the popup opens must swap both, and without it Return
    // could not choose 101.
    popup.AppendMenu(MF_STRING | MF_GRAYED, 101, QStringLiteral("Open"));

    ChooseInPopupForTest(popup, 101, Qt::Key_Return);
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &frame), 101u);
    EXPECT_EQ(frame.opened, 0) << "returned, not sent";
    EXPECT_FALSE(popup.GetQMenu()->actions()[0]->isEnabled()) << "the pass ran: nobody handles 103";

    ChooseInPopupForTest(popup, 101, Qt::Key_Return);
    // Without TPM_RETURNCMD the result says whether the call worked, and the command goes to the
    // frame, so opened rises from 0 to 1.
    EXPECT_TRUE(popup.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &frame));
    EXPECT_EQ(frame.opened, 1);

    // No item is made active, and Escape closes the popup without a choice: the result is 0, and
    // opened stays at 1.
    ChooseInPopupForTest(popup, 0, Qt::Key_Escape);
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &frame), 0u);
    EXPECT_EQ(frame.opened, 1);
}

TEST(MenuTest, AnUpdatePassEnablesChecksAndRetitles)
{
    QMainWindow window;
    MenuTestTarget target;
    OUIMenuBar* bar = OUIMenuBar::Install(window, target, LoadedMenuForTest());
    ASSERT_NE(bar, nullptr);
    CMenu& menu = bar->GetMenu();
    QMenu* edit = menu.GetSubMenu(1)->GetQMenu();
    QAction* copy = MenuTestAction(menu, 102);
    QAction* paste = MenuTestAction(menu, 103);
    ASSERT_TRUE(copy && paste);

    emit edit->aboutToShow();
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(copy->isChecked());
    EXPECT_EQ(copy->text(), QStringLiteral("Copy &Twice"));
    EXPECT_FALSE(paste->isEnabled()) << "no handler: disabled";

    // Changes what the target answers, then opens the menu again: the check and the text must
    // follow the target and not stay as the first pass left them.
    target.checkOf102 = 0;
    target.textOf102 = QStringLiteral("&Copy");
    emit edit->aboutToShow();
    EXPECT_FALSE(copy->isChecked());
    EXPECT_EQ(copy->text(), QStringLiteral("&Copy"));

    // A command handler alone enables its item, in a sub-menu too.
    QMenu* more = menu.GetSubMenu(0)->GetSubMenu(2)->GetQMenu();
    QAction* deep = MenuTestAction(menu, 104);
    // Disabled by hand first, so that the item being enabled afterwards can be put down to the
    // pass. The signal comes from More itself, because each menu updates its own items when it
    // opens.
    deep->setEnabled(false);
    emit more->aboutToShow();
    EXPECT_TRUE(deep->isEnabled());
    QAction* exitItem = MenuTestAction(menu, 105);
    emit menu.GetSubMenu(0)->GetQMenu()->aboutToShow();
    EXPECT_TRUE(MenuTestAction(menu, 101)->isEnabled());
    EXPECT_FALSE(exitItem->isEnabled());
}

TEST(MenuTest, AnUpdatePassShowsTheKeyOfEachCommandBesideItsText)
{
    // Both tables close with an empty entry that marks their end. 105 is left out of them, which
    // makes it the command without a key.
    static const OrvexACC::AcceleratorDef kMenuKeyDefs[] = {{101, "ID_OPEN", 101, 0}, {102, "ID_COPY", 102, 0}, {}};
    static const OrvexACC::SubContextDef kMenuKeyGroups[] = {{1, kMenuKeyDefs}, {}};
    OrvexACC::ContextDef context(1, 0, -1, kMenuKeyGroups, -1, nullptr, 0, false);
    context.FindAcceleratorByCommand(101)->AddDefaultKey('O', OrvexACC::kCtrl);
    context.FindAcceleratorByCommand(102)->AddDefaultKey('C', OrvexACC::kCtrl);
    // Installs the keys for the whole program, not for one menu: the bar is not told of them and
    // picks them up in its update pass.
    OrvexACC::InitAccelerators({&context}, nullptr, false);

    QMainWindow window;
    MenuTestTarget target;
    OUIMenuBar* bar = OUIMenuBar::Install(window, target, LoadedMenuForTest());
    ASSERT_NE(bar, nullptr);
    CMenu& menu = bar->GetMenu();
    emit menu.GetSubMenu(0)->GetQMenu()->aboutToShow();
    // The key follows the text after a tab, which is where QMenu splits off what it shows in the
    // shortcut column.
    EXPECT_EQ(MenuTestAction(menu, 101)->text(), QStringLiteral("&Open\tCtrl+O"));
    EXPECT_EQ(MenuTestAction(menu, 105)->text(), QStringLiteral("E&xit")) << "a command without a key";
    // A handler that retitles its item keeps the key beside the new text, once however often the menu opens.
    QMenu* edit = menu.GetSubMenu(1)->GetQMenu();
    // Opened twice in a row: a pass that added the key to the text already shown would end in two
    // keys after the second.
    emit edit->aboutToShow();
    emit edit->aboutToShow();
    EXPECT_EQ(MenuTestAction(menu, 102)->text(), QStringLiteral("Copy &Twice\tCtrl+C"));

    // With the accelerators gone the next pass must take the key off again, so "&Open\tCtrl+O"
    // goes back to "&Open".
    OrvexACC::UninstallAccelerators();
    emit menu.GetSubMenu(0)->GetQMenu()->aboutToShow();
    EXPECT_EQ(MenuTestAction(menu, 101)->text(), QStringLiteral("&Open"));
}

TEST(MenuTest, ChoosingAnItemRoutesItsCommand)
{
    QMainWindow window;
    MenuTestTarget target;
    OUIMenuBar* bar = OUIMenuBar::Install(window, target, LoadedMenuForTest());
    ASSERT_NE(bar, nullptr);
    MenuTestAction(bar->GetMenu(), 101)->trigger();
    // 104 comes from the sub-menu More and takes the same way to the target as 101 from File. The
    // list in ran also shows the order.
    MenuTestAction(bar->GetMenu(), 104)->trigger();
    MenuTestAction(bar->GetMenu(), 103)->trigger();   // nobody handles it: nothing happens
    EXPECT_EQ(target.ran, (std::vector<UINT>{101, 104}));
}

TEST(MenuTest, RecentFilesFollowTheList)
{
    // Declared before the window, so it is destroyed after the window and its bar, which was given
    // a pointer to it.
    CRecentFileList recent(0, QStringLiteral("Menu Test Recent"), QStringLiteral("File%d"), 4);
    recent.Add(QStringLiteral("/tmp/menu-test/one.mivo"));
    QMainWindow window;
    MenuTestTarget target;
    OUIMenuBar* bar = OUIMenuBar::Install(window, target, LoadedMenuForTest(), &recent);
    ASSERT_NE(bar, nullptr);
    QMenu* file = bar->GetMenu().GetSubMenu(0)->GetQMenu();
    // Built from the list at the time of the call, so the same check serves for one entry, two and
    // none. The entries belong between More and the last separator, where the resource has its
    // "recent" line.
    const auto expectedTexts = [&recent] {
        QStringList texts{QStringLiteral("&Open"), QStringLiteral("-"), QStringLiteral("&More")};
        for (const auto& entry : recent.GetMenuEntries())
            texts << entry.text;
        return texts << QStringLiteral("-") << QStringLiteral("E&xit");
    };
    // No menu has been opened yet: installing the bar has already put the first file in.
    EXPECT_EQ(MenuTestTexts(*file), expectedTexts());
    ASSERT_EQ(recent.GetMenuEntries().size(), 1u);

    recent.Add(QStringLiteral("/tmp/menu-test/two.mivo"));
    emit file->aboutToShow();
    EXPECT_EQ(MenuTestTexts(*file), expectedTexts());
    ASSERT_EQ(recent.GetMenuEntries().size(), 2u);
    QAction* first = MenuTestAction(bar->GetMenu(), CRecentFileList::kFirstCommandId);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isEnabled());
    // The ids follow the place in the list: the second entry is kFirstCommandId + 1, and that id
    // reaches the target through its range handler.
    MenuTestAction(bar->GetMenu(), CRecentFileList::kFirstCommandId + 1)->trigger();
    EXPECT_EQ(target.ran, (std::vector<UINT>{CRecentFileList::kFirstCommandId + 1}));

    // Removed from the back, because taking out index 0 first would move the other entry down to 0
    // and leave nothing at 1.
    recent.Remove(1);
    recent.Remove(0);
    emit file->aboutToShow();
    EXPECT_EQ(MenuTestTexts(*file), expectedTexts());
    // With the list empty the actions themselves are gone from the menu, not just disabled, so the
    // id finds nothing.
    EXPECT_EQ(MenuTestAction(bar->GetMenu(), CRecentFileList::kFirstCommandId), nullptr);
}

}  // namespace
