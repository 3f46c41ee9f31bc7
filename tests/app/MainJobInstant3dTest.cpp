// Instant 3D in the real main window: a rectangle drawn on the page becomes a solid through Tools > Tool Select
// > Instant 3D as one step, a drag across it turns it as one more, a value typed into the bar's Material set is a
// third, and Ctrl+Z takes them back one by one. A group becomes one solid the same way.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "blends/EnvelopeDo.h"
#include "controls/Instant3dValues.h"
#include "dialogs/Instant3dDlg.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "objects/GroupDo.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "platform/raster/LayerEffect.h"
#include "platform/ui/LayerEffectsDlg.h"
#include "tools/Instant3dMt.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPUnitEdit.h"
#include "view/ui/VantilView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A rectangle drawn on the page and then picked with the pointer; null when either went wrong.
CPtr<CBaseDo> DrawAndSelectRectangle(mainjob::Gestures& person, CVantilDoc& project)
{
    // A menu item that can't be chosen ends the helper here, and the callers assert on the null,
    // so no gesture is made with the wrong tool.
    if (!person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}))
        return nullptr;
    // The corners at 0.3 and 0.5 put the rectangle's middle at 0.4, 0.4. The turning drag in the
    // first test starts from that point, so moving these corners means moving that drag too.
    person.DragOnPage(person.OnPage(0.3, 0.3), person.OnPage(0.5, 0.5));
    // The lookup expects a single object in the project, so this helper suits a new project with
    // nothing else drawn on it.
    const CPtr<CBaseDo> rectangle = mainjob::OnlyObjectOf<CBaseDo>(project);
    if (!rectangle || !person.ChooseMenu({"Tools", "Tool Select", "Pointer"}))
        return nullptr;
    // x 0.4 is midway between the sides and y 0.3 is the top edge, so the click lands on the
    // outline and doesn't depend on the inside of the rectangle answering to the pointer.
    person.ClickOnPage(person.OnPage(0.4, 0.3));
    // The count proves that the click hit something. As the rectangle is the project's one object,
    // a count of 1 also means that it is the one selected.
    return project.GetSelection()->GetCount() == 1 ? rectangle : nullptr;
}

// The program's question answered with the given button; its text is kept.
mainjob::Gestures::DialogAnswer AnswerBox(QMessageBox::StandardButton choice, QString* text)
{
    // The lambda keeps a copy of the button choice but only the address of the text, so the
    // caller's QString has to outlive the menu command that brings up the box. qt_msgbox_label is
    // the object name Qt gives to a message box's text label.
    return {[choice, text](QDialog& dialog) {
                // The cast gives null for a dialog that is no message box, and button() gives null
                // when the box lacks the chosen button. Both cases end in false, with the caller's
                // text untouched.
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                QAbstractButton* button = box ? box->button(choice) : nullptr;
                if (!button)
                    return false;
                *text = box->text();
                // The text is copied before this click because the click closes the box.
                mainjob::ClickWidget(button);
                return true;
            },
            "qt_msgbox_label"};
}

} // namespace

