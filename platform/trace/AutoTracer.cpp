/*
 * Finds the main colours of a picture and can do so on a worker thread. Pixels are counted into a
 * coarse colour histogram, whose filled cells are divided into boxes until there are enough of
 * them; each box's mean becomes a candidate colour. The candidates are then refined, thinned of
 * rare ones, merged when close and sorted by use. The boxes are ranges in one shared cell array,
 * so a split may reorder cells only within its own box. The worker stores its result under a lock
 * before it posts the end message.
 */
#include "platform/trace/AutoTracer.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/win/WinMessages.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace OrvexTracerMessages {

UINT AutoTraceProgress() { return WM_APP + 0x3A1; }
UINT AutoTraceEnd() { return WM_APP + 0x3A2; }

} // namespace OrvexTracerMessages

namespace {

// Five bits per channel give 32 steps of 8 levels each, 32768 bins in all.
constexpr int kBinBits = 5;
constexpr int kBinSide = 1 << kBinBits;
constexpr int kBinCount = kBinSide * kBinSide * kBinSide;
// A pixel between two neighbours that both differ from it by more than this (sum over the channels) is a blend.
constexpr int kEdgeDifference = 24;
// When fewer than this share of the pixels are flat, all of them count.
constexpr double kMinFlatShare = 0.25;

// Keeps sums of the full 8-bit values, so a cell's mean is exact although its bin is coarse.
struct Bin {
    std::uint64_t count = 0;
    std::uint64_t r = 0, g = 0, b = 0;
};

// A populated histogram cell with its mean colour.
struct Cell {
    std::array<int, 3> coord;   // bin coordinates r, g, b
    std::array<double, 3> mean;
    std::uint64_t count;
};

// count, axis and side are valid only after measure has run on the current range.
struct Box {
    std::size_t first, last;   // cells [first, last)
    std::uint64_t count = 0;
    int axis = 0;
    int side = 0;   // longest side in bins
};

int channel(std::uint32_t argb, int c) { return int((argb >> (16 - 8 * c)) & 0xFF); }

int difference(std::uint32_t a, std::uint32_t b)
{
    return std::abs(channel(a, 0) - channel(b, 0)) + std::abs(channel(a, 1) - channel(b, 1)) +
           std::abs(channel(a, 2) - channel(b, 2));
}

// Both sides must differ. A grey pixel between black and white is a blend, but the last black
// pixel before it equals its other neighbour and counts. A line one pixel wide is left out as
// well.
bool isBlend(std::uint32_t before, std::uint32_t pixel, std::uint32_t after)
{
    return difference(before, pixel) > kEdgeDifference && difference(pixel, after) > kEdgeDifference;
}

void measure(Box& box, const std::vector<Cell>& cells)
{
    std::array<int, 3> low{kBinSide, kBinSide, kBinSide};
    std::array<int, 3> high{-1, -1, -1};
    box.count = 0;
    for (std::size_t i = box.first; i < box.last; ++i) {
        box.count += cells[i].count;
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], cells[i].coord[c]);
            high[c] = std::max(high[c], cells[i].coord[c]);
        }
    }
    box.side = -1;
    // The strict comparison lets the earlier channel win a tie, red before green before blue. A
    // box of one cell gets side 0.
    for (int c = 0; c < 3; ++c)
        if (high[c] - low[c] > box.side) {
            box.side = high[c] - low[c];
            box.axis = c;
        }
}

