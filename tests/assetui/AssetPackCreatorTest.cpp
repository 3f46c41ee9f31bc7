// The Bravane Creator: pictures imported on the import worker become items (files that give none are listed),
// every edit of the project's pack marks it modified, and Save Bravane writes the pack through the safe
// replacement: a failed write changes nothing and keeps an installed pack of that file, a good one names and
// keys the pack like its file and loads the installed pack of that file again.
#include "AssetGridPacks.h"

#include "assets/Asset.h"
#include "assets/AssetBackground.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLetter.h"
#include "assets/AssetMaterial.h"
#include "assets/AssetPackManager.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetPackManagerDialog.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "assetui/ImportAssetThread.h"
#include "assetui/ManagedAssetCell.h"
#include "assetui/TagAssetPackDialog.h"
#include "assets/AssetTagCounts.h"
#include "dialogs/KeyboardDlg.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "objects/ClipFrameDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/WebBrowser2.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OCFileDialog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QUrl>
#include <QTextCursor>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/resource.h>

#include <csignal>
#include <mutex>

#include <gtest/gtest.h>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;

namespace {

// Runs the event loop until the condition holds, or gives up with false after 30 seconds. The
// import worker hands its results over through the event loop, so a plain sleep would wait in
// vain. The condition is tested first: if it holds already, no event is processed.
bool CreatorSettle(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Gives the path of the written PNG, or an empty string when saving fails, so a test that goes on
// with the result fails at the import and not here.
QString WritePicture(const QDir& dir, const QString& name, const QSize& size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    return image.save(path, "PNG") ? path : QString();
}

// The file holds plain text whatever its name says. Named b.png it passes for a picture by its
// ending and fails when it is decoded; named junk.pack it does the same for the pack reader.
QString WriteText(const QDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("no picture here\n");
    return file.fileName();
}

// Writes to files fail past a few bytes for the life of the scope (as on a full disk), whoever runs as.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered: by default SIGXFSZ ends the process,
    // while an ignored one lets the write fail with an error that the code under test can handle.
    // The limit holds for the whole process, so the scope should enclose just the save being
    // tested.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Lowering the soft limit alone leaves the hard one as it was, so the destructor can raise
        // the soft limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first and the handler second, so that no write can meet the low
        // limit while the signal has its old effect.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int) = SIG_DFL;
};

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of
// contents needs a file known to exist.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cells of the Creator's grid, in their order, once the fill has ended.
std::vector<CManagedAssetCell*> CreatorCells(CAssetGrid& grid)
{
    grid.WaitForFill();
    grid.ResumeThumbnails();
    // The pointers outlast the lock but not the cells: after a removal or a new listing the cells
    // have to be fetched again, as the tests do.
    std::vector<CManagedAssetCell*> cells;
    const AssetGridLock lock(grid);
    grid.GetRoot().ForEachRow([&](CGridCategoryCell& row) {
        if (auto* cell = dynamic_cast<CManagedAssetCell*>(&row))
            cells.push_back(cell);
    });
    return cells;
}

// Gives each test a fresh one-page document, its pack and a temporary folder. Most tests fill the
// pack, then let RunCreator open the dialog and act in the user's place, and check the pack once
// the dialog has closed.
class PackCreatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CVnDocModel model(CVantilDoc::TypeNormal);
        // With 72000 units to the inch, which the 864000 for 12 inches further down shows, the
        // sheet is 10 inches square.
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        document.InitFromDocModel(model, false);
        own = GetDocumentAssetPack(document);
        ASSERT_TRUE(own);
    }
    void TearDown() override
    {
        // Hook and chooser are static and would outlive the test. They capture its locals by
        // reference, so one left behind would be called in a later test with variables that are
        // gone.
        CDialog::SetModalHook({});
        OCFileDialog::SetChooser({});
    }

    // Puts n embellishments made from pictures into the project's pack.
    void AddPictureScraps(int n)
    {
        // The hue moves by 40 for each picture, so up to nine pictures differ in colour. The file
        // names start at s0.png again on every call and overwrite the earlier pictures.
        for (int i = 0; i < n; ++i) {
            const QString path = WritePicture(QDir(dir.path()), QStringLiteral("s%1.png").arg(i), QSize(8, 8),
                                              QColor::fromHsv(i * 40, 200, 200));
            CPtr<CAsset> asset = ImportAssetThread::ImportFile(path, 1);
            ASSERT_TRUE(asset);
            own->AddAsset(AssetType::Scrap, asset);
        }
        // Cleared after the last item, so that IsModified() afterwards speaks of the test's own
        // edit and not of this filling.
        own->SetModified(false);
    }

    // Runs the Creator with the steps in place of the user; nested dialogs run as they come.
    void RunCreator(const std::function<void(CAssetPackManagerDialog&)>& steps)
    {
        bool ran = false;
        // The hook is called for each modal dialog. It acts on the Creator and returns at once for
        // others, such as a question opened by one of the steps. An ASSERT that fails inside the
        // steps leaves just that function: the dialog is still ended, and the test goes on after
        // RunCreator.
        CDialog::SetModalHook([&](CDialog& dialog) {
            auto* creator = dynamic_cast<CAssetPackManagerDialog*>(&dialog);
            if (!creator)
                return;
            steps(*creator);
            ran = true;
            dialog.EndDialog(IDOK);
        });
        CAssetPackManagerDialog dialog(&document, nullptr, CAssetPackManagerDialog::kModeCreator);
        dialog.DoModal();
        // Without this check a hook that was not reached would let a test pass although none of
        // its steps had run.
        EXPECT_TRUE(ran);
    }

    QTemporaryDir dir;
    CVantilDoc document;
    // Looked up once in SetUp and not owned by the fixture. A test that loads another pack into
    // the document has to ask GetDocumentAssetPack again.
    DocumentAssetPack* own = nullptr;
};

} // namespace