// Undo sizes here are measured from the stack as it stood after drawing. Making the solid, turning
// it and typing a value bring it to before + 1, + 2 and + 3, and the three Ctrl+Z at the end check
// the same changes in reverse order.
TEST(MainJob, ARectangleBecomesASolidAndADragTurnsIt)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    // Whatever the start-up opened is closed first, so that OnlyProject below finds the new
    // project and no other.
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
    // Read after the rectangle is drawn and picked, so the steps of drawing it don't count in the
    // sums below.
    const int before = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D"));
    ASSERT_TRUE(rectangle->Has3dEffects());
    // The menu command leaves its own tool in hand as well as making the solid. The drag below
    // relies on that, as another tool would give it another meaning.
    ASSERT_NE(dynamic_cast<CInstant3dMt*>(person.View()->GetMouseTool()), nullptr);
    const double madeY = rectangle->Get3dEffects()->GetParameterSet().GetRotation().y;

    // The drag runs level, from 0.4 to 0.45 across at the same height, and starts in the middle of
    // the rectangle. It shows up as a change in the rotation's y.
    person.DragOnPage(person.OnPage(0.4, 0.4), person.OnPage(0.45, 0.4));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 2);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D - Rotation"));
    EXPECT_NE(rectangle->Get3dEffects()->GetParameterSet().GetRotation().y, madeY);

    // The bar's chooser shows the Material set; 55 typed into Base is one more step.
    auto* sets = qobject_cast<QComboBox*>(mainjob::ContextBarWidget(*app.GetMainFrame(), CInstant3dMt::kParameterSet));
    ASSERT_NE(sets, nullptr);
    const int material = sets->findText(QStringLiteral("Material"));
    // The row's position in the chooser has to equal the enum value, because the index doubles as
    // the number of the set. findText gives -1 for a missing row, which would fail here too.
    ASSERT_EQ(material, CInstant3dMt::MaterialSet);
    sets->setCurrentIndex(material);
    // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user.
    // Without this line the bar would not hear of a user's choice.
    emit sets->activated(material);
    mainjob::Gestures::Settle();
    auto* base = dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(*app.GetMainFrame(), 2471));
    ASSERT_NE(base, nullptr) << "the Material set's fields are on the bar";
    QLineEdit* field = base->GetEdit();
    ASSERT_NE(field, nullptr);
    const int baseBefore = rectangle->Get3dEffects()->GetParameterSet().base;
    // If the field already held 55, typing 55 would change nothing, and the checks on the value
    // and on the new step would mean little.
    ASSERT_NE(baseBefore, 55);
    // A widget gets the keyboard focus only while its window is the active one, so the window is
    // activated before setFocus and the focus is then asserted.
    QApplication::setActiveWindow(person.Window());
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus());
    // Focus given by the mouse doesn't select a line edit's text as Tab does. Without this, typing
    // into a field that shows 40 could give 4055 instead of 55.
    field->selectAll();
    mainjob::TypeText(field, QStringLiteral("55"));
    mainjob::PressKey(field, Qt::Key_Return);
    mainjob::Gestures::Settle();
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, 55);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 3);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D - Material Base"));

    // The key goes to the view, not to the field typed into last: a line edit with the focus takes
    // Ctrl+Z as an undo of its own text.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, baseBefore);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    // The match is to within a few units in the last place, so undo has to bring the earlier angle
    // back, not turn the solid roughly the other way.
    EXPECT_DOUBLE_EQ(rectangle->Get3dEffects()->GetParameterSet().GetRotation().y, madeY);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    // With the third undo the effects are gone altogether, so the parameters are not read again
    // after this point.
    EXPECT_FALSE(rectangle->Has3dEffects());
}

