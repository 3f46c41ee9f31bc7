// The fill and transparency targets of every view: Format > Fill... and Format > Transparency... open the
// editor of the first filled object's kind and give its result to the selection as one undo step (Cancel
// changes nothing), and the attribute notifications apply colours, tints and levels, each one step.
#include "TargetTestSupport.h"

#include "attributes/ObjectLook.h"
#include "attributes/TransTable.h"
#include "commandtargets/AttributeNotify.h"
#include "dialogs/AddToTransGalDial.h"
#include "document/AppFillTables.h"
#include "platform/ui/KeyState.h"
#include "controls/GradientStopsModel.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/ObjectDrawQualityDlg.h"
#include "dialogs/TransparencySolidEditorDlg.h"
#include "document/ObjectDefaults.h"
#include "objects/FilledDo.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyThreePoint.h"

#include "document/VantilCmdStack.h"

#include <QCursor>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

using namespace TargetTest;

namespace {

// Runs the fill, transparency and draw quality commands on a view with two selected squares and
// checks the objects, the undo stack and the document's bytes afterwards. Menu commands open modal
// dialogs, which EditorScript answers in place of the user; attribute changes arrive instead as
// notification records sent to the view. Many tests take Tree() before acting and compare it after
// Undo, so a step that restores too little is caught. TransparencyKind and FirstStopColour turn a
// fill into a value that is easy to compare.
constexpr UINT kEditFillCommand = 33031;
constexpr UINT kEditTransparencyCommand = 33080;

// Two squares with gradient fills of their own alpha, both selected.
struct FillTargetView : TargetView {
    FillTargetView()
    {
        for (int i = 0; i < 2; ++i) {
            squares.push_back(Add(Square(i * 2000)));
            OrvexGDI::CFillLinear fill;
            // The alphas are 100 and 150. They differ so that a test can tell whether an object
            // kept its own alpha or was given the other's.
            fill.SetAlpha(BYTE(100 + i * 50));
            fill.SetDefaultControls(squares.back()->GetBounds());
            squares.back()->SetBrushFill(&fill, false, false);
        }
        Select(squares);
    }
    const OrvexGDI::CFill* Fill(int i) { return squares[size_t(i)]->GetBrushFill(false, false); }
    std::vector<CPtr<CBaseDo>> squares;
};

// Installs a modal hook for the scope: edit runs in place of the user, then OK (or Cancel).
class EditorScript {
public:
    // The hook is installed while m_previous is initialised, because SetModalHook returns the hook
    // it replaces. The counter behind runs is written on each dialog, so it must outlive the
    // script.
    EditorScript(std::function<void(CDialog&)> edit, bool ok, int* runs)
        : m_previous(CDialog::SetModalHook([edit = std::move(edit), ok, runs](CDialog& dialog) {
              ++*runs;
              // An empty edit is allowed and means that the dialog is closed just as it was shown.
              if (edit)
                  edit(dialog);
              if (ok)
                  dialog.OnOK();
              else
                  dialog.OnCancel();
          }))
    {
    }
    // Putting the previous hook back lets scripts follow one another in scopes of their own.
    ~EditorScript() { CDialog::SetModalHook(std::move(m_previous)); }
    // A copy would put the previous hook back a second time, perhaps over a newer one.
    EditorScript(const EditorScript&) = delete;
    EditorScript& operator=(const EditorScript&) = delete;

private:
    CDialog::ModalHook m_previous;
};

COLORREF FirstStopColour(const OrvexGDI::CFill* fill)
{
    const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(fill);
    // RGB() leaves the top byte zero, so 0xFFFFFFFF can't equal a real colour, and a fill that is
    // no gradient fails the comparison instead of crashing.
    return gradient ? gradient->GetColourIntPairs()[0].GetColour().GetRGB() : COLORREF(0xFFFFFFFF);
}

} // namespace

