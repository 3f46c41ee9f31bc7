// Drawing planes: projecting objects from one plane of the view's projection to another, and changing the
// projection itself, each as one step.
#include "CommandTestSupport.h"

#include "commands/CmdDrawPerspective.h"
#include "commands/CmdDrawPerspectivePropertiesChange.h"
#include "document/VantilCmdStack.h"
#include "view/ProjectionLink.h"
#include "view/ProjectionSettings.h"

using namespace CommandTest;

namespace {

class Perspective : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        layer = AddSpread()->GetLayer(0);
        ProjectionLink::Hooks hooks;
        hooks.settings = [this] { return &viewSettings; };
        hooks.invalidateAll = [this] { ++redraws; };
        ProjectionLink::Install(std::move(hooks));
    }
    void TearDown() override
    {
        ProjectionLink::Install({});
        DocFixture::TearDown();
    }
    CPtr<CBaseDo> Square(int plane)
    {
        O2DPolyCurve outline;
        outline.AddRect(CRect(10000, 10000, 30000, 20000));
        CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(outline);
        object->SetPerspective(plane);
        layer->AddObject(object);
        return object;
    }
    bool Submit(const CPtr<OCCmd>& command, const CPtr<CBaseDo>& object)
    {
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->Add(object);
        return doc.DoCommand(command);
    }

    CPtr<CLayer> layer;
    ProjectionSettings viewSettings;
    int redraws = 0;
};

void ExpectNearRect(const CRect& a, const CRect& b, int tolerance)
{
    EXPECT_NEAR(a.left, b.left, tolerance);
    EXPECT_NEAR(a.top, b.top, tolerance);
    EXPECT_NEAR(a.right, b.right, tolerance);
    EXPECT_NEAR(a.bottom, b.bottom, tolerance);
}

TEST_F(Perspective, ProjectingToAnotherPlaneAndBackGivesTheFirstGeometry)
{
    const CPtr<CBaseDo> object = Square(1);
    const CRect first = object->GetBounds();
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDrawPerspective>(2, true, 110u)), object));
    EXPECT_EQ(object->GetPerspective(), 2);
    EXPECT_NE(object->GetBounds(), first);
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Drawing Plane"));

    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDrawPerspective>(1, true, 110u)), object));
    EXPECT_EQ(object->GetPerspective(), 1);
    ExpectNearRect(object->GetBounds(), first, 2);

    // Undoing both steps gives the first geometry back as well.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(object->GetPerspective(), 2);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(object->GetPerspective(), 1);
    ExpectNearRect(object->GetBounds(), first, 2);
}

TEST_F(Perspective, WithoutProjectingOnlyThePlaneChanges)
{
    const CPtr<CBaseDo> object = Square(0);
    const CRect first = object->GetBounds();
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDrawPerspective>(3, false, 110u)), object));
    EXPECT_EQ(object->GetPerspective(), 3);
    EXPECT_EQ(object->GetBounds(), first);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(object->GetPerspective(), 0);
}

TEST_F(Perspective, ThePropertiesChangeSwapsTheWholeRecord)
{
    ProjectionSettings chosen;
    chosen.Set(20, 80, 40, 70, 75, 90);
    const ProjectionSettings original = viewSettings;
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdDrawPerspectivePropertiesChange>(chosen))));
    EXPECT_TRUE(viewSettings.Equals(chosen));
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Perspective Properties Change"));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_TRUE(viewSettings.Equals(original));
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_TRUE(viewSettings.Equals(chosen));
    EXPECT_EQ(redraws, 3);

    VerifyRecorder verify;
    CCmdDrawPerspectivePropertiesChange command(chosen);
    EXPECT_FALSE(command.Clone());
    EXPECT_FALSE(command.Merge(&command));
    EXPECT_EQ(verify.Count(), 2);

    // Without a view there is nothing to change.
    ProjectionLink::Install({});
    EXPECT_FALSE(CCmdDrawPerspectivePropertiesChange(chosen).BaseDo(nullptr));
}

} // namespace
