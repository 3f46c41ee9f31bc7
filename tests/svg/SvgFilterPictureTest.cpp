// Filtered elements drawn by librsvg in one child process: each answer in its element's order, the pictures
// sharing one budget of pixels, and an element that brings the child down refused while the ones after it are
// drawn in a new child.
#include "platform/svg/SvgFilterPicture.h"

#include <gtest/gtest.h>

#include <vector>

using OrvexSVG::SvgFilterAnswer;
using OrvexSVG::SvgFilterBatch;
using OrvexSVG::SvgFilterOutcome;

namespace {

// A drawing of 100 x 100 whose element "e" is a rectangle of the size given under the filter given.
QByteArray FilteredRect(const char* filter, int width, int height)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><defs><filter id='f' x='0' y='0' "
           "width='1' height='1'>" +
           QByteArray(filter) + "</filter></defs><g id='e'><rect width='" + QByteArray::number(width) +
           "' height='" + QByteArray::number(height) + "' fill='#0f0' filter='url(#f)'/></g></svg>";
}

const char kFlood[] = "<feFlood flood-color='#f00'/>";
// librsvg asserts that a tile has pixels, and its panic aborts the process.
const char kTileOfNothing[] = "<feFlood width='0' height='0' result='n'/><feTile in='n'/>";

} // namespace

TEST(SvgFilterPicture, ElementsAreDrawnInTurnWithinOneBudgetAndACrashRefusesOnlyItsElement)
{
    struct Element {
        QByteArray document;
        SvgFilterOutcome outcome;
        int width;   // of the picture, when drawn
        int height;
    };
    // At one pixel a unit and 9000 pixels in all: 60 x 50 takes 3000, then 80 x 50 is drawn coarser in the 6000
    // left, and nothing is left for the last.
    const std::vector<Element> elements = {
        {FilteredRect(kFlood, 60, 50), SvgFilterOutcome::Drawn, 60, 50},
        {FilteredRect(kTileOfNothing, 20, 20), SvgFilterOutcome::Refused, 0, 0},
        {FilteredRect(kFlood, 0, 0), SvgFilterOutcome::Empty, 0, 0},   // a rectangle SVG does not draw
        {FilteredRect(kTileOfNothing, 20, 20), SvgFilterOutcome::Refused, 0, 0},
        {FilteredRect(kFlood, 100, 100), SvgFilterOutcome::Drawn, 78, 78},
        {FilteredRect(kFlood, 10, 10), SvgFilterOutcome::OverBudget, 0, 0},
    };
    SvgFilterBatch batch;
    batch.count = int(elements.size());
    batch.documentOf = [&elements](int index) { return elements[size_t(index)].document; };
    batch.id = "e";
    batch.pixelsPerUnit = 1.0;
    batch.maxSide = 4096;
    batch.maxPixels = 9000;
    batch.memoryBytes = qint64(512) << 20;
    batch.milliseconds = 600000;
    const std::vector<SvgFilterAnswer> answers = OrvexSVG::SvgDrawFilteredElements(batch);
    ASSERT_EQ(answers.size(), elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(answers[i].outcome, elements[i].outcome);
        EXPECT_EQ(answers[i].picture.image.width(), elements[i].width);
        EXPECT_EQ(answers[i].picture.image.height(), elements[i].height);
    }
    EXPECT_EQ(answers[0].picture.area, QRectF(0, 0, 60, 50));
    EXPECT_EQ(answers[0].picture.image.pixel(30, 25), qRgb(255, 0, 0));
}
