// The line pane on an offscreen project view: its masks and slider arithmetic, how it shows the selection's
// lines, and its edits driven through its own controls: each finished change one undo step (or the defaults
// with nothing selected), the weight slider and offset field live without a step, and a live preview broken
// off leaving the lines as they were.
#include "controls/VantilDashEdit.h"
#include "panes/DockPaneButton.h"
#include "panes/LinePane.h"
#include "panes/LinePaneRules.h"

#include "document/DrawingScale.h"
#include "document/ObjectDefaults.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "platform/ui/OUIUnitSpinningEdit.h"
#include "support/ProjectViewFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>

#include <utility>

namespace {

using projectview_test::ProjectView;

struct LinePaneOnProject {
    LinePaneOnProject()
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 235, 247);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~LinePaneOnProject()
    {
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    // Two selected squares with solid lines of the given widths.
    void AddTwoSelectedSquares(double first, double second)
    {
        const double widths[] = {first, second};
        for (int i = 0; i < 2; ++i) {
            const CPtr<CBaseDo> square =
                project.AddRectangle(CRect(10000 + i * 30000, 10000, 30000 + i * 30000, 30000), 0, true);
            const OrvexGDI::CLineStyleSolid line(widths[i]);
            square->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
            squares.push_back(square);
        }
        pane.OnUpdatePane(2, nullptr);
    }
    const OrvexGDI::CLineStyle* Line(int i) const { return squares[size_t(i)]->GetLineStyle(); }
    void Click(int id) { pane.GetButton(id)->click(); }

    ProjectView project;
    CWnd host;
    LinePane pane;
    std::vector<CPtr<CBaseDo>> squares;
};

TEST(LinePaneRules, EachChangeSendsItsMask)
{
    const struct {
        LineChange change;
        int plain;
        int chained;
    } kCases[] = {{LineChange::Kind, 65541, 65541},    {LineChange::Stroke, 66567, 66567},
                  {LineChange::Join, 8, 8},            {LineChange::Cap, 512, 512},
                  {LineChange::StartEnd, 272, 272},    {LineChange::FinishEnd, 288, 288},
                  {LineChange::Mitre, 2048, 2048},     {LineChange::NibAngle, 65536, 65536},
                  {LineChange::Offset, 16384, 16384}};
    for (const auto& c : kCases) {
        EXPECT_EQ(LinePaneMask(c.change, false), c.plain) << c.plain;
        EXPECT_EQ(LinePaneMask(c.change, true), c.chained) << c.plain;
    }
}

TEST(LinePaneRules, SlidersMapPositionsToLengthsInRuns)
{
    const auto& points = WeightSliderRuns(false);
    const auto& pixels = WeightSliderRuns(true);
    const auto& offsets = OffsetSliderRuns();
    const struct {
        const std::vector<SliderRun>* runs;
        int position;
        double value;
    } kCases[] = {{&points, 0, 0},          {&points, 10, 1000},     {&points, 25, 2500},
                  {&points, 88, 64000},     {&points, 500, 64000},   {&points, -3, 0},
                  {&pixels, 88, 48000},     {&pixels, 1, 75},        {&offsets, 0, -128000},
                  {&offsets, 140, 0},       {&offsets, 280, 128000}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.position);
        EXPECT_DOUBLE_EQ(SliderValueAt(*c.runs, c.position), c.value);
    }
    EXPECT_EQ(SliderLastPosition(points), 88);
    EXPECT_EQ(SliderPositionOf(points, 1000), 10);
    EXPECT_EQ(SliderPositionOf(points, 1040), 10);
    EXPECT_EQ(SliderPositionOf(offsets, 0), 140);

    // The weight list: whole document units, 64 points or 96 pixels at most.
    const std::vector<double> pointWeights = LineWeightPresets(false);
    const std::vector<double> pixelWeights = LineWeightPresets(true);
    ASSERT_EQ(pointWeights.size(), 16u);
    ASSERT_EQ(pixelWeights.size(), 17u);
    EXPECT_DOUBLE_EQ(pointWeights[1], 100);
    EXPECT_DOUBLE_EQ(pointWeights.back(), 64000);
    EXPECT_DOUBLE_EQ(pixelWeights[1], 75);
    EXPECT_DOUBLE_EQ(pixelWeights.back(), 72000);
}

TEST(LinePaneRules, ADashPresetIsFoundByItsSegments)
{
    EXPECT_EQ(FindDashPreset({120, 120}), 0);
    EXPECT_EQ(FindDashPreset({121, 120}), -1);
}

