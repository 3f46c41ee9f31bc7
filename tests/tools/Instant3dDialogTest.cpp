// The Instant 3D dialog: OK turns every change made in it into one step, Cancel leaves the objects exactly as
// they were, however many previews came between.
#include "ToolTestSupport.h"

#include "commandtargets/ToolCt.h"
#include "controls/Instant3dValues.h"
#include "dialogs/Instant3dDlg.h"
#include "objects/Do3dBaseEffects.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/ProfileWnd.h"
#include "tools/Instant3dMt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using tooltest::ToolView;

// Two flat squares, both selected, on a document of their own. Each test, and each round of a loop
// over edits, builds a new one, so no undo steps or settings carry over.
struct Instant3dDialogView : ToolView {
    Instant3dDialogView()
    {
        doc.GetCmdStack()->SetStackSize(20);
        square = AddSquare(QStringLiteral("square"), 72000, 72000, 144000);
        other = AddSquare(QStringLiteral("other"), 300000, 72000, 100000);
        Select({square, other});
    }
    // Goes through the command as a menu choice would, so making the solids is itself an undo
    // step. Tests read UndoSteps() after this call to leave that step out of their counts.
    void MakeSolids() { view->OnCmdMsg(CInstant3dMt::kCommand, CN_COMMAND, nullptr, nullptr); }
    // Runs the dialog on the selection; the person's part is `user`, which ends it.
    int RunDialog(const std::function<void(CInstant3dDlg&)>& user)
    {
        CInstant3dDlg dialog(nullptr, doc, *doc.GetSelection());
        // The hook plays the person: it gets the shown dialog and has to end it with OnOK or
        // OnCancel, whose result DoModal then returns. The static_cast holds because the only
        // dialog shown during this call is the one built above.
        const CDialog::ModalHook previous =
            CDialog::SetModalHook([&](CDialog& shown) { user(static_cast<CInstant3dDlg&>(shown)); });
        const int result = dialog.DoModal();
        // The hook is set on the class and refers to this call's `user`, so the previous one must
        // be back before returning. Left in place, it would be called by a later dialog with a
        // dangling reference.
        CDialog::SetModalHook(previous);
        return result;
    }
    // The comparison takes in the switch as well as the parameters, so a flat object that kept its
    // settings does not equal a solid one with the same settings.
    struct State {
        bool on = false;
        CPropertySubtree parameters;
        bool operator==(const State&) const = default;
    };
    static State StateOf(const CPtr<CBaseDo>& object)
    {
        // The effect is read for flat objects too, so this relies on Get3dEffects() giving one
        // before the object is solid.
        return {object->Has3dEffects(), object->Get3dEffects()->GetParameters()};
    }
    std::vector<State> States() const { return {StateOf(square), StateOf(other)}; }

    CPtr<CBaseDo> square;
    CPtr<CBaseDo> other;
};

// One change and the check that it arrived. `edit` works on the dialog's settings and reports
// whether it was taken; `holds` is asked of the settings read back from an object.
struct DialogEdit {
    const char* name;
    std::function<int(O3dApplet::Parameters&)> edit;
    std::function<bool(const O3dApplet::Parameters&)> holds;
};

// One edit for each way of changing the settings: a number field, an angle, a switch on one light
// and a choice from a list.
std::vector<DialogEdit> DialogEdits()
{
    return {
        {"material base",
         [](O3dApplet::Parameters& p) { return CInstant3dValues::SetFieldValue(p, CInstant3dValues::kBase, 61, 0); },
         [](const O3dApplet::Parameters& p) { return p.base == 61; }},
        {"turn about X",
         [](O3dApplet::Parameters& p) { return CInstant3dValues::SetFieldValue(p, CInstant3dValues::kRotationX, 30, 0); },
         [](const O3dApplet::Parameters& p) {
             // The angle is read back as a floating-point value that may be off by a hair, so
             // 29.9999999 has to count as 30.
             return std::lround(CInstant3dValues::FieldValue(p, CInstant3dValues::kRotationX, 0)) == 30;
         }},
        {"third light switched",
         [](O3dApplet::Parameters& p) { return CInstant3dValues::ToggleFlag(p, CInstant3dValues::kLightActive, 2); },
         [](const O3dApplet::Parameters& p) { return p.lights[2].active != O3dApplet::Parameters().lights[2].active; }},
        {"wrapped texture",
         [](O3dApplet::Parameters& p) { return CInstant3dValues::SetProjection(p, O3dApplet::Parameters::Wrap); },
         [](const O3dApplet::Parameters& p) { return p.projection == O3dApplet::Parameters::Wrap; }},
    };
}

} // namespace