// The rectangle is made solid first and the steps are counted after that. The single step expected
// at the end therefore belongs to the dialog alone, though two values on two tabs are changed in
// it.
TEST(MainJob, TheInstant3dDialogChangesASolidAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    ASSERT_TRUE(rectangle->Has3dEffects());
    const int steps = project->GetCmdStack()->UndoSize();
    const int baseBefore = rectangle->Get3dEffects()->GetParameterSet().base;
    // The value typed below must differ from the starting one, or the checks after OK and after
    // undo could not tell a change from none.
    ASSERT_NE(baseBefore, 61);

    // The Material tab's Base field takes 61, then OK.
    int answered = 0;
    // The answer is set up before the menu command, because the dialog opens and closes while
    // ChooseMenu is running. The count is checked as soon as that call returns.
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                          auto* tabs = qobject_cast<QTabWidget*>(FindDlgItem(&dialog, CInstant3dDlg::kTabsId));
                                          // The spin box is found by the number of the value it
                                          // edits, so CInstant3dValues::kBase serves as its
                                          // control id.
                                          auto* base = qobject_cast<QSpinBox*>(FindDlgItem(&dialog, int(CInstant3dValues::kBase)));
                                          auto* ok = qobject_cast<QPushButton*>(FindDlgItem(&dialog, IDOK));
                                          // Nothing is touched until these three controls are
                                          // found. A false return leaves the dialog unanswered,
                                          // and the count of answers then gives that away.
                                          if (!tabs || !base || !ok)
                                              return false;
                                          // A bevel preset of the Bevel tab, then the Material tab's Base.
                                          auto* preset = qobject_cast<QToolButton*>(FindDlgItem(&dialog, CInstant3dDlg::kFirstPresetId + 2));
                                          if (!preset)
                                              return false;
                                          // Preset ids run on from kFirstPresetId, and the offset
                                          // 2 used here comes back below as bevelType 2.
                                          preset->click();
                                          // The tab is changed before the focus is set, since a
                                          // widget on a hidden page can't take the focus. The tabs
                                          // follow the order of the bar's sets, so MaterialSet
                                          // serves as the index here too.
                                          tabs->setCurrentIndex(CInstant3dMt::MaterialSet);
                                          base->setFocus(Qt::MouseFocusReason);
                                          // Selecting the number makes the typed digits replace it
                                          // instead of joining it.
                                          base->selectAll();
                                          mainjob::TypeText(base, QStringLiteral("61"));
                                          ok->click();
                                          return true;
                                      }}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Instant 3D..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, 61);
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().bevelType, 2);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, baseBefore);
    // Undo goes back to the solid as it was before the dialog, not to the flat rectangle, because
    // making it solid was an earlier step.
    EXPECT_TRUE(rectangle->Has3dEffects());
}

// Two things are checked together: the effect reaches the object while the dialog is still open,
// and that live change adds no undo step beyond the one for the whole dialog.
TEST(MainJob, LayerEffectsFromTheFormatMenuAreOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
    const int steps = project->GetCmdStack()->UndoSize();
    // The rectangle has to start without effects, so that a glow found later can only come from
    // the dialog.
    ASSERT_FALSE(rectangle->GetEffects().HasEnabledEffects());

    // The Outer Glow's box in the list is ticked, then OK.
    int answered = 0;
    bool shownLive = false;
    // The lambda captures by reference. That holds because it runs inside the ChooseMenu call
    // below, while rectangle and shownLive are still in scope.
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
            auto* list = qobject_cast<QListWidget*>(FindDlgItem(&dialog, OrvexUiGdi::CLayerEffectsDlg::kEffectListId));
            auto* ok = qobject_cast<QPushButton*>(FindDlgItem(&dialog, IDOK));
            if (!list || !ok)
                return false;
            // The row is found by its exact text, and none or more than one counts as a failure,
            // so the wrong effect can't be ticked.
            const QList<QListWidgetItem*> glow = list->findItems(QStringLiteral("Outer Glow"), Qt::MatchExactly);
            if (glow.size() != 1)
                return false;
            list->setCurrentItem(glow.front());
            // Setting the check state emits the list's itemChanged, as a click on the box would,
            // so the dialog gets to react to it.
            glow.front()->setCheckState(Qt::Checked);
            // This must be read before OK is clicked. Afterwards, a change shown live would look
            // the same as one applied on closing.
            shownLive = rectangle->GetEffects().IsEffectEnabled(int(LayerEffectKind::OuterGlow));
            ok->click();
            return true;
        }}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Layer Effects..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(shownLive) << "the page shows the change while the dialog is open";
    EXPECT_TRUE(rectangle->GetEffects().IsEffectEnabled(int(LayerEffectKind::OuterGlow)));
    // One step in all, so the change shown while the dialog was open didn't leave a step of its
    // own.
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Filter effect"));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(rectangle->GetEffects().IsEffectEnabled(int(LayerEffectKind::OuterGlow)));
}

