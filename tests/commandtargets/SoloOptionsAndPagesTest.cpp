// The context-menu entries the targets register, the Edit menu's object command, the solo bar that follows
// solo mode, the Options dialog's pages, and copying and deleting the pages of the spread in view.
#include "TargetTestSupport.h"

#include "controls/CommandIds.h"
#include "dialogs/OptionsManager.h"
#include "dialogs/InsertPictureListDialog.h"
#include "dialogs/SoloModeDialog.h"
#include "dialogs/StatsPg.h"
#include "dialogs/SummaryPg.h"
#include "platform/ui/PropertySheet.h"
#include "document/DocumentSummary.h"
#include "document/BroadcastCodes.h"
#include "document/Preferences.h"
#include "document/WebLayer.h"
#include "objects/ImageSliceDo.h"
#include "document/VnDocModel.h"
#include "objects/ContainerDo.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/OUIStripCtrl.h"
#include "support/QtPrinters.h"
#include "view/ContextMenu.h"
#include "commands/SoloModeManager.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace TargetTest;

namespace {

// ---- Context-menu entries ----

struct RegisteredContext {
    int context;
    UINT defaultCommand;
    // Read only for rows whose text is set, because the test skips the label checks otherwise. It
    // may differ from defaultCommand: context 32784 runs 33007 by default but takes its label from
    // 33288.
    UINT textCommand;        // 0: no label registered
    const char* text;
};

// Each row is looked up by its context number, so the order of the rows has no effect on the test.
// A null text does more than skip the label: the entry must then have no label set at all.
const RegisteredContext kRegisteredContexts[] = {
    // Object kinds' companion commands
    {32964, 32966, 0, nullptr},
    {32971, 1867, 0, nullptr},
    {32969, 33097, 0, nullptr},
    {32970, 32949, 0, nullptr},
    {33099, 33013, 0, nullptr},
    {1522, 32949, 0, nullptr},
    // One-step moves run the whole move
    {32795, 32793, 0, nullptr},
    {32796, 32794, 0, nullptr},
    // Zoom, snapping and rotation
    {32787, 33288, 33288, "&Zoom..."},
    {32784, 33007, 33288, "&Zoom..."},
    {32828, 33251, 0, nullptr},
    {32799, 32972, 32972, "&Rotate..."},
    {32814, 32972, 32972, "&Rotate..."},
};

// Walks the expected rows against the table that GetContextMenu() returns, then builds a second
// view to show that registering the same contexts twice adds no entries.
TEST(ContextMenuEntries, AViewsTargetsRegisterTheirContextsCommands)
{
    TargetView t;
    const CContextMenu& table = GetContextMenu();
    for (const RegisteredContext& row : kRegisteredContexts) {
        SCOPED_TRACE(row.context);
        const CCmContext* context = table.FindContext(row.context);
        // An assertion and not an expectation, since the lines below read through the pointer. A
        // missing context ends the test here, with its number shown by the trace.
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->defaultCommand, row.defaultCommand);
        EXPECT_EQ(context->textSet, row.text != nullptr);
        if (row.text) {
            EXPECT_EQ(context->textCommand, row.textCommand);
            EXPECT_EQ(context->text, QString::fromUtf8(row.text));
        }
    }
    // A second view registers nothing new and changes nothing.
    const int size = table.GetSize();
    // The first view is still alive at this point, so both views have registered with the one
    // table. An unchanged size means that the second registration found its contexts already
    // present.
    TargetView second;
    EXPECT_EQ(GetContextMenu().GetSize(), size);
}

// Notes the commands that reach the main window.
class ContextCommandProbe : public CCmdTarget {
public:
    // Answers TRUE to each message, so routing ends at the probe and nothing is carried out.
    // Messages with a code other than CN_COMMAND are swallowed without being noted, which keeps
    // state queries out of the list.
    BOOL OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO*) override
    {
        if (code == CN_COMMAND)
            commands.push_back(id);
        return TRUE;
    }
    // In order of arrival with repeats kept, so comparing the whole vector also catches a command
    // that is sent twice.
    std::vector<UINT> commands;
};

