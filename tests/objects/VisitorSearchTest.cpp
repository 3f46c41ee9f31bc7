/*
 * Checks the visitors that count a document's contents and search a layer for objects by name. The
 * name tests share a fixture that builds a fresh layer with plain shapes, a group and a blend, and
 * Find runs one complete search over it. Tests about the order of results drive the visitor
 * themselves, because the names Find returns are not in walk order. There the start object must be
 * set before the layer is visited.
 */
#include "BaseDoTestObjects.h"

#include "document/DesignGuideLayer.h"
#include "document/InfoVisitor.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/ObjectNamesVisitor.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

CPtr<CBaseDo> NamedShape(const char* name)
{
    CPtr<CBaseDo> object = MakePtr<CTestRectDo>(CRect(0, 0, 10, 10));
    // An empty string leaves the shape without any name, which is how the tests get an object that
    // a name search has nothing to show for.
    if (*name)
        object->SetNameWithType(QString::fromUtf8(name));
    return object;
}

TEST(VisitorCounts, ADocumentIsCountedBySpreadsLayersAndObjects)
{
    CVantilDoc document;
    int designLayers = 0;
    int placed = 0;
    for (int s = 0; s < 2; ++s) {
        const CPtr<CSpread> spread = MakePtr<CSpread>();
        // Layers that a new spread already has are removed, so that the three added below are the
        // only ones besides a possible design layer.
        while (spread->GetLayerCount() > 0)
            spread->RemoveLayer(0, false);
        for (int l = 0; l < 3; ++l) {
            const CPtr<CLayer> layer = MakePtr<CLayer>();
            // The first spread gets 3 x 2 = 6 shapes and the second 3 x 1 = 3, which brings placed
            // to 9.
            for (int o = 0; o < (s == 0 ? 2 : 1) && placed < 10; ++o, ++placed)
                layer->AddObject(NamedShape(""));
            spread->AddLayer(layer, false);
        }
        designLayers += spread->GetDesignLayer() ? 1 : 0;
        document.InsertSpread(s, spread);
        spread->SetDocument(&document);
    }
    // The rest of the ten objects in one group on the first layer: the group counts, and so do its children.
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    for (; placed < 9; ++placed)
        group->Add(NamedShape(""));
    // The group is itself an object and makes the tenth: 6 + 3 + 1.
    document.GetSpread(0)->GetLayer(0)->AddObject(CPtr<CBaseDo>(group.get()));
    ++placed;

    InfoVisitor info;
    info.VisitDocument(&document);
    EXPECT_EQ(info.GetSpreadCount(), 2);
    // Two spreads of three layers give 6; a design layer is counted on top for each spread that
    // has one.
    EXPECT_EQ(info.GetLayerCount(), 6 + designLayers);
    EXPECT_EQ(info.GetObjectCount(), 10);
}

class VisitorNames : public ::testing::Test {
protected:
    CPtr<CLayer> layer = MakePtr<CLayer>();
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    CPtr<CContainerDo> blend = MakePtr<CContainerDo>(CContainerDo::TypeBlend);

    void SetUp() override
    {
        // Objects are added bottom first, and the search tests fetch "star" as object 1, so a
        // shape inserted before it would change their start.
        layer->AddObject(NamedShape("Red Star"));
        layer->AddObject(NamedShape("star"));
        layer->AddObject(NamedShape(""));
        group->SetNameWithType(QStringLiteral("Cluster"));
        group->Add(NamedShape("Inner STAR"));
        layer->AddObject(CPtr<CBaseDo>(group.get()));
        // This child matches "star" but is in none of the expected lists, because the blend does
        // not show its children to the search.
        blend->Add(NamedShape("Hidden star"));
        layer->AddObject(CPtr<CBaseDo>(blend.get()));
    }

    // The expected lists are alphabetical, whereas the walk meets "Inner STAR", "star" and "Red
    // Star" in that order.
    QStringList Find(const char* text, bool matchCase, bool wholeName, bool topLevelOnly = false)
    {
        CObjectNamesVisitor visitor(QString::fromUtf8(text), matchCase, wholeName, topLevelOnly, false);
        visitor.VisitLayer(layer.get());
        QStringList names;
        visitor.CollectNames(names, true);
        return names;
    }
};

