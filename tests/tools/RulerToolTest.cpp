// The ruler tool on a real view with a two-page spread: guides dragged out of the rulers land on the page
// under them or on the spread, moved guides change sets, a guide dropped out of sight is deleted, page hints
// move and go back when cancelled, and a drop where the view shows no spread adds nothing anywhere. Each change
// of guides or hints is one undo step, and undo gives back the sets and hints as they were.
#include "SelectToolFixture.h"

#include "document/DrawingScale.h"
#include "document/Guides.h"
#include "document/PageHint.h"
#include "document/Preferences.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCUnit.h"
#include "platform/ui/Menu.h"
#include "platform/uicore/CmdUI.h"
#include "support/ContextMenuChoice.h"
#include "support/QtPrinters.h"
#include "tools/RulerMt.h"
#include "commandtargets/ManagerCt.h"
#include "dialogs/AddGuideDlg.h"
#include "dialogs/PageHintsDlg.h"
#include "platform/ui/Dialog.h"
#include "view/SnappingManager.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <vector>

namespace selecttool_test {

namespace {

// Also the x where the second page begins. Ten inches make 720000, so 72000 units are one inch;
// the positions in the tests below read on that scale, such as -144000 for two inches left of the
// first page.
constexpr int kRulerPageWidth = 720000;

// Pages side by side: [0, 10 in] and [10 in, 20 in], 8 inches high, at 25 percent with the spread in sight.
struct RulerView : ToolView {
    // The order matters: the second page goes in before the view is reset and the transform is
    // read, so that the scroll centre is worked out for the two-page layout at the final zoom. The
    // preferences are saved before they are changed, and the modified flag is cleared last, so
    // that a later IsModified() reports what the test itself did.
    RulerView()
    {
        CPtr<CSpread> spread = doc.GetSpread(0);
        spread->InsertPage(1, MakePtr<CPage>(CRect(kRulerPageWidth, 0, 2 * kRulerPageWidth, 576000)));
        view->ResetView(true);
        view->SetZoom(25, 100);
        // The seam between the two pages at half their height: 576000 / 2 = 288000. It is a spread
        // point and has to be turned into tile coordinates before the view can scroll to it.
        CPoint centre(kRulerPageWidth, 288000);
        view->GetSpreadToTileTransform(0, true).ApplyTo(centre);
        view->SetScrollCenter(centre);
        Settle();
        // With snapping on, a dropped guide or hint could jump to a nearby target, and the
        // positions compared with the pointer would no longer match.
        view->GetSnappingManager()->SetOn(false);
        CPreferences* preferences = CPreferences::Instance();
        // CPreferences is one instance shared by the whole process, so the values found here are
        // kept for the destructor to put back. Without that, the tests that hide or lock guides
        // would change the start state of later ones.
        shownGuides = preferences->GetShowGuides();
        lockedGuides = preferences->GetLockGuides();
        shownHints = preferences->GetPageHints();
        preferences->SetShowGuides(true);
        preferences->SetLockGuides(false);
        preferences->SetPageHints(true);
        // A known tool is made current, because many tests remember Tool() at this point and
        // expect it back once the ruler tool has finished or been cancelled.
        view->SetMouseToolByClass(QStringLiteral("CSelectMt"), false);
        doc.SetModifiedFlag(false);
    }
    ~RulerView()
    {
        CPreferences* preferences = CPreferences::Instance();
        preferences->SetShowGuides(shownGuides);
        preferences->SetLockGuides(lockedGuides);
        preferences->SetPageHints(shownHints);
    }
    // A copy would carry the saved preferences too, and its destructor would write them back while
    // the first view is still in use.
    RulerView(const RulerView&) = delete;
    RulerView& operator=(const RulerView&) = delete;
    CPage& Page(int index) { return *doc.GetSpread(0)->GetPage(index); }
    CSpread& Spread() { return *doc.GetSpread(0); }
    // Paper units covered by one client pixel at the current zoom, whatever the sign of the
    // conversion. The tests use it as their tolerance, since a mouse position is a whole pixel and
    // cannot name each unit.
    int Pixel() const { return std::abs(view->ClientToPaper(CSize(1, 1)).cx); }
    // The spread x shown at a client point.
    int SpreadX(const QPoint& client) const
    {
        // Two steps: client to tile, then tile to spread. Tests compare against this and not
        // against the x they began with, because turning that x into a client point has already
        // rounded it to a pixel.
        CPoint p = view->ClientToPaper(CPoint(client.x(), client.y()));
        view->GetTileToSpreadTransform(0, true).ApplyTo(p);
        return p.x;
    }
    // A press in a ruler hands the tool a new guide at the pointer; the mouse then moves over the view.
    void FromRuler(UINT command, const QPoint& pointer)
    {
        // The command carries no position, so the real cursor has to stand at the starting point
        // before it is sent. Sent the other way round, the new guide would start from wherever the
        // cursor happened to be.
        QCursor::setPos(Viewport()->mapToGlobal(pointer));
        view->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
        // No press event is sent here, so the drag is marked by hand. The flag stays set through
        // the moves until Release() clears it.
        dragging = true;
    }
    void MoveHeld(const QPoint& to) { Mouse(QEvent::MouseMove, to); }
    void Release(const QPoint& at)
    {
        // The event goes out while the flag is still set, so that it ends the drag; the flag is
        // cleared afterwards.
        Mouse(QEvent::MouseButtonRelease, at);
        dragging = false;
    }
    bool shownGuides = false;
    bool lockedGuides = false;
    bool shownHints = false;

