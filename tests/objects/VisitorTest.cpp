/*
 * Checks the order in which the object visitor walks layers, trees, ranges and spreads, and what
 * cuts a walk short. The fixture's visitor appends the label of each object it is shown to a
 * shared list, which the tests compare with the expected sequence. Tests that stop a walk make
 * their own visitor, whose callback calls Stop on the visitor it receives. Misuse is checked
 * through the count of failed checks, compared before and after the call.
 */
#include "BaseDoTestObjects.h"

#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/WebLayer.h"
#include "objects/GroupDo.h"
#include "objects/ObjectVisitor.h"
#include "platform/kernel/Verify.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> Named(const char* name)
{
    CPtr<CBaseDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    object->SetLabel(QString::fromLatin1(name));
    return object;
}

// A layer holding A, B and the group G of C and D, bottom first.
class VisitorTest : public ::testing::Test {
protected:
    CPtr<CLayer> layer = MakePtr<CLayer>();
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    QStringList seen;
    // Labels pile up in seen across walks, so a test that walks more than once has to clear the
    // list in between.
    CObjectVisitor visitor{[this](const CPtr<CBaseDo>& object, CObjectVisitor&) { seen << object->GetLabel(); }};

    void SetUp() override
    {
        group->SetLabel(QStringLiteral("G"));
        group->Add(Named("C"));
        group->Add(Named("D"));
        layer->AddObject(Named("A"));
        layer->AddObject(Named("B"));
        layer->AddObject(CPtr<CBaseDo>(group.get()));
    }
};

TEST_F(VisitorTest, ALayerIsWalkedFromTheTopDownWithContainersBeforeTheirChildren)
{
    visitor.VisitLayer(layer.get());
    EXPECT_EQ(seen, QStringList({"G", "D", "C", "B", "A"}));
}

TEST_F(VisitorTest, WithoutVisitingContainersOnlyTheirChildrenAreSeen)
{
    // Only the call for the container is dropped; the walk still goes down into it, so D and C
    // keep their places.
    visitor.SetVisitContainers(false);
    visitor.VisitLayer(layer.get());
    EXPECT_EQ(seen, QStringList({"D", "C", "B", "A"}));
}

TEST_F(VisitorTest, StoppingEndsTheWalkAfterTheCurrentObject)
{
    CObjectVisitor stopper([this](const CPtr<CBaseDo>& object, CObjectVisitor& v) {
        // The label is recorded before Stop, so C is still listed, while B and A, which lie below
        // the group, are never reached.
        seen << object->GetLabel();
        if (object->GetLabel() == QStringLiteral("C"))
            v.Stop();
    });
    stopper.VisitLayer(layer.get());
    EXPECT_EQ(seen, QStringList({"G", "D", "C"}));
}

TEST_F(VisitorTest, AScopeConfinesTheLayerWalkToOneContainer)
{
    // The scope limits the walk to what is inside the group: neither its siblings A and B nor G
    // itself is shown.
    visitor.SetScope(group.get());
    visitor.VisitLayer(layer.get());
    EXPECT_EQ(seen, QStringList({"D", "C"}));
}

TEST_F(VisitorTest, TreeAndLeafWalksStartFromOneObject)
{
    visitor.VisitObjectTree(CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(seen, QStringList({"G", "D", "C"}));
    seen.clear();
    visitor.VisitLeaves(CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(seen, QStringList({"D", "C"})) << "a leaf walk never shows the container itself";
    seen.clear();
    // A range is taken in the order given, bottom first, and is not descended into, so G appears
    // without C and D.
    visitor.VisitRange(layer->GetObjects());
    EXPECT_EQ(seen, QStringList({"A", "B", "G"}));
}

TEST_F(VisitorTest, ASpreadShowsItsWebAndGuideLayersBeforeItsLayersTopDown)
{
    CPtr<CSpread> spread = MakePtr<CSpread>();
    while (spread->GetLayerCount() > 0)
        spread->RemoveLayer(0, false);
    const CPtr<CLayer> top = MakePtr<CLayer>();
    top->AddObject(Named("T"));
    spread->AddLayer(layer, false);
    // The layer added last lies on top. Stopping at T therefore leaves the fixture's layer
    // unvisited, and none of its labels may appear.
    spread->AddLayer(top, false);
    if (spread->GetDesignLayer())
        spread->GetDesignLayer()->AddObject(Named("Guide"));
    const CPtr<CWebLayer> web = MakePtr<CWebLayer>();
    web->AddObject(Named("Web"));
    spread->SetWebLayer(web);

    CObjectVisitor stopper([this](const CPtr<CBaseDo>& object, CObjectVisitor& v) {
        seen << object->GetLabel();
        if (object->GetLabel() == QStringLiteral("T"))
            v.Stop();
    });
    stopper.VisitSpread(spread.get());
    // A spread may have no design layer, so the guide object is expected only where one exists.
    const QStringList expected = spread->GetDesignLayer() ? QStringList({"Web", "Guide", "T"})
                                                          : QStringList({"Web", "T"});
    EXPECT_EQ(seen, expected);
}

// Records which layer entry each layer came through.
class LayerEntryVisitor : public CObjectVisitor {
public:
    QStringList entries;
    // The base walk is left out on purpose of the test: only the entry matters. The two overrides
    // below do call the base, which forwards to this one, giving "web" or "guides" followed by
    // "layer".
    void VisitLayer(CLayer*) override { entries << QStringLiteral("layer"); }
    void VisitWebLayer(CLayer* layer) override
    {
        entries << QStringLiteral("web");
        CObjectVisitor::VisitWebLayer(layer);
    }
    void VisitDesignGuideLayer(CLayer* layer) override
    {
        entries << QStringLiteral("guides");
        CObjectVisitor::VisitDesignGuideLayer(layer);
    }
};

TEST_F(VisitorTest, WebAndDesignGuideLayersComeThroughTheirOwnEntries)
{
    struct Case { const char* name; CPtr<CLayer> layer; QStringList entries; };
    const Case kCases[] = {
        {"plain", CPtr<CLayer>(MakePtr<CLayer>()), {"layer"}},
        {"web", CPtr<CLayer>(MakePtr<CWebLayer>()), {"web", "layer"}},
        {"design guides", CPtr<CLayer>(MakePtr<CDesignGuideLayer>()), {"guides", "layer"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LayerEntryVisitor entry;
        // The case holds each layer as a plain CLayer, so the entry must be chosen by the layer's
        // real class through Accept.
        c.layer->Accept(entry);
        EXPECT_EQ(entry.entries, c.entries);
    }
}

TEST_F(VisitorTest, ASpreadIndexOutsideTheListIsAFailedCheckAndVisitsNothing)
{
    // The counter may already have been raised by earlier tests, so only the difference counts.
    // Index 3 in an empty list must add exactly one failure and show no object.
    const long before = OCAssertFailureCount();
    visitor.VisitSpreadAt({}, 3);
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(VisitorTest, TheExFamilyNeedsItsOwnPerObjectOperation)
{
    const long before = OCAssertFailureCount();
    // The fixture's visitor has only the ordinary callback. The Ex walk does not fall back on it:
    // one check fails and X is not recorded.
    visitor.VisitObjectTreeEx(Named("X"));
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
    EXPECT_TRUE(seen.isEmpty());
}

} // namespace
