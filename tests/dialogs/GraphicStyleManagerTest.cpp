// The Graphic Style Manager on the user's style folder: categories and sub-categories are added, renamed,
// moved and removed on disk with their order files; names that the list has or that would leave the folder
// are refused; styles are reordered and removed, and only the user's own may be removed.
#include "dialogs/GraphicStyleManager.h"

#include "attributes/AttributeTestSupport.h"

#include "dialogs/GraphicStyleDlg.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleFolders.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Names are appended to this path with no separator between, so the folder has to end in one:
// "MgrHearts" must give a sub-folder, not a sibling.
QString UserFolder() { return GraphicStyleFolders::GetFolderPair().user; }

// The shown texts from top to bottom, so that comparing two results also compares the order. A
// null list gives an empty result.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The modal hook stands in for the user: DoModal calls it, the script runs, and OnOK then ends the
// dialog. A failed ASSERT in the script returns from the script alone, so the dialog is still
// closed and the previous hook still put back. The hook doesn't look at which dialog it is given,
// so a script that opens a second dialog would be run again for that one; tests that open the
// style editor install a hook of their own.
void RunManager(const std::function<void(CGraphicStyleManager&)>& user)
{
    CGraphicStyleManager manager(nullptr);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        user(manager);
        manager.OnOK();
    });
    manager.DoModal();
    CDialog::SetModalHook(previous);
}

// Makes the item current, as a user's click would, so the manager reacts to the change. The match
// is on the whole text with its case. A null list or an unlisted text gives false and leaves the
// current item as it was.
bool Select(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.isEmpty())
        return false;
    list->setCurrentItem(found.front());
    return true;
}

// The styles load while the event loop runs, so the grid can be read only after this.
// WaitForMoreEvents sleeps until something arrives instead of spinning.
void WaitForStyles(const CGraphicStyleManager& manager)
{
    while (manager.IsLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // One more pass handles what was still queued when loading ended.
    QCoreApplication::processEvents();
}

// A button that doesn't exist counts as disabled, just like one that is greyed out.
bool Enabled(const CGraphicStyleManager& manager, int id)
{
    const QWidget* button = manager.GetDlgItem(id);
    return button && button->isEnabled();
}

// Removes the named category folders when the test's scope ends, also when an ASSERT leaves the
// test early. Declare it before the manager runs, and list each name that a category takes on the
// way. A name must not be empty, because the path would then be the user folder itself.
struct UserCategories {
    QStringList names;
    ~UserCategories()
    {
        for (const QString& name : names)
            QDir(UserFolder() + name).removeRecursively();
    }
};

// A fresh user folder per test, the style folder inside it.
class GraphicStyleManagerTest : public AttributeTest::FreshUserSettings {
protected:
    // The base goes first: the folder pair is reset only once the fresh settings are in place, so
    // the next lookup works from them.
    void SetUp() override
    {
        FreshUserSettings::SetUp();
        GraphicStyleFolders::ResetFolderPair();
    }
    // Keeps the folders of this test from being carried into the next one.
    void TearDown() override { GraphicStyleFolders::ResetFolderPair(); }
};

} // namespace

