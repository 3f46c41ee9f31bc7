// Page navigation never steps onto a master spread except to show it first, runs the page manager where a step
// would leave the document, and keyframe animations insert keyframes instead of pages.
#include "ViewCommandsFixture.h"

#include "commandtargets/PageCt.h"
#include "dialogs/PageManager.h"
#include "document/ImageManager.h"
#include "document/Spread.h"
#include "platform/ui/PropertySheet.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "document/CommandRouting.h"
#include "support/SkinArchive.h"
#include "support/VerifyRecorder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pagecommands_test {

using viewcommands_test::CommandView;

// Command ids as they travel through the routing. The tests also write some out as numbers: 32771
// inserts a page, 1555 is the page manager's button, 1556 the pane with the page text, and 1786
// and 1787 the two orientations.
constexpr UINT kFirstPage = 1554;
constexpr UINT kPreviousPage = 32788;
constexpr UINT kNextPage = 32785;
constexpr UINT kLastPage = 1553;
constexpr UINT kMoveNext = 8090;
constexpr UINT kMovePrevious = 8058;

// Notes the commands that reach the main window.
class MainFrameProbe : public CCmdTarget {
public:
    // Every message counts as handled, but only CN_COMMAND is noted, so queries for a command's
    // state never appear in the list and an empty list means that nothing was run.
    BOOL OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO*) override
    {
        if (code == CN_COMMAND)
            commands.push_back(id);
        return TRUE;
    }
    std::vector<UINT> commands;
};

// A view with the page commands attached and two outlets that record instead of act: the page
// manager hook notes the mode it was asked for, and the main frame probe notes the commands passed
// on to it.
struct PageView : CommandView {
    // Spreads flagged as master spreads by index.
    explicit PageView(int spreads, std::initializer_list<int> masters = {}) : CommandView(spreads)
    {
        // Each index must be below the spread count, because the spread is used without a check.
        for (int index : masters)
            doc.GetSpread(index)->SetIsMasterSpread(true);
        pages = Add(std::make_unique<CPageCt>());
        // The hook keeps a pointer to this object, so it must not stay installed after the object
        // is gone. The hook is static and the route is global too, which means two of these views
        // at once would overwrite each other's.
        CPageCt::SetPageManagerHook([this](CVantilView&, int mode) { managerModes.push_back(mode); });
        SetMainFrameRoute(&mainFrame);
    }
    // The body runs before the members are destroyed, so the hook and the route are cleared while
    // managerModes and mainFrame still exist.
    ~PageView()
    {
        CPageCt::SetPageManagerHook({});
        SetMainFrameRoute(nullptr);
    }
    int Shown() const { return view->GetCurrentSpreadIndex(); }

    CPageCt* pages = nullptr;
    std::vector<int> managerModes;
    MainFrameProbe mainFrame;
};

TEST(PageCommands, MasterSpreadsAreShownFirstAndSkippedByTheSteps)
{
    PageView t(4, {0});
    // Starting from spread 2 makes First Page a real move; on spread 0 the command is disabled.
    t.view->GoToSpread(2);
    t.Run(kFirstPage);
    EXPECT_EQ(t.Shown(), 0);
    EXPECT_EQ(t.Update(kFirstPage).enabled, false);
    EXPECT_EQ(t.Update(kPreviousPage).enabled, false);
    t.Run(kNextPage);
    EXPECT_EQ(t.Shown(), 1);
    // Going back from spread 1 does reach the master at index 0: as the first spread it may be
    // shown, unlike a master at the end.
    t.Run(kPreviousPage);
    EXPECT_EQ(t.Shown(), 0);
    t.Run(kLastPage);
    EXPECT_EQ(t.Shown(), 3);
    EXPECT_EQ(t.Update(kLastPage).enabled, false);
}

