// Turning a project into a key-frame or stop-frame animation in place.
#include "AnimationTestSupport.h"

#include "commands/AnimationConversion.h"
#include "document/DrawingScale.h"
#include "document/KeyCamera.h"
#include "document/Page.h"
#include "document/VnDocModel.h"
#include "platform/common/OCUnit.h"
#include "platform/geom/O2DCurve.h"
#include "render/ObjectKinds.h"

using namespace AnimationTest;

namespace {

// Builds ordinary projects of several spreads in the document that Movie provides, for the tests
// to convert in place.
class Conversion : public Movie {
protected:
    // An ordinary project of spreads with the given numbers of layers, each with a page.
    void MakeProject(const std::vector<int>& layers)
    {
        // MakeProject({2, 3, 1}) appends three spreads whose layers are named L0.0 and L0.1, then
        // L1.0 to L1.2, then L2.0. The names tell which spread a layer came from, which the
        // conversion test relies on.
        for (size_t i = 0; i < layers.size(); ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 72000, 36000)));
            doc.InsertSpread(doc.GetSpreadCount(), spread);
            spread->SetDocument(&doc);
            // Layers the spread already has go first, so that it ends with exactly the number
            // asked for, zero included.
            spread->RemoveAllLayers(false);
            for (int l = 0; l < layers[i]; ++l)
                spread->AddLayer(MakePtr<CLayer>(QStringLiteral("L%1.%2").arg(i).arg(l)), false);
            spread->AttachLayers();
            spread->SetCurrentLayer(0, false);
        }
    }
};

} // namespace

// The spreads start with 2, 3 and 1 layers. Afterwards each has three, named like those of spread
// 1, which had the most. Each frame also holds a camera, and the three cameras form one run.
TEST_F(Conversion, KeyframeConversionMatchesLayersRunsACameraAndForgetsTheFile)
{
    MakeProject({2, 3, 1});
    // The object is given a name so that the check after the conversion can show that names are
    // cleared.
    const CPtr<CBaseDo> named = Place(0, 0);
    named->SetNameWithType(QStringLiteral("Sun"));
    doc.SetPathName(QStringLiteral("/tmp/original.mivo"));
    ASSERT_TRUE(AnimationConversion::ConvertToKeyframeAnimation(doc));
    EXPECT_TRUE(doc.IsKeyframeAnimation());
    EXPECT_TRUE(doc.GetPathName().isEmpty()) << "a save must not write over the project it came from";
    // The conversion is no undoable step: the command stack has nothing to undo afterwards.
    EXPECT_FALSE(doc.GetCmdStack()->CanUndo());
    EXPECT_TRUE(named->GetName().isEmpty());
    const CPtr<CSpread> widest = doc.GetSpread(1);
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        const CPtr<CSpread> spread = doc.GetSpread(f);
        ASSERT_EQ(spread->GetLayerCount(), 3);
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(spread->GetLayer(l)->GetName(), widest->GetLayer(l)->GetName());
        EXPECT_EQ(spread->GetDuration(), 1000);
        const CPtr<CBaseDo> camera = GetKeyCamera(spread.get());
        ASSERT_TRUE(camera);
        // Only the middle frame's camera is a ghost; those on the first and last frames are real
        // keys.
        EXPECT_EQ(camera->IsGhost(), f == 1);
    }
    const CPtr<CBaseDo> camera = GetKeyCamera(doc.GetSpread(0).get());
    EXPECT_EQ(camera->GetBounds(), doc.GetSpread(0)->GetPagesRect());
    ASSERT_TRUE(camera->GetAnimationRun());
    // The ghost counts as a member, so three frames give three key objects.
    EXPECT_EQ(camera->GetAnimationRun()->GetKeyObjects().size(), 3u);
}

// The first spread has no layer, and the two layers of the second don't make up for it. Type, path
// and layer count are checked after the refused call, since a refusal must come before the
// conversion has touched any of them.
TEST_F(Conversion, IsRefusedBeforeAnyChangeWhenTheFirstFrameHasNoLayer)
{
    MakeProject({0, 2});
    doc.SetPathName(QStringLiteral("/tmp/original.mivo"));
    EXPECT_FALSE(AnimationConversion::CanConvertToKeyframe(doc));
    EXPECT_FALSE(AnimationConversion::ConvertToKeyframeAnimation(doc));
    EXPECT_FALSE(doc.IsAnimation());
    EXPECT_EQ(doc.GetPathName(), QStringLiteral("/tmp/original.mivo"));
    EXPECT_EQ(doc.GetSpread(1)->GetLayerCount(), 2);
}

// Both frames get a duration of 100 here, where the key-frame conversion gives 1000. The path is
// emptied in both conversions.
TEST_F(Conversion, StopframeConversionTimesEveryFrameAndForgetsTheFile)
{
    MakeProject({1, 1});
    doc.SetPathName(QStringLiteral("/tmp/original.mivo"));
    ASSERT_TRUE(AnimationConversion::ConvertToStopframeAnimation(doc));
    EXPECT_TRUE(doc.IsFrameAnimation());
    EXPECT_TRUE(doc.GetPathName().isEmpty());
    for (int f = 0; f < 2; ++f)
        EXPECT_EQ(doc.GetSpread(f)->GetDuration(), 100);
    // Asked on the converted document, so a second conversion is refused.
    EXPECT_FALSE(AnimationConversion::CanConvertToStopframe(doc)) << "an animation already";
}

// Runs the same portrait project twice, without and with an object. Only the empty one may have
// its page turned, since a turn would disturb content already laid out on it.
TEST(AnimationConversionPages, AnEmptyProjectTakesALandscapeSheetOneWithContentKeepsItsPagesAndBothMeasureInPixels)
{
    struct Case {
        const char* name;
        bool withContent;
    };
    const Case kCases[] = {{"empty", false}, {"with a square", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CVantilDoc project;
        CVnDocModel portrait(CVnDocModel::TypeNormal);
        // The sheet is 432000 wide and 648000 high, so a width above the height after the
        // conversion proves that the page was turned.
        portrait.SetSheetSize(CSize(432000, 648000));
        portrait.SetPageCount(1);
        project.InitFromDocModel(portrait, false);
        ASSERT_EQ(project.GetSpreadCount(), 1);
        if (c.withContent)
            project.AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(O2DCurve(CRect(1000, 1000, 9000, 9000))).get()), 0);
        // Setting up and adding the square may mark the project changed. Clearing the flag here
        // makes the later check show the conversion's effect alone: still unmodified when empty,
        // modified with the square.
        project.SetModifiedFlag(false);
        ASSERT_TRUE(AnimationConversion::ConvertToKeyframeAnimation(project));
        ASSERT_TRUE(project.IsKeyframeAnimation());
        const CRect pages = project.GetSpread(0)->GetPagesRect();
        // One comparison serves both cases: the pages must be wider than high for the empty
        // project and must not be for the one with the square.
        EXPECT_EQ(pages.Width() > pages.Height(), !c.withContent) << "frames are shown on screens";
        EXPECT_EQ(project.IsModified(), c.withContent);
        ASSERT_NE(project.GetDrawingScale(), nullptr);
        EXPECT_EQ(project.GetDrawingScale()->GetPageUnitType(), OCUnit::kPixels) << "frames measure in pixels";
    }
}
