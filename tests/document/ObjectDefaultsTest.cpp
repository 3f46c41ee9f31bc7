#include "document/ObjectDefaults.h"

#include "objects/ArtTextDo.h"
#include "objects/FilledDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/QShapeDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DLtGeneral.h"

#include <gtest/gtest.h>

namespace {

CPtr<CQShapeDo> DefaultsRectangle()
{
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->FitShapeToRect(CRect(0, 0, 72000, 36000), O2DLtGeneral());
    return shape;
}

COLORREF SolidColourOf(const OrvexGDI::CFill* fill)
{
    const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
    return colour ? colour->GetRGB() : COLORREF(0xFFFFFFFF);
}

bool DrawsLine(const OrvexGDI::CLineStyle* line)
{
    return line && !line->IsNone() && line->GetWidth() > 0.0;
}

} // namespace

TEST(ObjectDefaults, BuiltInKindsHoldTheDocumentedLineAndFill)
{
    struct Case {
        int kind;
        bool line;
        bool brushNone;
        COLORREF brush;
    };
    const Case kCases[] = {
        {CObjectDefaults::kCurrent, true, false, 0xFFFFFF},
        {CObjectDefaults::kArtisticText, false, false, 0x000000},
        {CObjectDefaults::kOtherObjects, true, false, 0xFFFFFF},
        {CObjectDefaults::kDimensionLines, true, false, 0x000000},
        {CObjectDefaults::kConnectors, true, false, 0xFFFFFF},
        {CObjectDefaults::kFrameText, false, true, 0},
    };
    const CObjectDefaults defaults;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(DrawsLine(defaults.GetLineStyle(c.kind)), c.line);
        if (c.line) {
            EXPECT_DOUBLE_EQ(defaults.GetLineStyle(c.kind)->GetWidth(), 1000.0);
        }
        ASSERT_NE(defaults.GetBrushFill(c.kind), nullptr);
        EXPECT_EQ(defaults.GetBrushFill(c.kind)->IsNone(), c.brushNone);
        if (!c.brushNone) {
            EXPECT_EQ(SolidColourOf(defaults.GetBrushFill(c.kind)), c.brush);
        }
        EXPECT_TRUE(defaults.GetTransparency(c.kind)->IsNone());
    }
    EXPECT_EQ(defaults.GetLineStyle(CObjectDefaults::kKindCount), nullptr);
    EXPECT_EQ(defaults.GetBrushFill(-1), nullptr);
}

TEST(ObjectDefaults, ANewRectangleGetsABlackLineAndAWhiteFill)
{
    // A shape starts with neither, and would vanish once deselected.
    const CPtr<CQShapeDo> shape = DefaultsRectangle();
    ASSERT_FALSE(DrawsLine(shape->GetLineStyle()));

    CObjectDefaults::BuiltIn().ApplyTo(shape.get(), shape->IsShapeClosed());

    EXPECT_TRUE(DrawsLine(shape->GetLineStyle()));
    EXPECT_DOUBLE_EQ(shape->GetLineStyle()->GetWidth(), 1000.0);
    EXPECT_EQ(SolidColourOf(shape->GetPenFill()), COLORREF(0x000000));
    EXPECT_EQ(SolidColourOf(shape->GetBrushFill(false, false)), COLORREF(0xFFFFFF));
}

TEST(ObjectDefaults, AnObjectThatCannotShowItsKindsFillGetsTheFallbackLine)
{
    // Artistic text has no default line; an open text object could show neither fill nor line.
    const CPtr<CArtTextDo> text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("Hi"));
    ASSERT_EQ(CObjectDefaults::GetKind(text.get()), CObjectDefaults::kArtisticText);
    CObjectDefaults::BuiltIn().ApplyTo(text.get(), true);
    EXPECT_FALSE(DrawsLine(text->GetLineStyle()));

    CObjectDefaults::BuiltIn().ApplyTo(text.get(), false);
    EXPECT_TRUE(DrawsLine(text->GetLineStyle()));
    EXPECT_DOUBLE_EQ(text->GetLineStyle()->GetWidth(), 1000.0);
}

TEST(ObjectDefaults, APictureKeepsNoFillAndNoLine)
{
    const CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>();
    CObjectDefaults::BuiltIn().ApplyTo(picture.get(), true);
    const OrvexGDI::CFill* brush = picture->GetBrushFill(false, false);
    EXPECT_TRUE(!brush || brush->IsNone());
    EXPECT_FALSE(DrawsLine(picture->GetLineStyle()));
}
