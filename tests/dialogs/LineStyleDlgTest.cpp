// The line style editor: what each kind button, list and field merges into the edited line, which controls
// each kind shows (all of them, or the graphic-style editor's few), and the brush and edge lines it takes from
// the project's defaults.
#include "dialogs/LineStyleDlg.h"

#include "controls/LineStyleKinds.h"
#include "controls/LineStylesDashCombo.h"
#include "controls/LineStylesMultiCombo.h"
#include "controls/VantilDashEdit.h"
#include "controls/VantilSizeSlider.h"
#include "document/ObjectDefaults.h"
#include "document/VantilDoc.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/ui/LineStylesCombo.h"
#include "platform/ui/OUIUnitCombo.h"
#include "platform/ui/OUIUnitSpinningEdit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the editor with user in place of the person; the result of DoModal.
int RunLineEditor(CLineStyleDlg& dialog, const std::function<void(CLineStyleDlg&)>& user)
{
    // The user steps get the typed dialog directly, so the hook's own argument is not needed. The
    // earlier hook is put back afterwards because this one refers to arguments that end with the
    // call.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// Covers only the controls whose showing depends on the kind of line; OK, Cancel and the kind
// buttons are not among them. A set makes the comparison with GetControlSet independent of order.
std::set<int> ShownManaged(const CLineStyleDlg& dialog)
{
    std::set<int> shown;
    for (int id : CLineStyleDlg::ManagedIds())
        if (dialog.IsControlShown(id))
            shown.insert(id);
    return shown;
}

// The pattern holds lengths in turn, dash then gap, so {300, 100} is a long dash and a short gap.
OrvexGDI::CLineStyleDashed Dashed(double width, std::vector<double> pattern)
{
    OrvexGDI::CLineStyleDashed dashed(width);
    dashed.SetSegmentSpacing(pattern);
    return dashed;
}

} // namespace

TEST(LineStyleDlg, EachKindButtonMakesItsKindAndKeepsTheWidth)
{
    OrvexGDI::CLineStyleSolid start(3000);
    // Sets a join on the starting line so that its survival through each change of kind can be
    // checked along with the width.
    start.SetJoin(OrvexGDI::CLineStyle::JoinBevel);
    CLineStyleDlg dialog(start);
    const int result = RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        EXPECT_EQ(editor.GetPressedKind(), kLineKindSolid);
        const struct {
            int kind;
            int doubleLine;
        } cases[] = {{kLineKindDash, 0}, {kLineKindDouble, 3}, {kLineKindCalligraphy, 0}, {kLineKindSolid, 0}};
        // The rows run in order on one line, so each kind is made from the one before. The last
        // step back to solid therefore also shows that the double setting of 3 is gone.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            editor.OnKindButton(c.kind);
            EXPECT_EQ(GetLineStyleKind(editor.GetLineStyle()), c.kind);
            EXPECT_EQ(editor.GetPressedKind(), c.kind);
            EXPECT_EQ(editor.GetLineStyle().GetDoubleLine(), c.doubleLine);
            EXPECT_DOUBLE_EQ(editor.GetLineStyle().GetWidth(), 3000) << "the width is not the kind's";
            EXPECT_EQ(editor.GetLineStyle().GetJoin(), OrvexGDI::CLineStyle::JoinBevel);
        }
        // Dash takes the list's first pattern.
        editor.OnKindButton(kLineKindDash);
        const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&editor.GetLineStyle());
        ASSERT_NE(dashed, nullptr);
        EXPECT_EQ(dashed->GetSegmentSpacing(), (std::vector<double>{100, 100}));
        // No line shows nothing but the kind buttons, OK and Cancel.
        editor.OnKindButton(kLineKindNone);
        // With no line the managed controls disappear, yet the kind buttons remain, or there would
        // be no way back to a line.
        EXPECT_TRUE(editor.GetLineStyle().IsNone());
        EXPECT_TRUE(ShownManaged(editor).empty());
        EXPECT_TRUE(editor.IsControlShown(IDOK));
        EXPECT_TRUE(editor.IsControlShown(CLineStyleDlg::kKindEdge));
        editor.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    // Read after DoModal has returned: the dialog object still holds the edited line for its
    // caller.
    EXPECT_TRUE(dialog.GetLineStyle().IsNone());
}

TEST(LineStyleDlg, ASolidMadeFromNoLineIsOnePointWide)
{
    CLineStyleDlg dialog(OrvexGDI::CLineStyleNone{});
    RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        EXPECT_TRUE(ShownManaged(editor).empty());
        // No line has no width to carry over, so the new one gets 1000, which is one point at 1000
        // units to the point.
        editor.OnKindButton(kLineKindSolid);
        EXPECT_EQ(GetLineStyleKind(editor.GetLineStyle()), kLineKindSolid);
        EXPECT_DOUBLE_EQ(editor.GetLineStyle().GetWidth(), 1000);
        EXPECT_EQ(ShownManaged(editor), editor.GetControlSet(kLineKindSolid));
        editor.OnCancel();
    });
}