TEST(PageCommands, ThePagePaneNamesTheSpreadInViewAndThePageCount)
{
    PageView t(3);
    // The number after "of" comes from the model's page count, which is set here by itself and
    // does not follow from the three spreads made by the fixture.
    t.doc.GetDocModel()->SetPageCount(3);
    t.view->GoToSpread(1);
    const std::optional<QString> text = t.Update(1556).text;
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, t.doc.GetSpreadName(1) + QStringLiteral(" of 3"));
    // If all spreads had the same name, the check above could not tell whether the pane names the
    // spread in view.
    EXPECT_NE(t.doc.GetSpreadName(1), t.doc.GetSpreadName(0));
    // The page manager's button takes no text.
    EXPECT_FALSE(t.Update(1555).text.has_value());
}

TEST(PageCommands, LastPageSkipsMasterSpreadsAtTheEnd)
{
    PageView t(4, {3});
    // Spread 3 is a master, so the last spread the command may show is 2.
    t.Run(kLastPage);
    EXPECT_EQ(t.Shown(), 2);
    t.view->GoToSpread(1);
    EXPECT_EQ(t.Update(kPreviousPage).enabled, true);
    t.Run(kNextPage);
    // The first step goes from 1 to 2; for the second only the master lies ahead, and the view
    // stays at 2.
    t.Run(kNextPage);
    EXPECT_EQ(t.Shown(), 2);
}

TEST(PageCommands, NextPageOnTheLastSpreadOpensThePageManagerOnlyWhenPagesCanBeAdded)
{
    PageView t(2);
    t.doc.GetDocModel()->SetCanAddPages(true);
    t.view->GoToSpread(1);
    EXPECT_EQ(t.Update(kNextPage).enabled, true);
    t.Run(kNextPage);
    // At the end of the document the step becomes a request for the insert page of the manager,
    // noted once by the hook.
    EXPECT_EQ(t.managerModes, std::vector<int>{CPageCt::kInsertPages});
    EXPECT_EQ(t.Update(32771).enabled, true);

    t.doc.GetDocModel()->SetCanAddPages(false);
    EXPECT_EQ(t.Update(kNextPage).enabled, false);
    EXPECT_EQ(t.Update(32771).enabled, false);
    // Whether pages can be added matters only on the last spread; from spread 0 there is still
    // spread 1 to go to.
    t.view->GoToSpread(0);
    EXPECT_EQ(t.Update(kNextPage).enabled, true);
}

TEST(PageCommands, WithoutThePageManagerNextPageStopsAtTheLastSpreadExceptInKeyframeAnimations)
{
    PageView t(2);
    // The fixture has just installed its hook, so it is taken out again to get the state without a
    // page manager.
    CPageCt::SetPageManagerHook({});
    t.doc.GetDocModel()->SetCanAddPages(true);
    EXPECT_EQ(t.Update(kNextPage).enabled, true);
    t.Run(kNextPage);
    EXPECT_EQ(t.Shown(), 1);
    // On the last spread there is no insert page to open: the step is off and adds nothing.
    EXPECT_EQ(t.Update(kNextPage).enabled, false);
    // The command is run although it is disabled, because its handler has to hold back by itself
    // as well: no move, no new spread, no undo step and nothing passed to the main window.
    t.Run(kNextPage);
    EXPECT_EQ(t.Shown(), 1);
    EXPECT_EQ(t.doc.GetSpreadCount(), 2);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 0);
    EXPECT_TRUE(t.mainFrame.commands.empty());
    // A keyframe animation inserts a keyframe there.
    t.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    EXPECT_EQ(t.Update(kNextPage).enabled, true);
    t.Run(kNextPage);
    // The insertion is passed on to the main window as a command of its own; the page command
    // target does not change the document's pages for it.
    EXPECT_EQ(t.mainFrame.commands, std::vector<UINT>{CPageCt::kInsertKeyframe});
}