    // Looks the tool up by class name whether or not it is current. The cast also accepts a class
    // derived from CRulerMt, and gives null when no such tool is found.
    CRulerMt* Ruler() const { return dynamic_cast<CRulerMt*>(CToolCt::FromView(*view)->FindTool(QStringLiteral("CRulerMt"))); }
};

// A ruler tool for which the view shows no spread right of a line: the tile model's "no spread" answer.
class NoSpreadRightOfRulerMt : public CRulerMt {
public:
    // An x in tile coordinates, not client pixels or spread units, since it is compared with the
    // tile point below.
    int limit = 0;

protected:
    // A point exactly on the limit still gets the ordinary answer; from one unit further right it
    // is -1, whatever pages lie there.
    int SpreadIndexAt(const CPoint& tile) const override { return tile.x > limit ? -1 : CRulerMt::SpreadIndexAt(tile); }
};

// Puts the substitute in place of the view's ruler tool, with its limit at the given client point.
// Call it before the drag starts and before keeping a pointer from Ruler(), as the earlier tool is
// taken out of the list here. The tool list receives ownership of the new one; the returned
// pointer is borrowed.
NoSpreadRightOfRulerMt* InstallNoSpreadRuler(RulerView& t, const QPoint& from)
{
    CToolCt* tools = CToolCt::FromView(*t.view);
    // The old tool goes first, so that a lookup by this class name cannot find it instead of the
    // substitute.
    tools->RemoveTool(QStringLiteral("CRulerMt"));
    // The cast relies on AddTool() handing back the very object it was given.
    auto* ruler = static_cast<NoSpreadRightOfRulerMt*>(tools->AddTool(std::make_unique<NoSpreadRightOfRulerMt>()));
    ruler->limit = t.view->ClientToPaper(CPoint(from.x(), from.y())).x;
    return ruler;
}

} // namespace

// Each case drags one vertical guide from the top ruler to its drop point, then checks all three
// sets, so a guide that landed in the wrong set or in two sets is caught as well as a missing one.
TEST(RulerTool, NewGuideJoinsThePageUnderItOrTheSpread)
{
    struct Case {
        const char* name;
        // In spread units: 360000 is the middle of the first page, 1080000 = 720000 + 360000 the
        // middle of the second, and -144000 lies left of both.
        int spreadX;   // where the guide is dropped
        // Used as the index into sets below, so the two must keep the same order.
        int set;       // 0 the first page's, 1 the second page's, 2 the spread's
    };
    const Case cases[] = {
        {"on the first page", 360000, 0},
        {"on the second page", 1080000, 1},
        {"on the pasteboard", -144000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulerView t;
        CBaseMt* before = t.Tool();
        const QPoint drop = t.Client(CPoint(c.spreadX, 300000));
        // The start has the x of the drop but lies two pixels from the top of the viewport, so the
        // drag runs straight down.
        t.FromRuler(CRulerMt::kCreateVerticalGuide, QPoint(drop.x(), 2));
        ASSERT_EQ(t.Tool(), t.Ruler());
        t.MoveHeld(drop);
        t.Release(drop);
        CGuides* sets[] = {&t.Page(0).GetVGuides(), &t.Page(1).GetVGuides(), &t.Spread().GetVGuides()};
        for (int i = 0; i < 3; ++i) {
            // An assertion that stops the test, because front() on an empty set below would be
            // undefined. For the second page the expected sizes are 0, 1, 0.
            ASSERT_EQ(sets[i]->GetPositions().size(), i == c.set ? 1u : 0u) << i;
        }
        EXPECT_NEAR(sets[c.set]->GetPositions().front(), t.SpreadX(drop), t.Pixel());
        // A vertical guide must not turn up among the horizontal ones either.
        EXPECT_TRUE(t.Spread().GetHGuides().IsEmpty());
        EXPECT_TRUE(t.doc.IsModified());
        EXPECT_EQ(t.Steps(), 1);
        // The ruler tool is current just for the drag and hands back to the tool that was there
        // before.
        EXPECT_EQ(t.Tool(), before);
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        for (CGuides* set : sets)
            EXPECT_TRUE(set->IsEmpty());
    }
}

// Two moves in a row, then undo and redo. They show that a page's guide follows the page it is
// dropped on, while a guide of the spread keeps its set wherever it goes.
TEST(RulerTool, MovedGuideChangesSetButASpreadGuideStaysOnTheSpread)
{
    RulerView t;
    // Guides put straight into the sets bypass the command stack, so the steps counted later come
    // from the drags alone.
    t.Page(0).GetVGuides().Add(360000);
    t.Page(0).GetVGuides().Add(540000);
    t.Spread().GetVGuides().Add(-144000);

    // From the first page to the second: out of the first set, appended to the second.
    const QPoint grab = t.Client(CPoint(360000, 300000));
    const QPoint onSecond = t.Client(CPoint(1000000, 300000));
    // The pointer has to rest on the guide before the press: the move is what sets the hit mode,
    // and the hit mode tells the drag what it picks up.
    t.Mouse(QEvent::MouseMove, grab);
    EXPECT_EQ(t.Tool()->GetHitMode(), HitMode::GuideVertical);
    t.Drag(grab, onSecond);
    // 360000 has left the set and 540000 is untouched, so the guide was really moved and not
    // copied.
    EXPECT_EQ(t.Page(0).GetVGuides().GetPositions(), std::vector<long>{540000});
    ASSERT_EQ(t.Page(1).GetVGuides().GetPositions().size(), 1u);
    EXPECT_NEAR(t.Page(1).GetVGuides().GetPositions().front(), t.SpreadX(onSecond), t.Pixel());

    // A spread guide dragged onto a page stays a spread guide.
    const QPoint spreadGuide = t.Client(CPoint(-144000, 300000));
    const QPoint onFirst = t.Client(CPoint(200000, 300000));
    t.Drag(spreadGuide, onFirst);
    ASSERT_EQ(t.Spread().GetVGuides().GetPositions().size(), 1u);
    EXPECT_NEAR(t.Spread().GetVGuides().GetPositions().front(), t.SpreadX(onFirst), t.Pixel());
    // The drop at 200000 is well inside the first page, yet that page still has just its one guide
    // from before.
    EXPECT_EQ(t.Page(0).GetVGuides().GetPositions().size(), 1u);
    EXPECT_EQ(t.Steps(), 2);
    EXPECT_TRUE(t.doc.IsModified());

    // Each move is undone on its own, the sets it touched as they were.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // The latest move goes back first: the spread guide returns to exactly -144000, while the
    // first page still shows the result of the earlier move.
    EXPECT_EQ(t.Spread().GetVGuides().GetPositions(), std::vector<long>{-144000});
    EXPECT_EQ(t.Page(0).GetVGuides().GetPositions(), std::vector<long>{540000});
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // The order counts as well as the values: the guide returns in front of 540000 and is not
    // appended behind it.
    EXPECT_EQ(t.Page(0).GetVGuides().GetPositions(), (std::vector<long>{360000, 540000}));
    EXPECT_TRUE(t.Page(1).GetVGuides().IsEmpty());
    // Redo repeats the page-to-page move, the last one undone; the move of the spread guide stays
    // undone.
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.Page(0).GetVGuides().GetPositions(), std::vector<long>{540000});
    EXPECT_EQ(t.Page(1).GetVGuides().GetPositions().size(), 1u);
}

TEST(RulerTool, GuideDroppedOutOfSightIsDeletedAndEscapeChangesNothing)
{
    RulerView t;
    t.Page(0).GetVGuides().Add(360000);
    const QPoint grab = t.Client(CPoint(360000, 300000));
    t.Mouse(QEvent::MouseMove, grab);
    // The final false leaves the button down, so the target and the status line can be read in the
    // middle of the drag. An x of -20 is left of the viewport.
    t.Drag(grab, QPoint(-20, grab.y()), Qt::NoModifier, false);
    // A null target is how the tool marks a guide that will be deleted on release.
    EXPECT_EQ(t.Ruler()->GetTargetGuides(), nullptr);
    EXPECT_EQ(t.Ruler()->GetStatusLine(), QStringLiteral("Guide:: drop here to delete."));
    t.Release(QPoint(-20, grab.y()));
    EXPECT_TRUE(t.Page(0).GetVGuides().IsEmpty());
    EXPECT_TRUE(t.Spread().GetVGuides().IsEmpty());

    // A new guide cancelled with Escape leaves every set as it was and the tool before it current.
    RulerView u;
    CBaseMt* before = u.Tool();
    const QPoint drop = u.Client(CPoint(360000, 300000));
    u.FromRuler(CRulerMt::kCreateHorizontalGuide, QPoint(2, drop.y()));
    u.MoveHeld(drop);
    u.Escape();
    // The button comes up after the cancel, as it would for a user. This late release must not
    // place the guide after all.
    u.Release(drop);
    EXPECT_TRUE(u.Page(0).GetHGuides().IsEmpty());
    EXPECT_TRUE(u.Spread().GetHGuides().IsEmpty());
    EXPECT_FALSE(u.doc.IsModified());
    EXPECT_EQ(u.Tool(), before);
}

// Asking for a guide that could not be seen or moved brings up one message and leaves the current
// tool alone. The hidden case is not locked and the locked case is not hidden, so each message has
// a single cause.
TEST(RulerTool, HiddenOrLockedGuidesExplainAndCreateNothing)
{
    struct Case {
        const char* name;
        bool shown;
        bool locked;
        const char* start;
    };
    const Case cases[] = {{"hidden", false, false, "Guides Are Hidden."}, {"locked", true, true, "Guides Are Locked."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulerView t;
        CPreferences::Instance()->SetShowGuides(c.shown);
        CPreferences::Instance()->SetLockGuides(c.locked);
        // Answers the message with OK, so that no real box waits for a user.
        auto scripted = std::make_unique<OCScriptedResponder>(std::initializer_list<int>{IDOK});
        // The raw pointer is taken before the unique_ptr is moved away. It is good for as long as
        // the responder stays installed, so Asked() is read before the previous one is put back.
        OCScriptedResponder* responder = scripted.get();
        std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(scripted));
        CBaseMt* before = t.Tool();
        t.FromRuler(CRulerMt::kCreateVerticalGuide, t.Client(CPoint(360000, 300000)));
        // No drag began, so there is no release to send and the flag set by FromRuler() is cleared
        // by hand.
        t.dragging = false;
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked().front().text.startsWith(QString::fromLatin1(c.start)));
        EXPECT_EQ(t.Tool(), before);
        OCSetResponder(std::move(previous));
        // Back to the values the view was built with; its destructor then restores the ones saved
        // from before the test.
        CPreferences::Instance()->SetShowGuides(true);
        CPreferences::Instance()->SetLockGuides(false);
    }
}