// The gizmo over a solid: a drag of its right handle turns the solid about the page's vertical alone, as one step.
TEST(MainJob, AGizmoHandleDragTurnsASolidAboutOneAxis)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    ASSERT_TRUE(rectangle->Has3dEffects());
    ASSERT_NE(dynamic_cast<CInstant3dMt*>(person.View()->GetMouseTool()), nullptr);
    // A copy, not a reference: the drag changes the solid's own parameters, while this one is
    // needed unchanged for the expected turn and for the check after undo.
    const O3dApplet::Parameters start = rectangle->Get3dEffects()->GetParameterSet();
    const int steps = project->GetCmdStack()->UndoSize();

    // The gizmo's square is the selection's bounds made square; its right handle sits at the middle of its right
    // edge. Half a half-side to the right is a quarter of half a turn.
    CSelection* selection = project->GetSelection();
    // The bounds are brought up to date before they are read, because the handle's place is worked
    // out from them and a stale rectangle would make the drag miss it.
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    // The longer side decides. Bounds of 200 by 120 give a half of 100, so the right handle sits
    // 100 to the right of the centre, beyond the edge of a tall, narrow selection.
    const int half = std::max(bounds.Width(), bounds.Height()) / 2;
    const CPoint centre = bounds.CenterPoint();
    // With a half of 100 the drag goes from 100 to 150 right of the centre. Those 50 are a quarter
    // of the square's 200 side, and a full side stands for half a turn, so the solid turns by 45
    // degrees, the pi / 4 used below.
    person.DragOnPage(person.OnSpread(CPoint(centre.x + half, centre.y)),
                      person.OnSpread(CPoint(centre.x + half + half / 2, centre.y)));
    ASSERT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D - Rotation"));
    const O3dApplet::Parameters turned = rectangle->Get3dEffects()->GetParameterSet();
    const O3dApplet::Parameters expected = CInstant3dMt::RotateByGizmo(start, 0, 3.14159265358979 / 4, 0, 0);
    // Two rotations are the same when they carry the three unit axes to the same places, so the
    // images of the axes are compared instead of the stored numbers.
    for (const Orvex3D::Vector& v : {Orvex3D::Vector{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}) {
        const Orvex3D::Vector a = turned.rotation.Apply(v), b = expected.rotation.Apply(v);
        // The drag ends on whole pixels, so the angle can be slightly off. On a vector of length
        // 1, 0.05 allows roughly 3 degrees, far less than the 45 of the turn.
        EXPECT_NEAR(a.x, b.x, 0.05);
        EXPECT_NEAR(a.y, b.y, 0.05);
        EXPECT_NEAR(a.z, b.z, 0.05);
    }
    // Only the vertical turned: the page's vertical axis stays where it was.
    const Orvex3D::Vector up0 = start.rotation.Apply({0, 1, 0});
    // A turn about the vertical moves a point round at the same height, so the y of this image
    // stays put. A tilt about a level axis would generally change it.
    const Orvex3D::Vector up1 = turned.rotation.Apply({0, 1, 0});
    EXPECT_NEAR(up0.y, up1.y, 0.05);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    // Undo is held to full equality, with no tolerance, because it should restore the stored
    // parameters.
    EXPECT_TRUE(rectangle->Get3dEffects()->GetParameterSet() == start);
}

// A text typed on the page made solid with Instant 3D: one step, its solid sized from its letters.
TEST(MainJob, ATextBecomesASolidSizedFromItsLetters)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    person.TypeNewTextOnPage(person.OnPage(0.3, 0.3), QStringLiteral("3D"));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> text = objects.front();
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    // The text is selected directly, not by a click, so Instant 3D surely acts on the whole object
    // and not on a place in its letters.
    project->GetSelection()->SelectOnly(text);
    // Counted after the typing and the selecting, so the steps of entering the text are left out.
    const int steps = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D"));
    ASSERT_TRUE(text->Has3dEffects());
    // The size is taken from the first glyph, the 3. Both letters were typed in one go, so one of
    // them is enough.
    const int size = text->GetTextAttsConst()->GetStory().GetGlyph(0).GetAtts()->Get(Lettrix::GlyphIntSize);
    // With a size of 0 the two sums below would compare 0 with 0 and prove nothing.
    ASSERT_GT(size, 0);
    const O3dApplet::Parameters p = text->Get3dEffects()->GetParameterSet();
    // The depth is a fifth of the letter size and the inner bevel a tenth of that depth, both cut
    // to whole numbers: a size of 249 gives 49 and then 4.
    EXPECT_EQ(p.extrusion, size / 5);
    EXPECT_EQ(p.bevelInner, size / 5 / 10);
    // The returned rectangle is dropped. The call comes first so that the solid's own bounds are
    // asked for only after the object's have been worked out.
    text->GetRenderBounds();
    CRect solid;
    // GetEffectBounds fills the rectangle, and the && makes sure it is looked at only when that
    // succeeded.
    EXPECT_TRUE(text->Get3dEffects()->GetEffectBounds(solid) && !solid.IsRectEmpty());
}