TEST(PageCommands, KeyframeAnimationsInsertAKeyframeAndDisableThePageManager)
{
    PageView t(3);
    t.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    t.Run(32771);
    EXPECT_EQ(t.mainFrame.commands, std::vector<UINT>{CPageCt::kInsertKeyframe});
    // The view is taken to the last of the three spreads, index 2, along with the keyframe
    // command.
    EXPECT_EQ(t.Shown(), 2);
    EXPECT_TRUE(t.managerModes.empty());
    EXPECT_EQ(t.Update(1555).enabled, false);
    EXPECT_EQ(t.Update(1556).enabled, false);
    VerifyRecorder checks;
    // The direct call goes past the disabled buttons and meets the check inside RunPageManager,
    // which fails once and ends the call before the hook is reached.
    t.pages->RunPageManager(CPageCt::kDeletePages);
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_TRUE(t.managerModes.empty());
}

TEST(PageCommands, ThePageManagerWithoutADocumentStopsAfterItsCheck)
{
    std::vector<int> modes;
    // This test builds no PageView, so it installs its own hook and keeps the old one to put back.
    const CPageCt::PageManagerHook old =
        CPageCt::SetPageManagerHook([&](CVantilView&, int mode) { modes.push_back(mode); });
    // This target was never attached to a view, so it has no document to work on.
    CPageCt unbound;
    VerifyRecorder checks;
    unbound.RunPageManager(CPageCt::kInsertPages);
    CPageCt::SetPageManagerHook(old);
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_TRUE(modes.empty());
}

TEST(PageCommands, InsertPageWithoutThePageManagerAddsAPageAfterTheSpreadInViewAsOneStep)
{
    PageView t(3);
    // Without a hook the insert command takes its direct way and adds the page itself, while the
    // manager's own two commands are off.
    CPageCt::SetPageManagerHook({});
    t.doc.GetDocModel()->SetPageCount(3);
    t.doc.GetDocModel()->SetCanAddPages(true);
    EXPECT_EQ(t.Update(1555).enabled, false);
    EXPECT_EQ(t.Update(1556).enabled, false);
    ASSERT_EQ(t.Update(32771).enabled, true);

    t.Run(32771);
    EXPECT_EQ(t.doc.GetPageCount(), 4);
    // The new page comes after spread 0, which was in view, and is shown at index 1.
    EXPECT_EQ(t.Shown(), 1);
    EXPECT_EQ(t.doc.GetSpreadCount(), 4);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 1);
    // One undo takes the page count back from 4 to 3, so the insertion and all that belongs to it
    // were recorded together.
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.doc.GetPageCount(), 3);

    t.doc.GetDocModel()->SetCanAddPages(false);
    // Running the command while it is not allowed must leave the page count alone.
    t.Run(32771);
    EXPECT_EQ(t.doc.GetPageCount(), 3);
}

TEST(PageCommands, MovingASpreadIsOneStepAndStopsAtTheEnds)
{
    PageView t(3);
    // Holding the spread itself, not its index, lets the checks follow it to its new place.
    const CPtr<CSpread> first = t.doc.GetSpread(0);
    t.Run(kMoveNext);
    EXPECT_EQ(t.doc.GetSpread(1), first);
    EXPECT_EQ(t.Shown(), 1);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 1);

    t.view->GoToSpread(2);
    // The recorder starts after the successful move, so it counts only the refused ones. Its count
    // adds up: 1 after the move past the end, 2 after the move before the start.
    VerifyRecorder checks;
    t.Run(kMoveNext);
    EXPECT_EQ(checks.Count(), 1);
    t.view->GoToSpread(0);
    t.Run(kMovePrevious);
    EXPECT_EQ(checks.Count(), 2);
    // The refused moves left no undo steps; the 1 is still the move made at the beginning.
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 1);
    EXPECT_EQ(t.doc.GetSpread(1), first);
}