// One manager run in which each step builds on the one before: MgrHearts is added, then MgrHeart,
// MgrHearts becomes MgrLove, MgrLove moves up and is removed, and MgrHeart is left for the failing
// removal. Moving a block changes what the later ones find.
TEST_F(GraphicStyleManagerTest, CategoriesAreAddedRenamedAndRemovedOnDiskWithTheirOrder)
{
    // All paths below start with this folder. Were it empty, they would be relative to the working
    // directory, and the cleanup would delete there.
    ASSERT_FALSE(UserFolder().isEmpty());
    // MgrLove comes about only through the rename. Both the old and the new name are listed, so
    // the folder goes whichever of them it has when the test stops.
    UserCategories cleanup{{QStringLiteral("MgrHearts"), QStringLiteral("MgrHeart"), QStringLiteral("MgrLove")}};
    const QString order = UserFolder() + QLatin1String(GraphicStyleFolders::kCategoryOrderFile);
    RunManager([&](CGraphicStyleManager& manager) {
        // The flag picks the level in the list, selection and category calls alike: false is the
        // category, true the sub-category.
        QListWidget* categories = manager.GetList(false);
        ASSERT_NE(categories, nullptr);
        EXPECT_TRUE(manager.AddCategory(QStringLiteral("MgrHearts"), false));
        // A new category gets a first sub-category of its own name, hence the doubled path.
        EXPECT_TRUE(QFileInfo(UserFolder() + QStringLiteral("MgrHearts/MgrHearts")).isDir());
        // The new entry goes to the end and becomes the selected one, and its sub-category is
        // selected with it.
        EXPECT_EQ(Texts(categories).last(), QStringLiteral("MgrHearts"));
        EXPECT_EQ(manager.GetSelected(false), QStringLiteral("MgrHearts"));
        EXPECT_EQ(Texts(manager.GetList(true)), QStringList{QStringLiteral("MgrHearts")});
        EXPECT_EQ(manager.GetSelected(true), QStringLiteral("MgrHearts"));
        // The order file is already written here, while the dialog is still open; it doesn't wait
        // for OK.
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(order).last(), QStringLiteral("MgrHearts"));
        // With one sub-category it may be renamed but not removed.
        EXPECT_TRUE(Enabled(manager, CGraphicStyleManager::kRenameSubcategory));
        EXPECT_FALSE(Enabled(manager, CGraphicStyleManager::kRemoveSubcategory));

        // Refused names change nothing: each is told once.
        const QStringList before = Texts(categories);
        // One name for each ground of refusal: a listed name in other case, a path separator, the
        // parent folder, a blank, and a character that Windows file names can't hold.
        for (const char* bad : {"mgrhearts", "a/b", "..", " ", "x?y"}) {
            // A new responder for each name, so the count of messages starts from zero in each
            // round.
            OCScopedResponder answers{IDOK};
            EXPECT_FALSE(manager.AddCategory(QString::fromLatin1(bad), false)) << bad;
            EXPECT_EQ(answers->Asked().size(), 1u) << bad;
        }
        EXPECT_EQ(Texts(categories), before);
        EXPECT_TRUE(manager.AddCategory(QStringLiteral("MgrHeart"), false)) << "a name that only begins alike";

        // A renamed category moves to the end; a rename onto a listed name or out of the folder is refused.
        ASSERT_TRUE(Select(categories, QStringLiteral("MgrHearts")));
        {
            // Two answers for two refusals: MGRHEART is the listed MgrHeart in other case, and
            // ".." would lead out of the folder.
            OCScopedResponder answers{IDOK, IDOK};
            EXPECT_FALSE(manager.RenameCategory(QStringLiteral("MGRHEART"), false));
            EXPECT_FALSE(manager.RenameCategory(QStringLiteral(".."), false));
        }
        EXPECT_TRUE(QFileInfo(UserFolder() + QStringLiteral("MgrHearts")).isDir());
        EXPECT_TRUE(manager.RenameCategory(QStringLiteral("MgrLove"), false));
        // Only the category's own folder is renamed. The sub-category inside keeps the name it got
        // when the category was added, so the path is now MgrLove/MgrHearts.
        EXPECT_TRUE(QFileInfo(UserFolder() + QStringLiteral("MgrLove/MgrHearts")).isDir());
        EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("MgrHearts")));
        EXPECT_EQ(Texts(categories).last(), QStringLiteral("MgrLove"));
        // Only the last two entries are compared, so it doesn't matter what stands before them.
        // They were MgrHearts, MgrHeart; the renamed one leaves its place and goes last, which
        // gives MgrHeart, MgrLove.
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(order).mid(GraphicStyleFolders::ReadOrderFile(order).size() - 2),
                  (QStringList{QStringLiteral("MgrHeart"), QStringLiteral("MgrLove")}));

        // Up and down follow the ends of the list and write the order.
        EXPECT_FALSE(Enabled(manager, CGraphicStyleManager::kCategoryDown));
        // MgrLove is still selected after its rename and goes from the last row to the one before
        // it, which leaves MgrHeart last.
        EXPECT_TRUE(manager.MoveCategory(false, -1));
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(order).last(), QStringLiteral("MgrHeart"));
        // With n rows MgrLove is now in row n - 2, so a step of 2 leads to row n, one past the
        // last. Such a move is refused, not cut short at the end.
        EXPECT_FALSE(manager.MoveCategory(false, 2)) << "past the end";

        // Removing takes the folder and the entry.
        ASSERT_TRUE(Select(categories, QStringLiteral("MgrLove")));
        EXPECT_TRUE(Enabled(manager, CGraphicStyleManager::kRemoveCategory));
        // Called directly, this asks no question: the failing removal further down counts a single
        // message, the error. The question comes with a click on the button.
        EXPECT_TRUE(manager.RemoveCategory(false));
        EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("MgrLove")));
        EXPECT_FALSE(Texts(categories).contains(QStringLiteral("MgrLove")));
        EXPECT_FALSE(GraphicStyleFolders::ReadOrderFile(order).contains(QStringLiteral("MgrLove")));

        // A folder that can't be removed (here: gone behind the manager's back) is told, and stays listed.
        ASSERT_TRUE(Select(categories, QStringLiteral("MgrHeart")));
        ASSERT_TRUE(QDir(UserFolder() + QStringLiteral("MgrHeart")).removeRecursively());
        {
            OCScopedResponder answers{IDOK};
            EXPECT_FALSE(manager.RemoveCategory(false));
            // An ASSERT, because the next line reads the first message and there must be one.
            ASSERT_EQ(answers->Asked().size(), 1u);
            EXPECT_EQ(answers->Asked().front().text, QStringLiteral("Unable to delete 'MgrHeart'"));
        }
        EXPECT_TRUE(Texts(categories).contains(QStringLiteral("MgrHeart")));
    });
}

