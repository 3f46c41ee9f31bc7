// The open set of the path search: lowest f first, costs lowered in place, equal costs keep their order.
#include "platform/common/OCBinaryHeap.h"

#include <gtest/gtest.h>

#include <vector>

TEST(OCBinaryHeap, PopsLowestFirstAndLoweredNodesMoveAhead)
{
    // Sized up front because the heap is given the nodes' addresses; a vector that grew later
    // would leave them dangling.
    std::vector<OCAStarNode> nodes(6);
    const int costs[] = {50, 20, 40, 10, 30, 60};
    OCBinaryHeap heap(4);
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].f = costs[i];
        heap.Add(&nodes[i]);
    }
    // The cost is changed first and the heap told afterwards. The node goes from 60, the last
    // place, to 5 and has to come out first.
    nodes[5].f = 5;
    heap.Lower(&nodes[5]);
    std::vector<int> popped;
    // PopLowest returns null once the heap is empty, which ends the loop.
    while (OCAStarNode* node = heap.PopLowest()) {
        EXPECT_FALSE(node->IsInHeap());
        popped.push_back(node->f);
    }
    EXPECT_EQ(popped, (std::vector<int>{5, 10, 20, 30, 40, 50}));
    EXPECT_TRUE(heap.IsEmpty());
}

TEST(OCBinaryHeap, OfEqualCostsTheFirstAddedComesFirstAndClearForgetsPlaces)
{
    std::vector<OCAStarNode> nodes(3);
    OCBinaryHeap heap;
    for (OCAStarNode& node : nodes) {
        node.f = 7;
        heap.Add(&node);
    }
    EXPECT_EQ(heap.PopLowest(), &nodes[0]);
    // Two nodes are still inside; clearing must reset their own record of being in the heap too.
    heap.Clear();
    EXPECT_FALSE(nodes[1].IsInHeap());
    EXPECT_EQ(heap.PopLowest(), nullptr);
}
