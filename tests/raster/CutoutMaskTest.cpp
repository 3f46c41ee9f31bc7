// The background cutter's mask: Remove Colour on a synthetic photo, the brushes at and past the picture's edges,
// an outline that starts the mask, undo, feathering and the cut-out picture.
#include "platform/raster/CutoutMask.h"
#include "support/SyntheticPhoto.h"

#include <QPainterPath>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using OrvexCrop::CutoutMask;

namespace {

// How many pixels the mask and the disc disagree on.
int MaskMismatches(const CutoutMask& mask, const SyntheticPhoto::Disc& disc)
{
    int wrong = 0;
    for (int y = 0; y < disc.height; ++y) {
        for (int x = 0; x < disc.width; ++x)
            wrong += (mask.At(x, y) != 0) != disc.Inside(x, y) ? 1 : 0;
    }
    return wrong;
}

int MaskKeptCount(const CutoutMask& mask)
{
    int kept = 0;
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x)
            kept += mask.At(x, y) ? 1 : 0;
    }
    return kept;
}

} // namespace

TEST(CutoutMask, OneRemoveColourClickAtTolerance20LeavesExactlyTheDisc)
{
    const SyntheticPhoto::Disc disc;
    CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue(disc));
    ASSERT_TRUE(mask.RemoveColour(CPoint(2, 2), 20));
    EXPECT_EQ(MaskMismatches(mask, disc), 0);

    // The cut-out is the disc's bounds, opaque on the disc and clear around it.
    const CPtr<OrvexGDI::CLtBitmap> cut = mask.MakeCutout(0);
    ASSERT_TRUE(cut);
    EXPECT_EQ(mask.GetKeptBounds(), CRect(30, 20, 90, 80));
    ASSERT_EQ(cut->GetWidth(), 60);
    ASSERT_EQ(cut->GetHeight(), 60);
    EXPECT_EQ(cut->GetPixelARGB(30, 30), 0xFFDC1E1Eu);   // the disc's red, opaque
    EXPECT_EQ(cut->GetPixelARGB(0, 0) >> 24, 0u);
}

TEST(CutoutMask, ToleranceBoundsTheFloodAndAClickOnRemovedPixelsDoesNothing)
{
    const SyntheticPhoto::Disc disc;
    struct Case {
        int tolerance;
        bool wholeBackground;
    };
    // The noise spans 30 levels: 5 % (12 levels) stops among the noise, 20 % takes all of it, 100 % everything
    // connected, the disc too.
    const Case cases[] = {{5, false}, {20, true}, {100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue(disc));
        mask.RemoveColour(CPoint(2, 2), c.tolerance);
        const int kept = MaskKeptCount(mask);
        if (c.tolerance == 100)
            EXPECT_EQ(kept, 0);
        else if (c.wholeBackground)
            EXPECT_EQ(MaskMismatches(mask, disc), 0);
        else
            EXPECT_GT(MaskMismatches(mask, disc), disc.width * disc.height / 4);
    }
    CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue(disc));
    ASSERT_TRUE(mask.RemoveColour(CPoint(2, 2), 20));
    EXPECT_FALSE(mask.RemoveColour(CPoint(3, 3), 20)) << "already taken away";
    EXPECT_FALSE(mask.RemoveColour(CPoint(-1, 500), 20)) << "past the picture";
}

TEST(CutoutMask, BrushStrokesAreClippedToThePictureAndUndoRedoStepThroughThem)
{
    const SyntheticPhoto::Disc disc;
    CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue(disc));
    // A stroke along the top edge, starting and ending far outside: only rows within reach are taken.
    ASSERT_TRUE(mask.Brush({CPoint(-500, 0), CPoint(5000, 0)}, 20, false));
    EXPECT_EQ(mask.At(60, 9), 0);
    EXPECT_NE(mask.At(60, 11), 0);
    EXPECT_EQ(MaskKeptCount(mask), disc.width * (disc.height - 10));
    // Wholly outside the picture: nothing changes and no step is kept.
    EXPECT_FALSE(mask.Brush({CPoint(-500, -500), CPoint(-300, -400)}, 200, false));
    // The keep brush gives part of it back; a size past the range is held to 200.
    ASSERT_TRUE(mask.Brush({CPoint(60, 0)}, 4, true));
    EXPECT_NE(mask.At(60, 0), 0);

    mask.Undo();
    EXPECT_EQ(mask.At(60, 0), 0);
    mask.Undo();
    EXPECT_EQ(MaskKeptCount(mask), disc.width * disc.height);
    EXPECT_FALSE(mask.CanUndo());
    mask.Redo();
    EXPECT_EQ(mask.At(60, 9), 0);
    EXPECT_TRUE(mask.CanRedo());
}

