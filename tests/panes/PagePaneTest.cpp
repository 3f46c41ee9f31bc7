// The Pages pane on an offscreen project: its strip shows the spreads with the background spread apart, a press
// goes to a spread, a drag reorders spreads as one step that undo follows, the name under a thumbnail renames
// its spread, and the buttons follow the project's pages.
#include "panes/MivoPagePane.h"
#include "panes/MivoSpreadViewControl.h"

#include "assets/AssetLayout.h"
#include "assets/DocumentAssetPack.h"
#include "commandtargets/PageCt.h"
#include "document/DocListener.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "objects/PreviewCacheInfo.h"
#include "panes/DockPaneButton.h"
#include "panes/LayoutPane.h"
#include "panes/SpreadDragWindow.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/OUIDragWnd.h"
#include "platform/ui/OUIInPlaceEdit.h"
#include "support/ProjectViewFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <vector>

namespace {

using projectview_test::ProjectView;

// Hands the document's hints to the pane, as the dock farm does in the program.
class PaneHintRelay final : public IDocListener {
public:
    // Keeps a reference and owns nothing, so the pane must outlive the relay.
    explicit PaneHintRelay(VNDockPane& pane) : m_pane(pane) {}
    // Passes the hint code and payload on unchanged, within the document's own call, so the pane
    // has handled a hint before the document goes on.
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        m_pane.OnUpdatePane(code, payload);
        return 0;
    }

private:
    VNDockPane& m_pane;
};

// The button argument is the one that changed and held is what is down after the event. A press
// therefore passes the left button twice, a move passes no button with the left one held, and a
// release passes the left button with nothing held. The event is delivered before the call
// returns.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sends no move between press and release, which matters on a name label: one move of a single
// pixel there keeps the editor from opening.
void Click(QWidget* widget, const QPoint& at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// Goes through the midpoint before the target, so the strip sees the pointer under way with the
// button held before it arrives.
void Drag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The pane in a visible host window, showing a project with the given number of spreads, one of
// them optionally the background. Tests act through mouse events on the strip or WM_COMMAND
// messages to the pane, then compare the strip's order with the document's and count undo steps.
// The relay joins the two: changes in the document reach the pane as hints.
struct PagePaneOnProject {
    explicit PagePaneOnProject(int spreads, int background = -1) : project(spreads), relay(pane)
    {
        // Lets the strip show its add-page item, which counts as the last item of the main list.
        // Both this and the background mark are set before the pane gets the document, so its
        // first build already has them.
        project.doc.GetDocModel()->SetCanAddPages(true);
        if (background >= 0)
            project.doc.GetSpread(background)->SetIsMasterSpread(true);
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 900, 200), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 880, 160);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        pane.SetDocumentView(&project.doc, project.view.get());
        // Registered once the pane has its document, so hints relayed from here on find it
        // attached.
        project.doc.AddView(&relay);
        ProjectView::Settle();
    }
    ~PagePaneOnProject()
    {
        // Taken down in the reverse order of the setup: first no more hints, then no document,
        // then the pane's window and last its parent's.
        project.doc.RemoveView(&relay);
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    MivoSpreadViewControl& Strip() const { return *pane.GetStrip(); }
    // The index is a place in the main list or in the balcony, not a document index; the two
    // differ once a background spread stands before the item.
    QPoint ItemCentre(int index, bool balcony = false) const { return Strip().GetItemRect(index, balcony).center(); }
    QPoint LabelOf(int index) const { return CSpreadCacheInfo::LabelRect(Strip().GetItemRect(index, false)).center(); }
    // The spreads as the strip's main list shows them, and as the document holds them without the background.
    std::vector<const CSpread*> StripOrder() const
    {
        std::vector<const CSpread*> order;
        // The main list may end with the add-page item, for which GetSpreadItem gives null, so it
        // drops out and the result can be compared with DocumentOrder.
        for (int i = 0; i < Strip().GetItemCount(false); ++i)
            if (const CSpreadCacheInfo* item = Strip().GetSpreadItem(i, false))
                order.push_back(item->GetSpread().get());
        return order;
    }
    // Compares by address, so equal orders mean the very same spread objects and not merely
    // spreads that look alike.
    std::vector<const CSpread*> DocumentOrder() const
    {
        std::vector<const CSpread*> order;
        for (const CPtr<CSpread>& spread : project.doc.GetSpreads())
            if (!spread->IsMasterSpread())
                order.push_back(spread.get());
        return order;
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    // A button the pane does not have counts as not enabled.
    bool Enabled(UINT button) const { return pane.GetButton(button) && pane.GetButton(button)->isEnabled(); }

    // Members are destroyed from the last to the first, so the relay goes before the pane it
    // refers to and the project outlives them all.
    ProjectView project;
    CWnd host;
    MivoPagePane pane;
    PaneHintRelay relay;
};

} // namespace

