// SVG drawings that use more of the format than plain shapes: colours in every written form, style sheets,
// nested viewports, clipping, masks, patterns, gradients (geometry, spread, linked stops), text placement, and
// elements SVG leaves out. Each case is a small drawing and the objects it must give.
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillGradient.h"
#include "platform/svg/SvgImport.h"
#include "support/RecordingFilterSink.h"
#include "support/SolidPng.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <sys/stat.h>


using OrvexSVG::CSvgImporter;
using OrvexSVG::SvgImportError;

namespace {

// The root has no viewBox, so a user unit is one pixel and a percentage of the viewport is the
// same number of pixels: 30% is 30. Tests that need another size, a viewBox or attributes on the
// root write their own svg element. The xlink prefix is declared, so a body may use xlink:href as
// well as href.
QByteArray FaithfulSvg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
           "height=\"100\">" +
           body + "</svg>";
}

// Imports the wrapped body and hands back copies of the calls whose op has the given name, in the
// order they arrived, as the sink is gone on return. A refused import is reported as a failure but
// does not stop the caller, since a function that returns a value cannot use ASSERT. Callers
// therefore check the size of the list before they index it.
std::vector<RecordingFilterSink::Call> FaithfulCalls(const QByteArray& body, const char* op)
{
    RecordingFilterSink sink;
    const SvgImportError error = CSvgImporter().Import(FaithfulSvg(body), sink);
    EXPECT_EQ(error, SvgImportError::None);
    std::vector<RecordingFilterSink::Call> out;
    for (const auto& c : sink.calls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

// Leaves out the two calls that frame the import and the pushes and pops of transforms. A test can
// then state the exact run of shapes, clips, groups and pictures without depending on how the
// importer nests its transforms.
std::vector<std::string> FaithfulOps(const RecordingFilterSink& sink)
{
    std::vector<std::string> ops;
    for (const auto& c : sink.calls)
        if (c.op != "BeginImport" && c.op != "EndImport" && c.op != "PushTransform" && c.op != "PopTransform")
            ops.push_back(c.op);
    return ops;
}

// Compares edge by edge, so a rectangle whose left and right are swapped does not match its
// normalised twin. The default of 40 document units is about 0.05 of a pixel, as a pixel is 750
// units: room for rounding, but an offset of a tenth of a pixel (75 units) still fails.
bool FaithfulNear(const CRect& a, const CRect& b, LONG tolerance = 40)
{
    return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
           std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

// Pixels to document units.
CRect FaithfulPx(double l, double t, double r, double b)
{
    // The casts cut towards zero: 37.795 pixels are 28346.25 units and become 28346. The loss
    // stays below one unit, well inside FaithfulNear's default tolerance. At 96 pixels to the
    // inch, 750 units a pixel make 72000 units an inch.
    return CRect(LONG(l * 750), LONG(t * 750), LONG(r * 750), LONG(b * 750));
}

} // namespace

// Each body must give exactly one shape, and its colour and opacity are compared apart: alpha from
// the colour, fill-opacity and opacity all end up in the one opacity of the fill, while the colour
// itself stays unmixed.
TEST(SvgImportFaithful, ColoursAndOpacitiesInEveryWrittenForm)
{
    struct Case {
        const char* name;
        QByteArray body;
        COLORREF colour;
        int opacity;
    };
    // Opacities run from 0 to 255, and the check allows one either way for rounding: half is
    // 127.5, written 128, and a quarter 63.75, written 64. In the short hex form a digit is
    // doubled, so the 8 of #f008 is 0x88, which is 136. Two alphas on one paint multiply, so 0.5
    // times 0.5 gives 64 again. Parts out of range are cut to it: 150% of red is 255 and -20% of
    // green is 0.
    const Case kCases[] = {
        {"rgba", "<rect width='10' height='10' fill='rgba(255,0,0,0.5)'/>", RGB(255, 0, 0), 128},
        {"hsl", "<rect width='10' height='10' fill='hsl(120, 100%, 50%)'/>", RGB(0, 255, 0), 255},
        {"hsla", "<rect width='10' height='10' fill='hsla(240,100%,50%,0.25)'/>", RGB(0, 0, 255), 64},
        {"rgb percentages out of range", "<rect width='10' height='10' fill='rgb(150%, -20%, 50%)'/>",
         RGB(255, 0, 128), 255},
        {"rgb numbers out of range", "<rect width='10' height='10' fill='rgb(300, -5, 0)'/>", RGB(255, 0, 0), 255},
        {"fill-opacity percentage", "<rect width='10' height='10' fill='#0000ff' fill-opacity='50%'/>",
         RGB(0, 0, 255), 128},
        {"opacity percentage", "<rect width='10' height='10' fill='#0000ff' opacity='25%'/>", RGB(0, 0, 255), 64},
        {"inherited alpha", "<g fill='rgba(0,0,255,0.5)'><rect width='10' height='10'/></g>", RGB(0, 0, 255), 128},
        {"alpha does not reach a child's own colour",
         "<g fill='rgba(0,0,255,0.5)'><rect width='10' height='10' fill='red'/></g>", RGB(255, 0, 0), 255},
        {"alpha times fill-opacity", "<rect width='10' height='10' fill='rgba(255,0,0,0.5)' fill-opacity='0.5'/>",
         RGB(255, 0, 0), 64},
        {"currentColor with alpha", "<rect width='10' height='10' color='hsla(0,100%,50%,0.5)' fill='currentColor'/>",
         RGB(255, 0, 0), 128},
        {"#rgba", "<rect width='10' height='10' fill='#f008'/>", RGB(255, 0, 0), 136},
        {"#rrggbbaa", "<rect width='10' height='10' fill='#00FF0040'/>", RGB(0, 255, 0), 64},
        {"a missing paint's fallback colour", "<rect width='10' height='10' fill='url(#nothing) #00f'/>",
         RGB(0, 0, 255), 255},
        {"a paint that is there, its fallback not taken",
         "<defs><linearGradient id='g'><stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#0f0'/>"
         "</linearGradient></defs><rect width='10' height='10' fill='url(#g) #00f'/>",
         RGB(0, 255, 0), 255},
    };
    for (const Case& c : kCases) {
        // The trace puts the case's name into any failure message. An ASSERT that fails leaves the
        // whole test, not just this round, so the cases after it do not run.
        SCOPED_TRACE(c.name);
        const auto shapes = FaithfulCalls(c.body, "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        // The expected fill type is read from the case's own text: a body that contains the word
        // Gradient must give a linear fill. For such a fill the recorded colour is that of the
        // last stop, #0f0 in the table, which also tells it from the fallback #00f that must not
        // be taken.
        EXPECT_EQ(shapes[0].fillType, c.body.contains("Gradient") ? OrvexGDI::CFill::TypeLinear
                                                                   : OrvexGDI::CFill::TypeSolid);
        EXPECT_EQ(shapes[0].colour, c.colour);
        EXPECT_NEAR(shapes[0].opacity, c.opacity, 1);
    }

    // The line's opacity in a percentage, and its colour from rgba().
    const auto lines = FaithfulCalls(
        "<rect width='10' height='10' fill='none' stroke='rgba(0,128,0,0.5)' stroke-opacity='50%'/>", "AddPolyCurve");
    // The rectangle has no fill, yet it arrives as a shape for the sake of its line. The alpha of
    // rgba() and the stroke's opacity multiply as they do for fills: 0.5 times 50% of 255 is
    // 63.75.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penColour, RGB(0, 128, 0));
    EXPECT_NEAR(lines[0].penOpacity, 64, 1);
}

// Walks up the cascade of CSS: a presentation attribute loses to a rule, a rule to the style
// attribute, and that to an important rule. Between rules the more specific selector wins wherever
// it stands, and of two equal ones the later. In nearly every case the losing declaration is red,
// or nothing at all, which would leave the default black.
TEST(SvgImportFaithful, StyleRulesApplyWhereverTheyStandAndByEverySelector)
{
    struct Case {
        const char* name;
        QByteArray body;
        COLORREF colour;
    };
    // The tag is left open on purpose: a case adds its own attributes and then closes it with
    // "/>". A new case that forgets the closing makes the drawing unreadable, and the import
    // itself fails.
    const QByteArray rect = "<rect width='10' height='10'";
    const Case kCases[] = {
        {"rule after the element", rect + " class='a'/><style>.a { fill: #00ff00 }</style>", RGB(0, 255, 0)},
        {"type selector", "<style>rect { fill: blue }</style>" + rect + "/>", RGB(0, 0, 255)},
        {"attribute selector", "<style>[data-k=\"v\"] { fill: blue }</style>" + rect + " data-k='v'/>",
         RGB(0, 0, 255)},
        {"attribute presence", "<style>rect[id] { fill: blue }</style>" + rect + " id='x'/>", RGB(0, 0, 255)},
        {"id beats type", "<style>#r { fill: blue } rect { fill: red }</style>" + rect + " id='r'/>",
         RGB(0, 0, 255)},
        {"later of equal rules", "<style>rect { fill: red } rect { fill: blue }</style>" + rect + "/>",
         RGB(0, 0, 255)},
        {"rule beats a presentation attribute", "<style>rect { fill: blue }</style>" + rect + " fill='red'/>",
         RGB(0, 0, 255)},
        {"style attribute beats a rule", "<style>rect { fill: red }</style>" + rect + " style='fill: blue'/>",
         RGB(0, 0, 255)},
        {"important beats the style attribute",
         "<style>rect { fill: blue !important }</style>" + rect + " style='fill: red'/>", RGB(0, 0, 255)},
        {"child combinator", "<style>g > rect { fill: blue }</style><g>" + rect + "/></g>", RGB(0, 0, 255)},
        {"descendant", "<style>.o rect { fill: blue }</style><g class='o'><g>" + rect + "/></g></g>",
         RGB(0, 0, 255)},
        {"child combinator does not reach grandchildren",
         "<style>.o > rect { fill: red }</style><g class='o'><g fill='blue'>" + rect + "/></g></g>", RGB(0, 0, 255)},
        {"inherited from a styled group", "<style>g { fill: blue }</style><g>" + rect + "/></g>", RGB(0, 0, 255)},
        {"in CDATA with a comment",
         "<style><![CDATA[ /* x */ @media print { rect { fill: red } } rect { fill: blue } ]]></style>" + rect +
             "/>",
         RGB(0, 0, 255)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto shapes = FaithfulCalls(c.body, "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        // In the case of the child combinator that must not reach grandchildren, a red rule that
        // did match would beat the blue handed down by the group, as a declaration on the element
        // outranks an inherited one. Blue therefore proves that the rule did not match. In the
        // CDATA case the blue rule also stands last, so it shows mainly that reading goes on after
        // the comment and the nested braces of the print block.
        EXPECT_EQ(shapes[0].colour, c.colour);
    }
}

// The font shorthand sets the font's size, family, weight and style, in a style attribute, a style rule or as an
// attribute below the properties written out; a system font's name sets nothing.
TEST(SvgImportFaithful, TheFontShorthandSetsTheTextsFont)
{
    // The height is the expected font size in pixels. In the last case "caption" names a system
    // font, so no size comes from the shorthand and the text keeps the initial 16 pixels, with the
    // family taken from the attribute beside it.
    struct Case { const char* name; QByteArray text; int height; };
    const Case kCases[] = {
        {"in a style attribute", "<text x='10' y='50' style='font: 30px DejaVu Sans'>H</text>", 30},
        {"in a rule, with a line height", "<style>.t { font: italic bold 24px/1.2 'DejaVu Sans', sans-serif }</style>"
                                          "<text x='10' y='50' class='t'>H</text>",
         24},
        {"as an attribute, a size written out over it",
         "<text x='10' y='50' font='30px DejaVu Sans' font-size='12'>H</text>", 12},
        {"a system font", "<text x='10' y='50' font-family='DejaVu Sans' style='font: caption'>H</text>", 16},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto texts = FaithfulCalls(c.text, "AddText");
        ASSERT_EQ(texts.size(), 1u);
        // The sink gets the font's height in document units, so 30 pixels arrive as 22500. The
        // face is the first family of the list: the sans-serif that follows DejaVu Sans in the
        // second case is a fallback that is not needed.
        EXPECT_NEAR(texts[0].fontHeight, c.height * 750, 40);
        EXPECT_EQ(texts[0].face, QStringLiteral("DejaVu Sans"));
    }
}

// Absolute units are of 96 pixels to the inch, in the drawing's size and in its shapes alike, and a size in a
// fraction of a pixel stays as it is: a drawing sized in millimetres or points came in too small.
TEST(SvgImportFaithful, ADrawingSizedInAbsoluteUnitsTakesNinetySixPixelsToTheInch)
{
    struct Case { const char* name; QByteArray svg; QSizeF size; QRectF shape; };
    const QByteArray ns = "xmlns='http://www.w3.org/2000/svg'";
    // An inch is 96 pixels, 72 points or 25.4 millimetres. So 72pt is 96 pixels, 100mm is 100 /
    // 25.4 * 96 = 377.953 and 10mm is 37.795. In the first case the viewBox of 10 by 5 is spread
    // over 96 by 48 pixels, a scale of 9.6, which takes the rectangle to the full page. In the
    // third there is no viewBox, so the size of the page leaves the user units inside it alone.
    const Case kCases[] = {
        {"inches over a viewBox", "<svg " + ns + " width='1in' height='0.5in' viewBox='0 0 10 5'>"
                                  "<rect width='10' height='5'/></svg>",
         {96, 48}, {0, 0, 96, 48}},
        {"points", "<svg " + ns + " width='72pt' height='36pt'><rect width='10' height='10'/></svg>", {96, 48},
         {0, 0, 10, 10}},
        {"millimetres without a viewBox, user units inside",
         "<svg " + ns + " width='100mm' height='50mm'><rect x='10' width='100' height='50'/></svg>",
         {377.953, 188.976}, {10, 0, 100, 50}},
        {"millimetres in the shapes", "<svg " + ns + " width='100' height='100'><rect width='10mm' height='1in' "
                                      "stroke-width='1pt'/></svg>",
         {100, 100}, {0, 0, 37.795, 96}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        // The importer is kept in a variable here, where other tests use a temporary, because
        // GetBounds answers for the drawing it has just imported and is asked after Import.
        CSvgImporter importer;
        ASSERT_EQ(importer.Import(c.svg, sink), SvgImportError::None);
        EXPECT_NEAR(importer.GetBounds().width(), c.size.width() * 750, 40);
        EXPECT_NEAR(importer.GetBounds().height(), c.size.height() * 750, 40);
        const RecordingFilterSink::Call* shape = sink.First("AddPolyCurve");
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(FaithfulNear(shape->rect, FaithfulPx(c.shape.left(), c.shape.top(), c.shape.right(),
                                                          c.shape.bottom())))
            << shape->rect.left / 750.0 << "," << shape->rect.top / 750.0 << "," << shape->rect.right / 750.0 << ","
            << shape->rect.bottom / 750.0;
    }
}

// A shape that SVG declares invalid must vanish without taking the drawing with it. Each case is
// followed by a good rectangle, and the one shape that arrives must be that rectangle. It also
// keeps the drawing from being empty, which the importer answers with an error of its own.
TEST(SvgImportFaithful, ShapesSvgDoesNotRenderAreLeftOut)
{
    struct Case {
        const char* name;
        QByteArray left;
    };
    const Case kCases[] = {
        {"ellipse with a negative rx", "<ellipse cx='50' cy='50' rx='-5' ry='5'/>"},
        {"ellipse with a negative ry", "<ellipse cx='50' cy='50' rx='5' ry='-5'/>"},
        {"circle with a negative r", "<circle cx='50' cy='50' r='-5'/>"},
        {"path without a moveto", "<path d='L 10 10 L 20 40 Z'/>"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto shapes = FaithfulCalls(c.left + "<rect x='60' y='60' width='10' height='10'/>", "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_TRUE(FaithfulNear(shapes[0].rect, FaithfulPx(60, 60, 70, 70)));
    }
}

TEST(SvgImportFaithful, RadialGradientsInBoxUnitsFillTheirShape)
{
    // Only such shapes: the drawing is not empty.
    const auto shapes = FaithfulCalls(
        "<defs><radialGradient id='g'><stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#f00'/>"
        "</radialGradient><radialGradient id='h' cx='0.25' r='0.25'><stop offset='0' stop-color='#000'/>"
        "<stop offset='1' stop-color='#00f'/></radialGradient></defs>"
        "<rect x='10' y='10' width='40' height='20' fill='url(#g)'/>"
        "<circle cx='70' cy='70' r='20' fill='url(#h)'/>",
        "AddPolyCurve");
    // Both gradients leave their units at the default, fractions of the shape's box. The first
    // spreads its radius of 0.5 over a box of 40 by 20, which makes radii of 20 and 10 and needs
    // the elliptical fill.
    ASSERT_EQ(shapes.size(), 2u);
    // Stretched over the wide box: an ellipse.
    EXPECT_EQ(shapes[0].fillType, OrvexGDI::CFill::TypeEllipse);
    EXPECT_EQ(shapes[0].colour, RGB(255, 0, 0));
    EXPECT_TRUE(FaithfulNear(shapes[0].rect, FaithfulPx(10, 10, 50, 30)));
    // The circle's box is 40 by 40, so the radius of 0.25 is 10 pixels both ways and the plain
    // radial fill can hold it. The recorded colour is again that of the last stop.
    EXPECT_EQ(shapes[1].fillType, OrvexGDI::CFill::TypeRadial);
    EXPECT_EQ(shapes[1].colour, RGB(0, 0, 255));
}

// A nested svg element becomes a clip of the size of its viewport, with its content inside. The
// content arrives whole, not trimmed: the clip does the cutting, so the inner rectangle may reach
// far beyond the clip's.
TEST(SvgImportFaithful, NestedViewportsAreClippedGroupsAndWhatFollowsStays)
{
    struct Case {
        const char* name;
        QByteArray body;
        CRect clip;     // in pixels
        CRect inner;    // the red shape, in pixels
    };
    // The first viewport is 20 pixels wide over a viewBox of 10, a scale of 2, so the 100 by 5
    // rectangle at (10, 10) ends at (210, 20). The second is 40 by 20 over 10 by 10: the smaller
    // scale, 2, is taken for both directions and the 20 pixels of content are centred, from x 10
    // to 30, while the clip stays the full 40. A use places the svg at its x and y, and its own
    // width and height replace those of the svg.
    const Case kCases[] = {
        {"nested svg with a viewBox",
         "<svg x='10' y='10' width='20' height='20' viewBox='0 0 10 10'><rect width='100' height='5' fill='red'/>"
         "</svg>",
         CRect(10, 10, 30, 30), CRect(10, 10, 210, 20)},
        {"nested svg meeting its viewBox in the middle",
         "<svg x='0' y='0' width='40' height='20' viewBox='0 0 10 10'><rect width='10' height='10' fill='red'/>"
         "</svg>",
         CRect(0, 0, 40, 20), CRect(10, 0, 30, 20)},
        {"use of an svg element",
         "<defs><svg id='s' width='10' height='10'><rect width='50' height='50' fill='red'/></svg></defs>"
         "<use xlink:href='#s' x='20' y='30'/>",
         CRect(20, 30, 30, 40), CRect(20, 30, 70, 80)},
        {"use of an svg element with its own size",
         "<defs><svg id='s' viewBox='0 0 10 10'><rect width='10' height='10' fill='red'/></svg></defs>"
         "<use href='#s' x='20' y='30' width='20' height='20'/>",
         CRect(20, 30, 40, 50), CRect(20, 30, 40, 50)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        // A blue rectangle after the nested viewport shows that the clip has been closed again.
        // Were it still open, the blue shape would arrive before EndClip, and the run of calls
        // below would not match.
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body + "<rect x='80' y='80' width='10' height='10' "
                                                             "fill='blue'/>"),
                                        sink),
                  SvgImportError::None);
        const std::vector<std::string> expected = {"BeginClip", "AddPolyCurve", "EndClip", "AddPolyCurve"};
        ASSERT_EQ(FaithfulOps(sink), expected);
        const RecordingFilterSink::Call* clip = sink.First("BeginClip");
        EXPECT_TRUE(FaithfulNear(clip->rect, FaithfulPx(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom)));
        // Holds pointers into sink.calls, which stay good because nothing is added to the sink
        // once the import is done. The run of calls was checked above, so there are exactly two:
        // the red shape, then the blue one.
        std::vector<const RecordingFilterSink::Call*> shapes;
        for (const auto& call : sink.calls)
            if (call.op == "AddPolyCurve")
                shapes.push_back(&call);
        EXPECT_EQ(shapes[0]->colour, RGB(255, 0, 0));
        EXPECT_TRUE(FaithfulNear(shapes[0]->rect, FaithfulPx(c.inner.left, c.inner.top, c.inner.right, c.inner.bottom)))
            << shapes[0]->rect.left << "," << shapes[0]->rect.top << "," << shapes[0]->rect.right << ","
            << shapes[0]->rect.bottom;
        EXPECT_EQ(shapes[1]->colour, RGB(0, 0, 255));
    }
}

// A clip path, or a mask of one paint, becomes a clip around the element. A mask also has a
// strength, its luminance times its opacity, which goes into the transparency of the element's own
// brush: flat for an even mask, linear for one painted with a linear gradient.
TEST(SvgImportFaithful, ClipPathsAndMasksBecomeClipsAndTransparency)
{
    struct Case {
        const char* name;
        QByteArray body;
        CRect clip;            // pixels
        int opacity;           // of the content's brush
        int transparencyType;  // of the content's brush
    };
    const int flat = OrvexGDI::CTransparencyFlat().GetFillType();
    // Transparencies are numbered like the fills, shifted by kTransparencyOffset, so the linear
    // one is the offset plus TypeLinear. A value of -1 in the table means that the brush has no
    // transparency, as for a clip path, which cuts but does not fade.
    const int linear = OrvexGDI::CFill::kTransparencyOffset + OrvexGDI::CFill::TypeLinear;
    // Box units are fractions of the clipped element: 0.5 of a width of 40 that starts at x 10
    // ends at x 30. A clip path in user space moves with the element's transform, so its 10 by 10
    // square lands at (20, 30). Where a clip or mask is cut by another, the overlap remains: 10 to
    // 90 cut by 0 to 30 leaves 10 to 30. The black shape of the last case has no luminance and
    // would hide everything; it shows at half strength because this mask reads alpha.
    const Case kCases[] = {
        {"clip path in user space",
         "<clipPath id='c'><rect x='20' y='20' width='10' height='30'/></clipPath>"
         "<rect x='10' y='10' width='40' height='40' fill='red' clip-path='url(#c)'/>",
         CRect(20, 20, 30, 50), 255, -1},
        {"clip path in box units",
         "<clipPath id='c' clipPathUnits='objectBoundingBox'><rect width='0.5' height='1'/></clipPath>"
         "<rect x='10' y='10' width='40' height='20' fill='red' clip-path='url(#c)'/>",
         CRect(10, 10, 30, 30), 255, -1},
        {"clip path follows the element's transform",
         "<clipPath id='c'><rect width='10' height='10'/></clipPath>"
         "<rect width='40' height='40' fill='red' transform='translate(20 30)' clip-path='url(#c)'/>",
         CRect(20, 30, 30, 40), 255, -1},
        {"clip path on a group, its own transform applied",
         "<defs><clipPath id='c'><circle cx='5' cy='5' r='5' transform='translate(10 10)'/></clipPath></defs>"
         "<g clip-path='url(#c)'><rect width='60' height='60' fill='red'/></g>",
         CRect(10, 10, 20, 20), 255, -1},
        {"mask of a grey shape",
         "<mask id='m'><rect x='10' y='10' width='20' height='20' fill='white' fill-opacity='0.5'/></mask>"
         "<rect width='60' height='60' fill='red' mask='url(#m)'/>",
         CRect(10, 10, 30, 30), 128, flat},
        {"mask of a gradient",
         "<linearGradient id='g'><stop offset='0' stop-color='white'/><stop offset='1' stop-color='black'/>"
         "</linearGradient><mask id='m'><rect width='60' height='60' fill='url(#g)'/></mask>"
         "<rect width='60' height='60' fill='red' mask='url(#m)'/>",
         CRect(0, 0, 60, 60), 255, linear},
        {"a clipping path's shape cut by its own clipping path",
         "<clipPath id='inner'><rect width='30' height='100'/></clipPath>"
         "<clipPath id='c'><rect x='10' y='10' width='80' height='80' clip-path='url(#inner)'/></clipPath>"
         "<rect width='100' height='100' fill='red' clip-path='url(#c)'/>",
         CRect(10, 10, 30, 90), 255, -1},
        {"a mask's shape cut by its own mask",
         "<mask id='inner'><rect width='30' height='100' fill='white'/></mask>"
         "<mask id='m'><rect x='10' y='10' width='80' height='80' fill='white' mask='url(#inner)'/></mask>"
         "<rect width='100' height='100' fill='red' mask='url(#m)'/>",
         CRect(10, 10, 30, 90), 255, flat},
        {"mask of a shape's opacity",
         "<mask id='m'><rect x='10' y='10' width='20' height='20' fill='white' opacity='0.25'/></mask>"
         "<rect width='60' height='60' fill='red' mask='url(#m)'/>",
         CRect(10, 10, 30, 30), 64, flat},
        {"mask that reads only opacity",
         "<mask id='m' mask-type='alpha'><rect x='10' y='10' width='20' height='20' fill='black' "
         "fill-opacity='0.5'/></mask><rect width='60' height='60' fill='red' mask='url(#m)'/>",
         CRect(10, 10, 30, 30), 128, flat},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body), sink), SvgImportError::None);
        const std::vector<std::string> expected = {"BeginClip", "AddPolyCurve", "EndClip"};
        ASSERT_EQ(FaithfulOps(sink), expected);
        const RecordingFilterSink::Call* clip = sink.First("BeginClip");
        // The wider tolerance of 60 units, 0.08 of a pixel, covers the clips with a round outline
        // as well as the square ones.
        EXPECT_TRUE(FaithfulNear(clip->rect, FaithfulPx(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom), 60))
            << clip->rect.left << "," << clip->rect.top << "," << clip->rect.right << "," << clip->rect.bottom;
        const RecordingFilterSink::Call* shape = sink.First("AddPolyCurve");
        EXPECT_EQ(shape->colour, RGB(255, 0, 0));
        EXPECT_NEAR(shape->opacity, c.opacity, 1);
        // The mask of a gradient keeps an opacity of 255: there the fading is in the
        // transparency's type, not in one number. The opacity alone would not show that the mask
        // was taken at all.
        EXPECT_EQ(shape->transparencyType, c.transparencyType);
    }

    // A picture under a mask is clipped to it and fades with it.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save writes to any device that is open for writing, here a byte array in memory. The
    // picture goes into the drawing as a base64 data address, so the test needs no file.
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    RecordingFilterSink pictured;
    ASSERT_EQ(CSvgImporter().Import(
                  FaithfulSvg("<mask id='m'><rect x='10' y='10' width='20' height='20' fill='#808080'/></mask>"
                              "<image width='60' height='60' mask='url(#m)' xlink:href='data:image/png;base64," +
                              png.toBase64() + "'/>"),
                  pictured),
              SvgImportError::None);
    const std::vector<std::string> clippedPicture = {"BeginClip", "AddBitmap", "EndClip"};
    ASSERT_EQ(FaithfulOps(pictured), clippedPicture);
    EXPECT_NEAR(pictured.First("AddBitmap")->opacity, 128, 2);   // the luminance of mid grey
    EXPECT_TRUE(FaithfulNear(pictured.First("BeginClip")->rect, FaithfulPx(10, 10, 30, 30), 60));

    // An empty clipping path shows nothing of its element; one that is missing clips nothing.
    const auto none = FaithfulCalls("<clipPath id='c'/><rect width='10' height='10' clip-path='url(#c)'/>"
                                    "<rect x='50' width='10' height='10' clip-path='url(#missing)'/>",
                                    "AddPolyCurve");
    // The two rectangles tell the cases apart by their place. The first refers to a clip path with
    // no shapes, which lets nothing through; the second refers to an id that is not in the
    // drawing, and such a reference is as good as none. So the one shape that arrives is the one
    // at x 50.
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(FaithfulNear(none[0].rect, FaithfulPx(50, 0, 60, 10)));
}

namespace {

// The area of a clip as the sink got it, its curves' points as polygons, filled by the rule given.
QPainterPath FaithfulClipArea(const RecordingFilterSink::Call& clip, Qt::FillRule rule)
{
    // Gathers the polygons in one path, so the fill rule decides what happens where they overlap
    // or lie inside each other. Testing the same clip under both rules shows whether its outline
    // still depends on one.
    QPainterPath area;
    area.setFillRule(rule);
    for (const O2DPolyCurve& curves : clip.kept) {
        for (int i = 0; i < curves.GetSize(); ++i) {
            QPolygonF polygon;
            // Points go back from document units to pixels, so a test can name places in the
            // drawing's own numbers. Straight lines join the points, so a round outline is only
            // approximated; tests pick their points well away from it.
            for (const CPoint& p : curves.GetAt(i).GetPoints())
                polygon << QPointF(p.x / 750.0, p.y / 750.0);
            area.addPolygon(polygon);
            // addPolygon leaves the outline open when its last point differs from its first;
            // closing it also makes the next polygon start a subpath of its own.
            area.closeSubpath();
        }
    }
    return area;
}

} // namespace

// A clip shows what its shapes cover by its own rule (non-zero unless clip-rule says otherwise; the shapes' fill
// rule plays no part), in the box of what it clips when it says so with its own transform inside that box, and
// on the drawing's root too. The area the sink gets is the same whichever rule then fills it.
TEST(SvgImportFaithful, ClipPathsCutByTheirRuleInTheirUnitsWhereverTheyAreSet)
{
    // A five-pointed star drawn in one stroke, whose line goes twice round the middle. At (50, 50)
    // the winding number is 2: inside by the non-zero rule, outside by even-odd. The tip at (50,
    // 15) is enclosed once and belongs to the star by both rules, so it shows that the clip is
    // there at all.
    const QByteArray star = "points='50,5 79,95 2,40 98,40 21,95'";
    const QByteArray content = "<rect width='100' height='100' fill='red' clip-path='url(#c)'/>";
    struct Case {
        const char* name;
        QByteArray svg;
        std::vector<QPointF> inside;
        std::vector<QPointF> outside;
    };
    // The clipped box runs from (10, 10) to (50, 30). Moving a clip by 0.5 in box units is half
    // its width, 20 pixels, so the clip covers x 30 to 50. Scaling by 0.5 takes the unit square to
    // the box's upper left quarter, (10, 10) to (30, 20). Applied in pixels instead, the move
    // would be half a pixel and the point (20, 20) would be inside.
    const Case kCases[] = {
        {"a shape that crosses itself, non-zero by default",
         FaithfulSvg("<clipPath id='c'><polygon " + star + "/></clipPath>" + content), {{50, 50}, {50, 15}},
         {{5, 90}, {50, 97}}},
        {"even-odd on the shape", FaithfulSvg("<clipPath id='c'><polygon " + star + " clip-rule='evenodd'/></clipPath>" +
                                              content),
         {{50, 15}}, {{50, 50}, {5, 90}}},
        {"even-odd handed down from the clipping path",
         FaithfulSvg("<clipPath id='c' clip-rule='evenodd'><polygon " + star + "/></clipPath>" + content), {{50, 15}},
         {{50, 50}}},
        {"the shape's fill rule does not cut",
         FaithfulSvg("<clipPath id='c'><polygon " + star + " fill-rule='evenodd'/></clipPath>" + content),
         {{50, 50}, {50, 15}}, {{5, 90}}},
        {"box units moved by the clipping path's transform",
         FaithfulSvg("<clipPath id='c' clipPathUnits='objectBoundingBox' transform='translate(0.5 0)'>"
                     "<rect width='0.5' height='1'/></clipPath>"
                     "<rect x='10' y='10' width='40' height='20' fill='red' clip-path='url(#c)'/>"),
         {{40, 20}, {49, 29}}, {{20, 20}, {40, 35}}},
        {"box units scaled by the clipping path's transform",
         FaithfulSvg("<clipPath id='c' clipPathUnits='objectBoundingBox' transform='scale(0.5)'>"
                     "<rect width='1' height='1'/></clipPath>"
                     "<rect x='10' y='10' width='40' height='20' fill='red' clip-path='url(#c)'/>"),
         {{15, 15}, {29, 19}}, {{35, 15}, {15, 25}}},
        {"the root's clipping path",
         "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' clip-path='url(#c)'>"
         "<clipPath id='c'><circle cx='50' cy='50' r='20'/></clipPath><rect width='100' height='100' fill='red'/>"
         "<rect x='40' y='40' width='5' height='5' fill='blue'/></svg>",
         {{50, 50}, {50, 35}}, {{10, 10}, {90, 50}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(c.svg, sink), SvgImportError::None);
        const RecordingFilterSink::Call* clip = sink.First("BeginClip");
        ASSERT_NE(clip, nullptr);
        // The clip must answer alike whichever rule fills it. The importer therefore has to
        // resolve crossings itself: for the non-zero star an outline without the double middle,
        // for the even-odd one a real hole there.
        for (const Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill}) {
            SCOPED_TRACE(rule == Qt::OddEvenFill ? "filled even-odd" : "filled non-zero");
            const QPainterPath area = FaithfulClipArea(*clip, rule);
            for (const QPointF& p : c.inside)
                EXPECT_TRUE(area.contains(p)) << p.x() << "," << p.y();
            for (const QPointF& p : c.outside)
                EXPECT_FALSE(area.contains(p)) << p.x() << "," << p.y();
        }
        // Everything drawn is inside the clip.
        const std::vector<std::string> ops = FaithfulOps(sink);
        // Front and back may be read only when there are calls. For the root's clip path the two
        // checks mean that the clip opens before the first shape and closes after the last, so
        // both the red and the blue rectangle are cut.
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.front(), "BeginClip");
        EXPECT_EQ(ops.back(), "EndClip");
    }
}

// Masks the objects cannot hold (a gradient in box units, a picture, shapes of different paints, a line) are drawn
// with their element into a picture over the element: it shows there as the mask lets it.
TEST(SvgImportFaithful, AMaskOfPicturesLinesOrManyPaintsDrawsItsElementIntoAPicture)
{
    // A plain white picture, so as a mask it lets everything through where it lies; with 0 for the
    // resolution the file keeps Qt's default.
    const QByteArray png = SolidPng(4, 4, 0, qRgb(255, 255, 255));
    struct Case {
        const char* name;
        QByteArray mask;
        int middleAlpha;
    };
    // The alpha is that at the middle of the drawing, (50, 50). The gradient from white to black
    // is half way there, 128. The picture and the white rectangle reach from 0 to 60 and cover it,
    // 255. The circle's line, 10 wide on a radius of 30, covers distances from 25 to 35 and leaves
    // the middle clear, 0.
    const Case kCases[] = {
        {"a gradient in box units",
         "<linearGradient id='g'><stop offset='0' stop-color='white'/><stop offset='1' stop-color='black'/>"
         "</linearGradient><mask id='m' maskContentUnits='objectBoundingBox'><rect width='1' height='1' "
         "fill='url(#g)'/></mask>",
         128},
        {"a picture", "<mask id='m'><image width='60' height='100' preserveAspectRatio='none' "
                      "xlink:href='data:image/png;base64," + png.toBase64() + "'/></mask>",
         255},
        {"shapes of two paints", "<mask id='m'><rect width='60' height='100' fill='white'/>"
                                 "<rect x='60' width='40' height='100' fill='black'/></mask>",
         255},
        {"a line", "<mask id='m'><circle cx='50' cy='50' r='30' fill='none' stroke='white' stroke-width='10'/></mask>",
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(
                      FaithfulSvg(c.mask + "<rect x='10' y='10' width='80' height='80' fill='#0f0' mask='url(#m)'/>"), sink),
                  SvgImportError::None);
        // One picture and nothing else: no clip around it and no shape beside it, as the element
        // and its mask are both drawn into its pixels.
        EXPECT_EQ(FaithfulOps(sink), (std::vector<std::string>{"AddBitmap"}));
        const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(FaithfulNear(picture->rect, FaithfulPx(10, 10, 90, 90), 100));
        EXPECT_NEAR(qAlpha(picture->middlePixel), c.middleAlpha, 16);
        // The colour is compared only where something shows, since a fully transparent pixel has
        // no meaningful colour. Masking off the top byte leaves red, green and blue, which must
        // still be the element's pure green: the mask changes the alpha, not the paint.
        if (c.middleAlpha > 0)
            EXPECT_EQ(picture->middlePixel & 0xFFFFFFu, 0x00FF00u);
    }
}

// A mask shows nothing outside its own rectangle: in fractions of the content's box unless it asks for user
// space, 10 % around the box on every side when it names none, and nothing at all when it has no area.
TEST(SvgImportFaithful, AMaskShowsNothingOutsideItsOwnRectangle)
{
    struct Case {
        const char* name;
        QByteArray body;
        CRect clip;   // pixels
    };
    // Holds the mask's content and its closing tag, so a case writes only the opening tag. The
    // white rectangle covers the whole drawing; what cuts the element is then the mask's own
    // rectangle and not its shapes.
    const QByteArray white = "<rect width='100' height='100' fill='white'/></mask>";
    const QByteArray content = "<rect x='10' y='10' width='40' height='20' fill='red' mask='url(#m)'/>";
    // The element's box is 40 by 20 at (10, 10). A tenth of it on every side is 4 and 2 pixels,
    // which gives (6, 8) to (54, 32) by default; 25% to 75% across is x 20 to 40. In user space a
    // rectangle from x 25 of width 100 ends at 100, where the white content ends. Under
    // translate(30 40) the mask's 20 by 20 square moves along to (30, 40).
    const Case kCases[] = {
        {"box fractions", "<mask id='m' x='0' y='0' width='0.5' height='1'>" + white + content, CRect(10, 10, 30, 30)},
        {"box percentages", "<mask id='m' x='25%' y='0%' width='50%' height='50%'>" + white + content,
         CRect(20, 10, 40, 20)},
        {"the default rectangle", "<mask id='m'>" + white + content, CRect(6, 8, 54, 32)},
        {"user space", "<mask id='m' maskUnits='userSpaceOnUse' x='25' y='0' width='100' height='15'>" + white + content,
         CRect(25, 0, 100, 15)},
        {"user space percentages of the viewport",
         "<mask id='m' maskUnits='userSpaceOnUse' x='0' y='0' width='30%' height='100%'>" + white + content,
         CRect(0, 0, 30, 100)},
        {"user space under the element's transform",
         "<mask id='m' maskUnits='userSpaceOnUse' x='0' y='0' width='20' height='20'>" + white +
             "<rect width='40' height='20' fill='red' transform='translate(30 40)' mask='url(#m)'/>",
         CRect(30, 40, 50, 60)},
        {"a rectangle that does not cut the shapes",
         "<mask id='m' maskUnits='userSpaceOnUse' x='0' y='0' width='100' height='100'>"
         "<rect x='10' y='10' width='20' height='20' fill='white'/></mask>" + content,
         CRect(10, 10, 30, 30)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body), sink), SvgImportError::None);
        const std::vector<std::string> expected = {"BeginClip", "AddPolyCurve", "EndClip"};
        // The last case sets a rectangle that holds the mask's shape entirely. The clip must then
        // be the shape's own box, in one single clip, with no second one for the mask's rectangle.
        ASSERT_EQ(FaithfulOps(sink), expected);
        const RecordingFilterSink::Call* clip = sink.First("BeginClip");
        EXPECT_TRUE(FaithfulNear(clip->rect, FaithfulPx(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom), 60))
            << clip->rect.left << "," << clip->rect.top << "," << clip->rect.right << "," << clip->rect.bottom;
    }

    // No area, no element; the drawing beside it stays.
    for (const char* empty : {"width='0'", "height='-1'", "maskUnits='userSpaceOnUse' width='0'"}) {
        SCOPED_TRACE(empty);
        // A mask without area hides its element, unlike a mask that is missing. The blue rectangle
        // after it has no mask, so the one shape that arrives must be blue; a red one would mean
        // that the broken mask had been ignored.
        const auto shapes = FaithfulCalls("<mask id='m' " + QByteArray(empty) + ">" + white + content +
                                              "<rect x='60' width='10' height='10' fill='blue'/>",
                                          "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].colour, RGB(0, 0, 255));
    }
}

// A clipping path or mask may be cut in turn by one set on its own definition: it shows only where both let it
// through. One that names itself, on itself or in its shapes, is cut by itself once: the drawing opens.
TEST(SvgImportFaithful, AClipOrMaskSetOnItsOwnDefinitionCutsItToo)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::vector<QPointF> inside;
        std::vector<QPointF> outside;
    };
    const QByteArray masked = "<rect x='10' y='10' width='80' height='80' fill='red' mask='url(#c)'/>";
    const QByteArray clipped = "<rect x='10' y='10' width='80' height='80' fill='red' clip-path='url(#c)'/>";
    // The masks named "half" let through x 0 to 50, and the element covers 10 to 90, so (30, 50)
    // shows and (70, 50) does not. In the two cases whose shapes name their own definition, the
    // shapes are the left half and the upper right quarter: (70, 30) shows and (70, 70) does not.
    // A reader that followed such a name without end would not return.
    const Case kCases[] = {
        {"a mask on the mask",
         "<mask id='half'><rect width='50' height='100' fill='white'/></mask>"
         "<mask id='c' mask='url(#half)'><rect width='100' height='100' fill='white'/></mask>" + masked,
         {{30, 50}}, {{70, 50}}},
        {"a clipping path on the clipping path",
         "<clipPath id='half'><rect width='50' height='100'/></clipPath>"
         "<clipPath id='c' clip-path='url(#half)'><rect width='100' height='100'/></clipPath>" + clipped,
         {{30, 50}}, {{70, 50}}},
        {"a mask naming itself", "<mask id='c' mask='url(#c)'><rect width='50' height='100' fill='white'/></mask>" + masked,
         {{30, 50}}, {{70, 50}}},
        {"a mask whose shapes name it",
         "<mask id='c'><rect width='50' height='100' fill='white' mask='url(#c)'/>"
         "<rect x='50' width='50' height='50' fill='white' mask='url(#c)'/></mask>" + masked,
         {{30, 50}, {70, 30}}, {{70, 70}}},
        {"a clipping path whose shapes name it",
         "<clipPath id='c'><rect width='50' height='100' clip-path='url(#c)'/>"
         "<rect x='50' width='50' height='50' clip-path='url(#c)'/></clipPath>" + clipped,
         {{30, 50}, {70, 30}}, {{70, 70}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body), sink), SvgImportError::None);
        // The element must arrive once however its clips are nested; shapes of the clip or mask
        // itself must not be drawn as objects.
        ASSERT_EQ(sink.Count("AddPolyCurve"), 1);
        // The area the red square shows in: inside every clip open around it.
        std::vector<const RecordingFilterSink::Call*> open;
        // Replays the calls as a stack: a BeginClip goes on it and an EndClip takes the innermost
        // one off. Stopping at the shape leaves the clips that are open around it, and one that
        // was closed before it does not count.
        for (const auto& call : sink.calls) {
            if (call.op == "BeginClip")
                open.push_back(&call);
            else if (call.op == "EndClip")
                open.pop_back();
            else if (call.op == "AddPolyCurve")
                break;
        }
        // all_of answers true for an empty list, so without this check a drawing with no clip at
        // all would pass the inside points.
        ASSERT_FALSE(open.empty());
        // A point shows when every open clip contains it, as nested clips cut each other. This
        // holds whether the importer hands over one clip already cut or two, one inside the other.
        auto shows = [&open](const QPointF& p) {
            return std::all_of(open.begin(), open.end(), [&p](const RecordingFilterSink::Call* clip) {
                return FaithfulClipArea(*clip, Qt::WindingFill).contains(p);
            });
        };
        for (const QPointF& p : c.inside)
            EXPECT_TRUE(shows(p)) << p.x() << "," << p.y();
        for (const QPointF& p : c.outside)
            EXPECT_FALSE(shows(p)) << p.x() << "," << p.y();
    }
}