TEST(FillCommands, TheFillEditorsResultGoesToEverySelectedObjectAsOneStepKeepingEachAlpha)
{
    FillTargetView t;
    EXPECT_TRUE(t.Update(kEditFillCommand).enabled);
    const QByteArray before = t.Tree();
    const int steps = t.UndoSize();
    int runs = 0;
    {
        EditorScript script([](CDialog& dialog) {
            // The cast to a reference throws if another kind of dialog was opened, so it also
            // checks that a gradient fill gets the gradient editor.
            auto& editor = dynamic_cast<CGradientFillDlg&>(dialog);
            editor.GetModel().SetCurrentStopColour(0, OrvexGDI::CRGBColour(RGB(0, 128, 255)));
        }, true, &runs);
        ASSERT_TRUE(t.Run(kEditFillCommand));
    }
    // Two objects are selected, yet the editor opens once and its result is shared.
    EXPECT_EQ(runs, 1);
    // The second square began with alpha 150, so finding 100 on it shows that it was given the
    // edited fill as a whole and not just the new colour.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FirstStopColour(t.Fill(i)), RGB(0, 128, 255));
        // The editor's result keeps the first object's alpha.
        EXPECT_EQ(t.Fill(i)->GetAlpha(), 100);
    }
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Fill"));
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Tree(), before);
}

TEST(FillCommands, CancellingAnEditorChangesNothing)
{
    // The first square decides which editor opens, so prepare changes that one alone. An empty
    // prepare leaves the gradient set by FillTargetView.
    struct Case {
        const char* what;
        UINT command;
        std::function<void(FillTargetView&)> prepare;
    };
    const Case kCases[] = {
        {"gradient fill", kEditFillCommand, {}},
        {"plasma fill", kEditFillCommand,
         [](FillTargetView& t) {
             const OrvexGDI::CFillFractal plasma;
             t.squares[0]->SetBrushFill(&plasma, false, false);
         }},
        {"three-colour fill", kEditFillCommand,
         [](FillTargetView& t) {
             const OrvexGDI::CFillThreeColour three;
             t.squares[0]->SetBrushFill(&three, false, false);
         }},
        {"gradient transparency", kEditTransparencyCommand,
         [](FillTargetView& t) {
             const OrvexGDI::CTransparencyLinear linear;
             t.squares[0]->SetTransparency(&linear);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FillTargetView t;
        if (c.prepare)
            c.prepare(t);
        // Taken after prepare, so that the preparation itself doesn't count as a change.
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        int runs = 0;
        EditorScript script({}, false, &runs);
        t.Run(c.command);
        // Without this count the test would also pass if no editor had opened at all.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(t.Tree(), before);
        EXPECT_EQ(t.UndoSize(), steps);
    }
}

TEST(FillCommands, WithNothingSelectedOnlyASolidDefaultFillIsEdited)
{
    FillTargetView t;
    t.Select({});
    CObjectDefaults* defaults = t.doc.GetObjectDefaults();
    // A gradient as the default fill leaves the command enabled, but running it opens no dialog,
    // so runs stays 0.
    defaults->SetAllBrushFills(OrvexGDI::CFillLinear());
    int runs = 0;
    {
        EditorScript script({}, true, &runs);
        EXPECT_TRUE(t.Update(kEditFillCommand).enabled);
        t.Run(kEditFillCommand);
    }
    EXPECT_EQ(runs, 0);

    defaults->SetAllBrushFills(OrvexGDI::CFillSolid(RGB(1, 2, 3), QString()));
    const int steps = t.UndoSize();
    {
        EditorScript script([](CDialog&) {}, true, &runs);
        t.Run(kEditFillCommand);
    }
    EXPECT_EQ(runs, 1);
    // The default fill is edited here and no object is, so the dialog closed with OK adds no undo
    // step.
    EXPECT_EQ(t.UndoSize(), steps);
    EXPECT_TRUE(defaults->GetBrushFill(CObjectDefaults::kOtherObjects)->IsSolid());
}

TEST(FillCommands, FormatTransparencyAppliesOnlyToTheKindsItCanEdit)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<OrvexGDI::CFill>()> make;
        bool enabled;
    };
    const Case kCases[] = {
        // An object without a transparency is given one, starting from opaque.
        {"none", [] { return std::make_unique<OrvexGDI::CTransparencyNone>(); }, true},
        {"flat", [] { return std::make_unique<OrvexGDI::CTransparencyFlat>(128); }, true},
        {"linear", [] { return std::make_unique<OrvexGDI::CTransparencyLinear>(); }, true},
        {"three points", [] { return std::make_unique<OrvexGDI::CTransparencyThreePoint>(); }, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FillTargetView t;
        const std::unique_ptr<OrvexGDI::CFill> transparency = c.make();
        // Only the first square is given the kind under test, as the command goes by the first
        // filled object. The state is asked for without running the command, so no script is
        // needed.
        t.squares[0]->SetTransparency(transparency.get());
        EXPECT_EQ(t.Update(kEditTransparencyCommand).enabled, c.enabled);
    }
}

TEST(FillCommands, TheSolidTransparencyEditorsLevelIsOneTransparencyStep)
{
    const OrvexGDI::CTransparencyFlat half(128);
    const OrvexGDI::CTransparencyNone none;
    // An initializer list needs one element type, hence the casts to the base pointer. Both
    // objects are declared outside the loop and outlive it.
    for (const OrvexGDI::CFill* start : {static_cast<const OrvexGDI::CFill*>(&half),
                                         static_cast<const OrvexGDI::CFill*>(&none)}) {
        SCOPED_TRACE(start->IsNone() ? "without a transparency" : "half transparent");
        FillTargetView t;
        t.squares[0]->SetTransparency(start);
        const QByteArray before = t.Tree();
        int runs = 0;
        {
            EditorScript script(
                [](CDialog& dialog) { dynamic_cast<CTransparencySolidEditorDlg&>(dialog).SetPercent(20); }, true,
                &runs);
            t.Run(kEditTransparencyCommand);
        }
        EXPECT_EQ(runs, 1);
        for (const CPtr<CBaseDo>& square : t.squares) {
            const auto* flat =
                dynamic_cast<const OrvexGDI::CTransparencyFlat*>(square.Cast<CFilledDo>()->GetTransparency());
            ASSERT_NE(flat, nullptr);
            // 20 percent of 255 is exactly 51. Level 255 is opaque, so the dialog's percentage
            // rises with opacity. The second square was never given the starting transparency but
            // must end up with the same level.
            EXPECT_EQ(flat->GetLevel(), 51);
        }
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Transparency"));
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(FillCommands, AColourAppliedKeepsEachObjectsOwnAlpha)
{
    FillTargetView t;
    const QByteArray before = t.Tree();
    // The colour's name is used as well: it appears in brackets in the undo title checked below.
    const OrvexGDI::CRGBColour red(RGB(255, 0, 0), QStringLiteral("Red"), 0, 255);
    CFillNotifyColour record;
    record.target = 1;
    // The record holds just a pointer, so the colour has to live until the notification has been
    // sent.
    record.colour = &red;
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kFillNotifyApplyColour, record.hdr);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.Fill(i)->IsSolid());
        EXPECT_EQ(t.Fill(i)->GetLastColour()->GetRGB(), RGB(255, 0, 0));
        // Here the alphas stay 100 and 150, unlike with the fill editor, whose result carries the
        // first object's alpha to both squares.
        EXPECT_EQ(t.Fill(i)->GetAlpha(), 100 + i * 50);
    }
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Fill (Red)"));
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Tree(), before);
}