TEST_F(GraphicStyleManagerTest, StylesMoveAndGoWithTheirOrderFile)
{
    UserCategories cleanup{{QStringLiteral("MgrCards")}};
    // No category is added through the manager here. Saving the styles makes the folders, and the
    // manager finds them when it opens.
    const QString folder = UserFolder() + QStringLiteral("MgrCards/Birthday/");
    for (const char* name : {"Balloons", "Moon", "Stars"}) {
        CGraphicStyle style;
        ASSERT_EQ(style.SaveToFile(folder + QString::fromLatin1(name) + QStringLiteral(".gstyle")), S_OK);
    }
    const QString order = folder + QLatin1String(GraphicStyleFolders::kStyleOrderFile);
    RunManager([&](CGraphicStyleManager& manager) {
        // Selecting the category is enough: its only sub-category, Birthday, is shown with it and
        // its styles start to load.
        ASSERT_TRUE(Select(manager.GetList(false), QStringLiteral("MgrCards")));
        WaitForStyles(manager);
        QListWidget* grid = manager.GetStyleGrid();
        // There is no order file yet, so the styles stand in the order of their names.
        ASSERT_EQ(Texts(grid), (QStringList{QStringLiteral("Balloons"), QStringLiteral("Moon"), QStringLiteral("Stars")}));
        // Nothing selected: neither move nor remove.
        grid->setCurrentRow(-1);
        for (int id : {CGraphicStyleManager::kStyleUp, CGraphicStyleManager::kStyleDown, CGraphicStyleManager::kRemoveStyle})
            EXPECT_FALSE(Enabled(manager, id)) << id;
        grid->setCurrentRow(0);
        EXPECT_FALSE(Enabled(manager, CGraphicStyleManager::kStyleUp));
        EXPECT_TRUE(Enabled(manager, CGraphicStyleManager::kRemoveStyle));
        grid->setCurrentRow(2);
        EXPECT_FALSE(Enabled(manager, CGraphicStyleManager::kStyleDown));
        // Stars goes from row 2 to row 1, which turns Balloons, Moon, Stars into Balloons, Stars,
        // Moon.
        EXPECT_TRUE(manager.MoveStyle(-1));
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(order),
                  (QStringList{QStringLiteral("Balloons"), QStringLiteral("Stars"), QStringLiteral("Moon")}));
        // The selection goes along with the moved style. RemoveStyle below depends on it: if the
        // selection stayed in row 2, Moon would be deleted instead of Stars.
        EXPECT_EQ(manager.GetStyleGrid()->currentItem()->text(), QStringLiteral("Stars"));
        EXPECT_TRUE(manager.RemoveStyle());
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Stars.gstyle")));
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(order), (QStringList{QStringLiteral("Balloons"), QStringLiteral("Moon")}));
        // A reload shows the order written.
        manager.RefreshStyleGrid();
        WaitForStyles(manager);
        // The pointer was taken before the refresh and still serves, as the refresh fills the same
        // list widget again.
        EXPECT_EQ(Texts(grid), (QStringList{QStringLiteral("Balloons"), QStringLiteral("Moon")}));
    });
}