TEST_F(VisitorNames, SearchesFollowCaseAndWholeNameSettings)
{
    struct Case { const char* text; bool matchCase; bool wholeName; QStringList found; };
    // "STAR" with both settings on finds nothing, since "Inner STAR" matches only in part. Empty
    // text matches each named object that the walk reaches, the group included, but not the
    // unnamed shape.
    const Case kCases[] = {
        {"star", false, false, {"Inner STAR", "Red Star", "star"}},
        {"star", true, false, {"star"}},
        {"star", false, true, {"star"}},
        {"STAR", true, true, {}},
        {"Cluster", true, true, {"Cluster"}},
        {"", false, false, {"Cluster", "Inner STAR", "Red Star", "star"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Find(c.text, c.matchCase, c.wholeName), c.found);
    }
}

TEST_F(VisitorNames, TopLevelOnlySkipsTheChildrenOfGroups)
{
    EXPECT_EQ(Find("star", false, false, true), QStringList({"Red Star", "star"}));
}

TEST_F(VisitorNames, AForwardSearchListsTheObjectsAfterTheStartFirst)
{
    // The walk meets the blend, the group (and its child), the unnamed shape, "star", then "Red Star".
    CObjectNamesVisitor visitor(QStringLiteral("star"), false, false, false, false);
    // The start is "star". Behind it in the walk comes "Red Star", then the search wraps round to
    // "Inner STAR".
    visitor.SetStart(layer->GetObject(1), true);
    visitor.VisitLayer(layer.get());
    QStringList order;
    for (const CPtr<CBaseDo>& object : visitor.GetResults())
        order << object->GetPlainName(-1);
    // The start itself comes last: the next search from it moves on.
    EXPECT_EQ(order, QStringList({"Red Star", "Inner STAR", "star"}));
}

TEST_F(VisitorNames, TheStartObjectComesLastInEitherDirection)
{
    // "star" is the start: the other matches come first, in the direction of the search, wrapping round.
    const CPtr<CBaseDo> start = layer->GetObject(1);
    ASSERT_EQ(start->GetPlainName(-1), QStringLiteral("star"));
    for (const bool forward : {true, false}) {
        CObjectNamesVisitor visitor(QStringLiteral("star"), false, false, false, false);
        visitor.SetStart(start, forward);
        visitor.VisitLayer(layer.get());
        // Calling back or front on an empty vector is undefined, so the test has to stop here if
        // nothing was found.
        ASSERT_FALSE(visitor.GetResults().empty());
        EXPECT_EQ(visitor.GetResults().back(), start) << (forward ? "forward" : "backward");
        // Going backward from "star", the walk passes the unnamed shape and reaches "Inner STAR"
        // first.
        EXPECT_EQ(visitor.GetResults().front()->GetPlainName(-1),
                  forward ? QStringLiteral("Red Star") : QStringLiteral("Inner STAR"));
    }
}

// Answers the class name of a frame's key camera.
class CTestCameraDo : public CTestRectDo {
public:
    using CTestRectDo::CTestRectDo;
    // The reported class name is all that sets this shape apart from an ordinary test rectangle,
    // so the exclusion must work by that name.
    QString GetRuntimeClassName() const override { return QStringLiteral("CKeyCameraDo"); }
};

TEST_F(VisitorNames, KeyFrameCamerasAreNeverFound)
{
    CPtr<CBaseDo> camera = MakePtr<CTestCameraDo>(CRect(0, 0, 10, 10));
    camera->SetNameWithType(QStringLiteral("Star camera"));
    layer->AddObject(camera);
    // Apart from case this is the camera's whole name, so an ordinary shape so named would be
    // found.
    EXPECT_EQ(Find("star camera", false, true), QStringList());
}

TEST_F(VisitorNames, ContainersAreSearchedInsideOnlyWhenTheyExposeTheirChildren)
{
    // A picture-frame-like container that is no group but shows its children, and a group that hides them.
    CPtr<CContainerDo> frame = MakePtr<CContainerDo>();
    frame->SetExposesChildren(true);
    frame->Add(NamedShape("Framed star"));
    layer->AddObject(CPtr<CBaseDo>(frame.get()));
    group->SetExposesChildren(false);
    // "Framed star" appears and "Inner STAR" goes, so the exposure setting decides, not whether
    // the container is a group.
    EXPECT_EQ(Find("star", false, false), QStringList({"Framed star", "Red Star", "star"}));
}

} // namespace
