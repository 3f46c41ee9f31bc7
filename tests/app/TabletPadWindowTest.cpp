// A tablet's pad in the running program, from a scripted pad source: a button runs its mapped command on the main
// window when released, a ring's two turning ways the two commands of its pair, a stored assignment outlives a
// new start while a new tablet gets the defaults, and nothing runs past the controls the pad reported.
#include "MainJobGestures.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "platform/ui/PadEventSource.h"
#include "platform/common/OCResString.h"
#include "view/TabletControlMaps.h"
#include "view/TabletMapper.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<OUIPadLayout> TwoPads()
{
    std::vector<OUIPadLayout> pads;
    for (const std::uint32_t tablet : {0U, 1U}) {
        OUIPadLayout pad;
        pad.tablet = tablet;
        pad.name = QStringLiteral("Scripted Pad");
        pad.buttons = 8;
        pad.rings = {{4, 71}, {4, 71}};
        pads.push_back(pad);
    }
    return pads;
}

} // namespace

TEST(TabletPadWindow, PadButtonsAndRingsRunTheirCommandsOnTheMainWindow)
{
    auto owned = std::make_unique<OUIScriptedPadSource>(TwoPads());
    OUIScriptedPadSource* pad = owned.get();
    std::unique_ptr<OUIPadEventSource> before = OUIPadEventSource::Install(std::move(owned));
    {
        MivoApplication app;
        ASSERT_TRUE(app.InitInstance());
        mainjob::Gestures person(*app.GetMainFrame());
        CVantilView* view = person.View();
        ASSERT_NE(view, nullptr);

        // The default map: button 2 is the Pencil, and it runs on the release only.
        pad->Press(0, 2, true);
        mainjob::Gestures::Settle();
        EXPECT_FALSE(view->IsCurrentToolOfClass(QStringLiteral("CPencilMt")));
        pad->Press(0, 2, false);
        mainjob::Gestures::Settle();
        EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CPencilMt")));

        // Ring 0's first mode is the zoom pair: one way zooms one way, the other back.
        const int zoom = view->GetZoom(100);
        pad->Touch(OUIPadEvent::Ring, 0, 0, 0, 11);   // the first touch moves nothing
        EXPECT_EQ(view->GetZoom(100), zoom);
        pad->Touch(OUIPadEvent::Ring, 0, 0, 0, 16);
        mainjob::Gestures::Settle();
        const int turned = view->GetZoom(100);
        EXPECT_NE(turned, zoom);
        pad->Touch(OUIPadEvent::Ring, 0, 0, 0, 11);
        mainjob::Gestures::Settle();
        EXPECT_EQ((view->GetZoom(100) - turned) > 0, (zoom - turned) > 0) << "the other way turns back";
        pad->Touch(OUIPadEvent::Ring, 0, 0, 0, 0);

        // Past the pad's controls and the ring's axis: nothing.
        const int now = view->GetZoom(100);
        pad->Press(0, 12, false);
        pad->Touch(OUIPadEvent::Ring, 0, 5, 0, 3);
        pad->Touch(OUIPadEvent::Ring, 0, 0, 0, 500);
        pad->Touch(OUIPadEvent::Ring, 7, 0, 0, 3);
        EXPECT_EQ(view->GetZoom(100), now);

        // Tablet 0 keeps the assignment stored for it; tablet 1 is given the defaults.
        CTabletMapper& map = app.GetTabletHelper().GetTabletMap();
        map.SetCommand(0, CTabletMapper::kExpressKeys, 2, 0, {1749, TabletCommand::ExpressKey});
        ASSERT_TRUE(map.SaveDefaultConfiguration());
        app.AttachPads(pad);
        pad->Press(0, 2, true);
        pad->Press(0, 2, false);
        mainjob::Gestures::Settle();
        EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CPaintbrushMt")));
        pad->Press(1, 2, true);
        pad->Press(1, 2, false);
        mainjob::Gestures::Settle();
        EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CPencilMt")));
        app.AttachPads(nullptr);
    }
    OUIPadEventSource::Install(std::move(before));
}

// The labels the desktop shows beside the pad follow the map: a mapped command's label, none for the driver's
// own function, and a new assignment's label once the map is stored.
TEST(TabletPadWindow, PadControlsCarryTheirCommandsLabels)
{
    auto owned = std::make_unique<OUIScriptedPadSource>(TwoPads());
    OUIScriptedPadSource* pad = owned.get();
    std::unique_ptr<OUIPadEventSource> before = OUIPadEventSource::Install(std::move(owned));
    {
        MivoApplication app;
        ASSERT_TRUE(app.InitInstance());
        CTabletMapper& map = app.GetTabletHelper().GetTabletMap();
        const TabletControlExpressKeyMap keys;
        auto labelOf = [&](int command) { return LoadResString(unsigned(keys.Find(command)->label)); };

        TabletCommand mapped;
        ASSERT_TRUE(map.GetCommand(0, CTabletMapper::kExpressKeys, 2, 0, mapped));
        ASSERT_NE(keys.Find(mapped.command), nullptr);
        EXPECT_EQ(pad->LabelOf(OUIPadEvent::Button, 0, 2, 0), labelOf(mapped.command));
        EXPECT_FALSE(pad->LabelOf(OUIPadEvent::Ring, 0, 0, 0).isEmpty()) << "the zoom pair's label";

        map.SetCommand(0, CTabletMapper::kExpressKeys, 2, 0, {1749, TabletCommand::ExpressKey});
        map.SetCommand(0, CTabletMapper::kExpressKeys, 3, 0, {TabletCommand::kDriverDefault, TabletCommand::ExpressKey});
        ASSERT_TRUE(app.SaveTabletMap());
        EXPECT_EQ(pad->LabelOf(OUIPadEvent::Button, 0, 2, 0), labelOf(1749));
        EXPECT_TRUE(pad->LabelOf(OUIPadEvent::Button, 0, 3, 0).isEmpty()) << "the driver's own function";
        TabletCommand other;
        ASSERT_TRUE(map.GetCommand(1, CTabletMapper::kExpressKeys, 2, 0, other));
        ASSERT_NE(keys.Find(other.command), nullptr);
        EXPECT_EQ(pad->LabelOf(OUIPadEvent::Button, 1, 2, 0), labelOf(other.command)) << "the other tablet's own";

        app.AttachPads(nullptr);
        EXPECT_TRUE(pad->LabelOf(OUIPadEvent::Button, 0, 2, 0).isEmpty()) << "taken back when the pads go";
    }
    OUIPadEventSource::Install(std::move(before));
}
