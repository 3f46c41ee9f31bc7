// Ownership runs from the document down: spreads own their layers, layers and containers own their objects, and
// an object only points back at its layer and parent. Dropping an owner frees everything under it, and an object
// that outlives its owner is left with no link to it.
#include "BaseDoTestObjects.h"
#include "StubConnector.h"

#include "animation/StateDo.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/kernel/RefCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The counter covers the whole process, so the tests compare it before and after and never rely on
// its absolute value.
long Live() { return Kernel::CRefCount::LiveCount(); }

CPtr<CBaseDo> Box(int x)
{
    return MakePtr<CTestRectDo>(CRect(x, 0, x + 1000, 1000));
}

// A curve filled with a picture of its own.
CPtr<CBaseDo> Picture(int x)
{
    const auto picture = MakePtr<CPolyCurveDo>(O2DCurve(CRect(x, 0, x + 1000, 1000)));
    OrvexGDI::CFillBitmap fill;
    // A new bitmap is made on each call, so no two pictures share one and each shape brings its
    // own fill to be released.
    fill.SetBitmapForFill(OrvexGDI::CLtBitmap::Create(CSize(4, 4), Kernel::SupportedFormat::BGRA32));
    picture->SetBrushFill(&fill, false, false);
    return picture;
}

// A group of a box, a picture and a nested group, with a connector from the box to a box outside it.
CPtr<CGroupDo> GroupWithConnector(CLayer& layer, int x)
{
    const auto group = MakePtr<CGroupDo>();
    // Kept in a variable because the connector needs it again after it has gone into the group.
    const CPtr<CBaseDo> inner = Box(x);
    group->Add(inner);
    group->Add(Picture(x + 2000));
    const auto nested = MakePtr<CGroupDo>();
    nested->Add(Box(x + 4000));
    nested->Add(Picture(x + 6000));
    group->Add(CPtr<CBaseDo>(nested));
    layer.AddObject(CPtr<CBaseDo>(group));
    const CPtr<CBaseDo> outside = Box(x + 8000);
    layer.AddObject(outside);
    // The connector crosses the border of the group, which makes it the hard case for freeing. If
    // it and its ends counted each other, dropping the layer would leave them alive. After return,
    // the outside box and the connector are held by the layer alone.
    layer.AddObject(CPtr<CBaseDo>(CStubConnector::Join(inner.get(), outside.get(), 1, 2)));
    return group;
}

// A project of three spreads with pages, ordinary and own layers, groups, pictures, connectors, a state object
// and an animation run whose members sit on different spreads.
std::unique_ptr<CVantilDoc> Project()
{
    auto document = std::make_unique<CVantilDoc>();
    // The run is registered under 7, the same number given to one box on each spread below, so its
    // members are spread over the whole project.
    const auto run = MakePtr<CAnimationRun>(7);
    document->GetAnimationRuns().push_back(run);
    for (int s = 0; s < 3; ++s) {
        const auto spread = MakePtr<CSpread>();
        document->InsertSpread(s, spread);
        spread->SetDocument(document.get());
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 72000, 72000)));
        const auto extra = MakePtr<CLayer>(QStringLiteral("Extra"));
        spread->AddLayer(extra, false);
        // Each layer gets a group, picture and connector of its own, moved 100000 units further
        // for each spread.
        for (const CPtr<CLayer>& layer : spread->GetLayers())
            GroupWithConnector(*layer, s * 100000);
        const CPtr<CBaseDo> member = Box(50000);
        member->SetAnimationID(7);
        extra->AddObject(member);
        const auto states = MakePtr<CStateDo>();
        // Every state slot is filled, so a state object that released just its current state would
        // leave pictures behind.
        for (int i = 0; i < CStateDo::kStateCount; ++i)
            states->SetState(i, Picture(60000 + i * 2000));
        extra->AddObject(CPtr<CBaseDo>(states));
        // The design layer is reached through its own getter and gets content too, so that its
        // release is covered.
        spread->GetDesignLayer()->AddObject(Box(70000));
    }
    return document;
}

} // namespace

TEST(OwnershipTest, DroppingAProjectLeavesNoCountedObjectAlive)
{
    // A first project fills whatever process-wide caches a project uses; the second is the one measured.
    Project().reset();
    // Read only once the first project is gone, so that what stays in caches is part of the
    // baseline and not taken for a leak.
    const long before = Live();
    std::unique_ptr<CVantilDoc> document = Project();
    ASSERT_GE(document->GetSpreadCount(), 3);
    // Shows that the project really holds a good number of counted objects; an empty one would
    // pass the final comparison trivially.
    EXPECT_GT(Live(), before + 50);
    document.reset();
    EXPECT_EQ(Live(), before);
}

