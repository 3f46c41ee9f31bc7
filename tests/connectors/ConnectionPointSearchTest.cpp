// The connection-point search of the connector tools: a group is one object with points of its own; the start of
// a connector takes the group unless Shift reaches the objects inside, and every other search sees both.
#include "ConnectorTestSupport.h"

#include "connectors/ConnectionPointTable.h"
#include "connectors/ConnectorDo.h"
#include "objects/GroupDo.h"

#include <gtest/gtest.h>

namespace {

// Two boxes grouped side by side with a gap, so the group's top midpoint lies between them; a third box alone.
struct GroupedBoxes : ConnectorDocument {
    GroupedBoxes()
    {
        left = ConnectorBox(CRect(0, 0, 100000, 100000));
        right = ConnectorBox(CRect(200000, 0, 300000, 100000));
        group = MakePtr<CGroupDo>();
        group->Add(left);
        group->Add(right);
        Add(CPtr<CBaseDo>(group.get()));
        alone = Add(ConnectorBox(CRect(400000, 0, 500000, 100000)));
        table.Collect(spread.get(), false);
    }

    CPtr<CBaseDo> left;
    CPtr<CBaseDo> right;
    CPtr<CGroupDo> group;
    CPtr<CBaseDo> alone;
    CConnectionPointTable table;
};

const CBaseDo* Found(const std::optional<CConnectionPoint>& point)
{
    return point ? point->object.get() : nullptr;
}

} // namespace

TEST(ConnectionPointSearch, AGroupIsFoundWholeOrReachedIntoWithShift)
{
    GroupedBoxes doc;
    const CPoint groupTop(150000, 0);   // the group's top midpoint, in the gap
    const CPoint leftTop(50000, 0);     // the left box's own top midpoint
    const CPoint aloneTop(450000, 0);
    const CPointSearch every;
    const CPointSearch start{true, false};
    const CPointSearch shifted{true, true};
    struct Case {
        const char* what;
        CPoint at;
        CPointSearch search;
        const CBaseDo* expected;
    };
    const Case cases[] = {
        {"any search finds the group's own point", groupTop, every, doc.group.get()},
        {"any search finds a point inside the group", leftTop, every, doc.left.get()},
        {"a start takes the group", groupTop, start, doc.group.get()},
        {"a start does not reach inside the group", leftTop, start, nullptr},
        {"Shift reaches inside", leftTop, shifted, doc.left.get()},
        {"with Shift the group itself is not found", groupTop, shifted, nullptr},
        {"an object alone is found by a start", aloneTop, start, doc.alone.get()},
        {"an object alone is found with Shift", aloneTop, shifted, doc.alone.get()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(doc.table.FindPoint(c.at, 2000, nullptr, c.search)), c.expected) << c.what;
}

TEST(ConnectionPointSearch, AStartInsideAGroupTakesTheGroupAsTheObjectHit)
{
    GroupedBoxes doc;
    // Inside the left box, away from every point: the area search answers with the group, or with Shift the box.
    const CPoint inside(30000, 60000);
    EXPECT_EQ(doc.table.FindEnd(inside, 2000, true, CPointSearch{true, false}).object.get(), doc.group.get());
    EXPECT_EQ(doc.table.FindEnd(inside, 2000, true, CPointSearch{true, true}).object.get(), doc.left.get());
    // A start on the box's outline is on the group's object inside only with Shift: the group has no outline.
    const std::optional<CConnectionPoint> edge = doc.table.FindOutline(CPoint(0, 60000), 2000, CPointSearch{true, true});
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->object, doc.left);
    const std::optional<CConnectionPoint> whole = doc.table.FindOutline(CPoint(0, 60000), 2000, CPointSearch{true, false});
    EXPECT_FALSE(whole && whole->object == doc.left) << "without Shift the box inside is not the start";
}
