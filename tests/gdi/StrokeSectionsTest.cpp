// Brushes with a head, a body and a tail: the head lies at the start and the tail at the end at their own
// lengths, the body between them stretched or repeated; a line too short for head and tail shares it between
// them. Both textured and vector brushes draw them so.
#include "FillTestSupport.h"

#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/StrokeSections.h"
#include "platform/gdi/StrokeVectorDesc.h"
#include "platform/gdi/Stroke_Brush.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace OrvexGDI;
using PaintTest::Image;

std::vector<CStrokeRepeatArea> Areas(double headEnd, double tailStart, int method)
{
    return {{0.0, 0, 0}, {headEnd, method, method != 0 ? 1 : 0}, {tailStart, 0, 0}};
}

struct Piece { double from, to, sourceFrom, sourceTo; };

void ExpectPieces(const std::vector<CStrokeSectionPiece>& got, const std::vector<Piece>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].from, want[i].from, 1e-9);
        EXPECT_NEAR(got[i].to, want[i].to, 1e-9);
        EXPECT_NEAR(got[i].sourceFrom, want[i].sourceFrom, 1e-9);
        EXPECT_NEAR(got[i].sourceTo, want[i].sourceTo, 1e-9);
    }
}

// A picture of 40 columns: head 10 red, body 20 green, tail 10 blue (areas at 0.25 and 0.75).
CPtr<CStroke_Brush> HeadBodyTailBrush(int method)
{
    QImage image(40, 10, QImage::Format_RGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 10; ++y)
            image.setPixel(x, y, x < 10 ? qRgb(255, 0, 0) : x < 30 ? qRgb(0, 255, 0) : qRgb(0, 0, 255));
    auto brush = MakePtr<CStroke_Brush>();
    brush->AddTexture(CLtBitmap::FromImage(image));
    brush->SetRepeatAreas(Areas(0.25, 0.75, method));
    return brush;
}

// The colour name of a pixel: 'r', 'g', 'b', '.' for nothing, '?' for a mix.
char ColourAt(const Image& image, int x, int y)
{
    const PaintTest::Argb p = image.At(x, y);
    if (p.a < 128)
        return '.';
    if (p.r > 200 && p.g < 60 && p.b < 60)
        return 'r';
    if (p.g > 200 && p.r < 60 && p.b < 60)
        return 'g';
    if (p.b > 200 && p.r < 60 && p.g < 60)
        return 'b';
    return '?';
}

std::unique_ptr<Image> PaintAcross(const CLineStyleStroke& line, double from, double to)
{
    auto image = std::make_unique<Image>(240, 40);
    cairo_move_to(image->cr(), from, 20);
    cairo_line_to(image->cr(), to, 20);
    const detail::CairoPattern black(cairo_pattern_create_rgba(0, 0, 0, 1));
    EXPECT_TRUE(line.Stroke(image->cr(), black.get()));
    return image;
}

} // namespace

TEST(StrokeSections, ThreeAreasThatRepeatNothingAreNoSections)
{
    EXPECT_FALSE(GetStrokeSections({}).has_value());
    EXPECT_FALSE(GetStrokeSections(Areas(0.0, 1.0, 0)).has_value());
    EXPECT_FALSE(GetStrokeSections({{0.0, 0, 0}, {0.25, 1, 1}}).has_value());
    ASSERT_TRUE(GetStrokeSections(Areas(0.0, 1.0, 1)).has_value()) << "the whole picture repeated";
    const auto sections = GetStrokeSections(Areas(0.25, 0.75, 3));
    ASSERT_TRUE(sections.has_value());
    EXPECT_DOUBLE_EQ(sections->headEnd, 0.25);
    EXPECT_DOUBLE_EQ(sections->tailStart, 0.75);
    EXPECT_EQ(sections->method, 3);
    // A tail before the head is held at the head.
    EXPECT_DOUBLE_EQ(GetStrokeSections(Areas(0.6, 0.4, 1))->tailStart, 0.6);
}