TEST(LinePane, EqualLinesShowInFullAndDifferentWidthsShowNoWeight)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(2000, 2000);
    EXPECT_DOUBLE_EQ(t.pane.GetShownWeight(), 2000);
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kSolidLine);
    EXPECT_EQ(t.pane.GetWeightSlider()->value(), SliderPositionOf(WeightSliderRuns(false), 2000));

    LinePaneOnProject u;
    u.AddTwoSelectedSquares(1000, 3000);
    EXPECT_DOUBLE_EQ(u.pane.GetShownWeight(), -1);
    EXPECT_TRUE(u.pane.GetWeightCombo()->currentText().isEmpty());
    EXPECT_EQ(u.pane.GetDashCombo()->currentIndex(), -1);
}

TEST(LinePane, KindsShowTheirOwnControls)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    OrvexGDI::CLineStyleCalligraphic pen(2000);
    pen.SetNibAngle(4500);
    t.squares[0]->SetLineStyle(&pen, unsigned(OrvexGDI::CLineStyle::MaskAll));
    t.squares[1]->SetLineStyle(&pen, unsigned(OrvexGDI::CLineStyle::MaskAll));
    t.pane.RefreshFromSelection();
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kCalligraphicLine);
    EXPECT_DOUBLE_EQ(t.pane.GetAngleField()->GetValue(OCUnit::kDegrees), 45.0);
    EXPECT_FALSE(t.pane.GetButton(LinePane::kJoinRound)->isVisibleTo(t.pane.GetWidget()));
    EXPECT_FALSE(t.pane.GetMitreField()->GetWidget()->isVisibleTo(t.pane.GetWidget()));

    // A pattern of its own selects the list's last entry; joins and caps come back.
    OrvexGDI::CLineStyleDashed dashed(1000);
    dashed.SetSegmentSpacing({70, 30});
    t.pane.ShowLineStyle(&dashed);
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kDashedLine);
    EXPECT_EQ(t.pane.GetDashCombo()->currentIndex(), t.pane.GetDashCombo()->count() - 1);
    EXPECT_TRUE(t.pane.GetButton(LinePane::kJoinRound)->isVisibleTo(t.pane.GetWidget()));
    // The field's boxes show the pattern: a dash box, then a gap box.
    ASSERT_EQ(t.pane.GetDashField()->GetPatternLength(), 2);
    EXPECT_TRUE(t.pane.GetDashField()->IsDash(0));
    EXPECT_FALSE(t.pane.GetDashField()->IsDash(1));

    // No line disables the line controls; a line again enables them.
    t.pane.ShowLineStyle(OrvexGDI::CLineStyle::GetNull());
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kNoLine);
    EXPECT_FALSE(t.pane.GetBox(LinePane::kScaleBox)->isEnabled());
    t.pane.ShowLineStyle(&dashed);
    EXPECT_TRUE(t.pane.GetBox(LinePane::kScaleBox)->isEnabled());
}

// Every label reads whole inside the pane's frame, with the field beside it clear of it, under a main window's
// style sheet (which hands each child the desktop's font again) and a desktop font larger than the pane's own.
TEST(LinePane, TheLabelsReadWholeInsideTheFrame)
{
    struct DesktopFont {
        DesktopFont() : saved(QApplication::font())
        {
            QFont large = saved;
            large.setPointSizeF(10);
            QApplication::setFont(large);
        }
        ~DesktopFont() { QApplication::setFont(saved); }
        const QFont saved;
    } desktopFont;
    LinePaneOnProject t;
    QWidget* pane = t.pane.GetWidget();
    t.host.GetWidget()->setStyleSheet(QStringLiteral("QMenu { border: 1px solid grey; }"));
    ProjectView::Settle();
    EXPECT_LT(pane->findChild<QLabel*>()->font().pointSizeF(), 10);
    pane->resize(236, 247);
    pane->resize(235, 247);
    const QRect frame(4, 34, 235 - 8, 204 - 34);
    for (const char* text : {"Dash Pattern", "Flow", "Offset", "Mitre Limit", "Join", "Cap"}) {
        SCOPED_TRACE(text);
        const QLabel* found = nullptr;
        for (const QLabel* label : pane->findChildren<QLabel*>())
            if (label->text() == QLatin1String(text))
                found = label;
        ASSERT_TRUE(found);
        EXPECT_GE(found->width(), found->fontMetrics().horizontalAdvance(found->text()));
        EXPECT_TRUE(frame.contains(found->geometry()));
    }
    const QRect dashField = t.pane.GetDashField()->geometry();
    EXPECT_TRUE(frame.contains(dashField));
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == QLatin1String("Dash Pattern"))
            EXPECT_LE(label->geometry().right(), dashField.left());
}

