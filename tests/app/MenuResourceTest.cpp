/*
 * Checks the main menu resource against a list of command ids written out here, and looks for
 * access key clashes in four menu resources. A recursive walk gathers the ids into a multiset, so
 * a command placed twice shows as a count of two instead of vanishing. Further tests install the
 * resource as a window's menu bar to see which commands are enabled, and take copies of its File
 * menu from the menu manager. Ids, titles and menu positions are fixed in the tests, so a change
 * to the main menu has to be made here too. The menu manager is a shared instance, so its test
 * clears left-over copies before it counts any.
 */
#include "platform/common/RecentFileList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/uicore/CmdTarget.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <set>

namespace {

// The access key test lists this same resource as a plain 1u, so the two have to change together.
constexpr UINT kMainMenuResource = 1;

// Every command that can have a keyboard shortcut, by shortcut group, and the few that only the menus offer
// (Object Draw Quality, Add Transparency to Studio, Create Vector Brush, the guides, Projection Properties, the
// composition guides, font-substitution and resource managers, the asset tabs, Insert Symbol, Wrap settings): each
// must be on the main menu bar.
const UINT kMainMenuCommands[] = {
    // File
    57600, 1978, 1980, 57601, 32808, 32809, 57602, 57603, 57604, 32991, 57605, 57607, 57609, 32825, 1621, 2703,
    57612, 57665, 32826, 33158, 33159, 33161, 33162, 33163, 33164, 33165, 33166, 33167, 33209, 33395, 2309, 2545, 1309, 2512,
    // Edit
    57643, 57644, 57635, 57634, 57637, 57639, 57632, 57642, 2211, 2548, 32949, 1555,
    // View
    32783, 32350, 32351, 32352, 32353, 32354, 32355, 32994, 32785, 32788, 32349, 32356, 33288, 40001, 40004, 62600,
    1896, 1853, 1854, 1852, 1905, 1906, 1913, 1917, 2270, 2274, 1908, 1918, 1916, 2741, 1919, 1907, 2323, 2327, 2328,
    2329, 2330, 2332, 2333, 2331, 32830, 32831, 32832, 2939, 2010, 484, 1090, 1084, 1092, 33527, 33526,
    // Insert
    32771, 33149, 33150, 33151, 32827, 2197, 33160, 33289,
    // Format
    33031, 33080, 1632, 1199, 1350, 1354, 1558, 8080, 2237, 32904, 32929, 2579, 562, 1602, 3008, 40022, 40021, 40025, 40023, 40024, 1549, 2942, 33384,
    1804, 12030, 32358, 8079, 33071, 33494, 734, 2233, 33143, 2006, 2004, 2005,
    // Tools
    2202, 2195, 2196, 3059, 2480, 32843, 32844, 33094, 32845, 1593, 1310, 2198, 32846, 1083, 32834, 2934, 33100, 33101,
    33104, 1715, 2938, 2919, 2014, 2975, 1709,
    2854, 32974, 32824,
    // Arrange
    32833, 32997, 32835, 32836, 32811, 32812, 32813, 32814, 32815, 32816, 32972, 32793, 32795, 32796, 32794, 33086,
    33142, 33092, 1934, 33081, 1932, 33082, 33083, 2601, 2603, 33089, 33091, 2300, 32804, 32805, 2484, 32806, 32847,
    32848, 1526, 1527, 1528, 1529, 1530, 1531, 1532, 1533, 1535, 1540, 1989, 1990, 1991, 1992, 33170, 33171, 33172,
    33008, 33011, 2286, 32828, 1338, 1339, 1340, 1341, 1342,
    // Animation
    2526, 2478, 2479, 2519, 2477, 2482, 32405, 32406, 2404, 2410, 2449, 2513, 2390, 2392, 2417, 2416, 2398, 2399, 2434,
    2435, 2432, 2433, 2521, 2408, 2425, 2426, 2412, 2409, 2400, 2401, 2486, 2444, 2440, 2441, 2442,
    // Window
    57648, 57650, 57651, 57652, 57649,
    // Help
    57666, 33262, 40050, 1551, 2775, 2774, 1938, 57664,
    // Tool selection
    32768, 2917, 32786, 32799, 1362, 1749, 1364, 1363, 2403, 2402, 2406, 2829, 2636, 2637, 2639, 2058, 1082, 33535, 2537, 1415, 1377,
    1315, 1409, 1366, 1365, 1367, 1368, 1080, 2364, 1081, 1485, 33464, 1548, 1867, 1866, 1557, 33148, 2243, 1735, 3035, 3037, 32978,
    1856, 1369, 1370, 1371, 1372, 1318, 1860, 1862, 1864, 2235,
    // Miscellaneous
    33480, 1779, 33515,
    // Text editing
    32901, 32902, 179, 1580, 1581, 1582, 1583, 1587, 1592, 1588, 1591, 32904, 32929, 2588, 40022, 40021, 40025,
    40023, 40024,
};

// Walks the menu depth first. An action that opens a submenu is entered and not counted itself,
// and an action without a command id, such as a separator, gives 0 and is passed over.
void CollectMainMenuCommands(const QMenu& menu, std::multiset<UINT>& ids)
{
    for (const QAction* action : menu.actions()) {
        if (const QMenu* sub = action->menu())
            CollectMainMenuCommands(*sub, ids);
        else if (const UINT id = CMenu::CommandIdOf(action))
            ids.insert(id);
    }
}

// Stands in for a window that handles a single command. The handler's body is empty because its
// presence in the message map is what the menu bar goes by when it enables items.
class MainMenuTestTarget : public CCmdTarget {
protected:
    void OnNew() {}
    DECLARE_MESSAGE_MAP()
};

// The bare window test expects exactly this id to be enabled. A second entry here would break that
// check.
BEGIN_MESSAGE_MAP(MainMenuTestTarget, CCmdTarget)
    ON_COMMAND(57600, &MainMenuTestTarget::OnNew)
END_MESSAGE_MAP()

TEST(MenuResourceTest, TheMainMenuHoldsEveryCommandOnce)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMainMenuResource));
    QStringList titles;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        titles << menu.GetMenuString(i, MF_BYPOSITION);
    // The order matters as well as the wording: other tests reach a menu by its place, such as 0
    // for File, 3 for Insert and 5 for Tools.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Insert", "F&ormat", "&Tools", "&Arrange", "Ani&mation",
                                   "&Window", "&Help"}));

    std::multiset<UINT> onMenus;
    CollectMainMenuCommands(*menu.GetQMenu(), onMenus);
    // The list repeats ids that belong to two groups, such as 32904 under Format and under Text
    // editing. The set folds the repeats, so such a command still has to be on the menus once and
    // not twice.
    const std::set<UINT> expected(std::begin(kMainMenuCommands), std::end(kMainMenuCommands));
    for (const UINT id : expected) {
        SCOPED_TRACE(id);
        // A count of 0 means the command is missing from the menus, and 2 means that it was placed
        // twice.
        EXPECT_EQ(onMenus.count(id), 1u);
        EXPECT_FALSE(menu.GetMenuString(id, MF_BYCOMMAND).isEmpty());
    }
    // A multiset's size includes repeats. Once every expected id has been found exactly once, a
    // larger total can only come from an id that is not in the list.
    EXPECT_EQ(onMenus.size(), expected.size()) << "no command beyond the shortcut groups";

    // The recent files go on File, before Exit.
    const QAction* marker = menu.FindRecentFilesMarker();
    ASSERT_NE(marker, nullptr);
    const QList<QAction*> file = menu.GetSubMenu(0)->GetQMenu()->actions();
    // The cast just lets the const pointer be compared with the list's elements; nothing is
    // changed through it.
    ASSERT_TRUE(file.contains(const_cast<QAction*>(marker)));
    // The last action is at size() - 1, so the marker must come earlier. The next check pins that
    // last action to 57665, and together they put the recent files above it.
    EXPECT_LT(file.indexOf(const_cast<QAction*>(marker)), file.size() - 1);
    EXPECT_EQ(CMenu::CommandIdOf(file.back()), 57665u);
}

