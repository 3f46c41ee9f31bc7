/*
 * Carries out the page commands: inserting, deleting, copying and moving pages, stepping through
 * spreads, and setting paper size and orientation. Navigation works on spread indexes and treats
 * master spreads apart from ordinary ones, while inserting and deleting work on page ids. Changes
 * to the document go through commands or through a page manager that is created but not shown. The
 * visible page manager is reached through a hook shared by all targets, and what several commands
 * do or offer depends on whether that hook is installed.
 */
#include "commandtargets/PageCt.h"

#include "commands/CmdDeletePage.h"
#include "commands/CmdMoveSpread.h"
#include "commands/CmdPaperSize.h"
#include "commands/InsertPageCommand.h"
#include "controls/XtpPageSizeComboBox.h"
#include "dialogs/PageManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/uicore/CmdUI.h"
#include "document/CommandRouting.h"
#include "view/ui/ShowNewPages.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

// Ids in this group are sent to the main frame, matched in the message map or used to load a
// string; they must agree with the menus and resources that use them.
constexpr UINT kPageCtRulerTool = 32888;
constexpr UINT kPageCtCreatePageHint = 33005;
constexpr UINT kPageCtPageNumberPane = 1556;
constexpr UINT kPageCtPageOfPages = 63535;
constexpr UINT kPageCtPageSize = 1993;
constexpr UINT kPageCtPageSetup = 57605;
// The page-model kinds of animations, whose list offers screen sizes.
constexpr int kPageCtAnimationModel = 3;
constexpr int kPageCtKeyframeModel = 5;

// A sheet as the list keeps it: the shorter side across.
CSize PageCtUpright(const CSize& size)
{
    // Gives 210 by 297 for both 210 by 297 and 297 by 210.
    return CSize(std::min(size.cx, size.cy), std::max(size.cx, size.cy));
}

CPageCt::PageManagerHook& PageManagerHookSlot()
{
    // A function-local static is built on first use, so the hook can be installed at any point of
    // start-up. It starts empty, which means no page manager window.
    static CPageCt::PageManagerHook hook;
    return hook;
}

} // namespace

// Inserting and the page manager each answer to two ids with the same handlers.
// OnUpdatePageManager tells its two apart by m_nID, because only one of them is the pane with
// text.
BEGIN_MESSAGE_MAP(CPageCt, CBaseCt)
    ON_COMMAND(32771, &CPageCt::OnInsertPage)
    ON_UPDATE_COMMAND_UI(32771, &CPageCt::OnUpdateInsertPage)
    ON_COMMAND(2616, &CPageCt::OnInsertPage)
    ON_UPDATE_COMMAND_UI(2616, &CPageCt::OnUpdateInsertPage)
    ON_COMMAND(1554, &CPageCt::OnFirstPage)
    ON_UPDATE_COMMAND_UI(1554, &CPageCt::OnUpdateFirstPage)
    ON_COMMAND(32788, &CPageCt::OnPreviousPage)
    ON_UPDATE_COMMAND_UI(32788, &CPageCt::OnUpdatePreviousPage)
    ON_COMMAND(32785, &CPageCt::OnNextPage)
    ON_UPDATE_COMMAND_UI(32785, &CPageCt::OnUpdateNextPage)
    ON_COMMAND(1553, &CPageCt::OnLastPage)
    ON_UPDATE_COMMAND_UI(1553, &CPageCt::OnUpdateLastPage)
    ON_COMMAND(1556, &CPageCt::OnPageManager)
    ON_UPDATE_COMMAND_UI(1556, &CPageCt::OnUpdatePageManager)
    ON_COMMAND(1555, &CPageCt::OnPageManager)
    ON_UPDATE_COMMAND_UI(1555, &CPageCt::OnUpdatePageManager)
    ON_COMMAND(33004, &CPageCt::OnPageHint)
    ON_COMMAND(1787, &CPageCt::OnPortrait)
    ON_UPDATE_COMMAND_UI(1787, &CPageCt::OnUpdatePortrait)
    ON_COMMAND(1786, &CPageCt::OnLandscape)
    ON_UPDATE_COMMAND_UI(1786, &CPageCt::OnUpdateLandscape)
    ON_UPDATE_COMMAND_UI(425, &CPageCt::OnUpdateRotateCanvas)
    ON_UPDATE_COMMAND_UI(kPageCtPageSize, &CPageCt::OnUpdatePageSize)
    ON_NOTIFY(CBN_XTP_EXECUTE, kPageCtPageSize, &CPageCt::OnPageSize)
    ON_COMMAND(8252, &CPageCt::OnInsertPageAfter)
    ON_COMMAND(8253, &CPageCt::OnDeleteCurrentPages)
    ON_UPDATE_COMMAND_UI(8253, &CPageCt::OnUpdateDeleteCurrentPages)
    ON_COMMAND(8081, &CPageCt::OnCopyCurrentPages)
    ON_COMMAND(8058, &CPageCt::OnMovePrevious)
    ON_COMMAND(8090, &CPageCt::OnMoveNext)