TEST_F(PackCreatorTest, ImportMakesAnItemOfEachPictureAndListsTheFilesThatGaveNone)
{
    const QDir folder(dir.path());
    const QStringList files = {WritePicture(folder, QStringLiteral("a.png"), QSize(20, 10), Qt::red),
                               WriteText(folder, QStringLiteral("b.png")),
                               WritePicture(folder, QStringLiteral("c.png"), QSize(12, 12), Qt::blue)};
    ImportAssetThread worker(nullptr, files, static_cast<int>(AssetType::Scrap));
    std::vector<std::pair<int, int>> progress;
    std::mutex progressLock;
    // The observer may be called on the worker's thread while the test's thread is waiting, hence
    // the mutex around the list.
    worker.SetProgressObserver([&](int done, int total) {
        const std::lock_guard<std::mutex> guard(progressLock);
        progress.emplace_back(done, total);
    });
    std::unique_ptr<ImportAssetResult> result;
    QObject context;
    // The completion is tied to a context object of this thread and arrives through its event
    // loop, so the wait below has to process events for the result to be set.
    worker.SetCompletion(&context, [&](std::unique_ptr<ImportAssetResult> done) { result = std::move(done); });
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(CreatorSettle([&] { return result != nullptr; }));

    EXPECT_FALSE(result->aborted);
    EXPECT_EQ(result->assetType, 1);
    // An ASSERT and not an EXPECT, because the next line reads the first element.
    ASSERT_EQ(result->assets.size(), 2u);
    EXPECT_EQ(result->assets[0]->GetAssetType(), AssetType::Scrap);
    EXPECT_EQ(result->failedFiles, QStringList{files[1]});
    EXPECT_EQ(result->files, files);
    // The file that gives no item counts as done too: three files make three steps, although two
    // assets come out.
    const std::vector<std::pair<int, int>> expected = {{1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(progress, expected);
}

TEST_F(PackCreatorTest, AnImportedMaterialMeasuresEightInchesWhateverItsPixels)
{
    // One picture is wide and small, the other tall and large. Both must come out as squares of
    // the same side, so neither the pixel count nor the proportions of the picture may reach the
    // material's size.
    for (const QSize pixels : {QSize(30, 10), QSize(300, 600)}) {
        SCOPED_TRACE(pixels.width());
        const QString path = WritePicture(QDir(dir.path()), QStringLiteral("m%1.png").arg(pixels.width()), pixels,
                                          Qt::green);
        const CPtr<CAsset> asset = ImportAssetThread::ImportFile(path, static_cast<int>(AssetType::Material));
        auto* material = dynamic_cast<CAssetMaterial*>(asset.get());
        ASSERT_TRUE(material);
        const CPtr<CBaseDo> object = material->GetObject(false);
        ASSERT_TRUE(object);
        const CRect bounds = object->GetBounds();
        // The tolerance of 2 units leaves room for rounding; at 72000 units to the inch it is far
        // too small to see.
        EXPECT_NEAR(bounds.Width(), ImportAssetThread::kMaterialSide, 2);
        EXPECT_NEAR(bounds.Height(), ImportAssetThread::kMaterialSide, 2);
    }
}

TEST_F(PackCreatorTest, ImportThroughTheCreatorAddsTheItemsMarksThePackAndNamesTheFailures)
{
    const QDir folder(dir.path());
    const QString broken = WritePicture(folder, QStringLiteral("broken.png"), QSize(10, 10), Qt::green);
    // A PNG begins with 8 bytes of signature and 25 of header chunk, 33 in all. Cut to 40 bytes,
    // the file still looks like a PNG of known size but ends before any pixel data, so it fails in
    // decoding and not by its type.
    const QByteArray start = FileBytes(broken).left(40);
    {
        QFile cut(broken);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(start);
    }
    // Four entries, two items: the pictures a and c are taken in, the cut one is reported, and the
    // folder adds no item to the pack.
    const QStringList files = {WritePicture(folder, QStringLiteral("a.png"), QSize(10, 10), Qt::red), broken,
                               WritePicture(folder, QStringLiteral("c.png"), QSize(10, 10), Qt::blue),
                               folder.path()};
    // One answer is supplied for one expected question, the message about the file that failed.
    // The checks after the run look at how many questions came and at the text of the first.
    OCScopedResponder answers({IDOK});
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        EXPECT_EQ(dialog.GetView(), CAssetPackManagerDialog::kViewCreator);
        EXPECT_EQ(dialog.GetCurrentAssetType(), 1);
        ASSERT_TRUE(dialog.ImportFiles(files, 1));
        // ImportFiles just starts the work, so the items are waited for before the grid is read.
        ASSERT_TRUE(CreatorSettle([&] { return own->GetAssetCount(AssetType::Scrap) == 2; }));
        EXPECT_EQ(CreatorCells(*dialog.GetAssetGrid()).size(), 2u) << "the grid shows the project's pack";
    });
    EXPECT_TRUE(own->IsModified());
    ASSERT_EQ(answers->Asked().size(), 1u);
    EXPECT_TRUE(answers->Asked()[0].text.contains(files[1]));
    EXPECT_FALSE(answers->Asked()[0].text.contains(files[0]));
}

// Each edit the Creator makes to the project's pack sets the pack's modified mark.
TEST_F(PackCreatorTest, EveryEditOfThePackSetsTheModifiedMark)
{
    struct Case {
        const char* name;
        std::function<void(CAssetPackManagerDialog&, CAssetGrid&)> edit;
        unsigned scrapsAfter;
    };
    // Each case starts from three items. Removing one cell leaves 2, removing the category takes
    // all three, and reordering keeps 3 but changes which one is first.
    const Case cases[] = {
        {"remove a cell",
         [](CAssetPackManagerDialog& dialog, CAssetGrid& grid) {
             dialog.OnCellButton(CreatorCells(grid).at(1), CAssetGrid::kButtonRemove);
         },
         2},
        {"remove the category",
         [](CAssetPackManagerDialog& dialog, CAssetGrid& grid) {
             // The button is pressed on the parent of a cell, which is the category row, so the
             // same handler has to tell a category from a single item.
             dialog.OnCellButton(CreatorCells(grid).at(0)->GetParent(), CAssetGrid::kButtonRemove);
         },
         0},
        {"reorder",
         [](CAssetPackManagerDialog& dialog, CAssetGrid& grid) {
             CManagedAssetCell* last = CreatorCells(grid).at(2);
             // The steps of a drag are played by hand: the dialog is asked, the grid moves the
             // cell, and the dialog is told. The arguments name the cell, its category, the old
             // index 2 and the new index 0. The dialog may refuse by setting cancel, so that is
             // checked before the move.
             CGridCategoryCtrl::AutoRearrangeEventArgs args{last, last->GetParent(), 2, 0, false};
             dialog.OnRearrangeRequest(args);
             ASSERT_FALSE(args.cancel);
             grid.MoveCell(last, last->GetParent(), 0);
             // Told after the grid has moved the cell: with this call the pack's item takes the
             // place its cell already has.
             dialog.OnRearranged(args);
         },
         3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The cases share one pack, so it is emptied first. Otherwise the leftovers of one case
        // would shift the indexes and counts of the next.
        own->ClearAllTables();
        AddPictureScraps(3);
        // Held by its own pointer, so that the item can be recognised at index 0 after the move,
        // whatever its index was before.
        const CPtr<CAsset> third = own->GetAsset(AssetType::Scrap, 2, false);
        RunCreator([&](CAssetPackManagerDialog& dialog) { each.edit(dialog, *dialog.GetAssetGrid()); });
        EXPECT_TRUE(own->IsModified());
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), each.scrapsAfter);
        if (std::string(each.name) == "reorder")
            EXPECT_EQ(own->GetAsset(AssetType::Scrap, 0, false), third);
    }
}

