// The File menu's recent projects: as many as the preference asks for and never more than sixteen, a project in
// the current folder by its name alone, and the menu bar showing what the control gives each time the menu opens.
#include "controls/XtpRecentFileListControl.h"
#include "document/Preferences.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuBar.h"
#include "platform/uicore/CmdTarget.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Supplies the list through the virtual function the control asks. The list is borrowed and must
// outlive this object; null is allowed and stands for having no list.
class ListedRecentFiles : public XtpRecentFileListControl {
public:
    explicit ListedRecentFiles(const CRecentFileList* list) : m_list(list) {}
    const CRecentFileList* GetRecentFileList() const override { return m_list; }

private:
    const CRecentFileList* m_list;
};

// Keeps the preference and the current folder as they were.
class RecentControlTest : public ::testing::Test {
protected:
    // Fills the list to its sixteen places. A path added later stands before the earlier ones, so
    // p15.mivo leads the menu. The paths are only names; no such files are created.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (int i = 0; i < CRecentFileList::kMaxSize; ++i)
            list.Add(folder.filePath(QStringLiteral("p%1.mivo").arg(i)));
    }
    void TearDown() override
    {
        // The preferences are shared by the whole process, and the current folder has to be left
        // before the temporary folder is deleted with the fixture.
        CPreferences::Instance()->SetRecentFilesOnMenu(savedCount);
        QDir::setCurrent(savedFolder);
    }
    static void Want(int count) { CPreferences::Instance()->SetRecentFilesOnMenu(count); }

    // Read while the fixture is constructed, ahead of SetUp and the test body, so these are the
    // values from before the test's changes.
    const int savedCount = CPreferences::Instance()->GetRecentFilesOnMenu();
    const QString savedFolder = QDir::currentPath();
    QTemporaryDir folder;
    CRecentFileList list{0, QStringLiteral("Control Recent"), QStringLiteral("File%d"), CRecentFileList::kMaxSize};
};

TEST_F(RecentControlTest, ThePreferenceChoosesHowManyShowUpToSixteen)
{
    const ListedRecentFiles control(&list);
    // The number shown is the preference held between 0 and 16: 20 becomes 16 and -4 becomes 0.
    const struct {
        int preference;
        size_t shown;
    } kCases[] = {{20, 16}, {16, 16}, {3, 3}, {0, 0}, {-4, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.preference);
        Want(c.preference);
        const std::vector<CRecentFileList::MenuEntry> entries = control.OnCalcDynamicSize();
        ASSERT_EQ(entries.size(), c.shown);
        // Command ids follow the position, so the entry at index 2 has kFirstCommandId + 2.
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].commandId, CRecentFileList::kFirstCommandId + unsigned(i));
        if (!entries.empty())
            EXPECT_TRUE(entries.front().text.endsWith(QStringLiteral("p15.mivo"))) << entries.front().text.toStdString();
    }

    // With five entries wanted, an empty result can come only from the list itself.
    Want(5);
    EXPECT_TRUE(ListedRecentFiles(nullptr).OnCalcDynamicSize().empty()) << "no list, no entries";
    const CRecentFileList empty(0, QStringLiteral("Control Recent Empty"), QStringLiteral("File%d"), 4);
    EXPECT_TRUE(ListedRecentFiles(&empty).OnCalcDynamicSize().empty());
}

TEST_F(RecentControlTest, AProjectInTheCurrentFolderShowsByName)
{
    const ListedRecentFiles control(&list);
    Want(1);
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const std::vector<CRecentFileList::MenuEntry> entries = control.OnCalcDynamicSize();
    ASSERT_EQ(entries.size(), 1u);
    // The space right before the name shows that no folder stands in front of it.
    EXPECT_TRUE(entries[0].text.endsWith(QStringLiteral(" p15.mivo"))) << entries[0].text.toStdString();
    EXPECT_FALSE(entries[0].text.contains(QLatin1Char('/'))) << entries[0].text.toStdString();
}

TEST_F(RecentControlTest, TheMenuBarShowsWhatTheControlGivesEachTimeTheMenuOpens)
{
    auto menu = std::make_unique<CMenu>();
    // The recent line marks where the entries go, between Open and Exit.
    ASSERT_TRUE(menu->LoadMenuText(QStringLiteral("menu\t&File\nitem\t101\t&Open\nrecent\nitem\t105\tE&xit\nend\n")));
    QMainWindow window;
    CCmdTarget target;
    OUIMenuBar* bar = OUIMenuBar::Install(window, target, std::move(menu), &list);
    ASSERT_NE(bar, nullptr);
    QMenu* file = bar->GetMenu().GetSubMenu(0)->GetQMenu();
    const auto recentShown = [file] {
        int count = 0;
        for (const QAction* action : file->actions()) {
            const unsigned id = CMenu::CommandIdOf(action);
            // The comparison counts as 1 or 0; the upper bound is the first id past the recent
            // entries.
            count += id >= CRecentFileList::kFirstCommandId &&
                     id < CRecentFileList::kFirstCommandId + unsigned(CRecentFileList::kMaxSize);
        }
        return count;
    };
    EXPECT_EQ(recentShown(), CRecentFileList::kMaxSize) << "without the control, the whole list";

    const ListedRecentFiles control(&list);
    Want(3);
    bar->SetRecentFileMenu(&control);
    EXPECT_EQ(recentShown(), 3);
    Want(2);
    // The menu is filled again on this signal, sent here by hand as no menu is opened.
    emit file->aboutToShow();
    EXPECT_EQ(recentShown(), 2);
    EXPECT_EQ(file->actions().back()->text(), QStringLiteral("E&xit")) << "the entries stand in the marked place";
}

} // namespace
