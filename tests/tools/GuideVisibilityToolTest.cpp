// Choosing the Rule of Thirds Grid tool again shows or hides the spread's guide: shown again it is selected alone
// and the Layers pane is asked to catch up; hidden it leaves the selection and asks nothing of the pane.
#include "ToolTestSupport.h"

#include "document/DesignGuideLayer.h"
#include "document/Selection.h"
#include "document/Spread.h"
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

        auto* tool = dynamic_cast<CThirdsMt*>(t.view->FindTool(QStringLiteral("CThirdsMt")));
        ASSERT_NE(tool, nullptr);
        tool->ToggleVisibility(*guide);

        EXPECT_EQ(guide->HasFlag(CBaseDo::kFlagHidden), !c.hiddenBefore);
        const CSelection* selection = t.doc.GetSelection();
        const bool alone = selection->GetCount() == 1 && selection->GetObjects().front() == guide;
        EXPECT_EQ(alone, c.selectedAfter);
        EXPECT_EQ(selection->GetCount(), c.selectedAfter ? 1 : 0);
        EXPECT_EQ(t.view->TakeLayersRefreshRequest(), c.layersRefresh);
    }
}

} // namespace guidevisibilitytool_test