// With a group selected, the object command sends 33097 to the main window, the default command
// that the table above lists for context 32969. An empty selection and a plain square leave the
// command off.
TEST(EditTarget, TheObjectCommandRunsTheCompanionOfTheSelectionsKind)
{
    TargetView t;
    EXPECT_FALSE(t.Update(kCmdPrimaryVerb).enabled);
    SelectOneSquare(t);
    EXPECT_FALSE(t.Update(kCmdPrimaryVerb).enabled) << "a plain curve has no companion";

    TargetView g;
    SelectOneGroup(g);
    EXPECT_TRUE(g.Update(kCmdPrimaryVerb).enabled);
    ContextCommandProbe probe;
    // The probe stands in for the main window during this one run. It is a local that is destroyed
    // before g, and the route holds a plain pointer to it, so the route has to go back to the view
    // before the test ends.
    SetMainFrameRoute(&probe);
    EXPECT_TRUE(g.Run(kCmdPrimaryVerb));
    SetMainFrameRoute(g.view.get());
    EXPECT_EQ(probe.commands, std::vector<UINT>{33097});
    // Passing the command on is no edit in itself: the companion went to the probe, which did
    // nothing, so the undo stack must still be empty.
    EXPECT_EQ(g.UndoSize(), 0);
}

// ---- The solo bar ----

// Three pages of one page each, laid out by the page model.
CVnDocModel ThreePageModel()
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(100000, 80000));
    // With facing pages off each page has a spread of its own, so the spread indices 0, 1 and 2 in
    // the page tests are page indices too.
    model.SetFacingPages(false);
    model.SetPageCount(3);
    // The copy test takes the project from three pages to four, so the model has to permit pages
    // beyond the count set above.
    model.SetCanAddPages(true);
    return model;
}

// Callers rely on the children keeping the order of the vector: in the outermost group built
// below, child 0 is the next group and child 1 is the square beside it.
CPtr<CBaseDo> GroupOf(std::vector<CPtr<CBaseDo>> children)
{
    return CPtr<CBaseDo>(MakePtr<CGroupDo>(children, CContainerDo::TypePlain));
}

// Three groups, each inside the next with a square beside it; the outermost is selected. Returns the
// groups, outermost first.
std::vector<CPtr<CBaseDo>> SelectNestedGroups(TargetView& t)
{
    // Built from the inside out, because a group takes its children when it is made. Only the
    // outermost is added to the spread, and the other two are reached through it.
    const CPtr<CBaseDo> inner = GroupOf({Square(0), Square(2000)});
    const CPtr<CBaseDo> middle = GroupOf({inner, Square(4000)});
    const CPtr<CBaseDo> outer = GroupOf({middle, Square(6000)});
    t.Select({t.Add(outer)});
    return {outer, middle, inner};
}

// The selection is emptied first because adding does not replace what is there. Tests that look at
// the bar's buttons afterwards send SelectionChanged themselves, and the buttons are checked after
// that notice.
void SelectOnly(TargetView& t, const CPtr<CBaseDo>& object)
{
    t.doc.GetSelection()->RemoveAll();
    t.doc.GetSelection()->AddObjectOnSpread(object, 0);
}

// ID_START_SOLO is a toggle, so the same command is run twice, once to enter and once to leave.
// The bar belongs to the view and exists before solo mode starts, which lets one pointer serve for
// the whole test.
TEST(SoloBar, TheSoloToggleShowsTheBarAndLeavingHidesIt)
{
    TargetView t;
    SelectOneGroup(t);
    CSoloModeDialog* bar = t.view->GetSoloModeDialog();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTemplateId(), CSoloModeDialog::IDD);
    EXPECT_FALSE(bar->IsShown());

    ASSERT_TRUE(t.Run(ID_START_SOLO));
    ASSERT_TRUE(t.view->IsSoloModeActive());
    EXPECT_TRUE(bar->IsShown());
    ASSERT_EQ(bar->GetItemCount(), 1);
    // The items are the solo containers themselves, outermost first, so with one level entered
    // item 0 is the container the view is working in.
    EXPECT_EQ(bar->GetItems()[0], t.view->GetSoloMode()->GetSoloContainer());
    EXPECT_TRUE(bar->IsUnsoloEnabled());
    EXPECT_FALSE(bar->IsSoloEnabled()) << "entering empties the selection";

    ASSERT_TRUE(t.Run(ID_START_SOLO));
    EXPECT_FALSE(t.view->IsSoloModeActive());
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(bar->GetItemCount(), 0);
}