TEST(LinePane, EachButtonIsOneStepOnTheSelection)
{
    const struct {
        int button;
        std::function<bool(const OrvexGDI::CLineStyle&)> check;
    } kCases[] = {
        {LinePane::kDashedLine, [](const auto& l) { return dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&l); }},
        {LinePane::kNoLine, [](const auto& l) { return l.IsNone(); }},
        {LinePane::kDoubleLine, [](const auto& l) { return l.GetDoubleLine() == 3; }},
        {LinePane::kJoinRound, [](const auto& l) { return l.GetJoin() == OrvexGDI::CLineStyle::JoinRound; }},
        {LinePane::kCapProjecting, [](const auto& l) { return l.GetCap() == OrvexGDI::CLineStyle::CapProjecting; }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.button);
        LinePaneOnProject t;
        t.AddTwoSelectedSquares(1000, 1500);
        t.Click(c.button);
        EXPECT_EQ(t.UndoSteps(), 1);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(c.check(*t.Line(i)));
    }
}

// A kind chosen by a click changes what the pane offers as much as the same kind read from the selection: no
// line greys the line controls, a calligraphic pen moves the two boxes left, and a line again undoes both.
TEST(LinePane, AKindClickedSetsTheControlsOfThatKind)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    QCheckBox* scale = t.pane.GetBox(LinePane::kScaleBox);
    const int scaleLeftForLines = scale->x();

    t.Click(LinePane::kNoLine);
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kNoLine);
    EXPECT_FALSE(scale->isEnabled());
    EXPECT_FALSE(t.pane.GetMitreField()->GetWidget()->isEnabled());
    EXPECT_FALSE(t.pane.GetButton(LinePane::kJoinRound)->isEnabled());

    t.Click(LinePane::kCalligraphicLine);
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kCalligraphicLine);
    EXPECT_TRUE(scale->isEnabled());
    EXPECT_LT(scale->x(), scaleLeftForLines);

    t.Click(LinePane::kSolidLine);
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kSolidLine);
    EXPECT_EQ(scale->x(), scaleLeftForLines);
    // Kind changes following each other on one selection merge into the step of the first.
    EXPECT_GE(t.UndoSteps(), 1);
}

// A click the line target cannot carry out presses nothing: the pane keeps showing the line there is.
TEST(LinePane, AClickWithoutAViewPressesNoButton)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    const int join = t.pane.GetButton(LinePane::kJoinRound)->isChecked() ? LinePane::kJoinBevel : LinePane::kJoinRound;
    t.pane.SetDocumentView(nullptr, nullptr);
    t.Click(LinePane::kDashedLine);
    t.Click(join);
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kSolidLine);
    EXPECT_FALSE(t.pane.GetButton(join)->isChecked());
    EXPECT_EQ(t.UndoSteps(), 0);
}

// Where the default line is a chain, a join, cap, end or mitre change still changes only that: dashed lines stay
// dashed and chains stay chains (the change used to carry the kind of the pane's solid sample along).
TEST(LinePane, WithAChainAsTheDefaultLineAJoinOrCapKeepsEachLinesKind)
{
    const int buttons[] = {LinePane::kJoinRound, LinePane::kCapProjecting};
    for (const int button : buttons) {
        SCOPED_TRACE(button);
        LinePaneOnProject t;
        CObjectDefaults* defaults = t.project.doc.GetObjectDefaults();
        ASSERT_NE(defaults, nullptr);
        defaults->SetLineStyle(0, OrvexGDI::CLineStyleChain(), int(OrvexGDI::CLineStyle::MaskAll));
        ASSERT_NE(dynamic_cast<const OrvexGDI::CLineStyleChain*>(defaults->GetLineStyle(0)), nullptr);
        t.AddTwoSelectedSquares(1000, 1000);
        const OrvexGDI::CLineStyleDashed dashed(1000);
        t.squares[0]->SetLineStyle(&dashed, unsigned(OrvexGDI::CLineStyle::MaskAll));
        const OrvexGDI::CLineStyleChain chain;
        t.squares[1]->SetLineStyle(&chain, unsigned(OrvexGDI::CLineStyle::MaskAll));
        t.Click(button);
        EXPECT_EQ(t.UndoSteps(), 1);
        EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleDashed*>(t.Line(0)), nullptr) << "still dashed";
        EXPECT_NE(dynamic_cast<const OrvexGDI::CLineStyleChain*>(t.Line(1)), nullptr) << "still a chain";
        for (int i = 0; i < 2; ++i) {
            if (button == LinePane::kJoinRound)
                EXPECT_EQ(t.Line(i)->GetJoin(), OrvexGDI::CLineStyle::JoinRound);
            else
                EXPECT_EQ(t.Line(i)->GetCap(), OrvexGDI::CLineStyle::CapProjecting);
        }
    }
}

