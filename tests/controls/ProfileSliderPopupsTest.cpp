// The context bar's profile and slider buttons: the popup's width, what OK, Cancel and a preset do to the
// button's curve and what its command hears, and the slider's value under the pointer and its release.
#include "controls/XtpPopupProfileButton.h"
#include "controls/XtpPopupSliderButton.h"
#include "controls/XtpProfilePopup.h"
#include "controls/XtpSlider.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/ProfileWnd.h"
#include "platform/ui/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kProfileId = 1898;
constexpr int kSliderId = 32846;

// Records each notification of the two commands with the value its control held then.
class PopupSite : public CWnd {
public:
    struct Heard {
        UINT code;
        int value;   // the slider's value, or the profile's node count (0: no curve)
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;

protected:
    // Reads the control out of the record while the notification is being handled, so the value is
    // the one it held at that moment, not its final one. The cast holds only for headers that
    // begin an NMXTPCONTROL. A control of neither kind leaves -1, which differs from the 0 of a
    // profile without a curve.
    void note(UINT code, NMHDR* header)
    {
        const auto* record = reinterpret_cast<NMXTPCONTROL*>(header);
        int value = -1;
        if (const auto* slider = dynamic_cast<XtpPopupSliderButton*>(record->pControl))
            value = slider->GetValue();
        if (const auto* profile = dynamic_cast<XtpPopupProfileButton*>(record->pControl))
            value = profile->GetCurve() ? profile->GetCurve()->GetPointCount() : 0;
        heard.push_back({code, value});
    }
    void OnOpened(UINT, NMHDR* header, LRESULT*) { note(XtpPopupProfileButton::kOpened, header); }
    void OnAccepted(UINT, NMHDR* header, LRESULT*) { note(XtpPopupProfileButton::kAccepted, header); }
    void OnExecute(UINT, NMHDR* header, LRESULT*) { note(CBN_XTP_EXECUTE, header); }
    DECLARE_MESSAGE_MAP()
};

// The first range runs from 1898 to 32846 and so takes in both buttons. The slider test expects
// kMoved, yet its moves land in OnOpened, which records kOpened; that holds only as long as the
// two constants have the same value.
BEGIN_MESSAGE_MAP(PopupSite, CWnd)
    ON_NOTIFY_RANGE(XtpPopupProfileButton::kOpened, kProfileId, kSliderId, &PopupSite::OnOpened)
    ON_NOTIFY_RANGE(XtpPopupProfileButton::kAccepted, kProfileId, kProfileId, &PopupSite::OnAccepted)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, kSliderId, kSliderId, &PopupSite::OnExecute)
END_MESSAGE_MAP()

struct Bar {
    // Members are destroyed from the last to the first, so the command bars go while the window
    // and the site they were built on still exist.
    QMainWindow window;
    PopupSite site;
    std::unique_ptr<CXTPCommandBars> bars;
    CXTPToolBar* bar = nullptr;
    Bar()
    {
        site.Create(nullptr, QStringLiteral("site"), 0, RECT{0, 0, 10, 10}, nullptr, 0);
        bars = std::make_unique<CXTPCommandBars>(&window, &site);
        bar = bars->Add(QStringLiteral("Context"), 59400);
    }
    // Sets the id, which decides the handlers that hear the control, then hands the control over
    // to the bar and returns a plain pointer to it. The downcast relies on Add giving back the
    // object it was passed.
    template <class T> T* Add(int id)
    {
        auto owned = std::make_unique<T>();
        owned->SetID(id);
        return static_cast<T*>(bar->GetControls()->Add(std::move(owned)));
    }
};

// Sends a left-button event straight to the widget and returns when it has been handled, so a test
// can check the effects on the next line. On a release the set of held buttons is empty, as Qt
// reports the state after the event.
void Mouse(QWidget& widget, QEvent::Type type, const QPointF& at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Click(QWidget& widget, const QPointF& at)
{
    Mouse(widget, QEvent::MouseButtonPress, at);
    Mouse(widget, QEvent::MouseButtonRelease, at);
}


} // namespace