TEST(Instant3dDialog, OkIsOneStepAndCancelLeavesTheObjectsAsTheyWere)
{
    for (const DialogEdit& c : DialogEdits()) {
        SCOPED_TRACE(c.name);
        Instant3dDialogView t;
        t.MakeSolids();
        // Both are read after MakeSolids, so they describe two solids and a stack that already
        // holds the step that made them.
        const auto before = t.States();
        const int steps = t.UndoSteps();

        // Cancel after several previews.
        EXPECT_EQ(t.RunDialog([&](CInstant3dDlg& dialog) {
            // A failing ASSERT returns from this lambda only, not from the test, and skips the
            // OnCancel below.
            ASSERT_TRUE(dialog.Edit(c.edit));
            dialog.UpdatePreview();
            // The preview writes into the object itself while the dialog is still open. That is
            // why Cancel has something to put back.
            EXPECT_TRUE(c.holds(t.square->Get3dEffects()->GetParameterSet())) << "the page shows the change";
            // Switching off before Cancel means the on/off state has to be restored as well as the
            // parameters.
            dialog.SetOn(false);
            dialog.OnCancel();
        }), IDCANCEL);
        EXPECT_EQ(t.UndoSteps(), steps);
        EXPECT_EQ(t.States(), before);

        // OK: one step giving both objects the change; Undo brings each back.
        EXPECT_EQ(t.RunDialog([&](CInstant3dDlg& dialog) {
            // This run starts from the state Cancel restored, so `steps` and `before` still serve
            // as its starting point.
            ASSERT_TRUE(dialog.Edit(c.edit));
            dialog.UpdatePreview();
            dialog.OnOK();
        }), IDOK);
        // Asserted, since with no new step the Undo below would take back the making of the solids
        // instead.
        ASSERT_EQ(t.UndoSteps(), steps + 1);
        EXPECT_TRUE(c.holds(t.square->Get3dEffects()->GetParameterSet()));
        EXPECT_TRUE(c.holds(t.other->Get3dEffects()->GetParameterSet()));
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.States(), before);
    }
}

TEST(Instant3dDialog, OkWithTheSwitchOffFlattensTheSelectionAsOneStep)
{
    Instant3dDialogView t;
    t.MakeSolids();
    const auto before = t.States();
    const int steps = t.UndoSteps();
    EXPECT_EQ(t.RunDialog([](CInstant3dDlg& dialog) {
        EXPECT_FALSE(dialog.CanUpdatePreview()) << "every object started solid, so each change shows at once";
        dialog.SetOn(false);
        dialog.OnOK();
    }), IDOK);
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_FALSE(t.square->Has3dEffects());
    EXPECT_FALSE(t.other->Has3dEffects());
    // A single Undo has to make both squares solid again, with the parameters they had.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.States(), before);
}

TEST(Instant3dDialog, FlatObjectsBecomeSolidOnlyOnOk)
{
    Instant3dDialogView t;
    // MakeSolids is not called here, so `before` records two flat squares.
    const auto before = t.States();
    const int steps = t.UndoSteps();
    EXPECT_EQ(t.RunDialog([&](CInstant3dDlg& dialog) {
        EXPECT_TRUE(dialog.CanUpdatePreview());
        // The list is a temporary that lives until the end of this statement, long enough for
        // Edit. Its first entry sets the material base to 61.
        ASSERT_TRUE(dialog.Edit(DialogEdits().front().edit));
        EXPECT_FALSE(t.square->Has3dEffects()) << "flat objects wait for Update Preview";
        dialog.UpdatePreview();
        EXPECT_TRUE(t.square->Has3dEffects());
        // The preview has made the square solid by now, so Cancel must flatten it again and not
        // only restore numbers.
        dialog.OnCancel();
    }), IDCANCEL);
    EXPECT_EQ(t.States(), before);
    EXPECT_EQ(t.UndoSteps(), steps);

    // No edit and no preview: becoming solid is the whole change, and it still counts as one step.
    EXPECT_EQ(t.RunDialog([](CInstant3dDlg& dialog) { dialog.OnOK(); }), IDOK);
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_TRUE(t.square->Has3dEffects());
    EXPECT_TRUE(t.other->Has3dEffects());
}