TEST(OwnershipTest, DroppingTheLastReferenceToAnOwnerFreesEverythingUnderIt)
{
    struct Case {
        const char* owner;
        // The result is returned as the common counted base, so spreads, layers, groups and state
        // objects fit into one table.
        std::function<CPtr<Kernel::CRefCount>()> build;
    };
    const Case cases[] = {
        {"spread",
         [] {
             const auto spread = MakePtr<CSpread>();
             for (const CPtr<CLayer>& layer : spread->GetLayers())
                 GroupWithConnector(*layer, 0);
             return CPtr<Kernel::CRefCount>(spread);
         }},
        {"layer",
         [] {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             GroupWithConnector(*layer, 0);
             return CPtr<Kernel::CRefCount>(layer);
         }},
        {"group on a layer that is dropped first",
         [] {
             // The layer is local and ends as the function returns. The group is then left alone,
             // while the connector from its inner box goes with the layer.
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             const CPtr<CGroupDo> group = GroupWithConnector(*layer, 0);
             return CPtr<Kernel::CRefCount>(group);
         }},
        {"group without a layer",
         [] {
             const auto group = MakePtr<CGroupDo>();
             group->Add(Box(0));
             group->Add(Picture(2000));
             return CPtr<Kernel::CRefCount>(group);
         }},
        {"state object",
         [] {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             const auto states = MakePtr<CStateDo>();
             for (int i = 0; i < CStateDo::kStateCount; ++i)
                 states->SetState(i, Picture(i * 2000));
             // The layer is dropped on return here as well, so the state object has already lost
             // its owner when the last reference goes.
             layer->AddObject(CPtr<CBaseDo>(states));
             return CPtr<Kernel::CRefCount>(states);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        // Read anew for each case, so a leak in one does not make the next one fail too.
        const long before = Live();
        CPtr<Kernel::CRefCount> owner = c.build();
        EXPECT_GT(Live(), before);
        // The returned pointer is the last reference, so the whole tree must go in this one
        // assignment.
        owner = nullptr;
        EXPECT_EQ(Live(), before);
    }
}

TEST(OwnershipTest, AnObjectThatOutlivesItsOwnerHasNoLinkToIt)
{
    struct Case {
        const char* how;
        // Places the object under an owner, then lets the owner go or lets go of the object.
        std::function<void(const CPtr<CBaseDo>& object)> placeAndLetGo;
    };
    const Case cases[] = {
        {"the layer removes it",
         [](const CPtr<CBaseDo>& object) {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             layer->AddObject(object);
             // Confirms that the link was there to begin with. A failed ASSERT leaves only this
             // function, so the checks in the loop below still run.
             ASSERT_EQ(object->GetLayer(), layer);
             layer->RemoveObject(object);
         }},
        {"the layer is destroyed",
         [](const CPtr<CBaseDo>& object) {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             // There is no explicit removal: the layer's last reference ends with this scope, and
             // its destruction has to clear the link.
             layer->AddObject(object);
         }},
        {"the spread is destroyed",
         [](const CPtr<CBaseDo>& object) {
             const auto spread = MakePtr<CSpread>();
             // Ties the layers to the spread, so the object can reach the spread through its layer
             // and there is a real link to lose.
             spread->AttachLayers();
             spread->GetLayer(0)->AddObject(object);
             ASSERT_TRUE(object->GetLayer());
         }},
        {"the group removes it",
         [](const CPtr<CBaseDo>& object) {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             const auto group = MakePtr<CGroupDo>();
             layer->AddObject(CPtr<CBaseDo>(group));
             group->Add(object);
             ASSERT_EQ(object->GetParent(), group);
             // The group is still on its layer at this point, so removal has to clear the layer
             // link along with the parent link.
             group->Remove(object);
         }},
        {"the group is destroyed while its layer lives",
         [](const CPtr<CBaseDo>& object) {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             // Not const, so that the group can be released below while the layer, declared before
             // it, is still alive.
             auto group = MakePtr<CGroupDo>();
             layer->AddObject(CPtr<CBaseDo>(group));
             group->Add(object);
             layer->GetObjects().clear();   // the layer lets go without unlinking; the group's end must unlink
             ASSERT_EQ(object->GetParent(), group);
             group = nullptr;
         }},
        {"the state object takes another state",
         [](const CPtr<CBaseDo>& object) {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             const auto states = MakePtr<CStateDo>();
             // The object gets its parent before the state object has a layer; joining the layer
             // afterwards must leave that parent in place.
             states->SetState(0, object);
             layer->AddObject(CPtr<CBaseDo>(states));
             ASSERT_EQ(object->GetParent(), states);
             // Putting a new box into slot 0 pushes the object out, and the displaced object must
             // be unlinked just like one that is removed.
             states->SetState(0, Box(0));
         }},
        {"the state object is destroyed",
         [](const CPtr<CBaseDo>& object) {
             const auto layer = MakePtr<CLayer>(QStringLiteral("Layer"));
             auto states = MakePtr<CStateDo>();
             states->SetState(0, object);
             layer->AddObject(CPtr<CBaseDo>(states));
             // As in the group case, the layer's list is emptied without unlinking, so the end of
             // the state object is what has to clear the parent.
             layer->GetObjects().clear();
             ASSERT_EQ(object->GetParent(), states);
             states = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const CPtr<CBaseDo> object = Box(0);
        c.placeAndLetGo(object);
        EXPECT_EQ(object->GetLayer(), nullptr);
        EXPECT_EQ(object->GetParent(), nullptr);
        EXPECT_EQ(object->GetSpread(), nullptr);
        // A higher count would mean that a former owner still holds a reference although the links
        // are cleared.
        EXPECT_EQ(object->GetRefCount(), 1) << "only the test holds it";
    }
}

TEST(OwnershipTest, ALayerThatOutlivesItsSpreadHasNoLinkToIt)
{
    // Declared outside the block, so it survives the spread that is created and destroyed inside.
    CPtr<CLayer> kept;
    {
        const auto spread = MakePtr<CSpread>();
        spread->AttachLayers();
        kept = spread->GetLayer(0);
        // Checks the link while the spread lives; without this the null below could simply mean
        // that it was never set.
        ASSERT_EQ(kept->GetSpread(), spread.get());
    }
    EXPECT_EQ(kept->GetSpread(), nullptr);
    EXPECT_EQ(kept->GetRefCount(), 1);
}