// Enters the outermost, the middle and the inner group in turn, then goes back two levels with one
// click. The bar's item count has to match the level count after each change.
TEST(SoloBar, EachLevelHasAnItemAndAnItemReturnsToTheLevelBeforeIt)
{
    // A project with a page model: the view takes notices only from a project with pages.
    TargetView t(ThreePageModel());
    const std::vector<CPtr<CBaseDo>> groups = SelectNestedGroups(t);
    CSoloModeDialog* bar = t.view->GetSoloModeDialog();
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    // Entering a level empties the selection, so the next group must be selected before each
    // further kCmdBeginSolo.
    SelectOnly(t, groups[1]);
    t.Run(kCmdBeginSolo);
    SelectOnly(t, groups[2]);
    t.Run(kCmdBeginSolo);
    ASSERT_EQ(t.view->GetSoloMode()->GetLevelCount(), 3);
    ASSERT_EQ(bar->GetItemCount(), 3);

    // A selection change updates the bar's buttons: one object of a group of two may be entered.
    SelectOnly(t, dynamic_cast<CContainerDo*>(groups[2].get())->GetChild(0));
    t.doc.BroadcastHint(Broadcast::SelectionChanged);
    EXPECT_TRUE(bar->IsSoloEnabled());

    // Item 1 stands for the second level, and a click returns to the level before it. From three
    // levels the count therefore drops straight to 1, the index of the clicked item.
    bar->OnThumbnailClicked(1);
    EXPECT_EQ(t.view->GetSoloMode()->GetLevelCount(), 1);
    EXPECT_EQ(bar->GetItemCount(), 1);
    EXPECT_TRUE(bar->IsShown());

    // Exit Solo Mode at the outermost level leaves solo mode, and the bar goes with it.
    ASSERT_TRUE(t.Run(kCmdExitSolo));
    EXPECT_FALSE(t.view->IsSoloModeActive());
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(bar->GetItemCount(), 0);
}

