// The node-tool base through the tool manager: Edit Nodes picks the default node tool when nothing better
// fits, which hands over as soon as the selection changes to something a specialised node tool edits; leaving
// a node tool with the content of a picture frame selected selects the frame again.
#include "SelectToolFixture.h"

#include "objects/PortholeDo.h"
#include "objects/QShapeDo.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/QtPrinters.h"
#include "tools/DefNodeMt.h"

#include <gtest/gtest.h>

#include <QToolBar>

#include <vector>

namespace selecttool_test {

namespace {

constexpr UINT kNodeEditNodesCommand = 32803;
constexpr UINT kNodeSelectToolCommand = 32786;

CPtr<CBaseDo> NodeTestShape()
{
    auto shape = MakePtr<CQShapeDo>();
    shape->SetShapeType(0);
    shape->FitShapeToRect(CRect(360000, 144000, 504000, 288000), O2DLtGeneral());
    shape->ResetHandles(-1);
    return CPtr<CBaseDo>(shape);
}

} // namespace

TEST(NodeTool, DefaultNodeToolHandsOverWhenTheSelectionChanges)
{
    ToolView t;
    // A frame holds no curves of its own: only the default node tool takes it.
    auto holder = MakePtr<CPortholeDo>();
    O2DPolyCurve holderOutline;
    holderOutline.AddRect(CRect(144000, 144000, 288000, 216000));
    holder->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(holderOutline)));
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(holder));
    t.Selection().AddObjectOnSpread(CPtr<CBaseDo>(holder), 0);
    t.view->OnCmdMsg(kNodeEditNodesCommand, CN_COMMAND, nullptr, nullptr);
    auto* node = dynamic_cast<CDefNodeMt*>(t.Tool());
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->IsNodeTool());

    // Over empty page the node cursor.
    t.Mouse(QEvent::MouseMove, t.Client(CPoint(600000, 500000)));
    HCURSOR cursor = 0;
    EXPECT_TRUE(node->GetCursor(cursor));
    EXPECT_EQ(cursor, 148u);

    // Its bar: the node commands in their groups, help topic 10.
    QToolBar host;
    CXTPToolBar bar(&host);
    CBaseMt::SetContextBarSource([&bar] { return &bar; });
    node->RebuildContextBar();
    CBaseMt::SetContextBarSource(nullptr);
    std::vector<int> shown;
    for (int i = 0; i < bar.GetControls()->GetCount(); ++i) {
        const CXTPControl* control = bar.GetControls()->GetAt(i);
        if (control->GetBeginGroup())
            shown.push_back(0);
        shown.push_back(control->GetID());
    }
    EXPECT_EQ(shown, (std::vector<int>{32891, 32892, 0, 32890, 0, 32896, 32893, 32894, 32895, 1606}));
    EXPECT_EQ(t.view->GetHowToTopic(), 10);

    // A quick shape has a node tool of its own, which takes over at once.
    const CPtr<CBaseDo> shape = NodeTestShape();
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(shape);
    t.view->SelectObject(shape, 0, true);
    ASSERT_NE(t.Tool(), nullptr);
    EXPECT_EQ(t.Tool()->GetToolClassName(), QStringLiteral("CQsNodeMt"));
}

TEST(NodeTool, LeavingWithAFramesContentSelectedSelectsTheFrame)
{
    ToolView t;
    auto frame = MakePtr<CPortholeDo>();
    O2DPolyCurve outline;
    outline.AddRect(CRect(144000, 144000, 288000, 288000));
    frame->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(outline)));
    O2DPolyCurve photoOutline;
    photoOutline.AddRect(CRect(100000, 100000, 300000, 300000));
    const CPtr<CBaseDo> photo(MakePtr<CPolyCurveDo>(photoOutline));
    frame->Add(photo);
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(frame));
    t.view->OnCmdMsg(kNodeEditNodesCommand, CN_COMMAND, nullptr, nullptr);
    ASSERT_TRUE(t.Tool() && t.Tool()->IsNodeTool());
    t.Selection().AddObjectOnSpread(photo, 0);
    ASSERT_EQ(t.Selection().GetCount(), 1);

    t.view->OnCmdMsg(kNodeSelectToolCommand, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(t.Tool()->IsNodeTool());
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_EQ(t.Selection().GetObjects().front().get(), static_cast<CBaseDo*>(frame.get()));
}

} // namespace selecttool_test