END_MESSAGE_MAP()

namespace {

// The page manager's view of a project window.
class PageCtManagerView final : public IPageManagerView {
public:
    // Holds only a reference, so the view has to outlive this object. Here it is made on the stack
    // around one use of CPageManager.
    explicit PageCtManagerView(CVantilView& view) : m_view(view) {}

    CVantilDoc* GetPageManagerDocument() const override { return m_view.GetDocument(); }
    int GetFirstPageIdOfCurrentSpread() const override { return m_view.GetFirstPageIdOfCurrentSpread(); }
    int GetCurrentSpreadPageCount() const override
    {
        // With no current spread the document's first one is counted, and with no spread at all
        // the count is 0.
        CPtr<CSpread> spread = m_view.GetCurrentSpread();
        const CVantilDoc* document = m_view.GetDocument();
        if (!spread && document)
            spread = document->GetSpread(0);
        return spread ? spread->GetPageCount() : 0;
    }
    void GoToPage(int pageId) override { m_view.GoToPage(pageId); }
    std::function<void(int pageId)> GetNewPageShower() const override { return NewPageShower(m_view); }
    QWidget* GetPageManagerParent() const override { return m_view.GetWidget(); }

private:
    CVantilView& m_view;
};

} // namespace

void CPageCt::ShowPageManager(CVantilView& view, int mode)
{
    // The adapter is declared before the manager that uses it, so it is also destroyed after it.
    PageCtManagerView managed(view);
    CPageManager manager(managed, mode);
    manager.DoModal();
}

CPageCt::PageManagerHook CPageCt::SetPageManagerHook(PageManagerHook hook)
{
    // The previous hook is returned so that a caller can put it back later; passing an empty one
    // takes the window away.
    PageManagerHook old = std::move(PageManagerHookSlot());
    PageManagerHookSlot() = std::move(hook);
    return old;
}

bool CPageCt::OpenPageManager(CVantilView& view, int mode)
{
    // False tells the caller that no window is installed and nothing was opened.
    const PageManagerHook& hook = PageManagerHookSlot();
    if (!hook)
        return false;
    hook(view, mode);
    return true;
}

int CPageCt::currentIndex() const
{
    // Without a view this is -1, which is no spread's index and fails the "greater than 0" tests
    // in the update handlers.
    return GetView() ? GetView()->GetCurrentSpreadIndex() : -1;
}

int CPageCt::spreadCount() const
{
    return GetDocument() ? GetDocument()->GetSpreadCount() : 0;
}

bool CPageCt::isMaster(int index) const
{
    // An index that yields no spread counts as not master.
    const CPtr<CSpread> spread = GetDocument() ? GetDocument()->GetSpread(index) : nullptr;
    return spread && spread->IsMasterSpread();
}

bool CPageCt::canAddPages() const
{
    const CVantilDoc* document = GetDocument();
    return document && document->GetDocModel() && document->GetDocModel()->CanAddPages();
}

bool CPageCt::canOpenInsertPages() const
{
    // Until the page manager's window is installed its insert page cannot open: a step past the last spread
    // then has nothing to show. A keyframe animation inserts a keyframe instead.
    return canAddPages() && (isKeyframeAnimation() || PageManagerHookSlot());
}

bool CPageCt::isKeyframeAnimation() const
{
    const CVantilDoc* document = GetDocument();
    return document && document->IsKeyframeAnimation();
}

int CPageCt::firstMasterIndex() const
{
    // Returns the lowest master index, or -1 in a document without masters, which callers take as
    // "start at spread 0".
    for (int i = 0; i < spreadCount(); ++i) {
        if (isMaster(i))
            return i;
    }
    return -1;
}

int CPageCt::lastOrdinaryIndex() const
{
    // Searches from the end, so masters lying after the pages are passed over. -1 means there are
    // only masters, or no spreads.
    for (int i = spreadCount() - 1; i >= 0; --i) {
        if (!isMaster(i))
            return i;
    }
    return -1;
}