// Splits the box at the median of its longest side; false when it holds one cell.
bool split(Box& box, Box& other, std::vector<Cell>& cells)
{
    if (box.last - box.first < 2)
        return false;
    const int axis = box.axis;
    std::sort(cells.begin() + std::ptrdiff_t(box.first), cells.begin() + std::ptrdiff_t(box.last),
              [axis](const Cell& a, const Cell& b) { return a.coord[axis] < b.coord[axis]; });
    std::uint64_t running = 0;
    std::size_t cut = box.first + 1;
    // Stops short of the last cell, so neither half is ever empty. With counts 10, 70 and 20 the
    // running sum reaches 80 of 100 at the second cell, and the cut leaves two cells on the left
    // and one on the right.
    for (std::size_t i = box.first; i + 1 < box.last; ++i) {
        running += cells[i].count;
        cut = i + 1;
        if (running * 2 >= box.count)
            break;
    }
    // Must take box.last before the next line shortens the box.
    other = Box{cut, box.last};
    box.last = cut;
    measure(box, cells);
    measure(other, cells);
    return true;
}

double distance2(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

struct Found {
    std::array<double, 3> colour;
    std::uint64_t count;
};

// Moves each colour to the mean of the cells nearest to it.
void refine(std::vector<Found>& found, const std::vector<Cell>& cells)
{
    std::vector<std::array<double, 3>> sums(found.size(), {0, 0, 0});
    std::vector<std::uint64_t> counts(found.size(), 0);
    for (const Cell& cell : cells) {
        std::size_t best = 0;
        // Needs at least one colour in found. On equal distances the earlier colour keeps the
        // cell.
        double bestDistance = distance2(cell.mean, found[0].colour);
        for (std::size_t k = 1; k < found.size(); ++k) {
            const double d = distance2(cell.mean, found[k].colour);
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        for (int c = 0; c < 3; ++c)
            sums[best][c] += cell.mean[c] * double(cell.count);
        counts[best] += cell.count;
    }
    for (std::size_t k = 0; k < found.size(); ++k) {
        // The count becomes the pixels now nearest to this colour. A colour that attracted no cell
        // keeps its place with count 0, and the rare colour step removes it later.
        found[k].count = counts[k];
        if (counts[k] > 0)
            for (int c = 0; c < 3; ++c)
                found[k].colour[c] = sums[k][c] / double(counts[k]);
    }
}

// Merges colours closer than limit, the larger one absorbing the smaller.
void merge(std::vector<Found>& found, double limit)
{
    if (limit <= 0)
        return;
    const double limit2 = limit * limit;
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::size_t j = i + 1; j < found.size();) {
            // j advances only here, because after an erase the next colour has already moved into
            // position j.
            if (distance2(found[i].colour, found[j].colour) >= limit2) {
                ++j;
                continue;
            }
            // The mean is weighted by pixels: red 200 with 300 pixels and red 240 with 100 give
            // 210. The counts are added afterwards, since the formula needs the old ones.
            const double total = double(found[i].count + found[j].count);
            if (total > 0)
                for (int c = 0; c < 3; ++c)
                    found[i].colour[c] = (found[i].colour[c] * double(found[i].count) +
                                          found[j].colour[c] * double(found[j].count)) / total;
            found[i].count += found[j].count;
            found.erase(found.begin() + std::ptrdiff_t(j));
        }
}

// Red goes into the low byte, the reverse of the ARGB input: red 255, green 128, blue 0 gives
// 0x000080FF.
std::uint32_t toColorref(const std::array<double, 3>& colour)
{
    const auto byte = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return byte(colour[0]) | (byte(colour[1]) << 8) | (byte(colour[2]) << 16);
}

// The histogram of the opaque pixels; flat only leaves out blends.
std::uint64_t fill(std::vector<Bin>& bins, const std::uint32_t* argb, int width, int height, bool flatOnly,
                   const std::function<bool(int)>& progress, bool& aborted)
{
    std::uint64_t counted = 0;
    for (int y = 0; y < height; ++y) {
        // Asks once every 64 rows. The flat pass reports 0 to 3, the full pass a constant 4, so
        // progress never runs backwards when the second pass is needed.
        if (progress && (y & 63) == 0 && !progress(flatOnly ? (y * 4) / std::max(1, height) : 4)) {
            aborted = true;
            return 0;
        }
        const std::uint32_t* row = argb + std::size_t(y) * std::size_t(width);
        // A border pixel lacks a neighbour on one side and is not tested in that direction.
        const std::uint32_t* up = y > 0 ? row - width : nullptr;
        const std::uint32_t* down = y + 1 < height ? row + width : nullptr;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            if ((pixel >> 24) < 128)
                continue;
            if (flatOnly) {
                if (x > 0 && x + 1 < width && isBlend(row[x - 1], pixel, row[x + 1]))
                    continue;
                if (up && down && isBlend(up[x], pixel, down[x]))
                    continue;
            }
            const int r = channel(pixel, 0), g = channel(pixel, 1), b = channel(pixel, 2);
            // Red 200, green 100 and blue 50 shift down to 25, 12 and 6, which gives bin 25 * 1024
            // + 12 * 32 + 6 = 25990. AnalysePixels takes the index apart in the same way.
            Bin& bin = bins[std::size_t(((r >> 3) << (2 * kBinBits)) | ((g >> 3) << kBinBits) | (b >> 3))];
            ++bin.count;
            bin.r += std::uint64_t(r);
            bin.g += std::uint64_t(g);
            bin.b += std::uint64_t(b);
            ++counted;
        }
    }
    return counted;
}

} // namespace