// A cell dragged to another place: the grid moves its row (what a drop in a static icon view does), and the
// order file follows at once.
TEST_F(GraphicStyleManagerTest, ADraggedStyleCellWritesTheNewOrder)
{
    UserCategories cleanup{{QStringLiteral("MgrDrag")}};
    const QString folder = UserFolder() + QStringLiteral("MgrDrag/Birthday/");
    for (const char* name : {"Balloons", "Moon", "Stars"}) {
        CGraphicStyle style;
        ASSERT_EQ(style.SaveToFile(folder + QString::fromLatin1(name) + QStringLiteral(".gstyle")), S_OK);
    }
    RunManager([&](CGraphicStyleManager& manager) {
        ASSERT_TRUE(Select(manager.GetList(false), QStringLiteral("MgrDrag")));
        WaitForStyles(manager);
        QListWidget* grid = manager.GetStyleGrid();
        // In this mode Qt lets cells be dragged within the list only, and a drop moves the cell
        // instead of copying it.
        EXPECT_EQ(grid->dragDropMode(), QAbstractItemView::InternalMove);
        // The target row is counted before the move and means "in front of": 3 is behind the last
        // of three rows, so Balloons ends up last. With 2 it would land between Moon and Stars.
        ASSERT_TRUE(grid->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
        EXPECT_EQ(Texts(grid), (QStringList{QStringLiteral("Moon"), QStringLiteral("Stars"), QStringLiteral("Balloons")}));
        // Neither a button nor OnOK comes between the move and this check, so the move itself must
        // have written the file.
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(folder + QLatin1String(GraphicStyleFolders::kStyleOrderFile)),
                  (QStringList{QStringLiteral("Moon"), QStringLiteral("Stars"), QStringLiteral("Balloons")}));
    });
}