TEST(FillCommands, ARunOfTintsOrLevelsIsRecordedOnceAndUndoneAtOnce)
{
    // The record notification is sent once before a run of changes, and send then makes one change
    // for the given step number, 1 to 3.
    struct Case {
        const char* what;
        UINT record;
        std::function<void(TargetView&, int step)> send;
        const char* title;
    };
    const Case kCases[] = {
        {"tint", kFillNotifyRecordTint,
         [](TargetView& t, int step) {
             CFillNotifyShade shade;
             // The three steps send the shades 20, 40 and 60.
             shade.shade = step * 20;
             SendCmdNotify(t.view.get(), kAttributeNotifyId, kFillNotifySetTint, shade.hdr);
         },
         "Set Tint"},
        {"level", kTransNotifyRecordLevel,
         [](TargetView& t, int step) {
             CFillNotifyLevel level;
             // The levels go 160, 120, 80, all below the opaque 255, so each step leaves a real
             // transparency.
             level.level = BYTE(200 - step * 40);
             SendCmdNotify(t.view.get(), kAttributeNotifyId, kTransNotifySetLevel, level.hdr);
         },
         "Set Transparency Level"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FillTargetView t;
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        NMHDR header{};
        // This has to come before the changes: it starts the one undo step that the three sends
        // below then share.
        SendCmdNotify(t.view.get(), kAttributeNotifyId, c.record, header);
        for (int step = 1; step <= 3; ++step)
            c.send(t, step);
        // Shows that the run had an effect; otherwise the comparison after Undo would prove
        // nothing.
        EXPECT_NE(t.Tree(), before);
        EXPECT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QString::fromLatin1(c.title));
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(FillCommands, ARecordOfTheWrongKindIsRefused)
{
    FillTargetView t;
    const QByteArray before = t.Tree();
    // A level record is sent under the code that expects a fill record. The handler is passed only
    // the NMHDR at its start, so it must find the mismatch there before it reads a fill pointer
    // that the record doesn't have.
    CFillNotifyLevel wrong;
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kFillNotifyApplyFill, wrong.hdr);
    EXPECT_EQ(t.Tree(), before);
}

namespace {

// The cursor a drag notification answers with the mouse at the spread point.
LRESULT DragCursorAt(TargetView& t, const CPoint& spreadPoint, UINT code)
{
    // ApplyTo changes its argument in place, so a copy is converted. The point goes from spread to
    // tile, then to client and last to screen coordinates.
    CPoint tile = spreadPoint;
    t.view->GetSpreadToTileTransform(0, true).ApplyTo(tile);
    const CPoint client = t.view->PaperToClient(tile);
    // The NMHDR has no room for a position, so the real mouse cursor is moved to the point before
    // the view is asked.
    QCursor::setPos(t.view->GetViewport()->mapToGlobal(QPoint(client.x, client.y)));
    NMHDR header{};
    header.idFrom = kAttributeNotifyId;
    header.code = code;
    LRESULT result = 0;
    // The handler writes its answer through the result pointer. It starts at 0, so a notification
    // that nobody handles can't pass for one of the expected cursors.
    AFX_NOTIFY notify{&result, &header};
    t.view->OnCmdMsg(kAttributeNotifyId, NotifyCmdCode(code), &notify, nullptr);
    return result;
}

} // namespace

TEST(FillCommands, DragCursorsTellWhetherAnObjectIsUnderTheMouse)
{
    FillTargetView t;
    const CPoint onSquare = t.squares[0]->GetBounds().CenterPoint();
    // The squares were added at offsets 0 and 2000, so this point is far from both.
    const CPoint onNothing(300000, 300000);
    struct Case {
        const char* name;
        UINT code;
        UINT overObject;
        UINT overNothing;
    };
    // 0x1B2 is 434 in decimal, so the answer over nothing is the same in all three rows; only the
    // cursor over an object differs, 0x113 for the fill codes and 433 for transparency.
    const Case cases[] = {
        {"fill or colour", kFillNotifyDragCursor, 0x113, 0x1B2},
        {"colour, the tool asked over nothing", kFillNotifyDragCursorTool, 0x113, 0x1B2},
        {"transparency", kTransNotifyDropCursor, 433, 434},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragCursorAt(t, onSquare, c.code), LRESULT(c.overObject));
        EXPECT_EQ(DragCursorAt(t, onNothing, c.code), LRESULT(c.overNothing));
    }
    // Asking for a cursor happens during a drag and must not leave a step behind.
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 0);
}