TEST(PageCommands, OrientationIsOneUndoStepAndTheCurrentOneRecordsNothing)
{
    PageView t(1);
    // The test takes the orientation the document starts with and works out both ids from it, so
    // it holds for either default.
    const bool portrait = t.doc.GetDocModel()->IsPortrait();
    const UINT same = portrait ? 1787 : 1786;
    const UINT other = portrait ? 1786 : 1787;
    EXPECT_EQ(t.Update(same).check, 1);
    EXPECT_EQ(t.Update(other).check, 0);
    // Choosing the orientation already in force must not leave an undo step that would change
    // nothing.
    t.Run(same);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 0);
    t.Run(other);
    EXPECT_EQ(t.doc.GetDocModel()->IsPortrait(), !portrait);
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 1);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.doc.GetDocModel()->IsPortrait(), portrait);
}


// ---- The page manager ----

// The page manager over the fixture's view, noting the pages it shows.
class PageManagerProbeView : public IPageManagerView {
public:
    explicit PageManagerProbeView(CommandView& t) : m_t(t) {}
    CVantilDoc* GetPageManagerDocument() const override { return &m_t.doc; }
    int GetFirstPageIdOfCurrentSpread() const override { return m_t.view->GetFirstPageIdOfCurrentSpread(); }
    // The fixture has one page to each spread, which is why the tests can use a page id as a
    // spread index.
    int GetCurrentSpreadPageCount() const override { return 1; }
    void GoToPage(int pageId) override { shown.push_back(pageId); }
    // The returned function writes to the same list as GoToPage through a pointer, so it can be
    // kept by an undo step and called again on redo. It must not be called once the probe is gone.
    std::function<void(int)> GetNewPageShower() const override
    {
        return [shown = &shown](int pageId) { shown->push_back(pageId); };
    }
    QWidget* GetPageManagerParent() const override { return nullptr; }

    // Every page the manager showed, by either road; the probe outlives the steps in each test.
    mutable std::vector<int> shown;

private:
    CommandView& m_t;
};

struct ManagedPages : PageView {
    explicit ManagedPages(int pages) : PageView(pages)
    {
        doc.GetDocModel()->SetPageCount(pages);
        doc.GetDocModel()->SetCanAddPages(true);
        // The stack gets room for 50 steps, so that counting the undo steps in these tests does
        // not run into its limit.
        doc.GetCmdStack()->SetStackSize(50);
    }
    int ObjectsOn(int page) const { return doc.GetSpread(page)->GetObjectCount(); }
    int Undos() const { return doc.GetCmdStack()->UndoSize(); }
};

TEST(PageManager, InsertingCopiesTheSourcePageIntoEveryNewPageAsOneStep)
{
    ManagedPages t(6);
    t.AddSquare(4, false);
    t.AddSquare(4, false, 144000);
    PageManagerProbeView probe(t);
    CPageManager manager(probe, CPageManager::kAllPages);
    // Two pages after page 3 (id 2), copying page 5 (id 4): the source has moved to id 6 when it is copied.
    ASSERT_TRUE(manager.InsertPages(3, 2, 4, false));
    // The old pages from id 3 on move up by two: id 3 becomes 5 and id 4 becomes 6, while the new
    // pages take ids 3 and 4.
    EXPECT_EQ(t.doc.GetPageCount(), 8);
    EXPECT_EQ(t.ObjectsOn(3), 2);
    EXPECT_EQ(t.ObjectsOn(4), 2);
    EXPECT_EQ(t.ObjectsOn(6), 2);
    // The page that was id 3 is still empty, which shows that the copies did not land on it.
    EXPECT_EQ(t.ObjectsOn(5), 0);
    EXPECT_EQ(probe.shown, std::vector<int>{3});
    EXPECT_EQ(t.Undos(), 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.doc.GetPageCount(), 6);
    // After the undo the source is back at id 4 with its two squares.
    EXPECT_EQ(t.ObjectsOn(4), 2);
}

