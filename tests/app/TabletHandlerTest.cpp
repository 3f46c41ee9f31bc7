// The tablet state at a press: a pen that reports pressure, while it is near the tablet and "Pressure Input" is
// on; the mouse, a pen without pressure, a pen gone out of range or the preference off give none.
#include "view/ui/TabletHandler.h"

#include "document/Preferences.h"
#include "platform/ui/PadEventSource.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

std::unique_ptr<QPointingDevice> MakePen(bool pressure, QPointingDevice::PointerType type = QPointingDevice::PointerType::Pen)
{
    QInputDevice::Capabilities capabilities = QInputDevice::Capability::Position;
    if (pressure)
        capabilities |= QInputDevice::Capability::Pressure;
    return std::make_unique<QPointingDevice>(QStringLiteral("test pen"), 7001, QInputDevice::DeviceType::Stylus, type,
                                             capabilities, 1, 2);
}

// Sends a tablet event to a widget, as Qt does before the mouse event it becomes.
void SendTablet(QWidget& widget, QEvent::Type type, const QPointingDevice& device)
{
    QTabletEvent event(type, &device, QPointF(10, 10), QPointF(10, 10), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                       type == QEvent::TabletPress ? Qt::LeftButton : Qt::NoButton,
                       type == QEvent::TabletPress ? Qt::LeftButton : Qt::NoButton);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(TabletHandler, APressWithAPressurePenReportsPressureUntilThePenLeaves)
{
    TabletHandler handler;
    ASSERT_EQ(TabletHandler::Current(), &handler);
    handler.AttachTablet();
    QWidget widget;
    const bool preference = CPreferences::Instance()->GetPressureInput();
    CPreferences::Instance()->SetPressureInput(true);

    EXPECT_FALSE(handler.CursorHasPressure()) << "no tablet input yet";
    const auto pen = MakePen(true);
    SendTablet(widget, QEvent::TabletPress, *pen);
    EXPECT_TRUE(handler.CursorHasPressure());
    EXPECT_FALSE(handler.IsEraser());

    CPreferences::Instance()->SetPressureInput(false);
    EXPECT_FALSE(handler.CursorHasPressure()) << "the preference turns pressure off";
    CPreferences::Instance()->SetPressureInput(true);

    SendTablet(widget, QEvent::TabletLeaveProximity, *pen);
    EXPECT_FALSE(handler.CursorHasPressure()) << "the pen went out of range";

    const auto plain = MakePen(false);
    SendTablet(widget, QEvent::TabletPress, *plain);
    EXPECT_FALSE(handler.CursorHasPressure()) << "this pen reports no pressure";

    const auto eraser = MakePen(true, QPointingDevice::PointerType::Eraser);
    SendTablet(widget, QEvent::TabletEnterProximity, *eraser);
    EXPECT_TRUE(handler.CursorHasPressure());
    EXPECT_TRUE(handler.IsEraser());

    CPreferences::Instance()->SetPressureInput(preference);
}

// The tablet's name: the model's from the tablet database when it knows the pen's device name, the device's own
// name otherwise.
TEST(TabletHandler, APensTabletIsNamedAfterItsModelWhereTheDatabaseKnowsIt)
{
    TabletHandler handler;
    const QPointingDevice known(QStringLiteral("Wacom Intuos Pro M Pen stylus"), 7002, QInputDevice::DeviceType::Stylus,
                                QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 2);
    const auto unknown = MakePen(true);
    const std::pair<const QPointingDevice*, QString> cases[] = {
        {&known, QStringLiteral("Wacom Intuos Pro M")},
        {unknown.get(), QStringLiteral("test pen")},
    };
    for (const auto& [device, name] : cases) {
        const QTabletEvent near(QEvent::TabletEnterProximity, device, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0,
                                Qt::NoModifier, Qt::NoButton, Qt::NoButton);
        handler.NoteTabletEvent(near);
        EXPECT_EQ(handler.GetTabletName(), name) << device->name().toStdString();
    }
}

// A source that tells no modes (X11) of a known model: presses of the ring's mode-switch button (the ninth on this
// model) step the ring's mode, round to the first after the fourth; a source that tells modes keeps its own.
TEST(TabletHandler, ModeSwitchPressesStepTheRingsModeWhereTheSourceTellsNone)
{
    for (const bool tells : {false, true}) {
        OUIPadLayout layout;
        layout.name = QStringLiteral("Some Pad");
        layout.vendorId = 0x056a;
        layout.productId = 0x0357;
        layout.buttons = 9;
        layout.rings = {{1, 71, {}}};
        layout.tellsModes = tells;
        OUIScriptedPadSource pads({layout});
        TabletHandler handler;
        handler.AttachPads(&pads);
        const TabletInfo* record = handler.GetTabletHelper().GetState().GetTablet(0);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->touchRings.at(0).functions.size(), 4u);
        const auto activeMode = [&] {
            const std::vector<TouchFunctionInfo>& modes = record->touchRings[0].functions;
            return int(std::find_if(modes.begin(), modes.end(), [](const TouchFunctionInfo& f) { return f.active; }) -
                       modes.begin());
        };
        // Presses one after another: 1, then 2 more, then 4 more (round past the fourth mode).
        const std::pair<int, int> steps[] = {{1, 1}, {2, 3}, {4, 3}};
        for (const auto& [presses, counted] : steps) {
            for (int p = 0; p < presses; ++p) {
                pads.Press(0, 8, true);
                pads.Press(0, 8, false);
            }
            pads.Touch(OUIPadEvent::Ring, 0, 0, 0, 10);
            pads.Touch(OUIPadEvent::Ring, 0, 0, 0, 0);
            EXPECT_EQ(activeMode(), tells ? 0 : counted) << presses << " presses, source tells modes: " << tells;
        }
        handler.AttachPads(nullptr);
    }
}

// A stroke's samples: a reading that differs from the last one in place or pressure is taken, one that differs in
// its time alone is not.
TEST(TabletHandler, AStrokeTakesASampleOnlyWhenThePensReadingChanges)
{
    TabletHandler handler;
    handler.AttachTablet();
    QWidget widget;
    const bool preference = CPreferences::Instance()->GetPressureInput();
    CPreferences::Instance()->SetPressureInput(true);
    const auto pen = MakePen(true);
    const auto send = [&](QEvent::Type type, QPointF at, qreal pressure, quint64 time) {
        QTabletEvent event(type, pen.get(), at, at, pressure, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton,
                           Qt::LeftButton);
        event.setTimestamp(time);
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::TabletPress, QPointF(10, 10), 0.5, 100);
    ASSERT_TRUE(handler.BeginCapture());
    send(QEvent::TabletMove, QPointF(10, 10), 0.5, 110);
    send(QEvent::TabletMove, QPointF(12, 10), 0.5, 120);
    send(QEvent::TabletMove, QPointF(12, 10), 0.7, 130);
    send(QEvent::TabletMove, QPointF(12, 10), 0.7, 140);
    const std::vector<PenSample> samples = handler.TakeSamples();
    ASSERT_EQ(samples.size(), size_t(3)) << "the press, the move and the firmer press";
    EXPECT_EQ(samples[1].x, 12);
    EXPECT_GT(samples[2].pressure, samples[1].pressure);

    send(QEvent::TabletMove, QPointF(12, 10), 0.7, 150);
    EXPECT_EQ(handler.TakeSamples().size(), size_t(1)) << "after the samples were taken the next reading counts";
    handler.EndCapture();
    CPreferences::Instance()->SetPressureInput(preference);
}