TEST(PagePane, TheStripShowsEachSpreadWithTheBackgroundApartAndTheAddPageItemLast)
{
    // Four spreads with number 1 as the background leave three in the main list; the add-page item
    // makes it four and stands at place 3.
    PagePaneOnProject t(4, 1);
    EXPECT_EQ(t.Strip().GetItemCount(true), 1);
    ASSERT_EQ(t.Strip().GetItemCount(false), 4);
    EXPECT_TRUE(t.Strip().IsAddPageItem(t.Strip().GetItem(3, false)));
    EXPECT_EQ(t.StripOrder(), t.DocumentOrder());
    // The background spread's item is selected in the balcony.
    t.Strip().SelectSpread(t.project.doc.GetSpread(1).get());
    // The selection index counts within its own list, so 0 here means the balcony's first item and
    // not the main list's. IsCurSelInBalcony is needed to tell them apart.
    EXPECT_EQ(t.Strip().GetCurSel(), 0);
    EXPECT_TRUE(t.Strip().IsCurSelInBalcony());

    t.project.doc.GetDocModel()->SetCanAddPages(false);
    // Changing the rule alone is not relied on to refresh the strip; the rebuild drops the
    // add-page item from the count, leaving the three spreads.
    t.Strip().Rebuild(false);
    EXPECT_EQ(t.Strip().GetItemCount(false), 3);
    EXPECT_EQ(t.Strip().GetAddPageItem() != nullptr, true);   // kept for the next rebuild
}

TEST(PagePane, APressGoesToTheSpreadAndTheAddPageItemRunsTheAddPageFlow)
{
    PagePaneOnProject t(3, 0);
    Click(&t.Strip(), t.ItemCentre(1));
    // Main place 1 shows document spread 2: the background spread stands first.
    EXPECT_EQ(t.project.view->GetCurrentSpreadIndex(), 2);

    int flows = 0;
    MivoPagePane::SetAddNewPageFlow([&flows](CVantilDoc&, CVantilView&, QWidget*) { return ++flows > 0; });
    // With the background at document index 0 the main list holds spreads 1 and 2 at places 0 and
    // 1, so place 2 is the add-page item.
    Click(&t.Strip(), t.ItemCentre(2));
    // The flow is static and the lambda refers to the local counter, so it must be cleared before
    // the test ends.
    MivoPagePane::SetAddNewPageFlow({});
    EXPECT_EQ(flows, 1);
    EXPECT_EQ(t.UndoSteps(), 0);
}

// A drag is one "Move Spread" step wherever the background spread stands; the strip and the document then show
// the same order, and undoing the step brings both back.
TEST(PagePane, DraggingASpreadMovesItInTheDocumentAndUndoFollowsInTheStrip)
{
    struct Case {
        int spreads;
        int background;   // -1: none
        int from;         // main-list places
        int to;
    };
    // The background is absent, first, in the middle or last, and the drags go both ways, because
    // a main-list place turns into a different document index in each. With the background at 1,
    // places 0, 1, 2 are document spreads 0, 2, 3.
    const Case cases[] = {
        {3, -1, 0, 2}, {3, -1, 2, 0}, {4, 0, 0, 2}, {4, 0, 2, 0}, {4, 1, 0, 2}, {4, 1, 2, 0}, {4, 3, 0, 1}, {5, 2, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "background " << c.background << ", " << c.from << " to " << c.to);
        PagePaneOnProject t(c.spreads, c.background);
        const std::vector<const CSpread*> before = t.StripOrder();
        ASSERT_EQ(before, t.DocumentOrder());
        const CPtr<CSpread> background = c.background >= 0 ? t.project.doc.GetSpread(c.background) : nullptr;
        const QRect target = t.Strip().GetItemRect(c.to, false);
        // One pixel inside the target's far edge, seen from the start of the drag, so the pointer
        // has crossed nearly all of the item and the drop falls beyond it rather than before it.
        const QPoint drop(c.to > c.from ? target.right() - 1 : target.left() + 1, target.center().y());
        Drag(&t.Strip(), t.ItemCentre(c.from), drop);

        ASSERT_EQ(t.UndoSteps(), 1);
        std::vector<const CSpread*> expected = before;
        // The destination is the place after removal: moving 0 to 2 in A B C first leaves B C, and
        // inserting at 2 gives B C A. Moving 2 to 0 leaves A B and gives C A B.
        const CSpread* moved = expected[size_t(c.from)];
        expected.erase(expected.begin() + c.from);
        expected.insert(expected.begin() + c.to, moved);
        EXPECT_EQ(t.StripOrder(), expected);
        EXPECT_EQ(t.DocumentOrder(), expected);
        // The spread pressed and dragged stays in view and selected.
        EXPECT_EQ(t.project.view->GetCurrentSpread().get(), moved);
        EXPECT_EQ(t.Strip().GetCurSel(), c.to);
        // The move must not turn the background into an ordinary spread or put another one in the
        // balcony.
        if (background) {
            EXPECT_TRUE(background->IsMasterSpread());
            EXPECT_EQ(t.Strip().GetSpreadItem(0, true)->GetSpread(), background);
        }

        // Nothing here rebuilds the strip after the undo or the redo, so these checks also show
        // that it follows the document on its own.
        ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.DocumentOrder(), before);
        EXPECT_EQ(t.StripOrder(), before);
        ASSERT_TRUE(t.project.doc.GetCmdStack()->Redo());
        EXPECT_EQ(t.StripOrder(), expected);
    }
}