// A pattern must end up as a bitmap fill or a bitmap line of the shape that uses it. The red
// square or circle inside the pattern is only its tile: arriving as an object of its own, it would
// make the count of shapes two.
TEST(SvgImportFaithful, PatternsFillTheirShapeAndPlaceNoObjectsOfTheirOwn)
{
    struct Case {
        const char* name;
        QByteArray body;
        bool fill;
        bool line;
    };
    const QByteArray tile = "<pattern id='p' width='10' height='10' patternUnits='userSpaceOnUse'>"
                            "<rect width='5' height='5' fill='red'/></pattern>";
    const QByteArray boxTile = "<pattern id='p' width='0.25' height='0.25'><circle cx='5' cy='5' r='3' fill='red'/>"
                               "</pattern>";
    // A shape without a fill is recorded with fill type -1, which the line case expects. In the
    // switch the first child applies and the second, a blue square at the origin, must be left
    // out; it would raise the count too.
    const Case kCases[] = {
        {"fill in user units", tile + "<rect x='20' y='20' width='40' height='40' fill='url(#p)'/>", true, false},
        {"fill in box units", boxTile + "<rect x='20' y='20' width='40' height='40' fill='url(#p)'/>", true, false},
        {"line", tile + "<rect x='20' y='20' width='40' height='40' fill='none' stroke='url(#p)' stroke-width='4'/>",
         false, true},
        {"inherited from a group", "<defs>" + tile + "</defs><g fill='url(#p)'><circle cx='50' cy='50' r='20'/></g>",
         true, false},
        {"the chosen child of a switch", tile + "<switch><rect x='20' y='20' width='40' height='40' fill='url(#p)'/>"
                                                "<rect width='5' height='5' fill='blue'/></switch>",
         true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto shapes = FaithfulCalls(c.body, "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].fillType, c.fill ? OrvexGDI::CFill::TypeBitmap : -1);
        if (c.line)
            EXPECT_EQ(shapes[0].penFillType, OrvexGDI::CFill::TypeBitmap);
        // The tiles' content is drawn near the origin and the painted shapes start at x 20 or
        // beyond. Allowing 2000 units, about 2.7 pixels, below 20 still catches a tile that was
        // placed in the drawing instead of the shape.
        EXPECT_GE(shapes[0].rect.left, 20 * 750 - 2000);
    }
}

// Qt SVG hands text over as glyph outlines or as text, depending on how it lays the line out: the placement
// checks below read the box of whatever arrives.
std::vector<CRect> FaithfulTextBoxes(const QByteArray& body)
{
    // Gives one box for each shape or text call, in the order they arrive. Rectangles in the body
    // count as well, which the test of transform-origin makes use of, so a body should hold
    // nothing but what is to be measured.
    RecordingFilterSink sink;
    EXPECT_EQ(CSvgImporter().Import(FaithfulSvg(body), sink), SvgImportError::None);
    std::vector<CRect> boxes;
    for (const auto& c : sink.calls) {
        if (c.op == "AddPolyCurve")
            boxes.push_back(c.rect);
        // Text comes with the point on its baseline and a font height, not with a box. The ink is
        // measured at 100 pixels and scaled: a font of 20 pixels has a height of 15000 units, so a
        // measured pixel is 150 units. The ink's top is negative above the baseline, which puts
        // the box's top above the point.
        if (c.op == "AddText") {
            // The ink of the text's glyphs in its face, as outlines would show it, in document units.
            QFont face(c.face);
            face.setPixelSize(100);
            const QRectF ink = QFontMetricsF(face).tightBoundingRect(c.text);
            const double scale = c.fontHeight / 100.0;
            boxes.push_back(CRect(LONG(c.point.x + ink.left() * scale), LONG(c.point.y + ink.top() * scale),
                                  LONG(c.point.x + ink.right() * scale), LONG(c.point.y + ink.bottom() * scale)));
        }
    }
    return boxes;
}

TEST(SvgImportFaithful, TextTurnsGlyphsReadsExUnitsAndTransformOriginsAndRunsLeftToRight)
{
    const QByteArray font = "font-family='DejaVu Sans' font-size='20'";
    // Turned glyphs: one object per glyph, each where the glyph stands along the line; an "l" turned a quarter
    // clockwise about its origin lies along the baseline and below it.
    const auto upright = FaithfulTextBoxes("<text x='10' y='50' " + font + ">Hll</text>");
    const auto turned = FaithfulTextBoxes("<text x='10' y='50' " + font + " rotate='0 90'>Hll</text>");
    // The list "0 90" is shorter than the text. SVG lets its last value hold for the characters
    // that remain, so both letters l are turned, and the three glyphs must arrive apart because
    // they no longer share one angle.
    ASSERT_EQ(turned.size(), 3u);
    ASSERT_GE(upright.size(), 1u);
    EXPECT_NEAR(turned[0].left, upright[0].left, 150);
    // An upright l is much taller than wide, so a box wider than tall proves the quarter turn. The
    // second l stands right of the first but still within the width of the upright word: turning
    // the glyphs leaves their advances as they were.
    EXPECT_GT(turned[1].Width(), turned[1].Height());
    EXPECT_GT(turned[2].Width(), turned[2].Height());
    EXPECT_GT(turned[2].left, turned[1].left);
    EXPECT_LT(turned[2].left, upright[0].right);
    // The turned letter lies on the baseline and may stand above it by no more than one pixel. A
    // turn the other way would put it above the line altogether.
    EXPECT_GE(turned[2].top, 50 * 750 - 750);

    // ex: the font's x-height; transform-origin moves the centre of a transform.
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(100);
    // Measured at 100 pixels and scaled down to the 20 pixels of the text, so the font's rounding
    // at small sizes does not disturb the number.
    const double ex = QFontMetricsF(face).xHeight() / 100.0 * 20.0;
    const auto plain = FaithfulTextBoxes("<text x='0' y='50' " + font + ">H</text>");
    const auto inEx = FaithfulTextBoxes("<text x='4ex' y='50' " + font + ">H</text>");
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(inEx.size(), 1u);
    // Takes the difference of two places, 0 and 4ex, so the empty space at the left of the H
    // cancels out and only the shift itself is compared.
    EXPECT_NEAR(inEx[0].left - plain[0].left, 4 * ex * 750, 100);
    const auto origin = FaithfulTextBoxes(
        "<rect x='20' y='20' width='10' height='10' transform='rotate(90)' transform-origin='25 25'/>"
        "<rect x='20' y='60' width='10' height='10' transform='scale(2)' transform-origin='center'/>");
    ASSERT_EQ(origin.size(), 2u);
    // Turned about its own middle (25, 25), the square lands on itself; about the drawing's corner
    // it would have gone to x -30. In the second shape the corner (20, 60) lies 30 left of the
    // centre and 10 below it, and doubling these distances gives (-10, 70).
    EXPECT_TRUE(FaithfulNear(origin[0], FaithfulPx(20, 20, 30, 30)));
    EXPECT_TRUE(FaithfulNear(origin[1], FaithfulPx(-10, 70, 10, 90)));   // about the drawing's centre (50, 50)

    // A line that opens with Arabic runs left to right: the Arabic word, as wide as on its own, comes first.
    const QByteArray arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627").toUtf8();
    const auto alone = FaithfulTextBoxes("<text x='10' y='50' " + font + ">" + arabic + "</text>");
    const auto mixed = FaithfulTextBoxes("<text x='10' y='50' " + font + ">" + arabic + " world</text>");
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_GE(mixed.size(), 2u);
    // The order of the boxes is not fixed, so the leftmost one is looked for. It must have the
    // place and the width of the Arabic word set alone, so the whole word and not a part of it
    // stands first. In a line laid out from right to left the Latin word would be there instead.
    const auto leftmost = std::min_element(mixed.begin(), mixed.end(),
                                           [](const CRect& a, const CRect& b) { return a.left < b.left; });
    EXPECT_NEAR(leftmost->left, alone[0].left, 150);
    EXPECT_NEAR(leftmost->Width(), alone[0].Width(), 150);
}

namespace {

// Answers null for a shape with no fill or another kind of fill, so callers check before they use
// it. The gradient belongs to the call it was taken from and must not be used after that call is
// gone.
const OrvexGDI::CFillGradient* FaithfulGradient(const RecordingFilterSink::Call& shape)
{
    return dynamic_cast<const OrvexGDI::CFillGradient*>(shape.fill.get());
}

} // namespace

TEST(SvgImportFaithful, GradientGeometryInPercentagesAndDefaultsFitsTheShapeOrTheViewport)
{
    // A gradient has two controls: a start and an end for a linear one, a centre and a point on
    // its radius for a radial one. A radial gradient stretched by a box that is not square takes a
    // third, the end of its vertical radius, and only such cases fill in the last field.
    struct Case {
        const char* name;
        QByteArray gradient;   // the paint server with id 'g', without stops
        O2DDblPoint first;     // its controls in pixels, for the rectangle (20, 40)-(60, 60)
        O2DDblPoint second;
        // The end of a stretched radial gradient's vertical radius.
        std::optional<O2DDblPoint> third = std::nullopt;
    };
    // In the box of 40 by 20 at (20, 40) the default centre is (40, 50) with radii of 20 and 10. A
    // radius of 25% is 10 across and 5 down. In user space the percentages are of the viewport's
    // 100 pixels: 10% is 10 both ways, so that gradient stays a circle although the shape is wide,
    // and has no third control.
    const Case kCases[] = {
        {"radial, no geometry", "<radialGradient id='g'>", {40, 50}, {60, 50}, O2DDblPoint{40, 60}},
        {"radial in percentages of the box", "<radialGradient id='g' cx='25%' cy='50%' r='25%'>", {30, 50}, {40, 50},
         O2DDblPoint{30, 55}},
        {"radial in percentages of the viewport",
         "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='50%' cy='50%' r='10%'>", {50, 50}, {60, 50},
         std::nullopt},
        {"linear in percentages of the viewport",
         "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='10%' x2='90%'>", {10, 0}, {90, 0}, std::nullopt},
        {"linear in percentages of the box", "<linearGradient id='g' x1='25%' x2='75%'>", {30, 50}, {50, 50},
         std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The closing tag is chosen by how the opening one starts, so a case holds nothing but the
        // opening tag with the geometry it is about. The stops are the same throughout.
        const QByteArray closing = c.gradient.startsWith("<radial") ? "</radialGradient>" : "</linearGradient>";
        const auto shapes = FaithfulCalls("<defs>" + c.gradient + "<stop offset='0' stop-color='#fff'/>"
                                          "<stop offset='1' stop-color='#f00'/>" + closing + "</defs>"
                                          "<rect x='20' y='40' width='40' height='20' fill='url(#g)'/>",
                                          "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        const OrvexGDI::CFillGradient* fill = FaithfulGradient(shapes[0]);
        ASSERT_NE(fill, nullptr);
        const std::vector<O2DDblPoint>& controls = fill->GetControls();
        // The number of controls is checked before any is read: a third one that is missing would
        // be read beyond the end, and one too many would mean an ellipse where a circle belongs.
        ASSERT_EQ(controls.size(), c.third ? 3u : 2u);
        if (c.third) {
            EXPECT_EQ(shapes[0].fillType, OrvexGDI::CFill::TypeEllipse);
            EXPECT_NEAR(controls[2].x, c.third->x * 750, 40);
            EXPECT_NEAR(controls[2].y, c.third->y * 750, 40);
        }
        EXPECT_NEAR(controls[0].x, c.first.x * 750, 40);
        // The length between the controls is compared rather than the second point, so a radial
        // gradient may place its radius in any direction. For linear ones the x of both ends is
        // checked as well, while their y is left open.
        EXPECT_NEAR(controls[0].Distance(controls[1]), c.first.Distance(c.second) * 750, 40);
        if (c.gradient.startsWith("<linear")) {
            EXPECT_NEAR(controls[1].x, c.second.x * 750, 40);
        } else {
            EXPECT_NEAR(controls[0].y, c.first.y * 750, 40);
        }
    }
}

// A radial gradient that starts from a focal circle runs its stops from that circle's edge (the first colour
// inside it), however its radii are given or handed down; one of no radius paints its last colour all over.
TEST(SvgImportFaithful, RadialGradientsStartAtTheirFocalCircleAndPaintTheLastColourWithoutRadius)
{
    struct Case {
        const char* name;
        QByteArray gradients;   // 'g' is the one painted; its stops are #fff at 0 and #f00 at 1
        std::vector<int> keys;  // positions, 0..10000
        COLORREF first;
    };
    const QByteArray stops = "<stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#f00'/>";
    // A stop's place is moved to where it lies between the focal circle and the outer one. A focal
    // radius of 0.125 within 0.5 is a quarter, so the stop at 0 goes to 2500 while the stop at 1
    // stays at 10000. With 10 in 20, 25% in 50% and 0.2 in 0.4 it goes to 5000. A radius of zero
    // leaves no run of colours: both keys then have the last colour, red.
    const Case kCases[] = {
        {"a focal circle a quarter of the radius",
         "<radialGradient id='g' r='0.5' fr='0.125'>" + stops + "</radialGradient>", {2500, 10000}, RGB(255, 255, 255)},
        {"in user space",
         "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='40' cy='50' r='20' fr='10'>" + stops +
             "</radialGradient>",
         {5000, 10000}, RGB(255, 255, 255)},
        {"handed down through a link",
         "<radialGradient id='base' fr='25%'/><radialGradient id='g' xlink:href='#base' r='50%'>" + stops +
             "</radialGradient>",
         {5000, 10000}, RGB(255, 255, 255)},
        {"stops lent to a gradient with a focal circle stay the lender's",
         "<radialGradient id='lender'>" + stops + "</radialGradient>"
         "<radialGradient id='g' xlink:href='#lender' r='0.4' fr='0.2'/></defs>"
         "<rect y='70' width='10' height='10' fill='url(#lender)'/><defs>",
         {5000, 10000}, RGB(255, 255, 255)},
        {"no radius", "<radialGradient id='g' r='0'>" + stops + "</radialGradient>", {0, 10000}, RGB(255, 0, 0)},
        {"no radius handed down", "<radialGradient id='base' r='0%'/><radialGradient id='g' href='#base'>" + stops +
                                      "</radialGradient>",
         {0, 10000}, RGB(255, 0, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The case with lent stops closes the defs, draws a rectangle with the lender and opens
        // them again, so the tags still match here. That drawing holds two shapes; the one under
        // test is the last in every case.
        const auto shapes = FaithfulCalls("<defs>" + c.gradients + "</defs>"
                                          "<rect x='20' y='40' width='40' height='40' fill='url(#g)'/>",
                                          "AddPolyCurve");
        ASSERT_GE(shapes.size(), 1u);
        const OrvexGDI::CFillGradient* fill = FaithfulGradient(shapes.back());
        ASSERT_NE(fill, nullptr);
        const OrvexGDI::ColourIntPairs& keys = fill->GetColourIntPairs();
        ASSERT_EQ(keys.GetCount(), int(c.keys.size()));
        for (int i = 0; i < keys.GetCount(); ++i)
            EXPECT_NEAR(keys[i].GetPos(), c.keys[std::size_t(i)], 2) << i;
        EXPECT_EQ(keys[0].GetColour().GetRGB(), c.first);
        EXPECT_EQ(shapes.back().colour, RGB(255, 0, 0));
        if (shapes.size() > 1) {
            // The lender, drawn first, keeps its own stops where they were.
            const OrvexGDI::CFillGradient* lender = FaithfulGradient(shapes.front());
            ASSERT_NE(lender, nullptr);
            // Both gradients use the same stops. Moving them in place for the borrower would also
            // move them for the lender, whose first stop must still be at 0.
            EXPECT_EQ(lender->GetColourIntPairs()[0].GetPos(), 0);
        }
    }
}

// A radial gradient whose focus stands off its centre, its own or handed down through a link, runs from that
// focus: the gradient fills cannot hold it, so the shape is filled with a picture of it over its box. The first
// colour is at the focus, and the colours move on faster on the side it leans to.
TEST(SvgImportFaithful, ARadialGradientFromAFocusOffItsCentreRunsFromThere)
{
    const QByteArray stops = "<stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#f00'/>";
    struct Case { const char* name; QByteArray gradients; };
    // Three ways to write one geometry on the box (20, 40) to (60, 80): a centre at x 40 and a
    // focus at x 30, a quarter across the box. The checks that follow therefore hold for each case
    // unchanged.
    const Case kCases[] = {
        {"its own focus", "<radialGradient id='g' fx='0.25'>" + stops + "</radialGradient>"},
        {"a focus handed down", "<radialGradient id='base' fx='25%'/><radialGradient id='g' xlink:href='#base'>" + stops +
                                    "</radialGradient>"},
        {"in user space, handed down",
         "<radialGradient id='base' gradientUnits='userSpaceOnUse' cx='40' cy='60' r='20' fx='30' fy='60'/>"
         "<radialGradient id='g' href='#base'>" + stops + "</radialGradient>"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto shapes = FaithfulCalls("<defs>" + c.gradients + "</defs>"
                                          "<rect x='20' y='40' width='40' height='40' fill='url(#g)'/>",
                                          "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_EQ(shapes[0].fillType, OrvexGDI::CFill::TypeBitmap);
        const auto* drawn = dynamic_cast<const OrvexGDI::CFillBitmap*>(shapes[0].fill.get());
        ASSERT_NE(drawn, nullptr);
        const std::vector<O2DDblPoint> controls = drawn->GetControlsForTiling();
        // The controls of a bitmap fill are its origin, the end of its width and the end of its
        // height. Both lengths are 40 pixels, the full box, so the picture covers the shape once
        // and is not repeated.
        ASSERT_EQ(controls.size(), 3u);
        EXPECT_NEAR(controls[0].x, 20 * 750, 40) << "over the shape's box";
        EXPECT_NEAR(controls[0].y, 40 * 750, 40);
        EXPECT_NEAR(controls[0].Distance(controls[1]), 40 * 750, 40);
        EXPECT_NEAR(controls[0].Distance(controls[2]), 40 * 750, 40);
        const CPtr<OrvexGDI::CLtBitmap>& picture = drawn->GetBitmapForFill();
        ASSERT_TRUE(picture);
        // The green (white's share) along the middle row, at the focus, the centre and as far right of it.
        auto green = [&picture](double fraction) {
            return qGreen(picture->GetPixelARGB(int(fraction * (picture->GetWidth() - 1)), picture->GetHeight() / 2));
        };
        EXPECT_GT(green(0.25), 240) << "white at the focus";
        EXPECT_LT(green(0.5), green(0.25));
        EXPECT_LT(green(0.75), green(0.5));
        // Both places are 0.125 of the box from the focus at 0.25. To the left the circle's edge
        // is 0.25 away, so the run is half done and green is near 128. To the right it is 0.75
        // away, a sixth of the run, and green is near 212. A gradient with equal speed on both
        // sides would give no difference.
        EXPECT_LT(green(0.125) + 40, green(0.375)) << "as far from the focus, the side it leans to is redder";
    }

    // The pictures of a drawing of many such shapes stay within their pixels: past them, a shape's gradient runs
    // from its centre.
    QByteArray many = "<defs><radialGradient id='g' fx='0.25'>" + stops + "</radialGradient></defs>";
    // Places the shapes on a grid of 20 by 20, five pixels apart: number 37 goes to x 85, y 5.
    // They overlap, which does not matter, as each one has a box of 100 by 100 and asks for a
    // picture of its own.
    for (int i = 0; i < 400; ++i)
        many += "<rect x='" + QByteArray::number(i % 20 * 5) + "' y='" + QByteArray::number(i / 20 * 5) +
                "' width='100' height='100' fill='url(#g)'/>";
    const auto shapes = FaithfulCalls(many, "AddPolyCurve");
    ASSERT_EQ(shapes.size(), 400u);
    // The first shape still gets its picture and the last no longer does. It falls back to the
    // plain radial fill, so it keeps its colours and is not left out; where between the two the
    // change happens is not pinned down here.
    EXPECT_EQ(shapes.front().fillType, OrvexGDI::CFill::TypeBitmap);
    EXPECT_EQ(shapes.back().fillType, OrvexGDI::CFill::TypeRadial);
}

// A pattern's tile in user space takes percentages of the viewport, not of the shape; a transform that would
// flatten its tiles to nothing is left out, and the shape keeps its pattern.
TEST(SvgImportFaithful, PatternTilesTakeTheirSizeFromTheViewportAndSurviveAFlatteningTransform)
{
    struct Case { const char* name; QByteArray pattern; double across; double down; };
    const QByteArray tile = "<rect width='5' height='5' fill='red'/></pattern>";
    // A tenth of the viewport is 10 and a fifth 20, while in the box of 40 by 40 the same tile
    // needs 25% and 50%. A transform counts only when it can be read to its end and leaves the
    // tile an area. matrix(1 1 1 1 0 0) sends all points to one line, and "scale(2) large" is
    // dropped as a whole, so the tile stays 10 by 20 instead of 20 by 40.
    const Case kCases[] = {
        {"percentages of the viewport",
         "<pattern id='p' patternUnits='userSpaceOnUse' width='10%' height='20%'>" + tile, 10, 20},
        {"numbers", "<pattern id='p' patternUnits='userSpaceOnUse' width='10' height='20'>" + tile, 10, 20},
        {"percentages of the box", "<pattern id='p' width='25%' height='50%'>" + tile, 10, 20},
        {"a transform that flattens the tile",
         "<pattern id='p' patternUnits='userSpaceOnUse' width='10' height='20' patternTransform='scale(0)'>" + tile, 10,
         20},
        {"a transform that turns it to a line",
         "<pattern id='p' patternUnits='userSpaceOnUse' width='10' height='20' "
         "patternTransform='matrix(1 1 1 1 0 0)'>" + tile,
         10, 20},
        {"a transform that does not read",
         "<pattern id='p' patternUnits='userSpaceOnUse' width='10' height='20' patternTransform='bogus(3)'>" + tile, 10,
         20},
        {"a transform that reads only in part",
         "<pattern id='p' patternUnits='userSpaceOnUse' width='10' height='20' patternTransform='scale(2) skewX(1 2)'>" +
             tile,
         10, 20},
        {"a transform with words after it",
         "<pattern id='p' patternUnits='userSpaceOnUse' width='10' height='20' patternTransform='scale(2) large'>" + tile,
         10, 20},
        {"a transform that reads", "<pattern id='p' patternUnits='userSpaceOnUse' width='10' height='20' "
                                   "patternTransform='translate(1, 2), scale(2)'>" + tile,
         20, 40},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto shapes = FaithfulCalls("<defs>" + c.pattern + "</defs>"
                                          "<rect x='20' y='20' width='40' height='40' fill='url(#p)'/>",
                                          "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        ASSERT_EQ(shapes[0].fillType, OrvexGDI::CFill::TypeBitmap);
        const auto* tiled = dynamic_cast<const OrvexGDI::CFillBitmap*>(shapes[0].fill.get());
        ASSERT_NE(tiled, nullptr);
        const std::vector<O2DDblPoint> controls = tiled->GetControlsForTiling();
        ASSERT_EQ(controls.size(), 3u);
        // Lengths are measured from the first control, so the translate in the last case does not
        // enter and its scale does: 10 by 20 becomes 20 by 40.
        EXPECT_NEAR(controls[0].Distance(controls[1]), c.across * 750, 40);
        EXPECT_NEAR(controls[0].Distance(controls[2]), c.down * 750, 40);
    }
}

TEST(SvgImportFaithful, GradientsKeepTheirSpreadAndTheirOwnStopsThroughLinks)
{
    // A linked gradient takes from its target what it does not state itself. "own" gets the
    // reflected spread and the end at 0.5 from "bare"; "borrowed" gets its three stops from "own"
    // but keeps its own spread. "plain" states no spread, which means pad.
    const auto shapes = FaithfulCalls(
        "<defs><linearGradient id='bare' x2='0.5' spreadMethod='reflect'/>"
        "<linearGradient id='own' xlink:href='#bare'><stop offset='0' stop-color='#00f'/>"
        "<stop offset='0.5' stop-color='#0f0'/><stop offset='1' stop-color='#f00'/></linearGradient>"
        "<linearGradient id='borrowed' xlink:href='#own' spreadMethod='repeat'/>"
        "<linearGradient id='plain'><stop offset='0' stop-color='#000'/><stop offset='1' stop-color='#fff'/>"
        "</linearGradient></defs>"
        "<rect x='0' y='0' width='40' height='10' fill='url(#own)'/>"
        "<rect x='0' y='20' width='40' height='10' fill='url(#borrowed)'/>"
        "<rect x='0' y='40' width='40' height='10' fill='url(#plain)'/>",
        "AddPolyCurve");
    ASSERT_EQ(shapes.size(), 3u);
    using Spread = OrvexGDI::CFillGradient::Spread;
    struct Expected { Spread spread; int keys; COLORREF last; };
    const Expected kExpected[] = {{Spread::Reflect, 3, RGB(255, 0, 0)},
                                  {Spread::Repeat, 3, RGB(255, 0, 0)},
                                  {Spread::Pad, 2, RGB(255, 255, 255)}};
    // The three shapes arrive in the order they are drawn, which matches them to the expected
    // rows. Three keys show that no stop was lost or added through the link, and the last colour
    // that their order was kept.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        const OrvexGDI::CFillGradient* fill = FaithfulGradient(shapes[i]);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->GetSpread(), kExpected[i].spread);
        EXPECT_EQ(fill->GetColourIntPairs().GetCount(), kExpected[i].keys);
        EXPECT_EQ(shapes[i].colour, kExpected[i].last);
    }
    // The linked geometry: half the box wide.
    const std::vector<O2DDblPoint>& controls = FaithfulGradient(shapes[0])->GetControls();
    // The rectangle is 40 wide and x2 is 0.5, so the gradient's line is 20 pixels long. Were the
    // link's geometry lost, it would have the default length, the full 40.
    EXPECT_NEAR(controls[0].Distance(controls[1]), 20 * 750, 40);
}

namespace {

// The red-filled shapes of a drawing (its markers' content) stand where expected (pixels, in order).
void FaithfulExpectRedMarks(const QByteArray& body, const std::vector<CRect>& expected)
{
    // Marker content in these drawings is filled with red, and the shapes that carry the markers
    // are not. A fill type below 0 means no fill, so a shape that is only a line is passed over.
    // The order matters: marks are compared with the expected ones by position.
    std::vector<CRect> marks;
    for (const auto& shape : FaithfulCalls(body, "AddPolyCurve"))
        if (shape.fillType >= 0 && shape.colour == RGB(255, 0, 0))
            marks.push_back(shape.rect);
    // In a helper, ASSERT leaves only the helper, so the test that called it goes on with its next
    // case. It also guards the loop below, which indexes both lists alike.
    ASSERT_EQ(marks.size(), expected.size());
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_TRUE(FaithfulNear(marks[i], expected[i], 120))
            << i << ": " << marks[i].left / 750.0 << " " << marks[i].top / 750.0 << " " << marks[i].right / 750.0
            << " " << marks[i].bottom / 750.0;
}

} // namespace

TEST(SvgImportFaithful, MarkersStandAtTheVerticesTurnedAndScaledAsTheySay)
{
    // A red bar 6 x 2 whose reference point is the middle of its left side.
    const QByteArray bar = "<defs><marker id='m' markerWidth='6' markerHeight='2' refX='0' refY='1' orient='auto' "
                           "markerUnits='userSpaceOnUse'><rect width='6' height='2' fill='#f00'/></marker>"
                           "<marker id='s' markerWidth='6' markerHeight='2' refY='1'>"
                           "<rect width='6' height='2' fill='#f00'/></marker>"
                           "<marker id='fixed' markerWidth='6' markerHeight='2' refY='1' orient='90' "
                           "markerUnits='userSpaceOnUse'><rect width='6' height='2' fill='#f00'/></marker></defs>";
    struct Case { const char* name; QByteArray shape; std::vector<CRect> bars; };
    const Case kCases[] = {
        {"a polyline's start, middle and end, turned with it",
         "<polyline points='10,10 50,10 50,50' fill='none' stroke='#000' marker-start='url(#m)' "
         "marker-end='url(#m)'/>",
         {FaithfulPx(10, 9, 16, 11), FaithfulPx(49, 50, 51, 56)}},
        {"every vertex of a path, relative and curved commands too",
         "<path d='M10 80 h20 q10 0 10 -10' fill='none' stroke='#000' marker-mid='url(#fixed)' "
         "marker-start='url(#fixed)' marker-end='url(#fixed)'/>",
         {FaithfulPx(9, 80, 11, 86), FaithfulPx(29, 80, 31, 86), FaithfulPx(39, 70, 41, 76)}},
        {"scaled by the line's width",
         "<line x1='20' y1='30' x2='60' y2='30' stroke='#000' stroke-width='2' marker-end='url(#s)'/>",
         {FaithfulPx(60, 28, 72, 32)}},
        {"inherited from a group", "<g marker-end='url(#fixed)'><polygon points='70,70 90,70 90,90'/></g>",
         {FaithfulPx(69, 70, 71, 76)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FaithfulExpectRedMarks(bar + c.shape, c.bars);
    }
}

// A marker painted with context-fill or context-stroke takes the paints of the shape it stands on, whether its
// content or the marker itself names them.
TEST(SvgImportFaithful, MarkersPaintedFromTheirContextTakeTheShapesPaints)
{
    // The two markers get their paints by different routes. In the first the circle names
    // context-stroke itself; in the second the marker element names both keywords and its circle
    // inherits them. The path's fill and line have different colours, so a swapped or missing
    // context shows at once.
    const auto shapes = FaithfulCalls(
        "<marker id='s' markerWidth='10' markerHeight='10' refX='5' refY='5' markerUnits='userSpaceOnUse'>"
        "<circle cx='5' cy='5' r='4' fill='context-stroke'/></marker>"
        "<marker id='e' markerWidth='10' markerHeight='10' refX='5' refY='5' markerUnits='userSpaceOnUse' "
        "fill='context-fill' stroke='context-stroke'><circle cx='5' cy='5' r='4'/></marker>"
        "<path d='M10 50 H90 V60' fill='#0000ff' stroke='#00aa00' marker-start='url(#s)' marker-end='url(#e)'/>",
        "AddPolyCurve");
    // The size is checked first because the path comes in two parts: the markers stand at places 2
    // and 3 only when both have arrived. Markers are drawn after the shape they belong to, the
    // start before the end.
    ASSERT_EQ(shapes.size(), 4u) << "the open path's fill and line, then the two markers";
    EXPECT_EQ(shapes[2].colour, RGB(0, 0xaa, 0)) << "the start's fill: the path's line";
    EXPECT_EQ(shapes[3].colour, RGB(0, 0, 0xff)) << "the end's fill: the path's fill";
    EXPECT_EQ(shapes[3].penColour, RGB(0, 0xaa, 0)) << "the end's line: the path's line";
}

// Content drawn through use with context-fill or context-stroke takes the paints of the use; where no element gives
// them, the keywords paint nothing.
TEST(SvgImportFaithful, ContextPaintsInUsedContentTakeTheUsesPaints)
{
    // Covers the ways a use can give its paints: through a group, to a single shape, and through a
    // symbol, with the line's colour inherited from the group around the use. The first swaps fill
    // and line, so taking the keyword for the wrong one of the two would show. The final circle
    // stands in no use and has no paint to take.
    const auto shapes = FaithfulCalls(
        "<defs><g id='swapped'><circle cx='20' cy='20' r='10' fill='context-stroke' stroke='context-fill' "
        "stroke-width='2'/></g>"
        "<path id='shape' d='M40 40 h20 v20 h-20 z' fill='context-stroke'/>"
        "<symbol id='sign' overflow='visible'><rect x='40' y='10' width='20' height='20' fill='context-stroke'/>"
        "</symbol></defs>"
        "<use xlink:href='#swapped' fill='#0000ff' stroke='#00aa00'/>"
        "<use href='#shape' x='10' fill='#0000ff' stroke='#ff0000'/>"
        "<g stroke='#ff00ff' fill='#0000ff'><use xlink:href='#sign' x='5'/></g>"
        "<circle cx='80' cy='80' r='5' fill='context-fill'/>",
        "AddPolyCurve");
    ASSERT_EQ(shapes.size(), 3u) << "nothing for the circle without a context";
    EXPECT_EQ(shapes[0].colour, RGB(0, 0xaa, 0)) << "the group's circle: filled with the use's line";
    EXPECT_EQ(shapes[0].penColour, RGB(0, 0, 0xff)) << "and lined with its fill";
    EXPECT_EQ(shapes[1].colour, RGB(0xff, 0, 0)) << "a shape used on its own";
    // The x of a use moves its content: the path from 40 to 60 goes to 50 to 70. The rectangle in
    // the symbol moves by 5 in the same way, to 45 to 65.
    EXPECT_TRUE(FaithfulNear(shapes[1].rect, FaithfulPx(50, 40, 70, 60)));
    EXPECT_EQ(shapes[2].colour, RGB(0xff, 0, 0xff)) << "a symbol's content, the line handed down to the use";
    EXPECT_TRUE(FaithfulNear(shapes[2].rect, FaithfulPx(45, 10, 65, 30)));

    // Content that uses itself twice over is drawn once where it is used: the drawing opens.
    const auto once = FaithfulCalls("<defs><g id='self'><use href='#self'/><use href='#self' x='5'/>"
                                    "<circle cx='20' cy='20' r='10' fill='context-stroke'/></g></defs>"
                                    "<use href='#self' stroke='#00aa00'/>",
                                    "AddPolyCurve");
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0].colour, RGB(0, 0xaa, 0));
}

// Circles, ellipses and rectangles have vertices too: clockwise from the rightmost point, or from the top left
// (past the rounding), with the outline's tangent there; a fixed turn reads in every angle unit.
TEST(SvgImportFaithful, MarkersStandOnEveryShapeAndTurnInEveryAngleUnit)
{
    // The dot is a square of 2 by 2 with its reference in the middle, so it covers one pixel to
    // each side of its vertex and shows the place alone. The bar has its reference at its left end
    // and shows the direction too.
    const QByteArray markers =
        "<defs><marker id='dot' markerWidth='2' markerHeight='2' refX='1' refY='1' markerUnits='userSpaceOnUse'>"
        "<rect width='2' height='2' fill='#f00'/></marker>"
        "<marker id='bar' markerWidth='6' markerHeight='2' refY='1' orient='auto' markerUnits='userSpaceOnUse'>"
        "<rect width='6' height='2' fill='#f00'/></marker></defs>";
    // Builds a drawing whose marker has the given orientation, at the end (50, 20) of a level
    // line. A quarter turn clockwise points the bar down, from (49, 20) to (51, 26); left unturned
    // it would run right from x 50 to 56.
    auto quarter = [](const char* orient) {
        return "<defs><marker id='q' markerWidth='6' markerHeight='2' refY='1' orient='" + QByteArray(orient) +
               "' markerUnits='userSpaceOnUse'><rect width='6' height='2' fill='#f00'/></marker></defs>"
               "<line x1='20' y1='20' x2='50' y2='20' stroke='#000' marker-end='url(#q)'/>";
    };
    struct Case { const char* name; QByteArray body; std::vector<CRect> marks; };
    // The circle of radius 20 has vertices at (70, 50), (50, 70), (30, 50) and (50, 30) and ends
    // at (70, 50) again, which makes five marks. The ellipse runs down at its rightmost point, so
    // its bar is upright. A rectangle's middle vertices are its corners without the first. With a
    // rounding of 5 the outline starts at (25, 20). The last five cases write one quarter turn in
    // four units, once in capitals.
    const Case kCases[] = {
        {"a circle's four quarters, its start and end one place",
         markers + "<circle cx='50' cy='50' r='20' fill='none' stroke='#000' marker-start='url(#dot)' "
                   "marker-mid='url(#dot)' marker-end='url(#dot)'/>",
         {FaithfulPx(69, 49, 71, 51), FaithfulPx(49, 69, 51, 71), FaithfulPx(29, 49, 31, 51),
          FaithfulPx(49, 29, 51, 31), FaithfulPx(69, 49, 71, 51)}},
        {"an ellipse's turn follows its tangent",
         markers + "<ellipse cx='50' cy='50' rx='30' ry='10' fill='none' stroke='#000' marker-start='url(#bar)'/>",
         {FaithfulPx(79, 50, 81, 56)}},
        {"a rectangle's corners", markers + "<rect x='20' y='20' width='40' height='20' fill='none' stroke='#000' "
                                            "marker-mid='url(#dot)'/>",
         {FaithfulPx(59, 19, 61, 21), FaithfulPx(59, 39, 61, 41), FaithfulPx(19, 39, 21, 41)}},
        {"a rectangle in percentages of the viewport",
         markers + "<rect x='20%' y='20%' width='40%' height='20%' fill='none' stroke='#000' marker-mid='url(#dot)'/>",
         {FaithfulPx(59, 19, 61, 21), FaithfulPx(59, 39, 61, 41), FaithfulPx(19, 39, 21, 41)}},
        {"a rounded rectangle starts past its rounding",
         markers + "<rect x='20' y='20' width='40' height='20' rx='5' fill='none' stroke='#000' "
                   "marker-start='url(#dot)'/>",
         {FaithfulPx(24, 19, 26, 21)}},
        {"a quarter turn", quarter("0.25turn"), {FaithfulPx(49, 20, 51, 26)}},
        {"radians", quarter("1.5707963rad"), {FaithfulPx(49, 20, 51, 26)}},
        {"grads", quarter("100grad"), {FaithfulPx(49, 20, 51, 26)}},
        {"degrees", quarter("90deg"), {FaithfulPx(49, 20, 51, 26)}},
        {"a unit in capitals", quarter("0.25TURN"), {FaithfulPx(49, 20, 51, 26)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FaithfulExpectRedMarks(c.body, c.marks);
    }
}

// Markers set on a group stand on the group's shapes, not on the markers' own shapes; a marker whose shapes name
// itself, or another that names it back, is drawn once at each vertex: the drawing opens.
TEST(SvgImportFaithful, MarkersOnGroupsAndMarkersInsideThemselvesOpenTheDrawing)
{
    // The %1 is a plain placeholder, which the cases fill with the id of the marker to stand at
    // the end of the red line: the marker itself or the blue one. The blue marker's line in turn
    // ends in the red one, which closes the circle.
    const QByteArray red = "<marker id='red' markerWidth='10' markerHeight='10' markerUnits='userSpaceOnUse' "
                           "overflow='visible'><line x1='0' y1='0' x2='5' y2='0' stroke='#f00' "
                           "marker-end='url(#%1)'/></marker>";
    const QByteArray blue = "<marker id='blue' markerWidth='10' markerHeight='10' markerUnits='userSpaceOnUse' "
                            "overflow='visible'><line x1='0' y1='0' x2='0' y2='5' stroke='#00f' "
                            "marker-end='url(#red)'/></marker>";
    struct Case { const char* name; QByteArray body; int redLines; int blueLines; };
    // On the group, two lines with a mark at both ends make four. The path has a middle and an end
    // vertex, so two; the red marker inside the red marker is not drawn again. In the last case
    // red brings blue along, and the red that blue asks for is left out, so there is one of
    // either.
    const Case kCases[] = {
        {"set on a group",
         "<defs><marker id='plain' markerWidth='10' markerHeight='10' markerUnits='userSpaceOnUse' "
         "overflow='visible'><line x1='0' y1='0' x2='5' y2='0' stroke='#f00'/></marker></defs>"
         "<g marker-start='url(#plain)' marker-end='url(#plain)' stroke='#000'>"
         "<line x1='10' y1='10' x2='40' y2='10'/><line x1='10' y1='50' x2='40' y2='50'/></g>",
         4, 0},
        {"naming itself", "<defs>" + QByteArray(red).replace("%1", "red") + "</defs>"
                          "<path d='M10 10 L40 10 L40 40' stroke='#000' fill='none' marker-mid='url(#red)' "
                          "marker-end='url(#red)'/>",
         2, 0},
        {"naming each other", "<defs>" + QByteArray(red).replace("%1", "blue") + blue + "</defs>"
                              "<line x1='10' y1='10' x2='40' y2='10' stroke='#000' marker-end='url(#red)'/>",
         1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body), sink), SvgImportError::None);
        int redLines = 0;
        int blueLines = 0;
        for (const auto& call : sink.calls) {
            // Counts lines, not fills, as the markers here are drawn with strokes alone; a
            // negative pen width means that the shape has no line. The lines carrying the markers
            // are black and add to neither count.
            if (call.op != "AddPolyCurve" || call.penWidth < 0)
                continue;
            redLines += call.penColour == RGB(255, 0, 0);
            blueLines += call.penColour == RGB(0, 0, 255);
        }
        EXPECT_EQ(redLines, c.redLines);
        EXPECT_EQ(blueLines, c.blueLines);
    }
}

// Text arrives as glyph outlines or as text: the left of a glyph's box is its place give or take its bearing, the
// bottom of a capital without overshoot its baseline.
TEST(SvgImportFaithful, SpansTakeTheirOwnPlacesAndShifts)
{
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(100);
    // Advances are measured at 100 pixels and scaled to the 20 pixels of the text. The letters are
    // set without kerning between the pieces that stand apart, so widths of whole strings are
    // measured where the string stays together, as "EF" does.
    const double advanceB = QFontMetricsF(face).horizontalAdvance(QStringLiteral("B")) / 100.0 * 20.0;
    const double advanceEF = QFontMetricsF(face).horizontalAdvance(QStringLiteral("EF")) / 100.0 * 20.0;
    const double advanceF = QFontMetricsF(face).horizontalAdvance(QStringLiteral("F")) / 100.0 * 20.0;
    struct Placed { double x; double baseline; };
    struct Case { const char* name; QByteArray body; std::vector<Placed> placed; };
    // In the first case the B stands at 60, and the H follows it by the B's advance and a dx of
    // 10, five pixels lower. In the second the y list ends after two values, so the T stays on the
    // line at 40. In the third the whole chunk ends at 50: the F begins its own advance before
    // that and the E the advance of both, although the span has a colour of its own.
    const Case kCases[] = {
        {"a span's x and a span's shift",
         "<text x='10' y='50'>E<tspan x='60'>B</tspan><tspan dx='10' dy='5'>H</tspan></text>",
         {{10, 50}, {60, 50}, {70 + advanceB, 55}}},
        {"a list of places, one a character", "<text x='10 30 50' y='20 40'>EHT</text>", {{10, 20}, {30, 40}, {50, 40}}},
        {"an anchored chunk moves as one",
         "<text x='50' y='50' text-anchor='end'>E<tspan fill='#f00'>F</tspan></text>",
         {{50 - advanceEF, 50}, {50 - advanceF, 50}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<CRect> boxes =
            FaithfulTextBoxes("<g font-family='DejaVu Sans' font-size='20'>" + c.body + "</g>");
        ASSERT_EQ(boxes.size(), c.placed.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            // The ink of a letter starts a little right of its place, so the left edge may lie up
            // to 2.5 pixels after it, and the next check lets it lie before it by no more than 100
            // units, 0.13 of a pixel.
            EXPECT_NEAR(boxes[i].left, c.placed[i].x * 750, 2.5 * 750);
            EXPECT_GE(boxes[i].left, c.placed[i].x * 750 - 100);
            EXPECT_NEAR(boxes[i].bottom, c.placed[i].baseline * 750, 0.6 * 750);
        }
    }
}

TEST(SvgImportFaithful, TheRootKeepsItsAspectAndPaintsItsBackground)
{
    struct Case { const char* name; QByteArray svg; std::vector<CRect> shapes; };
    // On a page of 200 by 100 the square viewBox of 10 fits with a scale of 10 and is centred from
    // x 50 to 150. Sliced, the larger scale of 20 is taken, which makes the 10 by 5 rectangle
    // cover the page. With "none" the two directions scale apart, by 20 and by 10. A background
    // arrives as one more shape the size of the page, ahead of the drawing's own.
    const Case kCases[] = {
        {"a square view box on a wide page is centred",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 10 10'>"
         "<rect width='10' height='10'/></svg>",
         {FaithfulPx(50, 0, 150, 100)}},
        {"sliced from the top left",
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 10 10' "
         "preserveAspectRatio='xMinYMin slice'><rect width='10' height='5'/></svg>",
         {FaithfulPx(0, 0, 200, 100)}},
        {"stretched when told", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 10 10' "
                                "preserveAspectRatio='none'><rect width='10' height='10'/></svg>",
         {FaithfulPx(0, 0, 200, 100)}},
        {"a background behind the drawing",
         "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30' style='background-color: #ff0'>"
         "<rect x='10' y='10' width='5' height='5'/></svg>",
         {FaithfulPx(0, 0, 40, 30), FaithfulPx(10, 10, 15, 15)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(c.svg, sink), SvgImportError::None);
        std::vector<CRect> shapes;
        for (const auto& call : sink.calls)
            if (call.op == "AddPolyCurve")
                shapes.push_back(call.rect);
        ASSERT_EQ(shapes.size(), c.shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i)
            EXPECT_TRUE(FaithfulNear(shapes[i], c.shapes[i], 100)) << i;
    }
}

namespace {

// A red PNG of the given size in pixels. The tests use 20 by 10, twice as wide as high, so that a
// picture fitted into a square box shows by its rectangle how its aspect was treated.
QByteArray FaithfulPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Gathers the rectangles of the pictures in the order they arrived. It is empty when none was
// read, which the tests of refused paths rely on.
std::vector<CRect> FaithfulPictures(const RecordingFilterSink& sink)
{
    std::vector<CRect> pictures;
    for (const auto& call : sink.calls)
        if (call.op == "AddBitmap")
            pictures.push_back(call.rect);
    return pictures;
}

} // namespace

// A drawing often names its pictures in a folder beside or above its own ("../images/photo.png"): whatever the
// person can read as a plain local picture file is read, through links too; addresses, devices, pipes and files
// that hold no picture are not, and the rest of the drawing still arrives.
TEST(SvgImportFaithful, PicturesTheDrawingNamesByPathAreReadButNoAddressesDevicesOrPipes)
{
    // The tree has the drawing in art, one picture folder below that, one beside it and a picture
    // above it. The folders must exist first, as opening a file for writing does not create them.
    // All of it goes with the temporary folder at the end of the test.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("art/pictures")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("images")));
    const QByteArray png = FaithfulPng(20, 10);
    for (const char* name : {"outside.png", "images/above.png", "art/pictures/wide.png"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
    }
    {
        QFile text(dir.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("private words, no picture\n");
    }
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside.png")), dir.filePath(QStringLiteral("art/link.png"))));
    // A named pipe that nobody writes to. Opening one for reading normally waits for a writer, so
    // an importer that opened the file before looking at what it is would hang here and not merely
    // fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("art/pipe.png"))).constData(), 0600), 0);
    const QByteArray outsideAddress = "file://" + QFile::encodeName(dir.filePath(QStringLiteral("outside.png")));

    struct Case { const char* name; QByteArray href; bool read; };
    // Relative names start from the folder of the drawing, art. The encoded %77 is the letter w,
    // so that name is wide.png again; a query is cut off, and backslashes count as slashes. The
    // file address points to a picture that the second case reads by its relative path, so it is
    // refused for how it is written, not for what it holds. /dev/zero would deliver bytes without
    // end.
    const Case kCases[] = {
        {"below the drawing's folder", "pictures/wide.png", true},
        {"in the folder above", "../outside.png", true},
        {"beside the drawing's folder", "../images/above.png", true},
        {"through a link", "link.png", true},
        {"percent-encoded", "pictures/%77ide.png", true},
        {"with a query after it", "pictures/wide.png?size=large", true},
        {"with backslashes", "..\\images\\above.png", true},
        {"a file address", outsideAddress, false},
        {"a web address", "https://example.invalid/wide.png", false},
        {"a device", "/dev/zero", false},
        {"a pipe", "pipe.png", false},
        {"a file that holds no picture", "../notes.txt", false},
        {"a file that is not there", "../missing.png", false},
    };
    const QString drawing = dir.filePath(QStringLiteral("art/drawing.svg"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The same drawing file is written anew for each case, and Truncate drops what is left of
        // a longer one. It is closed before the import, since its last bytes may still be in the
        // buffer until then.
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' "
                   "height='100'><image x='10' y='10' width='40' height='40' xlink:href='" + c.href + "'/>"
                   "<rect x='80' y='80' width='10' height='10'/></svg>");
        file.close();
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().ImportFile(drawing, sink), SvgImportError::None);
        const std::vector<CRect> pictures = FaithfulPictures(sink);
        // Checked for the refused pictures as well as for those read: a picture that cannot be had
        // costs the drawing that one image and does not make the import fail.
        EXPECT_EQ(sink.Count("AddPolyCurve"), 1) << "the rest of the drawing";
        if (!c.read) {
            EXPECT_TRUE(pictures.empty());
            continue;
        }
        ASSERT_EQ(pictures.size(), 1u);
        // The picture of 20 by 10 fits the box of 40 by 40 with a scale of 2, which makes it 40 by
        // 20 and leaves 10 pixels above and below: y 20 to 40.
        EXPECT_TRUE(FaithfulNear(pictures[0], FaithfulPx(10, 20, 50, 40), 100)) << "fitted, centred";
    }

    // The same drawing from bytes alone reads no file.
    RecordingFilterSink bytesOnly;
    // Bytes come without a folder, and here even the full path of a picture that exists is not
    // read. The image is the drawing's only element, so nothing is left to import and the result
    // is Empty rather than None.
    EXPECT_EQ(CSvgImporter().Import("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><image "
                                    "width='40' height='40' href='" + QFile::encodeName(dir.filePath(
                                        QStringLiteral("outside.png"))) + "'/></svg>",
                                    bytesOnly),
              SvgImportError::Empty);
}

// A picture that is itself an SVG drawing, named by a path or embedded, is drawn for its image at four pixels a
// unit, sharp in print, where it came in at the drawing's own few pixels.
TEST(SvgImportFaithful, APictureThatIsADrawingIsDrawnForItsImage)
{
    // The inner drawing measures 20 by 10 and is plain blue, so its middle pixel is known whatever
    // size it is drawn at. Its aspect is that of the image's box, 80 by 40, so fitting leaves no
    // margins to account for.
    const QByteArray logo = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                            "<rect width='20' height='10' fill='#00f'/></svg>";
    QTemporaryDir dir;
    {
        QFile file(dir.filePath(QStringLiteral("logo.svg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(logo);
    }
    struct Case { const char* name; QByteArray href; };
    const Case kCases[] = {{"named by a path", "logo.svg"},
                           {"embedded", "data:image/svg+xml;base64," + logo.toBase64()}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(QStringLiteral("drawing.svg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' "
                   "height='100'><image x='10' y='10' width='80' height='40' xlink:href='" + c.href + "'/></svg>");
        file.close();
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().ImportFile(dir.filePath(QStringLiteral("drawing.svg")), sink), SvgImportError::None);
        const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(FaithfulNear(picture->rect, FaithfulPx(10, 10, 90, 50), 100));
        // The image covers 80 by 40 units, which at four pixels a unit makes 320 by 160. Drawn at
        // its own size the picture would have had 20 by 10 pixels. The colour check that follows
        // expects blue at full alpha.
        EXPECT_EQ(picture->pixels, QSize(320, 160));
        EXPECT_EQ(picture->middlePixel, 0xFF0000FFu);
    }
}

TEST(SvgImportFaithful, AnImageKeepsItsPicturesAspectAsItSays)
{
    const QByteArray href = "data:image/png;base64," + FaithfulPng(20, 10).toBase64();
    struct Case { const char* name; QByteArray aspect; CRect picture; };
    // The picture is twice as wide as high and the box is 40 by 40 at (10, 10). Meeting it gives
    // 40 by 20, in the middle or, with YMax, at the bottom from y 30. Slicing takes the scale of 4
    // that fills the height, so the picture's rectangle reaches to x 90, beyond the box.
    // Stretched, it takes the box itself.
    const Case kCases[] = {
        {"meet, centred", "", FaithfulPx(10, 20, 50, 40)},
        {"meet at the end", "xMaxYMax meet", FaithfulPx(10, 30, 50, 50)},
        {"slice from the start", "xMinYMin slice", FaithfulPx(10, 10, 90, 50)},
        {"stretched", "none", FaithfulPx(10, 10, 50, 50)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        // The default case leaves the attribute out altogether instead of writing an empty one, so
        // it tests what the importer does when nothing is said.
        const QByteArray aspect = c.aspect.isEmpty() ? QByteArray() : " preserveAspectRatio='" + c.aspect + "'";
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg("<image x='10' y='10' width='40' height='40'" + aspect +
                                                    " xlink:href='" + href + "'/>"),
                                        sink),
                  SvgImportError::None);
        const std::vector<CRect> pictures = FaithfulPictures(sink);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(FaithfulNear(pictures[0], c.picture, 100));
    }
}

TEST(SvgImportFaithful, AnElementWithFilterEffectsBecomesAPictureWhereItStood)
{
    RecordingFilterSink sink;
    // The filter floods its region, exactly the element's box, with red, while the element is
    // green. The colour of the picture therefore tells whether the effect was applied or the
    // element was merely drawn into a picture as it was.
    ASSERT_EQ(CSvgImporter().Import(FaithfulSvg("<defs><filter id='f' x='0' y='0' width='1' height='1'>"
                                                "<feFlood flood-color='#f00'/></filter></defs>"
                                                "<rect x='0' y='0' width='10' height='10' fill='#00f'/>"
                                                "<g transform='translate(10 10)'><rect width='40' height='20' "
                                                "fill='#0f0' filter='url(#f)'/></g>"
                                                "<rect x='70' y='70' width='10' height='10' fill='#00f'/>"),
                                    sink),
              SvgImportError::None);
    EXPECT_EQ(FaithfulOps(sink), (std::vector<std::string>{"AddPolyCurve", "AddBitmap", "AddPolyCurve"}))
        << "in its place among the others";
    const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(FaithfulNear(picture->rect, FaithfulPx(10, 10, 50, 30), 100));
    // At 96 pixels to the inch the width of 40 is 40 / 96 * 300 = 125 dots, and the height of 20
    // is 62.5, where a pixel either way allows for rounding.
    EXPECT_NEAR(picture->pixels.width(), 125, 1) << "300 dots per inch";
    EXPECT_NEAR(picture->pixels.height(), 63, 1);
    EXPECT_EQ(picture->middlePixel, 0xFFFF0000u) << "drawn with its effect";
}

// A filtered element drawn larger than its user units (under a scale, through the root's viewBox) keeps 300 dots
// per inch where it shows, and one drawn smaller takes no more than that.
TEST(SvgImportFaithful, AFilteredPictureKeepsItsResolutionWhereItIsDrawnLargerOrSmaller)
{
    const QByteArray flood = "<filter id='f' x='0' y='0' width='1' height='1'><feFlood flood-color='#f00'/></filter>";
    struct Case { const char* name; QByteArray svg; CRect area; };
    // All five forms show the same area size, 40 by 20 pixels, reached through different scales.
    // Turned by 90 degrees and doubled, a point (x, y) goes to (10 - 2y, 10 + 2x), so the 10 by 20
    // rectangle covers (-30, 10) to (10, 30). The viewBox of 25 on 100 pixels is a scale of 4,
    // which takes 2.5 to 10 and 10 to 40.
    const Case kCases[] = {
        {"as it stands", FaithfulSvg(flood + "<rect x='10' y='10' width='40' height='20' filter='url(#f)'/>"),
         FaithfulPx(10, 10, 50, 30)},
        {"twice as large", FaithfulSvg(flood + "<g transform='translate(10 10) scale(2)'><rect width='20' height='10' "
                                               "filter='url(#f)'/></g>"),
         FaithfulPx(10, 10, 50, 30)},
        {"turned and scaled", FaithfulSvg(flood + "<g transform='translate(10 10) rotate(90) scale(2)'>"
                                                  "<rect width='10' height='20' filter='url(#f)'/></g>"),
         FaithfulPx(-30, 10, 10, 30)},
        {"through the root's viewBox",
         "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 25 25'>" + flood +
             "<rect x='2.5' y='2.5' width='10' height='5' filter='url(#f)'/></svg>",
         FaithfulPx(10, 10, 50, 30)},
        {"half as large", FaithfulSvg(flood + "<g transform='translate(10 10) scale(0.5)'><rect width='80' height='40' "
                                              "filter='url(#f)'/></g>"),
         FaithfulPx(10, 10, 50, 30)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(c.svg, sink), SvgImportError::None);
        const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
        ASSERT_NE(picture, nullptr);
        CRect area = picture->rect;   // a turned picture's corners come mapped in turn
        area.NormalizeRect();
        EXPECT_TRUE(FaithfulNear(area, c.area, 100)) << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        const int longer = std::max(picture->pixels.width(), picture->pixels.height());
        // A size taken from the element's own units would give 62 or 63 pixels for the rectangle
        // that is shown doubled and 250 for the one shown at half size. The longer side is used
        // because the turned case has its width and height exchanged.
        EXPECT_NEAR(longer, 125, 2) << "40 pixels of the drawing at 300 dots per inch";
        EXPECT_EQ(picture->middlePixel, 0xFFFF0000u);
    }
}

// Effects reach past the element's own ink (an offset, a blur, a flood of a region in user space, even around an
// empty group), and a filter may be written as functions: the picture covers what shows, where it shows. An
// element's opacity fades its picture; a list naming a filter that is not there leaves the element unfiltered.
TEST(SvgImportFaithful, AFilteredPictureCoversWhatItsEffectsShowAndTakesTheElementsOpacity)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<CRect> picture;   // none: the element stays a shape
        LONG tolerance;
        std::uint32_t middle;
    };
    // "move" keeps the default region, a tenth of the box beyond it on every side. "flood" covers
    // just the element's box, and "area" names a place in user space that does not depend on the
    // element at all.
    const QByteArray filters = "<defs><filter id='move'><feOffset dx='20' dy='20'/></filter>"
                               "<filter id='flood' x='0' y='0' width='1' height='1'><feFlood flood-color='#f00'/></filter>"
                               "<filter id='area' filterUnits='userSpaceOnUse' x='20' y='30' width='60' height='40'>"
                               "<feFlood flood-color='#00f'/></filter></defs>";
    // Moved by 20, the square from 20 to 60 would cover 40 to 80, but its filter region ends at 64
    // and cuts it there. The flood in user space has no element to measure, as its group is empty.
    // The shadow stands 20 to the right of a shape from 10 to 50, so together they reach to 70;
    // the middle, x 40, is covered by both, and green there shows that the shape lies on top.
    const Case kCases[] = {
        {"moved past its ink, cut by the region", "<rect x='20' y='20' width='40' height='40' fill='#0f0' filter='url(#move)'/>",
         FaithfulPx(40, 40, 64, 64), 600, 0xFF00FF00u},
        {"a region in user space around an empty group", "<g filter='url(#area)'/>", FaithfulPx(20, 30, 80, 70), 600,
         0xFF0000FFu},
        {"a blur function, wider than the shape", "<rect x='30' y='30' width='40' height='40' fill='#0f0' filter='blur(3px)'/>",
         FaithfulPx(22, 22, 78, 78), 3000, 0xFF00FF00u},
        {"an element in user space beyond the drawing's corner",
         "<g transform='translate(50 50)'><rect x='-40' y='-40' width='30' height='30' fill='#0f0' filter='url(#flood)'/></g>",
         FaithfulPx(10, 10, 40, 40), 200, 0xFFFF0000u},
        {"faded by its opacity", "<rect x='20' y='20' width='40' height='40' fill='#0f0' opacity='0.5' filter='url(#flood)'/>",
         FaithfulPx(20, 20, 60, 60), 200, 0x80FF0000u},
        {"a drop shadow primitive, right of the shape and under it",
         "<filter id='shadow' x='0' y='0' width='2' height='1'><feOffset dx='0'/><feDropShadow dx='20' dy='0' "
         "stdDeviation='0' flood-color='#f00'/></filter>"
         "<rect x='10' y='10' width='40' height='20' fill='#0f0' filter='url(#shadow)'/>",
         FaithfulPx(10, 10, 70, 30), 600, 0xFF00FF00u},
        {"a list naming a missing filter", "<rect x='20' y='20' width='40' height='40' fill='#0f0' filter='url(#move) url(#none)'/>",
         std::nullopt, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(filters + c.body), sink), SvgImportError::None);
        const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
        // A case without a rectangle expects the opposite of the others: no picture, and the
        // element still there as an ordinary shape.
        if (!c.picture) {
            EXPECT_EQ(picture, nullptr);
            EXPECT_EQ(sink.Count("AddPolyCurve"), 1);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(FaithfulNear(picture->rect, *c.picture, c.tolerance))
            << picture->rect.left << "," << picture->rect.top << "," << picture->rect.right << "," << picture->rect.bottom;
        // Alpha may differ by 2, since an opacity of 0.5 is 127 or 128 after rounding. The colour
        // must match exactly, so a half-faded red still reads as full red and not as a darkened
        // one.
        EXPECT_NEAR(qAlpha(picture->middlePixel), qAlpha(c.middle), 2);
        EXPECT_EQ(picture->middlePixel & 0xFFFFFFu, c.middle & 0xFFFFFFu);
    }
}

// Effects are drawn within their filter's region, on the element's box or in its user space, in a drawing of any
// size: small elements of a large drawing came in with nothing where they stood.
TEST(SvgImportFaithful, FilteredElementsOfALargeDrawingAreDrawnWithinTheirRegions)
{
    RecordingFilterSink sink;
    ASSERT_EQ(CSvgImporter().Import(
                  "<svg xmlns='http://www.w3.org/2000/svg' width='3000' height='2000'><defs>"
                  "<filter id='blur'><feGaussianBlur stdDeviation='1'/></filter>"
                  "<filter id='area' filterUnits='userSpaceOnUse' x='100' y='50' width='30' height='20'>"
                  "<feFlood flood-color='#00f'/></filter></defs>"
                  "<rect x='2900' y='1900' width='10' height='10' fill='#f00' filter='url(#blur)'/>"
                  "<rect x='20' y='20' width='10' height='10' fill='#0f0' filter='url(#blur)'/>"
                  "<circle cx='110' cy='60' r='2' filter='url(#area)'/>"
                  "<rect width='5' height='5'/></svg>",
                  sink),
              SvgImportError::None);
    std::vector<const RecordingFilterSink::Call*> pictures;
    for (const auto& call : sink.calls)
        if (call.op == "AddBitmap")
            pictures.push_back(&call);
    ASSERT_EQ(pictures.size(), 3u);
    struct Expected { CRect area; LONG tolerance; std::uint32_t middle; };
    // The blurred squares are 10 wide and their region adds a tenth, one pixel, on every side:
    // 2900 to 2910 becomes 2899 to 2911. The third picture takes its region from user space and
    // not from the little circle inside it. The plain rectangle at the end of the drawing is no
    // picture and is not counted.
    const Expected kExpected[] = {{FaithfulPx(2899, 1899, 2911, 1911), 400, 0xFFFF0000u},
                                  {FaithfulPx(19, 19, 31, 31), 400, 0xFF00FF00u},
                                  {FaithfulPx(100, 50, 130, 70), 100, 0xFF0000FFu}};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const CRect& r = pictures[i]->rect;
        EXPECT_TRUE(FaithfulNear(r, kExpected[i].area, kExpected[i].tolerance))
            << r.left / 750.0 << "," << r.top / 750.0 << "," << r.right / 750.0 << "," << r.bottom / 750.0;
        EXPECT_EQ(pictures[i]->middlePixel, kExpected[i].middle);
        // Taken from the rectangle that arrived and not the expected one, since the region may be
        // rounded outwards. A pixel of the drawing is 300 / 96 = 3.125 dots, so a width of 12
        // makes about 37.
        EXPECT_NEAR(pictures[i]->pixels.width(), r.Width() / 750.0 * 3.125, 2) << "300 dots per inch";
    }
}

// A drawing whose editor wrote attributes of its own (in a namespace the drawing declares) on its filters and
// shapes still has its filtered elements drawn: they were left out, as their drawing did not read.
TEST(SvgImportFaithful, AnEditorsOwnAttributesLeaveFilteredElementsDrawn)
{
    // The foreign prefix stands on the root, the filter, its primitive and a group, and on an
    // element of its own. A filtered element is drawn from a piece of the drawing; if that piece
    // used the prefix without declaring it, it would not be well-formed XML and would not read.
    RecordingFilterSink sink;
    ASSERT_EQ(CSvgImporter().Import(
                  "<svg xmlns='http://www.w3.org/2000/svg' xmlns:ed='http://editor.invalid/ns' width='100' "
                  "height='100' ed:version='1'><defs><filter ed:collect='always' id='f' x='0' y='0' width='1' "
                  "height='1'><feFlood flood-color='#f00' ed:note='x'/></filter></defs>"
                  "<ed:view ed:zoom='1'/><g ed:label='Layer 1'><rect x='10' y='10' width='40' height='20' "
                  "filter='url(#f)'/></g></svg>",
                  sink),
              SvgImportError::None);
    const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
    ASSERT_NE(picture, nullptr);
    // Size and colour together show that the flood was drawn with the region the filter gives, so
    // its own attributes were read although foreign ones stand among them.
    EXPECT_TRUE(FaithfulNear(picture->rect, FaithfulPx(10, 10, 50, 30), 100));
    EXPECT_EQ(picture->middlePixel, 0xFFFF0000u);
}

// The pictures are drawn in a forked child, which has none of the threads of Qt's pool that the program woke here
// (drawing a large picture converts it on them): a large picture handed over must not wait for them, so every
// drawing of a session gets its pictures.
TEST(SvgImportFaithful, AFilteredElementIsDrawnInEveryDrawingOfASessionNotOnlyTheFirst)
{
    QImage large(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    large.fill(qRgba(10, 20, 30, 128));
    const QByteArray drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
                               "<filter id='f' x='0' y='0' width='1' height='1'><feFlood flood-color='#f00'/></filter>"
                               "<rect width='200' height='200' fill='#0f0' filter='url(#f)'/></svg>";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Done again in each round, before the import, so that the pool's threads have been
        // started in this process by then. The large picture itself keeps its format, so no round
        // finds the work already done.
        ASSERT_FALSE(large.convertToFormat(QImage::Format_ARGB32).isNull());
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(drawing, sink), SvgImportError::None);
        const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
        ASSERT_NE(picture, nullptr);
        // 200 pixels at 3.125 dots each are 625 on a side. The size matters to the test: a smaller
        // element would not lead to the conversion on several threads that it is about.
        EXPECT_NEAR(picture->pixels.width(), 625, 1) << "300 dots per inch, more pixels than Qt converts on one thread";
        EXPECT_EQ(picture->middlePixel, 0xFFFF0000u);
    }
}

// librsvg aborts its process on some filters (a tile of nothing): the filtered elements are drawn apart, so the
// one it fails on is left out and the rest of the drawing arrives, filtered elements after it too.
TEST(SvgImportFaithful, AFilterThatBringsItsDrawingDownLeavesOutOnlyItsElement)
{
    RecordingFilterSink sink;
    ASSERT_EQ(CSvgImporter().Import(
                  FaithfulSvg("<defs><filter id='tile'><feFlood width='0' height='0' result='nothing'/>"
                              "<feTile in='nothing'/></filter>"
                              "<filter id='f' x='0' y='0' width='1' height='1'><feFlood flood-color='#f00'/></filter>"
                              "</defs>"
                              "<rect x='0' y='0' width='10' height='10' fill='#00f'/>"
                              "<rect x='20' y='20' width='10' height='10' fill='#0f0' filter='url(#tile)'/>"
                              "<rect x='40' y='40' width='20' height='10' fill='#0f0' filter='url(#f)'/>"
                              "<rect x='70' y='70' width='10' height='10' fill='#00f'/>"),
                  sink),
              SvgImportError::None);
    // The run of calls shows what is missing as well as what is there: two plain squares with one
    // picture between them. The element with the tile leaves neither a picture nor a plain shape
    // in its place.
    EXPECT_EQ(FaithfulOps(sink), (std::vector<std::string>{"AddPolyCurve", "AddBitmap", "AddPolyCurve"}));
    const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
    ASSERT_NE(picture, nullptr);
    // The position tells which of the two filtered elements arrived. It is the one at (40, 40),
    // which comes after the failing one in the drawing.
    EXPECT_TRUE(FaithfulNear(picture->rect, FaithfulPx(40, 40, 60, 50), 100)) << "the element after it";
    EXPECT_EQ(picture->middlePixel, 0xFFFF0000u);
}

TEST(SvgImportFaithful, TextOnAPathRunsAlongItTurnedWithIt)
{
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(100);
    const double advanceE = QFontMetricsF(face).horizontalAdvance(QStringLiteral("E")) / 100.0 * 20.0;
    // The three texts are a level path with an offset, a path straight down and a path that does
    // not exist. The last one is not drawn, so three glyphs arrive: E and F on the first path and
    // the E on the second.
    const std::vector<CRect> boxes = FaithfulTextBoxes(
        "<defs><path id='across' d='M10 50 H90'/><path id='down' d='M80 10 v80'/></defs>"
        "<g font-family='DejaVu Sans' font-size='20'>"
        "<text><textPath xlink:href='#across' startOffset='10'>EF</textPath></text>"
        "<text><textPath href='#down'>E</textPath></text>"
        "<text><textPath href='#missing'>lost</textPath></text></g>");
    ASSERT_EQ(boxes.size(), 3u);
    // The path starts at x 10 and the text 10 along it, so the E begins at 20 and the F an advance
    // later. As in other tests of text, 2.5 pixels allow for the space left of a letter's ink.
    EXPECT_NEAR(boxes[0].left, 20 * 750, 2.5 * 750);
    EXPECT_NEAR(boxes[0].bottom, 50 * 750, 0.6 * 750);
    EXPECT_NEAR(boxes[1].left, (20 + advanceE) * 750, 2.5 * 750);
    EXPECT_NEAR(boxes[1].bottom, 50 * 750, 0.6 * 750);
    // Down the page: turned a quarter clockwise, the glyph's top points right, its baseline on the path.
    EXPECT_GT(boxes[2].Width(), boxes[2].Height());
    // With the glyph turned clockwise, what was its bottom edge is now its left one and lies on
    // the path at x 80. What was its left edge is now its top, so it begins at y 10 plus the
    // letter's bearing.
    EXPECT_NEAR(boxes[2].left, 80 * 750, 0.6 * 750);
    EXPECT_NEAR(boxes[2].top, 10 * 750, 2.5 * 750);
    EXPECT_GE(boxes[2].top, 10 * 750 - 100);
}

// A path's arcs are arcs, not their chords: text set on a closed path of two arcs (a circle) runs round it from
// the path's start, where before it found a path of no length and the drawing showed nothing.
TEST(SvgImportFaithful, TextOnAPathOfArcsRunsRoundTheArcs)
{
    // The arc ends at 49.9 and not at 50, because SVG leaves out an arc whose two ends are the
    // same point; the Z closes the tiny gap. The radius of 40 gives a length of 2 * pi * 40, about
    // 251.
    const std::vector<CRect> boxes = FaithfulTextBoxes(
        "<defs><path id='ring' d='M50 10 A40 40 0 1 1 49.9 10 Z'/></defs>"
        "<text font-family='DejaVu Sans' font-size='10'><textPath xlink:href='#ring'>OOOOOOOOOOOOOOOOOOOO</textPath></text>");
    ASSERT_EQ(boxes.size(), 20u) << "every glyph fits round the ring's 251 units";
    EXPECT_NEAR(boxes[0].left, 50 * 750, 1.5 * 750) << "from the path's start";
    EXPECT_NEAR(boxes[0].bottom, 10 * 750, 1.5 * 750);
    for (const CRect& box : boxes) {
        const double x = box.CenterPoint().x / 750.0 - 50;
        const double y = box.CenterPoint().y / 750.0 - 50;
        // The expected distance is the radius of 40 and about half the height of a letter O of 10
        // pixels, which stands with its foot on the ring. Letters standing inward would be at less
        // than 40, outside the tolerance.
        EXPECT_NEAR(std::hypot(x, y), 43.5, 2.5) << "on the ring, clockwise, standing outward";
    }
    // Clockwise from the top: the fifth glyph stands right of the middle, the fifteenth near the bottom.
    EXPECT_GT(boxes[4].CenterPoint().x, 75 * 750);
    EXPECT_GT(boxes[14].CenterPoint().y, 85 * 750);
}

// The spans of text set on a path keep their own font size and paint along it, and the path's text after them
// its own again.
TEST(SvgImportFaithful, SpansOfTextOnAPathKeepTheirOwnSizeAndPaint)
{
    const QByteArray body = "<defs><path id='line' d='M10 50 H95'/></defs>"
                            "<text font-family='DejaVu Sans' font-size='10' fill='#000'><textPath xlink:href='#line'>"
                            "HH<tspan font-size='30' fill='#f00'>HH</tspan>H</textPath></text>";
    const std::vector<CRect> boxes = FaithfulTextBoxes(body);
    ASSERT_EQ(boxes.size(), 5u);
    // A capital of DejaVu Sans is 0.73 of its font size high, so the letters measure 5475 and
    // 16425 units. The H has a flat top and foot, so its box is exactly that height, and a tenth
    // is allowed either way.
    const double small = 0.73 * 10 * 750;   // a capital's height
    const double large = 0.73 * 30 * 750;
    const double heights[] = {small, small, large, large, small};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(boxes[i].Height(), heights[i], 0.1 * heights[i]);
        // Letters of both sizes stand with their feet on the path at y 50. The check after it lets
        // neighbours overlap by one pixel at most, so the larger letters must have moved the last
        // small one along by their own width.
        EXPECT_NEAR(boxes[i].bottom, 50 * 750, 750) << "on the path";
        if (i > 0)
            EXPECT_GT(boxes[i].left, boxes[i - 1].right - 750) << "one after the other";
    }
    RecordingFilterSink sink;
    ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(body), sink), SvgImportError::None);
    std::vector<COLORREF> colours;
    // Glyphs may arrive as outlines or as text, so both calls are read. The order of the colours
    // must be that of the letters: black, black, red, red and black again, which shows that the
    // span's paint ends with the span.
    for (const auto& call : sink.calls)
        if (call.op == "AddPolyCurve" || call.op == "AddText")
            colours.push_back(call.colour);
    EXPECT_EQ(colours, (std::vector<COLORREF>{RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 0)}));
}

// Text may be set on any basic shape, not only on a path: round a circle or an ellipse clockwise from its
// rightmost point, along a rectangle from its top left, along a line from its start. Before, such a drawing showed
// nothing and was refused.
TEST(SvgImportFaithful, TextOnABasicShapeRunsAlongItsOutline)
{
    struct Case {
        const char* name;
        QByteArray shape;   // with id 's'
        QPointF start;      // where its outline starts
        QPointF onward;     // which way it runs from there
    };
    // The direction is a unit vector in pixels with y pointing down, so {0, 1} runs down the page.
    // The line is drawn from right to left and its text therefore runs left. The rounded rectangle
    // starts at x 20, past its rounding of 10, where the plain one starts at its corner.
    const Case kCases[] = {
        {"a circle", "<circle id='s' cx='50' cy='50' r='40' fill='none'/>", {90, 50}, {0, 1}},
        {"an ellipse", "<ellipse id='s' cx='50' cy='50' rx='40' ry='30' fill='none'/>", {90, 50}, {0, 1}},
        {"a rectangle", "<rect id='s' x='10' y='20' width='80' height='60' fill='none'/>", {10, 20}, {1, 0}},
        {"a rounded rectangle", "<rect id='s' x='10' y='20' width='80' height='60' rx='10' fill='none'/>", {20, 20},
         {1, 0}},
        {"a line", "<line id='s' x1='90' y1='80' x2='10' y2='80'/>", {90, 80}, {-1, 0}},
        {"a polygon", "<polygon id='s' points='10,90 10,10 90,10'/>", {10, 90}, {0, -1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<CRect> boxes = FaithfulTextBoxes(
            "<defs>" + c.shape + "</defs><text font-family='DejaVu Sans' font-size='10'>"
            "<textPath xlink:href='#s'>OOOO</textPath></text>");
        ASSERT_EQ(boxes.size(), 4u);
        const QPointF first(boxes[0].CenterPoint().x / 750.0, boxes[0].CenterPoint().y / 750.0);
        const QPointF last(boxes[3].CenterPoint().x / 750.0, boxes[3].CenterPoint().y / 750.0);
        // The first letter's centre lies half its width along the outline and half its height
        // beside it, some 5 pixels from the start, so a limit of 7 still tells that start from
        // another corner or quarter.
        EXPECT_LT(std::hypot(first.x() - c.start.x(), first.y() - c.start.y()), 7.0)
            << first.x() << "," << first.y() << ": at the outline's start";
        const QPointF run = last - first;
        // The product adds up how far the run from the first to the fourth letter goes in the
        // expected direction. Three letters take about 24 units of the outline; more than 15
        // leaves room for the bend of the circle, while the opposite direction gives a negative
        // number.
        EXPECT_GT(run.x() * c.onward.x() + run.y() * c.onward.y(), 15.0) << "running its way";
    }
}

// A span's baseline-shift raises or lowers it off the line, the text after it back on the line.
TEST(SvgImportFaithful, ASpansBaselineShiftRaisesOrLowersIt)
{
    const std::vector<CRect> boxes = FaithfulTextBoxes(
        "<text x='10' y='50' font-family='DejaVu Sans' font-size='10'>x<tspan baseline-shift='super'>2</tspan>x"
        "<tspan baseline-shift='-5'>x</tspan><tspan baseline-shift='sub'>x</tspan><tspan baseline-shift='50%'>x</tspan></text>");
    ASSERT_EQ(boxes.size(), 6u);
    struct Case { int glyph; double bottom; };
    // The bottoms are in pixels, with the line at 50 and y growing downwards, so a raised letter
    // has the smaller number. A shift of -5 lowers the x to 55, and 50% of the 10 pixels raises it
    // to 45. Letters 0 and 2 stand outside the shifted spans and stay on the line.
    const Case kCases[] = {{0, 50}, {1, 46}, {2, 50}, {3, 55}, {4, 52}, {5, 45}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.glyph);
        EXPECT_NEAR(boxes[size_t(c.glyph)].bottom, c.bottom * 750, 0.4 * 750);
    }
    // A shift moves a letter up or down but not along, so the letters still follow each other; 100
    // units of overlap are allowed.
    EXPECT_LT(boxes[0].right, boxes[1].left + 100) << "in turn along the line";
    EXPECT_LT(boxes[4].right, boxes[5].left + 100);
}

// dominant-baseline sets the text so that the baseline it names lies on the text's line (a group hands it down),
// and a span's alignment-baseline moves that span alone: the bottom of an "x" shows where the alphabetic baseline
// went.
TEST(SvgImportFaithful, ANamedBaselineSitsOnTheTextsLine)
{
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(100);
    const QFontMetricsF metrics(face);
    // The metrics were taken at 100 pixels, so a fifth of them fits the text's 20. They come from
    // the font itself and not from fixed numbers, so the expected places follow the installed
    // face.
    const double ascent = metrics.ascent() / 5, descent = metrics.descent() / 5, xHeight = metrics.xHeight() / 5;
    struct Case {
        const char* baseline;
        double drop;   // pixels, at 20 pixels a line
    };
    // The drop is how far the alphabetic baseline, the foot of the x, moves down so that the named
    // baseline comes to lie on the line. For "middle" that is half the height of an x, and for
    // "text-before-edge" the whole ascent. The lower edges need the text raised instead, hence the
    // negative descent.
    const Case kCases[] = {
        {"auto", 0}, {"alphabetic", 0}, {"middle", xHeight / 2}, {"central", (ascent - descent) / 2},
        {"mathematical", ascent / 2}, {"hanging", 0.8 * ascent}, {"text-before-edge", ascent},
        {"text-after-edge", -descent}, {"ideographic", -descent},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.baseline);
        // Only the first box is read, so it does not matter whether the two letters arrive
        // together or apart. The same value is then tried on a group, where the text has to
        // inherit it, and on a span in the middle of a line.
        const std::vector<CRect> own = FaithfulTextBoxes(QByteArray("<text x='10' y='50' font-family='DejaVu Sans' "
                                                                    "font-size='20' dominant-baseline='") +
                                                         c.baseline + "'>xx</text>");
        ASSERT_FALSE(own.empty());
        EXPECT_NEAR(own[0].bottom, (50 + c.drop) * 750, 0.4 * 750);
        const std::vector<CRect> handed = FaithfulTextBoxes(QByteArray("<g dominant-baseline='") + c.baseline +
                                                             "'><text x='10' y='50' font-family='DejaVu Sans' "
                                                             "font-size='20'>xx</text></g>");
        ASSERT_FALSE(handed.empty());
        EXPECT_NEAR(handed[0].bottom, (50 + c.drop) * 750, 0.4 * 750) << "handed down by a group";
        const std::vector<CRect> span = FaithfulTextBoxes(QByteArray("<text x='10' y='50' font-family='DejaVu Sans' "
                                                                     "font-size='20'>x<tspan alignment-baseline='") +
                                                          c.baseline + "'>x</tspan>x</text>");
        ASSERT_EQ(span.size(), 3u);
        EXPECT_NEAR(span[0].bottom, 50 * 750, 0.4 * 750);
        EXPECT_NEAR(span[1].bottom, (50 + c.drop) * 750, 0.4 * 750) << "the span alone";
        // The letter after the span is back on the line at 50: the shift belongs to the span and
        // does not carry over, as a changed y position would.
        EXPECT_NEAR(span[2].bottom, 50 * 750, 0.4 * 750);
        EXPECT_LT(span[0].right, span[1].left + 100) << "in turn along the line";
        EXPECT_LT(span[1].right, span[2].left + 100);
    }
}

// Text in a vertical writing mode runs down a column centred on its x: Latin letters on their side, a quarter turn
// clockwise, each after the one before by its width; stood upright, each an em below the one before.
TEST(SvgImportFaithful, VerticalTextRunsDownItsColumn)
{
    struct Case {
        const char* what;
        const char* text;
        bool upright;
        double firstTop;   // pixels; the column's line at x 50
        double step;       // from one H's top to the next
    };
    // An H of DejaVu Sans is 0.752 of the font size wide, 15.04 pixels at 20. Lying on their side
    // the letters follow each other by that width; upright they take the full em of 20. In the
    // last case three letters take 45.12 pixels, and centred on y 32.56 they begin 22.56 above it,
    // again at 10.
    const Case kCases[] = {
        {"tb", "<text x='50' y='10' writing-mode='tb' font-size='20'>HHH</text>", false, 10, 15.04},
        {"handed down", "<g writing-mode='vertical-rl'><text x='50' y='10' font-size='20'>HHH</text></g>", false, 10, 15.04},
        {"upright", "<text x='50' y='10' writing-mode='tb' glyph-orientation-vertical='0' font-size='20'>HHH</text>",
         true, 10, 20},
        {"anchored in the middle", "<text x='50' y='32.56' writing-mode='tb' text-anchor='middle' font-size='20'>HHH</text>",
         false, 10, 15.04},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::vector<CRect> boxes = FaithfulTextBoxes(
            QByteArray("<g font-family='DejaVu Sans'>") + c.text + "</g>");
        ASSERT_EQ(boxes.size(), 3u);
        for (size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            // An H is taller than wide, so the comparison tells an upright letter from one on its
            // side. Comparing it with the flag checks both kinds in one line.
            EXPECT_EQ(boxes[i].Height() > boxes[i].Width(), c.upright);
            EXPECT_NEAR((boxes[i].left + boxes[i].right) / 2.0, 50 * 750, 1.5 * 750) << "centred on the column";
            if (i > 0)
                EXPECT_NEAR(boxes[i].top - boxes[i - 1].top, c.step * 750, 0.3 * 750);
        }
        // The first letter begins at the start of the column or up to 6 pixels after it, the space
        // that belongs to the letter but holds no ink. The upright H has more of it above than the
        // lying one.
        EXPECT_GE(boxes[0].top, c.firstTop * 750);
        EXPECT_LE(boxes[0].top, (c.firstTop + 6) * 750);
    }
}

// text-decoration draws its lines in the paint of the element that asks for them, under its own run only: an
// underline just below the baseline, a line-through across the middle of the small letters, an overline at the top.
TEST(SvgImportFaithful, TextDecorationDrawsItsLinesUnderTheRunsThatAskForThem)
{
    struct Case {
        const char* decoration;
        double top;      // of the line, in pixels, the baseline at 50 and the font 20 pixels high
        double bottom;
    };
    // The places are bands that the line must lie in, 3 or 4 pixels high, and not exact positions.
    // With the baseline at 50 the underline is just below it, and the overline is some 20 pixels
    // above, near the top of the font.
    const Case kCases[] = {{"underline", 50, 53}, {"line-through", 41, 45}, {"overline", 29, 33}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.decoration);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(QByteArray("<text x='10' y='50' font-family='DejaVu Sans' "
                                                               "font-size='20' fill='#000'>ab <tspan fill='#f00' "
                                                               "text-decoration='") +
                                                    c.decoration + "'>cd</tspan></text>"),
                                        sink),
                  SvgImportError::None);
        std::vector<const RecordingFilterSink::Call*> red;
        // Red belongs to the span alone, so this picks out its glyphs and its line and leaves the
        // black text before it aside. The line must take the span's colour to be found at all.
        for (const auto& call : sink.calls)
            if ((call.op == "AddPolyCurve" || call.op == "AddText") && call.colour == RGB(255, 0, 0))
                red.push_back(&call);
        ASSERT_GE(red.size(), 2u) << "the run's glyphs, then its line";
        // A line is told from the glyphs by its height, below 2 pixels; the letters c and d are
        // many times higher. Exactly one may be there, and the last red call must be it, as the
        // code below reads it from the end of the list.
        EXPECT_EQ(std::count_if(red.begin(), red.end(),
                                [](const RecordingFilterSink::Call* call) { return call->rect.Height() < 2 * 750; }),
                  1)
            << "one line, drawn once";
        const CRect& line = red.back()->rect;
        EXPECT_GE(line.top, LONG(c.top * 750));
        EXPECT_LE(line.bottom, LONG(c.bottom * 750));
        EXPECT_LT(line.Height(), 2 * 750);
        // The run before the span takes about 31 pixels from x 10, so the line begins at about 41.
        // One drawn under the whole text would begin near 10 and fail here.
        EXPECT_GT(line.left, 30 * 750) << "not under the run before it";
        EXPECT_GT(line.Width(), 15 * 750) << "the width of its run";
    }
}

// A character beyond the Basic Multilingual Plane takes one place of a per-character list, as one character: the
// list no longer splits it in two halves that made the drawing unreadable.
TEST(SvgImportFaithful, APlaceListOverACharacterBeyondTheBasicPlaneKeepsItWhole)
{
    struct Case {
        const char* places;
        bool across;   // the list is of x; else of y
    };
    const Case kCases[] = {{"x='10 30 50 70' y='50'", true}, {"x='10' y='20 40 60 80'", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.places);
        // The literal is cut in two after the last escape because a hexadecimal escape takes in
        // all the hex digits that follow, and B and C are such digits. The four bytes are one
        // character in UTF-8 but two units in UTF-16, where the list would go out of step if it
        // counted units.
        const std::vector<CRect> boxes = FaithfulTextBoxes(QByteArray("<text font-family='DejaVu Sans' font-size='10' ") +
                                                           c.places + ">A\xF0\x9F\x98\x80" "BC</text>");
        // The face may give no outline for the character in question, so at least three boxes are
        // asked for and the C is read from the end. Counted as one character, it is the fourth and
        // takes the fourth place, 70 or 80; counted as two, it would have come fifth, beyond the
        // list.
        ASSERT_GE(boxes.size(), 3u);
        if (c.across)
            EXPECT_NEAR(boxes.back().left, 70 * 750, 1.5 * 750) << "C at its own place, the fourth";
        else
            EXPECT_NEAR(boxes.back().bottom, 80 * 750, 1.5 * 750) << "C on its own line, the fourth";
    }
}

// A drawing blends within itself, as over nothing: one with blended fills comes in as one isolated group (a screen
// over the white paper would be white), one without blends as it stands.
TEST(SvgImportFaithful, ABlendedDrawingComesInAsOneIsolatedGroup)
{
    struct Case {
        const char* name;
        QByteArray body;
        bool isolated;
    };
    // The blend may be on a shape or on a group, and written as an attribute or in a style. The
    // last case has none and must arrive without a group, as isolating it would add an object that
    // the drawing does not need.
    const Case kCases[] = {
        {"screen", "<rect width='10' height='10' fill='#f00'/><rect width='10' height='10' mix-blend-mode='screen'/>", true},
        {"on a group", "<g style='mix-blend-mode: lighten'><circle cx='50' cy='50' r='5'/></g>", true},
        {"no blend", "<rect width='10' height='10' fill='#f00'/><rect y='20' width='10' height='10'/>", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body), sink), SvgImportError::None);
        const std::vector<std::string> ops = FaithfulOps(sink);
        ASSERT_FALSE(ops.empty());
        // Exactly one group, so a drawing with several blended elements is not split up. As the
        // first call and the last, its begin and end enclose everything else that is drawn.
        const auto isolatedGroups = std::count(ops.begin(), ops.end(), "BeginIsolatedGroup");
        EXPECT_EQ(isolatedGroups, c.isolated ? 1 : 0);
        if (c.isolated) {
            EXPECT_EQ(ops.front(), "BeginIsolatedGroup");
            EXPECT_EQ(ops.back(), "EndGroup");
        }
    }
}

TEST(SvgImportFaithful, BlendModesReachTheFillsOfTheElementAndItsChildren)
{
    // The group's mode goes to its child that states none, while the circle's own mode stands
    // instead of the group's. The last shape names "normal" outright and must not be affected by
    // what came before it.
    const auto shapes = FaithfulCalls("<rect width='10' height='10' fill='#f00' style='mix-blend-mode: multiply'/>"
                                      "<g mix-blend-mode='screen'><rect y='20' width='10' height='10'/>"
                                      "<circle cx='50' cy='50' r='5' mix-blend-mode='difference'/></g>"
                                      "<rect y='40' width='10' height='10' mix-blend-mode='normal'/>",
                                      "AddPolyCurve");
    ASSERT_EQ(shapes.size(), 4u);
    const int kExpected[] = {OrvexGDI::Fill::Multiply, OrvexGDI::Fill::Screen, OrvexGDI::Fill::Difference,
                             OrvexGDI::Fill::Normal};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        // The blend mode is read from the fill itself, so the fill must be there. The first
        // rectangle shows that the form in a style attribute reads like the plain attributes used
        // on the others.
        ASSERT_TRUE(shapes[i].fill);
        EXPECT_EQ(shapes[i].fill->GetBlendMode(), kExpected[i]);
    }
}

