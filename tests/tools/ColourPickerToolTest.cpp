// The colour picker tool on a view: it puts the selection aside while it is current and gives it back when left;
// the point sampler reports a colour at the press, at every step and at the release; a gradient drag reports a colour
// over a flat line, a gradient over a ramp and nothing when it is too short; the sensitivity is saved when it is
// chosen, not by the bar's update passes.
#include "ToolTestSupport.h"
#include "support/ConfigurableTestSupport.h"

#include "document/BroadcastCodes.h"
#include "document/ColourPickerHint.h"
#include "document/DocListener.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillLinear.h"
#include "platform/ui/XTPControlComboBox.h"
#include "platform/uicore/CmdUI.h"
#include "tools/ColourPicker.h"
#include "tools/ColourPickerMt.h"
#include "tools/ColourPickerZoomWnd.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

// What the tool tells the colour pane, as a listener of the document sees it.
class PickerHints : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        const auto* told = code == Broadcast::ColourPickerChanged ? dynamic_cast<const CColourPickerHint*>(payload)
                                                                   : nullptr;
        if (!told)
            return 0;
        kinds.push_back(told->GetKind());
        if (told->GetKind() == CColourPickerHint::kColour)
            colours.push_back(told->GetColour()->GetRGB());
        return 0;
    }
    std::vector<int> kinds;
    std::vector<COLORREF> colours;
};

// The screen as the tests want it: one colour, or a red ramp along x.
struct PickerScreen {
    explicit PickerScreen(QRgb flat) : m_flat(flat)
    {
        CColourPicker::SetScreenSource([this](const QRect& r, bool) {
            QImage image(r.size(), QImage::Format_RGB32);
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x)
                    image.setPixel(x, y, ramp ? qRgb(std::min(255, (r.left() + x) * 3 % 256), 0, 0) : m_flat);
            return image;
        });
    }
    ~PickerScreen() { CColourPicker::SetScreenSource(nullptr); }
    bool ramp = false;

private:
    QRgb m_flat;
};

struct PickerView : ToolView {
    PickerView()
    {
        doc.AddView(&hints);
        square = AddSquare(QStringLiteral("square"), 72000, 72000);
        Select({square});
        view->SetMouseToolByClass(QStringLiteral("CColourPickerMt"), true);
        picker = dynamic_cast<CColourPickerMt*>(view->GetMouseTool());
    }
    ~PickerView() { doc.RemoveView(&hints); }
    PickerHints hints;
    CPtr<CBaseDo> square;
    CColourPickerMt* picker = nullptr;
};

int CountOf(const std::vector<int>& kinds, int kind)
{
    return int(std::count(kinds.begin(), kinds.end(), kind));
}

} // namespace

TEST(ColourPickerTool, PointSamplerReportsAtThePressEveryStepAndTheReleaseAndLeavingGivesTheSelectionBack)
{
    PickerScreen screen(qRgb(10, 200, 30));
    PickerView t;
    ASSERT_NE(t.picker, nullptr);
    ASSERT_EQ(t.hints.kinds, std::vector<int>{CColourPickerHint::kToolOn});
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty()) << "put aside while the tool is current";

    const int steps = t.UndoSteps();
    const CPoint at = t.At(300000, 300000);
    t.Move(at);
    t.Down(at);
    EXPECT_GE(CountOf(t.hints.kinds, CColourPickerHint::kColour), 1) << "the press samples at once";
    int before = CountOf(t.hints.kinds, CColourPickerHint::kColour);
    for (int step = 1; step <= 4; ++step) {
        t.Move(ToolView::Offset(at, 10 * step, 0), MK_LBUTTON);
        EXPECT_GT(CountOf(t.hints.kinds, CColourPickerHint::kColour), before) << "every step samples";
        before = CountOf(t.hints.kinds, CColourPickerHint::kColour);
    }
    t.Up(ToolView::Offset(at, 40, 0));
    EXPECT_GT(CountOf(t.hints.kinds, CColourPickerHint::kColour), before) << "the release samples";
    ASSERT_FALSE(t.hints.colours.empty());
    EXPECT_EQ(t.hints.colours.back(), RGB(10, 200, 30));
    EXPECT_EQ(t.UndoSteps(), steps) << "picking never edits the project";
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty()) << "a drag selects nothing";

    t.view->SetMouseTool(t.tool, false);
    EXPECT_EQ(t.hints.kinds.back(), CColourPickerHint::kToolOff);
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("square")});
}

