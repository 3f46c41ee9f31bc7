// The photobook's photo gathering: thumbnails from a worker, the caption's count, files that give no photo, two
// imports of which the second is cancelled, Remove All, and what OK and Cancel hand back.
#include "newproject/InsertPhotobookDialog.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OCFileDialog.h"
#include "support/FileBytes.h"
#include "support/SolidPng.h"
#include "support/VerifyRecorder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QTemporaryDir>

#include "PageTypeFolderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using OrvexUiGdi::CGridCategoryCtrl;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

using pagetypes::WaitUntil;

// Waits for the running import to end and for the count it posted.
void WaitForImport(InsertPhotobookDialog& dialog)
{
    // No thread object means that no import was started, as when the dialog opens without files;
    // there is then nothing to wait for.
    if (InsertPhotobookDialog::ImportThread* import = dialog.GetImportThread())
        WaitUntil([&] { return !import->IsExecuting(); });
    // The worker's last count may still lie in this thread's event queue after the worker has
    // ended. Without this the caption could show an older number.
    QCoreApplication::processEvents();
}

// Without the group box this gives an empty string, which matches none of the captions expected
// below.
QString Caption(const InsertPhotobookDialog& dialog)
{
    const auto* group = qobject_cast<const QGroupBox*>(dialog.GetDlgItem(InsertPhotobookDialog::kPhotosGroupId));
    return group ? group->title() : QString();
}

// Lists the paths category by category, in the order of the cells. A top-level entry that is no
// category leaves the pointer null, and the inner loop's condition then skips it.
QStringList GridPaths(const CGridCategoryCtrl& grid)
{
    QStringList paths;
    for (int i = 0; i < grid.GetTopLevelCount(); ++i) {
        const auto* category = dynamic_cast<const CGridCategoryInfo*>(grid.GetRoot().GetAt(i));
        for (int j = 0; category && j < category->GetCount(); ++j)
            paths.append(InsertPhotobookDialog::PathOf(category->GetAt(j)));
    }
    return paths;
}

// Runs the dialog with files, letting body act as the user once the first import has ended.
int RunDialog(InsertPhotobookDialog& dialog, const std::function<void(InsertPhotobookDialog&)>& body)
{
    // The hook waits before calling body, so body finds the grid already filled from m_files.
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
        auto& photobook = static_cast<InsertPhotobookDialog&>(running);
        WaitForImport(photobook);
        body(photobook);
    });
    const int answer = dialog.DoModal();
    // The hook refers to body, which may be gone after this call, so it must not stay installed.
    CDialog::SetModalHook(old);
    return answer;
}