// The same kind of drop for the three things the tool drags: a new guide is dropped altogether,
// while an existing guide and an existing hint must return to where they were.
TEST(RulerTool, DropWhereNoSpreadIsShownAddsNothingAnywhere)
{
    // A new guide there is discarded.
    RulerView t;
    const QPoint edge = t.Client(CPoint(360000, 300000));
    InstallNoSpreadRuler(t, edge);
    // The limit lies at edge, so 40 pixels further right is beyond it although the first page
    // continues there.
    const QPoint beyond = edge + QPoint(40, 0);
    t.FromRuler(CRulerMt::kCreateVerticalGuide, QPoint(beyond.x(), 2));
    t.MoveHeld(beyond);
    t.Release(beyond);
    for (CGuides* set : {&t.Page(0).GetVGuides(), &t.Page(1).GetVGuides(), &t.Spread().GetVGuides()})
        EXPECT_TRUE(set->IsEmpty());
    EXPECT_FALSE(t.doc.IsModified());

    // A moved guide stays where it was.
    RulerView u;
    u.Page(0).GetVGuides().Add(180000);
    const QPoint grab = u.Client(CPoint(180000, 300000));
    // The limit lies ten pixels right of the guide: the grab still finds the spread, and the drop
    // at 60 pixels does not.
    InstallNoSpreadRuler(u, grab + QPoint(10, 0));
    u.Mouse(QEvent::MouseMove, grab);
    u.Drag(grab, grab + QPoint(60, 0));
    EXPECT_EQ(u.Page(0).GetVGuides().GetPositions(), std::vector<long>{180000});
    EXPECT_TRUE(u.Page(1).GetVGuides().IsEmpty());
    EXPECT_TRUE(u.Spread().GetVGuides().IsEmpty());

    // A moved page hint goes back to its place and index.
    RulerView w;
    CPageHints& hints = w.Spread().GetPageHints();
    // Two hints, so that a return to the front can be told from being appended at the end.
    for (const int x : {100000, 300000}) {
        auto hint = MakePtr<CPageHint>();
        hint->SetPosition(CPoint(x, 100000));
        hints.GetHints().push_back(hint);
    }
    // The pointer itself is kept, so the check below is for the same hint object and not for an
    // equal one.
    const CPtr<CPageHint> first = hints.GetHints().front();
    // Four pixels right of and below the stored position, which falls on the hint and not on its
    // corner.
    const QPoint onHint = w.Client(CPoint(100000, 100000)) + QPoint(4, 4);
    InstallNoSpreadRuler(w, onHint + QPoint(10, 0));
    w.Mouse(QEvent::MouseMove, onHint);
    EXPECT_EQ(w.Tool()->GetHitMode(), HitMode::PageHint);
    w.Drag(onHint, onHint + QPoint(80, 0));
    ASSERT_EQ(hints.GetHints().size(), 2u);
    EXPECT_EQ(hints.GetHints().front(), first);
    EXPECT_EQ(first->GetPosition(), CPoint(100000, 100000));
}