TEST(FillCommands, ObjectDrawQualityShowsTheFirstObjectsValueAndGivesAChangedOneToAllAsOneStep)
{
    constexpr UINT kDrawQualityCommand = 1354;
    FillTargetView t;
    // Only the first square gets 0.4, so seeing that value in the dialog shows whose it is.
    t.squares[0]->SetGamma(0.4);
    EXPECT_TRUE(t.Update(kDrawQualityCommand).enabled);
    const QByteArray before = t.Tree();
    const int steps = t.UndoSize();
    struct Case {
        const char* name;
        double typed;   // < 0: left as shown
        bool ok;
        bool changes;
    };
    // The rows share one view and their order matters: each expects the dialog to show 0.4 and
    // counts steps from the same start, so the row that changes the value has to come last.
    const Case cases[] = {
        {"cancelled", 0.8, false, false},
        {"the same value", -1, true, false},
        {"a new value", 0.7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double shown = 0;
        int runs = 0;
        {
            EditorScript script([&](CDialog& dialog) {
                auto& quality = dynamic_cast<CObjectDrawQualityDlg&>(dialog);
                shown = quality.GetValue();
                if (c.typed >= 0)
                    quality.SetValue(c.typed);
            }, c.ok, &runs);
            ASSERT_TRUE(t.Run(kDrawQualityCommand));
        }
        EXPECT_EQ(runs, 1);
        EXPECT_DOUBLE_EQ(shown, 0.4);
        // OK with the value left at 0.4 must not add a step, although the second square may hold
        // another value.
        EXPECT_EQ(t.UndoSize(), steps + (c.changes ? 1 : 0));
    }
    for (const CPtr<CBaseDo>& square : t.squares)
        EXPECT_DOUBLE_EQ(square->GetGamma(), 0.7);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Item Draw Quality"));
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Tree(), before);

    // Nothing selected: nothing to set.
    t.Select({});
    EXPECT_FALSE(t.Update(kDrawQualityCommand).enabled);
}