TEST(StrokeSections, HeadAndTailKeepTheirLengthsAndTheBodyFillsBetween)
{
    // The picture is 40 long at the line's width: head 10, body 20, tail 10.
    struct Case {
        const char* name;
        int method;
        double line;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {"stretched on a long line", 0, 100, {{0, 10, 0, 0.25}, {10, 90, 0.25, 0.75}, {90, 100, 0.75, 1}}},
        {"stretched on a line shorter than all three", 0, 30,
         {{0, 10, 0, 0.25}, {10, 20, 0.25, 0.75}, {20, 30, 0.75, 1}}},
        {"whole copies on a long line", 1, 100,
         {{0, 10, 0, 0.25}, {10, 30, 0.25, 0.75}, {30, 50, 0.25, 0.75}, {50, 70, 0.25, 0.75},
          {70, 90, 0.25, 0.75}, {90, 100, 0.75, 1}}},
        {"copies stretched to fit", 1, 86,
         {{0, 10, 0, 0.25}, {10, 32, 0.25, 0.75}, {32, 54, 0.25, 0.75}, {54, 76, 0.25, 0.75}, {76, 86, 0.75, 1}}},
        {"one squeezed copy on a line shorter than all three", 1, 30,
         {{0, 10, 0, 0.25}, {10, 20, 0.25, 0.75}, {20, 30, 0.75, 1}}},
        {"two parts in turn", 2, 60,
         {{0, 10, 0, 0.25}, {10, 20, 0.25, 0.5}, {20, 30, 0.5, 0.75}, {30, 40, 0.25, 0.5}, {40, 50, 0.5, 0.75},
          {50, 60, 0.75, 1}}},
        {"exactly head and tail", 1, 20, {{0, 10, 0, 0.25}, {10, 20, 0.75, 1}}},
        {"shorter than head and tail", 1, 8, {{0, 4, 0, 0.25}, {4, 8, 0.75, 1}}},
        {"no line", 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPieces(LayStrokeSections(*GetStrokeSections(Areas(0.25, 0.75, c.method)), 40.0, c.line), c.pieces);
    }
}

TEST(StrokeSections, UnevenHeadAndTailShareAShortLineInTheirProportion)
{
    // Head 30, tail 10 of a picture 100 long; no body.
    const CStrokeSections sections{0.3, 0.9, 1};
    ExpectPieces(LayStrokeSections(sections, 100.0, 20.0), {{0, 15, 0, 0.3}, {15, 20, 0.9, 1}});
    // With neither head nor tail the body is laid from end to end.
    ExpectPieces(LayStrokeSections({0.0, 1.0, 1}, 10.0, 24.0), {{0, 12, 0, 1}, {12, 24, 0, 1}});
}

TEST(StrokeSections, ATexturedBrushDrawsItsHeadBodyAndTailAlongTheLine)
{
    // The line is 10 wide, as high as the picture: head 10, body 20, tail 10 long.
    CLineStyleStroke line(10.0);
    line.GetStroke().SetBrush(HeadBodyTailBrush(1));
    {
        SCOPED_TRACE("a line of 200");
        const auto image = PaintAcross(line, 20, 220);
        EXPECT_EQ(ColourAt(*image, 24, 20), 'r');
        EXPECT_EQ(ColourAt(*image, 35, 20), 'g');
        EXPECT_EQ(ColourAt(*image, 120, 20), 'g');
        EXPECT_EQ(ColourAt(*image, 205, 20), 'g');
        EXPECT_EQ(ColourAt(*image, 215, 20), 'b');
        EXPECT_EQ(ColourAt(*image, 120, 28), '.') << "no wider than the line";
        EXPECT_EQ(ColourAt(*image, 225, 20), '.');
    }
    {
        SCOPED_TRACE("a line of 10, shorter than head and tail");
        const auto image = PaintAcross(line, 20, 30);
        EXPECT_EQ(ColourAt(*image, 22, 20), 'r');
        EXPECT_EQ(ColourAt(*image, 28, 20), 'b');
        for (int x = 20; x < 30; ++x)
            EXPECT_NE(ColourAt(*image, x, 20), 'g') << x;
    }
}

TEST(StrokeSections, AVectorBrushDrawsItsSectionsAtTheLinesWidthToLength)
{
    // Three bands along the unit square: a red head to 0.25, a green body, a blue tail from 0.75. The square
    // is as long as the line is wide (20): head 5, body 10, tail 5.
    CStrokeVectorDesc desc;
    desc.Add({{{{0.0, 0.0}, {0.25, 0.0}, {0.25, 1.0}, {0.0, 1.0}}}, RGB(255, 0, 0), 255});
    desc.Add({{{{0.25, 0.0}, {0.75, 0.0}, {0.75, 1.0}, {0.25, 1.0}}}, RGB(0, 255, 0), 255});
    desc.Add({{{{0.75, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.75, 1.0}}}, RGB(0, 0, 255), 255});
    auto brush = MakePtr<CStroke_Brush>();
    brush->SetVectorDesc(desc);
    brush->SetRepeatAreas(Areas(0.25, 0.75, 1));
    CLineStyleStroke line(20.0);
    line.GetStroke().SetBrush(brush);
    const auto image = PaintAcross(line, 20, 220);
    EXPECT_EQ(ColourAt(*image, 22, 20), 'r');
    EXPECT_EQ(ColourAt(*image, 30, 20), 'g');
    EXPECT_EQ(ColourAt(*image, 27, 20), 'g') << "the head is 5 long, not a quarter of the line";
    EXPECT_EQ(ColourAt(*image, 120, 20), 'g');
    EXPECT_EQ(ColourAt(*image, 218, 20), 'b');
    EXPECT_EQ(ColourAt(*image, 212, 20), 'g');
}