// The editor fills in the hint first; then the hint hangs on the pointer until the button is
// released. Dropped with no spread under it, the hint is thrown away with no undo step, but the
// tool still goes back to the one before.
TEST(RulerTool, NewPageHintFollowsTheMouseAndIsDiscardedWhereNoSpreadIs)
{
    int asked = 0;
    // The editor is static and outlives each view. This one refers to the local counter, so it has
    // to be replaced before the test ends; the last line sets it to null.
    CRulerMt::SetPageHintEditor([&asked](CVantilView*, int spread, CPageHint& hint) {
        ++asked;
        // A new hint belongs to no spread yet, which the editor is told by the index -1.
        EXPECT_EQ(spread, -1);
        hint.SetText(QStringLiteral("Fold here"));
        return true;
    });
    struct Case {
        const char* name;
        bool noSpread;
    };
    for (const Case c : {Case{"on the page", false}, Case{"where no spread is shown", true}}) {
        SCOPED_TRACE(c.name);
        RulerView t;
        CBaseMt* before = t.Tool();
        const QPoint pointer = t.Client(CPoint(200000, 200000));
        if (c.noSpread)
            InstallNoSpreadRuler(t, pointer - QPoint(30, 0));
        QCursor::setPos(t.Viewport()->mapToGlobal(pointer));
        t.view->OnCmdMsg(CRulerMt::kCreatePageHint, CN_COMMAND, nullptr, nullptr);
        ASSERT_EQ(t.Tool(), t.Ruler());
        t.dragging = true;
        // Moved 20 pixels right and 10 down. In the case without a spread the limit is 30 pixels
        // left of the pointer, so both the start and the drop lie beyond it.
        const QPoint drop = pointer + QPoint(20, 10);
        t.MoveHeld(drop);
        t.Release(drop);
        // A reference to the live list, so the check after Undo() sees the change without fetching
        // it again.
        const auto& hints = t.Spread().GetPageHints().GetHints();
        EXPECT_EQ(t.Tool(), before);
        EXPECT_EQ(t.Steps(), c.noSpread ? 0 : 1);
        if (c.noSpread) {
            EXPECT_TRUE(hints.empty());
            EXPECT_FALSE(t.doc.IsModified());
            continue;
        }
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints.front()->GetText(), QStringLiteral("Fold here"));
        // The hint hangs 16 pixels up and left of the pointer.
        EXPECT_NEAR(hints.front()->GetPosition().x, 200000 + 4 * t.Pixel(), 2 * t.Pixel());
        // The drop is 10 pixels below the start and the hint hangs 16 above the pointer: 10 - 16 =
        // -6. Across, 20 - 16 = 4 in the same way.
        EXPECT_NEAR(hints.front()->GetPosition().y, 200000 - 6 * t.Pixel(), 2 * t.Pixel());
        EXPECT_TRUE(t.doc.IsModified());
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_TRUE(hints.empty());
    }
    // Once per case: the text is asked for before the drop, so even the hint that is discarded had
    // its editor call.
    EXPECT_EQ(asked, 2);

    // A cancelled dialog creates nothing and returns to the tool before.
    CRulerMt::SetPageHintEditor([](CVantilView*, int, CPageHint&) { return false; });
    RulerView t;
    CBaseMt* before = t.Tool();
    t.view->OnCmdMsg(CRulerMt::kCreatePageHint, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(t.Tool(), before);
    EXPECT_TRUE(t.Spread().GetPageHints().GetHints().empty());
    CRulerMt::SetPageHintEditor(nullptr);
}