// Like Insert Page, the manager's insertion brings the view back to its first new page on redo, wherever the
// person went meanwhile.
TEST(PageManager, AnInsertionShowsItsFirstNewPageOnDoAndRedo)
{
    ManagedPages t(4);
    PageManagerProbeView probe(t);
    CPageManager manager(probe, CPageManager::kAllPages);
    ASSERT_TRUE(manager.InsertPages(2, 1, -1, false));
    EXPECT_EQ(probe.shown, std::vector<int>{2});
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(probe.shown, std::vector<int>{2}) << "undo leaves the view where it is";
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.doc.GetPageCount(), 5);
    // The extra parentheses are needed: without them the comma between the braces would split the
    // macro's arguments.
    EXPECT_EQ(probe.shown, (std::vector<int>{2, 2}));
}

TEST(PageManager, DeletingTakesOnlyThePagesThereAreAndLeavesOnePage)
{
    struct {
        int first;
        int count;
        int left;
    } const cases[] = {
        {4, 5, 4},    // from the second-to-last: the two there are
        {0, 99, 1},   // everything asked for: one page stays
        {5, 1, 5},
        {6, 1, 6},    // no such page
        {2, 0, 6},
    };
    // Each case gets a document of its own with six pages. Starting at id 4 with a count of 5,
    // only ids 4 and 5 exist, so 6 - 2 = 4 pages are left; with 99 from id 0, five go and one
    // stays.
    for (const auto& c : cases) {
        ManagedPages t(6);
        PageManagerProbeView probe(t);
        CPageManager manager(probe, CPageManager::kAllPages);
        const bool deleted = manager.DeletePages(c.first, c.count);
        EXPECT_EQ(t.doc.GetPageCount(), c.left) << c.first << " " << c.count;
        // The return value tells whether any page went, so the cases that leave all six must
        // answer false and record no undo step.
        EXPECT_EQ(deleted, c.left != 6);
        EXPECT_EQ(t.Undos(), deleted ? 1 : 0);
    }
}

TEST(PageManager, ThePagesShownFollowWhatTheProjectAllows)
{
    {
        ManagedPages t(1);
        PageManagerProbeView probe(t);
        // One page: nothing to go to and nothing to delete.
        EXPECT_EQ(CPageManager(probe, CPageManager::kAllPages).GetMask(), CPageManager::kInsertPage);
    }
    {
        ManagedPages t(3);
        t.doc.GetDocModel()->SetCanAddPages(false);
        PageManagerProbeView probe(t);
        // Insertion alone is asked for but not allowed, so the manager falls back to Go to page
        // instead of opening without pages.
        EXPECT_EQ(CPageManager(probe, CPageManager::kInsertPage).GetMask(), CPageManager::kGotoPage);
        // A project that takes no new pages loses the delete page as well, although it has three
        // pages.
        EXPECT_EQ(CPageManager(probe, CPageManager::kAllPages).GetMask(), CPageManager::kGotoPage);
    }
}

