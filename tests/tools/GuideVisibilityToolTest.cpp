// Choosing the Rule of Thirds Grid tool again shows or hides the spread's guide: shown again it is selected alone
// and the Layers pane is asked to catch up; hidden it leaves the selection, asks nothing of the pane and is marked
// as hidden by its user; either is one undo step. Choosing Divine Proportions asks the Layers control to show the
// guide's layer.
#include "ToolTestSupport.h"

#include "document/DesignGuideLayer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "objects/DivineDo.h"
#include "objects/ThirdsDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "tools/ThirdsMt.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

namespace guidevisibilitytool_test {

using tooltest::ToolView;

TEST(GuideVisibilityTool, ThirdsGuideShownAgainIsSelectedAndFlagsTheLayersPane)
{
    struct Case {
        bool hiddenBefore;
        bool selectedAfter;
        bool layersRefresh;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(c.hiddenBefore ? "showing" : "hiding");
        ToolView t;
        O2DPolyCurve lines;
        lines.AddRect(CRect(0, 0, 72000, 72000));
        const CPtr<CBaseDo> guide(MakePtr<CThirdsDo>(lines));
        t.doc.GetSpread(0)->GetDesignLayer()->AddObject(guide);
        guide->SetFlag(CBaseDo::kFlagHidden, c.hiddenBefore);
        const CPtr<CBaseDo> square = t.AddSquare(QStringLiteral("square"), 0, 0);
        t.Select(c.hiddenBefore ? std::vector<CPtr<CBaseDo>>{square} : std::vector<CPtr<CBaseDo>>{guide});
        t.view->TakeLayersRefreshRequest();
        t.doc.SetModifiedFlag(false);

        auto* tool = dynamic_cast<CThirdsMt*>(t.view->FindTool(QStringLiteral("CThirdsMt")));
        ASSERT_NE(tool, nullptr);
        tool->ToggleVisibility(*guide);

        EXPECT_EQ(guide->HasFlag(CBaseDo::kFlagHidden), !c.hiddenBefore);
        EXPECT_EQ(guide->IsHiddenByUser(), !c.hiddenBefore);
        EXPECT_TRUE(t.doc.IsModified()) << "the flag is saved";
        EXPECT_FALSE(t.view->TakeLayersPaneUpdate()) << "only the divine tool asks it";
        const CSelection* selection = t.doc.GetSelection();
        const bool alone = selection->GetCount() == 1 && selection->GetObjects().front() == guide;
        EXPECT_EQ(alone, c.selectedAfter);
        EXPECT_EQ(selection->GetCount(), c.selectedAfter ? 1 : 0);
        EXPECT_EQ(t.view->TakeLayersRefreshRequest(), c.layersRefresh);

        // One step, and undo gives back both the flag and the mark of its user.
        ASSERT_EQ(t.doc.GetCmdStack()->UndoSize(), 1);
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(guide->HasFlag(CBaseDo::kFlagHidden), c.hiddenBefore);
        EXPECT_FALSE(guide->IsHiddenByUser());
    }
}

CPtr<CBaseDo> GuideVisibilityDivine(CVantilDoc& doc)
{
    for (const CPtr<CBaseDo>& object : doc.GetSpread(0)->GetDesignLayer()->GetObjects()) {
        if (dynamic_cast<CDivineDo*>(object.get()))
            return object;
    }
    return nullptr;
}

TEST(GuideVisibilityTool, ChoosingDivineProportionsAsksTheLayersControlForTheGuidesLayerEachTime)
{
    ToolView t;
    t.view->TakeLayersPaneUpdate();
    for (const bool hiddenAfter : {false, true, false}) {
        SCOPED_TRACE(hiddenAfter ? "hiding" : "making or showing");
        ASSERT_TRUE(t.view->SetMouseToolByClass(QStringLiteral("CDivineMt"), true));
        const CPtr<CBaseDo> guide = GuideVisibilityDivine(t.doc);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->HasFlag(CBaseDo::kFlagHidden), hiddenAfter);
        EXPECT_EQ(guide->IsHiddenByUser(), hiddenAfter);
        EXPECT_TRUE(t.view->TakeLayersPaneUpdate());
        EXPECT_FALSE(t.view->TakeLayersPaneUpdate()) << "one-shot";
        EXPECT_TRUE(t.view->IsCurrentToolOfClass(QStringLiteral("CSelectMt")));
    }
    EXPECT_EQ(t.doc.GetSpread(0)->GetDesignLayer()->GetObjects().size(), 1u);

    ASSERT_TRUE(t.view->SetMouseToolByClass(QStringLiteral("CThirdsMt"), true));
    EXPECT_FALSE(t.view->TakeLayersPaneUpdate()) << "the thirds tool does not ask";
}

} // namespace guidevisibilitytool_test
