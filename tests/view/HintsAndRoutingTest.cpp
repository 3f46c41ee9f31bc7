/*
 * Checks what the update hints store and how notifications and commands reach a target through its
 * MFC message map. RecordingTarget stands at the receiving end: its handlers append an (id, code)
 * pair to one list, so the routing tests read back what arrived and in what form. The main frame
 * route is shared state that one test sets and must clear again before its target is destroyed.
 */
#include "SelectionTestSupport.h"

#include "platform/kernel/Verify.h"
#include "document/CommandRouting.h"
#include "view/ObjectsEditHint.h"
#include "render/PagesEditHint.h"
#include "render/ViewRedrawHint.h"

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
    // Adding the same object twice gives two entries, while the null above left the hint empty.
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

// Records the notifications and commands its map takes; command 32805 has no handler.
class RecordingTarget : public CCmdTarget {
public:
    std::vector<std::pair<UINT, UINT>> calls;   // (id, notification code or 0 for a command)
    NMHDR header;
    bool hadResult = false;

protected:
    void OnNotify27(NMHDR* notify, LRESULT* result)
    {
        calls.push_back({UINT(notify->idFrom), notify->code});
        header = *notify;
        hadResult = result != nullptr;
    }
    void OnCommand32804() { calls.push_back({32804u, 0u}); }

    DECLARE_MESSAGE_MAP()
};

// ON_NOTIFY takes the notification code first and the control id second, the reverse of the order
// in the SendCmdNotify calls below.
BEGIN_MESSAGE_MAP(RecordingTarget, CCmdTarget)
    ON_NOTIFY(27, 153, &RecordingTarget::OnNotify27)
    ON_COMMAND(32804, &RecordingTarget::OnCommand32804)
END_MESSAGE_MAP()

TEST(CommandRoutingTest, ANotificationRunsThroughTheTargetsMapAsTheControlsOwnWould)
{
    RecordingTarget target;
    NMHDR header;
    // Only hwndFrom is filled in, with a non-null value. The id and code seen by the handler must
    // therefore come from the arguments, and the null window it sees shows that the call cleared
    // this one.
    header.hwndFrom = reinterpret_cast<HWND>(&target);
    SendCmdNotify(&target, 153, 27, header);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0], (std::pair<UINT, UINT>{153u, 27u}));
    EXPECT_EQ(target.header.idFrom, 153u);
    EXPECT_EQ(target.header.code, 27u);
    EXPECT_EQ(target.header.hwndFrom, nullptr);
    EXPECT_TRUE(target.hadResult);

    SendCmdNotify(&target, 154, 27, header);
    EXPECT_EQ(target.calls.size(), 1u) << "another control's notification finds no entry";
}

TEST(CommandRoutingTest, AMainFrameCommandNeedsAMainWindow)
{
    // The count is compared as a difference, so failures counted before this test do not matter.
    long failures = OCAssertFailureCount();
    SetMainFrameRoute(nullptr);
    EXPECT_FALSE(SendMainFrameCommand(32804));
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);

    RecordingTarget target;
    SetMainFrameRoute(&target);
    EXPECT_TRUE(SendMainFrameCommand(32804));
    EXPECT_FALSE(SendMainFrameCommand(32805)) << "no handler takes it";
    // The target is a local object, so the route is cleared while it still exists; otherwise a
    // later command would go to a dead object.
    SetMainFrameRoute(nullptr);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0], (std::pair<UINT, UINT>{32804u, 0u}));
}

} // namespace