void CPageCt::RunPageManager(int mode)
{
    CVantilView* view = GetView();
    if (!OC_VERIFY(GetDocument() && view))
        return;
    // An ordinary document hands the mode to the hook and does nothing when none is installed. A
    // keyframe animation never gets to the hook.
    if (!isKeyframeAnimation()) {
        if (const PageManagerHook& hook = PageManagerHookSlot())
            hook(*view, mode);
        return;
    }
    // The mode must be exactly kInsertPages; a combination with other pages fails the check too.
    if (mode != kInsertPages) {
        OC_VERIFY(!"the page manager has no pages in a keyframe animation");
        return;
    }
    // The main frame does the inserting. The last ordinary index is looked up afterwards, so that
    // a spread added by the command is counted.
    SendMainFrameCommand(kInsertKeyframe);
    if (const int last = lastOrdinaryIndex(); last >= 0)
        view->GoToSpread(last);
}

void CPageCt::OnInsertPage()
{
    // RunPageManager can act only for a keyframe animation or with a hook installed. Otherwise the
    // pages are inserted directly, so the command still works without the window.
    if (isKeyframeAnimation() || PageManagerHookSlot()) {
        RunPageManager(kInsertPages);
        return;
    }
    insertPagesAsTheManagerWould();
}

// What the page manager's insert page does on OK without a change: a sequence of pages (two with facing pages)
// after the spread in view, which is then shown.
void CPageCt::insertPagesAsTheManagerWould()
{
    const auto pages = pagesInView();
    if (!pages || !canAddPages())
        return;
    // The new pages go in behind the whole spread in view: if it starts at page id 4 and has 2
    // pages, after is 6.
    const int count = pages->document->GetDocModel()->IsFacingPages() ? 2 : 1;
    const int after = pages->first + pages->count;
    const CPtr<InsertPageCommand> insert = MakePtr<InsertPageCommand>(pages->document, count, after);
    // The showing is arranged before DoCommand, so it is already in place when the command runs.
    ShowNewPagesIn(*insert, *pages->view);
    pages->document->DoCommand(CPtr<OCCmd>(insert.get()));
}

void CPageCt::OnUpdateInsertPage(CCmdUI* ui)
{
    ui->Enable(canAddPages());
}

void CPageCt::OnFirstPage()
{
    // The first master counts as the first page; spread 0 is used only where there is no master.
    if (CVantilView* view = GetView())
        view->GoToSpread(firstMasterIndex() >= 0 ? firstMasterIndex() : 0);
}

void CPageCt::OnUpdateFirstPage(CCmdUI* ui)
{
    const int master = firstMasterIndex();
    // Matches OnFirstPage: off when its target is already in view.
    ui->Enable(master >= 0 ? currentIndex() != master : currentIndex() > 0);
}

void CPageCt::OnPreviousPage()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    // Steps back over masters to the nearest ordinary spread. With a master at 0 and pages at 1 to
    // 3, spread 2 leads to 1, and 1 finds no page before it and goes on to the master.
    for (int n = currentIndex() - 1; n >= 0; --n) {
        if (!isMaster(n)) {
            view->GoToSpread(n);
            return;
        }
    }
    if (const int master = firstMasterIndex(); master >= 0)
        view->GoToSpread(master);
}

void CPageCt::OnUpdatePreviousPage(CCmdUI* ui)
{
    // Where masters exist, every ordinary spread has somewhere to go back to, if only the master.
    // Without them, spread 0 is the end.
    ui->Enable(firstMasterIndex() >= 0 ? !isMaster(currentIndex()) : currentIndex() > 0);
}

void CPageCt::OnNextPage()
{
    CVantilView* view = GetView();
    if (!view)
        return;
    const int count = spreadCount();
    // From a master the next page is the first ordinary spread, wherever it lies. If there is none
    // the command stops here and does not offer to insert pages.
    if (isMaster(currentIndex())) {
        for (int i = 0; i < count; ++i) {
            if (!isMaster(i)) {
                view->GoToSpread(i);
                return;
            }
        }
        return;
    }
    for (int i = currentIndex() + 1; i < count; ++i) {
        if (!isMaster(i)) {
            view->GoToSpread(i);
            return;
        }
    }
    // Past the last ordinary spread, Next becomes an offer to add pages.
    if (canOpenInsertPages())
        RunPageManager(kInsertPages);
}

void CPageCt::OnUpdateNextPage(CCmdUI* ui)
{
    // Off only at the last index with nothing to insert. Without a view and document this compares
    // -1 with -1, so the command is off then as well.
    ui->Enable(!(currentIndex() >= spreadCount() - 1 && !canOpenInsertPages()));
}