// A span's font size in percent is of the size its text hands down, like em: the span's glyphs are three times
// the text's, not 300 pixels.
TEST(SvgImportFaithful, ASpansFontSizeInPercentIsOfItsParentsSize)
{
    // Four ways to say 30 pixels inside a text of 10: 300% of it, the same in a style, three em
    // and the plain number. The last one is the measure for the other three.
    for (const char* size : {"font-size='300%'", "style='font-size: 300%'", "font-size='3em'", "font-size='30'"}) {
        SCOPED_TRACE(size);
        const auto glyphs = FaithfulCalls(QByteArray("<text x='10' y='50' font-size='10'>ab<tspan ") + size +
                                              ">cd</tspan></text>",
                                          "AddPolyCurve");
        // Each run arrives as one outline of both its letters. The two have different letters, but
        // the b and the d are equally high, so the heights of the boxes compare the font sizes.
        // Read as pixels, 300% would have made the ratio 30.
        ASSERT_EQ(glyphs.size(), 2u);
        const double plain = glyphs[0].rect.Height(), span = glyphs[1].rect.Height();
        ASSERT_GT(plain, 0);
        EXPECT_NEAR(span / plain, 3.0, 0.5);
        EXPECT_NEAR(glyphs[1].rect.bottom, 50 * 750, 750) << "on the text's baseline";
    }
}