// Without an editor installed, the page-hints dialog writes the new hint; Cancel there places none.
TEST(RulerTool, TheHintsDialogWritesTheNewHintThatIsPlacedWhereReleased)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // The hook stands in for the user at the modal dialog: it fills in the text, picks a type
        // and presses one of the two buttons. It runs inside OnCmdMsg() below, so it must be
        // installed before the command is sent.
        const CDialog::ModalHook previous = CDialog::SetModalHook([ok](CDialog& dialog) {
            auto* text = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(CPageHintsDlg::kText));
            ASSERT_NE(text, nullptr);
            text->setPlainText(QStringLiteral("Glue here"));
            // The type buttons have consecutive ids, and the offset from the first is the type: +
            // 3 is read back as GetType() == 3.
            dialog.CheckDlgButton(CPageHintsDlg::kFirstType + 3, 1);
            if (ok)
                dialog.OnOK();
            else
                dialog.OnCancel();
        });
        RulerView t;
        const QPoint pointer = t.Client(CPoint(200000, 200000));
        QCursor::setPos(t.Viewport()->mapToGlobal(pointer));
        t.view->OnCmdMsg(CRulerMt::kCreatePageHint, CN_COMMAND, nullptr, nullptr);
        // Restored as soon as the command returns and before any check can leave the test, since
        // the hook is shared by all dialogs.
        CDialog::SetModalHook(previous);
        const auto& hints = t.Spread().GetPageHints().GetHints();
        if (!ok) {
            EXPECT_TRUE(hints.empty());
            continue;
        }
        t.dragging = true;
        t.MoveHeld(pointer);
        t.Release(pointer);
        ASSERT_EQ(hints.size(), 1u);
        EXPECT_EQ(hints.front()->GetText(), QStringLiteral("Glue here"));
        EXPECT_EQ(hints.front()->GetType(), 3);
        // Released where it started, so the hint's hanging offset of 16 pixels is all that
        // separates it from the pointer.
        EXPECT_NEAR(hints.front()->GetPosition().x, 200000 - 16 * t.Pixel(), 2 * t.Pixel());
    }
}

