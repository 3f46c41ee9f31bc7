// A left press notes whether the pen that made it reports pressure; the release clears it.
#include "ToolTestSupport.h"

#include "view/ui/TabletHandler.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>

#include <gtest/gtest.h>

using tooltest::ToolView;

// Sends a mouse press and then a pen press through the same view and expects the tool to report
// pressure only between the pen's press and its release.
TEST(PenPressure, APressTakesThePensPressureAndTheReleaseClearsIt)
{
    TabletHandler tablet;
    tablet.AttachTablet();
    ToolView t;
    const CPoint at = t.At(360000, 288000);
    t.Down(at);
    EXPECT_FALSE(t.tool->HasPenPressure()) << "a mouse press";
    t.Up(at);

    const QPointingDevice pen(QStringLiteral("test pen"), 7002, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    QTabletEvent press(QEvent::TabletPress, &pen, QPointF(at.x, at.y), QPointF(at.x, at.y), 0.6, 0, 0, 0, 0, 0,
                       Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    // The tablet event goes to the viewport before t.Down: the press that follows takes its
    // pressure state from the pen event just delivered, which the mouse press above did not have.
    QApplication::sendEvent(t.view->GetViewport(), &press);
    t.Down(at);
    EXPECT_TRUE(t.tool->HasPenPressure());
    t.Up(at);
    EXPECT_FALSE(t.tool->HasPenPressure());
}