// Four pictures and one text file in a temporary directory that is deleted with the object. A test
// declares it before the dialog, so the files are there for as long as an import may read them.
class PhotoFolder {
public:
    PhotoFolder()
    {
        // b.png is 300 by 100 and the others 200 by 100, so a thumbnail's shape tells b.png apart.
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
            WriteAll(Path(name), SolidPng(name[0] == 'b' ? 300 : 200, 100, 0, qRgb(200, 10, 10)));
        WriteAll(Path("notes.txt"), "not a picture");
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST(InsertPhotobookDialog, AnEmptyStartMakesThePhotoCategoryAndTheDefaultsHold)
{
    if (OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        user->Set(QStringLiteral("Directories"), QStringLiteral("HowToDir"), QString());
    InsertPhotobookDialog dialog;
    std::vector<bool> subOptionsEnabled;
    RunDialog(dialog, [&](InsertPhotobookDialog& running) {
        CGridCategoryCtrl& grid = *running.GetPhotoGrid();
        // The category is there even though no file was given, and the caption counts photos, not
        // categories.
        ASSERT_EQ(grid.GetTopLevelCount(), 1);
        const auto* category = dynamic_cast<const CGridCategoryInfo*>(grid.GetRoot().GetAt(0));
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->GetCellButtons().size(), 1u) << "each photo has its Remove button";
        EXPECT_EQ(Caption(running), QStringLiteral("Photos (0)"));
        EXPECT_EQ(running.GetIntroPage(), QStringLiteral("insert_photobook_intro.htm"));
        // The controls are asked while the dialog is running; the answers are kept in the vector
        // and checked after it has ended.
        for (const int id : {InsertPhotobookDialog::kAutoMatchId, InsertPhotobookDialog::kRandomizeId})
            subOptionsEnabled.push_back(running.GetDlgItem(id)->isEnabled());
        running.OnOK();
    });
    EXPECT_EQ(subOptionsEnabled, (std::vector<bool>{false, false})) << "greyed while auto-flow is off";
    EXPECT_FALSE(dialog.m_autoFlow);
    // Auto-match keeps its check while greyed, so m_autoMatch being true does not by itself mean
    // that auto-flow was asked for.
    EXPECT_TRUE(dialog.m_autoMatch);
    EXPECT_FALSE(dialog.m_randomize);
    EXPECT_TRUE(dialog.m_files.isEmpty());
}

TEST(InsertPhotobookDialog, OKGivesTheGridsPhotosInOrderAndLeavesOutFilesThatAreNoPhotos)
{
    PhotoFolder photos;
    InsertPhotobookDialog dialog;
    // m_files is both input and result. Of these six entries the text, the folder and the missing
    // file drop out, which leaves a, a, b: a file given twice stays twice.
    dialog.m_files = {photos.Path("a.png"), photos.Path("notes.txt"), photos.dir.path(), photos.Path("a.png"),
                      photos.Path("gone.png"), photos.Path("b.png")};
    // Set up before the dialog runs, so that it is there to record the checks that fail during the
    // import.
    VerifyRecorder checks;
    QString caption;
    QSize wideThumbnail;
    RunDialog(dialog, [&](InsertPhotobookDialog& running) {
        caption = Caption(running);
        // With three entries left out, the photos sit at 0, 1 and 2, so cell 2 is the wide b.png.
        const auto* category = dynamic_cast<const CGridCategoryInfo*>(running.GetPhotoGrid()->GetRoot().GetAt(0));
        if (const auto* cell = dynamic_cast<const OrvexUiGdi::CBitmapCell*>(category->GetAt(2)))
            wideThumbnail = cell->GetBitmap().size();
        running.CheckDlgButton(InsertPhotobookDialog::kAutoFlowId, 1);
        running.CheckDlgButton(InsertPhotobookDialog::kRandomizeId, 1);
        running.OnOK();
    });
    EXPECT_EQ(caption, QStringLiteral("Photos (3)"));
    EXPECT_EQ(wideThumbnail, QSize(128, 43)) << "300 x 100 fits 128 pixels, 42.67 rounded";
    EXPECT_EQ(dialog.m_files, (QStringList{photos.Path("a.png"), photos.Path("a.png"), photos.Path("b.png")}));
    // Counts only failures whose text names the dialog, so that a failed check elsewhere does not
    // upset the number.
    const auto ours = std::count_if(checks.failures.begin(), checks.failures.end(), [](const std::string& failure) {
        return failure.find("InsertPhotobookDialog") != std::string::npos;
    });
    EXPECT_EQ(ours, 1) << "only the missing file is a fault; the folder and the text are not";
    EXPECT_TRUE(dialog.m_autoFlow);
    EXPECT_TRUE(dialog.m_randomize);
}

TEST(InsertPhotobookDialog, CancellingTheSecondImportKeepsTheFirstsPhotos)
{
    PhotoFolder photos;
    InsertPhotobookDialog dialog;
    dialog.m_files = {photos.Path("a.png"), photos.Path("b.png")};
    QStringList afterCancel;
    QString caption;
    RunDialog(dialog, [&](InsertPhotobookDialog& running) {
        // A second import, which the user cancels as soon as it has made its first photo.
        InsertPhotobookDialog::ImportThread second(running.GetDialogWindow(), running.GetPhotoGrid(),
                                                   {photos.Path("c.png"), photos.Path("d.png")});
        int counts = 0;
        // Connected before Start, so that no count is missed; the cancel depends on the exact
        // number of signals.
        second.PhotoCountChanged.connect([&] {
            running.UpdatePhotoCount();
            if (++counts == 2)   // the category's, then the first photo's
                second.Cancel();
        });
        ASSERT_TRUE(second.Start());
        // This thread object belongs to the test, and so WaitForImport, which asks the dialog for
        // its own, is no help here. It has to end before the grid is read and before it goes out
        // of scope.
        WaitUntil([&] { return !second.IsExecuting(); });
        QCoreApplication::processEvents();
        afterCancel = GridPaths(*running.GetPhotoGrid());
        caption = Caption(running);
        running.OnOK();
    });
    // c.png had already been made when the cancel came, and it is gone too: a cancelled import
    // takes back what it added, and the caption returns from 3 to 2.
    EXPECT_EQ(afterCancel, (QStringList{photos.Path("a.png"), photos.Path("b.png")}));
    EXPECT_EQ(caption, QStringLiteral("Photos (2)"));
    EXPECT_EQ(dialog.m_files, afterCancel);

    InsertPhotobookDialog cancelled;
    cancelled.m_files = {photos.Path("a.png")};
    RunDialog(cancelled, [](InsertPhotobookDialog& running) { running.OnCancel(); });
    // The path handed in is cleared as well, so after Cancel m_files no longer holds the caller's
    // own list.
    EXPECT_TRUE(cancelled.m_files.isEmpty()) << "Cancel hands back nothing";
}

TEST(InsertPhotobookDialog, RemoveAllThenAddMakesThePhotoCategoryAgain)
{
    PhotoFolder photos;
    InsertPhotobookDialog dialog;
    dialog.m_files = {photos.Path("a.png"), photos.Path("b.png")};
    QString captionAfterRemove;
    RunDialog(dialog, [&](InsertPhotobookDialog& running) {
        running.OnRemoveAll();
        // Read without handling events first, so OnRemoveAll itself has to bring the caption up to
        // date.
        captionAfterRemove = Caption(running);
        // The category goes along with its photos, so the next import can't count on finding one.
        EXPECT_EQ(running.GetPhotoGrid()->GetTopLevelCount(), 0);
        running.StartImport({photos.Path("c.png")});
        // Must follow StartImport, since it looks up the dialog's current import thread when
        // called.
        WaitForImport(running);
        const auto* category = dynamic_cast<const CGridCategoryInfo*>(running.GetPhotoGrid()->GetRoot().GetAt(0));
        ASSERT_NE(category, nullptr);
        // The new category needs its button set up again, just like the one made at opening.
        EXPECT_EQ(category->GetCellButtons().size(), 1u);
        EXPECT_EQ(Caption(running), QStringLiteral("Photos (1)"));
        running.OnOK();
    });
    EXPECT_EQ(captionAfterRemove, QStringLiteral("Photos (0)"));
    EXPECT_EQ(dialog.m_files, QStringList{photos.Path("c.png")});
}