// One hint goes through a cancelled move, a completed move with its undo, and a deletion in the
// dialog with its undo. After each of them it must be the same object, at the front of the list
// and at its first position.
TEST(RulerTool, PageHintMovesAndEscapePutsItBack)
{
    RulerView t;
    CPageHints& hints = t.Spread().GetPageHints();
    for (const int x : {100000, 300000}) {
        auto hint = MakePtr<CPageHint>();
        hint->SetPosition(CPoint(x, 100000));
        hints.GetHints().push_back(hint);
    }
    const CPtr<CPageHint> first = hints.GetHints().front();
    const QPoint onHint = t.Client(CPoint(100000, 100000)) + QPoint(4, 4);
    t.Mouse(QEvent::MouseMove, onHint);
    ASSERT_EQ(t.Tool()->GetHitMode(), HitMode::PageHint);
    // The drag is left open, with the button still down, to look at the list and then cancel.
    t.Drag(onHint, onHint + QPoint(40, 30), Qt::NoModifier, false);
    // Out of the list while it is dragged.
    EXPECT_EQ(hints.GetHints().size(), 1u);
    t.Escape();
    t.Release(onHint + QPoint(40, 30));
    ASSERT_EQ(hints.GetHints().size(), 2u);
    EXPECT_EQ(hints.GetHints().front(), first);
    EXPECT_EQ(first->GetPosition(), CPoint(100000, 100000));
    EXPECT_EQ(t.Steps(), 0);

    // The cancel ended the first drag, so the pointer is moved onto the hint again to set the hit
    // mode for the second.
    t.Mouse(QEvent::MouseMove, onHint);
    t.Drag(onHint, onHint + QPoint(40, 30));
    ASSERT_EQ(hints.GetHints().size(), 2u);
    EXPECT_EQ(hints.GetHints().front(), first);   // same spread: same index
    // The grab offset of four pixels drops out, because the hint keeps its distance from the
    // pointer: it moves by 40 pixels across and 30 down, just as the mouse does.
    EXPECT_NEAR(first->GetPosition().x, 100000 + 40 * t.Pixel(), 2 * t.Pixel());
    EXPECT_NEAR(first->GetPosition().y, 100000 + 30 * t.Pixel(), 2 * t.Pixel());
    EXPECT_TRUE(t.doc.IsModified());
    EXPECT_EQ(t.Steps(), 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    ASSERT_EQ(hints.GetHints().size(), 2u);
    EXPECT_EQ(hints.GetHints().front(), first);
    EXPECT_EQ(first->GetPosition(), CPoint(100000, 100000));

    // Edit Page Hint: what its dialog deletes is one step, and undo brings the hint back in its place.
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) {
        // The cast relies on the command below opening the page-hints dialog and no other.
        static_cast<CPageHintsDlg&>(dialog).OnDeleteHint();
    });
    // The edit command has no position of its own either; the cursor is put on the first hint to
    // say which one is meant.
    QCursor::setPos(t.Viewport()->mapToGlobal(onHint));
    t.view->OnCmdMsg(CRulerMt::kEditPageHint, CN_COMMAND, nullptr, nullptr);
    CDialog::SetModalHook(previous);
    ASSERT_EQ(hints.GetHints().size(), 1u);
    EXPECT_EQ(t.Steps(), 1) << "the move was undone above";
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    ASSERT_EQ(hints.GetHints().size(), 2u);
    EXPECT_EQ(hints.GetHints().front(), first);
}