// The sheet with all three pages opens at Go to page, then where OK was last pressed; only the page shown acts,
// and a count outside the range keeps the sheet open.
TEST(PageManager, TheSheetActsThroughThePageShownAndRemembersIt)
{
    ManagedPages t(6);
    PageManagerProbeView probe(t);
    std::vector<int> opened;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        // The cast to a reference throws if another kind of dialog comes up, so the hook cannot go
        // on with the wrong one.
        auto& sheet = dynamic_cast<CPropertySheet&>(dialog);
        // The index is read before the hook changes the page, so it records where the sheet
        // opened.
        opened.push_back(sheet.GetActiveIndex());
        auto* count = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CDeletePage::kCount));
        auto* from = qobject_cast<QComboBox*>(dialog.GetDlgItem(CDeletePage::kFromPage));
        ASSERT_TRUE(count && from);
        ASSERT_TRUE(sheet.SetActivePage(1));
        // The combo box is set by the page id stored as its data, not by its position or text.
        from->setCurrentIndex(from->findData(1));
        // Past the pages there are: refused, the sheet stays.
        const int pages = t.doc.GetPageCount();
        // The refused count follows the document: 7 in the first run with six pages, 5 in the
        // second with four.
        count->setText(QString::number(pages + 1));
        dialog.OnOK();
        EXPECT_EQ(t.doc.GetPageCount(), pages);
        EXPECT_TRUE(dialog.GetDialogWindow());
        count->setText(QStringLiteral("2"));
        dialog.OnOK();
    });
    // The remembered page is static and lasts beyond a single manager, so the expected start is
    // read here instead of being assumed.
    const int rememberedBefore = CPageManager::GetRememberedPage();
    EXPECT_EQ(CPageManager(probe, CPageManager::kAllPages).DoModal(), IDOK);
    EXPECT_EQ(CPageManager(probe, CPageManager::kAllPages).DoModal(), IDOK);
    CDialog::SetModalHook(previous);
    EXPECT_EQ(opened, (std::vector<int>{rememberedBefore, 1}));
    // Both runs delete two pages: 6 to 4, then 4 to 2, each as its own undo step.
    EXPECT_EQ(t.doc.GetPageCount(), 2);
    EXPECT_EQ(t.Undos(), 2);
}

// In an animation the sheet and its pages speak of frames; in a project of pages, of pages.
TEST(PageManager, AnimationsGetTheFrameSheetAndPages)
{
    struct {
        int type;
        const char* caption;
        std::vector<QString> tabs;
    } const cases[] = {
        {CVantilDoc::TypeNormal, "Page Manager", {"Insert Page", "Delete Page", "Go to Page"}},
        {CVantilDoc::TypeAnimation, "Frame Manager", {"Insert Frames", "Delete Frames", "Goto Frame"}},
        {CVantilDoc::TypeKeyframeAnimation, "Frame Manager", {"Insert Frames", "Delete Frames", "Goto Frame"}},
    };
    QTemporaryDir skinFolder;
    const QString skin = skinFolder.filePath(QStringLiteral("skin.zip"));
    // The picture is 48 by 24, and its two halves give the 24 by 24 pixmaps that the labels are
    // checked for.
    ASSERT_TRUE(WriteSkin(skin, {{QStringLiteral("Buttons/Page Manager Insert.png"), SkinPng(48, 24)}}));
    ASSERT_TRUE(ImageManager::Instance()->OpenSkin(skin));
    for (const auto& c : cases) {
        ManagedPages t(4);
        // The type is set before the manager is made, so that caption and pages can follow it from
        // the start.
        t.doc.SetDocType(c.type);
        PageManagerProbeView probe(t);
        std::vector<QString> tabs;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            auto& sheet = dynamic_cast<CPropertySheet&>(dialog);
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                tabs.push_back(sheet.GetPage(i)->GetCaption());
            // The insert page's count field is the same control under either template, and Before and After
            // stand beside the two halves of one picture.
            EXPECT_TRUE(dialog.GetDlgItem(CInsertPage::kCount));
            for (const int picture : {CInsertPage::kBeforePicture, CInsertPage::kAfterPicture}) {
                const auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(picture));
                ASSERT_TRUE(label) << c.type;
                EXPECT_EQ(label->pixmap().size(), QSize(24, 24)) << c.type << " " << picture;
            }
            // Cancel ends the sheet without changing any pages, as only the captions and controls
            // are of interest.
            dialog.OnCancel();
        });
        CPageManager manager(probe, CPageManager::kAllPages);
        manager.DoModal();
        CDialog::SetModalHook(previous);
        EXPECT_EQ(manager.GetCaption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(tabs, c.tabs) << c.type;
    }
    // The image manager is shared by the whole process, so the test's skin is closed before the
    // temporary folder goes away.
    ImageManager::Instance()->Close();
}

} // namespace pagecommands_test
