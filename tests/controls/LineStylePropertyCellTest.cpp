// The line-style row of a property grid draws every style at one readable width for its kind and without its
// ends, while the row's value stays the style as it was given.
#include "controls/LineStylePropertyCell.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(LineStylePropertyCell, TheSampleShowsTheStyleAtItsKindsWidthWithoutEnds)
{
    struct Case {
        const char* what;
        // A function and not a finished style, since each case needs its own object of a derived
        // class, held through the base.
        std::function<std::unique_ptr<OrvexGDI::CLineStyle>()> make;
        double sampleWidth;
    };
    // The sample's width depends on the kind and the edge side, not on the style's own width: 500
    // and 8000 both become 200 when centred, and 6000 and 100 both become 300 at an edge. Only the
    // brush stroke is drawn at 2000.
    const Case kCases[] = {
        {"half a point, centred", [] { return std::make_unique<OrvexGDI::CLineStyleSolid>(500.0); }, 200.0},
        {"dashed, centred", [] { return std::make_unique<OrvexGDI::CLineStyleDashed>(8000.0); }, 200.0},
        {"inside the edge",
         [] {
             auto line = std::make_unique<OrvexGDI::CLineStyleSolid>(6000.0);
             line->SetEdgeSide(OrvexGDI::CLineStyle::EdgeInner);
             return line;
         },
         300.0},
        {"outside the edge",
         [] {
             auto line = std::make_unique<OrvexGDI::CLineStyleSolid>(100.0);
             line->SetEdgeSide(OrvexGDI::CLineStyle::EdgeOuter);
             return line;
         },
         300.0},
        {"brush stroke", [] { return std::make_unique<OrvexGDI::CLineStyleStroke>(12000.0); }, 2000.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<OrvexGDI::CLineStyle> style = c.make();
        // Both ends are set so that the zeros expected of the sample show that they were taken off
        // there.
        style->SetStartLineEnd(LineEnd::Arrow);
        style->SetFinishLineEnd(LineEnd::Arrow);
        // Kept from before the cell is made, to compare with the row's value afterwards.
        const double width = style->GetWidth();

        CLineStylePropertyCell cell(1, QStringLiteral("Line"), *style);
        EXPECT_DOUBLE_EQ(cell.GetPreviewStyle().GetWidth(), c.sampleWidth);
        EXPECT_EQ(cell.GetPreviewStyle().GetStartLineEnd(), 0);
        EXPECT_EQ(cell.GetPreviewStyle().GetFinishLineEnd(), 0);
        EXPECT_DOUBLE_EQ(cell.GetLineStyle().GetWidth(), width) << "the row's value is the style itself";
        EXPECT_EQ(cell.GetLineStyle().GetStartLineEnd(), int(LineEnd::Arrow));

        // A new style is sampled afresh.
        OrvexGDI::CLineStyleSolid thick(9000.0);
        thick.SetStartLineEnd(LineEnd::Arrow);
        cell.SetLineStyle(thick);
        // The new style is solid and centred, so 200 is due whatever came before. After the edge
        // cases and the brush stroke this also shows that the old sample, 300 or 2000 wide, is not
        // reused.
        EXPECT_DOUBLE_EQ(cell.GetPreviewStyle().GetWidth(), 200.0);
        EXPECT_EQ(cell.GetPreviewStyle().GetStartLineEnd(), 0);
        // The value again keeps its own width, 9000, next to a sample of 200.
        EXPECT_DOUBLE_EQ(cell.GetLineStyle().GetWidth(), 9000.0);
    }
}
