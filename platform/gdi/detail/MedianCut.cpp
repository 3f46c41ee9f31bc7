/*
 * Reduces a picture to a small palette and one index per pixel. TryExact first looks for few
 * enough distinct colours to keep them unchanged. Failing that, the pixels are counted in a grid
 * of 32 x 32 x 32 cells, and the box holding all used cells is split again and again along its
 * widest channel. Each final box gives one palette entry, the mean of its pixels, and a table from
 * cell to box then gives the indexes. Indexes are bytes, so maxColours must not exceed 256.
 */
#include "platform/gdi/detail/MedianCut.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace OrvexGDI::detail {

namespace {

std::uint32_t RgbOf(const std::uint8_t* p)
{
    return 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

// Colours quantised to 5 bits per channel, with counts and sums for the average.
struct Cell {
    int key = 0;
    long long count = 0;
    std::array<long long, 3> sum{};   // r, g, b
    // The key holds red in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. Red 200, green 100,
    // blue 50 become 25, 12, 6, which is key 25990.
    int Channel(int c) const { return (key >> (10 - 5 * c)) & 0x1F; }
};

struct Box {
    std::vector<Cell*> cells;
    int LongestAxis(int& extent) const
    {
        int best = 0;
        extent = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 31, hi = 0;
            for (const Cell* cell : cells) {
                lo = std::min(lo, cell->Channel(c));
                hi = std::max(hi, cell->Channel(c));
            }
            // The strict comparison settles ties in favour of red, then green. A box with a single
            // cell has extent 0.
            if (hi - lo > extent) {
                extent = hi - lo;
                best = c;
            }
        }
        return best;
    }
};

bool TryExact(const std::vector<std::uint8_t>& bgra, size_t pixels, int maxColours, Palettised& out)
{
    std::unordered_map<std::uint32_t, std::uint8_t> seen;
    out.indexes.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        const std::uint32_t rgb = RgbOf(&bgra[4 * i]);
        auto it = seen.find(rgb);
        if (it == seen.end()) {
            // Gives up at the first colour beyond the limit, leaving out partly filled; the caller
            // clears it before going on.
            if (static_cast<int>(seen.size()) == maxColours)
                return false;
            it = seen.emplace(rgb, static_cast<std::uint8_t>(seen.size())).first;
            out.palette.push_back(rgb);
        }
        out.indexes[i] = it->second;
    }
    return true;
}

} // namespace

Palettised MedianCut(const std::vector<std::uint8_t>& bgra, int width, int height, int maxColours)
{
    const size_t pixels = static_cast<size_t>(width) * height;
    Palettised out;
    if (TryExact(bgra, pixels, maxColours, out))
        return out;
    out = {};

    // The boxes hold pointers into this vector, so it must not be resized once they are filled.
    std::vector<Cell> cells(32768);
    for (int k = 0; k < 32768; ++k)
        cells[k].key = k;
    auto keyOf = [&](size_t i) {
        const std::uint8_t* p = &bgra[4 * i];
        return ((p[2] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[0] >> 3);
    };
    for (size_t i = 0; i < pixels; ++i) {
        Cell& cell = cells[keyOf(i)];
        const std::uint8_t* p = &bgra[4 * i];
        ++cell.count;
        // The sums take the full 8-bit values, so the averages are finer than the 5-bit grid.
        cell.sum[0] += p[2];
        cell.sum[1] += p[1];
        cell.sum[2] += p[0];
    }
    std::vector<Box> boxes(1);
    for (Cell& cell : cells)
        if (cell.count > 0)
            boxes[0].cells.push_back(&cell);

    while (static_cast<int>(boxes.size()) < maxColours) {
        int bestBox = -1, bestExtent = 0, axis = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            int extent = 0;
            const int a = boxes[b].LongestAxis(extent);
            if (boxes[b].cells.size() > 1 && extent > bestExtent) {
                bestBox = static_cast<int>(b);
                bestExtent = extent;
                axis = a;
            }
        }
        // Every box is down to one cell, so the palette may end up shorter than maxColours. A
        // picture whose 300 colours all fall into one cell gets a single entry.
        if (bestBox < 0)
            break;
        auto& list = boxes[static_cast<size_t>(bestBox)].cells;
        std::sort(list.begin(), list.end(), [axis](const Cell* a, const Cell* b) { return a->Channel(axis) < b->Channel(axis); });
        long long total = 0;
        for (const Cell* c : list)
            total += c->count;
        long long running = 0;
        size_t split = 1;
        // Cuts where half of the pixels, not of the cells, have been passed. Counts 5, 1, 1, 1
        // split after the first cell. Stopping before the last cell keeps both halves filled: 1,
        // 1, 1, 9 split after the third.
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            running += list[i]->count;
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        Box upper;
        upper.cells.assign(list.begin() + static_cast<long>(split), list.end());
        // Shortened before the push_back below, which may move the boxes and leave this reference
        // dangling.
        list.resize(split);
        boxes.push_back(std::move(upper));
    }

    std::vector<std::uint8_t> indexOfKey(32768, 0);
    for (size_t b = 0; b < boxes.size(); ++b) {
        long long count = 0;
        std::array<long long, 3> sum{};
        for (const Cell* c : boxes[b].cells) {
            count += c->count;
            for (int k = 0; k < 3; ++k)
                sum[static_cast<size_t>(k)] += c->sum[static_cast<size_t>(k)];
            indexOfKey[static_cast<size_t>(c->key)] = static_cast<std::uint8_t>(b);
        }
        // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives 12 /
        // 4 = 3.
        auto mean = [&](int k) { return static_cast<std::uint32_t>((sum[static_cast<size_t>(k)] + count / 2) / std::max(1LL, count)); };
        out.palette.push_back(0xFF000000u | (mean(0) << 16) | (mean(1) << 8) | mean(2));
    }
    out.indexes.resize(pixels);
    for (size_t i = 0; i < pixels; ++i)
        out.indexes[i] = indexOfKey[static_cast<size_t>(keyOf(i))];
    return out;
}

} // namespace OrvexGDI::detail