// The sentiment commands carry the names their dialogs are known by, in the menus where a person looks for them.
TEST(MenuResourceTest, TheSentimentCommandsReadAsTheDialogsTheyOpen)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMainMenuResource));
    struct Case {
        UINT command;
        // A zero-based place in the menu bar, following the title order checked in the test above.
        int menuIndex;
        const char* text;
    };
    const Case kCases[] = {{2197, 3, "&Sentiment or Quote..."}, {2202, 5, "Add as senti&ment..."}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(menu.GetMenuString(c.command, MF_BYCOMMAND), QString::fromUtf8(c.text));
        std::multiset<UINT> ids;
        // The text lookup searches the whole bar by command and would succeed wherever the item
        // is. Walking the one submenu proves that it is in the expected menu.
        CollectMainMenuCommands(*menu.GetSubMenu(c.menuIndex)->GetQMenu(), ids);
        EXPECT_EQ(ids.count(c.command), 1u);
    }
}

TEST(MenuResourceTest, OnABareWindowOnlyHandledCommandsAreEnabled)
{
    QMainWindow window;
    MainMenuTestTarget target;
    CRecentFileList recent(0, QStringLiteral("Menu Resource Test"), QStringLiteral("File%d"), 4);
    // One path is added, so exactly one recent file entry is expected when the File menu is
    // filled.
    recent.Add(QStringLiteral("/tmp/menu-resource-test/card.mivo"));
    OUIMenuBar* bar = OUIMenuBar::Install(window, target, kMainMenuResource, &recent);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(window.menuBar()->actions().size(), 10);
    QMenu* file = window.menuBar()->actions()[0]->menu();
    ASSERT_NE(file, nullptr);
    // Qt emits this signal just before a menu opens. Nothing is shown here, so the test emits it
    // to have the items brought up to date.
    emit file->aboutToShow();
    int recentSeen = 0;
    for (const QAction* action : file->actions()) {
        const UINT id = CMenu::CommandIdOf(action);
        if (id == 0)
            continue;
        SCOPED_TRACE(action->text().toStdString());
        // The target handles 57600 alone, so each other command on File must be disabled. That
        // includes the recent file entry, which has to be present but has no handler either.
        EXPECT_EQ(action->isEnabled(), id == 57600);
        recentSeen += id == CRecentFileList::kFirstCommandId ? 1 : 0;
    }
    EXPECT_EQ(recentSeen, 1);
}

}  // namespace

