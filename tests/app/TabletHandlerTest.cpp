// The tablet state at a press: a pen that reports pressure, while it is near the tablet and "Pressure Input" is
// on; the mouse, a pen without pressure, a pen gone out of range or the preference off give none.
#include "view/ui/TabletHandler.h"

#include "document/Preferences.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

#include <gtest/gtest.h>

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
