// The column functions of the spacing handles measured against the layout itself: the width a letter spacing
// is said to give is the width the composed line takes at that spacing, and the leading scale said to give a
// height gives it.
#include "textengine/LayoutFixture.h"

#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "text/CmdOffsetAndAngle.h"

#include <gtest/gtest.h>

namespace column_spacing_test {

using namespace Lettrix;

class ColumnSpacingTest : public PrivateFontsTest {};

double ColumnSpacingWidest(const textengine_test::LaidStory& laid)
{
    double widest = 0.0;
    for (const CLinePart& line : laid.Lines())
        widest = std::max(widest, line.GetWidthUsed(false));
    return widest;
}

TEST_F(ColumnSpacingTest, TheWidthForALetterSpacingIsTheWidthTheLineTakes)
{
    for (const double spacing : {0.0, 0.1, 0.35, -0.05}) {
        SCOPED_TRACE(spacing);
        textengine_test::LaidStory laid =
            textengine_test::MakeLaidStory(QStringLiteral("Spacing\nwide line"), {0, 0, 2000000, 400000});
        const CColumn& column = *laid.column;
        const double predicted = WidthForLetterSpace(column, spacing);
        // And back: the spacing said to give that width is the one asked for.
        EXPECT_NEAR(LetterSpaceForWidth(column, predicted), spacing, 1e-6);
        CPtr<CGlyphAttsDelta> delta = Delta(GlyphBoolRelLetterSpace, true)->GetMutable();
        delta->Add(GlyphFloatRelLetterSpace, spacing);
        laid.story->ApplyGlyphDelta(0, laid.story->GetClientGlyphCount() + 1, *delta);
        EXPECT_NEAR(ColumnSpacingWidest(laid), predicted, 12 * 1000 * 0.05);
    }
}

TEST_F(ColumnSpacingTest, TheLeadingScaleForAHeightGivesThatHeight)
{
    for (const double scale : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(scale);
        textengine_test::LaidStory laid =
            textengine_test::MakeLaidStory(QStringLiteral("one\ntwo\nthree"), {0, 0, 2000000, 2000000});
        ASSERT_EQ(laid.Lines().size(), 3u);
        textengine_test::LaidStory scaled =
            textengine_test::MakeLaidStory(QStringLiteral("one\ntwo\nthree"), {0, 0, 2000000, 2000000});
        scaled.story->ApplyParaDelta(0, 2, *Delta(ParaFloatLeadingFactor, scale));
        const double target = scaled.Lines().back().GetBottom() - scaled.Lines().front().GetTop();
        EXPECT_NEAR(LeadingScaleForHeight(*laid.column, target), scale, 0.02);
    }
    // A single line has no leading to scale.
    textengine_test::LaidStory one = textengine_test::MakeLaidStory(QStringLiteral("one"), {0, 0, 2000000, 400000});
    EXPECT_EQ(LeadingScaleForHeight(*one.column, 1.0), 1.0);
}

} // namespace column_spacing_test
