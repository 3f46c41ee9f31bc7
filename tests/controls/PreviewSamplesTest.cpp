// The samples style previews show: the four sample objects, and objects that would draw nothing made visible.
#include "document/ObjectPreviewHelper.h"

#include "objects/ArtTextDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DPolyCurve.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Neither fill nor line is set here. Each case takes a new square, so nothing that setUp or the
// preparation changes carries over to the next case.
CPtr<CPolyCurveDo> PreviewSampleSquare()
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 10000, 10000));
    return MakePtr<CPolyCurveDo>(curves);
}

// The colour of a solid fill, none for any other fill or none.
std::optional<COLORREF> PreviewSolidColour(const CFill* fill)
{
    // A dynamic_cast of a null pointer yields null, so a missing fill, a fill of another type and
    // a solid fill set to none all end as nullopt.
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    if (!solid || solid->IsNone())
        return std::nullopt;
    // The mask keeps the three colour bytes, so the result compares equal to a plain RGB() value
    // whatever the top byte holds.
    return solid->GetColour().GetRGB() & 0xFFFFFF;
}

} // namespace

TEST(PreviewSamples, AnObjectThatDrawsNothingIsMadeVisible)
{
    // One starting state and what must be left after preparation: setUp changes the bare square,
    // highlighted is passed on, and the remaining fields are the expected results. A nullopt brush
    // or pen means no solid colour is found there.
    struct Case {
        const char* name;
        bool highlighted;
        std::function<void(CPolyCurveDo&)> setUp;
        std::optional<COLORREF> brush, pen;
        double lineWidth;   // 0: no line
    };
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const COLORREF lightBlue = RGB(174, 212, 255), midBlue = RGB(114, 156, 205);
    // The first two cases have nothing to draw and gain both a fill and a 2000 line. The next two
    // keep the half they have, the width 1000 or the blue, and gain just the other half. The last
    // two already draw something and must come back as they were.
    const Case cases[] = {
        {"nothing at all", false, [](CPolyCurveDo&) {}, white, black, 2000.0},
        {"nothing at all, highlighted", true, [](CPolyCurveDo&) {}, lightBlue, midBlue, 2000.0},
        {"a line without colour or fill", false,
         [](CPolyCurveDo& o) {
             const CLineStyleSolid line(1000.0);
             o.SetLineStyle(&line, unsigned(CLineStyle::MaskAll));
         },
         std::nullopt, black, 1000.0},
        {"a line colour without a line", false,
         [](CPolyCurveDo& o) {
             const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), QString());
             o.SetPenFill(&blue);
         },
         std::nullopt, RGB(0, 0, 255), 2000.0},
        {"a visible coloured line is left alone", false,
         [](CPolyCurveDo& o) {
             const CLineStyleSolid line(1000.0);
             o.SetLineStyle(&line, unsigned(CLineStyle::MaskAll));
             const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
             o.SetPenFill(&red);
         },
         std::nullopt, RGB(255, 0, 0), 1000.0},
        {"a fill is left alone", false,
         [](CPolyCurveDo& o) {
             const OrvexGDI::CFillSolid green(RGB(0, 255, 0), QString());
             o.SetBrushFill(&green, false, true);
         },
         RGB(0, 255, 0), std::nullopt, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CPolyCurveDo> object = PreviewSampleSquare();
        c.setUp(*object);
        ObjectPreviewHelper::PrepareObjectForPreview(object.get(), c.highlighted);
        EXPECT_EQ(PreviewSolidColour(object->GetBrushFill(false, true)), c.brush);
        EXPECT_EQ(PreviewSolidColour(object->GetPenFill()), c.pen);
        const CLineStyle* line = object->GetLineStyle();
        // A null line style and a style set to none both count as width 0, which is what the case
        // with just a fill expects.
        const double width = line && !line->IsNone() ? line->GetWidth() : 0.0;
        EXPECT_EQ(width, c.lineWidth);
    }
    // A null object is accepted; the call merely has to return.
    ObjectPreviewHelper::PrepareObjectForPreview(nullptr, false);
}

TEST(PreviewSamples, EachKindIsAnInchSquareSampleOfItsOwn)
{
    const CPtr<CBaseDo> cog = ObjectPreviewHelper::CreatePreviewSample(0);
    const auto* cogShape = dynamic_cast<CQShapeDo*>(cog.get());
    ASSERT_TRUE(cogShape);
    EXPECT_EQ(cogShape->GetShapeType(), 32);
    OCUnit teeth;
    // Handle 0 of this shape carries its tooth count, and 7 is the count the sample must have.
    ASSERT_TRUE(cogShape->GetHandleAsUnit(0, teeth));
    EXPECT_NEAR(teeth.GetValue(), 7.0, 1e-6);

    const CPtr<CBaseDo> rounded = ObjectPreviewHelper::CreatePreviewSample(1);
    const auto* rectangle = dynamic_cast<CQShapeDo*>(rounded.get());
    ASSERT_TRUE(rectangle);
    EXPECT_EQ(rectangle->GetShapeType(), 0);
    OCUnit corner;
    ASSERT_TRUE(rectangle->GetHandleAsUnit(0, corner));
    // The same handle index means the corner on this shape. It is read in percent, with half a
    // percent of slack.
    EXPECT_NEAR(corner.GetValue(OCUnit::kPercent), 20.0, 0.5);

    for (const CPtr<CBaseDo>& shape : {cog, rounded}) {
        const CRect bounds = shape->GetBounds();
        // One inch is 72000 units here, and 720 allows one percent either way.
        EXPECT_NEAR(bounds.Width(), 72000, 720);
        EXPECT_NEAR(bounds.Height(), 72000, 720);
    }

    struct TextCase {
        int kind;
        const char* text;
    };
    // Kind 17 lies outside the four samples 0 to 3 and must give the same "A" as kind 3, so an
    // unknown kind still yields an object.
    for (const TextCase& c : {TextCase{2, "aBc"}, TextCase{3, "A"}, TextCase{17, "A"}}) {
        SCOPED_TRACE(c.kind);
        const CPtr<CBaseDo> sample = ObjectPreviewHelper::CreatePreviewSample(c.kind);
        const auto* text = dynamic_cast<CArtTextDo*>(sample.get());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetText(), QString::fromLatin1(c.text));
    }
}