// A press and release of the left button at the point, as the window system delivers them.
void ClickAt(QWidget* widget, const QPoint& at)
{
    // A mouse event's held buttons describe the state after the event, so the press reports the
    // left button and the release reports none. sendEvent delivers at once and does not take
    // ownership, which is why the event can live on the stack and the caller can check the result
    // on the next line.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Goes through the real widgets where the tests above call the bar directly: clicks on Solo,
// Unsolo and the strip have to reach solo mode, and each change of level has to come back to the
// strip's item count.
TEST(SoloBar, ItsWindowSitsInTheViewsCornerAndItsButtonsAndThumbnailsChangeTheLevel)
{
    TargetView t(ThreePageModel());
    const std::vector<CPtr<CBaseDo>> groups = SelectNestedGroups(t);
    CSoloModeDialog* bar = t.view->GetSoloModeDialog();
    EXPECT_EQ(bar->GetWidget(), nullptr) << "no window before solo mode begins";
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    QWidget* window = bar->GetWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(bar->IsBarVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Solo Mode"));
    QWidget* viewWindow = t.view->GetWidget();
    // Both lower right corners are worked out as position plus size. QRect::right() and bottom()
    // lie one pixel short of that, so mixing the two ways would put the comparison off by one.
    const QPoint viewCorner = viewWindow->mapToGlobal(QPoint(viewWindow->width(), viewWindow->height()));
    const QRect frame = window->frameGeometry();
    EXPECT_EQ(QPoint(frame.x() + frame.width(), frame.y() + frame.height()),
              viewCorner - QPoint(CSoloModeDialog::kViewInset, CSoloModeDialog::kViewInset));

    FlexiDlgButton* solo = bar->GetSoloButton();
    FlexiDlgButton* unsolo = bar->GetUnsoloButton();
    OUIStripCtrl* strip = bar->GetStrip();
    ASSERT_TRUE(solo && unsolo && strip);
    EXPECT_FALSE(solo->isEnabled()) << "entering empties the selection";
    EXPECT_TRUE(unsolo->isEnabled());
    EXPECT_EQ(strip->GetItemCount(false), 1);

    // Two objects selected: Solo stays off; the middle group alone: Solo enters it.
    t.doc.GetSelection()->RemoveAll();
    t.doc.GetSelection()->AddObjectOnSpread(groups[1], 0);
    t.doc.GetSelection()->AddObjectOnSpread(dynamic_cast<CContainerDo*>(groups[0].get())->GetChild(1), 0);
    t.doc.BroadcastHint(Broadcast::SelectionChanged);
    EXPECT_FALSE(solo->isEnabled());
    SelectOnly(t, groups[1]);
    t.doc.BroadcastHint(Broadcast::SelectionChanged);
    // Asserted before the click because a disabled Qt widget does not act on mouse input. Without
    // this check a button left off would show up only as a wrong level count.
    ASSERT_TRUE(solo->isEnabled());
    ClickAt(solo, solo->rect().center());
    EXPECT_EQ(t.view->GetSoloMode()->GetLevelCount(), 2);
    EXPECT_EQ(strip->GetItemCount(false), 2);
    // The click has just entered the middle group and emptied the selection. The inner group must
    // be selected and the notice sent again, or Solo would be off for the second click.
    SelectOnly(t, groups[2]);
    t.doc.BroadcastHint(Broadcast::SelectionChanged);
    ClickAt(solo, solo->rect().center());
    ASSERT_EQ(t.view->GetSoloMode()->GetLevelCount(), 3);
    ASSERT_EQ(strip->GetItemCount(false), 3);

    // The second thumbnail returns to the first level; Unsolo there leaves solo mode and the bar fades out.
    ClickAt(strip, strip->GetItemRect(1, false).center());
    EXPECT_EQ(t.view->GetSoloMode()->GetLevelCount(), 1);
    EXPECT_EQ(strip->GetItemCount(false), 1);
    EXPECT_TRUE(bar->IsBarVisible());
    ClickAt(unsolo, unsolo->rect().center());
    EXPECT_FALSE(t.view->IsSoloModeActive());
    EXPECT_EQ(strip->GetItemCount(false), 0);
    EXPECT_FALSE(bar->IsShown());
    // IsShown turns false as soon as solo mode ends, while the window itself stays visible until
    // its fade is over. The fade needs a running event loop, so the test processes events until
    // the window hides. The limit of 20000 ms is looked at between passes, and the expectation
    // after the loop reports a window that is still there.
    const QDeadlineTimer cap(20000);
    while (window->isVisible() && !cap.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(window->isVisible()) << "hidden once it has faded out";

    // Shown again, it keeps the place the user gave it.
    window->move(window->pos() - QPoint(40, 30));
    // The position is read back after the move, so the later comparison is with the place where
    // the window really ended up and not with the one asked for.
    const QPoint moved = window->pos();
    // Entering solo mode emptied the selection, so the outermost group is selected again to give
    // the toggle a group to enter.
    SelectOnly(t, groups[0]);
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    EXPECT_EQ(window->pos(), moved);

    // Its close box leaves solo mode.
    window->close();
    // Closing the window has to end the mode as well as hide the bar. Otherwise the view would
    // stay in solo mode with its bar gone.
    EXPECT_FALSE(t.view->IsSoloModeActive());
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(strip->GetItemCount(false), 0);
}

// A thumbnail previews the surroundings of its level and not the level itself: the spread for the
// outermost group, and the enclosing group for one nested inside another.
TEST(SoloBar, EachThumbnailShowsWhereItsLevelLies)
{
    TargetView t(ThreePageModel());
    const std::vector<CPtr<CBaseDo>> groups = SelectNestedGroups(t);
    auto* outer = dynamic_cast<CContainerDo*>(groups[0].get());
    auto* middle = dynamic_cast<CContainerDo*>(groups[1].get());
    ASSERT_TRUE(outer && middle);
    // The outermost group lies on its spread, the others in the group around them.
    EXPECT_EQ(CSoloModeDialog::GetPreviewSource(*outer), &t.doc.GetSpread(0)->GetPreviewCacheInfo());
    EXPECT_EQ(CSoloModeDialog::GetPreviewSource(*middle), &outer->GetPreviewCacheInfo());

    CSoloModeDialog* bar = t.view->GetSoloModeDialog();
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    SelectOnly(t, groups[1]);
    t.Run(kCmdBeginSolo);
    OUIStripCtrl* strip = bar->GetStrip();
    // The count is asked for only if the strip exists, and both have to hold before the loop reads
    // items 0 and 1.
    ASSERT_TRUE(strip && strip->GetItemCount(false) == 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        auto* item = dynamic_cast<CInsertPictureListInfo*>(strip->GetItem(k, false));
        ASSERT_NE(item, nullptr);
        // Compares addresses, so the item must refer to the very preview record of its
        // surroundings. Item 0 refers to that of spread 0, and item 1 to that of the outermost
        // group.
        EXPECT_EQ(item->GetReference(), k == 0 ? static_cast<const void*>(&t.doc.GetSpread(0)->GetPreviewCacheInfo())
                                               : static_cast<const void*>(&outer->GetPreviewCacheInfo()));
        // The preview arrives through the event loop after the item has been added, so its bitmap
        // may still be null here. The limit is declared inside the loop, which gives each
        // thumbnail its own 30000 ms.
        const QDeadlineTimer cap(30000);
        while (!item->GetBitmap() && !cap.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(item->GetBitmap()) << "the rendered preview reaches its thumbnail";
    }
}

TEST(SoloBar, ANoticeWhileTheBarIsHiddenChangesNothing)
{
    TargetView t;
    SelectOneSquare(t);
    CSoloModeDialog* bar = t.view->GetSoloModeDialog();
    t.doc.BroadcastHint(Broadcast::SelectionChanged);
    t.doc.BroadcastHint(Broadcast::GroupClosed);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(bar->IsSoloEnabled());
}

TEST(FileTarget, SavingInSoloModeLeavesAndReentersEveryLevelWithoutAModifiedMark)
{
    // Declared before t, so it is destroyed after it: the folder is removed once the view and its
    // project are gone.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("solo.mivo"));
    TargetView t;
    const std::vector<CPtr<CBaseDo>> groups = SelectNestedGroups(t);
    // This first save gives the project its path, so that ID_FILE_SAVE below has a file to write
    // to.
    ASSERT_TRUE(t.doc.DoSave(path, true));
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    SelectOnly(t, groups[1]);
    t.Run(kCmdBeginSolo);
    ASSERT_EQ(t.view->GetSoloMode()->GetLevelCount(), 2);
    // Set by hand so that the check after saving has something to show. The mark must be cleared
    // by the save, and entering the levels again afterwards must not set it.
    t.doc.SetModifiedFlag(true);

    ASSERT_TRUE(t.Run(ID_FILE_SAVE));
    EXPECT_FALSE(t.doc.IsModified());
    ASSERT_EQ(t.view->GetSoloMode()->GetLevelCount(), 2);
    // The middle group is the container once more, so the levels were entered again in their old
    // order, the outermost first.
    EXPECT_EQ(t.view->GetSoloMode()->GetSoloContainer().get(), groups[1].get());
    EXPECT_TRUE(t.view->GetSoloModeDialog()->IsShown());
    EXPECT_EQ(t.view->GetSoloModeDialog()->GetItemCount(), 2) << "a thumbnail for each level entered again";
    // The file holds the whole project, read back on its own.
    CVantilDoc reread(CVantilDoc::ModeAuxiliary);
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.GetSpread(0)->GetObjectCount(), 1);
}

TEST(FileTarget, RevertLeavesSoloModeAndHidesTheBar)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("card.mivo"));
    TargetView t;
    SelectOneGroup(t);
    ASSERT_TRUE(t.doc.DoSave(path, true));
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    t.doc.SetModifiedFlag(true);
    // The answer is given in advance, because the question comes up while the revert command is
    // running.
    t.Answer(IDYES);
    t.Run(ID_FILE_REVERT);
    EXPECT_FALSE(t.view->IsSoloModeActive());
    EXPECT_FALSE(t.view->GetSoloModeDialog()->IsShown());
    EXPECT_EQ(t.doc.GetSpread(0)->GetObjectCount(), 1);
}

// ---- Project properties ----

TEST(FileTarget, PropertiesWriteTheSummaryAndMarkTheProjectModifiedOnOkOnly)
{
    TargetView t;
    DocumentSummary* summary = t.doc.GetSummaryInfo();
    ASSERT_NE(summary, nullptr);
    summary->SetAuthor(QStringLiteral("Ann"));
    summary->SetRevisionNumber(0);
    // Cleared after the two setters, so that a mark found later can only come from the dialog.
    t.doc.SetModifiedFlag(false);
    EXPECT_TRUE(t.Update(32991).enabled);

    // The hook plays the user while the sheet is open, and SetModalHook returns the one it
    // replaces. That one is kept through both runs and put back after the second.
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) {
        auto* sheet = dynamic_cast<CPropertySheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->GetPageCount(), 2);
        EXPECT_EQ(sheet->GetPage(0)->GetTemplateId(), CSummaryPg::IDD);
        EXPECT_EQ(sheet->GetPage(1)->GetTemplateId(), CStatsPg::IDD);
        // The author box is on the first page and the revision line on the second, yet both are
        // reached through the sheet whichever page is in front.
        EXPECT_EQ(dialog.GetDlgItemText(CSummaryPg::kAuthor), QStringLiteral("Ann"));
        // Revision 0 is no revision: the line stays empty.
        EXPECT_EQ(dialog.GetDlgItemText(CStatsPg::kRevision), QString());
        // The boxes are changed before Cancel on purpose: the author staying "Ann" then shows that
        // the edits were dropped, not that there were none.
        dialog.SetDlgItemText(CSummaryPg::kAuthor, QStringLiteral("Bea"));
        dialog.SetDlgItemText(CSummaryPg::kKeywords, QStringLiteral("card, birthday"));
        dialog.OnCancel();
    });
    ASSERT_TRUE(t.Run(32991));
    EXPECT_EQ(summary->GetAuthor(), QStringLiteral("Ann"));
    EXPECT_FALSE(t.doc.IsModified());

    // The counterpart of the empty line above: 0 gives no text, while 7 is shown as "7".
    summary->SetRevisionNumber(7);
    CDialog::SetModalHook([](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(CStatsPg::kRevision), QStringLiteral("7"));
        // OK writes the pages back whichever page is shown.
        ASSERT_TRUE(static_cast<CPropertySheet&>(dialog).SetActivePage(1));
        dialog.SetDlgItemText(CSummaryPg::kAuthor, QStringLiteral("Bea"));
        dialog.SetDlgItemText(CSummaryPg::kKeywords, QStringLiteral("card, birthday"));
        // The comments box takes several lines, and keeps them.
        EXPECT_NE(qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(CSummaryPg::kComments)), nullptr);
        dialog.SetDlgItemText(CSummaryPg::kComments, QStringLiteral("For Gran\nPrint on card"));
        dialog.OnOK();
    });
    ASSERT_TRUE(t.Run(32991));
    CDialog::SetModalHook(previous);
    EXPECT_EQ(summary->GetAuthor(), QStringLiteral("Bea"));
    EXPECT_EQ(summary->GetKeywords(), QStringLiteral("card, birthday"));
    EXPECT_EQ(summary->GetComments(), QStringLiteral("For Gran\nPrint on card"));
    EXPECT_TRUE(t.doc.IsModified());
    // The summary is changed outside the undo stack, so OK marks the project as modified without
    // adding a step.
    EXPECT_EQ(t.UndoSize(), 0);
}

