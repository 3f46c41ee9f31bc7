/*
 * Lays a blend out as a flat list of pieces, each with the number of spreads it lies after the
 * blend's own. The groups are read as links between child indices, a longest-way pass over those
 * links gives the key objects their offsets, and Pieces then walks the keys and fills in what lies
 * between them. KeyOffsets takes the blend as it stands, while Pieces first runs UpdateBlend so
 * that the step objects are made before they are listed.
 */
#include "blends/BlendDistribution.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"

#include <algorithm>
#include <deque>

namespace BlendDistribution {

namespace {

// A group as a way from one key object to another.
struct Link {
    int start = -1;
    int end = -1;
    int steps = 0;
    CPtr<CBlendGroup> group;
};

std::vector<Link> linksOf(const CBlendDo& blend)
{
    const int count = blend.GetCount();
    std::vector<Link> links;
    for (const CPtr<CBlendGroup>& group : blend.GetGroups()) {
        if (!group)
            continue;
        const int s = blend.IndexOf(group->GetStartObject().get());
        const int e = blend.IndexOf(group->GetEndObject().get());
        // Both ends must be children of the blend, since the indices go straight into arrays sized
        // by its child count.
        if (s >= 0 && s < count && e >= 0 && e < count)
            links.push_back({s, e, std::max(0, group->GetSteps()), group});
    }
    return links;
}

std::optional<std::vector<int>> offsetsOf(int count, const std::vector<Link>& links)
{
    if (count <= 0)
        return std::nullopt;
    std::vector<int> incoming(size_t(count), 0);
    for (const Link& link : links)
        ++incoming[size_t(link.end)];
    // Topological order: a file may hold groups that lead back, which would otherwise be walked for ever.
    std::deque<int> ready;
    for (int i = 0; i < count; ++i) {
        if (incoming[size_t(i)] == 0)
            ready.push_back(i);
    }
    std::vector<int> offsets(size_t(count), 0);
    int done = 0;
    while (!ready.empty()) {
        const int u = ready.front();
        ready.pop_front();
        ++done;
        for (const Link& link : links) {
            if (link.start != u)
                continue;
            // With groups 0 to 1 of 2 steps, 1 to 2 of 1 step and 0 to 2 of 1 step, key 1 lands on
            // 3 and key 2 on the larger of 2 and 5.
            if (link.end != 0)
                offsets[size_t(link.end)] = std::max(offsets[size_t(link.end)], offsets[size_t(u)] + link.steps + 1);
            if (--incoming[size_t(link.end)] == 0)
                ready.push_back(link.end);
        }
    }
    // Keys on a circle or behind one never run out of incoming links, so they are not counted in
    // done.
    if (done != count)
        return std::nullopt;
    return offsets;
}

} // namespace

std::optional<std::vector<int>> KeyOffsets(const CBlendDo& blend)
{
    return offsetsOf(blend.GetCount(), linksOf(blend));
}

std::vector<Piece> Pieces(CBlendDo& blend)
{
    blend.UpdateBlend();
    const std::vector<Link> links = linksOf(blend);
    const std::optional<std::vector<int>> offsets = offsetsOf(blend.GetCount(), links);
    if (!offsets)
        return {};
    std::vector<Piece> pieces;
    for (int i = 0; i < int(offsets->size()); ++i) {
        const int w = (*offsets)[size_t(i)];
        pieces.push_back({w, blend.GetChild(i)});
        for (const Link& link : links) {
            if (link.start != i)
                continue;
            const std::vector<CPtr<CBaseDo>>& steps = link.group->GetStepObjects();
            for (int k = 0; k < link.steps && k < int(steps.size()); ++k)
                pieces.push_back({w + k + 1, steps[size_t(k)]});
            // A longer way reaches the end object later: copies of it hold the spreads in between.
            const int gap = (*offsets)[size_t(link.end)] - link.steps - w - 1;
            // If key 2 lies at 5 and a group of 1 step reaches it from key 0, gap is 5 - 1 - 0 - 1
            // = 3 and the copies fill offsets 2, 3 and 4.
            for (int k = 0; k < gap; ++k)
                pieces.push_back({w + link.steps + 1 + k, blend.GetChild(link.end)});
        }
    }
    return pieces;
}

} // namespace BlendDistribution