TEST(PagePane, NoDragStartsWhereSpreadsKeepTheirOrder)
{
    struct Case {
        const char* name;
        int spreads;
        int documentType;
        bool facing;
    };
    // Four separate reasons to refuse a drag: two document types, facing pages, and a single
    // spread with nothing to change places with. The fixture lets pages be added, so that rule is
    // not what refuses it.
    const Case cases[] = {
        {"side Z-fold", 3, 512, false}, {"side tri-fold", 3, 514, false}, {"facing pages", 3, 0, true}, {"one spread", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagePaneOnProject t(c.spreads);
        t.project.doc.GetDocModel()->SetDocumentType(c.documentType);
        t.project.doc.GetDocModel()->SetFacingPages(c.facing);
        const std::vector<const CSpread*> before = t.StripOrder();
        // Drags to the last item of the main list. For the single spread that is the add-page
        // item, so even there the pointer really travels.
        Drag(&t.Strip(), t.ItemCentre(0), t.Strip().GetItemRect(t.Strip().GetItemCount(false) - 1, false).center());
        EXPECT_EQ(t.UndoSteps(), 0);
        EXPECT_EQ(t.StripOrder(), before);
    }
}

TEST(PagePane, TheButtonsFollowTheSpreadInViewAndThePageRules)
{
    struct Case {
        int spreads;
        int current;
        bool canAdd;
        bool remove, previous, next, insert;
    };
    // One spread can be neither deleted nor moved. With three, the first moves only on and the
    // last only back. In the last case the middle spread has neighbours on both sides, yet with
    // adding pages forbidden its delete, move, insert and copy buttons are all off.
    const Case cases[] = {
        {1, 0, true, false, false, false, true}, {3, 0, true, true, false, true, true},
        {3, 2, true, true, true, false, true},   {3, 1, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spreads << " spreads on " << c.current);
        PagePaneOnProject t(c.spreads);
        t.project.doc.GetDocModel()->SetCanAddPages(c.canAdd);
        t.project.view->GoToSpread(c.current);
        // Asked for after both the page rule and the spread in view have been set, since the
        // states depend on the two together.
        t.pane.UpdateButtons();
        EXPECT_EQ(t.Enabled(MivoPagePane::kDeletePageButton), c.remove);
        EXPECT_EQ(t.Enabled(MivoPagePane::kMovePreviousButton), c.previous);
        EXPECT_EQ(t.Enabled(MivoPagePane::kMoveNextButton), c.next);
        EXPECT_EQ(t.Enabled(MivoPagePane::kInsertPageButton), c.insert);
        EXPECT_EQ(t.Enabled(MivoPagePane::kCopyPageButton), c.insert);
        EXPECT_TRUE(t.Enabled(MivoPagePane::kAddAsLayoutButton));   // one page on every spread
    }
}

// In a key-frame animation the storyboard's buttons show, each enabled where its command can act.
TEST(PagePane, TheStoryboardButtonsFollowTheFrameCountAndTheFrameInView)
{
    struct Case {
        int frames;
        int current;
        bool remove, scale, compact, split, breakAfter;
    };
    // Deleting and scaling need two frames and compacting needs three. Splitting and breaking need
    // a frame after the one in view, so they are off on frame 1 of 2 but on at frame 1 of 3.
    const Case cases[] = {
        {1, 0, false, false, false, false, false}, {2, 0, true, true, false, true, true},
        {2, 1, true, true, false, false, false},   {3, 1, true, true, true, true, true},
        {3, 2, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames on " << c.current);
        PagePaneOnProject t(c.frames);
        // The type changes after the pane was built, so the set of buttons shown has to switch on
        // the update and not just at creation.
        t.project.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
        t.project.view->GoToSpread(c.current);
        t.pane.UpdateButtons();
        // Checks that the buttons are shown, whether enabled or not; isHidden tells of the button
        // itself and does not depend on its parents being on screen.
        for (UINT shown : {MivoPagePane::kSplitKeyframeButton, MivoPagePane::kBreakStoryboardButton,
                           MivoPagePane::kCompactStoryboardButton, MivoPagePane::kScaleStoryboardButton,
                           MivoPagePane::kExtendToPreviousButton, MivoPagePane::kExtendToNextButton})
            EXPECT_FALSE(t.pane.GetButton(shown)->isHidden()) << shown;
        EXPECT_TRUE(t.pane.GetButton(MivoPagePane::kOnionSkinButton)->isHidden());
        EXPECT_TRUE(t.Enabled(MivoPagePane::kInsertPageButton));
        EXPECT_EQ(t.Enabled(MivoPagePane::kDeletePageButton), c.remove);
        EXPECT_EQ(t.Enabled(MivoPagePane::kScaleStoryboardButton), c.scale);
        EXPECT_EQ(t.Enabled(MivoPagePane::kCompactStoryboardButton), c.compact);
        EXPECT_EQ(t.Enabled(MivoPagePane::kSplitKeyframeButton), c.split);
        EXPECT_EQ(t.Enabled(MivoPagePane::kBreakStoryboardButton), c.breakAfter);
        EXPECT_FALSE(t.Enabled(MivoPagePane::kExtendToNextButton)) << "nothing is selected";
    }
}

// However narrow the pane, every button of the kind shown lies inside it, in as many rows as it takes, with
// the strip below them; the page buttons that never apply to key frames stand aside in key-frame animations.
TEST(PagePane, EveryButtonStaysInsideANarrowPane)
{
    for (const CVantilDoc::DocType type : {CVantilDoc::TypeNormal, CVantilDoc::TypeKeyframeAnimation, CVantilDoc::TypeAnimation}) {
        SCOPED_TRACE(int(type));
        PagePaneOnProject t(3);
        t.project.doc.SetDocType(type);
        // Much narrower than the 880 pixels the fixture gives, so the buttons have to wrap into
        // further rows.
        t.pane.MoveWindow(0, 0, 300, 160);
        ProjectView::Settle();
        t.pane.Layout();
        // Read after the layout, since the strip's top depends on how many rows the buttons took.
        const QRect strip = t.Strip().geometry();
        int shown = 0;
        for (const UINT id : {MivoPagePane::kInsertPageButton, MivoPagePane::kDeletePageButton,
                              MivoPagePane::kCopyPageButton, MivoPagePane::kAddAsLayoutButton,
                              MivoPagePane::kSplitKeyframeButton, MivoPagePane::kScaleStoryboardButton,
                              MivoPagePane::kExtendToNextButton, MivoPagePane::kAutoRunButton, MivoPagePane::kPreviewButton,
                              MivoPagePane::kPreviousFrameButton, MivoPagePane::kOnionSkinButton}) {
            const DockPaneButton* button = t.pane.GetButton(id);
            ASSERT_NE(button, nullptr);
            // A hidden button has no place in the rows, so its geometry says nothing about the
            // layout.
            if (button->isHidden())
                continue;
            ++shown;
            EXPECT_LE(button->geometry().right(), 300) << id;
            EXPECT_LE(button->geometry().bottom(), strip.top()) << id;
        }
        // Keeps the loop from passing merely because nearly all the buttons were hidden.
        EXPECT_GE(shown, 3);
        const bool keyframes = type == CVantilDoc::TypeKeyframeAnimation;
        EXPECT_EQ(t.pane.GetButton(MivoPagePane::kCopyPageButton)->isHidden(), keyframes);
        EXPECT_EQ(t.pane.GetButton(MivoPagePane::kAddAsLayoutButton)->isHidden(), keyframes);
        EXPECT_EQ(t.pane.GetButton(MivoPagePane::kPreviewButton)->isHidden(), !keyframes);
    }
}

// Extend Back and Extend On carry the selection one frame as one step, and only onto a frame without it.
TEST(PagePane, ExtendingCarriesTheSelectionOntoTheNeighbouringFrameAsOneStep)
{
    PagePaneOnProject t(3);
    t.project.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    t.project.view->GoToSpread(1);
    // The rectangle on the middle frame is the selection, with a free frame on either side, so
    // both directions start out enabled. Adding it leaves the undo stack empty: the first
    // extension below brings the count to 1.
    const CPtr<CBaseDo> square = t.project.AddRectangle(CRect(1000, 1000, 50000, 50000), 1, true);
    t.pane.UpdateButtons();
    ASSERT_TRUE(t.Enabled(MivoPagePane::kExtendToPreviousButton));
    ASSERT_TRUE(t.Enabled(MivoPagePane::kExtendToNextButton));
    const auto objectsOn = [&t](int frame) { return t.project.doc.GetSpread(frame)->GetCurrentLayer()->GetObjectCount(); };

    // The command goes to the pane as a button press would send it and is handled before
    // SendMessage returns, so the document can be checked at once.
    t.pane.SendMessage(WM_COMMAND, MivoPagePane::kExtendToPreviousButton, 0);
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(objectsOn(0), 1);
    EXPECT_EQ(objectsOn(2), 0);
    // UpdateButtons is not called again here: the pane has refreshed its buttons as part of
    // carrying out the command.
    EXPECT_FALSE(t.Enabled(MivoPagePane::kExtendToPreviousButton)) << "frame 0 holds the square now";
    EXPECT_TRUE(t.Enabled(MivoPagePane::kExtendToNextButton));
    // A press that reaches the pane while the rule says no adds nothing.
    t.pane.SendMessage(WM_COMMAND, MivoPagePane::kExtendToPreviousButton, 0);
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(objectsOn(0), 1);

    // One step: one undo takes this copy back and leaves the first.
    t.pane.SendMessage(WM_COMMAND, MivoPagePane::kExtendToNextButton, 0);
    EXPECT_EQ(objectsOn(2), 1);
    // Takes back the copy on frame 2 alone; the copy on frame 0 belongs to the earlier step and
    // stays.
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(objectsOn(2), 0);
    EXPECT_EQ(objectsOn(0), 1);
}

// In a frame animation Previous and Next step round the frames and Onion Skin switches the neighbours' showing.
TEST(PagePane, TheFrameButtonsStepRoundTheFramesAndSwitchOnionSkinning)
{
    PagePaneOnProject t(3);
    t.project.doc.SetDocType(CVantilDoc::TypeAnimation);
    t.pane.UpdateButtons();
    for (UINT shown : {MivoPagePane::kPreviousFrameButton, MivoPagePane::kNextFrameButton, MivoPagePane::kOnionSkinButton})
        EXPECT_FALSE(t.pane.GetButton(shown)->isHidden()) << shown;
    EXPECT_TRUE(t.pane.GetButton(MivoPagePane::kAutoRunButton)->isHidden());
    EXPECT_TRUE(t.pane.GetButton(MivoPagePane::kExtendToNextButton)->isHidden());

    struct Step {
        UINT button;
        int from, to;
    };
    // With three frames the steps wrap at both ends: next from 2 goes to 0 and previous from 0
    // goes to 2. The other two rows are plain steps by one.
    const Step steps[] = {{MivoPagePane::kNextFrameButton, 0, 1}, {MivoPagePane::kNextFrameButton, 2, 0},
                          {MivoPagePane::kPreviousFrameButton, 0, 2}, {MivoPagePane::kPreviousFrameButton, 2, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.button << " from " << step.from);
        t.project.view->GoToSpread(step.from);
        t.pane.SendMessage(WM_COMMAND, step.button, 0);
        EXPECT_EQ(t.project.view->GetCurrentSpreadIndex(), step.to);
    }
    // Stepping changes what is in view and not the document, so the four steps leave nothing to
    // undo.
    EXPECT_EQ(t.UndoSteps(), 0);

    // The preferences are one shared instance, so the setting is remembered here and put back at
    // the end, or it would leak into other tests.
    CPreferences* preferences = CPreferences::Instance();
    const bool was = preferences->GetOnionSkinning();
    // Starts from a known state, so that the first press must switch it on and the second off,
    // with the button's check mark following.
    preferences->SetOnionSkinning(false);
    t.pane.SendMessage(WM_COMMAND, MivoPagePane::kOnionSkinButton, 0);
    EXPECT_TRUE(preferences->GetOnionSkinning());
    EXPECT_TRUE(t.pane.GetButton(MivoPagePane::kOnionSkinButton)->isChecked());
    t.pane.SendMessage(WM_COMMAND, MivoPagePane::kOnionSkinButton, 0);
    EXPECT_FALSE(preferences->GetOnionSkinning());
    EXPECT_FALSE(t.pane.GetButton(MivoPagePane::kOnionSkinButton)->isChecked());
    // The checks since the setting was changed are EXPECTs, which carry on after a failure, so
    // this line is reached either way.
    preferences->SetOnionSkinning(was);
}

TEST(PagePane, OneFrameLeavesNothingToStepTo)
{
    PagePaneOnProject t(1);
    t.project.doc.SetDocType(CVantilDoc::TypeAnimation);
    t.pane.UpdateButtons();
    EXPECT_FALSE(t.Enabled(MivoPagePane::kPreviousFrameButton));
    EXPECT_FALSE(t.Enabled(MivoPagePane::kNextFrameButton));
    EXPECT_FALSE(t.Enabled(MivoPagePane::kDeletePageButton));
    // Onion skinning is a setting and not a step to another frame, so it stays available with a
    // single frame while stepping and deleting do not.
    EXPECT_TRUE(t.Enabled(MivoPagePane::kOnionSkinButton));
}

TEST(PagePane, MoveNextFromThePaneMovesTheSpreadInViewAsOneStep)
{
    PagePaneOnProject t(3);
    const CSpread* first = t.project.doc.GetSpread(0).get();
    // The view still stands on spread 0, where it starts, so this is the spread that moves, to
    // index 1.
    t.pane.SendMessage(WM_COMMAND, MivoPagePane::kMoveNextButton, 0);
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(t.project.doc.GetSpread(1).get(), first);
    EXPECT_EQ(t.StripOrder(), t.DocumentOrder());
}

// Renaming: a press and release on the name of the current item opens the editor; a name that differs, even
// only in case, is one step, and an unchanged or cancelled edit is none.
TEST(PagePane, TheNameUnderTheCurrentThumbnailRenamesItsSpread)
{
    struct Case {
        const char* typed;
        bool cancel;
        int steps;
        const char* name;
    };
    // The spread is called Front. Typing Cover or front changes it in one step, typing Front again
    // is no step, and Back is dropped because the edit is cancelled.
    const Case cases[] = {
        {"Cover", false, 1, "Cover"}, {"front", false, 1, "front"}, {"Front", false, 0, "Front"}, {"Back", true, 0, "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PagePaneOnProject t(2);
        // Set directly on the spread, without a command, so the undo count below comes from the
        // edit alone.
        t.project.doc.GetSpread(1)->SetName(QStringLiteral("Front"));
        QWidget* strip = &t.Strip();
        // A press on the name of an item that is not current only selects it.
        Click(strip, t.LabelOf(1));
        EXPECT_EQ(t.Strip().GetLabelEditor(), nullptr);
        // The first click made the item current, so this second one on the same name opens the
        // editor.
        Click(strip, t.LabelOf(1));
        OUIInPlaceEdit* editor = t.Strip().GetLabelEditor();
        ASSERT_NE(editor, nullptr);
        // The editor opens with the spread's present name, which is what the typed text is later
        // compared with.
        EXPECT_EQ(editor->text(), QStringLiteral("Front"));
        editor->setText(QString::fromLatin1(c.typed));
        editor->End(c.cancel);
        // Lets pending events run before checking that the editor is gone.
        ProjectView::Settle();
        EXPECT_EQ(t.Strip().GetLabelEditor(), nullptr);
        EXPECT_EQ(t.UndoSteps(), c.steps);
        EXPECT_EQ(t.project.doc.GetSpread(1)->GetName(), QString::fromLatin1(c.name));
    }
}

TEST(PagePane, APressThatMovesBeforeItsReleaseOpensNoEditor)
{
    PagePaneOnProject t(2);
    QWidget* strip = &t.Strip();
    // Spread 0 is in view from the start, so its item is already current and a click without the
    // move would open the editor.
    const QPoint label = t.LabelOf(0);
    SendMouse(strip, QEvent::MouseButtonPress, label, Qt::LeftButton, Qt::LeftButton);
    // A single pixel is enough to make the press something other than a click on the name.
    SendMouse(strip, QEvent::MouseMove, label + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(strip, QEvent::MouseButtonRelease, label + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(t.Strip().GetLabelEditor(), nullptr);
}

TEST(PagePane, TheSpreadMenuOpensThePageManagerAtItsPage)
{
    PagePaneOnProject t(3);
    std::vector<int> modes;
    // The hook takes the place of the page manager and records the mode it was asked for. The
    // previous hook is kept and put back, because this one refers to a local vector that ends with
    // the test.
    CPageCt::PageManagerHook old =
        CPageCt::SetPageManagerHook([&modes](CVantilView&, int mode) { modes.push_back(mode); });
    t.pane.RunSpreadMenuCommand(MivoPagePane::kMenuInsert);
    t.pane.RunSpreadMenuCommand(MivoPagePane::kMenuDelete);
    // A command of 0, as when no entry is chosen, must call nothing: the list below holds just the
    // two modes, in the order the commands were sent.
    t.pane.RunSpreadMenuCommand(0);
    CPageCt::SetPageManagerHook(std::move(old));
    EXPECT_EQ(modes, (std::vector<int>{CPageCt::kInsertPages, CPageCt::kDeletePages}));
}

// "Add as Bravane Layout" makes the page in view a layout of the project's own pack, its objects copied; a
// spread of two pages makes none.
TEST(PagePane, AddAsLayoutMakesThePageInViewALayoutOfTheProjectsPack)
{
    PagePaneOnProject t(2);
    t.project.AddRectangle(CRect(1000, 1000, 50000, 40000), 1);
    t.project.view->GoToSpread(1);
    t.pane.UpdateButtons();
    // Required before the click, since Qt's click() does nothing on a disabled button.
    ASSERT_TRUE(t.Enabled(MivoPagePane::kAddAsLayoutButton));
    DocumentAssetPack* pack = GetDocumentAssetPack(t.project.doc);
    // Counted beforehand, so the check concerns the click alone, whatever the setup left on the
    // stack.
    const int steps = t.UndoSteps();
    t.pane.GetButton(MivoPagePane::kAddAsLayoutButton)->click();
    ASSERT_EQ(pack->GetAssetCount(AssetType::Layout), 1u);
    EXPECT_EQ(t.UndoSteps(), steps) << "adding to the pack is no step";
    auto* layout = dynamic_cast<CAssetLayout*>(pack->GetAsset(AssetType::Layout, 0, false).get());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->GetSpreadCount(), 1);
    const CPtr<CSpread> copy = layout->GetSpread(0);
    EXPECT_NE(copy.get(), t.project.doc.GetSpread(1).get()) << "a copy, not the project's spread";
    // Summed over all layers, so the check does not depend on which layer of the copy took the
    // rectangle.
    size_t objects = 0;
    for (int i = 0; i < copy->GetLayerCount(); ++i)
        objects += copy->GetLayer(i)->GetObjects().size();
    EXPECT_EQ(objects, 1u);

    // Puts a second page to the right of the first, its left edge at 720000, which turns the
    // source into a two-page spread. The command must then refuse it, and the pack keeps its one
    // layout.
    t.project.doc.GetSpread(1)->InsertPage(1, MakePtr<CPage>(CRect(720000, 0, 1440000, 576000)));
    EXPECT_FALSE(t.pane.OnAddAsLayout());
    EXPECT_EQ(pack->GetAssetCount(AssetType::Layout), 1u);
}

// While a spread is dragged its picture follows the pointer, keeping the press where it was on it; the
// release takes it away.
TEST(PagePane, ADraggedSpreadsPictureFollowsThePointer)
{
    PagePaneOnProject t(3);
    MivoSpreadViewControl& strip = t.Strip();
    const QRect item = strip.GetItemRect(0, false);
    const QPoint press = item.center();
    SendMouse(&strip, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(strip.GetDragWindow(), nullptr) << "a press alone drags nothing";
    // The first move with the button held creates the picture; the later move reuses the same
    // window, which is why the pointer to it is kept.
    SendMouse(&strip, QEvent::MouseMove, press + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    const OUIDragWnd* window = strip.GetDragWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), item.size()) << "no thumbnail rendered yet: the whole item";
    const QPoint to = press + QPoint(70, 5);
    SendMouse(&strip, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    // The item's corner is shifted by the whole way from the press, here 70 and 5, and not added
    // to the earlier 30. The point pressed thus stays under the pointer.
    EXPECT_EQ(window->pos(), strip.mapToGlobal(item.topLeft() + (to - press)));
    SendMouse(&strip, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(strip.GetDragWindow(), nullptr);
}

// A two-page spread of a facing-pages project that may gain and lose pages is dragged by the page under the
// press, or whole from the thumbnail's centre zone; the picture shows that page of the rendered thumbnail.
TEST(PagePane, AFacingSpreadIsDraggedByThePageUnderThePress)
{
    // Which part of the item the picture is expected to cover: the whole thumbnail, one half of
    // it, or the whole strip item where pages are not dragged one by one.
    enum Shows { Whole, LeftPage, RightPage, Item };
    struct Case {
        const char* name;
        bool facing;
        double pressAt;   // across the thumbnail, 0 its left edge, 1 its right
        Shows shows;
    };
    // The same press at 0.1 gives the left page with facing pages and the whole item without them,
    // so the last case shows that the choice depends on the project and not just on the press.
    const Case cases[] = {
        {"left page", true, 0.1, LeftPage},
        {"centre zone", true, 0.5, Whole},
        {"right page", true, 0.9, RightPage},
        {"not facing pages", false, 0.1, Item},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built without the pane: the strip stands alone in a plain widget, so the pages and
        // previews can be prepared before it first sees the document.
        projectview_test::ProjectView project(2);
        CVnDocModel* model = project.doc.GetDocModel();
        model->SetCanAddPages(true);
        model->SetFacingPages(c.facing);
        model->SetPageCount(4);   // pages may be removed as well as added
        // Every spread two pages, its preview red on the left and blue on the right.
        QImage picture(200, 80, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() / 2; x < picture.width(); ++x)
                picture.setPixelColor(x, y, Qt::blue);
        for (const CPtr<CSpread>& spread : project.doc.GetSpreads()) {
            spread->InsertPage(1, MakePtr<CPage>(CRect(720000, 0, 1440000, 576000)));
            // The ready-made preview is marked valid so that the strip draws from it, which the
            // check on the rendered thumbnail size below relies on.
            spread->GetPreviewCacheInfo().SetPreview(OrvexGDI::CLtBitmap::FromImage(picture));
            spread->GetPreviewCacheInfo().SetValid(true);
        }
        QWidget host;
        host.resize(900, 160);
        // Declared after the host, so it is destroyed first and leaves the host's children before
        // the host deletes those it still has.
        MivoSpreadViewControl strip;
        ASSERT_TRUE(strip.FastCreate(MivoSpreadViewControl::kControlId, &host, QRect(0, 0, 880, 150)));
        strip.SetDocument(&project.doc);
        host.show();
        strip.grab();   // the items draw once, scaling their thumbnails

        const QRect item = strip.GetItemRect(0, false);
        const CSpreadCacheInfo* spreadItem = strip.GetSpreadItem(0, false);
        ASSERT_NE(spreadItem, nullptr);
        const QRect thumb = spreadItem->ThumbnailRect(item);
        // The picture is cut from the rendered thumbnail, so the halves below are exact only if
        // that has the size of the thumbnail's rectangle.
        ASSERT_EQ(spreadItem->GetRenderedThumbnailSize(), thumb.size());
        // On a thumbnail 100 pixels wide, 0.1 presses 10 pixels from its left edge, 0.5 in the
        // middle and 0.9 at 90.
        const QPoint press(thumb.left() + int(c.pressAt * thumb.width()), thumb.center().y());
        SendMouse(&strip, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // The move is straight down, so the pointer keeps its place across the thumbnail and the
        // part dragged is decided by the press.
        SendMouse(&strip, QEvent::MouseMove, press + QPoint(0, 30), Qt::NoButton, Qt::LeftButton);
        const auto* window = dynamic_cast<const SpreadDragWindow*>(strip.GetDragWindow());
        ASSERT_NE(window, nullptr);

        // Rounded up, so on an odd width the two halves share the middle column: for 101 pixels a
        // half is 51, the left one covering 0 to 50 and the right one starting at 50.
        const int half = (thumb.width() + 1) / 2;
        switch (c.shows) {
        case Whole: EXPECT_EQ(window->GetStartRect(), thumb); break;
        case LeftPage: EXPECT_EQ(window->GetStartRect(), QRect(thumb.topLeft(), QSize(half, thumb.height()))); break;
        case RightPage:
            EXPECT_EQ(window->GetStartRect(), QRect(thumb.right() + 1 - half, thumb.top(), half, thumb.height()));
            break;
        case Item: EXPECT_EQ(window->GetStartRect(), item); break;
        }
        // The offset is where the picture starts within the thumbnail, so it is zero except for
        // the right page.
        EXPECT_EQ(window->GetOffset(), c.shows == RightPage ? half : 0);
        if (c.shows == LeftPage || c.shows == RightPage) {
            // The cast is needed because QWidget::grab is not const.
            const QImage shown = const_cast<SpreadDragWindow*>(window)->grab().toImage();
            // The middle of a half lies well away from the border between the colours. Comparing
            // blue with red, not testing for exact values, leaves room for blending when the
            // picture is drawn.
            const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
            EXPECT_EQ(middle.blue() > middle.red(), c.shows == RightPage) << "the picture shows the dragged page";
        }
        SendMouse(&strip, QEvent::MouseButtonRelease, press + QPoint(0, 30), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(strip.GetDragWindow(), nullptr);
        // The document is taken from the strip while the project still exists; both end with this
        // round of the loop.
        strip.SetDocument(nullptr);
    }
}

// A layout dropped from the layouts pane onto the strip of a project that takes no more pages goes onto the first
// page of the spread in view, as one undo step.
TEST(PagePane, ALayoutDroppedOnTheStripOfAFullProjectGoesOntoThePageInView)
{
    // Counts the objects on all layers of a spread; a null spread counts as 0.
    const auto objectsOn = [](const CPtr<CSpread>& spread) {
        size_t objects = 0;
        for (int i = 0; spread && i < spread->GetLayerCount(); ++i)
            objects += spread->GetLayer(i)->GetObjects().size();
        return objects;
    };
    for (const bool canAdd : {false}) {
        PagePaneOnProject t(2);
        t.project.AddRectangle(CRect(1000, 1000, 50000, 40000), 1);
        t.project.view->GoToSpread(1);
        t.pane.UpdateButtons();
        // Makes the layout from spread 1, so the pack has one entry for the layouts pane to show.
        // Going back to spread 0 then keeps the source of the layout apart from the page it will
        // land on.
        ASSERT_TRUE(t.pane.OnAddAsLayout());
        t.project.view->GoToSpread(0);
        t.project.doc.GetDocModel()->SetCanAddPages(canAdd);
        // The page model counts the pages the fixture made, as a project's does.
        t.project.doc.GetDocModel()->SetPageCount(t.project.doc.GetPageCount());
        LayoutPane layouts;
        layouts.Create(&t.host);
        // Attached after the layout is in the pack, so the pane must list what is already there:
        // one cell, at index 0.
        layouts.SetDocumentView(&t.project.doc, t.project.view.get());
        ASSERT_EQ(layouts.GetCellCount(), 1);
        const int spreads = t.project.doc.GetSpreadCount();
        // Taken just before the drop, so the checks concern what the drop adds and not what the
        // setup left.
        const size_t onFirst = objectsOn(t.project.doc.GetSpread(0));
        const int steps = t.UndoSteps();
        // Drops cell 0 on the middle of the strip's first item; the point is given in screen
        // coordinates.
        ASSERT_TRUE(layouts.DropOnWindow(0, &t.Strip(), t.Strip().mapToGlobal(t.ItemCentre(0))));
        EXPECT_EQ(t.UndoSteps(), steps + 1);
        if (canAdd) {
            ASSERT_EQ(t.project.doc.GetSpreadCount(), spreads + 1);
            EXPECT_EQ(objectsOn(t.project.doc.GetSpread(spreads)), 1u);
            EXPECT_EQ(objectsOn(t.project.doc.GetSpread(0)), onFirst) << "the page in view is left as it was";
        } else {
            EXPECT_EQ(t.project.doc.GetSpreadCount(), spreads);
            EXPECT_EQ(objectsOn(t.project.doc.GetSpread(0)), onFirst + 1);
        }
        // A single undo must bring back both the spread count and the objects on the first page.
        t.project.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.project.doc.GetSpreadCount(), spreads);
        EXPECT_EQ(objectsOn(t.project.doc.GetSpread(0)), onFirst);
        // Anywhere but a view or the strip, nothing happens.
        EXPECT_FALSE(layouts.DropOnWindow(0, t.host.GetWidget(), QPoint()));
        // Detached and destroyed here because its parent is the fixture's host, whose window goes
        // when the fixture is torn down.
        layouts.SetDocumentView(nullptr, nullptr);
        layouts.DestroyWindow();
    }
}
