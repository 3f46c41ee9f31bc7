// The fill and transparency editors, run as a person would: what is set in each editor's controls is what the
// fill it hands back on OK holds, and the given fill is never touched.
#include "controls/GradientBar.h"
#include "controls/GradientSliderCtrl.h"
#include "controls/GradientStopsModel.h"
#include "controls/TintEditSpinCtrl.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/ThreeAndFourColourDlgs.h"
#include "dialogs/TransparencySolidEditorDlg.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyThreePoint.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the dialog with edit done in place of the user, then OK.
template <class Dialog>
int RunFillEditor(Dialog& dialog, const std::function<void(Dialog&)>& edit)
{
    // DoModal hands the running dialog to this hook, which edits it and then presses OK, so edit
    // must not close the dialog itself. An ASSERT that fails inside edit leaves edit alone, and
    // OnOK still runs. The cast is to a reference, so a dialog of another type would throw
    // std::bad_cast. Capturing edit by reference is fine because DoModal finishes, and the
    // previous hook is put back, before this function returns.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&edit](CDialog& running) {
        auto& editor = dynamic_cast<Dialog&>(running);
        edit(editor);
        editor.OnOK();
    });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// Reads a stop's colour with GetRGB rather than GetUntintedRGB. The fill must be a gradient, or
// the cast throws; the gradient transparencies tested here qualify too. The stop counts from 0 and
// must exist.
COLORREF StopColour(const OrvexGDI::CFill& fill, int stop)
{
    const auto& gradient = dynamic_cast<const OrvexGDI::CFillGradient&>(fill);
    return gradient.GetColourIntPairs()[stop].GetColour().GetRGB();
}

// A transparency level is kept as a grey from 0 to 255, so one byte of the colour is enough to
// read it.
int StopLevel(const OrvexGDI::CFill& fill, int stop)
{
    return int(StopColour(fill, stop) & 0xFF);
}

} // namespace

TEST(FillEditors, TheGradientEditorHandsBackTheEditedStopsAndTintOnAFreshFill)
{
    OrvexGDI::CFillLinear given;
    // The alpha is not touched by the edits below, so finding 90 in the result shows that the
    // editor carries over what it does not edit.
    given.SetAlpha(90);
    // A copy taken before the dialog sees the fill, to compare with at the end.
    const std::unique_ptr<OrvexGDI::CFill> before = given.Clone();
    CGradientFillDlg dialog(nullptr, given);
    // The dialog type is spelled out because a lambda cannot be used to deduce the parameter of a
    // std::function.
    ASSERT_EQ(RunFillEditor<CGradientFillDlg>(dialog, [](CGradientFillDlg& d) {
                  // The colour button shows the first stop when the editor opens.
                  ASSERT_NE(d.GetColourButton(), nullptr);
                  EXPECT_EQ(d.GetColourButton()->GetColour(), d.GetModel().GetStop(0).GetColour().GetUntintedRGB());
                  // Positions run from 0 to 10000, so 5000 is the middle. The added stop becomes
                  // the current one, which is why the next call colours it and the result has that
                  // colour at index 1.
                  d.GetModel().AddStopAt(0, 5000);
                  d.GetModel().SetCurrentStopColour(0, OrvexGDI::CRGBColour(RGB(10, 200, 30)));
                  EXPECT_EQ(d.GetColourButton()->GetColour(), RGB(10, 200, 30));
                  // Typed into the stop tint field and left.
                  d.GetStopTintField().GetEdit()->setText(QStringLiteral("+80%"));
                  // Setting the text is not enough: the tint is taken when the field loses the
                  // focus.
                  d.GetStopTintField().OnFocusLost();
                  d.GetFillTintField().GetEdit()->setText(QStringLiteral("+50%"));
                  d.GetFillTintField().OnFocusLost();
              }),
              IDOK);
    const std::unique_ptr<OrvexGDI::CFill> result = dialog.GetResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetFillType(), OrvexGDI::CFill::TypeLinear);
    const auto& stops = dynamic_cast<const OrvexGDI::CFillGradient&>(*result).GetColourIntPairs();
    ASSERT_EQ(stops.GetCount(), 3);
    EXPECT_EQ(stops[1].GetPos(), 5000);
    EXPECT_EQ(stops[1].GetColour().GetUntintedRGB(), RGB(10, 200, 30));
    // The typed percentage is turned round on its way in: "+80%" is kept as 100 - 80 = 20. The
    // fill tint of "+50%" becomes 50 by the same sum.
    EXPECT_EQ(stops[1].GetColour().GetTint(), 20);
    EXPECT_EQ(result->GetShade(), 50);
    EXPECT_EQ(result->GetAlpha(), 90);
    EXPECT_TRUE(given == *before);
}

