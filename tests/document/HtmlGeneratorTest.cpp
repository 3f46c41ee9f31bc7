// The page model of a sliced export: how slices cut the picture into cells, which link, text and rollovers each
// cell takes, where hotspots become image-map areas, and the names of the cells and their pictures.
#include "document/HtmlGenerator.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/ImageSliceDo.h"

#include <gtest/gtest.h>

namespace {

// A page of 1000 x 1000 spread units drawn as a picture of 100 x 100 pixels: ten units a pixel.
CHTMLGenerator GeneratorPage(const QString& title = QStringLiteral("page"))
{
    // Slices and hotspots are given in these page units, while cells come out in pixels of the
    // size passed to Generate. The ten-to-one scale therefore holds when a test generates at 100 x
    // 100, and another size changes it.
    CHTMLGenerator generator;
    generator.SetPageRect(CRect(0, 0, 1000, 1000));
    generator.SetTitle(title);
    generator.SetExtension(QStringLiteral("png"));
    return generator;
}

// Collects the rectangles in index order, so one comparison of the result checks the number of
// cells, their order and their geometry together.
std::vector<CRect> GeneratorCellRects(const CHTMLGenerator& generator)
{
    std::vector<CRect> rects;
    for (int i = 0; i < generator.GetCellCount(); ++i)
        rects.push_back(generator.GetCellRect(i));
    return rects;
}

// The corners run from top left to top right, bottom right and bottom left, in page units. Tracing
// the outline this way keeps the sides from crossing, and the four points later give eight
// coordinates.
std::vector<CPoint> HotspotSquare(int left, int top, int right, int bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

} // namespace

TEST(HtmlGeneratorTest, WithoutSlicesThePictureIsOneCellNamedAfterTheTitle)
{
    CHTMLGenerator generator = GeneratorPage(QStringLiteral("title"));
    // A height of 80 pixels differs from the width, so the expected cell must follow the generated
    // size and not the square page.
    generator.Generate(CSize(100, 80));
    ASSERT_EQ(generator.GetCellCount(), 1);
    EXPECT_EQ(generator.GetCellRect(0), CRect(0, 0, 100, 80));
    // A lone cell carries no number, and state 1 adds no suffix, which leaves the bare title plus
    // the extension.
    EXPECT_EQ(generator.GetImageFileName(0, 1), QStringLiteral("title.png"));
    EXPECT_EQ(generator.GetCellName(0), QStringLiteral("title"));
    EXPECT_FALSE(generator.HasRollovers());
}

TEST(HtmlGeneratorTest, OneSliceCutsFiveCellsInTheirOrder)
{
    CHTMLGenerator generator = GeneratorPage();
    ASSERT_TRUE(generator.AddSlice(CRect(200, 300, 600, 700), QStringLiteral("http://a"), QStringLiteral("A"), 1, false));
    generator.Generate(CSize(100, 100));
    // Dividing by ten turns the slice 200,300,600,700 into 20,30,60,70. Indices go by top edge
    // first and then by left edge, so the cell below the slice comes last. The left and right
    // cells run on to the bottom instead of being split at 70, which gives five cells and not the
    // nine of a full grid.
    const std::vector<CRect> expected = {
        {0, 0, 100, 30},     // _00 above, the whole width
        {0, 30, 20, 100},    // _01 left, down to the bottom
        {20, 30, 60, 70},    // _02 the slice
        {60, 30, 100, 100},  // _03 right, down to the bottom
        {20, 70, 60, 100},   // _04 below the slice
    };
    EXPECT_EQ(GeneratorCellRects(generator), expected);
    EXPECT_EQ(generator.GetCell(2).url, QStringLiteral("http://a"));
    EXPECT_EQ(generator.GetCell(2).alt, QStringLiteral("A"));
    EXPECT_TRUE(generator.GetCell(0).url.isEmpty());
    EXPECT_EQ(generator.GetCellName(4), QStringLiteral("page_04"));
}

TEST(HtmlGeneratorTest, SlicesThatShareAnEdgeCutOneBoundaryThere)
{
    CHTMLGenerator generator = GeneratorPage();
    generator.AddSlice(CRect(0, 0, 500, 1000), {}, {}, 1, false);
    generator.AddSlice(CRect(500, 0, 1000, 1000), {}, {}, 1, false);
    generator.Generate(CSize(100, 100));
    // Both slices put an edge at 500, which is pixel 50. Counted twice, that edge would add an
    // empty third column between the halves.
    EXPECT_EQ(generator.GetColumnCount(), 2);
    EXPECT_EQ(generator.GetRowCount(), 1);
    EXPECT_EQ(GeneratorCellRects(generator), (std::vector<CRect>{{0, 0, 50, 100}, {50, 0, 100, 100}}));
}

TEST(HtmlGeneratorTest, ASliceOverTheWholePageIsOneCellWithItsLink)
{
    CHTMLGenerator generator = GeneratorPage();
    // The slice reaches past the page on all four sides and is expected to be cut back to it, so
    // no boundary falls inside the picture and the result is still a single cell.
    generator.AddSlice(CRect(-50, -50, 2000, 2000), QStringLiteral("http://all"), QStringLiteral("All"), 3, false);
    generator.Generate(CSize(100, 100));
    ASSERT_EQ(generator.GetCellCount(), 1);
    EXPECT_EQ(generator.GetCell(0).url, QStringLiteral("http://all"));
    // The 3 passed to AddSlice is the bit set 1 | 2, and the picture for state 2 takes the suffix
    // "_h". With one cell there is no number before it.
    EXPECT_EQ(generator.GetCell(0).states, 3u);
    EXPECT_EQ(generator.GetImageFileName(0, 2), QStringLiteral("page_h.png"));
}

TEST(HtmlGeneratorTest, ACellInNestedSlicesTakesTheSmallerLinkAndBothStates)
{
    CHTMLGenerator generator = GeneratorPage();
    generator.AddSlice(CRect(0, 0, 1000, 1000), QStringLiteral("http://outer"), QStringLiteral("outer"), 1 | 2, false);
    generator.AddSlice(CRect(200, 200, 400, 400), QStringLiteral("http://inner"), QStringLiteral("inner"), 1 | 4, true);
    generator.Generate(CSize(100, 100));
    // The index is looked up by rectangle so that the test does not depend on the cell order. If
    // nothing matches, -1 remains and the assertion stops the test before GetCell is called with
    // it.
    int inner = -1;
    for (int i = 0; i < generator.GetCellCount(); ++i) {
        if (generator.GetCellRect(i) == CRect(20, 20, 40, 40))
            inner = i;
    }
    ASSERT_GE(inner, 0);
    const CHTMLGenerator::Cell& cell = generator.GetCell(inner);
    EXPECT_EQ(cell.url, QStringLiteral("http://inner"));
    // The states of both slices are merged: (1 | 2) | (1 | 4) = 7. The link is not merged but
    // comes from the inner slice alone.
    EXPECT_EQ(cell.states, 7u);
    EXPECT_TRUE(cell.initDown);
    EXPECT_TRUE(generator.HasInitDown());
    // Every cell of the outer slice swaps every other cell's over picture; the inner one also presses down.
    EXPECT_EQ(cell.overList.size(), 3 * generator.GetCellCount());
    // Just the inner slice has state 4 and it covers one cell, so the list holds a single pair:
    // the cell's name and its picture for that state.
    EXPECT_EQ(cell.downList, (QStringList{generator.GetCellName(inner), generator.GetImageFileName(inner, 4)}));
    EXPECT_EQ(generator.GetCell(0).url, QStringLiteral("http://outer"));
}

TEST(HtmlGeneratorTest, StatesWithoutTheirLayerAreLeftOut)
{
    CSpread spread;
    const CPtr<CLayer> over = MakePtr<CLayer>(QStringLiteral("Over"));
    over->SetWebFlag(2);
    // This is the spread's one layer flagged for the web, and its flag 2 matches state 2 of the
    // slice below.
    spread.AddLayer(over, false);
    const CPtr<CImageSliceDo> slice = MakePtr<CImageSliceDo>(CRect(0, 0, 500, 500));
    slice->SetStates(1 | 2 | 4 | 8);
    slice->SetInitDown(true);
    CHTMLGenerator generator = GeneratorPage();
    // This overload reads the states from the slice object and checks them against the layers of
    // the spread. Of the requested 1 | 2 | 4 | 8, the states 4 and 8 find no layer and are
    // dropped, and initDown is expected to be off although the slice asks for it.
    ASSERT_TRUE(generator.AddSlice(&spread, *slice));
    generator.Generate(CSize(100, 100));
    EXPECT_TRUE(generator.HasState(2));
    EXPECT_FALSE(generator.HasState(4));
    EXPECT_FALSE(generator.HasState(8));
    EXPECT_FALSE(generator.HasInitDown());
}

TEST(HtmlGeneratorTest, HotspotsBecomeAreasOfTheCellsTheyCover)
{
    // Over a linked slice: the hotspot's "poly", then a "rect" for the rest of the cell with the slice's link.
    CHTMLGenerator linked = GeneratorPage();
    linked.AddSlice(CRect(0, 0, 1000, 1000), QStringLiteral("http://slice"), {}, 1, false);
    ASSERT_TRUE(linked.AddMap(HotspotSquare(100, 100, 300, 300), QStringLiteral("http://spot"), QStringLiteral("spot")));
    linked.Generate(CSize(100, 100));
    ASSERT_EQ(linked.GetMaps().size(), 1u);
    const CHTMLGenerator::Map& map = linked.GetMaps().front();
    // The map's name is "m_" in front of the cell's name, here the unnumbered "page" of a lone
    // cell.
    EXPECT_EQ(map.name, QStringLiteral("m_page"));
    ASSERT_EQ(map.areas.size(), 2u);
    // The order of the areas matters: where areas overlap, a browser takes the first one that
    // matches. With the "rect" in front, the slice's link would hide the hotspot.
    EXPECT_EQ(map.areas[0].shape, QStringLiteral("poly"));
    EXPECT_EQ(map.areas[0].href, QStringLiteral("http://spot"));
    QStringList coords = map.areas[0].coords.split(QLatin1Char(','));
    // Four corners, each written as an x and a y, make eight numbers.
    EXPECT_EQ(coords.size(), 8);
    EXPECT_EQ(map.areas[1].shape, QStringLiteral("rect"));
    EXPECT_EQ(map.areas[1].coords, QStringLiteral("0,0,100,100"));
    EXPECT_EQ(map.areas[1].href, QStringLiteral("http://slice"));
    EXPECT_TRUE(linked.GetCell(0).hasMap);

    // Over a cell without link or rollovers: the "poly" alone. Outside every cell: no map at all.
    CHTMLGenerator plain = GeneratorPage();
    plain.AddMap(HotspotSquare(100, 100, 300, 300), QStringLiteral("http://spot"), {});
    plain.Generate(CSize(100, 100));
    ASSERT_EQ(plain.GetMaps().size(), 1u);
    EXPECT_EQ(plain.GetMaps().front().areas.size(), 1u);

    CHTMLGenerator outside = GeneratorPage();
    // The hotspot begins at 2000 while the page ends at 1000, so AddMap turns it down with false.
    EXPECT_FALSE(outside.AddMap(HotspotSquare(2000, 2000, 3000, 3000), QStringLiteral("http://far"), {}));
    EXPECT_FALSE(outside.AddMap({{0, 0}, {10, 10}}, QStringLiteral("http://flat"), {})) << "fewer than three points";
    // Generating after both refusals shows that neither shape was kept for later.
    outside.Generate(CSize(100, 100));
    EXPECT_TRUE(outside.GetMaps().empty());
}

TEST(HtmlGeneratorTest, NamesKeepLettersAndDigitsAndStartWithALetter)
{
    // Expected results for cell 3: its name, and its picture for state 2. The cell name drops what
    // is neither letter nor digit and gets "S_" in front when no letter leads. From "!?." nothing
    // is left, so "S_" and "_03" join to "S__03". The picture's file name keeps the title
    // unchanged.
    struct Case { const char* title; const char* cell; const char* picture; };
    const Case kCases[] = {
        {"my page", "mypage_03", "my page_03_h.png"},
        {"2010", "S_2010_03", "2010_03_h.png"},
        {"!?.", "S__03", "!?._03_h.png"},
        {"page", "page_03", "page_03_h.png"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.title);
        CHTMLGenerator generator = GeneratorPage(QString::fromUtf8(c.title));
        // The slice yields five cells, so index 3 exists and the names carry a number, which a
        // lone cell would not have.
        generator.AddSlice(CRect(200, 300, 600, 700), {}, {}, 1, false);
        generator.Generate(CSize(100, 100));
        EXPECT_EQ(generator.GetCellName(3), QString::fromUtf8(c.cell));
        EXPECT_EQ(generator.GetImageFileName(3, 2), QString::fromUtf8(c.picture));
    }
    CHTMLGenerator generator = GeneratorPage();
    generator.AddSlice(CRect(200, 300, 600, 700), {}, {}, 1, false);
    generator.Generate(CSize(100, 100));
    // State 8 has the suffix "_hd", placed after the two-digit cell number. The name comes without
    // the extension that GetImageFileName adds.
    EXPECT_EQ(generator.GetStateImageName(2, 8), QStringLiteral("page_02_hd"));
}

TEST(HtmlGeneratorTest, RolloverListsNameEveryCellOnceEvenPastAHundredCells)
{
    // Sixty thin slices in a row inside one rollover slice: "page_10" must not pass for "page_100".
    CHTMLGenerator generator = GeneratorPage();
    generator.AddSlice(CRect(0, 0, 1000, 1000), {}, {}, 1 | 2, false);
    for (int i = 0; i < 60; ++i)
        generator.AddSlice(CRect(i * 16, 0, i * 16 + 8, 1000), {}, {}, 1, false);
    // At 1000 pixels across, a unit is one pixel, so each slice is 8 pixels wide with a gap of 8
    // after it. The last slice ends at 952 and leaves a gap too, so 60 slices and 60 gaps give 120
    // cells, enough for three-digit numbers.
    generator.Generate(CSize(1000, 100));
    ASSERT_GT(generator.GetCellCount(), 100);
    const QStringList& over = generator.GetCell(0).overList;
    // Each cell contributes three strings, 360 for 120 cells. A cell skipped because its name
    // begins another one's would make the list shorter.
    EXPECT_EQ(over.size(), 3 * generator.GetCellCount());
}