AutoTracer::AutoTracer() = default;

AutoTracer::~AutoTracer() = default;

void AutoTracer::Initialise(const CPtr<OrvexGDI::CLtBitmap>& bitmap) { m_bitmap = bitmap; }

std::vector<std::uint32_t> AutoTracer::AnalyseColours(const TracerParameters& parameters,
                                                      const std::function<bool(int)>& progress) const
{
    if (!m_bitmap || m_bitmap->GetWidth() <= 0 || m_bitmap->GetHeight() <= 0)
        return {};
    QImage image = m_bitmap->ToImage();
    if (image.isNull())
        return {};
    image.convertTo(QImage::Format_ARGB32);
    // AnalysePixels steps from row to row by width alone, so padded rows would shift the picture.
    if (image.bytesPerLine() != image.width() * 4)
        return {};
    return AnalysePixels(reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
                         parameters, progress);
}

std::vector<std::uint32_t> AutoTracer::AnalysePixels(const std::uint32_t* argb, int width, int height,
                                                     const TracerParameters& parameters,
                                                     const std::function<bool(int)>& progress)
{
    if (!argb || width <= 0 || height <= 0 || parameters.maxColours <= 0)
        return {};
    std::vector<Bin> bins(kBinCount);
    bool aborted = false;
    // Uses the same alpha limit as fill, so the flat share compares like with like.
    const std::uint64_t opaque = std::uint64_t(std::count_if(
        argb, argb + std::size_t(width) * std::size_t(height), [](std::uint32_t p) { return (p >> 24) >= 128; }));
    std::uint64_t counted = fill(bins, argb, width, height, true, progress, aborted);
    if (aborted)
        return {};
    // A picture that is mostly edges (fine detail, noise): every pixel counts.
    if (double(counted) < kMinFlatShare * double(opaque)) {
        // The first pass has already added the flat pixels; without clearing they would count
        // twice.
        std::fill(bins.begin(), bins.end(), Bin{});
        counted = fill(bins, argb, width, height, false, progress, aborted);
        if (aborted)
            return {};
    }
    if (counted == 0)
        return {};

    std::vector<Cell> cells;
    for (int i = 0; i < kBinCount; ++i) {
        const Bin& bin = bins[std::size_t(i)];
        if (bin.count == 0)
            continue;
        const double n = double(bin.count);
        cells.push_back({{i >> (2 * kBinBits), (i >> kBinBits) & (kBinSide - 1), i & (kBinSide - 1)},
                         {double(bin.r) / n, double(bin.g) / n, double(bin.b) / n},
                         bin.count});
    }
    if (progress && !progress(5))
        return {};

    std::vector<Box> boxes{Box{0, cells.size()}};
    measure(boxes[0], cells);
    while (int(boxes.size()) < parameters.maxColours) {
        // The box to split: the most pixels spread over the longest side.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            // 100 pixels over a side of 10 score 1000 and go before 400 pixels over a side of 2,
            // which score 800.
            return double(a.count) * a.side < double(b.count) * b.side;
        });
        // The highest score is 0 only when every box is down to a single cell, so the palette may
        // end up smaller than maxColours.
        if (widest->side <= 0 && widest->last - widest->first < 2)
            break;
        Box other{0, 0};
        if (!split(*widest, other, cells))
            break;
        // This may move the boxes in memory, so widest must not be used after it.
        boxes.push_back(other);
    }
    if (progress && !progress(8))
        return {};

    std::vector<Found> found;
    for (const Box& box : boxes) {
        std::array<double, 3> sum{0, 0, 0};
        for (std::size_t i = box.first; i < box.last; ++i)
            for (int c = 0; c < 3; ++c)
                sum[c] += cells[i].mean[c] * double(cells[i].count);
        if (box.count > 0)
            found.push_back({{sum[0] / double(box.count), sum[1] / double(box.count), sum[2] / double(box.count)},
                             box.count});
    }
    // A single colour is already the mean of all cells, so refining it would change nothing.
    for (int pass = 0; pass < parameters.refinePasses && found.size() > 1; ++pass)
        refine(found, cells);

    // Rare colours go, unless nothing would be left.
    const double minimum = double(counted) * std::max(0.0, parameters.minSharePercent) / 100.0;
    // Sorting first puts the rare colours in one run at the end. The search starts at the second
    // entry, so the most used colour always stays.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.count > b.count; });
    const auto rare = std::find_if(found.begin() + 1, found.end(),
                                   [minimum](const Found& f) { return double(f.count) < minimum || f.count == 0; });
    if (!found.empty())
        found.erase(rare, found.end());
    // Smoothing 30 merges colours less than 18 apart. Merging adds up counts and can change the
    // order, hence the second sort.
    merge(found, std::clamp(parameters.smoothing, 0, 100) * 0.6);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.count > b.count; });

    std::vector<std::uint32_t> colours;
    for (const Found& f : found) {
        const std::uint32_t colour = toColorref(f.colour);
        // Different means can round to the same colour, which is listed once.
        if (std::find(colours.begin(), colours.end(), colour) == colours.end())
            colours.push_back(colour);
    }
    // The work is done, so the answer is ignored here.
    if (progress)
        progress(10);
    return colours;
}