TEST(LineStyleDlg, APatternOfNoPresetIsCustomAndDashThenTakesTheFirst)
{
    CLineStyleDlg dialog(Dashed(2000, {300, 100}));
    RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        CLineStylesDashCombo* combo = editor.GetDashCombo();
        ASSERT_NE(combo, nullptr);
        // {300, 100} matches none of the listed patterns, so the list falls back on its last
        // entry.
        EXPECT_EQ(combo->GetCurSel(), combo->GetCount() - 1) << "the custom entry";
        EXPECT_EQ(combo->GetCurSel(), combo->GetCustomIndex());
        // The editor shows the pattern box by box: three dashes, one gap.
        CVantilDashEdit* boxes = editor.GetDashEditor();
        // One box stands for 100 units: 300 + 100 gives four boxes, of which 0 to 2 are dash and 3
        // is gap.
        ASSERT_EQ(boxes->GetPatternLength(), 4);
        EXPECT_TRUE(boxes->IsDash(0) && boxes->IsDash(2) && !boxes->IsDash(3));
        // The line is dashed already, yet the button still replaces its pattern with the first of
        // the list.
        editor.OnKindButton(kLineKindDash);
        const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&editor.GetLineStyle());
        ASSERT_NE(dashed, nullptr);
        EXPECT_EQ(dashed->GetSegmentSpacing(), (std::vector<double>{100, 100}));
        EXPECT_EQ(combo->GetCurSel(), 0);
        // A pick in the list takes its pattern; the width stays.
        combo->Pick(2);
        // The line is fetched again after each change, because a pointer kept from before would
        // dangle if the editor had put a new line in its place.
        dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&editor.GetLineStyle());
        ASSERT_NE(dashed, nullptr);
        EXPECT_EQ(dashed->GetSegmentSpacing(), (std::vector<double>{200, 200, 400, 200}));
        EXPECT_DOUBLE_EQ(dashed->GetWidth(), 2000);
        // A click on a box turns it over: the second dash box becomes a gap.
        ASSERT_EQ(boxes->GetPatternLength(), 10);
        // The ten boxes are two dash, two gap, four dash, two gap. Turning box 1 into a gap leaves
        // one dash followed by three gaps, hence 100, 300, 400, 200. No entry of the list has this
        // pattern, so the selection moves to the custom one.
        boxes->ClickBox(1);
        const auto* edited = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&editor.GetLineStyle());
        ASSERT_NE(edited, nullptr);
        EXPECT_EQ(edited->GetSegmentSpacing(), (std::vector<double>{100, 300, 400, 200}));
        EXPECT_EQ(combo->GetCurSel(), combo->GetCustomIndex());
        editor.OnCancel();
    });
}

TEST(LineStyleDlg, FillingEveryGapOfThePatternMakesASolidLine)
{
    CLineStyleDlg dialog(Dashed(1500, {100, 100}));
    RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        CVantilDashEdit* boxes = editor.GetDashEditor();
        ASSERT_NE(boxes, nullptr);
        ASSERT_EQ(boxes->GetPatternLength(), 2);
        // Box 1 is the only gap of the two. With it filled no gap is left to draw, so the line
        // changes its kind while its width of 1500 stays.
        boxes->ClickBox(1);
        EXPECT_EQ(GetLineStyleKind(editor.GetLineStyle()), kLineKindSolid);
        EXPECT_DOUBLE_EQ(editor.GetLineStyle().GetWidth(), 1500);
        editor.OnCancel();
    });
}