TEST(ColourPickerTool, GradientDragReportsAColourAGradientOrNothing)
{
    PickerScreen screen(qRgb(90, 90, 90));
    PickerView t;
    ASSERT_NE(t.picker, nullptr);
    t.picker->SetSamplerKind(CColourPicker::kGradient);
    const CPoint at = t.At(300000, 300000);
    struct Case {
        const char* what;
        bool ramp;
        int length;
        int expected;   // -1: nothing
    };
    const Case cases[] = {
        {"over a flat colour", false, 80, CColourPickerHint::kColour},
        {"over a ramp", true, 80, CColourPickerHint::kGradient},
        {"too short to see", true, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen.ramp = c.ramp;
        t.hints.kinds.clear();
        t.Drag(at, ToolView::Offset(at, c.length, 0));
        if (c.expected < 0) {
            EXPECT_TRUE(t.hints.kinds.empty());
        } else {
            EXPECT_EQ(t.hints.kinds, std::vector<int>{c.expected});
        }
    }
}

TEST(ColourPickerTool, TheGradientSamplersMagnifierFollowsThePointerAndTheLineEndAndGoesWithThePointer)
{
    PickerScreen screen(qRgb(90, 90, 90));
    PickerView t;
    ASSERT_NE(t.picker, nullptr);
    CColourPicker& picker = t.picker->GetPicker();
    EXPECT_FALSE(picker.IsPicking()) << "the point sampler shows no magnifier while hovering";
    const CPoint at = t.At(300000, 300000);
    t.Move(at);
    EXPECT_FALSE(picker.IsPicking());

    t.picker->SetSamplerKind(CColourPicker::kGradient);
    EXPECT_TRUE(picker.IsPicking()) << "choosing the gradient sampler starts picking";
    const auto zoomAt = [&t, &picker](const CPoint& client) {
        const CColourPickerZoomWnd* zoom = picker.GetZoomWindow();
        const QPoint global = t.view->GetViewport()->mapToGlobal(QPoint(client.x, client.y));
        return zoom && zoom->isVisible() && zoom->GetCaptureRect().center() == global;
    };
    const CPoint hover = ToolView::Offset(at, 7, 3);
    t.Move(hover);
    EXPECT_TRUE(zoomAt(hover)) << "hovering: the magnifier is at the pointer";

    // A drag moves it with the line's end and picking goes on for hovering after the release.
    const CPoint end = ToolView::Offset(at, 60, 0);
    t.Down(at);
    t.Move(ToolView::Offset(at, 30, 0), MK_LBUTTON);
    t.Move(end, MK_LBUTTON);
    EXPECT_TRUE(zoomAt(end));
    t.Up(end);
    EXPECT_TRUE(picker.IsPicking()) << "the magnifier follows the hovering pointer again";

    // The pointer leaves the view: no magnifier until it comes back.
    t.picker->OnMouseLeave();
    EXPECT_TRUE(t.picker->HasMouseLeft());
    EXPECT_FALSE(picker.IsPicking());
    t.Move(hover);
    EXPECT_TRUE(picker.IsPicking());
    t.Move(ToolView::Offset(hover, 1, 1));
    EXPECT_TRUE(zoomAt(ToolView::Offset(hover, 1, 1)));

    // Another sampler and leaving the tool end it.
    t.picker->SetSamplerKind(CColourPicker::kPoint);
    EXPECT_FALSE(picker.IsPicking());
    t.picker->SetSamplerKind(CColourPicker::kGradient);
    t.view->SetMouseTool(t.tool, false);
    EXPECT_FALSE(picker.IsPicking());
}

class ColourPickerSettings : public FreshSettings {};

TEST_F(ColourPickerSettings, SensitivityIsSavedWhenChosenNotByUpdatePasses)
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    const QString section = QStringLiteral("Preferences");
    const QString key = QStringLiteral("Colour Picker Sensitivity");
    settings->Set(section, key, 50);
    PickerView t;
    ASSERT_NE(t.picker, nullptr);
    t.picker->SetSamplerKind(CColourPicker::kGradient);

    CXTPControlComboBox list;
    list.SetID(int(CColourPickerMt::kSensitivityControl));
    t.picker->InitContextBarControl(&list);
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetCurSel(), 3);
    list.SetCurSel(0);   // "Ultra High"
    list.NotifyThrough(t.view.get(), CBN_XTP_EXECUTE);
    EXPECT_EQ(t.picker->GetSensitivity(), 0);
    EXPECT_EQ(settings->GetInt(section, key, -1), 0);

    // Another program's value stands until a person chooses again: the bar's update pass writes nothing.
    settings->Set(section, key, 100);
    list.UpdateThrough(t.view.get());
    EXPECT_EQ(settings->GetInt(section, key, -1), 100);
    EXPECT_EQ(CColourPickerMt().GetSensitivity(), 100) << "the next tool starts from the saved value";
    settings->Set(section, key, 50);
}