TEST(FillEditors, TheEditorsFieldsSetWhatTheirFillsKeep)
{
    // Each row makes its own fill and dialog in run, which returns the edited fill, and check then
    // examines it. The functions hide the dialog types, so that one loop can handle them.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<OrvexGDI::CFill>()> run;
        std::function<void(const OrvexGDI::CFill&)> check;
    };
    const Case kCases[] = {
        {"plasma grain, seed and size; a grain out of range is refused",
         [] {
             OrvexGDI::CFillFractal given;
             CPlasmaFillDlg dialog(nullptr, given);
             RunFillEditor<CPlasmaFillDlg>(dialog, [](CPlasmaFillDlg& d) {
                 auto* grain = qobject_cast<QSpinBox*>(d.GetDlgItem(CPlasmaDlgBase::kGrainId));
                 ASSERT_NE(grain, nullptr);
                 grain->setValue(40);
                 // QSpinBox holds a value to its range, so 150 ends as the maximum of 100, not as
                 // the 40 set before it; check expects 100.
                 grain->setValue(150);
                 qobject_cast<QSpinBox*>(d.GetDlgItem(CPlasmaDlgBase::kSeedId))->setValue(7);
                 qobject_cast<QSpinBox*>(d.GetDlgItem(CPlasmaDlgBase::kSizeId))->setValue(256);
                 // A click toggles the box, so this relies on a fresh plasma fill having it off.
                 qobject_cast<QAbstractButton*>(d.GetDlgItem(CPlasmaDlgBase::kTileInvertedId))->click();
             });
             return dialog.GetResult();
         },
         [](const OrvexGDI::CFill& fill) {
             const auto& plasma = dynamic_cast<const OrvexGDI::CFillFractal&>(fill);
             EXPECT_EQ(plasma.GetGrain(), 100);
             EXPECT_EQ(plasma.GetSeed(), 7);
             EXPECT_EQ(plasma.GetResolution(), 256);
             EXPECT_TRUE(plasma.GetTileInverted());
         }},
        {"gradient transparency: 50 % in the field is grey 128 on the slider",
         [] {
             OrvexGDI::CTransparencyLinear given;
             CGradientTranspDlg dialog(nullptr, given);
             RunFillEditor<CGradientTranspDlg>(dialog, [](CGradientTranspDlg& d) {
                 // Half of 255 is 127.5, which rounds up to 128.
                 qobject_cast<QSpinBox*>(d.GetDlgItem(CGradientTranspDlg::kLevelPercentId))->setValue(50);
                 EXPECT_EQ(qobject_cast<QSlider*>(d.GetDlgItem(CGradientTranspDlg::kLevelSliderId))->value(), 128);
                 // The percent field and the slider act on the current stop, so the second stop is
                 // chosen before its level is set. This half goes the other way, from slider to
                 // percent: 255 gives 100.
                 d.GetModel().SelectStop(0, 1);
                 qobject_cast<QSlider*>(d.GetDlgItem(CGradientTranspDlg::kLevelSliderId))->setValue(255);
                 EXPECT_EQ(qobject_cast<QSpinBox*>(d.GetDlgItem(CGradientTranspDlg::kLevelPercentId))->value(), 100);
             });
             return dialog.GetResult();
         },
         [](const OrvexGDI::CFill& fill) {
             EXPECT_TRUE(fill.IsTransparency());
             EXPECT_EQ(StopLevel(fill, 0), 128);
             EXPECT_EQ(StopLevel(fill, 1), 255);
         }},
        {"plasma transparency levels",
         [] {
             OrvexGDI::CTransparencyFractal given;
             CPlasmaTranspDlg dialog(nullptr, given);
             RunFillEditor<CPlasmaTranspDlg>(dialog, [](CPlasmaTranspDlg& d) {
                 // The slider works in levels from 0 to 255, so 64 is stored as it stands, with no
                 // percentage to round.
                 qobject_cast<QSlider*>(d.GetDlgItem(CPlasmaTranspDlg::kLevelSliderId))->setValue(64);
             });
             return dialog.GetResult();
         },
         [](const OrvexGDI::CFill& fill) { EXPECT_EQ(StopLevel(fill, 0), 64); }},
        {"three-colour corner colour tint and fill tint",
         [] {
             OrvexGDI::CFillThreeColour given;
             CThreeAndFourColourFillDlg dialog(given);
             RunFillEditor<CThreeAndFourColourFillDlg>(dialog, [](CThreeAndFourColourFillDlg& d) {
                 // The same dialog class serves three and four corners; here the given fill has
                 // three.
                 EXPECT_EQ(d.GetCornerCount(), 3);
                 // The third corner stands where the fourth would.
                 const QWidget* third = d.GetDlgItem(CThreeAndFourColourFillDlg::kColourIds[2]);
                 ASSERT_NE(third, nullptr);
                 EXPECT_EQ(third->pos(), QPoint(300, 160));
                 // Corners count from 0, so this is the second one.
                 d.SetCornerColour(1, OrvexGDI::CRGBColour(RGB(0, 0, 250)));
                 // This takes the tint in the form the fill keeps, so -20 comes back as -20,
                 // unlike the text typed into a tint field.
                 d.SetCornerTint(2, -20);
                 d.SetFillTint(30);
             });
             return dialog.GetResult();
         },
         [](const OrvexGDI::CFill& fill) {
             EXPECT_EQ(StopColour(fill, 1), RGB(0, 0, 250));
             EXPECT_EQ(dynamic_cast<const OrvexGDI::CFillGradient&>(fill).GetColourIntPairs()[2].GetColour().GetTint(), -20);
             EXPECT_EQ(fill.GetShade(), 30);
         }},
        {"three-point transparency corner percent",
         [] {
             OrvexGDI::CTransparencyThreePoint given;
             CThreeAndFourColourTranspDlg dialog(given);
             RunFillEditor<CThreeAndFourColourTranspDlg>(dialog, [](CThreeAndFourColourTranspDlg& d) {
                 // The corner's 50 % becomes level 128, as in the gradient transparency row.
                 qobject_cast<QSpinBox*>(d.GetDlgItem(CThreeAndFourColourTranspDlg::kLevelIds[0]))->setValue(50);
             });
             return dialog.GetResult();
         },
         [](const OrvexGDI::CFill& fill) { EXPECT_EQ(StopLevel(fill, 0), 128); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<OrvexGDI::CFill> result = c.run();
        // This stops the test before check would dereference a null result.
        ASSERT_NE(result, nullptr);
        c.check(*result);
    }
}

TEST(FillEditors, TheSolidTransparencyEditorKeepsItsPercentWithinZeroToAHundred)
{
    struct Case {
        int percent;
        int shownPercent;
        int level;
    };
    // Each row has the percentage set, the one shown and the level stored. The percentage is first
    // held to 0 to 100 and then scaled by 255: 50 gives 127.5, rounded to 128, while 999 counts as
    // 100 and -5 as 0.
    const Case kCases[] = {{50, 50, 128}, {0, 0, 0}, {100, 100, 255}, {999, 100, 255}, {-5, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.percent);
        const OrvexGDI::CTransparencyFlat given(64);
        CTransparencySolidEditorDlg dialog(given);
        // Level 64 is 64 * 100 / 255, about 25.1, and reads as 25 even before the window opens.
        EXPECT_EQ(dialog.GetPercent(), 25);
        RunFillEditor<CTransparencySolidEditorDlg>(dialog, [&c](CTransparencySolidEditorDlg& d) {
            d.SetPercent(c.percent);
            // This slider runs in percent, unlike the level slider of the gradient transparency
            // editor, which runs to 255.
            EXPECT_EQ(qobject_cast<QSlider*>(d.GetDlgItem(CTransparencySolidEditorDlg::kSliderId))->value(), c.shownPercent);
        });
        EXPECT_EQ(dialog.GetPercent(), c.shownPercent);
        EXPECT_EQ(dialog.GetResult().GetLevel(), c.level);
    }
}

TEST(FillEditors, TheGradientEditorsColourBarsFollowTheCurrentSegmentAndTheLevelSlidersShowARamp)
{
    struct Case {
        const char* name;
        bool transparency;
    };
    for (const Case& c : {Case{"fill", false}, Case{"transparency", true}}) {
        SCOPED_TRACE(c.name);
        OrvexGDI::CFillLinear fill;
        OrvexGDI::CTransparencyLinear transparency;
        // Written against the base class, so that the fill editor and the transparency editor go
        // through the same steps.
        const auto check = [&c](CGradientDlgBase& d) {
            CGradientBar* x = d.GetColourBarX();
            CGradientBar* y = d.GetColourBarY();
            ASSERT_NE(x, nullptr);
            ASSERT_NE(y, nullptr);
            EXPECT_EQ(d.GetDlgItem(CGradientDlgBase::kColourBarXId), x);
            EXPECT_FALSE(x->IsVertical());
            EXPECT_TRUE(y->IsVertical());
            EXPECT_EQ(x->IsTransparency(), c.transparency);
            EXPECT_EQ(y->IsTransparency(), c.transparency);
            ASSERT_NE(x->GetGradient(), nullptr);
            // From and To mark the current segment as fractions of the whole gradient: a stop's
            // position divided by 10000. With two stops that is the full length.
            EXPECT_DOUBLE_EQ(x->GetFrom(), 0.0);
            EXPECT_DOUBLE_EQ(x->GetTo(), 1.0);
            // A stop added half-way and then the last one chosen: the segment is the second half.
            d.GetModel().AddStopAt(0, 5000);
            // No segment follows the last stop, so the one before it is used: from 5000 to 10000,
            // or 0.5 to 1.
            d.GetModel().SelectStop(0, 2);
            EXPECT_DOUBLE_EQ(x->GetFrom(), 0.5);
            EXPECT_DOUBLE_EQ(x->GetTo(), 1.0);
            // The horizontal bar holds the whole gradient with its three stops, while the vertical
            // one holds two colours, the second being the current stop's.
            EXPECT_EQ(x->GetGradient()->GetCount(), 3);
            ASSERT_NE(y->GetGradient(), nullptr);
            ASSERT_EQ(y->GetGradient()->GetCount(), 2);
            EXPECT_EQ((*y->GetGradient())[1].GetColour().GetRGB(), d.GetModel().GetStop(2).GetColour().GetRGB());
            // A stop moved moves the section with it.
            d.GetModel().SelectStop(0, 1);
            // Stop 1 now starts the current segment, so moving it to 2500 moves From to 0.25.
            d.GetModel().MoveCurrentStop(0, 2500);
            EXPECT_DOUBLE_EQ(x->GetFrom(), 0.25);
            if (c.transparency) {
                auto* slider = dynamic_cast<CGradientSliderCtrl*>(d.GetDlgItem(CGradientTranspDlg::kLevelSliderId));
                ASSERT_NE(slider, nullptr);
                EXPECT_NE(slider->GetGradient(), nullptr);
                // The slider's top is the highest level, 255, not 100 percent.
                EXPECT_EQ(slider->maximum(), 255);
            }
        };
        if (c.transparency) {
            CGradientTranspDlg dialog(nullptr, transparency);
            RunFillEditor<CGradientTranspDlg>(dialog, [&check](CGradientTranspDlg& d) { check(d); });
        } else {
            CGradientFillDlg dialog(nullptr, fill);
            RunFillEditor<CGradientFillDlg>(dialog, [&check](CGradientFillDlg& d) { check(d); });
        }
    }

    // The flat transparency editor's slider shows the ramp too and still sets the percent.
    OrvexGDI::CTransparencyFlat flat;
    CTransparencySolidEditorDlg dialog(flat);
    RunFillEditor<CTransparencySolidEditorDlg>(dialog, [](CTransparencySolidEditorDlg& d) {
        auto* slider = dynamic_cast<CGradientSliderCtrl*>(d.GetDlgItem(CTransparencySolidEditorDlg::kSliderId));
        ASSERT_NE(slider, nullptr);
        EXPECT_NE(slider->GetGradient(), nullptr);
        slider->setValue(40);
        // The slider's value is itself the percentage here, so 40 is 40.
        EXPECT_EQ(d.GetPercent(), 40);
    });
}

TEST(FillEditors, TheGraphAndItsReadyMadeCurvesShapeTheCurrentSegment)
{
    OrvexGDI::CFillLinear given;
    // The default stops are replaced by black at 0 and white at 10000, so an even blend has a grey
    // of position * 255 / 10000, and each expected grey below can be worked out by hand.
    given.Clear();
    given.Add(OrvexGDI::CRGBColour(RGB(0, 0, 0)), 0);
    given.Add(OrvexGDI::CRGBColour(RGB(255, 255, 255)), 10000);
    CGradientFillDlg dialog(nullptr, given);
    ASSERT_EQ(RunFillEditor<CGradientFillDlg>(dialog, [](CGradientFillDlg& d) {
                  auto* straight = qobject_cast<QAbstractButton*>(d.GetDlgItem(CGradientDlgBase::kStraightId));
                  auto* presets = qobject_cast<QComboBox*>(d.GetDlgItem(CGradientDlgBase::kPresetsId));
                  OrvexUiGdi::CProfileWnd* graph = d.GetGraph();
                  ASSERT_TRUE(straight && presets && graph);
                  EXPECT_EQ(presets->count(), CGradientDlgBase::kPresetCount);
                  EXPECT_FALSE(straight->isChecked());
                  // Red, green and blue are equal between black and white, so the low byte gives
                  // the grey.
                  const auto grey = [&d](int position) { return int(d.GetModel().MakeColourAt(position)->GetRGB() & 0xFF); };
                  // A quarter of 255 is 63.75, rounded to 64.
                  EXPECT_EQ(grey(2500), 64);

                  // (0, 0), (0.25, 0.5), (1, 1): half the way to white a quarter along.
                  emit presets->activated(3);
                  EXPECT_FALSE(straight->isChecked());
                  // The curve turns 0.25 into 0.5, and half of 255 is 127.5. The tolerance leaves
                  // room for the way the curve is worked out.
                  EXPECT_NEAR(grey(2500), 128, 2);
                  EXPECT_EQ(graph->GetCurveOrDiagonal(), CGradientDlgBase::PresetCurve(3));

                  // Straight keeps the curve for later but blends evenly, and the graph cannot be edited meanwhile.
                  straight->click();
                  EXPECT_EQ(grey(2500), 64);
                  EXPECT_FALSE(graph->isEnabled());
                  // A second click clears the box, and the curve that was set aside shapes the
                  // blend again.
                  straight->click();
                  EXPECT_NEAR(grey(2500), 128, 2);
                  EXPECT_TRUE(graph->isEnabled());

                  // Choosing preset 0 checks the Straight box, and choosing a curved preset clears
                  // it again.
                  emit presets->activated(0);
                  EXPECT_TRUE(straight->isChecked());
                  emit presets->activated(4);
                  EXPECT_FALSE(straight->isChecked());

                  // The last stop's segment is the one before it: the graph shows and edits that one.
                  d.GetModel().SelectStop(0, 1);
                  EXPECT_EQ(graph->GetCurveOrDiagonal(), CGradientDlgBase::PresetCurve(4));
                  straight->click();
                  // The segment's shape belongs to the stop that starts it. With the last stop
                  // current, the click therefore changes stop 0.
                  EXPECT_TRUE(d.GetModel().GetStop(0).IsStraight());
                  // Straight is switched off again so that the graph can be edited and the curve
                  // is in force for the drag and for the result.
                  straight->click();

                  // A node dragged into the graph bends the segment through it.
                  graph->resize(150, 100);
                  // The point is converted after the resize, because its place in the window
                  // depends on the graph's size.
                  const QPointF at = graph->ToWindow({0.75, 0.95});
                  // A press and a release at the same spot are enough to add the node. Qt reports
                  // the buttons still held, so the release carries none.
                  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                      QMouseEvent event(type, at, graph->mapToGlobal(at), Qt::LeftButton,
                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
                      QApplication::sendEvent(graph, &event);
                  }
                  // 0.95 of 255 is about 242. A mouse position in a graph this small is coarse,
                  // hence the tolerance.
                  EXPECT_NEAR(grey(7500), 242, 6);
              }),
              IDOK);
    const std::unique_ptr<OrvexGDI::CFill> result = dialog.GetResult();
    const auto& stops = dynamic_cast<const OrvexGDI::CFillGradient&>(*result).GetColourIntPairs();
    ASSERT_NE(stops[0].GetCurve(), nullptr);
    EXPECT_FALSE(stops[0].IsStraight());
    // The result keeps the dragged node on the first stop: three quarters along, the blend is
    // about 0.95.
    EXPECT_NEAR(stops[0].ShapeBlend(0.75), 0.95, 0.03);
    // The given fill still has no curve, so the editor worked on a copy.
    EXPECT_EQ(dynamic_cast<const OrvexGDI::CFillGradient&>(given).GetColourIntPairs()[0].GetCurve(), nullptr);
}

namespace {

// A picture of three pixels in a row: black, mid grey and white. Its two ends correspond to the
// first and last recolouring keys, which makes the drawn result easy to check.
CPtr<OrvexGDI::CLtBitmap> GreyRamp()
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(128, 128, 128));
    image.setPixel(2, 0, qRgb(255, 255, 255));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

// Uses isHidden rather than isVisible, because isVisible is also false while a parent window is
// not on the screen. A control that does not exist counts as not shown.
bool Shown(CDialog& dialog, int id)
{
    const QWidget* box = dialog.GetDlgItem(id);
    return box && !box->isHidden();
}

} // namespace