TEST(FillCommands, TheDrawQualityDialogHoldsItsValueToItsRange)
{
    struct Case {
        double given;
        double held;
    };
    // Values are held between 0.05 and 1. NaN compares false with both limits, so an ordinary
    // clamp would let it through; it has to come out as 1.
    const Case cases[] = {{0.5, 0.5}, {0.0, 0.05}, {7.0, 1.0}, {std::nan(""), 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_DOUBLE_EQ(CObjectDrawQualityDlg(nullptr, c.given).GetValue(), c.held);
    }
}

// Add Transparency to Studio: the first filled object's transparency joins the gallery under the name given,
// its controls back on the default rectangle; with Ctrl held the proposed name is taken without asking; an
// object without a transparency offers nothing, and a cancelled name adds nothing.
TEST(FillCommands, AddTransparencyToStudioNamesTheEntryAndMapsItOntoTheGallerysRectangle)
{
    constexpr UINT kAddTransparencyToStudio = 1632;
    FillTargetView t;
    EXPECT_FALSE(t.Update(kAddTransparencyToStudio).enabled) << "no transparency yet";
    OrvexGDI::CTransparencyLinear linear;
    // The controls are first laid over the square and not over the gallery's rectangle, so the
    // mapping checked further down has something to do.
    linear.SetDefaultControls(t.squares[0]->GetBounds());
    t.squares[0]->SetTransparency(&linear);
    ASSERT_TRUE(t.Update(kAddTransparencyToStudio).enabled);

    CTransTable& gallery = *GetDefaultTransTable();
    // The gallery isn't part of the view and may already have entries, so the counts below are
    // relative to this one.
    const int before = gallery.GetCount();
    const int steps = t.UndoSize();
    QString proposed;
    int runs = 0;
    {
        // The proposed name is read from the dialog that gets cancelled, and is kept for the run
        // with Ctrl at the end.
        EditorScript cancel([&](CDialog& dialog) { proposed = dynamic_cast<CAddToTransGalDial&>(dialog).GetName(); },
                            false, &runs);
        ASSERT_TRUE(t.Run(kAddTransparencyToStudio));
    }
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("Linear "))) << proposed.toStdString();
    EXPECT_EQ(gallery.GetCount(), before);
    {
        EditorScript name([](CDialog& dialog) { dialog.SetDlgItemText(CAddToTransGalDial::kNameId, "Fade out"); },
                          true, &runs);
        ASSERT_TRUE(t.Run(kAddTransparencyToStudio));
    }
    ASSERT_EQ(gallery.GetCount(), before + 1);
    const int added = gallery.FindName(QStringLiteral("Fade out"));
    // A negative index means that the name wasn't found, and GetFill must not be called with it.
    ASSERT_GE(added, 0);
    const auto* stored = dynamic_cast<const OrvexGDI::CFillGradient*>(gallery.GetFill(added));
    ASSERT_NE(stored, nullptr);
    OrvexGDI::CTransparencyLinear onDefaults;
    // A fresh linear transparency laid over the default rectangle gives the expected controls, so
    // no coordinates are written into the test.
    onDefaults.SetDefaultControls(OrvexGDI::CFill::GetDefaultControlRect());
    // The loop below indexes both lists by the same i, so a difference in size has to end the test
    // here.
    ASSERT_EQ(stored->GetControls().size(), onDefaults.GetControls().size());
    for (size_t i = 0; i < stored->GetControls().size(); ++i) {
        EXPECT_NEAR(stored->GetControls()[i].x, onDefaults.GetControls()[i].x, 1e-6);
        EXPECT_NEAR(stored->GetControls()[i].y, onDefaults.GetControls()[i].y, 1e-6);
    }
    EXPECT_EQ(t.UndoSize(), steps) << "the gallery is no part of the project's undo";

    KeyState::SetDown(VK_CONTROL, true);
    // The counter has reached 2 by now, once for each dialog above.
    runs = 0;
    {
        // No dialog is expected, but the script is installed all the same: one that did open would
        // be counted and closed instead of waiting for a user.
        EditorScript never({}, true, &runs);
        ASSERT_TRUE(t.Run(kAddTransparencyToStudio));
    }
    // The key state is shared, so Ctrl is released before the checks and isn't still down for
    // later tests.
    KeyState::Reset();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(gallery.GetCount(), before + 2);
    // The new entry is the last one. It gets the name proposed in the cancelled run, so neither
    // cancelling nor the entry named by hand changed the proposal.
    EXPECT_EQ(gallery.GetFillName(gallery.GetCount() - 1), proposed);
}