TEST(Instant3dDialog, RefusedEditsLeaveTheWorkingSettings)
{
    Instant3dDialogView t;
    t.MakeSolids();
    // The dialog is built but never shown, since Edit and GetWorking work without DoModal.
    CInstant3dDlg dialog(nullptr, t.doc, *t.doc.GetSelection());
    // A copy, so the comparison at the end is not the working settings against themselves.
    const O3dApplet::Parameters working = dialog.GetWorking();
    EXPECT_FALSE(dialog.Edit([](O3dApplet::Parameters& p) { return CInstant3dValues::SetProjection(p, 7); }));
    EXPECT_FALSE(dialog.Edit([](O3dApplet::Parameters& p) {
        // The last argument is the light; -1 names none, so a light field has nothing to write to.
        return CInstant3dValues::SetFieldValue(p, CInstant3dValues::kLightAngle, 40, -1);
    }));
    EXPECT_TRUE(dialog.GetWorking() == working);
}

// The bevel tab's presets and profile editor, and the lathe tab's editor: each edit shows on the page at once,
// OK makes them one step, Cancel puts the objects back.
TEST(Instant3dDialog, TheProfileEditorsShapeTheBevelAndTheLathe)
{
    Instant3dDialogView t;
    t.MakeSolids();
    const auto before = t.States();
    const int steps = t.UndoSteps();
    // Shared by both runs so that Cancel and OK face the same changes. A failing ASSERT leaves
    // only this lambda; the caller still goes on to end the dialog.
    const auto edit = [&](CInstant3dDlg& dialog) {
        // The preset buttons have consecutive ids, so the first id plus 3 is the button for bevel
        // type 3. The casts give null for a missing control or one of another class, which the
        // ASSERT below catches.
        auto* preset = qobject_cast<QToolButton*>(FindDlgItem(dialog.GetDialogWindow(), CInstant3dDlg::kFirstPresetId + 3));
        auto* bevel = dynamic_cast<OrvexUiGdi::CProfileWnd*>(FindDlgItem(dialog.GetDialogWindow(), int(CInstant3dDlg::kBevelProfileId)));
        auto* lathe = dynamic_cast<OrvexUiGdi::CProfileWnd*>(FindDlgItem(dialog.GetDialogWindow(), int(CInstant3dDlg::kLatheProfileId)));
        ASSERT_TRUE(preset && bevel && lathe);
        preset->click();
        EXPECT_EQ(t.square->Get3dEffects()->GetParameterSet().bevelType, 3) << "a preset is one press away";
        // The editor must show the preset's own nodes, otherwise removing node 4 would not leave
        // one node fewer than preset 3 has.
        ASSERT_EQ(bevel->GetNodeCount(), int(O3dApplet::Parameters::PresetProfile(3).size()));
        // A node of the preset taken away makes the profile a custom one.
        bevel->SelectNode(4);
        ASSERT_TRUE(bevel->RemoveNode());
        const O3dApplet::Parameters shown = t.square->Get3dEffects()->GetParameterSet();
        EXPECT_EQ(shown.bevelType, O3dApplet::Parameters::kCustomBevel);
        EXPECT_EQ(shown.bevelCurve.size(), O3dApplet::Parameters::PresetProfile(3).size() - 1);
        // The lathe starts as the plain diagonal; its end nudged down gives the solid a lathe of its own.
        ASSERT_TRUE(t.square->Get3dEffects()->GetParameterSet().latheCurve.empty());
        // Nodes count from 0, so 1 is the far end of the two-node diagonal, at height 1. One press
        // of Down lowers it to 1 - kNudge.
        lathe->SelectNode(1);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and its effect can be read on the next line.
        QCoreApplication::sendEvent(lathe, &down);
        const O3dApplet::Profile latheShown = t.square->Get3dEffects()->GetParameterSet().latheCurve;
        ASSERT_EQ(latheShown.size(), 2u);
        EXPECT_NEAR(latheShown[1].y, 1 - OrvexUiGdi::CProfileWnd::kNudge, 1e-9);
    };
    EXPECT_EQ(t.RunDialog([&](CInstant3dDlg& dialog) {
        edit(dialog);
        dialog.OnCancel();
    }), IDCANCEL);
    EXPECT_EQ(t.UndoSteps(), steps);
    EXPECT_EQ(t.States(), before);

    EXPECT_EQ(t.RunDialog([&](CInstant3dDlg& dialog) {
        edit(dialog);
        dialog.OnOK();
    }), IDOK);
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    // The edits were checked on the first square only; OK has to give them to the whole selection.
    for (const CPtr<CBaseDo>& object : {t.square, t.other}) {
        const O3dApplet::Parameters p = object->Get3dEffects()->GetParameterSet();
        EXPECT_EQ(p.bevelType, O3dApplet::Parameters::kCustomBevel);
        EXPECT_EQ(p.latheCurve.size(), 2u);
    }
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.States(), before);
}