// The fill editor on a picture fill edits its recolouring colours: a picture never recoloured starts from black
// to white with "Recolour" off, an edited stop turns it on, and the result is the same picture with the keys and
// the tiling chosen; with "Recolour" cleared again the picture comes back as it is. A gradient hides both boxes.
TEST(FillEditors, TheFillEditorRecoloursAPictureFillAndKeepsItsPicture)
{
    OrvexGDI::CFillBitmap given;
    given.SetBitmapForFill(GreyRamp());
    // The edits below leave the alpha alone, so it has to come through to the result as 200.
    given.SetAlpha(200);
    CGradientFillDlg dialog(nullptr, given);
    ASSERT_EQ(RunFillEditor<CGradientFillDlg>(dialog, [](CGradientFillDlg& d) {
                  ASSERT_TRUE(Shown(d, CStopsDlgBase::kRecolourId));
                  ASSERT_TRUE(Shown(d, CStopsDlgBase::kTileInvertedId));
                  EXPECT_FALSE(d.IsDlgButtonChecked(CStopsDlgBase::kRecolourId));
                  ASSERT_EQ(d.GetModel().GetStopCount(), 2);
                  EXPECT_EQ(d.GetModel().GetStop(0).GetColour().GetRGB(), RGB(0, 0, 0));
                  EXPECT_EQ(d.GetModel().GetStop(1).GetColour().GetRGB(), RGB(255, 255, 255));
                  // The stop at index 1, the white end, becomes current, so the red set next
                  // replaces white and leaves black alone.
                  d.GetModel().SelectStop(0, 1);
                  d.GetModel().SetCurrentStopColour(CGradientFillDlg::kColourId, OrvexGDI::CRGBColour(RGB(250, 0, 0)));
                  EXPECT_TRUE(d.IsDlgButtonChecked(CStopsDlgBase::kRecolourId)) << "an edited stop recolours";
                  // The box starts cleared for this fill, so one click turns the inverted tiling
                  // on.
                  qobject_cast<QAbstractButton*>(d.GetDlgItem(CStopsDlgBase::kTileInvertedId))->click();
              }),
              IDOK);
    const std::unique_ptr<OrvexGDI::CFill> result = dialog.GetResult();
    const auto* picture = dynamic_cast<const OrvexGDI::CFillBitmap*>(result.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBitmapForFill(), given.GetBitmapForFill()) << "the same picture";
    EXPECT_EQ(picture->GetAlpha(), 200);
    EXPECT_TRUE(picture->WantInvertedTiling());
    ASSERT_NE(picture->GetGradientRecolour(), nullptr);
    const ColourIntPairs& keys = *picture->GetGradientRecolour();
    // The two stops of the editor have become the two recolouring keys.
    ASSERT_EQ(keys.GetCount(), 2);
    EXPECT_EQ(keys[1].GetColour().GetRGB(), RGB(250, 0, 0));
    EXPECT_EQ(given.GetGradientRecolour(), nullptr) << "the given fill is untouched";
    // Drawn: the white pixel takes the new key's colour, the black one stays black.
    auto drawn = std::unique_ptr<OrvexGDI::CFillBitmap>(static_cast<OrvexGDI::CFillBitmap*>(picture->Clone().release()));
    // This must come before GetCachedBitmap, which hands out the picture drawn with the keys. It
    // runs on a clone because picture is const.
    drawn->UpdateCache();
    ASSERT_TRUE(drawn->GetCachedBitmap());
    const QImage pixels = drawn->GetCachedBitmap()->ToImage().convertToFormat(QImage::Format_ARGB32);
    // The mask drops the alpha byte, so that just the colour is compared. QImage pixels keep red
    // in the high colour byte, which is why qRgb is used here and not RGB.
    EXPECT_EQ(pixels.pixel(2, 0) & 0xFFFFFF, qRgb(250, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(pixels.pixel(0, 0) & 0xFFFFFF, 0u);

    // Opened again on the recoloured fill: its keys are the stops, and "Recolour" cleared gives the picture back.
    CGradientFillDlg again(nullptr, *picture);
    ASSERT_EQ(RunFillEditor<CGradientFillDlg>(again, [](CGradientFillDlg& d) {
                  EXPECT_TRUE(d.IsDlgButtonChecked(CStopsDlgBase::kRecolourId));
                  EXPECT_TRUE(d.IsDlgButtonChecked(CStopsDlgBase::kTileInvertedId));
                  EXPECT_EQ(d.GetModel().GetStop(1).GetColour().GetRGB(), RGB(250, 0, 0));
                  // The box is checked when the editor opens on a recoloured fill, so this click
                  // clears it.
                  qobject_cast<QAbstractButton*>(d.GetDlgItem(CStopsDlgBase::kRecolourId))->click();
              }),
              IDOK);
    const std::unique_ptr<OrvexGDI::CFill> plain = again.GetResult();
    const auto* unrecoloured = dynamic_cast<const OrvexGDI::CFillBitmap*>(plain.get());
    ASSERT_NE(unrecoloured, nullptr);
    // With the box cleared the result has no keys at all, even though the editor still had stops,
    // and its picture is the one first given.
    EXPECT_EQ(unrecoloured->GetGradientRecolour(), nullptr);
    EXPECT_EQ(unrecoloured->GetBitmapForFill(), given.GetBitmapForFill());

    OrvexGDI::CFillLinear gradient;
    CGradientFillDlg gradientEditor(nullptr, gradient);
    // An ordinary gradient has no picture to recolour or tile, so the two boxes checked for above
    // must be hidden here.
    RunFillEditor<CGradientFillDlg>(gradientEditor, [](CGradientFillDlg& d) {
        EXPECT_FALSE(Shown(d, CStopsDlgBase::kRecolourId));
        EXPECT_FALSE(Shown(d, CStopsDlgBase::kTileInvertedId));
    });
}
