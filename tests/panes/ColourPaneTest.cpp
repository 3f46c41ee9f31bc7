// The colour pane on an offscreen project view: its arithmetic (targets, transparency text, blend list, models,
// tints), and its edits driven through its own controls: each finished edit one undo step, a drag live without
// a step, a drag broken off leaving the objects as they were, and the defaults edited with nothing selected.
#include "panes/ColourDisplayCtrl.h"
#include "panes/ColourPane.h"
#include "panes/ColourPaneRules.h"
#include "panes/ColourTintSliderCtrl.h"
#include "panes/VNColourPickerCtrl.h"
#include "tools/ColourPicker.h"

#include "assets/AssetPaletteTable.h"
#include "assets/AssetType.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "attributes/FillTable.h"
#include "attributes/LinkedColour.h"
#include "dialogs/ColourPaletteDesigner.h"
#include "document/AppFillTables.h"
#include "document/BroadcastCodes.h"
#include "document/ColourPickerHint.h"
#include "document/CommandRouting.h"
#include "document/ObjectDefaults.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/PantoneColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/ColourRGBSliderCtrl.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/KeyState.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "attributes/FillTableBase.h"
#include "support/GridClick.h"
#include "support/ProjectViewFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>

#include <optional>

namespace {

using projectview_test::ProjectView;

// The colour pane in a window of its own beside the project view.
struct ColourPaneOnProject {
    // The host window is the pane's parent and the project view stands apart from it, so
    // broadcasts do not reach the pane by themselves: tests pass hints on through OnUpdatePane.
    ColourPaneOnProject()
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 247);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~ColourPaneOnProject()
    {
        // The pane is detached while the document still exists, then destroyed before its parent.
        // Tests that detach it themselves make this a second call, which has to do no harm.
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    // Two squares with red fills of their own alphas, both selected.
    void AddTwoSelectedSquares()
    {
        for (int i = 0; i < 2; ++i) {
            const CPtr<CBaseDo> square =
                project.AddRectangle(CRect(10000 + i * 30000, 10000, 30000 + i * 30000, 30000), 0, true);
            OrvexGDI::CFillSolid red(OrvexGDI::CRGBColour(RGB(255, 0, 0)));
            // The alphas are 200 and 255. Being different, they show whether an edit keeps the
            // opacity of each square and whether an undo or a broken-off drag gives each its own
            // value back.
            red.SetAlpha(BYTE(200 + i * 55));
            square->SetBrushFill(&red, false, false);
            squares.push_back(square);
        }
        // The fills were set on the objects directly, so the pane is told with hint 2 to read the
        // selection again.
        pane.OnUpdatePane(2, nullptr);
    }
    // Asks the square anew at each call, so a test sees the fill it has now and not one it had
    // before an edit. The index must be below the number of squares added.
    const OrvexGDI::CFill* Fill(int i) const { return squares[size_t(i)]->GetBrushFill(false, false); }

    ProjectView project;
    CWnd host;
    ColourPane pane;
    // The counted pointers keep the squares readable for the checks, and as the last member they
    // are released first, before the project.
    std::vector<CPtr<CBaseDo>> squares;
};

TEST(ColourPaneRules, TheDisplayAndLinkChooseWhatAnEditReaches)
{
    // The mask has one bit for each target: display 0 gives 1, display 1 gives 2, and linked
    // displays give both, 1 + 2 = 3. A display that does not exist, such as 5, reaches nothing.
    const struct {
        int selection;
        bool linked;
        int mask;
    } kCases[] = {{0, false, 1}, {1, false, 2}, {0, true, 3}, {1, true, 3}, {5, false, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(ColourPaneTargetMask(c.selection, c.linked), c.mask) << c.selection << ' ' << c.linked;
}

TEST(ColourPaneRules, TypedTransparencyIsClampedOrRefused)
{
    // The slider runs from 0 to 255, so 50% is 127.5 and rounds up to 128. Numbers out of range
    // are clamped, 150% to 255 and -20% to 0, while text that is no percentage gives no value at
    // all, which has to stay distinct from 0.
    const struct {
        const char* text;
        std::optional<int> slider;
    } kCases[] = {{"50%", 128}, {"50", 128}, {"150%", 255}, {"-20 %", 0}, {"0", 0}, {"abc", std::nullopt},
                  {"", std::nullopt}, {"12cm", std::nullopt}};
    for (const auto& c : kCases)
        EXPECT_EQ(ColourPaneParseTransparency(QString::fromLatin1(c.text)), c.slider) << c.text;
    // The way back is rounded too: 128 of 255 is 50.2%, shown as 50. Just the start is compared,
    // which leaves the text after the number open.
    EXPECT_TRUE(ColourPaneTransparencyText(128).startsWith(QStringLiteral("50")));
    EXPECT_TRUE(ColourPaneTransparencyText(255).startsWith(QStringLiteral("100")));
}

TEST(ColourPaneRules, EraseStandsSecondAndAnUnknownModeShowsNormal)
{
    // A mode is the number stored in a fill, an item is its row in the list. With mode 16 in row
    // 1, mode 1 moves down to row 2, so the two numbers must not be used for one another.
    EXPECT_EQ(BlendModeRows()[1].mode, 16);
    EXPECT_EQ(BlendModeItem(16), 1);
    EXPECT_EQ(BlendModeItem(1), 2);
    // Modes without a row, here 17 and -3, are shown as row 0. In the other direction row 40, past
    // the end of the list, gives mode 0.
    EXPECT_EQ(BlendModeItem(17), 0);
    EXPECT_EQ(BlendModeItem(-3), 0);
    EXPECT_EQ(BlendModeOfItem(1), 16);
    EXPECT_EQ(BlendModeOfItem(40), 0);
}

TEST(ColourPaneRules, ModelsFollowTheColourKind)
{
    const OrvexGDI::CRGBColour rgb(RGB(1, 2, 3));
    OrvexGDI::CRGBColour tinted(RGB(1, 2, 3));
    tinted.SetTint(30);
    const OrvexGDI::CCMYKColour cmyk(0u);
    const OrvexGDI::CPantoneColour spot;
    const CLinkedColour linked(&rgb, QStringLiteral("Linked"), 0);
    // The arguments are the colour, the model shown now, and the model used before, with -1 for
    // none. A spot or linked colour goes to the tint model even when RGB is shown.
    EXPECT_EQ(ChooseColourModel(spot, kColourModelRGB, -1), kColourModelTint);
    EXPECT_EQ(ChooseColourModel(linked, kColourModelRGB, -1), kColourModelTint);
    EXPECT_EQ(ChooseColourModel(rgb, kColourModelTint, 1), 1);   // back to the model used before
    // The RGB colour with a tint of 30 stays in the tint model, although an earlier model is there
    // to go back to.
    EXPECT_EQ(ChooseColourModel(tinted, kColourModelTint, 1), kColourModelTint);
    // With no earlier model to go back to, the kind of the colour decides: CMYK for a CMYK colour,
    // RGB for an RGB one.
    EXPECT_EQ(ChooseColourModel(cmyk, kColourModelTint, -1), kColourModelCMYK);
    EXPECT_EQ(ChooseColourModel(rgb, kColourModelTint, -1), kColourModelRGB);
    // Outside the tint model a plain colour changes nothing: model 1 stays, even for a CMYK colour
    // and with model 4 used before.
    EXPECT_EQ(ChooseColourModel(cmyk, 1, 4), 1);
    // A stored number may come from anywhere, so the result has to be a valid index for negative
    // and for far too large values alike.
    for (const int stored : {-1, 0, 6, 7, 1000}) {
        EXPECT_GE(ClampColourModel(stored), 0);
        EXPECT_LT(ClampColourModel(stored), kColourModelCount);
    }
}

TEST(ColourPaneRules, TintsSnapNearTheSwatchAndFollowTheBar)
{
    // Values from -4 to 4 are pulled to 0, which makes the untinted swatch easy to hit; 5 and -5
    // are the first that stand.
    for (int v = -4; v <= 4; ++v)
        EXPECT_EQ(SnapTint(v), 0) << v;
    EXPECT_EQ(SnapTint(5), 5);
    EXPECT_EQ(SnapTint(-5), -5);
    // The fraction runs from 0 at the left end of the bar to 1 at the right. An ordinary colour
    // covers -100 to 100, so the middle is 0; a spot colour covers 0 to 100, so the middle is 50.
    // Points beyond the bar count as its ends: -0.3 gives -100 or 0, and 1.4 gives 100.
    const struct {
        double fraction;
        bool spot;
        int tint;
    } kCases[] = {{0.5, false, 0}, {0.5, true, 50}, {-0.3, false, -100}, {-0.3, true, 0}, {1.4, false, 100},
                  {0.0, false, -100}, {1.0, true, 100}};
    for (const auto& c : kCases)
        EXPECT_EQ(TintAtBarFraction(c.fraction, c.spot), c.tint) << c.fraction << ' ' << c.spot;
}

TEST(ColourTintSliderCtrl, TheSliderFieldAndBarSetTheTint)
{
    ColourTintSliderCtrl control;
    control.resize(200, 120);
    control.SetNewColour(std::make_unique<OrvexGDI::CRGBColour>(RGB(0, 0, 255)));
    // Counts the reports of a change. The two slider moves and the typed value make three, even
    // though the first move snaps back to the tint the colour had.
    int changes = 0;
    control.OnColourChanged.connect([&changes] { ++changes; });

    control.GetSlider()->setValue(3);
    EXPECT_EQ(control.GetColour()->GetTint(), 0);
    control.GetSlider()->setValue(5);
    EXPECT_EQ(control.GetColour()->GetTint(), 5);

    QLineEdit* field = control.GetField();
    field->setText(QStringLiteral("150"));
    // Qt sends textEdited for typing but not for setText, so the signal is sent by hand.
    emit field->textEdited(field->text());
    // The clamped value is written back into the field with its percent sign, so field and colour
    // agree.
    EXPECT_EQ(field->text(), QStringLiteral("100%"));
    EXPECT_EQ(control.GetColour()->GetTint(), 100);
    EXPECT_EQ(changes, 3);

    const QRect bar = control.GetTintBar();
    ASSERT_GT(bar.width(), 0);
    // The right edge of a QRect is left + width - 1, so half of right - left is the middle of the
    // bar: fraction 0.5, tint 0. The tint was 100 before, so the change can be seen.
    control.SetTintAtPoint(QPoint(bar.left() + (bar.right() - bar.left()) / 2, bar.center().y()));
    EXPECT_EQ(control.GetColour()->GetTint(), 0);
    EXPECT_EQ(changes, 3);   // the bar reports only when the press ends
}

TEST(ColourTintSliderCtrl, SpotColoursOnlyTintAndOthersGetTheirRangeBack)
{
    ColourTintSliderCtrl control;
    control.resize(200, 120);
    // A spot colour can be tinted from 0 to 100 but not below, so the slider loses its negative
    // half and a typed -20 ends at 0%.
    control.SetNewColour(std::make_unique<OrvexGDI::CPantoneColour>());
    EXPECT_TRUE(control.IsSpotMode());
    EXPECT_EQ(control.GetSlider()->minimum(), 0);
    QLineEdit* field = control.GetField();
    field->setText(QStringLiteral("-20"));
    emit field->textEdited(field->text());
    EXPECT_EQ(field->text(), QStringLiteral("0%"));

    // The same control gets an ordinary colour next, and the range narrowed for the spot colour
    // has to be widened again.
    control.SetNewColour(std::make_unique<OrvexGDI::CRGBColour>(RGB(9, 9, 9)));
    EXPECT_FALSE(control.IsSpotMode());
    EXPECT_EQ(control.GetSlider()->minimum(), -100);

    // An unknown colour leaves the field empty and disabled; 0% would pass for a real tint.
    control.SetUnknownColour();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->isEnabled());
}

TEST(ColourPane, AStoredModelOutsideTheListStillShowsAModel)
{
    // The registry is shared by the whole test program, so it is set up here only if no earlier
    // test has done so.
    if (!OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    const QString section = QString::fromLatin1(ColourPane::kSettingsSection);
    const QString name = QString::fromLatin1(ColourPane::kModelSetting);
    // The pane takes up the stored model when it is created, so the bad value has to be in place
    // before that.
    settings->Set(section, name, 9);
    {
        CWnd host;
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        ColourPane pane;
        pane.Create(&host);
        EXPECT_EQ(pane.GetColourModel(), kColourModelTint);
        EXPECT_EQ(pane.GetModelList()->currentIndex(), kColourModelTint);
        ASSERT_NE(pane.GetCurrentControl(), nullptr);
        // isVisibleTo asks whether the control would show if the pane did, so the answer does not
        // depend on the pane's own window being shown.
        EXPECT_TRUE(pane.GetCurrentControl()->isVisibleTo(pane.GetWidget()));
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    // After the pane has gone the setting holds the corrected model and not 9. The fallback of -5
    // is no model, so a missing setting could not pass for the right answer.
    EXPECT_EQ(settings->GetInt(section, name, -5), kColourModelTint);
    // The settings outlive the test, so the model is put back to 0 for the panes created after it.
    settings->Set(section, name, 0);
}

TEST(ColourPane, AColourSetInTheRgbModelIsOneStepForTheWholeSelection)
{
    ColourPaneOnProject t;
    t.AddTwoSelectedSquares();
    t.pane.SetColourModel(kColourModelRGB);
    // The control changes with the model; the cast shows that the RGB sliders are the ones now in
    // place.
    auto* rgb = dynamic_cast<OrvexUiGdi::ColourRGBSliderCtrl*>(t.pane.GetCurrentControl());
    ASSERT_NE(rgb, nullptr);
    // Channels count from 0, so channel 1 is green: (255, 0, 0) becomes (255, 255, 0).
    rgb->SetChannelValue(1, 255);   // red becomes yellow
    EXPECT_EQ(t.UndoSteps(), 1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.Fill(i)->IsSolid());
        EXPECT_EQ(t.Fill(i)->GetLastColour()->GetRGB(), RGB(255, 255, 0));
        EXPECT_EQ(t.Fill(i)->GetAlpha(), 200 + i * 55);   // each keeps its own opacity
    }
}

TEST(ColourPane, ATransparencyDragIsLiveAndLeavesOneStepAtTheEnd)
{
    ColourPaneOnProject t;
    t.AddTwoSelectedSquares();
    QSlider* slider = t.pane.GetTransparencySlider();
    // Setting the slider down starts a drag, as pressing the mouse on it does. Until it is let go,
    // changes of its value are previews.
    slider->setSliderDown(true);
    slider->setValue(100);
    // The slider holds transparency and the fill holds opacity: 155 on the slider gives an alpha
    // of 255 - 155 = 100.
    slider->setValue(155);
    EXPECT_EQ(t.UndoSteps(), 0);
    EXPECT_EQ(t.Fill(0)->GetAlpha(), 100);
    EXPECT_EQ(t.Fill(1)->GetAlpha(), 100);
    // Letting go turns the preview into one undo step, without changing what is already shown.
    slider->setSliderDown(false);
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(t.Fill(0)->GetAlpha(), 100);
    // The step has to lead back to the alphas from before the drag, 200 and 255, and not to 155,
    // which the first move to 100 gave for a moment.
    ASSERT_TRUE(t.project.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Fill(0)->GetAlpha(), 200);
    EXPECT_EQ(t.Fill(1)->GetAlpha(), 255);
}

TEST(ColourPane, ADragBrokenOffPutsTheObjectsBackWithoutAStep)
{
    // Three ways in which a drag ends without the slider being let go: the pane is told of a
    // selection change, the document is taken away, or the focus goes elsewhere.
    const struct {
        const char* what;
        std::function<void(ColourPaneOnProject&)> breakOff;
    } kCases[] = {
        {"selection", [](ColourPaneOnProject& t) { t.pane.OnUpdatePane(2, nullptr); }},
        {"document", [](ColourPaneOnProject& t) { t.pane.SetDocumentView(nullptr, nullptr); }},
        {"focus", [](ColourPaneOnProject& t) {
             t.project.view->GetWidget()->setFocus();
             QApplication::processEvents();
             // If the focus did move, the pane has ended the preview by itself and needs no second
             // signal.
             if (!t.pane.IsPreviewing())
                 return;
             // Offscreen windows may not take the focus: tell the pane as the application would.
             emit qApp->focusChanged(t.pane.GetTransparencySlider(), t.project.view->GetWidget());
         }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ColourPaneOnProject t;
        t.AddTwoSelectedSquares();
        QSlider* slider = t.pane.GetTransparencySlider();
        slider->setSliderDown(true);
        // A value of 200 gives both squares an alpha of 55, which neither had before, so finding
        // 200 and 255 again proves that they were put back.
        slider->setValue(200);
        ASSERT_TRUE(t.pane.IsPreviewing());
        c.breakOff(t);
        EXPECT_FALSE(t.pane.IsPreviewing());
        ASSERT_NE(t.Fill(0), nullptr);
        ASSERT_NE(t.Fill(1), nullptr);
        EXPECT_EQ(t.Fill(0)->GetAlpha(), 200);
        EXPECT_EQ(t.Fill(1)->GetAlpha(), 255);
        // The slider is let go after the drag was broken off. This late release must neither make
        // a step nor apply the value it was dragged to.
        slider->setSliderDown(false);
        EXPECT_EQ(t.UndoSteps(), 0);
        EXPECT_EQ(t.Fill(0)->GetAlpha(), 200);
    }
}

TEST(ColourPane, FiftyPercentTypedSetsTheSliderAndSendsHalfAlpha)
{
    ColourPaneOnProject t;
    t.AddTwoSelectedSquares();
    QLineEdit* field = t.pane.GetTransparencyField();
    field->setText(QStringLiteral("50%"));
    // Setting the text does not count as finished typing, so the commit is called directly.
    t.pane.OnTransparencyCommit();
    EXPECT_EQ(t.pane.GetTransparencySlider()->value(), 128);
    EXPECT_EQ(t.UndoSteps(), 1);
    // 50% puts the slider at 128, and the alpha is what remains: 255 - 128 = 127.
    EXPECT_EQ(t.Fill(0)->GetAlpha(), 127);
    EXPECT_EQ(t.Fill(1)->GetAlpha(), 127);

    field->setText(QStringLiteral("half"));
    t.pane.OnTransparencyCommit();
    // "half" cannot be read as a number, so the field returns to the text of the current value and
    // the objects are left alone.
    EXPECT_TRUE(field->text().startsWith(QStringLiteral("50")));
    EXPECT_EQ(t.UndoSteps(), 1);
}

TEST(ColourPane, WithNothingSelectedEditsChangeTheDefaultsWithoutAStep)
{
    ColourPaneOnProject t;
    t.pane.OnUpdatePane(2, nullptr);
    CObjectDefaults* defaults = t.project.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    // The slider is not held down here, so the value is taken at once as a finished edit: 255 - 55
    // = 200.
    t.pane.GetTransparencySlider()->setValue(55);
    EXPECT_EQ(defaults->GetBrushFill(0)->GetAlpha(), 200);
    t.pane.GetBlendList()->setCurrentIndex(BlendModeItem(2));
    // Setting the index chooses the row, and the call then applies it as a choice made in the list
    // would be.
    t.pane.OnBlendModeChanged();
    EXPECT_EQ(defaults->GetBrushFill(0)->GetBlendMode(), 2);
    t.pane.SetColourModel(kColourModelRGB);
    auto* rgb = dynamic_cast<OrvexUiGdi::ColourRGBSliderCtrl*>(t.pane.GetCurrentControl());
    ASSERT_NE(rgb, nullptr);
    rgb->SetChannelValue(2, 255);
    EXPECT_EQ(t.UndoSteps(), 0);
    ASSERT_NE(defaults->GetBrushFill(0)->GetLastColour(), nullptr);
    // In a COLORREF blue lies in bits 16 to 23. The other two channels come from whatever the
    // default colour was, so they are masked out.
    EXPECT_EQ(defaults->GetBrushFill(0)->GetLastColour()->GetRGB() & 0xFF0000, 0xFF0000u);

    // The next rectangle takes the colour, as the shape tools give it the defaults.
    const CPtr<CBaseDo> next = t.project.AddRectangle(CRect(1000, 1000, 5000, 5000));
    // The fixture adds a plain rectangle, so the defaults are applied by a call of its own.
    CObjectDefaults::Of(&t.project.doc).ApplyTo(next.get(), true);
    const OrvexGDI::CFill* fill = next->GetBrushFill(false, false);
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->GetLastColour(), nullptr);
    EXPECT_EQ(fill->GetLastColour()->GetRGB() & 0xFF0000, 0xFF0000u);
}

TEST(ColourPane, ABlendModeOnTheSelectionIsOneStepAndUnknownModesShowNormal)
{
    ColourPaneOnProject t;
    t.AddTwoSelectedSquares();
    t.pane.GetBlendList()->setCurrentIndex(BlendModeItem(2));
    t.pane.OnBlendModeChanged();
    EXPECT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(t.Fill(0)->GetBlendMode(), 2);
    // This sets what the list shows. A mode without a row falls back to row 0, and the mode read
    // back is then 0 and not 17.
    t.pane.SelectBlendMode(17);
    EXPECT_EQ(t.pane.GetBlendList()->currentIndex(), 0);
    EXPECT_EQ(t.pane.GetSelectedBlendMode(), 0);
}

// Answers every message box with one answer and keeps the texts asked.
class PaletteAnswers : public OCMessageResponder {
public:
    explicit PaletteAnswers(int answer) : m_answer(answer) {}
    // Texts are kept in the order asked, so a test can tell from their number whether a step asked
    // anything and from the last one what it was.
    int Respond(const OCModalRequest& request) override
    {
        asked << request.text;
        return m_answer;
    }
    QStringList asked;

private:
    int m_answer;
};

// Installs answers for the scope.
struct PaletteAnswerScope {
    explicit PaletteAnswerScope(int answer)
    {
        auto owned = std::make_unique<PaletteAnswers>(answer);
        // The pointer is taken before ownership passes to OCSetResponder. It does not own the
        // answers and may be used while this scope is the one installed.
        answers = owned.get();
        previous = OCSetResponder(std::move(owned));
    }
    // Puts the earlier responder back, so scopes have to end in the reverse of the order in which
    // they began.
    ~PaletteAnswerScope() { OCSetResponder(std::move(previous)); }
    PaletteAnswers* answers;
    std::unique_ptr<OCMessageResponder> previous;
};

TEST(ColourPane, APaletteRefusesAColourItHoldsAndCtrlDeleteAsksNothing)
{
    ColourPaneOnProject t;
    CFillTableBase* palette = t.project.doc.GetFillTable();
    ASSERT_NE(palette, nullptr);
    // The palette may already hold colours, so later counts are compared with this one.
    const int count = palette->GetCount();
    const OrvexGDI::CRGBColour teal(RGB(0, 128, 128), QStringLiteral("Teal"));
    PaletteAnswerScope scope(IDNO);
    ASSERT_TRUE(t.pane.PaletteColourAdd(teal));
    EXPECT_EQ(palette->GetCount(), count + 1);
    // The second attempt is refused with one message. As it is the first text recorded, the
    // successful addition before it asked nothing.
    EXPECT_FALSE(t.pane.PaletteColourAdd(teal));
    EXPECT_EQ(palette->GetCount(), count + 1);
    ASSERT_EQ(scope.answers->asked.size(), 1);
    EXPECT_EQ(scope.answers->asked[0], LoadResString(ColourPane::kColourAlreadyThere));
    EXPECT_EQ(t.UndoSteps(), 0);

    // The grid shows the palette as it is now.
    const int added = palette->FindSolidColour(teal);
    ASSERT_GE(added, 0);
    // The root holds one category, and the swatches are rows within it.
    EXPECT_EQ(t.pane.GetPaletteGrid()->GetRoot().GetCount(), 1);

    // Without Ctrl the question comes first, and No keeps the swatch.
    EXPECT_FALSE(t.pane.PaletteColourDelete(added));
    // The question names the swatch. The responder answers No, so the count stays as it was.
    EXPECT_EQ(scope.answers->asked.size(), 2);
    EXPECT_TRUE(scope.answers->asked[1].contains(QStringLiteral("Teal")));
    EXPECT_EQ(palette->GetCount(), count + 1);

    // The key is simulated for the whole program, so it is released right after the call; a later
    // deletion would otherwise skip its question.
    KeyState::SetDown(VK_CONTROL, true);
    EXPECT_TRUE(t.pane.PaletteColourDelete(added));
    KeyState::Reset();
    EXPECT_EQ(scope.answers->asked.size(), 2);
    EXPECT_EQ(palette->GetCount(), count);
    // An index beyond the end is refused and not taken for the last swatch.
    EXPECT_FALSE(t.pane.PaletteColourDelete(count + 5));
}

TEST(ColourPane, AClickedSwatchFillsTheSelectionInOneStep)
{
    ColourPaneOnProject t;
    t.AddTwoSelectedSquares();
    CFillTableBase* palette = t.project.doc.GetFillTable();
    ASSERT_NE(palette, nullptr);
    const OrvexGDI::CRGBColour olive(RGB(128, 128, 0), QStringLiteral("Olive"));
    // Adding a colour that is already there is refused, so it is added only when the palette lacks
    // it.
    if (palette->FindSolidColour(olive) < 0)
        ASSERT_TRUE(t.pane.PaletteColourAdd(olive));
    // The grid applies the click through the main window to what the active view's colour choices reach.
    t.project.view->OnActivateView(TRUE, t.project.view.get(), nullptr);
    // The route is shared by the whole program and points at this test's view, so it is cleared
    // again straight after the click.
    SetMainFrameRoute(t.project.view.get());
    // Target 1 is the first bit of the mask, the fill, which is what the checks below read.
    t.project.view->SetColourTarget(1);
    t.pane.OnUpdatePane(Broadcast::PaletteChanged, nullptr);
    const OrvexUiGdi::CGridCategoryCell* swatch = nullptr;
    // Each swatch row carries its index in the palette, so the row is found by that index and not
    // by its position in the grid.
    t.pane.GetPaletteGrid()->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
        if (!cell.IsCategory() && int(cell.GetData()) == palette->FindSolidColour(olive))
            swatch = &cell;
    });
    ASSERT_NE(swatch, nullptr);
    ClickGridCell(*t.pane.GetPaletteGrid(), swatch);
    SetMainFrameRoute(nullptr);
    EXPECT_EQ(t.UndoSteps(), 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(t.Fill(i)->GetLastColour()->GetRGB(), RGB(128, 128, 0));
}

// How many swatches the pane's grid shows once the palette change has reached it (the pane in its own window
// here is no pane of the project's dock farm, so the hint is handed on as the farm does).
int ShownSwatches(ColourPane& pane)
{
    // The first entry below the root is the category that holds the swatches. A grid without one
    // gives -1, which keeps it apart from a palette that is shown but empty and gives 0.
    pane.OnUpdatePane(Broadcast::PaletteChanged, nullptr);
    const OrvexUiGdi::CGridCategoryInfo& root = pane.GetPaletteGrid()->GetRoot();
    const auto* swatches = root.GetCount() > 0 ? dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(root.GetAt(0)) : nullptr;
    return swatches ? swatches->GetCount() : -1;
}

TEST(ColourPane, ThePackSwatchesAreEditedEvenWhileTheProjectPaletteStandsInForThem)
{
    ColourPaneOnProject t;
    CFillTableBase* projectPalette = t.project.doc.GetFillTable();
    CAssetPaletteTable* pack = GetDocumentAssetPack(t.project.doc)->GetPaletteTable();
    ASSERT_NE(projectPalette, nullptr);
    ASSERT_NE(pack, nullptr);
    // Emptied so that the project's palette stands in for the pack's swatches, and so that the
    // later counts of 1 and 2 are exact.
    pack->Clear();
    PaletteAnswerScope scope(IDOK);
    const OrvexGDI::CRGBColour teal(RGB(0, 128, 128), QStringLiteral("Teal"));
    if (projectPalette->FindSolidColour(teal) < 0)
        ASSERT_TRUE(t.pane.PaletteColourAdd(teal));
    const int projectCount = projectPalette->GetCount();

    // Empty pack swatches: the grid shows the project's palette, but an added colour goes to the pack.
    t.pane.SetPaletteIndex(ColourPane::kPackPalette);
    // The palette being edited and the one being shown differ here: edits go to the empty pack
    // while the grid has the project's swatches.
    EXPECT_EQ(t.pane.GetCurrentPalette(), pack);
    EXPECT_EQ(ShownSwatches(t.pane), projectCount);
    const OrvexGDI::CRGBColour plum(RGB(142, 69, 133), QStringLiteral("Plum"));
    ASSERT_TRUE(t.pane.PaletteColourAdd(plum));
    EXPECT_EQ(pack->GetCount(), 1);
    EXPECT_EQ(projectPalette->GetCount(), projectCount);
    EXPECT_EQ(ShownSwatches(t.pane), 1);
    // Over a pack swatch there is nothing to add to the pack.
    EXPECT_FALSE(t.pane.IsPaletteCommandEnabled(ColourPane::kPaletteAddToPack, 0));
    EXPECT_TRUE(t.pane.IsPaletteCommandEnabled(ColourPane::kPaletteEdit, 0));

    // From the project's palette: a swatch goes to the pack once; the second time the user is told.
    t.pane.SetPaletteIndex(ColourPane::kDocumentPalette);
    const int tealIndex = projectPalette->FindSolidColour(teal);
    // Cell -1 is a click beside the swatches: adding is possible there, but there is nothing to
    // delete.
    EXPECT_TRUE(t.pane.IsPaletteCommandEnabled(ColourPane::kPaletteAdd, -1));
    EXPECT_FALSE(t.pane.IsPaletteCommandEnabled(ColourPane::kPaletteDelete, -1));
    EXPECT_TRUE(t.pane.IsPaletteCommandEnabled(ColourPane::kPaletteAddToPack, tealIndex));
    // OnPaletteCommand is told the command but not the swatch, so the cell the menu was opened on
    // has to be set first.
    t.pane.SetPaletteMenuCell(tealIndex);
    t.pane.OnPaletteCommand(ColourPane::kPaletteAddToPack);
    EXPECT_EQ(pack->GetCount(), 2);
    // Counting before the second attempt shows that this attempt alone caused one more message,
    // whatever was asked earlier.
    const int asked = static_cast<int>(scope.answers->asked.size());
    t.pane.OnPaletteCommand(ColourPane::kPaletteAddToPack);
    EXPECT_EQ(pack->GetCount(), 2);
    ASSERT_EQ(static_cast<int>(scope.answers->asked.size()), asked + 1);
    EXPECT_EQ(scope.answers->asked.back(), LoadResString(ColourPane::kColourAlreadyThere));

    // Palettes changing in the pack bring its swatches into the grid; Ctrl+Delete takes one out of the pack.
    CAssetsChangedHint changed(AssetType::Palette, false, false, true);
    // The pane is on the project's palette when the hint arrives and moves to the pack's by
    // itself.
    t.pane.OnUpdatePane(Broadcast::AssetsChanged, &changed);
    EXPECT_EQ(t.pane.GetPaletteIndex(), ColourPane::kPackPalette);
    KeyState::SetDown(VK_CONTROL, true);
    EXPECT_TRUE(t.pane.PaletteColourDelete(0));
    KeyState::Reset();
    EXPECT_EQ(pack->GetCount(), 1);
    EXPECT_EQ(ShownSwatches(t.pane), 1);
    EXPECT_EQ(t.UndoSteps(), 0);
}

TEST(ColourPane, PalettesAreFoundByWhatTheyAre)
{
    ColourPaneOnProject t;
    t.pane.SelectPalette(GetDocumentAssetPack(t.project.doc)->GetPaletteTable());
    EXPECT_EQ(t.pane.GetPaletteIndex(), ColourPane::kPackPalette);
    // This table belongs to no palette list and shares no name with one, so the pane falls back to
    // the project's palette.
    CFillTable stranger;
    stranger.SetTableName(QStringLiteral("No Palette Has This Name"), false);
    t.pane.SelectPalette(&stranger);
    EXPECT_EQ(t.pane.GetPaletteIndex(), ColourPane::kDocumentPalette);
    AppFillTables& tables = AppFillTables::Instance();
    if (tables.GetTableCount() > 0) {
        t.pane.SelectPalette(tables.GetTable(tables.GetTableCount() - 1));
        // Application palettes follow the fixed entries, so the last one has the index of the
        // first plus their number less one.
        EXPECT_EQ(t.pane.GetPaletteIndex(), ColourPane::kFirstAppPalette + static_cast<int>(tables.GetTableCount()) - 1);
        EXPECT_EQ(t.pane.GetCurrentPalette(), tables.GetTable(tables.GetTableCount() - 1));
    }
    // An application palette that is gone shows nothing rather than failing.
    t.pane.SetPaletteIndex(ColourPane::kFirstAppPalette + 10000);
    EXPECT_EQ(t.pane.GetCurrentPalette(), nullptr);
    // The category is still there but empty, hence 0 and not -1.
    EXPECT_EQ(ShownSwatches(t.pane), 0);
}

// "More..." runs the designer on the pane's palette; the palette chosen there is the one shown after OK.
TEST(ColourPane, MoreOpensTheDesignerAndShowsThePaletteChosenThere)
{
    ColourPaneOnProject t;
    ASSERT_NE(t.pane.GetMoreButton(), nullptr);
    CAssetPaletteTable* pack = GetDocumentAssetPack(t.project.doc)->GetPaletteTable();
    // Emptied so that the five swatches counted at the end are those of the one range added below.
    pack->Clear();
    int ranges = 0;
    // The click runs the dialog to its end before it returns, so the hook has to do the whole of
    // the user's part: choose a palette, add a range and press OK. An ASSERT in it leaves the hook
    // but not the test, which is why the runs are counted and checked afterwards.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* designer = dynamic_cast<ColourPaletteDesigner*>(&dialog);
        ASSERT_NE(designer, nullptr);
        EXPECT_EQ(designer->GetPalette(), t.project.doc.GetFillTable());
        designer->SelectPaletteEntry(1);
        ASSERT_EQ(designer->GetPalette(), pack);
        designer->AddRange();
        ++ranges;
        dialog.OnOK();
    });
    t.pane.GetMoreButton()->click();
    // The earlier hook is put back before the checks, since it captures locals of this test.
    CDialog::SetModalHook(previous);
    EXPECT_EQ(ranges, 1);
    EXPECT_EQ(pack->GetCount(), 5);
    EXPECT_EQ(t.pane.GetPaletteIndex(), ColourPane::kPackPalette);
    EXPECT_EQ(ShownSwatches(t.pane), 5);
}