TEST_F(PackCreatorTest, TheRemainingCellsFollowTheirItemsAfterARemoval)
{
    AddPictureScraps(3);
    const CPtr<CAsset> last = own->GetAsset(AssetType::Scrap, 2, false);
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        CAssetGrid& grid = *dialog.GetAssetGrid();
        dialog.OnCellButton(CreatorCells(grid).at(0), CAssetGrid::kButtonRemove);
        // Fetched anew, since the removal took one of the cells away. The two left must have moved
        // down from 1 and 2 to 0 and 1.
        const std::vector<CManagedAssetCell*> cells = CreatorCells(grid);
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0]->GetIndex(), 0);
        EXPECT_EQ(cells[1]->GetIndex(), 1);
        // Removing the cell that now stands last takes out the item that was last.
        dialog.OnCellButton(cells[1], CAssetGrid::kButtonRemove);
    });
    ASSERT_EQ(own->GetAssetCount(AssetType::Scrap), 1u);
    // The first and the third item are gone, so the one left is the second. Had the cell kept its
    // old number, the second removal would not have hit the last item.
    EXPECT_NE(own->GetAsset(AssetType::Scrap, 0, false), last);
}

TEST_F(PackCreatorTest, ReorderingIsRefusedOutsideTheCreator)
{
    // No mode is passed, so the dialog is not in creator mode. The handler is called directly,
    // without showing the dialog.
    CAssetPackManagerDialog browser(&document);
    CGridCategoryCtrl::AutoRearrangeEventArgs args;
    browser.OnRearrangeRequest(args);
    EXPECT_TRUE(args.cancel);
}

TEST_F(PackCreatorTest, ASavedPackIsNamedAndKeyedLikeItsFileAndReadsBackWhole)
{
    AddPictureScraps(2);
    // AddPictureScraps leaves the mark cleared, so it is set here; otherwise the check that saving
    // clears it would prove nothing.
    own->SetModified(true);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Spring Flowers.pack"));
    bool saved = false;
    RunCreator([&](CAssetPackManagerDialog& dialog) { saved = dialog.SavePackTo(path); });
    ASSERT_TRUE(saved);
    EXPECT_FALSE(own->IsModified());
    EXPECT_EQ(own->GetName(), QStringLiteral("Spring Flowers"));
    // The key is the pack's name, a bar and the item's index: the second item of Spring Flowers
    // has "Spring Flowers|1". It follows the file's name without its ending, as the pack's name
    // does.
    EXPECT_EQ(own->GetAsset(AssetType::Scrap, 1, false)->GetOriginKey(), QStringLiteral("Spring Flowers|1"));

    // A separate pack object reads the file from disk, so the count comes from what was written
    // and not from the project's pack in memory.
    AssetPack reread;
    reread.SetPath(path);
    ASSERT_TRUE(reread.CheckSchema(false) && reread.Open());
    EXPECT_EQ(reread.GetAssetCount(AssetType::Scrap), 2u);
}

TEST_F(PackCreatorTest, AFailedSaveChangesNothingAndKeepsTheInstalledPackOfTheFile)
{
    AddPictureScraps(2);
    // The name differs from the file's, so a save that renamed the pack too early would show in
    // the check for "Working" below.
    own->SetName(QStringLiteral("Working"));
    own->SetModified(true);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Installed.pack"));
    {
        // The block ends the first pack's life before the file is loaded, so the installed pack is
        // a separate object read from the file.
        AssetPack first;
        first.SetName(QStringLiteral("Installed"));
        first.AddAsset(AssetType::Scrap, ImportAssetThread::ImportFile(
                                             WritePicture(QDir(dir.path()), QStringLiteral("i.png"), QSize(8, 8), Qt::black), 1));
        ASSERT_TRUE(first.SaveAs(path));
    }
    InstalledGridPacks packs;
    ASSERT_TRUE(packs.Load(path));
    AssetPack* installed = AssetPackManager::GetInstance().FindPackByPath(path);
    ASSERT_TRUE(installed);
    // Taken before the failing save: the bytes are compared afterwards, so even a file that was
    // partly written or cut short would be noticed.
    const QByteArray bytesBefore = FileBytes(path);

    // Starts as true, so the false expected below can come from nothing but the call.
    bool saved = true;
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        // 64 bytes are too few for the pack, so the write fails on its way. The limit ends with
        // this function, before the test reads the file again and saves for real.
        const FileSizeLimit full(64);
        saved = dialog.SavePackTo(path);
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(own->IsModified());
    EXPECT_EQ(own->GetName(), QStringLiteral("Working"));
    // Still empty: the keys are set by a save that succeeds, not before the file is written.
    EXPECT_TRUE(own->GetAsset(AssetType::Scrap, 0, false)->GetOriginKey().isEmpty());
    EXPECT_EQ(FileBytes(path), bytesBefore);
    // The very same object is compared, not just the same path: after a failed save the installed
    // pack must not have been taken out and loaded again.
    EXPECT_EQ(AssetPackManager::GetInstance().FindPackByPath(path), installed);

    // Saved for real, the installed pack of the file is read again, with the project's two items.
    RunCreator([&](CAssetPackManagerDialog& dialog) { saved = dialog.SavePackTo(path); });
    ASSERT_TRUE(saved);
    // The save makes the manager load this file again, so the old pointer no longer stands for an
    // installed pack. It is dropped from the list, or the destructor would ask the manager to
    // remove a pack it has let go.
    packs.Forget(installed);
    // The installed pack may be read again some time after the save returns, so the test waits
    // until the pack at this path has the two items. No pack at that path during the change counts
    // as not yet.
    ASSERT_TRUE(CreatorSettle([&] {
        AssetPack* current = AssetPackManager::GetInstance().FindPackByPath(path);
        return current && current->GetAssetCount(AssetType::Scrap) == 2;
    }));
    // The new object was installed by the manager and not through packs, so it has to be added by
    // hand to be taken out at the end of the test.
    packs.Track(AssetPackManager::GetInstance().FindPackByPath(path));
}