namespace {

TEST(MenuResourceTest, TheMenuManagerHandsOutCopiesAndFreesThemAtIdle)
{
    OUIMenuMgr& manager = *OUIMenuMgr::Instance();
    // The manager is shared by the whole process. An idle pass first drops any copies handed out
    // earlier, so that the count of 2 below belongs to this test.
    manager.OnIdle(0);
    manager.RegisterDefaultMenu(QStringLiteral("Menu Test File"), kMainMenuResource, 0);
    manager.RegisterDefaultMenu(QStringLiteral("Menu Test Missing"), 65000, 0);
    // The last argument picks a menu by its place on the bar. Place 0 is File; place 40 lies past
    // the ten menus, so asking for this name gives null, as does a resource that does not load or
    // a name that was not registered.
    manager.RegisterDefaultMenu(QStringLiteral("Menu Test Beyond"), kMainMenuResource, 40);
    EXPECT_EQ(manager.GetDefaultMenuWithGarbageCollect(QStringLiteral("Menu Test Missing")), nullptr);
    EXPECT_EQ(manager.GetDefaultMenuWithGarbageCollect(QStringLiteral("Menu Test Beyond")), nullptr);
    EXPECT_EQ(manager.GetDefaultMenuWithGarbageCollect(QStringLiteral("Menu Test Unknown")), nullptr);

    OUIPopupMenu* first = manager.GetDefaultMenuWithGarbageCollect(QStringLiteral("Menu Test File"));
    OUIPopupMenu* second = manager.GetDefaultMenuWithGarbageCollect(QStringLiteral("Menu Test File"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetQMenu(), second->GetQMenu());
    EXPECT_EQ(first->GetMenuItemID(0), 57600u);
    // A copy is the caller's to edit: the other copies keep their items.
    EXPECT_TRUE(first->DeleteMenu(0, MF_BYPOSITION));
    // With 57600 deleted, the next File item, 1978, moves up to position 0. The second copy still
    // starts with 57600.
    EXPECT_EQ(first->GetMenuItemID(0), 1978u);
    EXPECT_EQ(second->GetMenuItemID(0), 57600u);
    EXPECT_TRUE(OUIMenuMgr::SetItemBold(*second, 57601, true));
    // No item of the File menu has the id 1, so the call reports failure.
    EXPECT_FALSE(OUIMenuMgr::SetItemBold(*second, 1, true));

    // The three requests that gave null made no copies, so just the two good ones count.
    EXPECT_EQ(manager.GetCopyCount(), 2);
    // The idle pass drops both copies, so first and second must not be used after it. False
    // follows the usual idle convention: no further idle pass is needed.
    EXPECT_FALSE(manager.OnIdle(0));
    EXPECT_EQ(manager.GetCopyCount(), 0);
}

}  // namespace

namespace {

// Each menu's access keys, as Qt reads them from the item texts: a key that two items share reaches only the
// first, so every menu and submenu of every menu resource must give each item its own.
void ExpectDistinctAccessKeys(const QMenu& menu, const QString& path)
{
    // Made anew for each menu, so a key may be used again in another menu or in a submenu. Just
    // items side by side in one menu can clash.
    std::map<int, QString> owners;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        const QString text = action->menu() ? action->menu()->title() : action->text();
        // Qt turns "&File" into Alt+F and "F&ormat" into Alt+O. A text without an ampersand gives
        // an empty sequence, whose first key combines to 0 and is passed over below.
        const int key = QKeySequence::mnemonic(text)[0].toCombined();
        if (key != 0) {
            // When the key is already taken, emplace keeps the first entry and returns it, so the
            // message can name both items.
            const auto [owner, added] = owners.emplace(key, text);
            EXPECT_TRUE(added) << path.toStdString() << ": \"" << text.toStdString() << "\" and \""
                               << owner->second.toStdString() << "\" share an access key";
        }
        // The path grows with each level, for example "1 > &File", so a failure deep in a submenu
        // can be traced to its place.
        if (const QMenu* sub = action->menu())
            ExpectDistinctAccessKeys(*sub, path + " > " + sub->title());
    }
}

TEST(MenuResourceTest, NoMenuGivesTwoItemsOneAccessKey)
{
    // The menu is made afresh for each resource. If one fails to load, the assertion ends the test
    // and the resources after it are not looked at.
    for (const UINT resource : {1u, 166u, 12309u, 12312u}) {
        SCOPED_TRACE(resource);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(resource));
        ExpectDistinctAccessKeys(*menu.GetQMenu(), QString::number(resource));
    }
}

}  // namespace
