#include "SelectionTestSupport.h"

#include "platform/kernel/Verify.h"
#include "view/CommandRouting.h"
#include "view/ObjectsEditHint.h"
#include "view/PagesEditHint.h"
#include "view/ViewRedrawHint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UpdateHintsTest, AnObjectsHintKeepsOnlyRealObjectsDuplicatesIncluded)
{
    CObjectsEditHint hint(nullptr, CObjectsEditHint::Edited);
    hint.AddObject(nullptr);
    EXPECT_TRUE(hint.IsEmpty()) << "nothing to broadcast";
    const CPtr<CBaseDo> box(MakeBox(0, 0, 10, 10).get());
    hint.AddObject(box);
    hint.AddObject(box);
    EXPECT_EQ(hint.m_objects.size(), 2u);
}

TEST(UpdateHintsTest, RedrawAndPagesHintsCarryTheirDefaults)
{
    CViewRedrawHint redraw(CViewRedrawHint::kArea);
    EXPECT_EQ(redraw.GetArea().GetSpreadIndex(), -1);
    EXPECT_TRUE(redraw.GetArea().GetRect().IsRectEmpty());
    EXPECT_TRUE(redraw.GetArea().GetFlag());
    redraw.SetFlags(CViewRedrawHint::kStopRender);
    EXPECT_EQ(redraw.GetFlags(), 1);

    CPagesEditHint current(CPagesEditHint::SpreadChanged);
    EXPECT_EQ(current.m_first, -1);
    EXPECT_EQ(current.m_second, 0);
}

class RecordingRoute : public ICommandRoute {
public:
    bool OnCmdMsg(unsigned id, int code, void* extra) override
    {
        calls.push_back({id, code});
        if (auto* notify = static_cast<CommandNotify*>(extra)) {
            header = *notify->header;
            hadResult = notify->result != nullptr;
        }
        return true;
    }
    std::vector<std::pair<unsigned, int>> calls;
    NotifyHeader header;
    bool hadResult = false;
};

TEST(CommandRoutingTest, ANotificationRunsThroughTheTargetAsTheControlsOwnWould)
{
    RecordingRoute route;
    NotifyHeader header;
    header.window = &route;
    SendCmdNotify(&route, 153, 27, header);
    ASSERT_EQ(route.calls.size(), 1u);
    EXPECT_EQ(route.calls[0].first, 153u);
    EXPECT_EQ(route.calls[0].second, (0x004E << 16) | 27);
    EXPECT_EQ(route.header.id, 153u);
    EXPECT_EQ(route.header.code, 27);
    EXPECT_EQ(route.header.window, nullptr);
    EXPECT_TRUE(route.hadResult);
}

TEST(CommandRoutingTest, AMainFrameCommandNeedsAMainWindow)
{
    long failures = OCAssertFailureCount();
    SetMainFrameRoute(nullptr);
    EXPECT_FALSE(SendMainFrameCommand(32804));
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);

    RecordingRoute route;
    SetMainFrameRoute(&route);
    EXPECT_TRUE(SendMainFrameCommand(32804));
    SetMainFrameRoute(nullptr);
    ASSERT_EQ(route.calls.size(), 1u);
    EXPECT_EQ(route.calls[0], (std::pair<unsigned, int>{32804u, 0}));
}

} // namespace