TEST(LinePane, ADashedClickOnTheOwnPatternEntryTakesTheFirstPreset)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    t.pane.GetDashCombo()->setCurrentIndex(t.pane.GetDashCombo()->count() - 1);
    t.Click(LinePane::kDashedLine);
    const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(t.Line(0));
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->GetSegmentSpacing(), DashPresets()[0]);
}

TEST(LinePane, AClickOnTheDashBoxesSetsTheLinesPattern)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    CVantilDashEdit* field = t.pane.GetDashField();
    ASSERT_FALSE(field->HasPattern());
    // A click beyond the pattern makes it reach that box: a gap, then a dash, one unit each.
    field->ClickBox(1);
    EXPECT_EQ(t.UndoSteps(), 1);
    const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(t.Line(1));
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->GetSegmentSpacing(), (std::vector<double>{100, 100}));
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kDashedLine);
    // The field shows the pattern as the line has it, starting with its dash; boxes that are all dashes leave
    // no pattern, and the line is solid again.
    ASSERT_EQ(field->GetPatternLength(), 2);
    EXPECT_TRUE(field->IsDash(0));
    field->ClickBox(1);
    EXPECT_FALSE(field->HasPattern());
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CLineStyleDashed*>(t.Line(1)), nullptr);
    EXPECT_EQ(t.pane.GetPressedStyle(), LinePane::kSolidLine);
}

TEST(LinePane, AWeightDragIsLiveAndOneStepWhenReleased)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 3000);
    QSlider* slider = t.pane.GetWeightSlider();
    slider->setSliderDown(true);
    slider->setValue(SliderPositionOf(WeightSliderRuns(false), 5000));
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 5000);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 5000);
    EXPECT_EQ(t.UndoSteps(), 0);
    slider->setSliderDown(false);
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 5000);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 5000);
    t.project.doc.GetCmdStack()->Undo();
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 1000);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 3000);
}

TEST(LinePane, AWeightDragBrokenOffLeavesTheWidthsAndNoStep)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 3000);
    QSlider* slider = t.pane.GetWeightSlider();
    slider->setSliderDown(true);
    slider->setValue(30);
    slider->setValue(0);
    // The lowest position previews the thinnest line rather than none.
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 100);
    t.project.view->SetFocus();
    t.pane.CancelPreviews();   // the focus left the pane
    EXPECT_FALSE(t.pane.IsPreviewing());
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 1000);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetWidth(), 3000);
    EXPECT_EQ(t.UndoSteps(), 0);
}

TEST(LinePane, OffsetTypedIsLiveAndOneStepOnCommit)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    OUIUnitSlidingSpinningEdit* field = t.pane.GetOffsetField();
    // A commit with nothing changed sends nothing and shows 0.
    t.pane.CommitOffsetEdit();
    EXPECT_EQ(t.UndoSteps(), 0);

    field->SetValue(OCUnit(2.0, OCUnit::kPoints));
    t.pane.OnOffsetChanged();
    EXPECT_DOUBLE_EQ(t.Line(0)->GetOffset(), 2000);
    EXPECT_EQ(t.UndoSteps(), 0);
    t.pane.CommitOffsetEdit();
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_DOUBLE_EQ(t.Line(0)->GetOffset(), 2000);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetOffset(), 2000);
    t.project.doc.GetCmdStack()->Undo();
    EXPECT_DOUBLE_EQ(t.Line(0)->GetOffset(), 0);
}