TEST(CutoutMask, AStrokeTakesExactlyThePixelsWhoseCentresItsBrushReaches)
{
    // Each pixel's centre against the stroke's segments, the brush's radius away at most.
    const auto reaches = [](const std::vector<CPoint>& points, double radius, int x, int y) {
        const double px = x + 0.5, py = y + 0.5;
        for (size_t i = 0; i < points.size(); ++i) {
            const CPoint a = points[i], b = points[std::min(i + 1, points.size() - 1)];
            const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
            const double t = length > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length, 0.0, 1.0) : 0.0;
            const double ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
            if (ex * ex + ey * ey <= radius * radius)
                return true;
        }
        return false;
    };
    struct Case {
        const char* what;
        std::vector<CPoint> points;
        int size;
    };
    const Case cases[] = {
        {"a dab", {CPoint(50, 40)}, 21},
        {"an even size", {CPoint(50, 40)}, 20},
        {"across, slanting gently", {CPoint(5, 30), CPoint(110, 45)}, 15},
        {"down, slanting steeply", {CPoint(40, -10), CPoint(55, 120)}, 9},
        {"straight down", {CPoint(70, 5), CPoint(70, 90)}, 12},
        {"straight across", {CPoint(0, 60), CPoint(119, 60)}, 7},
        {"a zigzag over the edge", {CPoint(-20, 10), CPoint(60, 80), CPoint(100, -5), CPoint(130, 50)}, 25},
        {"the smallest brush", {CPoint(10, 10), CPoint(90, 70)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue());
        ASSERT_TRUE(mask.Brush(c.points, c.size, false));
        int wrong = 0;
        for (int y = 0; y < mask.GetHeight(); ++y) {
            for (int x = 0; x < mask.GetWidth(); ++x)
                wrong += (mask.At(x, y) == 0) != reaches(c.points, c.size / 2.0, x, y) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CutoutMask, AMaskThatKeepsNothingGivesNoCutout)
{
    CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue());
    ASSERT_TRUE(mask.Brush({CPoint(60, 50)}, 5000, false));
    EXPECT_FALSE(mask.KeepsAnything());
    EXPECT_FALSE(mask.GetKeptBounds());
    EXPECT_FALSE(mask.MakeCutout(0));
    EXPECT_FALSE(mask.MakeAlphaPicture());
}

TEST(CutoutMask, AnOutlineStartsTheMaskAsItsInside)
{
    CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue());
    QPainterPath outline;
    outline.addRect(10, 20, 40, 30);
    ASSERT_TRUE(mask.StartFromOutline(outline));
    EXPECT_EQ(mask.GetKeptBounds(), CRect(10, 20, 50, 50));
    EXPECT_EQ(MaskKeptCount(mask), 40 * 30);
    mask.Undo();
    EXPECT_EQ(MaskKeptCount(mask), 120 * 100);
}

TEST(CutoutMask, FeatherSoftensOnlyTheEdge)
{
    CutoutMask mask(SyntheticPhoto::RedDiscOnNoisyBlue());
    QPainterPath outline;
    outline.addRect(20, 20, 80, 60);
    mask.StartFromOutline(outline);
    const QByteArray hard = mask.FeatheredAlpha(0);
    const QByteArray soft = mask.FeatheredAlpha(10);
    const auto at = [](const QByteArray& alpha, int x, int y) { return int(quint8(alpha[y * 120 + x])); };
    EXPECT_EQ(at(hard, 20, 50), 255);
    EXPECT_EQ(at(hard, 19, 50), 0);
    EXPECT_GT(at(soft, 19, 50), 0);
    EXPECT_LT(at(soft, 20, 50), 255);
    EXPECT_EQ(at(soft, 60, 50), 255) << "deep inside";
    EXPECT_EQ(at(soft, 2, 2), 0) << "far outside";
    // A feather past 50 pixels is held to 50.
    EXPECT_EQ(mask.FeatheredAlpha(500), mask.FeatheredAlpha(50));
}