// ---- Options ----

TEST(OptionsCommands, EachOpensTheOptionsAtItsPageAndPlainOptionsAtTheLastOne)
{
    // The order of the steps matters, since plain options, 32974, opens at the page the step
    // before it left. After 2012 it comes up at the drawing scale page, and after 2010 at the
    // snapping page.
    struct {
        UINT command;
        UINT page;
    } const steps[] = {
        {kCmdSnappingOptions, OptionsManager::kSnappingPage},
        {2012, OptionsManager::kDrawingScalePage},
        {32974, OptionsManager::kDrawingScalePage},
        {2010, OptionsManager::kSnappingPage},
        {32974, OptionsManager::kSnappingPage},
        {33251, OptionsManager::kSnappingPage},
    };
    TargetView t;
    SelectOneSquare(t);
    const QByteArray before = t.Tree();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        // The snapping command is left out of the enabled check but is run like the others.
        EXPECT_TRUE(t.Update(step.command).enabled || step.command == kCmdSnappingOptions);
        // Cleared for each step, so that the list compared below holds exactly one dialog and a
        // second one would fail.
        t.asked.clear();
        ASSERT_TRUE(t.Run(step.command));
        EXPECT_EQ(t.asked, QStringList{QStringLiteral("dialog %1").arg(OptionsManager::kTemplateId)});
        EXPECT_EQ(OptionsManager::GetLastPage(), step.page);
    }
    // Compared as standard strings, which the test library can print as text when they differ.
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
    EXPECT_EQ(t.UndoSize(), 0);
}