// The Guides Manager writes the list back on OK: one step when it changed a guide, none when it did not.
TEST(RulerTool, GuidesManagerChangesAreOneStep)
{
    RulerView t;
    t.Page(0).GetVGuides().Add(360000);
    t.Spread().GetHGuides().Add(100000);
    // The pass without a change has to come first: it leaves both guides in place for the second
    // pass to remove. The step count adds up over the two, 0 and then 1.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        const CDialog::ModalHook previous = CDialog::SetModalHook([change](CDialog& dialog) {
            auto& guides = static_cast<CAddGuideDlg&>(dialog);
            if (change)
                guides.RemoveAll();
            guides.OnOK();
        });
        t.view->OnCmdMsg(CManagerCt::kGuidesManager, CN_COMMAND, nullptr, nullptr);
        CDialog::SetModalHook(previous);
        EXPECT_EQ(t.Steps(), change ? 1 : 0);
    }
    EXPECT_TRUE(t.Page(0).GetVGuides().IsEmpty());
    EXPECT_TRUE(t.Spread().GetHGuides().IsEmpty());
    // A single undo brings back the page's vertical guide and the spread's horizontal one, so the
    // dialog's changes to different sets form one step.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Page(0).GetVGuides().GetPositions(), std::vector<long>{360000});
    EXPECT_EQ(t.Spread().GetHGuides().GetPositions(), std::vector<long>{100000});
}