void CPageCt::OnLastPage()
{
    // With masters only, last is -1 and the view stays where it is.
    if (const int last = lastOrdinaryIndex(); last >= 0 && GetView())
        GetView()->GoToSpread(last);
}

void CPageCt::OnUpdateLastPage(CCmdUI* ui)
{
    const int last = lastOrdinaryIndex();
    // Uses the same search as OnLastPage, so the command is on just when it would change the
    // spread in view.
    ui->Enable(last >= 0 && last != currentIndex());
}

void CPageCt::OnPageManager()
{
    // The modes are bits, joined here to ask for three pages of the manager at once. Keyframe
    // animations are kept out because RunPageManager would fail its check on this combination.
    if (!isKeyframeAnimation())
        RunPageManager(kInsertPages | kDeletePages | kThirdPage);
}

void CPageCt::OnUpdatePageManager(CCmdUI* ui)
{
    // Until the page manager's window is installed there is nothing to open.
    ui->Enable(!isKeyframeAnimation() && PageManagerHookSlot());
    // The status bar's page pane names the spread in view and how many pages there are, "Page 2 of 3".
    if (ui->m_nID != kPageCtPageNumberPane)
        return;
    // The string's two places are filled in order, first the spread's name, then the page count.
    // Without a document or view the pane's text is left alone.
    const CVantilDoc* document = GetDocument();
    const CVantilView* view = GetView();
    if (document && view)
        ui->SetText(LoadResString(kPageCtPageOfPages).arg(document->GetSpreadName(view->GetCurrentSpreadIndex())).arg(document->GetPageCount()));
}

void CPageCt::OnPageHint()
{
    // The second command is sent only if the main frame took the first, so no page hint is started
    // without the ruler tool.
    if (SendMainFrameCommand(kPageCtRulerTool))
        SendMainFrameCommand(kPageCtCreatePageHint);
}

void CPageCt::setOrientation(bool portrait)
{
    CVantilDoc* document = GetDocument();
    if (!document || !document->GetDocModel())
        return;
    // The paper is a copy, changed and then handed to the command. Asking for the orientation it
    // already has returns early, so no empty step is made.
    OCPaperSize paper = document->GetDocModel()->GetPaperSize();
    if (paper.IsPortrait() == portrait)
        return;
    paper.SetIsPortrait(portrait);
    document->DoCommand(MakePtr<CCmdPaperSize>(document, paper));
}

void CPageCt::OnPortrait()
{
    setOrientation(true);
}

void CPageCt::OnLandscape()
{
    setOrientation(false);
}

void CPageCt::OnUpdatePortrait(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    // Without a document model neither Portrait nor Landscape is checked, which is why each
    // handler tests for the model and does not just negate the other.
    ui->SetCheck(document && document->GetDocModel() && document->GetDocModel()->IsPortrait() ? 1 : 0);
}

void CPageCt::OnUpdateLandscape(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    ui->SetCheck(document && document->GetDocModel() && !document->GetDocModel()->IsPortrait() ? 1 : 0);
}

void CPageCt::OnUpdatePageSize(CCmdUI* ui)
{
    ui->Enable(TRUE);
    auto* combo = dynamic_cast<XtpPageSizeComboBox*>(CXTPControl::FromUI(ui));
    const CVantilDoc* document = GetDocument();
    const CDocModel* model = document ? document->GetDocModel() : nullptr;
    if (!combo || !model)
        return;
    const int kind = model->GetType();
    // The mode is set before a size is looked up, so that the search runs over the list that
    // belongs to this kind of document.
    combo->SetAnimationMode(kind == kPageCtAnimationModel || kind == kPageCtKeyframeModel);
    // A paper in either orientation shows as its name.
    const CSize size = model->GetPaperSize().AsCSize();
    // An open list is left alone, so this update does not move the selection under the user's
    // hand. The size is tried as it is first: 297 by 210 is turned to 210 by 297 only when the
    // list has no such entry.
    if (!combo->GetDroppedState())
        combo->SelectSize(combo->FindBySize(size) >= 0 ? size : PageCtUpright(size));
}