// ---- Web objects ----

TEST(ViewCommands, ShowHideWebObjectsFlipsThePreferenceAndTheWebLayerWithoutAStep)
{
    CPreferences* preferences = CPreferences::Instance();
    // The preferences are one shared object and may start either way, so each expectation is
    // relative to this value. Starting from on, the check goes 1, 0, 1, and the second run of the
    // command leaves the setting as it was found.
    const bool before = preferences->GetViewWebLayer();
    TargetView t;
    const CPtr<CWebLayer> web = MakePtr<CWebLayer>(QStringLiteral("Web"));
    t.Spread()->SetWebLayer(web);
    EXPECT_EQ(t.Update(2235).check, std::optional<int>(before ? 1 : 0));
    EXPECT_TRUE(t.Update(2235).enabled);

    ASSERT_TRUE(t.Run(2235));
    EXPECT_EQ(preferences->GetViewWebLayer(), !before);
    EXPECT_EQ(web->IsVisible(), !before);
    EXPECT_EQ(t.Update(2235).check, std::optional<int>(before ? 0 : 1));
    ASSERT_TRUE(t.Run(2235));
    EXPECT_EQ(preferences->GetViewWebLayer(), before);
    EXPECT_EQ(web->IsVisible(), before);
    EXPECT_EQ(t.UndoSize(), 0);
}