TEST(LineStyleDlg, AttributeChangesKeepTheKind)
{
    CLineStyleDlg dialog(Dashed(1000, {200, 100}));
    RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        // Each row has a change to make and a test for its effect. The rows run one after another
        // on the same line, so the changes pile up, and after each the line must still be dashed
        // with its first pattern.
        const struct {
            std::function<void()> change;
            std::function<bool(const OrvexGDI::CLineStyle&)> holds;
            const char* what;
        } cases[] = {
            {[&] { editor.OnJoinButton(CLineStyleDlg::kJoinBevel); },
             [](const OrvexGDI::CLineStyle& s) { return s.GetJoin() == OrvexGDI::CLineStyle::JoinBevel; }, "bevel"},
            {[&] { editor.OnJoinButton(CLineStyleDlg::kJoinSharp); },
             [](const OrvexGDI::CLineStyle& s) { return s.GetJoin() == OrvexGDI::CLineStyle::JoinMitre; }, "sharp"},
            {[&] { editor.OnCapButton(CLineStyleDlg::kCapProjecting); },
             [](const OrvexGDI::CLineStyle& s) { return s.GetCap() == OrvexGDI::CLineStyle::CapProjecting; }, "cap"},
            {[&] { editor.OnCapButton(CLineStyleDlg::kCapExtend); },
             [](const OrvexGDI::CLineStyle& s) { return s.GetCap() == OrvexGDI::CLineStyle::CapSquare; }, "extend"},
            {[&] { editor.OnScale(); }, [](const OrvexGDI::CLineStyle& s) { return s.IsScaleWithObject(); }, "scale"},
            {[&] { editor.OnBehind(); }, [](const OrvexGDI::CLineStyle& s) { return s.IsBehindFill(); }, "behind"},
            {[&] {
                 // The value is put in the field first and the commit handler called after it,
                 // since the handler is what passes the field's value on to the line.
                 editor.GetMitreEdit()->SetValue(OCUnit(9, OCUnit::kDecimal));
                 editor.OnMitreCommitted();
             },
             [](const OrvexGDI::CLineStyle& s) { return s.GetMitre() == 9; }, "mitre"},
            {[&] { editor.GetLineEndCombo(true)->Pick(1); },
             [](const OrvexGDI::CLineStyle& s) { return s.GetStartLineEnd() != 0 && s.GetFinishLineEnd() == 0; },
             "start"},
            {[&] { editor.GetWidthCombo()->Pick(7); },
             [](const OrvexGDI::CLineStyle& s) { return s.GetWidth() == 5000; }, "width 5 pt"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            c.change();
            EXPECT_TRUE(c.holds(editor.GetLineStyle()));
            const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&editor.GetLineStyle());
            ASSERT_NE(dashed, nullptr);
            EXPECT_EQ(dashed->GetSegmentSpacing(), (std::vector<double>{200, 100}));
        }
        // The sharp join was the last one chosen in the rows above, so its button is down and the
        // bevel button, pressed before it, is up again.
        EXPECT_TRUE(editor.GetDlgItem(CLineStyleDlg::kJoinSharp)->property("checked").toBool());
        EXPECT_FALSE(editor.GetDlgItem(CLineStyleDlg::kJoinBevel)->property("checked").toBool());
        // The slider shows the width, moves it during a drag and at its end.
        CVantilSizeSlider* slider = editor.GetWidthSlider();
        // The last position stands for 64000, that is 64 points. The value of 5000 below was set
        // through the width list, so the slider follows changes made elsewhere.
        EXPECT_DOUBLE_EQ(slider->GetValueAt(slider->GetPositionCount() - 1), 64000);
        EXPECT_DOUBLE_EQ(slider->GetValue(), 5000);
        // False means that the drag is still going on; the line and the width list follow already,
        // without waiting for its end.
        slider->MoveTo(slider->GetPositionOf(20000), false);
        EXPECT_DOUBLE_EQ(editor.GetLineStyle().GetWidth(), 20000);
        OCUnit shown;
        ASSERT_TRUE(editor.GetWidthCombo()->GetValue(shown));
        EXPECT_DOUBLE_EQ(shown.GetValue(OCUnit::kInternal), 20000);
        // At this part of the scale the positions are 500 apart, so 2900 lands on 3000, the nearer
        // neighbour, and not on 2500.
        slider->MoveTo(slider->GetPositionOf(2900), true);
        EXPECT_DOUBLE_EQ(editor.GetLineStyle().GetWidth(), 3000) << "steps of half a point from 2.5";
        editor.OnCancel();
    });
}

TEST(LineStyleDlg, TheNibAngleIsKeptInHundredthsOfADegree)
{
    CLineStyleDlg dialog(OrvexGDI::CLineStyleCalligraphic(2000));
    RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        EXPECT_TRUE(editor.IsControlShown(CLineStyleDlg::kAngleEdit));
        EXPECT_FALSE(editor.IsControlShown(CLineStyleDlg::kMitreEdit));
        editor.GetAngleEdit()->SetValue(OCUnit(45.005, OCUnit::kDegrees));
        editor.OnAngleCommitted();
        const auto* nib = dynamic_cast<const OrvexGDI::CLineStyleCalligraphic*>(&editor.GetLineStyle());
        ASSERT_NE(nib, nullptr);
        // 45.005 degrees are 4500.5 hundredths, which are rounded up to 4501; cutting off the
        // fraction would give 4500.
        EXPECT_EQ(nib->GetNibAngle(), 4501);
        EXPECT_DOUBLE_EQ(nib->GetWidth(), 2000);
        editor.OnCancel();
    });
}

