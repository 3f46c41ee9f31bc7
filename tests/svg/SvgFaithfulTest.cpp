// SVG drawings that use more of the format than plain shapes: colours in every written form, style sheets,
// nested viewports, clipping, masks, patterns, radial gradients in box units, text placement, and elements SVG
// leaves out. Each case is a small drawing and the objects it must give.
#include "platform/gdi/Fill.h"
#include "platform/svg/SvgImport.h"
#include "support/RecordingFilterSink.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using OrvexSVG::CSvgImporter;
using OrvexSVG::SvgImportError;

namespace {

QByteArray FaithfulSvg(const QByteArray& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
           "height=\"100\">" +
           body + "</svg>";
}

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

std::vector<std::string> FaithfulOps(const RecordingFilterSink& sink)
{
    std::vector<std::string> ops;
    for (const auto& c : sink.calls)
        if (c.op != "BeginImport" && c.op != "EndImport" && c.op != "PushTransform" && c.op != "PopTransform")
            ops.push_back(c.op);
    return ops;
}

bool FaithfulNear(const CRect& a, const CRect& b, LONG tolerance = 40)
{
    return std::abs(a.left - b.left) <= tolerance && std::abs(a.top - b.top) <= tolerance &&
           std::abs(a.right - b.right) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

// Pixels to document units.
CRect FaithfulPx(double l, double t, double r, double b)
{
    return CRect(LONG(l * 750), LONG(t * 750), LONG(r * 750), LONG(b * 750));
}

} // namespace

TEST(SvgImportFaithful, ColoursAndOpacitiesInEveryWrittenForm)
{
    struct Case {
        const char* name;
        QByteArray body;
        COLORREF colour;
        int opacity;
    };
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
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto shapes = FaithfulCalls(c.body, "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].fillType, OrvexGDI::CFill::TypeSolid);
        EXPECT_EQ(shapes[0].colour, c.colour);
        EXPECT_NEAR(shapes[0].opacity, c.opacity, 1);
    }

    // The line's opacity in a percentage, and its colour from rgba().
    const auto lines = FaithfulCalls(
        "<rect width='10' height='10' fill='none' stroke='rgba(0,128,0,0.5)' stroke-opacity='50%'/>", "AddPolyCurve");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].penColour, RGB(0, 128, 0));
    EXPECT_NEAR(lines[0].penOpacity, 64, 1);
}

TEST(SvgImportFaithful, StyleRulesApplyWhereverTheyStandAndByEverySelector)
{
    struct Case {
        const char* name;
        QByteArray body;
        COLORREF colour;
    };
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
        EXPECT_EQ(shapes[0].colour, c.colour);
    }
}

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
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].fillType, OrvexGDI::CFill::TypeRadial);
    EXPECT_EQ(shapes[0].colour, RGB(255, 0, 0));
    EXPECT_TRUE(FaithfulNear(shapes[0].rect, FaithfulPx(10, 10, 50, 30)));
    EXPECT_EQ(shapes[1].fillType, OrvexGDI::CFill::TypeRadial);
    EXPECT_EQ(shapes[1].colour, RGB(0, 0, 255));
}

TEST(SvgImportFaithful, NestedViewportsAreClippedGroupsAndWhatFollowsStays)
{
    struct Case {
        const char* name;
        QByteArray body;
        CRect clip;     // in pixels
        CRect inner;    // the red shape, in pixels
    };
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
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body + "<rect x='80' y='80' width='10' height='10' "
                                                             "fill='blue'/>"),
                                        sink),
                  SvgImportError::None);
        const std::vector<std::string> expected = {"BeginClip", "AddPolyCurve", "EndClip", "AddPolyCurve"};
        ASSERT_EQ(FaithfulOps(sink), expected);
        const RecordingFilterSink::Call* clip = sink.First("BeginClip");
        EXPECT_TRUE(FaithfulNear(clip->rect, FaithfulPx(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom)));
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
    const int linear = OrvexGDI::CFill::kTransparencyOffset + OrvexGDI::CFill::TypeLinear;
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
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        ASSERT_EQ(CSvgImporter().Import(FaithfulSvg(c.body), sink), SvgImportError::None);
        const std::vector<std::string> expected = {"BeginClip", "AddPolyCurve", "EndClip"};
        ASSERT_EQ(FaithfulOps(sink), expected);
        const RecordingFilterSink::Call* clip = sink.First("BeginClip");
        EXPECT_TRUE(FaithfulNear(clip->rect, FaithfulPx(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom), 60))
            << clip->rect.left << "," << clip->rect.top << "," << clip->rect.right << "," << clip->rect.bottom;
        const RecordingFilterSink::Call* shape = sink.First("AddPolyCurve");
        EXPECT_EQ(shape->colour, RGB(255, 0, 0));
        EXPECT_NEAR(shape->opacity, c.opacity, 1);
        EXPECT_EQ(shape->transparencyType, c.transparencyType);
    }

    // A picture under a mask is clipped to it and fades with it.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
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
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(FaithfulNear(none[0].rect, FaithfulPx(50, 0, 60, 10)));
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
    const QByteArray white = "<rect width='100' height='100' fill='white'/></mask>";
    const QByteArray content = "<rect x='10' y='10' width='40' height='20' fill='red' mask='url(#m)'/>";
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
        ASSERT_EQ(FaithfulOps(sink), expected);
        const RecordingFilterSink::Call* clip = sink.First("BeginClip");
        EXPECT_TRUE(FaithfulNear(clip->rect, FaithfulPx(c.clip.left, c.clip.top, c.clip.right, c.clip.bottom), 60))
            << clip->rect.left << "," << clip->rect.top << "," << clip->rect.right << "," << clip->rect.bottom;
    }

    // No area, no element; the drawing beside it stays.
    for (const char* empty : {"width='0'", "height='-1'", "maskUnits='userSpaceOnUse' width='0'"}) {
        SCOPED_TRACE(empty);
        const auto shapes = FaithfulCalls("<mask id='m' " + QByteArray(empty) + ">" + white + content +
                                              "<rect x='60' width='10' height='10' fill='blue'/>",
                                          "AddPolyCurve");
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0].colour, RGB(0, 0, 255));
    }
}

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
        EXPECT_GE(shapes[0].rect.left, 20 * 750 - 2000);
    }
}

