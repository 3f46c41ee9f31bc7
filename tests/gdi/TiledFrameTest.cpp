// The band of a border: corners, sides repeated with equal gaps or stretched with overlaps, and the style bits.
#include "platform/gdi/TiledFrame.h"

#include "platform/gdi/FrameParams.h"

#include <gtest/gtest.h>

namespace {

using OrvexGDI::TiledFramePiece;

constexpr int kBandWidth = 1000;

// The pieces of one side of the band round a frame of the given inner size at the origin.
std::vector<CRect> SidePieces(LONG length, int style, int side)
{
    std::vector<CRect> out;
    for (const TiledFramePiece& piece :
         OrvexGDI::LayOutTiledFrame(CRect(0, 0, length, length), kBandWidth, style, CSize(kBandWidth, kBandWidth)))
        if (!piece.corner && piece.type == side)
            out.push_back(piece.place);
    return out;
}

TEST(TiledFrame, SidesRepeatWithEqualGapsOrStretchWithOverlaps)
{
    struct Case {
        const char* name;
        LONG length;
        int style;
        std::vector<CRect> top;
    };
    const Case cases[] = {
        {"two and a half widths: one piece, gaps of three quarters", 2500, 0, {CRect(750, -1000, 1750, 0)}},
        {"four widths: two pieces, three equal gaps", 4000, 0, {CRect(666, -1000, 1666, 0), CRect(2332, -1000, 3332, 0)}},
        {"shorter than two widths: none", 1999, 0, {}},
        {"half a width stretched: one piece 4 units past both ends", 500, 16, {CRect(-4, -1000, 504, 0)}},
        {"two and a half widths stretched: two overlapping pieces", 2500, 16,
         {CRect(-4, -1000, 1250, 0), CRect(1246, -1000, 2504, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SidePieces(c.length, c.style, 0), c.top);
    }
    // The left side runs down the band's left edge in the same way.
    EXPECT_EQ(SidePieces(2500, 0, 3), std::vector<CRect>{CRect(-1000, 750, 0, 1750)});
    EXPECT_EQ(SidePieces(500, 16, 2), std::vector<CRect>{CRect(500, -4, 1500, 504)});
}

TEST(TiledFrame, StyleBitsTurnMirrorAndDropPieces)
{
    const CRect frame(0, 0, 3000, 3000);
    const CSize size(kBandWidth, kBandWidth);
    const auto pieces = [&](int style) { return OrvexGDI::LayOutTiledFrame(frame, kBandWidth, style, size); };

    const std::vector<TiledFramePiece> plain = pieces(0);
    ASSERT_GE(plain.size(), 4u);
    EXPECT_EQ(plain[0], (TiledFramePiece{true, 0, CRect(-1000, -1000, 0, 0), 0}));
    EXPECT_EQ(plain[1], (TiledFramePiece{true, 1, CRect(3000, -1000, 4000, 0), 0}));
    EXPECT_EQ(plain[2], (TiledFramePiece{true, 3, CRect(3000, 3000, 4000, 4000), 0}));
    EXPECT_EQ(plain[3], (TiledFramePiece{true, 2, CRect(-1000, 3000, 0, 4000), 0}));

    const std::vector<TiledFramePiece> mirrored = pieces(1);
    EXPECT_EQ(mirrored[1].place, CRect(4000, -1000, 3000, 0)) << "top-right mirrored left to right";
    EXPECT_EQ(mirrored[2].place, CRect(4000, 4000, 3000, 3000)) << "bottom-right mirrored both ways";
    EXPECT_EQ(mirrored[3].place, CRect(-1000, 4000, 0, 3000)) << "bottom-left mirrored top to bottom";

    const std::vector<TiledFramePiece> turned = pieces(2 | 8);
    EXPECT_EQ((std::vector<int>{turned[0].angle, turned[1].angle, turned[2].angle, turned[3].angle}),
              (std::vector<int>{0, -9000, 18000, 9000}));
    for (const TiledFramePiece& piece : turned) {
        if (piece.corner)
            continue;
        const int expected[] = {0, -18000, -9000, 9000};
        EXPECT_EQ(piece.angle, expected[piece.type]) << "side " << piece.type;
    }

    for (const auto& [style, droppedA, droppedB] : {std::tuple{32, 2, 3}, std::tuple{64, 0, 1}}) {
        for (const TiledFramePiece& piece : pieces(style))
            EXPECT_FALSE(!piece.corner && (piece.type == droppedA || piece.type == droppedB)) << style;
    }
}

TEST(TiledFrame, CornersShrinkToABandNarrowerThanItsWidth)
{
    const std::vector<TiledFramePiece> pieces =
        OrvexGDI::LayOutTiledFrame(CRect(0, 0, 0, 0), kBandWidth, 0, CSize(600, 400));
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces[0].place, CRect(-1000, -1000, -400, -600));
}

} // namespace

namespace {

struct PictureFrameCounts {
    int corners = 0;
    int top = 0;
    int left = 0;
};

// Counts the slices of a laid-out picture frame by where they go: corners (square pieces at the box's corners),
// pieces along the top and along the left side.
PictureFrameCounts CountPictureFrameSlices(const std::vector<OrvexGDI::PictureFrameSlice>& slices, const CRect& box,
                                           LONG band)
{
    PictureFrameCounts counts;
    for (const OrvexGDI::PictureFrameSlice& s : slices) {
        const bool square = s.place.Width() == band && s.place.Height() == band;
        const bool atCorner = (s.place.left == box.left || s.place.right == box.right) &&
                              (s.place.top == box.top || s.place.bottom == box.bottom);
        if (square && atCorner)
            ++counts.corners;
        else if (s.place.top == box.top && s.place.Height() == band)
            ++counts.top;
        else if (s.place.left == box.left && s.place.Width() == band)
            ++counts.left;
    }
    return counts;
}

} // namespace

TEST(PictureFrameLayout, CornersKeepTheirShapeAndEdgesRepeatOrStretch)
{
    struct Case {
        const char* name;
        CSize held;
        CRect box;
        int width;
        int mode;
        LONG band;        // the band drawn
        LONG sourceBand;  // the band of the held picture
        PictureFrameCounts counts;
    };
    const Case cases[] = {
        // The top edge strip (18 pixels of a 6-pixel band) is 13500 units long at a 4500-unit band: the
        // 51000 units between the corners take 4 copies, the 31000 of the left side 2.
        {"repeat", CSize(30, 30), CRect(0, 0, 60000, 40000), 4500, CFrameParams::Repeat, 4500, 6, {4, 4, 2}},
        {"stretch", CSize(30, 30), CRect(0, 0, 60000, 40000), 4500, CFrameParams::Stretch, 4500, 6, {4, 1, 1}},
        // A held picture reduced by two takes a band of half as many pixels.
        {"reduced", CSize(15, 15), CRect(0, 0, 60000, 40000), 4500, CFrameParams::Repeat, 4500, 3, {4, 4, 2}},
        // The band is at most half the box: corners meet and no edge is left.
        {"narrow box", CSize(30, 30), CRect(0, 0, 6000, 8000), 4500, CFrameParams::Repeat, 3000, 6, {4, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrameParams params;
        params.SetWidth(c.width);
        params.SetMode(c.mode);
        const auto slices = OrvexGDI::LayOutPictureFrame(c.held, CSize(30, 30), c.box, params);
        ASSERT_FALSE(slices.empty());
        EXPECT_EQ(slices[0].source, CRect(0, 0, c.sourceBand, c.sourceBand));
        EXPECT_EQ(slices[0].place, CRect(c.box.left, c.box.top, c.box.left + c.band, c.box.top + c.band));
        EXPECT_EQ(slices[2].source, CRect(c.held.cx - c.sourceBand, c.held.cy - c.sourceBand, c.held.cx, c.held.cy));
        const PictureFrameCounts counts = CountPictureFrameSlices(slices, c.box, c.band);
        EXPECT_EQ(counts.corners, c.counts.corners);
        EXPECT_EQ(counts.top, c.counts.top);
        EXPECT_EQ(counts.left, c.counts.left);
        // The copies along a side close it exactly.
        LONG covered = 0;
        for (const OrvexGDI::PictureFrameSlice& s : slices)
            if (s.place.top == c.box.top && s.place.Height() == c.band && s.place.left >= c.box.left + c.band &&
                s.place.right <= c.box.right - c.band)
                covered += s.place.Width();
        EXPECT_EQ(covered, c.counts.top ? c.box.Width() - 2 * c.band : 0);
    }
    CFrameParams params;
    EXPECT_TRUE(OrvexGDI::LayOutPictureFrame(CSize(30, 30), CSize(30, 30), CRect(), params).empty());
    EXPECT_TRUE(OrvexGDI::LayOutPictureFrame(CSize(1, 30), CSize(1, 30), CRect(0, 0, 9000, 9000), params).empty());
}
