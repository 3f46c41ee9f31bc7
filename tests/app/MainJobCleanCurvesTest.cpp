// Clean Curves in the real main window: a line of seven nodes in a row drawn with the straight line tool comes
// out of Tools > Clean Curves with fewer nodes as one step that Ctrl+Z takes back; the pen tool's bar offers the
// same clean-up on a slider, whose release cleans at the value it shows and keeps that value.
#include "MainJobGestures.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "controls/XtpPopupSliderButton.h"
#include "controls/XtpSlider.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/XTPCommandBars.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCleanCurvesCommand = 32846;
constexpr int kPointerTool = 32786;

O2DCurve OnlyCurveOf(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    const CPtr<CLayer> layer = spread ? spread->GetCurrentLayer() : nullptr;
    if (!layer || layer->GetObjectCount() != 1)
        return O2DCurve();
    const CPtr<CPolyCurveDo> object = layer->GetObject(0).Cast<CPolyCurveDo>();
    return object && object->GetPolyCurve()->GetSize() == 1 ? object->GetPolyCurve()->GetAt(0) : O2DCurve();
}

void SlideTo(XtpSlider& slider, int x)
{
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(x, 8), slider.mapToGlobal(QPointF(x, 8)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&slider, &event);
    }
    mainjob::Gestures::Settle();
}

} // namespace

TEST(MainJob, CleanCurvesFromTheMenuAndFromTheBarsSliderIsOneStepEach)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    CPreferences* preferences = CPreferences::Instance();
    const int storedBefore = preferences->GetCleanSmoothness();
    preferences->SetCleanSmoothness(50);

    // Six short segments in a row, each drawn on from the end of the last.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Straight Line"}));
    for (int i = 0; i < 6; ++i)
        person.DragOnPage(person.OnPage(0.2 + 0.1 * i, 0.4), person.OnPage(0.3 + 0.1 * i, 0.4));
    const O2DCurve drawn = OnlyCurveOf(project);
    ASSERT_EQ(drawn.GetPointCount(), 7);

    ASSERT_TRUE(person.ClickToolbarButton(kPointerTool));
    person.ClickOnPage(person.OnPage(0.45, 0.4));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Clean Curves..."}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Clean Curves..."}));
    const O2DCurve cleaned = OnlyCurveOf(project);
    EXPECT_GT(cleaned.GetPointCount(), 1);
    EXPECT_LT(cleaned.GetPointCount(), drawn.GetPointCount());
    EXPECT_EQ(cleaned.GetFirstPoint(), drawn.GetFirstPoint());
    EXPECT_EQ(cleaned.GetLastPoint(), drawn.GetLastPoint());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(OnlyCurveOf(project) == drawn) << "the clean-up is one step";

    // The pen's bar: its slider shows the stored smoothness; released at the far end it cleans at 100.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pen"}));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    auto* button = dynamic_cast<XtpPopupSliderButton*>(
        app.GetMainFrame()->GetCommandBars()->FindControl(xtpControlError, kCleanCurvesCommand));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetEnabled());
    EXPECT_EQ(button->GetValue(), 50);
    button->OpenSlider();
    ASSERT_TRUE(button->GetSlider()->isVisible());
    SlideTo(*button->GetSlider(), 208);
    EXPECT_EQ(preferences->GetCleanSmoothness(), 100);
    EXPECT_LT(OnlyCurveOf(project).GetPointCount(), drawn.GetPointCount());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(OnlyCurveOf(project) == drawn);

    preferences->SetCleanSmoothness(storedBefore);
}