// The eyedropper dragged out of its button picks what lies under the pointer; the picked-colour button then
// fills the selection with it in one step. A press that never leaves the button picks nothing.
TEST(ColourPane, TheEyedropperPicksAColourThatThePickedButtonApplies)
{
    ColourPaneOnProject t;
    t.AddTwoSelectedSquares();
    // In place of the screen the picker gets one plain colour, whatever area it asks for, so the
    // result does not depend on the exact point.
    CColourPicker::SetScreenSource([](const QRect& area, bool) {
        QImage block(area.size(), QImage::Format_RGB32);
        block.fill(QColor(10, 200, 30));
        return block;
    });
    VNColourPickerCtrl* picker = t.pane.GetColourPicker();
    ASSERT_NE(picker, nullptr);
    // The global position is worked out from the local one so that both name the same point. The
    // left button is the one the event is about, while the last argument says which are held,
    // which on release is none.
    const auto send = [picker](QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(local), QPointF(picker->mapToGlobal(local)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(picker, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    // The point (8, 8) is still inside the button, so nothing may be picked yet; (200, 120)
    // further down lies outside.
    send(QEvent::MouseMove, QPoint(8, 8), Qt::LeftButton);
    EXPECT_FALSE(t.pane.HasPickedColour());
    send(QEvent::MouseMove, QPoint(200, 120), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(200, 120), Qt::NoButton);
    // The screen source is static and would otherwise stay in force for later tests.
    CColourPicker::SetScreenSource(nullptr);
    ASSERT_TRUE(t.pane.HasPickedColour());
    EXPECT_EQ(t.pane.GetPickedColour(), RGB(10, 200, 30));
    EXPECT_FALSE(picker->IsPicking());

    t.pane.GetPickedColourButton()->click();
    EXPECT_EQ(t.UndoSteps(), 1);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(t.Fill(i), nullptr);
        ASSERT_NE(t.Fill(i)->GetLastColour(), nullptr);
        EXPECT_EQ(t.Fill(i)->GetLastColour()->GetRGB(), RGB(10, 200, 30));
    }
}

// The colour picker tool's gradient waits in the picked button and a click gives it to both squares as one step;
// a colour picked after it takes its place.
TEST(ColourPane, APickedGradientWaitsInThePickedButtonUntilAColourReplacesIt)
{
    ColourPaneOnProject t;
    t.AddTwoSelectedSquares();
    OrvexGDI::CFillLinear ramp;
    // The ramp runs from blue at position 0 to yellow at 10000.
    ColourIntPairs keys;
    keys.Add(OrvexGDI::CRGBColour(RGB(0, 0, 255)), 0);
    keys.Add(OrvexGDI::CRGBColour(RGB(255, 255, 0)), 10000);
    ramp.SetColourIntPairs(keys);
    CColourPickerHint gradient(CColourPickerHint::kGradient);
    gradient.SetFill(&ramp);
    t.pane.OnUpdatePane(Broadcast::ColourPickerChanged, &gradient);
    ASSERT_NE(t.pane.GetPickedGradient(), nullptr);
    // A gradient and a colour exclude each other in the picked button: with the gradient waiting
    // there is no picked colour, and after the second hint it is the other way round.
    EXPECT_FALSE(t.pane.HasPickedColour());
    EXPECT_TRUE(t.pane.GetPickedColourButton()->isEnabled());

    // The click hands the waiting gradient to both squares, and the fills are then recognised by
    // their type, since they were solid before.
    t.pane.GetPickedColourButton()->click();
    EXPECT_EQ(t.UndoSteps(), 1);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(dynamic_cast<const OrvexGDI::CFillLinear*>(t.Fill(i)), nullptr);

    const OrvexGDI::CRGBColour green(RGB(0, 160, 0));
    CColourPickerHint colour(CColourPickerHint::kColour);
    colour.SetColour(&green);
    t.pane.OnUpdatePane(Broadcast::ColourPickerChanged, &colour);
    EXPECT_EQ(t.pane.GetPickedGradient(), nullptr);
    ASSERT_TRUE(t.pane.HasPickedColour());
    EXPECT_EQ(t.pane.GetPickedColour(), RGB(0, 160, 0));
}

} // namespace