TEST_F(PackCreatorTest, SaveBravaneAsksAgainWhenTheChosenNameCannotNameAPack)
{
    AddPictureScraps(1);
    const QString good = QDir(dir.path()).filePath(QStringLiteral("Good.pack"));
    int asked = 0;
    OCFileDialog::SetChooser([&](OCFileDialog& chooser) {
        ++asked;
        // The first choice gives the name "Bad " with a blank at its end, which is refused, so the
        // chooser opens again; the second choice is good and ends the loop.
        chooser.SetResults({asked == 1 ? QDir(dir.path()).filePath(QStringLiteral("Bad .pack")) : good});
        return IDOK;
    });
    OCScopedResponder answers({IDNO, IDOK, IDOK});   // no layouts: save anyway; the refused name
    RunCreator([&](CAssetPackManagerDialog& dialog) { dialog.OnSavePack(); });
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QFile::exists(good));
    EXPECT_EQ(own->GetName(), QStringLiteral("Good"));
}

TEST(PackCreatorTags, ATagsTextIsSplitAtBlanksCommasAndSemicolons)
{
    struct Case {
        const char* text;
        std::vector<QString> stored;
    };
    // What is stored is in lower case, sorted and without doubles, whatever order was typed:
    // "Lace, Flower;red" becomes flower, lace, red. Separators in a row give no empty tags.
    const Case cases[] = {
        {"Lace, Flower;red", {"flower", "lace", "red"}},
        {"  rose  rose ROSE ", {"rose"}},
        {";, ;", {}},
        {"", {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        const CPtr<CAsset> asset = CreateAsset(AssetType::Scrap);
        asset->SetTags(SplitCreatorTags(QString::fromLatin1(each.text)));
        EXPECT_EQ(asset->GetTags(), each.stored);
    }
}

TEST(PackCreatorTags, TheUsedTagsAreTheMostUsedWholeCountGroupsReachingTheLimit)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> groups;   // (tags, uses of each)
        int shown;
    };
    // Groups of equal use are added from the most used down until the limit is reached, and no
    // group is split. 10 + 30 = 40 shows all, because the first 10 do not reach it. 20 + 15 = 35
    // reaches it, so the last 15 stay out. In the last case 31 suffice at once.
    const Case cases[] = {
        {"few tags all show", {{5, 4}, {10, 1}}, 15},
        {"40 tags: 10 twice, 30 once", {{10, 2}, {30, 1}}, 40},
        {"50 tags: 20 thrice, 15 twice, 15 once", {{20, 3}, {15, 2}, {15, 1}}, 35},
        {"a large top group alone", {{31, 5}, {10, 1}}, 31},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        AssetTagCounts counts;
        // Runs on across the groups, so the tags of different groups differ. A tag is counted once
        // for each of its uses: group {20, 3} makes 20 tags with a count of 3.
        int made = 0;
        for (const auto& [tags, uses] : each.groups) {
            for (int t = 0; t < tags; ++t, ++made) {
                const QString tag = QStringLiteral("tag%1").arg(made, 3, 10, QLatin1Char('0'));
                for (int u = 0; u < uses; ++u)
                    CountAssetTags(counts, {tag});
            }
        }
        EXPECT_EQ(MostUsedTags(counts).size(), each.shown);
    }
}

TEST_F(PackCreatorTest, TheTagsEditAndTheCellMenuTagTheChosenItem)
{
    AddPictureScraps(2);
    // The clipboard is shared with whatever ran before; emptied, it can hold the expected text
    // just through the Cut command.
    QGuiApplication::clipboard()->clear();
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        CAssetGrid& grid = *dialog.GetAssetGrid();
        const std::vector<CManagedAssetCell*> cells = CreatorCells(grid);
        ASSERT_EQ(cells.size(), 2u);
        {
            const AssetGridLock lock(grid);
            grid.SetCurSel(cells[0], false, false, false);
        }
        // SetCurSel chooses the cell and this call plays the grid's notice to the dialog, after
        // which the tags edit belongs to that item.
        dialog.OnItemActivated(cells[0]);
        auto* edit = dialog.GetDialogWindow()->findChild<QPlainTextEdit*>(QStringLiteral("itemTags"));
        ASSERT_TRUE(edit);
        EXPECT_TRUE(edit->isEnabled());
        edit->setPlainText(QStringLiteral("Flower, red"));
        // Setting the text does not by itself change the item here; this call splits the text and
        // writes the tags to the chosen item.
        dialog.StoreTags();
        EXPECT_TRUE(own->IsModified());
        CAsset& first = *own->GetAsset(AssetType::Scrap, 0, false);
        EXPECT_EQ(first.GetTags(), (std::vector<QString>{"flower", "red"}));

        // Cut joins the tags with a comma and no blank, takes them from the item and, because the
        // item is the chosen one, empties the edit too.
        dialog.RunTagCommand(3039, first);   // Cut Tags
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("flower,red"));
        EXPECT_TRUE(first.GetTags().empty());
        EXPECT_TRUE(edit->toPlainText().isEmpty());
        CAsset& second = *own->GetAsset(AssetType::Scrap, 1, false);
        second.SetTags({QStringLiteral("red")});
        // Blanks, a capital and empty entries test the clean-up: "Red" merges with the tag "red"
        // the item already has, "leaf" is new, and the empty parts vanish. The command works on
        // the item passed to it, although the first one is still chosen.
        QGuiApplication::clipboard()->setText(QStringLiteral(" Red , leaf,,"));
        dialog.RunTagCommand(3041, second);   // Paste Tags
        EXPECT_EQ(second.GetTags(), (std::vector<QString>{"leaf", "red"}));
        dialog.RunTagCommand(3042, second);   // Delete Tags
        EXPECT_TRUE(second.GetTags().empty());
    });
}

