/*
 * Drives the colour controls as a user would and checks the colour they end up with and the
 * notifications they send. A test gives a control its colour, attaches a ChangeLog, then sets a
 * channel, moves a slider or sends mouse events. An edit replaces the control's colour with one of
 * the control's own colour model, so the tests ask for that type with a dynamic_cast. Drags share
 * one rule: changes notify while dragging, and a last one comes after the drag has ended.
 */
#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/ColourBoxCtrl.h"
#include "platform/ui/ColourCMYKSliderCtrl.h"
#include "platform/ui/ColourHSLSliderCtrl.h"
#include "platform/ui/ColourPickerCtrl.h"
#include "platform/ui/ColourRGBSliderCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>

using namespace OrvexUiGdi;

namespace {

// Counts the control's change notifications and whether each came during a drag.
struct ChangeLog {
    // The connected function keeps this and the control by reference, so a log must stay where it
    // was made, and the control must not notify once the log is gone. Made after SetNewColour, it
    // holds only what the later steps cause.
    explicit ChangeLog(ColourControl& control)
    {
        control.OnColourChanged.connect([this, &control] { dragging.push_back(control.IsDragging()); });
    }
    std::vector<bool> dragging;
};

void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& at)
{
    // Qt gives the buttons still held after the event, so a release carries none while a press or
    // move carries the left one.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(ColourRGBSliderCtrl, FieldsShowTheValuesInTheControlsBase)
{
    struct Case {
        int base;
        COLORREF value;
        const char* red;
        const char* green;
        const char* blue;
    };
    // Base 16 pads to two capital digits, so 10 shows "0A" and 0 shows "00"; base 10 does not pad.
    const Case kCases[] = {
        {10, RGB(255, 10, 0), "255", "10", "0"},
        {16, RGB(255, 10, 0), "FF", "0A", "00"},
        {16, RGB(0x7F, 0xC8, 0x01), "7F", "C8", "01"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.base);
        ColourRGBSliderCtrl control(c.base);
        control.SetNewColour(std::make_unique<CRGBColour>(c.value));
        EXPECT_EQ(control.GetFieldText(0), QLatin1String(c.red));
        EXPECT_EQ(control.GetFieldText(1), QLatin1String(c.green));
        EXPECT_EQ(control.GetFieldText(2), QLatin1String(c.blue));
    }
}

TEST(ColourRGBSliderCtrl, AnEditMakesAnRgbColourKeepingNameAndAlpha)
{
    ColourRGBSliderCtrl control(16);
    // Starts from a colour that is not RGB, so the cast below shows that the edit made a new
    // colour of the control's own kind. Name and alpha have to be carried over to it.
    control.SetNewColour(std::make_unique<CCMYKColour>(0u, QStringLiteral("Paper"), 0, 128));
    ChangeLog log(control);

    // Channel 1 is green, and 300 is cut to 255, which the field shows as "FF".
    control.SetChannelValue(1, 300);   // clamped to the channel's range

    ASSERT_EQ(log.dragging, std::vector<bool>{false});
    const auto* colour = dynamic_cast<const CRGBColour*>(control.GetColour());
    ASSERT_TRUE(colour);
    EXPECT_EQ(GetGValue(colour->GetRGB()), 255);
    EXPECT_EQ(colour->GetName(), QStringLiteral("Paper"));
    EXPECT_EQ(colour->GetAlpha(), 128);
    EXPECT_EQ(control.GetFieldText(1), QStringLiteral("FF"));
}

TEST(ColourSliderCtrl, ADragNotifiesWhileDraggingAndOnceMoreAtTheEnd)
{
    ColourRGBSliderCtrl control(10);
    control.SetNewColour(std::make_unique<CRGBColour>(RGB(0, 0, 0)));
    ChangeLog log(control);
    // The first slider found is the red one; value(0) gives null on an empty list, which the
    // assertion catches.
    auto* red = control.findChildren<QSlider*>().value(0);
    ASSERT_TRUE(red);

    red->setSliderDown(true);
    red->setValue(40);
    red->setValue(80);
    // Letting go changes no value, yet it must notify once more, now with dragging off. Listeners
    // can then tell the finished colour from the passing ones.
    red->setSliderDown(false);

    EXPECT_EQ(log.dragging, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(control.IsDragging());
    EXPECT_EQ(control.GetColour()->GetRGB(), RGB(80, 0, 0));
}

TEST(ColourCMYKSliderCtrl, ShowsInksInPercentAndMakesCmykColours)
{
    ColourCMYKSliderCtrl control;
    // Inks are kept as bytes and shown in whole percent: 255 is 100, 128 is 50.2 and shows as 50,
    // 51 is 20.
    control.SetNewColour(std::make_unique<CCMYKColour>(BYTE(255), BYTE(0), BYTE(128), BYTE(51)));
    EXPECT_EQ(control.GetChannelValue(0), 100);
    EXPECT_EQ(control.GetChannelValue(2), 50);
    EXPECT_EQ(control.GetChannelValue(3), 20);

    control.SetChannelValue(1, 100);
    const auto* colour = dynamic_cast<const CCMYKColour*>(control.GetColour());
    ASSERT_TRUE(colour);
    // Cyan sits in the highest byte and black in the lowest. Setting magenta to 100 percent makes
    // its byte 255, and the other three come through as 255, 128 and 51.
    EXPECT_EQ(colour->GetUntintedCMYK(), (DWORD(255) << 24) | (DWORD(255) << 16) | (DWORD(128) << 8) | DWORD(51));
}

TEST(ColourHSLSliderCtrl, AGreyKeepsItsHue)
{
    ColourHSLSliderCtrl control;
    // With no saturation the colour is a grey, from whose red, green and blue no hue could be
    // worked out. The hue of 200 must be kept by itself, or raising the saturation would bring out
    // another colour.
    control.SetNewColour(std::make_unique<CHSLColour>(200.0, 0.0, 50.0));
    EXPECT_EQ(control.GetChannelValue(0), 200);
    EXPECT_EQ(control.GetChannelValue(2), 50);

    control.SetChannelValue(1, 100);
    const auto* colour = dynamic_cast<const CHSLColour*>(control.GetColour());
    ASSERT_TRUE(colour);
    EXPECT_DOUBLE_EQ(colour->GetHue(), 200.0);
    EXPECT_DOUBLE_EQ(colour->GetSaturation(), 100.0);
}

TEST(ColourBoxCtrl, APressDragAndReleaseInTheSquarePicksOnceAtTheEnd)
{
    ColourBoxCtrl control(0);
    // Mouse positions are read against the control's size, so it is fixed before the events are
    // sent.
    control.resize(228, 200);
    control.SetNewColour(std::make_unique<CRGBColour>(RGB(255, 0, 0)));
    ChangeLog log(control);

    SendMouse(control, QEvent::MouseButtonPress, QPoint(100, 100));
    SendMouse(control, QEvent::MouseMove, QPoint(0, 0));   // beyond the top left: no saturation, full value
    SendMouse(control, QEvent::MouseButtonRelease, QPoint(0, 0));

    ASSERT_EQ(log.dragging, (std::vector<bool>{true, true, false}));
    // No saturation at full value is white whatever the hue, so the red the control started with
    // leaves no trace.
    EXPECT_EQ(control.GetColour()->GetRGB(), RGB(255, 255, 255));
}

TEST(CColourPickerCtrl, PicksTheColourOfTheProgramsOwnWindowsAndEndsWithAFinishedPick)
{
    QWidget target;
    target.setAutoFillBackground(true);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    target.setPalette(palette);
    target.setGeometry(300, 300, 60, 60);
    target.show();
    // Lets the target window show and paint itself before its colour is picked.
    QApplication::processEvents();

    CColourPickerCtrl picker;
    picker.setGeometry(10, 10, 24, 24);
    picker.show();
    std::vector<bool> finished;
    picker.OnColourPicked.connect([&finished](bool done) { finished.push_back(done); });

    // The picker gets its mouse events in its own coordinates even when the pointer is far outside
    // it, so the target's middle is mapped to the screen and back into the picker.
    const QPoint inTarget = picker.mapFromGlobal(target.mapToGlobal(QPoint(30, 30)));
    SendMouse(picker, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_TRUE(picker.IsTracking());
    SendMouse(picker, QEvent::MouseMove, inTarget);
    SendMouse(picker, QEvent::MouseButtonRelease, inTarget);

    EXPECT_FALSE(picker.IsTracking());
    ASSERT_FALSE(finished.empty());
    EXPECT_TRUE(finished.back());
    // The flag is true just once, for the release; anything reported before it is unfinished.
    // Together with the check on the last entry this fixes the finished pick at the end.
    EXPECT_EQ(std::count(finished.begin(), finished.end(), true), 1);
    ASSERT_TRUE(picker.GetColour());
    EXPECT_EQ(picker.GetColour()->GetRGB(), RGB(10, 200, 30));
}