// Two rectangles grouped become one solid through Tools > Tool Select > Instant 3D as one step; Ctrl+Z makes the
// group and its children flat again, Ctrl+Y solid again; saved and reopened alike; ungrouped, each rectangle
// keeps a solid of its own.
TEST(MainJob, AGroupBecomesOneSolidAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    // The two rectangles stand side by side at the same height, with a gap from 0.4 to 0.5 between
    // them. The drag further down starts in that gap.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.4, 0.5)));
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.5, 0.3), person.OnPage(0.7, 0.5)));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Group"}));
    const CPtr<CGroupDo> group = mainjob::OnlyObjectOf<CGroupDo>(*project);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetCount(), 2);
    // Kept from before the change, to show that the solid takes more room and that undo gives back
    // exactly this rectangle.
    const CRect flat = group->GetRenderBounds();
    const int before = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D"));
    ASSERT_TRUE(group->Has3dEffects());
    // The children carry effects too, not just the group. Undo has to clear all three, and
    // ungrouping relies on the children having their own.
    EXPECT_TRUE(group->GetChild(0)->Has3dEffects() && group->GetChild(1)->Has3dEffects());
    ASSERT_NE(dynamic_cast<CInstant3dMt*>(person.View()->GetMouseTool()), nullptr);
    const CRect solid = group->GetRenderBounds();
    EXPECT_TRUE(solid.Width() > flat.Width() && solid.Height() > flat.Height());

    // A drag across the group turns the one solid.
    const double madeY = group->Get3dEffects()->GetParameterSet().GetRotation().y;
    // 0.45 lies in the gap, on neither rectangle but inside the group, so the drag has to be taken
    // by the group as a whole.
    person.DragOnPage(person.OnPage(0.45, 0.4), person.OnPage(0.5, 0.4));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 2);
    EXPECT_NE(group->Get3dEffects()->GetParameterSet().GetRotation().y, madeY);
    // The turn is taken back before anything else, so the next undo reaches the step that made the
    // solid.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(group->Get3dEffects()->GetParameterSet().GetRotation().y, madeY);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(group->Has3dEffects());
    EXPECT_FALSE(group->GetChild(0)->Has3dEffects() || group->GetChild(1)->Has3dEffects());
    EXPECT_EQ(group->GetRenderBounds(), flat);
    // One redo brings back the making of the solid but not the turn after it. That is why the
    // bounds must equal those measured before the drag.
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(group->Has3dEffects());
    EXPECT_EQ(group->GetRenderBounds(), solid);

    // The directory is deleted with this object, which outlives the reopened document in the inner
    // block below.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("solid-group.mivo"));
    // Saved by a direct call, so no file dialog has to be answered, and the project stays open for
    // the ungrouping that follows.
    ASSERT_TRUE(project->OnSaveDocument(path));
    {
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        const CPtr<CGroupDo> read = mainjob::OnlyObjectOf<CGroupDo>(reopened);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->Has3dEffects());
        // The saved group is compared with the live one in all its parameters, so a value lost in
        // the file shows up even if the bounds come out the same.
        EXPECT_TRUE(read->Get3dEffects()->GetParameterSet() == group->Get3dEffects()->GetParameterSet());
        EXPECT_EQ(read->GetRenderBounds(), solid);
    }

    // The Instant 3D tool is put down and the group selected afresh, so that Ungroup has the
    // group, and nothing else, to work on.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    project->GetSelection()->RemoveAll();
    project->GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(group.get()), 0);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Ungroup"}));
    // With the group gone, its children are listed in the layer directly. A count of 1 would mean
    // that the group is still there.
    const std::vector<CPtr<CBaseDo>> children = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(children.size(), 2u);
    for (const CPtr<CBaseDo>& child : children)
        EXPECT_TRUE(child->Has3dEffects()) << "each rectangle keeps a solid of its own";
}