TEST_F(PackCreatorTest, TagBravaneSplitsNewTagsAndKeepsEachOnce)
{
    AddPictureScraps(1);
    own->GetAsset(AssetType::Scrap, 0, false)->SetTags({QStringLiteral("spring")});
    own->SetTagsFromString(QStringLiteral("Garden"), QStringLiteral(","));
    QStringList current;
    QStringList used;
    // The hook is set directly, since the tag dialog is opened here without the Creator. Its
    // results are copied out before the dialog ends and checked afterwards.
    CDialog::SetModalHook([&](CDialog& dialog) {
        auto* tags = dynamic_cast<CTagAssetPackDialog*>(&dialog);
        if (!tags)
            return;
        auto* edit = dialog.GetDialogWindow()->findChild<QLineEdit*>(QStringLiteral("newTag"));
        // Slash, full stop and hyphen separate words here as well, which gives four words.
        // "garden" is in the pack already, so three are added and the pack ends with four tags.
        edit->setText(QStringLiteral("garden/flowers.Summer-sun"));
        tags->AddTags();
        current = tags->GetCurrentTags();
        used = tags->GetUsedTags();
        dialog.EndDialog(IDOK);
    });
    CTagAssetPackDialog dialog(*own);
    dialog.DoModal();
    // The list sorts by character code, capitals before small letters, so "Summer" comes first.
    // The used tags come from the items and not from the pack, hence just "spring".
    EXPECT_EQ(current, (QStringList{"Summer", "flowers", "garden", "sun"}));
    EXPECT_EQ(used, QStringList{"spring"});
    EXPECT_TRUE(own->IsModified());
    EXPECT_EQ(own->GetTags().size(), 4u);
}

TEST_F(PackCreatorTest, TagBravaneKeysCopyAUsedTagDeleteACurrentOneAndKeepTypedWordsOnEnter)
{
    AddPictureScraps(1);
    own->GetAsset(AssetType::Scrap, 0, false)->SetTags({QStringLiteral("Spring")});
    own->SetTagsFromString(QStringLiteral("garden,old"), QStringLiteral(","));
    QStringList afterUsed;
    QStringList afterDelete;
    QString deletedIntoEdit;
    CDialog::SetModalHook([&](CDialog& dialog) {
        auto* tags = dynamic_cast<CTagAssetPackDialog*>(&dialog);
        if (!tags)
            return;
        QWidget* window = dialog.GetDialogWindow();
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("newTag"));
        auto* used = window->findChild<QListWidget*>(QStringLiteral("usedTags"));
        auto* current = window->findChild<QListWidget*>(QStringLiteral("currentTags"));
        ASSERT_TRUE(edit && used && current);
        // The key goes straight to the widget given, so the test does not depend on which widget
        // has the focus.
        const auto press = [](QWidget* target, Qt::Key key) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        };
        used->setCurrentRow(0);
        press(used, Qt::Key_Return);
        // The lists are copied after each key, because the next one changes them and the dialog is
        // closed by the time they are checked.
        afterUsed = tags->GetCurrentTags();
        current->setCurrentRow(1);   // "old", after "garden" in the sorted list
        press(current, Qt::Key_Delete);
        afterDelete = tags->GetCurrentTags();
        deletedIntoEdit = edit->text();
        // Replaces the deleted "old" that waited in the edit, so that word is not added again by
        // Enter.
        edit->setText(QStringLiteral("red, Blue;green"));
        press(edit, Qt::Key_Return);
        dialog.EndDialog(IDOK);
    });
    CTagAssetPackDialog dialog(*own);
    dialog.DoModal();
    EXPECT_EQ(afterUsed, (QStringList{"garden", "old", "spring"})) << "Enter in Used Tags copies it in lower case";
    EXPECT_EQ(afterDelete, (QStringList{"garden", "spring"}));
    EXPECT_EQ(deletedIntoEdit, QStringLiteral("old")) << "a deleted tag waits in New Tag to be corrected";
    // The words typed before Enter are the pack's (kept in lower case), not lost with the closing dialog.
    const std::vector<QString> kept = own->GetTags();
    // Of garden, old and spring the deletion left garden and spring; the three typed words join
    // them, "Blue" in lower case, and the whole is sorted.
    EXPECT_EQ(QStringList(kept.begin(), kept.end()), (QStringList{"blue", "garden", "green", "red", "spring"}));
}

TEST_F(PackCreatorTest, LoadBravaneRefusesAFileThatIsNoPackAndTakesInAGoodOne)
{
    AddPictureScraps(1);
    const QString junk = WriteText(QDir(dir.path()), QStringLiteral("junk.pack"));
    const QString good = QDir(dir.path()).filePath(QStringLiteral("Good.pack"));
    {
        AssetPack pack;
        pack.SetName(QStringLiteral("Good"));
        for (int i = 0; i < 3; ++i)
            pack.AddAsset(AssetType::Scrap, ImportAssetThread::ImportFile(
                                                WritePicture(QDir(dir.path()), QStringLiteral("g%1.png").arg(i),
                                                             QSize(6, 6), Qt::yellow), 1));
        ASSERT_TRUE(pack.SaveAs(good));
    }
    // Both flags start as the opposite of what is expected, so a step that was not reached cannot
    // pass as a success.
    bool junkLoaded = true;
    bool goodLoaded = false;
    // The one answer is for the message about the junk file; the good file must load without a
    // question, which the count of one below confirms.
    OCScopedResponder answers({IDOK});
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        junkLoaded = dialog.LoadPackFrom(junk);
        EXPECT_EQ(GetDocumentAssetPack(document), own) << "a refused file leaves the pack";
        goodLoaded = dialog.LoadPackFrom(good);
        EXPECT_EQ(CreatorCells(*dialog.GetAssetGrid()).size(), 3u);
    });
    EXPECT_FALSE(junkLoaded);
    EXPECT_EQ(answers->Asked().size(), 1u) << "the reader says why";
    ASSERT_TRUE(goodLoaded);
    // Asked for again, because own was looked up before the load and need not be the document's
    // pack any more.
    DocumentAssetPack* loaded = GetDocumentAssetPack(document);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetAssetCount(AssetType::Scrap), 3u);
    // An empty path: the contents were taken over, but the project's pack is not tied to the file
    // it came from. It also counts as unmodified, since nothing has been edited since.
    EXPECT_TRUE(loaded->GetPath().isEmpty());
    EXPECT_FALSE(loaded->IsModified());
}