TEST(LineStyleDlg, BrushAndEdgeComeFromTheProjectAndInnerEdgeFlipsTheSide)
{
    // Without a project there is no brush line to take.
    {
        CLineStyleDlg dialog(OrvexGDI::CLineStyleSolid(1000));
        RunLineEditor(dialog, [](CLineStyleDlg& editor) {
            editor.OnKindButton(kLineKindBrush);
            editor.OnKindButton(kLineKindEdge);
            // With no document to supply a line, neither button changes anything, and the pressed
            // button goes on showing the kind that the line really has.
            EXPECT_EQ(GetLineStyleKind(editor.GetLineStyle()), kLineKindSolid);
            EXPECT_EQ(editor.GetPressedKind(), kLineKindSolid);
            editor.OnCancel();
        });
    }
    CVantilDoc document;
    // The same starting line as above, now with a document, so any difference in the result comes
    // from the project's defaults.
    CLineStyleDlg dialog(OrvexGDI::CLineStyleSolid(1000), &document);
    RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        editor.OnKindButton(kLineKindBrush);
        EXPECT_EQ(GetLineStyleKind(editor.GetLineStyle()), kLineKindBrush);
        EXPECT_EQ(ShownManaged(editor), editor.GetControlSet(kLineKindBrush));
        editor.OnKindButton(kLineKindEdge);
        ASSERT_EQ(GetLineStyleKind(editor.GetLineStyle()), kLineKindEdge);
        // The side comes from the project's edge line, so it is read and not assumed; the checks
        // below compare with it. One press turns the side over and the second brings it back.
        const bool inner = editor.GetLineStyle().IsAlignInner();
        EXPECT_EQ(editor.IsDlgButtonChecked(CLineStyleDlg::kInnerEdge) != 0, inner);
        editor.OnInnerEdge();
        EXPECT_EQ(editor.GetLineStyle().IsAlignInner(), !inner);
        EXPECT_EQ(GetLineStyleKind(editor.GetLineStyle()), kLineKindEdge) << "still an edge, on the other side";
        editor.OnInnerEdge();
        EXPECT_EQ(editor.GetLineStyle().IsAlignInner(), inner);
        editor.OnCancel();
    });
}

TEST(LineStyleDlg, TheStyleEditorsModeShowsOnlyDashAndDoubleChoices)
{
    const struct {
        // A function and not a finished line, so that each row builds its own and lines of
        // different classes fit in one table.
        std::function<std::unique_ptr<OrvexGDI::CLineStyle>()> make;
        std::set<int> shown;
    } cases[] = {
        {[] { return std::make_unique<OrvexGDI::CLineStyleSolid>(1000); }, {}},
        {[] { return Dashed(1000, {100, 100}).Clone(); },
         {CLineStyleDlg::kDashEditor, CLineStyleDlg::kDashCombo, CLineStyleDlg::kDashStyleLabel}},
        {[] {
             auto line = std::make_unique<OrvexGDI::CLineStyleSolid>(1000);
             // A solid line with a double setting counts as a double line, and the list of double
             // settings is all that this mode shows for it.
             line->SetDoubleLine(2);
             return std::unique_ptr<OrvexGDI::CLineStyle>(std::move(line));
         },
         {CLineStyleDlg::kMultiCombo}},
        {[] { return std::make_unique<OrvexGDI::CLineStyleCalligraphic>(1000); }, {}},
    };
    for (const auto& c : cases) {
        // The line made here ends with this statement, so nothing further down may refer to it;
        // the later checks ask the dialog for its line.
        CLineStyleDlg dialog(*c.make());
        // Set before the dialog runs, so that the first showing of the controls already follows
        // this mode.
        dialog.m_bGraphicStyleMode = true;
        RunLineEditor(dialog, [&](CLineStyleDlg& editor) {
            // Plain solid and calligraphic lines show none of the managed controls here, although
            // the full editor offers an angle field for the latter.
            EXPECT_EQ(ShownManaged(editor), c.shown);
            editor.OnCancel();
        });
    }
    // The double-line list picks the entry of the line's setting, and a pick sets it.
    auto line = std::make_unique<OrvexGDI::CLineStyleSolid>(1000);
    // Setting 1 is the third entry of the order 4, 3, 1, 2 and so has index 2. Index and setting
    // are different numbers: picking index 0 below gives setting 4.
    line->SetDoubleLine(1);
    CLineStyleDlg dialog(*line);
    dialog.m_bGraphicStyleMode = true;
    RunLineEditor(dialog, [](CLineStyleDlg& editor) {
        CLineStylesMultiCombo* multi = editor.GetMultiCombo();
        EXPECT_EQ(multi->GetCurSel(), 2) << "settings are listed 4, 3, 1, 2";
        multi->Pick(0);
        EXPECT_EQ(editor.GetLineStyle().GetDoubleLine(), 4);
        editor.OnOK();
    });
    // Ended by OK, the run leaves the picked setting in the dialog's line for the caller to read.
    EXPECT_EQ(dialog.GetLineStyle().GetDoubleLine(), 4);
}