TEST(ProfilePopup, IsWideEnoughForItsPresetsOkAndCancel)
{
    struct Case {
        int presets, buttonWidth, width;
    };
    // The expected width is (presets + 2) * buttonWidth, the two being OK and Cancel, with 227 as
    // the least. Six presets of 40 give 8 * 40 = 320; three of 45 give 225 and are raised to 227;
    // four of 38 give 228, just over the limit.
    const Case kCases[] = {{2, 40, 227}, {6, 40, 320}, {5, 40, 280}, {0, 40, 227}, {3, 45, 227}, {4, 38, 228}};
    for (const Case& c : kCases)
        EXPECT_EQ(XtpProfilePopup::PopupWidth(c.presets, c.buttonWidth), c.width) << c.presets << " x " << c.buttonWidth;

    const std::vector<std::unique_ptr<O2DDblCurve>> presets = XtpPopupProfileButton::StandardPresets();
    // Five presets and the two closing buttons make the seven counted below, and 7 * 40 gives the
    // editor's 280.
    ASSERT_EQ(presets.size(), 5u);
    XtpProfilePopup popup(nullptr, presets);
    EXPECT_EQ(popup.Editor().width(), 280);
    EXPECT_EQ(popup.ButtonCount(), 7);
}

TEST(ProfilePopup, OkKeepsTheEditAndTellsTheCommandCancelPutsTheOpeningCurveBack)
{
    struct Case {
        const char* what;
        int closeWith;   // 0: a click elsewhere closes it
        bool kept;
    };
    const Case kCases[] = {{"OK", XtpProfilePopup::kOkId, true},
                           {"Cancel", XtpProfilePopup::kCancelId, false},
                           {"a click elsewhere", 0, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Bar b;
        auto* button = b.Add<XtpPopupProfileButton>(kProfileId);
        const O2DDblCurve opening = OrvexUiGdi::CProfileWnd::Diagonal();
        button->SetCurve(&opening);
        button->OpenPopup();
        XtpProfilePopup* popup = button->GetPopup();
        ASSERT_NE(popup, nullptr);
        OrvexUiGdi::CProfileWnd& editor = popup->Editor();
        // A press in the editor adds a node at (0.5, 0.8).
        Click(editor, editor.ToWindow({0.5, 0.8}));
        ASSERT_EQ(editor.GetNodeCount(), 3);
        // A copy, because the button has let go of the popup and its editor by the time the curves
        // are compared.
        const O2DDblCurve edited = *editor.GetPressure();
        if (c.closeWith != 0) {
            // OK and Cancel come after the presets, so they are found from the end: with seven
            // buttons they are 5 and 6.
            auto* closing = qobject_cast<QAbstractButton*>(popup->Button(c.closeWith == XtpProfilePopup::kOkId
                                                                             ? popup->ButtonCount() - 2
                                                                             : popup->ButtonCount() - 1));
            ASSERT_NE(closing, nullptr);
            closing->click();
        } else {
            popup->hide();
        }
        EXPECT_EQ(button->GetPopup(), nullptr);
        ASSERT_NE(button->GetCurve(), nullptr);
        EXPECT_EQ(*button->GetCurve(), c.kept ? edited : opening);
        // Opening is heard in all three cases, with the diagonal's two nodes, and acceptance only
        // after OK. It is heard with three nodes, so the button must already hold the edited curve
        // when it sends kAccepted.
        std::vector<PopupSite::Heard> expected = {{XtpPopupProfileButton::kOpened, 2}};
        if (c.kept)
            expected.push_back({XtpPopupProfileButton::kAccepted, edited.GetPointCount()});
        EXPECT_EQ(b.site.heard, expected);
    }
}

TEST(ProfilePopup, APresetGoesIntoTheEditorAndOkPutsItOnTheButton)
{
    Bar b;
    auto* button = b.Add<XtpPopupProfileButton>(kProfileId);
    EXPECT_EQ(button->GetCurve(), nullptr);
    button->ClearPresets();
    const O2DDblCurve flat = [] {
        O2DDblCurve curve;
        curve.StartCurve({0.0, 0.5});
        curve.AddLine({1.0, 0.5});
        return curve;
    }();
    // A null preset is passed over, which leaves flat as the single preset and as button 0.
    button->AddPreset(nullptr);
    button->AddPreset(&flat);
    ASSERT_EQ(button->GetPresets().size(), 1u);
    button->OpenPopup();
    XtpProfilePopup* popup = button->GetPopup();
    ASSERT_NE(popup, nullptr);
    qobject_cast<QAbstractButton*>(popup->Button(0))->click();
    ASSERT_NE(popup->Editor().GetPressure(), nullptr);
    EXPECT_EQ(*popup->Editor().GetPressure(), flat);
    popup->CloseWith(XtpProfilePopup::kOkId);
    ASSERT_NE(button->GetCurve(), nullptr);
    EXPECT_EQ(*button->GetCurve(), flat);
}

TEST(Slider, TheValueUnderThePointer)
{
    struct Case {
        int minimum, maximum, length, x, value;
    };
    // The track starts 8 pixels in, and the value is minimum + (x - 8) * (maximum - minimum) /
    // length without its fraction. At x 108 that is 1 + 100 * 99 / 200 = 50.5, so 50. Points
    // beyond the ends, 400 and 2, take the value of their end, and a length of 0 gives the
    // minimum.
    const Case kCases[] = {
        {1, 100, 200, 8, 1},   {1, 100, 200, 108, 50}, {1, 100, 200, 208, 100},
        {1, 100, 200, 400, 100}, {1, 100, 200, 2, 1},  {1, 100, 0, 150, 1},
    };
    for (const Case& c : kCases) {
        XtpSlider slider;
        slider.SetLength(c.length);
        slider.SetRange(c.minimum, c.maximum);
        EXPECT_EQ(slider.ValueAt(c.x), c.value) << "x " << c.x << ", length " << c.length;
    }
    XtpSlider flat;
    flat.SetRange(5, 5);
    flat.SetValue(70);
    EXPECT_EQ(flat.GetValue(), 5);
    EXPECT_EQ(flat.ThumbAt(), 8) << "an empty range shows the thumb at the left end";
}

TEST(Slider, DraggingTellsTheMovesAndTheReleaseRunsTheCommandWithTheValue)
{
    Bar b;
    auto* button = b.Add<XtpPopupSliderButton>(kSliderId);
    button->ShowSetting(1, 100, 30, 200);
    XtpSlider* slider = button->GetSlider();
    EXPECT_EQ(slider->GetValue(), 30);
    EXPECT_EQ(slider->width(), 216);
    button->OpenSlider();
    ASSERT_TRUE(slider->isVisible());
    button->ShowSetting(1, 100, 30, 200);   // an update pass while it is open changes nothing
    Mouse(*slider, QEvent::MouseButtonPress, QPointF(108, 8));
    Mouse(*slider, QEvent::MouseMove, QPointF(158, 8));
    // An update in the middle of the drag, still carrying the old 30, must add nothing to what the
    // command hears.
    button->ShowSetting(1, 100, 30, 200);
    Mouse(*slider, QEvent::MouseButtonRelease, QPointF(208, 8));
    EXPECT_FALSE(slider->isVisible());
    // At 108 the value is 50; at 158 it is 1 + 150 * 99 / 200 = 75.25, so 75. The release at 208
    // reaches 100 and is heard once, as the command itself, with no kMoved before it.
    const std::vector<PopupSite::Heard> expected = {
        {XtpPopupSliderButton::kMoved, 50}, {XtpPopupSliderButton::kMoved, 75}, {CBN_XTP_EXECUTE, 100}};
    EXPECT_EQ(b.site.heard, expected);
}