// Instant 3D on an enveloped rectangle asks first to make it curves: No leaves it as it was, with no dialog;
// Yes makes it curves, and the dialog's OK makes them solid.
TEST(MainJob, InstantThreeDOnAnEnvelopeOffersToMakeItCurvesFirst)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    // The returned rectangle isn't kept, because the envelope takes its place in the selection and
    // later checks fetch the current object again.
    ASSERT_NE(DrawAndSelectRectangle(person, *project), nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Apply Envelope"}));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_NE(dynamic_cast<CEnvelopeDo*>(project->GetSelection()->GetChild(0).get()), nullptr);
    // The command stays available for an envelope. The question comes only once it is chosen.
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Instant 3D..."}));
    const int steps = project->GetCmdStack()->UndoSize();

    QString asked;
    int answered = 0;
    // A single answer is set up: after No, nothing more should open.
    mainjob::Gestures::AnswerDialogs({AnswerBox(QMessageBox::No, &asked)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Instant 3D..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Envelopes must be converted to curves"))) << asked.toStdString();
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    ASSERT_NE(dynamic_cast<CEnvelopeDo*>(mainjob::OnlyObjectOf<CBaseDo>(*project).get()), nullptr);

    // Set back to zero, so that the 2 expected below stands for this round alone.
    answered = 0;
    // The answers are given in order, first to the question and then to the Instant 3D dialog,
    // which is accepted with its values as they are.
    mainjob::Gestures::AnswerDialogs({AnswerBox(QMessageBox::Yes, &asked),
                                      {[](QDialog& dialog) {
                                           auto* ok = qobject_cast<QPushButton*>(FindDlgItem(&dialog, IDOK));
                                           if (!ok)
                                               return false;
                                           ok->click();
                                           return true;
                                       }}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Instant 3D..."}));
    EXPECT_EQ(answered, 2);
    // Fetched anew, since converting to curves replaces the envelope with another object.
    const CPtr<CBaseDo> solid = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(dynamic_cast<CEnvelopeDo*>(solid.get()), nullptr);
    EXPECT_TRUE(solid->Has3dEffects());
    // Only growth is checked, because the conversion to curves goes on the stack as well as the
    // dialog's OK.
    EXPECT_GT(project->GetCmdStack()->UndoSize(), steps);
    // The dialog's OK is one step of its own: undone, the curves are flat again and still curves.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    const CPtr<CBaseDo> flat = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_NE(flat, nullptr);
    EXPECT_FALSE(flat->Has3dEffects());
    EXPECT_EQ(dynamic_cast<CEnvelopeDo*>(flat.get()), nullptr);
    // This has to stay in scope while ExitInstance runs, so that questions raised on leaving get
    // No from its list and don't stop the test.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Format > Remove 3D Effects is offered once the rectangle is solid; it makes it flat in one step, and Ctrl+Z
// makes it solid again.
TEST(MainJob, RemoveThreeDEffectsFromTheFormatMenuMakesTheSolidFlatAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Remove 3D Effects"})) << "the rectangle is flat";
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    ASSERT_TRUE(rectangle->Has3dEffects());
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Remove 3D Effects"}));
    // Counted once the rectangle is solid, so the one step expected below is the removal and not
    // the making.
    const int steps = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Format", "Remove 3D Effects"}));
    EXPECT_FALSE(rectangle->Has3dEffects());
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Remove 3D Effects"));
    // The menu item follows the object's present state: refused while flat, offered while solid,
    // and refused again now.
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Remove 3D Effects"}));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(rectangle->Has3dEffects());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