namespace {

// What a level change or a gallery transparency has left on an object, short enough to read in a table.
std::string TransparencyKind(const OrvexGDI::CFill* t)
{
    // A null fill and an explicit CTransparencyNone both read as none; a test that has to tell
    // them apart must cast for itself.
    if (!t || t->IsNone())
        return "none";
    // The level is part of the text, so "flat 100" and "flat 128" compare as different.
    if (const auto* flat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(t))
        return "flat " + std::to_string(flat->GetLevel());
    if (dynamic_cast<const OrvexGDI::CTransparencyLinear*>(t))
        return "linear";
    return "other";
}

} // namespace

TEST(FillCommands, ALevelChangesOnlyFlatOrMissingTransparenciesAndOpaqueTakesThemAway)
{
    // start is used only to label a failure; make builds the transparency, and after is the text
    // expected from TransparencyKind.
    struct Case {
        const char* start;
        std::function<std::unique_ptr<OrvexGDI::CFill>()> make;
        BYTE level;
        const char* after;
    };
    // Level 255 is opaque and ends as no transparency from every start, while 100 replaces a flat
    // or missing one and leaves a gradient alone.
    const Case kCases[] = {
        {"none", [] { return std::make_unique<OrvexGDI::CTransparencyNone>(); }, 255, "none"},
        {"none", [] { return std::make_unique<OrvexGDI::CTransparencyNone>(); }, 100, "flat 100"},
        {"flat 128", [] { return std::make_unique<OrvexGDI::CTransparencyFlat>(128); }, 100, "flat 100"},
        {"flat 128", [] { return std::make_unique<OrvexGDI::CTransparencyFlat>(128); }, 255, "none"},
        // A gradient keeps its own levels: a flat level would throw its stops away.
        {"linear", [] { return std::make_unique<OrvexGDI::CTransparencyLinear>(); }, 100, "linear"},
        {"linear", [] { return std::make_unique<OrvexGDI::CTransparencyLinear>(); }, 255, "none"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.start) + " to " + std::to_string(c.level));
        FillTargetView t;
        const std::unique_ptr<OrvexGDI::CFill> start = c.make();
        for (const CPtr<CBaseDo>& square : t.squares)
            square->SetTransparency(start.get());
        NMHDR header{};
        // The level is sent inside a recorded run, in the same order as in the test of runs above.
        SendCmdNotify(t.view.get(), kAttributeNotifyId, kTransNotifyRecordLevel, header);
        CFillNotifyLevel level;
        level.level = c.level;
        SendCmdNotify(t.view.get(), kAttributeNotifyId, kTransNotifySetLevel, level.hdr);
        for (const CPtr<CBaseDo>& square : t.squares)
            EXPECT_EQ(TransparencyKind(square.Cast<CFilledDo>()->GetTransparency()), c.after);
    }
}

TEST(FillCommands, AnOpaqueGalleryTransparencyLeavesNoTransparencyAndNothingSelectedMakesItTheDefault)
{
    FillTargetView t;
    const OrvexGDI::CTransparencyFlat half(128);
    // Both squares start half transparent, so ending with none is a visible change.
    for (const CPtr<CBaseDo>& square : t.squares)
        square->SetTransparency(&half);
    const OrvexGDI::CTransparencyFlat opaque(255);
    CFillNotifyFill record;
    record.fill = &opaque;
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kTransNotifyApply, record.hdr);
    // The cast is used here instead of TransparencyKind because that would accept a null pointer
    // too; a flat 255 must be turned into a real CTransparencyNone.
    for (const CPtr<CBaseDo>& square : t.squares)
        EXPECT_NE(dynamic_cast<const OrvexGDI::CTransparencyNone*>(square.Cast<CFilledDo>()->GetTransparency()),
                  nullptr);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Transparency"));

    // With nothing selected the next objects take it, and no object changes.
    t.Select({});
    // The same record is sent again with another fill, this time with no object to receive it.
    record.fill = &half;
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kTransNotifyApply, record.hdr);
    // The squares still have none from the first part, so a half transparency that reached them
    // would show as "flat 128".
    for (const CPtr<CBaseDo>& square : t.squares)
        EXPECT_EQ(TransparencyKind(square.Cast<CFilledDo>()->GetTransparency()), "none");
    const CObjectDefaults* defaults = t.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(TransparencyKind(defaults->GetLook(CObjectDefaults::kOtherObjects).GetTransparency()), "flat 128");
}