TEST_F(GraphicStyleManagerTest, AddAndEditStyleGoThroughTheEditorIntoTheSubcategory)
{
    UserCategories cleanup{{QStringLiteral("Cards")}};
    const QString folder = UserFolder() + QStringLiteral("Cards/Birthday/");
    {
        CGraphicStyle moon;
        ASSERT_EQ(moon.SaveToFile(folder + QStringLiteral("Moon.gstyle")), S_OK);
    }
    // RunManager won't do here, since the editor opens inside the manager and goes through the
    // same hook. The manager is made first so that the hook can refer to it.
    CGraphicStyleManager manager(nullptr);
    // The editor is named and accepted; the manager runs its Add, then Edit on the new style.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        // The hook is entered first for the manager, and again for the editor while EditStyle is
        // still running. The template id tells them apart, and it is also what allows the
        // static_cast below.
        if (dialog.GetTemplateId() == CGraphicStyleDlg::IDD) {
            auto& editor = static_cast<CGraphicStyleDlg&>(dialog);
            EXPECT_FALSE(editor.GetDlgItem(CGraphicStyleDlg::kMainCategory)->isEnabled()) << "the folder is given";
            // An empty name means that a style is being added. On an edit the editor already holds
            // the name, Moon, and it must stay as it is for the check that the style is written
            // back to its own file.
            if (editor.m_strName.isEmpty())
                editor.SetDlgItemText(CGraphicStyleDlg::kName, QStringLiteral("Stars"));
            editor.OnOK();
            // Without this return the manager's script would start again inside the editor.
            return;
        }
        ASSERT_TRUE(Select(manager.GetList(false), QStringLiteral("Cards")));
        WaitForStyles(manager);
        EXPECT_TRUE(Enabled(manager, CGraphicStyleManager::kAddStyle));
        manager.GetStyleGrid()->setCurrentRow(-1);
        EXPECT_FALSE(Enabled(manager, CGraphicStyleManager::kEditStyle)) << "no style chosen";
        // True adds a style, false edits the selected one. The call returns only after the editor
        // has closed, so the file can be checked right away.
        EXPECT_TRUE(manager.EditStyle(true));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Stars.gstyle")));
        WaitForStyles(manager);
        EXPECT_EQ(Texts(manager.GetStyleGrid()), (QStringList{QStringLiteral("Moon"), QStringLiteral("Stars")}));
        // Edit opens the chosen style under its own name and writes it back there.
        manager.GetStyleGrid()->setCurrentRow(0);
        EXPECT_TRUE(Enabled(manager, CGraphicStyleManager::kEditStyle));
        EXPECT_TRUE(manager.EditStyle(false));
        WaitForStyles(manager);
        EXPECT_EQ(Texts(manager.GetStyleGrid()), (QStringList{QStringLiteral("Moon"), QStringLiteral("Stars")}));
        // A style file that no longer reads is reported, and no editor opens.
        manager.GetStyleGrid()->setCurrentRow(0);
        // The grid isn't refreshed, so Moon is still listed and selected although its file is
        // gone.
        QFile::remove(folder + QStringLiteral("Moon.gstyle"));
        OCScopedResponder answers{IDOK};
        // If the editor did open, the hook would accept it and this would come back true.
        EXPECT_FALSE(manager.EditStyle(false));
        EXPECT_EQ(answers->Asked().size(), 1u);
        manager.OnOK();
    });
    manager.DoModal();
    CDialog::SetModalHook(previous);
}