// Qt SVG hands text over as glyph outlines or as text, depending on how it lays the line out: the placement
// checks below read the box of whatever arrives.
std::vector<CRect> FaithfulTextBoxes(const QByteArray& body)
{
    RecordingFilterSink sink;
    EXPECT_EQ(CSvgImporter().Import(FaithfulSvg(body), sink), SvgImportError::None);
    std::vector<CRect> boxes;
    for (const auto& c : sink.calls) {
        if (c.op == "AddPolyCurve")
            boxes.push_back(c.rect);
        if (c.op == "AddText")
            boxes.push_back(CRect(c.point.x, c.point.y - c.fontHeight, c.point.x + c.fontHeight, c.point.y));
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
    ASSERT_EQ(turned.size(), 3u);
    ASSERT_GE(upright.size(), 1u);
    EXPECT_NEAR(turned[0].left, upright[0].left, 150);
    EXPECT_GT(turned[1].Width(), turned[1].Height());
    EXPECT_GT(turned[2].Width(), turned[2].Height());
    EXPECT_GT(turned[2].left, turned[1].left);
    EXPECT_LT(turned[2].left, upright[0].right);
    EXPECT_GE(turned[2].top, 50 * 750 - 750);

    // ex: the font's x-height; transform-origin moves the centre of a transform.
    QFont face(QStringLiteral("DejaVu Sans"));
    face.setPixelSize(100);
    const double ex = QFontMetricsF(face).xHeight() / 100.0 * 20.0;
    const auto plain = FaithfulTextBoxes("<text x='0' y='50' " + font + ">H</text>");
    const auto inEx = FaithfulTextBoxes("<text x='4ex' y='50' " + font + ">H</text>");
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(inEx.size(), 1u);
    EXPECT_NEAR(inEx[0].left - plain[0].left, 4 * ex * 750, 100);
    const auto origin = FaithfulTextBoxes(
        "<rect x='20' y='20' width='10' height='10' transform='rotate(90)' transform-origin='25 25'/>"
        "<rect x='20' y='60' width='10' height='10' transform='scale(2)' transform-origin='center'/>");
    ASSERT_EQ(origin.size(), 2u);
    EXPECT_TRUE(FaithfulNear(origin[0], FaithfulPx(20, 20, 30, 30)));
    EXPECT_TRUE(FaithfulNear(origin[1], FaithfulPx(-10, 70, 10, 90)));   // about the drawing's centre (50, 50)

    // A line that opens with Arabic runs left to right: the Arabic word, as wide as on its own, comes first.
    const QByteArray arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627").toUtf8();
    const auto alone = FaithfulTextBoxes("<text x='10' y='50' " + font + ">" + arabic + "</text>");
    const auto mixed = FaithfulTextBoxes("<text x='10' y='50' " + font + ">" + arabic + " world</text>");
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_GE(mixed.size(), 2u);
    const auto leftmost = std::min_element(mixed.begin(), mixed.end(),
                                           [](const CRect& a, const CRect& b) { return a.left < b.left; });
    EXPECT_NEAR(leftmost->left, alone[0].left, 150);
    EXPECT_NEAR(leftmost->Width(), alone[0].Width(), 150);
}