CAutoTraceMainThread::CAutoTraceMainThread(const AutoTracer* tracer) : m_tracer(tracer) {}

// Waits here because Go uses this class's members, which are gone by the time the base destructor
// runs.
CAutoTraceMainThread::~CAutoTraceMainThread() { AbortAndWait(); }

std::vector<std::uint32_t> CAutoTraceMainThread::GetColours() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return m_colours;
}

// In a mode other than 0 nothing is analysed and the colours end up empty, yet the end message is
// still posted.
void CAutoTraceMainThread::Go()
{
    std::vector<std::uint32_t> colours;
    if (m_tracer && m_options.mode == 0) {
        int last = -1;
        colours = m_tracer->AnalyseColours(m_parameters, [this, &last](int step) {
            if (IsAborting())
                return false;
            // The analysis can report one step many times; only a change is posted, which keeps
            // the window's queue short.
            if (step != last) {
                last = step;
                PostMessageW(OrvexTracerMessages::AutoTraceProgress(), 0, step);
            }
            return true;
        });
    }
    {
        // Stored before the end message goes out, so its receiver finds the colours in place.
        const std::lock_guard<std::mutex> guard(m_lock);
        m_colours = std::move(colours);
    }
    // An aborted run posts no end message, so nobody should wait for one after aborting.
    if (!IsAborting())
        PostMessageW(OrvexTracerMessages::AutoTraceEnd(), 0, 0);
}