TEST_F(PackCreatorTest, TheUsedTagsListOffersTheTypesTagsAndAddsOneOnce)
{
    AddPictureScraps(2);
    // The tags sit on the second item while the first is chosen below, so the list has to gather
    // them from all items of the type and not from the chosen one.
    own->GetAsset(AssetType::Scrap, 1, false)->SetTags({QStringLiteral("lace"), QStringLiteral("red")});
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        CAssetGrid& grid = *dialog.GetAssetGrid();
        const std::vector<CManagedAssetCell*> cells = CreatorCells(grid);
        ASSERT_EQ(cells.size(), 2u);
        {
            const AssetGridLock lock(grid);
            grid.SetCurSel(cells[0], false, false, false);
        }
        dialog.LoadTags();
        auto* used = dialog.GetDialogWindow()->findChild<QListWidget*>(QStringLiteral("usedTagList"));
        auto* edit = dialog.GetDialogWindow()->findChild<QPlainTextEdit*>(QStringLiteral("itemTags"));
        ASSERT_TRUE(used && edit);
        ASSERT_EQ(used->count(), 2);
        // Typed but not stored. The dialog compares with the text in the edit, so "red" is already
        // there in spite of its capitals and is not added a second time.
        edit->setPlainText(QStringLiteral("RED "));
        used->setCurrentRow(1);   // "red", held already in another case
        dialog.AddTagToEdit();
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("RED "));
        used->setCurrentRow(0);   // "lace"
        dialog.AddTagToEdit();
        // Appended behind the text, which keeps the capitals as typed; they become small letters
        // when the tags are stored.
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("RED lace"));
        dialog.StoreTags();
        EXPECT_EQ(own->GetAsset(AssetType::Scrap, 0, false)->GetTags(), (std::vector<QString>{"lace", "red"}));
    });
}

TEST_F(PackCreatorTest, TheArrowsStepThroughTheTagWordsAndPastTheLastOfferABlank)
{
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        auto* edit = dialog.GetDialogWindow()->findChild<QPlainTextEdit*>(QStringLiteral("itemTags"));
        ASSERT_TRUE(edit);
        edit->setPlainText(QStringLiteral("lace flower red"));
        QTextCursor cursor = edit->textCursor();
        // The caret stands in the first word with nothing selected, so the first step forward goes
        // to "flower" and not to "lace".
        cursor.setPosition(0);
        edit->setTextCursor(cursor);
        const auto selected = [edit] { return edit->textCursor().selectedText(); };
        dialog.SelectNextWord();
        EXPECT_EQ(selected(), QStringLiteral("flower"));
        dialog.SelectNextWord();
        EXPECT_EQ(selected(), QStringLiteral("red"));
        dialog.SelectPreviousWord();
        EXPECT_EQ(selected(), QStringLiteral("flower"));
        dialog.SelectPreviousWord();
        EXPECT_EQ(selected(), QStringLiteral("lace"));
        dialog.SelectPreviousWord();
        EXPECT_EQ(selected(), QStringLiteral("lace")) << "nothing before the first word";
        // From "lace" the three steps go to "flower", to "red" and past the end, where a blank is
        // added for a new word. The text is then 4 + 1 + 6 + 1 + 3 + 1 = 16 characters long, and
        // the caret stands behind the last.
        dialog.SelectNextWord();
        dialog.SelectNextWord();
        dialog.SelectNextWord();
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("lace flower red "));
        EXPECT_EQ(edit->textCursor().position(), 16);
        dialog.SelectNextWord();
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("lace flower red ")) << "one blank only";
    });
}

TEST_F(PackCreatorTest, NextAndPreviousItemKeepTheTypedTagsAndStopAtTheEnds)
{
    AddPictureScraps(3);
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        CAssetGrid& grid = *dialog.GetAssetGrid();
        const std::vector<CManagedAssetCell*> cells = CreatorCells(grid);
        ASSERT_EQ(cells.size(), 3u);
        auto* edit = dialog.GetDialogWindow()->findChild<QPlainTextEdit*>(QStringLiteral("itemTags"));
        ASSERT_TRUE(edit);
        // Reads the selection under the grid's lock and gives the chosen cell, or null when there
        // is none.
        const auto chosen = [&grid] {
            const AssetGridLock lock(grid);
            return grid.GetCurSel();
        };
        dialog.SelectPreviousCell();
        EXPECT_EQ(chosen(), nullptr) << "nothing chosen, nothing before";
        dialog.SelectNextCell();
        EXPECT_EQ(chosen(), cells[0]) << "nothing chosen: the first";
        edit->setPlainText(QStringLiteral("Shell, sea"));
        // Leaving a cell stores what was typed for it: the first item has its tags without a call
        // to StoreTags, and the edit goes on to the second item.
        dialog.SelectNextCell();
        EXPECT_EQ(chosen(), cells[1]);
        EXPECT_EQ(own->GetAsset(AssetType::Scrap, 0, false)->GetTags(), (std::vector<QString>{"sea", "shell"}));
        EXPECT_TRUE(edit->toPlainText().trimmed().isEmpty()) << "the next item's own tags";
        // Two steps from the second of three cells: the first reaches the last cell, and the
        // second must neither wrap round to the start nor clear the choice.
        dialog.SelectNextCell();
        dialog.SelectNextCell();
        EXPECT_EQ(chosen(), cells[2]) << "the last stays chosen";
        dialog.SelectPreviousCell();
        dialog.SelectPreviousCell();
        EXPECT_EQ(chosen(), cells[0]);
        // The stored tags come back sorted, joined by blanks and with one more blank at the end,
        // so that typing at the caret begins a new word.
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("sea shell "));
        EXPECT_EQ(edit->textCursor().position(), int(edit->toPlainText().size())) << "the caret at the end";
    });
}

TEST_F(PackCreatorTest, TheColourWordsOfTheCatalogueTagLikeTheUsedTags)
{
    AddPictureScraps(1);
    own->GetAsset(AssetType::Scrap, 0, false)->SetTags({QStringLiteral("lace")});
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        // The words are put in by hand, so the test needs no catalogue. The list shows them as
        // given, in their order, with their capitals.
        dialog.GetAccordion()->SetWords(CAssetPackSearchAccordion::kColours, {QStringLiteral("Red"), QStringLiteral("Blue")});
        auto* colours = dialog.GetDialogWindow()->findChild<QListWidget*>(QStringLiteral("colourTagList"));
        auto* used = dialog.GetDialogWindow()->findChild<QListWidget*>(QStringLiteral("usedTagList"));
        auto* edit = dialog.GetDialogWindow()->findChild<QPlainTextEdit*>(QStringLiteral("itemTags"));
        ASSERT_TRUE(colours && used && edit);
        ASSERT_EQ(colours->count(), 2);
        EXPECT_EQ(colours->item(1)->text(), QStringLiteral("Blue"));
        ASSERT_EQ(used->count(), 1);
        used->setCurrentRow(0);
        // The number tells the dialog which list was picked in: 5325 goes with the used tags and
        // 5254 with the colours. The row has to be chosen first, since the pick adds the chosen
        // row.
        dialog.OnTagListPicked(5325);
        colours->setCurrentRow(1);
        dialog.OnTagListPicked(5254);
        // The colour is added in lower case although its list shows "Blue", and a blank separates
        // it from the word before.
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("lace blue"));
        EXPECT_TRUE(used->selectedItems().isEmpty()) << "picking in one list clears the other";
    });
}