// A new style goes last in the grid and in the order file, even where the order was the names' own; a renamed
// style keeps its place under its new name and leaves no file under the old one; an edit under the same name
// leaves the order alone.
TEST_F(GraphicStyleManagerTest, AnAddedStyleGoesLastAndARenamedOneKeepsItsPlace)
{
    UserCategories cleanup{{QStringLiteral("MgrOrder")}};
    const QString folder = UserFolder() + QStringLiteral("MgrOrder/Birthday/");
    const QString order = folder + QLatin1String(GraphicStyleFolders::kStyleOrderFile);
    for (const char* name : {"Balloons", "Stars", "Zebra"}) {
        CGraphicStyle style;
        ASSERT_EQ(style.SaveToFile(folder + QString::fromLatin1(name) + QStringLiteral(".gstyle")), S_OK);
    }
    // What the hook types into the editor. It is read each time the editor opens, so it has to be
    // set before each EditStyle call that needs another name.
    QString nameToGive;
    CGraphicStyleManager manager(nullptr);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        if (dialog.GetTemplateId() == CGraphicStyleDlg::IDD) {
            // The name is set on an edit too, which is how the rename below comes about.
            dialog.SetDlgItemText(CGraphicStyleDlg::kName, nameToGive);
            static_cast<CGraphicStyleDlg&>(dialog).OnOK();
            return;
        }
        ASSERT_TRUE(Select(manager.GetList(false), QStringLiteral("MgrOrder")));
        WaitForStyles(manager);
        QListWidget* grid = manager.GetStyleGrid();
        // By name this would come before Balloons, so finding it last shows that the grid isn't
        // sorted again after an add.
        nameToGive = QStringLiteral("Aardvark");
        EXPECT_TRUE(manager.EditStyle(true));
        const QStringList added{QStringLiteral("Balloons"), QStringLiteral("Stars"), QStringLiteral("Zebra"),
                                QStringLiteral("Aardvark")};
        EXPECT_EQ(Texts(grid), added);
        // No order file existed before the add. The one written now lists all four styles, not
        // just the new one.
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(order), added);

        ASSERT_TRUE(Select(grid, QStringLiteral("Stars")));
        nameToGive = QStringLiteral("Moon");
        EXPECT_TRUE(manager.EditStyle(false));
        const QStringList renamed{QStringLiteral("Balloons"), QStringLiteral("Moon"), QStringLiteral("Zebra"),
                                  QStringLiteral("Aardvark")};
        EXPECT_EQ(Texts(grid), renamed);
        // The row stays selected, and the second edit below relies on it.
        EXPECT_EQ(grid->currentRow(), 1);
        // The cell has to carry the new path. With the old one the next edit would look for
        // Stars.gstyle, which no longer exists.
        EXPECT_EQ(grid->item(1)->data(CGraphicStyleManager::kPathRole).toString(), folder + QStringLiteral("Moon.gstyle"));
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("Stars.gstyle")));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Moon.gstyle")));
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(order), renamed);

        // The same name again: the file is written back, the order file is not touched.
        ASSERT_TRUE(QFile::remove(order));
        // The name to give is still Moon, so the editor is accepted with the name the style
        // already has.
        EXPECT_TRUE(manager.EditStyle(false));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Moon.gstyle")));
        // The file was deleted just before the edit, so any write of the order would have brought
        // it back.
        EXPECT_FALSE(QFileInfo::exists(order));
        EXPECT_EQ(Texts(grid), renamed);

        // A reload shows what was written.
        ASSERT_TRUE(GraphicStyleFolders::WriteOrderFile(order, renamed));
        // The order file had to be put back first: without it the reload would sort by name and
        // show Aardvark at the top.
        manager.RefreshStyleGrid();
        WaitForStyles(manager);
        EXPECT_EQ(Texts(grid), renamed);
        manager.OnOK();
    });
    manager.DoModal();
    CDialog::SetModalHook(previous);
}

// A style of a listed (installed) folder can be moved, but neither removed nor edited from the manager.
TEST_F(GraphicStyleManagerTest, AnInstalledStyleMovesButIsNeitherRemovedNorEdited)
{
    QTemporaryDir installed;
    ASSERT_TRUE(installed.isValid());
    const QString folder = installed.path() + QStringLiteral("/MgrShipped/Birthday/");
    for (const char* name : {"Balloons", "Stars"}) {
        CGraphicStyle style;
        ASSERT_EQ(style.SaveToFile(folder + QString::fromLatin1(name) + QStringLiteral(".gstyle")), S_OK);
    }
    // The styles lie in the temporary folder, but moving one writes an order file under the same
    // category name in the user folder, and that has to be removed as well.
    UserCategories cleanup{{QStringLiteral("MgrShipped")}};
    // Lists the temporary folder as an installed style folder. This comes before the manager is
    // made, so that its categories are there when it opens.
    ASSERT_TRUE(User().Set(QStringLiteral("Directories\\Graphic Styles"), QStringLiteral("Shipped"), installed.path()));
    RunManager([&](CGraphicStyleManager& manager) {
        ASSERT_TRUE(Select(manager.GetList(false), QStringLiteral("MgrShipped")));
        WaitForStyles(manager);
        QListWidget* grid = manager.GetStyleGrid();
        ASSERT_EQ(Texts(grid), (QStringList{QStringLiteral("Balloons"), QStringLiteral("Stars")}));
        grid->setCurrentRow(0);
        EXPECT_TRUE(Enabled(manager, CGraphicStyleManager::kStyleDown));
        EXPECT_FALSE(Enabled(manager, CGraphicStyleManager::kRemoveStyle));
        EXPECT_FALSE(Enabled(manager, CGraphicStyleManager::kEditStyle));
        EXPECT_FALSE(manager.EditStyle(false));
        EXPECT_TRUE(manager.MoveStyle(1));
        // The new order of an installed sub-category is kept in the user folder, under the same
        // category and sub-category path; the check reads it there, not beside the styles.
        EXPECT_EQ(GraphicStyleFolders::ReadOrderFile(UserFolder() + QStringLiteral("MgrShipped/Birthday/")
                                                     + QLatin1String(GraphicStyleFolders::kStyleOrderFile)),
                  (QStringList{QStringLiteral("Stars"), QStringLiteral("Balloons")}));
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("Balloons.gstyle")));
    });
    // The temporary folder is deleted when the test ends, so its entry in the settings goes too. A
    // failed ASSERT in the script doesn't skip this line.
    User().DeleteKey(QStringLiteral("Directories\\Graphic Styles"));
}