// A selected slice would stay selected while out of sight: hiding the web objects lets go of it first.
TEST(ViewCommands, HidingWebObjectsLetsGoOfASelectedSlice)
{
    CPreferences* preferences = CPreferences::Instance();
    const bool before = preferences->GetViewWebLayer();
    // The command is a toggle, so the web objects must be on beforehand for one run to hide them.
    preferences->SetViewWebLayer(true);
    TargetView t;
    const CPtr<CWebLayer> web = MakePtr<CWebLayer>(QStringLiteral("Web"));
    t.Spread()->SetWebLayer(web);
    const CPtr<CBaseDo> slice = MakePtr<CImageSliceDo>(CRect(0, 0, 5000, 5000));
    web->AddObject(slice);
    t.doc.GetSelection()->AddObjectOnSpread(slice, 0);

    ASSERT_TRUE(t.Run(2235));
    EXPECT_FALSE(web->IsVisible());
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());
    // A single run leaves the setting flipped, so it is put back by hand for the tests that
    // follow.
    preferences->SetViewWebLayer(before);
}

// ---- Copying and deleting the pages in view ----

TEST(PageCommands, CopyPageInsertsACopyOfThePageInViewAfterItAsOneStep)
{
    TargetView t(ThreePageModel());
    t.doc.GetSpread(1)->GetFirstLayer()->AddObject(Square(3000));
    t.view->GoToSpread(1);
    // Taken after the square is in place and the view has moved, so undo is compared with the
    // prepared project and not with the empty one.
    const QByteArray before = t.Tree();

    ASSERT_TRUE(t.Run(8081));
    ASSERT_EQ(t.doc.GetPageCount(), 4);
    // Objects per spread go from 0, 1, 0 to 0, 1, 1, 0: the original keeps its square, and the
    // page that was last moves to index 3.
    EXPECT_EQ(t.doc.GetSpread(1)->GetObjectCount(), 1);
    EXPECT_EQ(t.doc.GetSpread(2)->GetObjectCount(), 1) << "the copy lies on the new page";
    EXPECT_EQ(t.doc.GetSpread(3)->GetObjectCount(), 0);
    EXPECT_EQ(t.view->GetCurrentSpreadIndex(), 2);
    ASSERT_EQ(t.UndoSize(), 1);
    const QByteArray after = t.Tree();

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.doc.GetPageCount(), 3);
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.Tree().toStdString(), after.toStdString());
}