TEST_F(PackCreatorTest, ImportedLettersTakeTheirCharactersAndACancelAddsNoneOfTheImport)
{
    const QDir folder(dir.path());
    const QStringList files = {WritePicture(folder, QStringLiteral("a.png"), QSize(10, 12), Qt::red),
                               WritePicture(folder, QStringLiteral("b.png"), QSize(10, 12), Qt::blue),
                               WritePicture(folder, QStringLiteral("c.png"), QSize(10, 12), Qt::green)};
    // Both rounds work on the same pack, the cancelled one first. The three letters at the end can
    // then come from the second round alone; any letter the first had added would make the count
    // larger.
    for (const int cancelAt : {1, -1}) {
        SCOPED_TRACE(cancelAt);
        int asked = 0;
        RunCreator([&](CAssetPackManagerDialog& dialog) {
            // While the steps run, this hook takes the place of RunCreator's to answer the
            // question for each letter. The old one is kept and put back at the end of the steps.
            const CDialog::ModalHook outer = CDialog::SetModalHook([&](CDialog& inner) {
                auto* keyboard = dynamic_cast<KeyboardDlg*>(&inner);
                if (!keyboard)
                    return;
                keyboard->SetChar(char16_t(u'A' + asked));
                // The number is compared before it goes up: with cancelAt 1 the first letter is
                // accepted and the second cancelled, so asked ends at 2. With -1 it is never
                // equal, and all three are accepted as A, B and C.
                asked++ == cancelAt ? keyboard->OnCancel() : keyboard->OnOK();
            });
            dialog.SelectAssetType(int(AssetType::Letter));
            ASSERT_TRUE(dialog.ImportFiles(files, int(AssetType::Letter)));
            const int expected = cancelAt < 0 ? 3 : cancelAt + 1;
            ASSERT_TRUE(CreatorSettle([&] { return asked == expected; }));
            // After a cancel the condition holds at once and nothing is waited for. In the other
            // round the letters are added after the last question, so the wait goes on until they
            // are in the pack.
            CreatorSettle([&] { return own->GetAssetCount(AssetType::Letter) > 0 || cancelAt >= 0; });
            CDialog::SetModalHook(outer);
        });
    }
    ASSERT_EQ(own->GetAssetCount(AssetType::Letter), 3u) << "only the import answered through";
    const CPtr<CAsset> asset = own->GetAsset(AssetType::Letter, 2, false);
    auto* letter = dynamic_cast<CAssetLetter*>(asset.get());
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->GetChar(), u'C');
    // Besides its character the letter gets a tag of it, in lower case like other tags.
    EXPECT_EQ(letter->GetTags(), std::vector<QString>{QStringLiteral("c")});
}

TEST_F(PackCreatorTest, AnImportedFramePictureWithAHoleBecomesAFrameAndACancelledStudioAddsNone)
{
    const QDir folder(dir.path());
    QImage holed(40, 40, QImage::Format_ARGB32);
    holed.fill(Qt::darkRed);
    // Clears a square of 20 x 20 pixels in the middle, which leaves a border 10 wide on each side:
    // a picture with a hole that a frame can be traced from.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            holed.setPixelColor(x, y, Qt::transparent);
    const QString holedPath = folder.filePath(QStringLiteral("holed.png"));
    ASSERT_TRUE(holed.save(holedPath, "PNG"));
    const QString solidPath = WritePicture(folder, QStringLiteral("solid.png"), QSize(40, 40), Qt::darkBlue);
    int studied = 0;
    // Stands in for the frame studio: it counts the calls, and returning false means the user
    // cancelled.
    CClipFrameDo::SetStudioHook([&studied](const CPtr<OrvexGDI::CLtBitmap>&, CClipFrameDo::StudioResult&) {
        ++studied;
        return false;
    });
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        dialog.SelectAssetType(int(AssetType::Frame));
        // The holed picture needs no studio: the frame is added while studied is still 0, so the 1
        // awaited further down comes from the solid picture of the second import.
        ASSERT_TRUE(dialog.ImportFiles({holedPath}, int(AssetType::Frame)));
        ASSERT_TRUE(CreatorSettle([&] { return own->GetAssetCount(AssetType::Frame) == 1; }));
        // The solid picture comes first, so the cancel falls before the holed one has its turn.
        ASSERT_TRUE(dialog.ImportFiles({solidPath, holedPath}, int(AssetType::Frame)));
        // The studio is cancelled for the solid picture: the holed one of that import is not added either. The
        // questions and the adding run in one go, so once the studio was asked the import has ended.
        ASSERT_TRUE(CreatorSettle([&] { return studied == 1; }));
    });
    // Taken out here because the fixture's TearDown does not do it, and the hook refers to a local
    // variable of this test.
    CClipFrameDo::SetStudioHook({});
    ASSERT_EQ(own->GetAssetCount(AssetType::Frame), 1u);
    const CPtr<CAsset> asset = own->GetAsset(AssetType::Frame, 0, false);
    auto* frame = dynamic_cast<CAssetFrame*>(asset.get());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(dynamic_cast<CClipFrameDo*>(frame->GetFrame(true).get())) << "traced from its hole";
}