void CPageCt::OnPageSize(NMHDR* header, LRESULT* result)
{
    if (result)
        *result = 1;
    const auto* record = reinterpret_cast<const NMXTPCONTROL*>(header);
    const auto* combo = record ? dynamic_cast<const XtpPageSizeComboBox*>(record->pControl) : nullptr;
    CVantilDoc* document = GetDocument();
    // A default Choice stands in when the notification did not come from this combo. It is
    // expected to fail both index tests below, so only the focus moves.
    const XtpPageSizeComboBox::Choice choice = combo ? combo->GetSelectedSize() : XtpPageSizeComboBox::Choice();
    // An entry chosen without a paper opens the page setup instead of setting a size.
    if (choice.index >= 0 && !choice.paper) {
        SendMainFrameCommand(kPageCtPageSetup);
    } else if (choice.index >= 0 && document && document->GetDocModel()) {
        // A paper changes the sheet and keeps the orientation; a screen size comes as it is listed.
        OCPaperSize paper = *choice.paper;
        // Only an upright entry takes on the document's orientation. In a landscape document 210
        // by 297 becomes landscape, while 1920 by 1080 stays wide even if the document is
        // portrait. A result equal to the current paper makes no step.
        if (paper.IsPortrait())
            paper.SetIsPortrait(document->GetDocModel()->GetPaperSize().IsPortrait());
        if (!(paper == document->GetDocModel()->GetPaperSize()))
            document->DoCommand(MakePtr<CCmdPaperSize>(document, paper));
    }
    // Focus goes back to the view whatever was chosen, so that keys reach the document again and
    // not the combo.
    if (CVantilView* view = GetView())
        view->SetFocus();
}

void CPageCt::OnUpdateRotateCanvas(CCmdUI* ui)
{
    ui->Enable(GetView() && GetDocument());
}

std::optional<CPageCt::SpreadPages> CPageCt::pagesInView()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    // Callers get either all four values, with a document and a spread behind them, or nothing, so
    // one test of the optional is enough.
    if (!document || !spread)
        return std::nullopt;
    return SpreadPages{document, view, view->GetFirstPageIdOfCurrentSpread(), spread->GetPageCount()};
}

void CPageCt::OnInsertPageAfter()
{
    // Adds one page, also with facing pages, unlike insertPagesAsTheManagerWould.
    if (const auto pages = pagesInView())
        pages->document->DoCommand(MakePtr<InsertPageCommand>(pages->document, 1, pages->first + pages->count));
}

// Goes through the page manager without showing it, so the same rules decide what may go.
void CPageCt::OnDeleteCurrentPages()
{
    CVantilView* view = GetView();
    if (!view || !view->GetDocument())
        return;
    PageCtManagerView managed(*view);
    CPageManager manager(managed, CPageManager::kDeletePage);
    // The manager is asked for its delete page but may not offer it; the mask it reports back
    // decides.
    if (!(manager.GetMask() & CPageManager::kDeletePage))
        return;
    manager.DeletePages(managed.GetFirstPageIdOfCurrentSpread(), managed.GetCurrentSpreadPageCount());
}

void CPageCt::OnUpdateDeleteCurrentPages(CCmdUI* ui)
{
    const CVantilDoc* document = GetView() ? GetDocument() : nullptr;
    // Asks the manager's own rule without building a manager, which suits a test made on each
    // update.
    ui->Enable(document && CPageManager::CanRemovePages(*document));
}

// Goes through the page manager without showing it: the new pages and their copied contents are one step.
void CPageCt::OnCopyCurrentPages()
{
    CVantilView* view = GetView();
    if (!view || !view->GetDocument())
        return;
    PageCtManagerView managed(*view);
    CPageManager manager(managed, CPageManager::kInsertPage);
    if (!(manager.GetMask() & CPageManager::kInsertPage))
        return;
    // Both values are read before the insertion, which changes the pages they describe. With first
    // 4 and count 2, two pages go in at 6 as copies of those from 4 on.
    const int first = managed.GetFirstPageIdOfCurrentSpread();
    const int count = managed.GetCurrentSpreadPageCount();
    manager.InsertPages(first + count, count, first, true);
}

void CPageCt::moveSpread(int step)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    if (!OC_VERIFY(document && view))
        return;
    const int current = currentIndex();
    const int target = current + step;
    // The move commands have no update entry in the map, so a step off either end is stopped here:
    // with 3 spreads, moving spread 2 on gives target 3, which is refused.
    if (!OC_VERIFY(target >= 0 && target < document->GetSpreadCount()))
        return;
    document->DoCommand(MakePtr<CCmdMoveSpread>(document, current, target));
    // Comes after the command, when target is the moved spread's new index, so the view stays with
    // the spread the user moved.
    view->GoToSpread(target);
}

void CPageCt::OnMovePrevious()
{
    moveSpread(-1);
}

void CPageCt::OnMoveNext()
{
    moveSpread(1);
}