TEST(PageCommands, DeletePageRemovesThePageInViewAsOneStep)
{
    TargetView t(ThreePageModel());
    t.doc.GetSpread(1)->GetFirstLayer()->AddObject(Square(3000));
    t.doc.GetSpread(2)->GetFirstLayer()->AddObject(Square(5000));
    t.view->GoToSpread(1);
    const QByteArray before = t.Tree();

    ASSERT_TRUE(t.Run(8253));
    ASSERT_EQ(t.doc.GetPageCount(), 2);
    EXPECT_EQ(t.doc.GetSpread(1)->GetObjectCount(), 1) << "the last page moved up";
    // The view keeps index 1, which is now the last of the two pages.
    EXPECT_EQ(t.view->GetCurrentSpreadIndex(), 1);
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Delete pages"));

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.doc.GetPageCount(), 3);
    EXPECT_EQ(t.Tree().toStdString(), before.toStdString());
}

// The last page always stays, and a layout that takes no new pages loses none either.
TEST(PageCommands, DeletePageIsOffWhereNoPageMayGo)
{
    struct Case {
        int pages;
        int minPages;
    };
    // A project of one page, and one already at its layout's least number of pages.
    for (const Case c : {Case{1, 0}, Case{3, 3}}) {
        // The view takes the model when it is built, so each case sets its counts first and gets a
        // new view.
        CVnDocModel model = ThreePageModel();
        model.SetPageCount(c.pages);
        model.SetMinPageCount(c.minPages);
        TargetView t(model);
        ASSERT_EQ(t.doc.GetPageCount(), c.pages);
        EXPECT_FALSE(t.Update(8253).enabled) << c.pages;
        // Run although it is off, so the command itself must also refuse and not rely on the
        // disabled entry.
        t.Run(8253);
        EXPECT_EQ(t.doc.GetPageCount(), c.pages);
        EXPECT_EQ(t.UndoSize(), 0);
    }
}

} // namespace

TEST(DesignGuideDelete, DeletingTheLastObjectOfTheGroupEditedAloneKeepsTheGroup)
{
    TargetView t;
    const CPtr<CBaseDo> square = Square(0);
    const CPtr<CBaseDo> group = GroupOf({square});
    t.Select({t.Add(group)});
    ASSERT_TRUE(t.Run(ID_START_SOLO));
    ASSERT_EQ(t.view->GetSoloMode()->GetSoloContainer().get(), group.get());
    // The square is selected after solo mode begins, because entering it emptied the selection.
    SelectOnly(t, square);

    constexpr UINT kDeleteExportOverlay = 33528;
    ASSERT_TRUE(t.Run(kDeleteExportOverlay));
    EXPECT_FALSE(square->GetParent()) << "the square is deleted";
    // The square was the group's only child, so the group is now empty. It has to stay all the
    // same, because it is still the container solo mode is working in.
    EXPECT_NE(group->GetLayerLink(), nullptr) << "the group edited alone stays on its layer";
    EXPECT_TRUE(t.view->IsSoloModeActive());
}