TEST_F(PackCreatorTest, DroppedPicturesBecomeItemsOfTheKindShownAndOtherDropsAreRefused)
{
    const QDir folder(dir.path());
    const QString red = WritePicture(folder, QStringLiteral("red.png"), QSize(20, 10), Qt::red);
    const QString blue = WritePicture(folder, QStringLiteral("blue.png"), QSize(20, 10), Qt::blue);
    const QString text = WriteText(folder, QStringLiteral("notes.txt"));
    // Builds the data of a drop as local file addresses. The caller's temporary owns it until the
    // end of the full expression, so the pointer from get() is valid for that one call and must
    // not be kept.
    const auto mime = [](const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.push_back(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        return data;
    };
    // The answers are used in order: No for the first background dropped and Cancel for the next
    // drop. The drop of scraps asks nothing.
    OCScopedResponder answers({IDNO, IDCANCEL});
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        EXPECT_FALSE(dialog.AcceptsDrop(mime({folder.path()}).get())) << "folders are left out";
        EXPECT_FALSE(dialog.AcceptsDrop(mime({text}).get()));
        // One unusable entry does not spoil the drop: the folder and the text file are passed
        // over, and the two pictures are taken.
        EXPECT_TRUE(dialog.OnDrop(mime({red, folder.path(), text, blue}).get()));
        // Read without a wait: a drop is imported before OnDrop returns, unlike ImportFiles, whose
        // items arrive later.
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 2u);
        dialog.SelectAssetType(int(AssetType::Layout));
        EXPECT_FALSE(dialog.AcceptsDrop(mime({red}).get())) << "layouts take no pictures";
        dialog.SelectAssetType(int(AssetType::Background));
        EXPECT_TRUE(dialog.OnDrop(mime({red}).get()));
        ASSERT_EQ(own->GetAssetCount(AssetType::Background), 1u);
        EXPECT_FALSE(dialog.OnDrop(mime({red, blue}).get())) << "Cancel on the question drops the drop";
        EXPECT_EQ(own->GetAssetCount(AssetType::Background), 1u);
    });
    const CPtr<CAsset> asset = own->GetAsset(AssetType::Background, 0, false);
    auto* background = dynamic_cast<CAssetBackground*>(asset.get());
    ASSERT_TRUE(background);
    // The picture measures 20 x 10 pixels. Fitted whole into a square of 864000 units, it takes
    // the full width and half of it, 432000, as its height.
    const CRect bounds = background->GetObjects(true).front()->GetBounds();
    EXPECT_NEAR(bounds.Width(), 864000, 2) << "No fits the 2:1 picture inside 12 inches";
    EXPECT_NEAR(bounds.Height(), 432000, 2);
    EXPECT_TRUE(own->IsModified());
}

TEST_F(PackCreatorTest, TweakOpensOneChosenItemSoTwoChosenLayoutsDisableItButTwoLettersDoNot)
{
    // Two of each kind, so that both kinds can be tried with one and with two items chosen.
    for (const AssetType type : {AssetType::Layout, AssetType::Layout, AssetType::Letter, AssetType::Letter})
        own->AddAsset(type, CreateAsset(type));
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        auto* tweak = dialog.GetDialogWindow()->findChild<QPushButton*>(QStringLiteral("tweak"));
        ASSERT_TRUE(tweak);
        CAssetGrid& grid = *dialog.GetAssetGrid();
        // A click as the mouse gives it, with Ctrl held to add to the choice.
        const auto click = [&grid](const CGridCategoryCell* cell, Qt::KeyboardModifiers modifiers) {
            const QPoint point = grid.GetRowRect(cell).center();
            // Real mouse events and not SetCurSel, so the button is updated by the path a user's
            // click takes. On the release the left button is the cause of the event but no longer
            // among those held down.
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, point, grid.mapToGlobal(point), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
                QCoreApplication::sendEvent(&grid, &event);
            }
        };
        for (const AssetType type : {AssetType::Layout, AssetType::Letter}) {
            SCOPED_TRACE(static_cast<int>(type));
            dialog.SelectAssetType(static_cast<int>(type));
            // Choosing another kind fills the grid anew, so the cells are fetched after it and not
            // kept from the round before.
            const std::vector<CManagedAssetCell*> cells = CreatorCells(grid);
            ASSERT_EQ(cells.size(), 2u);
            click(cells[0], Qt::NoModifier);
            EXPECT_TRUE(tweak->isEnabled());
            click(cells[1], Qt::ControlModifier);
            EXPECT_EQ(grid.GetSelection().size(), 2u);
            // One chosen item enables the button for both kinds. With the second added, the
            // layouts turn it off and the letters leave it on.
            EXPECT_EQ(tweak->isEnabled(), type == AssetType::Letter)
                << "the letter editor takes the whole alphabet; a layout's options are one layout's";
        }
    });
}

TEST_F(PackCreatorTest, TheHelpPagesFollowTheKindFromTheHowToFolder)
{
    // Without a how-to folder in the settings the pages come from the installation's page-type folder.
    const QDir install(dir.path());
    ASSERT_TRUE(install.mkpath(QStringLiteral("pagetypes")));
    // Just these two pages are written: one for the opening of the Creator and one for letters.
    // The effects are chosen later as a kind that has none to show.
    for (const char* name : {"Bravane_Creator_intro.htm", "bravane_letters.htm"}) {
        QFile page(install.filePath(QStringLiteral("pagetypes/") + QString::fromLatin1(name)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>page</body></html>");
    }
    // The install folder is a setting of the whole process, so it is remembered and put back
    // before the checks, and later tests do not look into this test's temporary folder.
    const QString previous = OCAppRegistry::Instance()->GetInstallFolder();
    OCAppRegistry::Instance()->SetInstallFolder(dir.path());
    QString intro;
    QString letters;
    QString afterEffects;
    RunCreator([&](CAssetPackManagerDialog& dialog) {
        ASSERT_TRUE(dialog.GetHelpPages());
        intro = dialog.GetHelpPages()->GetLocationURL().fileName();
        dialog.SelectAssetType(int(AssetType::Letter));
        letters = dialog.GetHelpPages()->GetLocationURL().fileName();
        // Chosen after the letters, because the check is that the page shown before stays; from
        // the opening page one could not tell whether the letters' page had been kept.
        dialog.SelectAssetType(int(AssetType::Effect));
        afterEffects = dialog.GetHelpPages()->GetLocationURL().fileName();
    });
    OCAppRegistry::Instance()->SetInstallFolder(previous);
    EXPECT_EQ(intro, QStringLiteral("Bravane_Creator_intro.htm"));
    EXPECT_EQ(letters, QStringLiteral("bravane_letters.htm"));
    EXPECT_EQ(afterEffects, QStringLiteral("bravane_letters.htm")) << "a kind without a page keeps the page";
    // The page's name depends on the kind's number alone and is given even though no such file was
    // written here; a number without a page gives an empty name.
    EXPECT_EQ(CAssetPackManagerDialog::HelpPageOf(10), QStringLiteral("bravane_graphic_styles.htm"));
    EXPECT_TRUE(CAssetPackManagerDialog::HelpPageOf(0).isEmpty());
}
