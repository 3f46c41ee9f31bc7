// The blend tool on a view: a drag from one square to another blends them as one step; a press and release on
// one object, a drag between two keys already linked and a drag from a locked object to an unlocked one make
// nothing; a drag between two unlinked keys of one blend adds a group; the bar's steps go to the current group
// as one step, or to new blends without one.
#include "ToolTestSupport.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "document/Preferences.h"
#include "document/VnDocModel.h"
#include "platform/geom/O2DDblCurve.h"
#include "tools/BlendMt.h"

#include <gtest/gtest.h>

namespace {

struct BlendView : tooltest::ToolView {
    BlendView()
    {
        doc.GetCmdStack()->SetStackSize(20);
        doc.GetDocModel()->SetPageCount(1);
        a = AddSquare(QStringLiteral("a"), 72000, 72000);
        b = AddSquare(QStringLiteral("b"), 360000, 72000);
        view->SetMouseToolByClass(QStringLiteral("CBlendMt"), true);
        blendTool = dynamic_cast<CBlendMt*>(view->GetMouseTool());
    }

    CBlendDo* OnlyBlend() const
    {
        const CPtr<CLayer> layer = doc.GetSpread(0)->GetCurrentLayer();
        return layer->GetObjectCount() == 1 ? dynamic_cast<CBlendDo*>(layer->GetObject(0).get()) : nullptr;
    }

    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CBlendMt* blendTool = nullptr;
};

} // namespace

TEST(BlendTool, ADragFromOneSquareToAnotherBlendsThemAsOneStep)
{
    BlendView t;
    ASSERT_NE(t.blendTool, nullptr);
    const int before = t.UndoSteps();
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(t.UndoSteps(), before + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Blend"));
    EXPECT_EQ(t.blendTool->GetCurrentGroup(), blend->GetFirstGroup());
    EXPECT_FALSE(t.blendTool->GetStartObject()) << "the drag is over";
}

TEST(BlendTool, APressAndReleaseOnOneObjectOrFromALockedOneMakesNothing)
{
    BlendView t;
    const int before = t.UndoSteps();
    t.Drag(t.At(108000, 108000), t.At(110000, 108000));
    EXPECT_EQ(t.UndoSteps(), before);
    t.a->SetFlag(CBaseDo::kFlagLockedPosition, true);
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    EXPECT_EQ(t.UndoSteps(), before) << "one locked, one not";
    EXPECT_EQ(t.OnlyBlend(), nullptr);
}

TEST(BlendTool, ADragBetweenTwoUnlinkedKeysOfOneBlendAddsAGroupAndBetweenLinkedOnesNothing)
{
    BlendView t;
    const CPtr<CBaseDo> c = t.AddSquare(QStringLiteral("c"), 72000, 360000);
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    ASSERT_EQ(t.doc.GetSpread(0)->GetCurrentLayer()->GetObjectCount(), 2);
    // c joins the blend as a third key: a drag from b's copy in the blend to c.
    t.Drag(t.At(396000, 108000), t.At(108000, 396000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    ASSERT_EQ(blend->GetCount(), 3);
    ASSERT_EQ(blend->GetGroupCount(), 2);
    const int before = t.UndoSteps();
    // a and c are keys of one blend, not yet linked: a group between them.
    t.Drag(t.At(108000, 108000), t.At(108000, 396000));
    EXPECT_EQ(blend->GetGroupCount(), 3);
    EXPECT_EQ(t.UndoSteps(), before + 1);
    t.Drag(t.At(108000, 108000), t.At(108000, 396000));
    EXPECT_EQ(blend->GetGroupCount(), 3) << "already linked";
    EXPECT_EQ(t.UndoSteps(), before + 1);
}

TEST(BlendTool, StepsGoToTheCurrentGroupAsOneStepOrToNewBlendsWithoutOne)
{
    BlendView t;
    CPreferences* preferences = CPreferences::Instance();
    ASSERT_NE(preferences, nullptr);
    preferences->SetBlendSteps(6);
    preferences->SetSynchronizeDefaults(false);
    t.Select({});
    t.blendTool->ApplySteps(5000);
    EXPECT_EQ(preferences->GetBlendSteps(), 1000) << "the field takes 0..1000";
    t.blendTool->ApplySteps(3);
    t.blendTool->ApplyColourBlend(3);
    EXPECT_EQ(t.blendTool->GetDefaultColourBlend(), 3);
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    const CPtr<CBlendGroup> group = blend->GetFirstGroup();
    EXPECT_EQ(group->GetSteps(), 3);
    EXPECT_EQ(group->GetColourBlend(), 3);

    const int before = t.UndoSteps();
    t.blendTool->ApplySteps(9);
    EXPECT_EQ(group->GetSteps(), 9);
    EXPECT_EQ(t.UndoSteps(), before + 1);
    EXPECT_EQ(preferences->GetBlendSteps(), 3) << "without Synchronize Defaults only the group changes";
    preferences->SetSynchronizeDefaults(true);
    t.blendTool->ApplySteps(4);
    EXPECT_EQ(preferences->GetBlendSteps(), 4);
    preferences->SetBlendSteps(6);
}

TEST(BlendTool, AProfileGoesToTheCurrentGroupAsOneStepAndNotWithoutOne)
{
    BlendView t;
    O2DDblCurve slow;
    slow.StartCurve({0.0, 0.0});
    slow.AddLine({0.5, 0.2});
    slow.AddLine({1.0, 1.0});
    t.Select({});
    EXPECT_FALSE(t.blendTool->ApplyProfile(CBlendMt::kPositionProfile, &slow)) << "no group to edit";
    t.Drag(t.At(108000, 108000), t.At(396000, 108000));
    CBlendDo* blend = t.OnlyBlend();
    ASSERT_NE(blend, nullptr);
    const CPtr<CBlendGroup> group = blend->GetFirstGroup();
    struct Case {
        UINT id;
        const O2DDblCurve* (CBlendGroup::*read)() const;
    };
    for (const Case c : {Case{CBlendMt::kPositionProfile, &CBlendGroup::GetPositionProfile},
                         Case{CBlendMt::kAttributeProfile, &CBlendGroup::GetAttributeProfile}}) {
        const int before = t.UndoSteps();
        EXPECT_TRUE(t.blendTool->ApplyProfile(c.id, &slow));
        ASSERT_NE(((*group).*c.read)(), nullptr);
        EXPECT_EQ(*((*group).*c.read)(), slow);
        EXPECT_EQ(t.UndoSteps(), before + 1);
        EXPECT_FALSE(t.blendTool->ApplyProfile(c.id, &slow)) << "the same profile again is no step";
        EXPECT_EQ(t.UndoSteps(), before + 1);
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(((*group).*c.read)(), nullptr) << "undo gives the even profile back";
    }
}