TEST_F(GraphicStyleManagerTest, EachButtonSaysWhatItDoes)
{
    // The buttons of both levels share their wording: the sub-category ones say "Category" as
    // well. The table takes some buttons from each level, not the whole set.
    const std::pair<int, const char*> tips[] = {
        {CGraphicStyleManager::kAddCategory, "Add New Category"},
        {CGraphicStyleManager::kRemoveSubcategory, "Remove Selected Category"},
        {CGraphicStyleManager::kRenameCategory, "Rename Selected Category"},
        {CGraphicStyleManager::kSubcategoryUp, "Move Category Up"},
        {CGraphicStyleManager::kCategoryDown, "Move Category Down"},
        {CGraphicStyleManager::kAddStyle, "Add New Style"},
        {CGraphicStyleManager::kRemoveStyle, "Remove Selected Style"},
        {CGraphicStyleManager::kEditStyle, "Edit Selected Style"},
        {CGraphicStyleManager::kStyleUp, "Move Style Up"},
        {CGraphicStyleManager::kStyleDown, "Move Style Down"},
    };
    RunManager([&](CGraphicStyleManager& manager) {
        for (const auto& [id, tip] : tips) {
            const QWidget* button = manager.GetDlgItem(id);
            // A missing button ends the loop, because the next line reads from it; a wrong tip is
            // only noted and the loop goes on.
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->toolTip(), QString::fromLatin1(tip)) << id;
        }
    });
}

// Remove asks first, naming the category; No keeps it.
TEST_F(GraphicStyleManagerTest, RemovingACategoryAsksFirstByName)
{
    // Both folders are listed because both still exist at the end when the test passes.
    UserCategories made{{QStringLiteral("MgrAsk"), QStringLiteral("MgrKept")}};
    RunManager([&](CGraphicStyleManager& manager) {
        ASSERT_TRUE(manager.AddCategory(QStringLiteral("MgrKept"), false));
        ASSERT_TRUE(manager.AddCategory(QStringLiteral("MgrAsk"), false));
        ASSERT_TRUE(Select(manager.GetList(false), QStringLiteral("MgrAsk")));
        auto* remove = qobject_cast<QAbstractButton*>(manager.GetDlgItem(CGraphicStyleManager::kRemoveCategory));
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isEnabled());
        OCScopedResponder answers{IDNO};
        // The click goes the way a user's would, through the question, which a direct
        // RemoveCategory call does not ask.
        remove->click();
        ASSERT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(answers->Asked().front().text, QStringLiteral("Are you sure you want to delete category 'MgrAsk'?"));
        EXPECT_TRUE(QFileInfo(UserFolder() + QStringLiteral("MgrAsk")).isDir());
        EXPECT_TRUE(Texts(manager.GetList(false)).contains(QStringLiteral("MgrAsk")));
    });
}
