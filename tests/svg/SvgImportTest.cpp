// Reading SVG drawings into a sink: what each kind of element becomes, in document units, and the drawings that
// are refused before anything reaches the sink.
#include "platform/gdi/Fill.h"
#include "platform/svg/SvgImport.h"
#include "support/RecordingFilterSink.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

using OrvexSVG::CSvgImporter;
using OrvexSVG::SvgImportError;
using OrvexSVG::SvgImportLimits;

namespace {

// The width and height carry no unit and there is no viewBox, so one user unit in the body is one
// pixel. The body goes in unescaped, which lets a test pass markup, an empty string or plain
// filler.
QByteArray SvgDrawing(const QByteArray& body, int width = 100, int height = 50)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
           QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) + "\">" + body + "</svg>";
}

QByteArray SvgGzip(const QByteArray& data)
{
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer in place of its own zlib
    // wrapper.
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    // The buffer holds deflateBound's worst case and a little more, so a single deflate call with
    // Z_FINISH can write the whole stream. The unused tail is cut off afterwards by total_out.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The arguments are the picture's own size in pixels, separate from the size an image element
// draws it at. PNG is lossless, so that pixel size survives encoding and can be checked at the
// sink.
QByteArray SvgPngDataUri(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

// The tolerance is inclusive and in document units: the default of 2 is under a hundredth of a
// pixel, enough for rounding but not for a misplaced shape.
bool SvgNear(LONG a, LONG b, LONG tolerance = 2) { return std::abs(a - b) <= tolerance; }

} // namespace

TEST(SvgImport, ElementsArriveInDocumentUnitsWithTheirPaint)
{
    // 750 units per pixel: 96 pixels to the inch.
    RecordingFilterSink sink;
    const QByteArray svg = SvgDrawing(
        "<rect x='10' y='10' width='20' height='10' fill='#ff0000'/>"
        "<rect x='40' y='10' width='20' height='10' fill='none' stroke='#0000ff' stroke-width='2'/>"
        "<rect x='70' y='10' width='20' height='10' fill='#00ff00' fill-opacity='0.5'/>"
        "<path d='M0 40 L10 40 L5 45 Z' fill='black' fill-rule='evenodd'/>"
        "<path d='M20 40 L30 40 L25 45 Z' fill='black' fill-rule='nonzero'/>");
    ASSERT_EQ(CSvgImporter().Import(svg, sink), SvgImportError::None);

    // With at least two calls recorded, front() and back() are different calls, so the checks on
    // the first and the last cannot be met by the same one.
    ASSERT_GE(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls.front().op, "BeginImport");
    EXPECT_EQ(sink.calls.front().rect, CRect(0, 0, 75000, 37500));
    EXPECT_EQ(sink.calls.back().op, "EndImport");

    // The pointers refer into sink.calls and stay valid because nothing more is imported into this
    // sink.
    std::vector<const RecordingFilterSink::Call*> shapes;
    for (const auto& c : sink.calls)
        if (c.op == "AddPolyCurve")
            shapes.push_back(&c);
    ASSERT_EQ(shapes.size(), 5u);

    // The rectangle spans x 10 to 30 and y 10 to 20 in pixels; times 750 that is 7500 to 22500 and
    // 7500 to 15000.
    EXPECT_EQ(shapes[0]->rect, CRect(7500, 7500, 22500, 15000));
    EXPECT_EQ(shapes[0]->fillType, OrvexGDI::CFill::TypeSolid);
    EXPECT_EQ(shapes[0]->colour, RGB(255, 0, 0));
    EXPECT_EQ(shapes[0]->opacity, 255);

    // Stroke only: no brush, a pen 2 pixels wide.
    EXPECT_EQ(shapes[1]->fillType, -1);
    EXPECT_DOUBLE_EQ(shapes[1]->penWidth, 1500.0);
    EXPECT_EQ(shapes[1]->penColour, RGB(0, 0, 255));

    // Half of 255 is 127.5, which is expected to round up to 128.
    EXPECT_EQ(shapes[2]->opacity, 128);
    // The two triangles differ only in place and fill-rule, so these lines pin the sink's codes: 0
    // for evenodd, 1 for nonzero.
    EXPECT_EQ(shapes[3]->fillRule, 0);
    EXPECT_EQ(shapes[4]->fillRule, 1);
}

TEST(SvgImport, TransformsNestAndGradientsBecomeGradientFills)
{
    RecordingFilterSink sink;
    const QByteArray svg = SvgDrawing(
        "<defs><linearGradient id='g'><stop offset='0' stop-color='#fff'/><stop offset='1' stop-color='#00f'/>"
        "</linearGradient></defs>"
        "<g transform='translate(10,5)'><g transform='scale(2)'><rect width='10' height='5' fill='url(#g)'/></g></g>");
    ASSERT_EQ(CSvgImporter().Import(svg, sink), SvgImportError::None);
    const RecordingFilterSink::Call* shape = sink.First("AddPolyCurve");
    ASSERT_TRUE(shape);
    // The inner scale applies before the outer translation. The right edge is 10 * 2 + 10 = 30
    // pixels, or 22500 units, and the bottom is 5 * 2 + 5 = 15 pixels, or 11250. In the opposite
    // order the left edge would be at 20 pixels instead of 10.
    EXPECT_EQ(shape->rect, CRect(7500, 3750, 22500, 11250));
    EXPECT_EQ(shape->fillType, OrvexGDI::CFill::TypeLinear);
    // The colour recorded for the gradient is that of its stop at offset 1, not the white it
    // starts from.
    EXPECT_EQ(shape->colour, RGB(0, 0, 255));
}

// SVG closes an open path for filling but draws no stroke along the closing edge. One curve cannot
// be both closed and open, so the polyline has to arrive as two shapes.
TEST(SvgImport, AnOpenPathThatIsFilledAndStrokedGivesAClosedFillAndAnOpenLine)
{
    RecordingFilterSink sink;
    const QByteArray svg = SvgDrawing("<polyline points='0,0 40,0 40,40' fill='red' stroke='black'/>");
    ASSERT_EQ(CSvgImporter().Import(svg, sink), SvgImportError::None);
    ASSERT_EQ(sink.Count("AddPolyCurve"), 2);
    // Call 0 is BeginImport, so the shapes are calls 1 and 2. The fill must come first or it would
    // cover the inner half of the line.
    const auto& fill = sink.calls[1];
    const auto& line = sink.calls[2];
    EXPECT_NE(fill.fillType, -1);
    // A pen width of -1 stands for no pen, as a fill type of -1 stands for no brush; a real pen
    // has a width of 0 or more.
    EXPECT_EQ(fill.penWidth, -1);
    EXPECT_TRUE(fill.kept[0].GetAt(0).IsClosed());
    EXPECT_EQ(line.fillType, -1);
    EXPECT_GE(line.penWidth, 0);
    EXPECT_FALSE(line.kept[0].GetAt(0).IsClosed());
}

// A circle is closed already, so its fill and stroke can share one curve, unlike those of an open
// path.
TEST(SvgImport, AShapeThatIsFilledAndStrokedIsOneShape)
{
    RecordingFilterSink sink;
    const QByteArray svg = SvgDrawing("<circle cx='50' cy='25' r='20' fill='blue' stroke='black' stroke-width='4'/>");
    ASSERT_EQ(CSvgImporter().Import(svg, sink), SvgImportError::None);
    ASSERT_EQ(sink.Count("AddPolyCurve"), 1);
    const RecordingFilterSink::Call* circle = sink.First("AddPolyCurve");
    EXPECT_EQ(circle->colour, RGB(0, 0, 255));
    EXPECT_DOUBLE_EQ(circle->penWidth, 3000.0);
    // The bounds are those of the curve without its stroke: 50 - 20 = 30 pixels gives 22500 and 50
    // + 20 = 70 gives 52500. Counting half the 4 pixel stroke would give 21000 and 54000.
    EXPECT_TRUE(SvgNear(circle->rect.left, 22500) && SvgNear(circle->rect.right, 52500));
}

// A text of one run in one solid paint comes as text, searchable and editable, in the face and style it names and
// standing about its point as its anchor says; anything that moves its glyphs apart or paints them otherwise keeps
// the glyphs' outlines.
TEST(SvgImport, PlainTextComesAsTextAndTheRestAsItsGlyphsOutlines)
{
    // The characters and flags are compared only when asText is true; the other rows leave them
    // empty.
    struct Case {
        const char* name;
        const char* text;   // the text element
        bool asText;
        const char* characters;
        unsigned flags;
    };
    // In the first row the double space collapses to one and the trailing space is dropped, as SVG
    // does by default. The third row sets its anchor on the group, so the anchor has to be
    // inherited to reach the flags.
    const Case kCases[] = {
        {"plain", "<text x='10' y='40'>Hello  there </text>", true, "Hello there", 0},
        {"anchored in the middle", "<text x='50' y='40' text-anchor='middle'>Hello</text>", true, "Hello",
         OrvexGDI::FilterSink::kTextAlignCentre},
        {"anchored at its end by its group", "<g text-anchor='end'><text x='90' y='40'>Hello</text></g>", true,
         "Hello", OrvexGDI::FilterSink::kTextAlignRight},
        {"bold and italic", "<text x='10' y='40' font-weight='bold' font-style='italic'>Hello</text>", true, "Hello", 0},
        {"with a line", "<text x='10' y='40' stroke='#000000'>Hello</text>", false, "", 0},
        {"spaced letters", "<text x='10' y='40' letter-spacing='3'>Hello</text>", false, "", 0},
        {"turned glyphs", "<text x='10' y='40' rotate='10'>Hello</text>", false, "", 0},
        {"faded", "<text x='10' y='40' opacity='0.5'>Hello</text>", false, "", 0},
        {"in spans", "<text x='10' y='40'>He<tspan font-weight='bold'>llo</tspan></text>", false, "", 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        // Font, size and fill come from an enclosing group, so each row states only what sets it
        // apart, and every row also relies on inheritance.
        const QByteArray body = QByteArray("<g font-family='DejaVu Sans' font-size='16' fill='#2040c0'>") + c.text + "</g>";
        ASSERT_EQ(CSvgImporter().Import(SvgDrawing(body), sink), SvgImportError::None);
        const RecordingFilterSink::Call* text = sink.First("AddText");
        if (!c.asText) {
            EXPECT_FALSE(text);
            // How many curves the glyphs are split into is left open; at least one must arrive so
            // that the text does not vanish.
            EXPECT_GE(sink.Count("AddPolyCurve"), 1);
            continue;
        }
        ASSERT_TRUE(text);
        EXPECT_EQ(sink.Count("AddText"), 1);
        EXPECT_EQ(sink.Count("AddPolyCurve"), 0) << "no outlines beside the text";
        EXPECT_EQ(text->text, QString::fromUtf8(c.characters));
        EXPECT_EQ(text->textFlags, c.flags);
        EXPECT_EQ(text->face, QStringLiteral("DejaVu Sans"));
        // A font size of 16 pixels is 12000 units, and the baseline at y = 40 is 30000. The
        // tolerance of 20 units is under a thirtieth of a pixel.
        EXPECT_TRUE(SvgNear(text->fontHeight, 12000, 20)) << text->fontHeight;
        EXPECT_TRUE(SvgNear(text->point.y, 30000, 20)) << text->point.y;
        EXPECT_EQ(text->colour, RGB(0x20, 0x40, 0xc0));
    }
}

TEST(SvgImport, PicturesAndTextKeepTheirPlaceAndSize)
{
    RecordingFilterSink sink;
    const QByteArray svg = SvgDrawing("<image x='10' y='10' width='20' height='10' xlink:href='" +
                                      SvgPngDataUri(4, 2) +
                                      "'/><text x='10' y='40' font-family='DejaVu Sans' font-size='16' "
                                      "fill='#ff0000'>Hello</text>");
    ASSERT_EQ(CSvgImporter().Import(svg, sink), SvgImportError::None);
    const RecordingFilterSink::Call* picture = sink.First("AddBitmap");
    ASSERT_TRUE(picture);
    // The picture keeps its 4 x 2 pixels although it is drawn at 20 x 10; the scaling shows only
    // in the rectangle. Both have a ratio of 2 to 1, so SVG's default of preserving the aspect
    // ratio leaves no margin inside the rectangle.
    EXPECT_EQ(picture->pixels, QSize(4, 2));
    EXPECT_TRUE(SvgNear(picture->rect.left, 7500) && SvgNear(picture->rect.top, 7500));
    EXPECT_TRUE(SvgNear(picture->rect.right, 22500) && SvgNear(picture->rect.bottom, 15000));

    // Qt SVG draws its text as glyph outlines: curves where the text stands, in the text's colour.
    const RecordingFilterSink::Call* text = sink.First("AddText");
    // Either form of the text passes here: outlines are checked by their joint bounds and colour,
    // a text call by its point, height and characters.
    if (!text) {
        CRect glyphs;
        int curves = 0;
        for (const auto& c : sink.calls) {
            if (c.op != "AddPolyCurve")
                continue;
            // The first curve's rectangle is taken as it is. Joining it to the empty starting one
            // could pull the left and top edges to 0 and spoil the checks below.
            glyphs = curves++ ? CRect(std::min(glyphs.left, c.rect.left), std::min(glyphs.top, c.rect.top),
                                      std::max(glyphs.right, c.rect.right), std::max(glyphs.bottom, c.rect.bottom))
                              : c.rect;
            EXPECT_EQ(c.colour, RGB(255, 0, 0));
        }
        ASSERT_GE(curves, 1);
        // The text starts at 7500; the 500 units of slack allow for a glyph that does not begin
        // exactly at its point.
        EXPECT_GE(glyphs.left, 7000);
        EXPECT_LE(glyphs.bottom, 30000 + 4000);   // descenders at most
        EXPECT_GE(glyphs.top, 30000 - 12000);     // no higher than the em above the baseline
        // The checks after this block read through the text pointer, which is null on this path.
        return;
    }
    EXPECT_EQ(text->text.trimmed(), QStringLiteral("Hello"));
    EXPECT_TRUE(SvgNear(text->point.x, 7500, 20)) << text->point.x;
    EXPECT_TRUE(SvgNear(text->point.y, 30000, 20)) << text->point.y;
    EXPECT_TRUE(SvgNear(text->fontHeight, 12000, 20)) << text->fontHeight;
    EXPECT_EQ(text->colour, RGB(255, 0, 0));
}

// Import is given only the bytes and the sink, so it has to recognise the compression from the
// data itself.
TEST(SvgImport, CompressedDrawingsReadLikePlainOnes)
{
    const QByteArray svg = SvgDrawing("<rect x='10' y='10' width='20' height='10' fill='#ff0000'/>");
    RecordingFilterSink plain;
    RecordingFilterSink packed;
    ASSERT_EQ(CSvgImporter().Import(svg, plain), SvgImportError::None);
    ASSERT_EQ(CSvgImporter().Import(SvgGzip(svg), packed), SvgImportError::None);
    ASSERT_EQ(plain.calls.size(), packed.calls.size());
    EXPECT_EQ(plain.First("AddPolyCurve")->rect, packed.First("AddPolyCurve")->rect);
}

TEST(SvgImport, HostileOrBrokenDrawingsAreRefusedBeforeTheSinkHearsOfThem)
{
    // All the cases run under these same low limits, so each input must break the one limit it is
    // meant for while staying within those checked with a different error.
    SvgImportLimits small;
    small.maxBytes = 64 * 1024;
    small.maxElements = 50;
    small.maxDepth = 10;
    small.maxPoints = 400;

    QByteArray many;
    for (int i = 0; i < 60; ++i)
        many += "<rect width='1' height='1'/>";
    // Twelve groups pass the depth limit of 10, yet with the root and the rectangle they make only
    // 14 elements, well under 50.
    QByteArray deep;
    for (int i = 0; i < 12; ++i)
        deep += "<g>";
    deep += "<rect width='1' height='1'/>";
    for (int i = 0; i < 12; ++i)
        deep += "</g>";
    // The path has 501 points against a limit of 400. The remainders keep them inside the 100 x 50
    // drawing, and its text stays far below 64 KB.
    QByteArray longPath = "<path d='M0 0";
    for (int i = 0; i < 500; ++i)
        longPath += " L" + QByteArray::number(i % 90) + " " + QByteArray::number(i % 40);
    longPath += "' stroke='black'/>";
    // Fully expanded, the text is only 8 * 10 = 80 characters, so the refusal must come from the
    // entity declarations and not from the size they unpack to.
    const QByteArray laughs =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>]>"
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><text y='5'>&b;</text></svg>";
    const QByteArray external =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><text y='5'>&x;</text></svg>";
    // A run of 200 KB of spaces packs to far less than 64 KB, so only a check on the unpacked size
    // can refuse it.
    const QByteArray bomb = SvgGzip(SvgDrawing(QByteArray(200 * 1024, ' ')));
    const QByteArray whole = SvgDrawing("<rect width='10' height='10'/>");

    struct Case {
        const char* name;
        QByteArray data;
        SvgImportError expected;
    };
    // Empty is for a well-formed drawing that draws nothing, while input with no bytes at all is
    // NotSvg. In the last row, 5000000 pixels would be 3750000000 units, more than a signed 32-bit
    // integer holds.
    const Case kCases[] = {
        {"entity declarations", laughs, SvgImportError::Entities},
        {"external entity", external, SvgImportError::Entities},
        {"too many elements", SvgDrawing(many), SvgImportError::TooManyElements},
        {"nested too deeply", SvgDrawing(deep), SvgImportError::TooDeep},
        {"too many points", SvgDrawing(longPath), SvgImportError::TooManyPoints},
        {"over the byte limit", SvgDrawing(QByteArray(70 * 1024, ' ')), SvgImportError::TooLarge},
        {"unpacks beyond the byte limit", bomb, SvgImportError::TooLarge},
        {"truncated", whole.left(whole.size() / 2), SvgImportError::NotSvg},
        {"truncated compressed", SvgGzip(whole).left(20), SvgImportError::NotSvg},
        {"not a drawing", QByteArray("<html><body/></html>"), SvgImportError::NotSvg},
        {"no bytes", QByteArray(), SvgImportError::NotSvg},
        {"nothing drawn", SvgDrawing(""), SvgImportError::Empty},
        {"absurd extent", SvgDrawing("<rect width='1' height='1'/>", 5000000, 10), SvgImportError::TooLarge},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingFilterSink sink;
        EXPECT_EQ(CSvgImporter(small).Import(c.data, sink), c.expected);
        // Not even BeginImport may be recorded, so the whole drawing has to be read and checked
        // before the sink's first call.
        EXPECT_TRUE(sink.calls.empty());
        EXPECT_FALSE(CSvgImporter::GetErrorMessage(c.expected).isEmpty());
    }
}

// A nonzero result from BeginImport ends the import: no shape follows, and no EndImport either, so
// a sink must not count on EndImport to undo a start it refused.
TEST(SvgImport, ASinkThatDoesNotBeginGetsNothingElse)
{
    RecordingFilterSink sink;
    sink.beginResult = 1;
    const QByteArray svg = SvgDrawing("<rect width='10' height='10'/>");
    EXPECT_EQ(CSvgImporter().Import(svg, sink), SvgImportError::SinkRefused);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].op, "BeginImport");
}