TEST(RulerTool, RulerMenuUnitChangesPageAndWorldUnitsOnlyWhenUnscaled)
{
    RulerView t;
    CRulerMt* ruler = t.Ruler();
    ASSERT_NE(ruler, nullptr);
    CDrawingScale* scale = t.view->GetDrawingScale();
    ASSERT_NE(scale, nullptr);
    ASSERT_FALSE(scale->IsScaled());
    // A unit's menu id is its number plus one, which keeps 0 free, as 0 is not usable as the id of
    // an item.
    ruler->ApplyRulerMenuChoice(OCUnit::kMillimetres + 1);
    EXPECT_EQ(scale->GetWorldUnitType(), OCUnit::kMillimetres);
    EXPECT_EQ(scale->GetPageUnitType(), OCUnit::kMillimetres);
    // A scaled drawing (1 mm of page for 1 m of world) keeps its page unit.
    scale->SetWorldUnit(OCUnit::kMetres);
    // Setting the world unit alone makes it differ from the page unit, and that is what makes the
    // drawing scaled for the next choice.
    ASSERT_TRUE(scale->IsScaled());
    ruler->ApplyRulerMenuChoice(OCUnit::kKilometres + 1);
    EXPECT_EQ(scale->GetWorldUnitType(), OCUnit::kKilometres);
    EXPECT_EQ(scale->GetPageUnitType(), OCUnit::kMillimetres);

    CMenu menu;
    menu.CreatePopupMenu();
    ruler->BuildRulerMenu(menu);
    // CheckMenuItem() returns the state from before the call, so this reads the mark that
    // BuildRulerMenu() set. In a scaled drawing the mark is on the world unit, kilometres, and not
    // on the page unit, millimetres.
    EXPECT_EQ(menu.CheckMenuItem(OCUnit::kKilometres + 1, MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(menu.CheckMenuItem(OCUnit::kMillimetres + 1, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuItemID(0), UINT(CRulerMt::kMenuLockRulers));

    // The menu item toggles the preference, so the test compares with the value before and then
    // writes it back.
    const bool lockGuides = CPreferences::Instance()->GetLockGuides();
    ruler->ApplyRulerMenuChoice(CRulerMt::kMenuLockGuides);
    EXPECT_NE(CPreferences::Instance()->GetLockGuides(), lockGuides);
    CPreferences::Instance()->SetLockGuides(lockGuides);
}

// Each unit of the ruler's menu goes by its own name: the ruler numbers units unlike the units module.
TEST(RulerTool, TheRulerMenuNamesEachUnitOnce)
{
    RulerView t;
    CRulerMt* ruler = t.Ruler();
    ASSERT_NE(ruler, nullptr);
    CMenu menu;
    menu.CreatePopupMenu();
    ruler->BuildRulerMenu(menu);
    const struct {
        int unit;
        const char* name;
    } kCases[] = {
        {OCUnit::kPixels, "Pixels"},           {OCUnit::kInches, "Inches"},   {OCUnit::kTenthsOfInches, "Inches-10ths"},
        {OCUnit::kMillimetres, "Millimetres"}, {OCUnit::kPicas, "Picas"},     {OCUnit::kDidots, "Didots"},
        {OCUnit::kCiceros, "Ciceros"},         {OCUnit::kMiles, "Miles"},     {OCUnit::kMetres, "Metres"},
        {OCUnit::kKilometres, "Kilometres"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(menu.GetMenuString(UINT(c.unit + 1), MF_BYCOMMAND), QLatin1String(c.name));
    }
    QStringList names;
    // Keeps the items whose id is from 1 to kCount, the range of the unit ids. Separators, with id
    // 0, and the lock items above the range are passed over.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        if (const UINT id = menu.GetMenuItemID(i); id != 0 && id <= UINT(OCUnit::kCount))
            names << menu.GetMenuString(UINT(i), MF_BYPOSITION);
    // Joined before the duplicates are removed, since removeDuplicates() changes the list and the
    // message on a failure should show the repeated name.
    const std::string listed = names.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(names.removeDuplicates(), 0) << listed;
}

// The ruler's menu, opened from the rulers with the select tool current, offers its items enabled and a choice
// takes effect; outside the menu those low numbers stay with whoever else uses them.
TEST(RulerTool, TheRulerMenuOffersItsItemsAndTakesTheChoice)
{
    RulerView t;
    ASSERT_TRUE(t.view->SetMouseToolByClass(QStringLiteral("CSelectMt"), false));
    CDrawingScale* scale = t.view->GetDrawingScale();
    ASSERT_NE(scale, nullptr);
    CPreferences* preferences = CPreferences::Instance();
    const bool lockGuides = preferences->GetLockGuides();
    struct Case {
        const char* name;
        UINT item;
        // Run after the choice, so it reads the state at that moment; the captures are references
        // to locals that outlive the loop.
        std::function<bool()> took;
    };
    const Case kCases[] = {
        {"a unit", UINT(OCUnit::kCentimetres + 1), [&] { return scale->GetWorldUnitType() == OCUnit::kCentimetres; }},
        {"Lock Guides", UINT(CRulerMt::kMenuLockGuides), [&] { return preferences->GetLockGuides() != lockGuides; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The choice is arranged before the command is sent, because the popup opens and closes
        // inside OnCmdMsg().
        contextmenu_test::ChooseInNextPopup(c.item);
        t.view->OnCmdMsg(CRulerMt::kRulerMenu, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(c.took());
    }
    preferences->SetLockGuides(lockGuides);
    CCmdUI outside;
    // The same id, asked about with no ruler menu open. The expected answer is an explicit false,
    // which is different from an empty optional, where nobody has set a state.
    outside.m_nID = CRulerMt::kMenuLockGuides;
    outside.DoUpdate(t.view.get(), TRUE);
    EXPECT_EQ(outside.GetRequestedEnable(), std::optional<bool>(false));
}

TEST(RulerTool, ShowGuidesIsCheckedWhateverToolIsCurrent)
{
    RulerView t;
    // Three unlike tools, so that the check mark and the command cannot depend on the select or
    // the ruler tool being current.
    for (const char* tool : {"CSelectMt", "CZoomMt", "CRotateCanvasMt"}) {
        SCOPED_TRACE(tool);
        t.view->SetMouseToolByClass(QString::fromLatin1(tool), false);
        // Set again in each round, because the command at the end of the loop switches the guides
        // off.
        CPreferences::Instance()->SetShowGuides(true);
        CCmdUI ui;
        ui.m_nID = CRulerMt::kShowGuides;
        // True means that something in the view's command route answered for this id; the check
        // mark is then read from what it asked for.
        EXPECT_TRUE(ui.DoUpdate(t.view.get(), TRUE));
        EXPECT_EQ(ui.GetRequestedCheck(), std::optional<int>(1));
        t.view->OnCmdMsg(CRulerMt::kShowGuides, CN_COMMAND, nullptr, nullptr);
        EXPECT_FALSE(CPreferences::Instance()->GetShowGuides());
    }
    CPreferences::Instance()->SetShowGuides(true);
}

} // namespace selecttool_test