TEST(LinePane, WithNothingSelectedTheDefaultsChangeAndShowAtOnce)
{
    LinePaneOnProject t;
    t.pane.RefreshFromSelection();
    t.Click(LinePane::kJoinRound);
    EXPECT_EQ(t.UndoSteps(), 0);
    const CObjectDefaults* defaults = t.project.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->GetLineStyle(0)->GetJoin(), OrvexGDI::CLineStyle::JoinRound);
    EXPECT_TRUE(t.pane.GetButton(LinePane::kJoinRound)->isChecked());

    // A weight drag changes nothing until it is released, which sets the default weight.
    QSlider* slider = t.pane.GetWeightSlider();
    slider->setSliderDown(true);
    slider->setValue(SliderPositionOf(WeightSliderRuns(false), 4000));
    EXPECT_FALSE(t.pane.IsPreviewing());
    slider->setSliderDown(false);
    EXPECT_DOUBLE_EQ(defaults->GetLineStyle(0)->GetWidth(), 4000);
    EXPECT_DOUBLE_EQ(t.pane.GetShownWeight(), 4000);
    EXPECT_EQ(t.UndoSteps(), 0);
}

// In a drawing measured in millimetres the weight list shows and reads millimetres (points stay typable with
// their unit); the slider keeps its point steps.
TEST(LinePane, TheWeightListFollowsTheDrawingsUnit)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(72000.0 / 25.4, 72000.0 / 25.4);
    CDrawingScale millimetres;
    millimetres.SetUnit(OCUnit::kMillimetres);
    millimetres.SetLineWidthPoints(false);
    t.pane.OnScaleChanged(millimetres);
    EXPECT_EQ(t.pane.GetWeightUnit().type, OCUnit::kMillimetres);
    EXPECT_EQ(t.pane.GetWeightCombo()->currentText(), QStringLiteral("1 mm"));
    EXPECT_TRUE(t.pane.GetWeightCombo()->itemText(3).endsWith(QStringLiteral(" mm")));
    EXPECT_EQ(t.pane.GetWeightSlider()->maximum(), SliderLastPosition(WeightSliderRuns(false)));

    const struct {
        const char* typed;
        double weight;
    } kCases[] = {{"2", 2 * 72000.0 / 25.4}, {"0.5 mm", 0.5 * 72000.0 / 25.4}, {"3 pt", 3000}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        QLineEdit* edit = t.pane.GetWeightCombo()->lineEdit();
        edit->setText(QString::fromLatin1(c.typed));
        emit edit->editingFinished();
        EXPECT_NEAR(t.Line(0)->GetWidth(), c.weight, 1.0);
        EXPECT_NEAR(t.Line(1)->GetWidth(), c.weight, 1.0);
    }

    // Line widths in points puts the list back in points.
    millimetres.SetLineWidthPoints(true);
    t.pane.OnScaleChanged(millimetres);
    EXPECT_EQ(t.pane.GetWeightCombo()->currentText(), QStringLiteral("3.0 pt"));
}

// Typing over a selected weight takes the number typed: the list's entries never complete it ("6" is not
// "64 pt").
TEST(LinePane, AWeightTypedOverTheSelectedTextIsTakenAsTyped)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    QLineEdit* edit = t.pane.GetWeightCombo()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    for (const auto& [key, text] : {std::pair{Qt::Key_6, QStringLiteral("6")}, std::pair{Qt::Key_Return, QStringLiteral("\r")}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
    EXPECT_DOUBLE_EQ(t.Line(0)->GetWidth(), 6000);
    EXPECT_EQ(t.UndoSteps(), 1);
}

// The offset field's slider steps finely around no offset and coarsely towards its ends.
TEST(LinePane, TheOffsetSliderRunsThroughItsRanges)
{
    LinePaneOnProject t;
    t.AddTwoSelectedSquares(1000, 1000);
    OUIUnitSlidingSpinningEdit* field = t.pane.GetOffsetField();
    field->ShowSlider();
    QSlider* slider = field->GetSliderControl();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), SliderLastPosition(OffsetSliderRuns()));
    EXPECT_EQ(slider->value(), SliderPositionOf(OffsetSliderRuns(), 0));

    const int one = SliderPositionOf(OffsetSliderRuns(), 1000);
    slider->setSliderDown(true);
    emit slider->sliderPressed();
    emit slider->sliderMoved(one);
    EXPECT_DOUBLE_EQ(field->GetValue(OCUnit::kPoints), 1.0);
    emit slider->sliderMoved(one + 1);
    EXPECT_NEAR(field->GetValue(OCUnit::kPoints), 1.1, 1e-9) << "a tenth of a point per step near 0";
    EXPECT_NEAR(t.Line(0)->GetOffset(), 1100, 1e-6);
    emit slider->sliderMoved(0);
    EXPECT_DOUBLE_EQ(field->GetValue(OCUnit::kPoints), -128);
    slider->setSliderDown(false);
    emit slider->sliderReleased();
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_DOUBLE_EQ(t.Line(1)->GetOffset(), -128000);
}

} // namespace
