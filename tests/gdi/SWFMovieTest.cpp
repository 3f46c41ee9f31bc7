// Our movie writer read back by our reader: the header, the frame, the tags, the frame count, shapes kept as
// curves or as pictures, placements moving between output frames, and the frame-script compiler; the reader
// refusing damaged files.
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/SWFRC.h"
#include "platform/gdi/SWFReader.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

using OrvexGDI::SWF::BitReader;
namespace SWF = OrvexGDI::SWF;

constexpr int kUnits = SWF::kUnitsPerPixel;

// A 200 x 100 pixel page.
CRect Page()
{
    // Sizes are in drawing units, so pixels are multiplied by kUnits here and in the shapes. The
    // reader reports the same page in twips, 4000 by 2000.
    return CRect(0, 0, 200 * kUnits, 100 * kUnits);
}

// A placement of a square of side pixels drawn at the origin, standing at (x, y) pixels on the page.
void PlaceSquare(CSWFRC& rc, long run, int x, int y, int side, const CPtr<CGDIBrush>& brush, bool drawn = true)
{
    MotionTransform t;
    t.startX = t.endX = x * kUnits;
    t.startY = t.endY = y * kUnits;
    t.startScaleX = t.startScaleY = t.endScaleX = t.endScaleY = 1.0;
    t.tweenStart = 0;
    t.tweenEnd = 1;
    // Half the side as offset puts the centre of the square, not its corner, on (x, y): a side of
    // 20 at x = 50 covers 40 to 60 pixels.
    t.offsetX = t.offsetY = side * kUnits / 2;
    rc.SetMotionTransform(t);
    rc.SetMaskDepth(-1, -1);
    rc.StartObject();
    // A null context announces the run without a drawing. Such a ghost only moves what the run
    // drew earlier, so the run must have been drawn on a frame before it.
    rc.SetAnimationInfo(run, QStringLiteral("Square"), drawn ? &rc : nullptr);
    if (drawn) {
        rc.PushBrush(brush);
        rc.PushPen(CGDIPen::GetNull());
        rc.Rectangle(CRect(0, 0, side * kUnits, side * kUnits));
        rc.PopPen();
        rc.PopBrush();
    }
    rc.EndObject();
}

SWFMovie ReadBack(const CSWFRC& rc)
{
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a movie does not allow. After a failed read the test carries on with whatever the reader
    // left in movie.
    SWFMovie movie;
    EXPECT_EQ(CSWFReader::Read(rc.GetMovie(), movie), CSWFReader::Error::None);
    return movie;
}

// The fill-style type of a DefineShape3 tag's first style.
int FirstFillType(const SWFMovie& movie, const SWFTag& tag)
{
    // The style list has no fixed offset, since the bounds before it are packed in bits. Four
    // fields of 15 bits after the 5-bit width make 65 bits, which Align rounds up to 9 bytes.
    BitReader r(movie.data, tag.offset, tag.offset + tag.length);
    r.U16();
    const int bits = static_cast<int>(r.Bits(5));
    r.Bits(bits * 4);
    r.Align();
    // A shape without fill styles gives -1, which no type byte can equal.
    if (r.U8() == 0)
        return -1;
    return r.U8();
}

QByteArray Le32(quint32 v)
{
    // The lowest byte goes first whatever the order of the host: 24 becomes 18 00 00 00 in hex.
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
}

// A plain movie of one frame with the given frame size in twips and tags after the header.
QByteArray PlainMovie(int widthTwips, int heightTwips, const QByteArray& tags, int frames = 1)
{
    SWF::BitWriter body;
    // The frame rectangle stores its four values at one common width, so that width has to fit the
    // larger of the two sizes. They follow as left, right, top, bottom.
    const int n = std::max(SWF::BitWriter::SignedBits(widthTwips), SWF::BitWriter::SignedBits(heightTwips));
    body.Bits(static_cast<std::uint32_t>(n), 5);
    body.Signed(0, n);
    body.Signed(widthTwips, n);
    body.Signed(0, n);
    body.Signed(heightTwips, n);
    // The rate starts on a whole byte; without this the leftover bits of the rectangle would shift
    // all that follows.
    body.Align();
    // The rate is a fixed-point number with 8 fraction bits, so 24 * 256 stands for 24.0 frames
    // per second.
    body.U16(24 * 256);
    body.U16(frames);
    body.Bytes(tags);
    const QByteArray content = body.Data();
    // The length field counts the whole file, so the 8 bytes of signature, version and length are
    // added to the content.
    return QByteArray("FWS\x06") + Le32(static_cast<quint32>(content.size() + 8)) + content;
}

// The explicit length keeps the zero bytes, where a plain string would end after the first byte. A
// short tag header holds the code above 6 bits of length: 0x0040 is code 1 (show frame) with
// length 0, and 0x0000 is the end tag.
const QByteArray kShowAndEnd("\x40\x00\x00\x00", 4);

// One contour of a shape as read back: the fill styles on its two sides and its signed area (positive when it
// runs clockwise on the screen).
struct ReadContour {
    // Style indexes count from 1 and 0 means unfilled. fill0 is the side to the left of the
    // walking direction, fill1 the side to the right.
    int fill0 = 0;
    int fill1 = 0;
    // Holds twice the enclosed area, as the sum is never halved. A unit square walked right, down,
    // left, up adds 0 + 1 + 1 + 0 = 2; the tests use only the sign.
    double area = 0;
};

// The contours of a DefineShape3 with one fill style and no line styles.
std::vector<ReadContour> ReadContours(const SWFMovie& movie, const SWFTag& tag)
{
    BitReader r(movie.data, tag.offset, tag.offset + tag.length);
    r.U16();
    const int bits = static_cast<int>(r.Bits(5));
    r.Bits(bits * 4);
    r.Align();
    // These checks also pin the layout: one solid style, its four colour bytes, then no line
    // styles. With anything else the bit widths below would be read from the wrong place.
    EXPECT_EQ(r.U8(), 1);
    EXPECT_EQ(r.U8(), 0x00);
    r.U32();
    EXPECT_EQ(r.U8(), 0);
    // These two widths apply to each style index in the records that follow.
    const int fillBits = static_cast<int>(r.Bits(4));
    const int lineBits = static_cast<int>(r.Bits(4));
    std::vector<ReadContour> contours;
    double x = 0, y = 0;
    // The end record normally leaves the loop; the overrun check stops it when the data runs out
    // first.
    while (!r.Overrun()) {
        // A leading 0 bit marks a style change and a leading 1 an edge. A style change with all
        // five flags clear is the end record.
        if (r.Bits(1) == 0) {
            const unsigned flags = r.Bits(5);
            if (flags == 0)
                break;
            // Each style change opens a new contour, so the contour count is right only while the
            // writer emits one such record per contour.
            contours.emplace_back();
            // A move gives an absolute position within the shape, so x and y are replaced here,
            // while edges add to them.
            if (flags & 1) {
                const int n = static_cast<int>(r.Bits(5));
                x = r.Signed(n);
                y = r.Signed(n);
            }
            if (flags & 2)
                contours.back().fill0 = static_cast<int>(r.Bits(fillBits));
            if (flags & 4)
                contours.back().fill1 = static_cast<int>(r.Bits(fillBits));
            // The line style is not needed, but its bits must be consumed or the next record would
            // start in the wrong place.
            if (flags & 8)
                r.Bits(lineBits);
            continue;
        }
        const bool straight = r.Bits(1) == 1;
        // The width is stored less two, so a stored 3 means deltas of 5 bits.
        const int n = static_cast<int>(r.Bits(4)) + 2;
        double dx = 0, dy = 0;
        if (straight) {
            // A set bit means both deltas are present. Otherwise one more bit picks a vertical or
            // a horizontal line, and the other delta stays 0.
            if (r.Bits(1) == 1) {
                dx = r.Signed(n);
                dy = r.Signed(n);
            } else if (r.Bits(1) == 1) {
                dy = r.Signed(n);
            } else {
                dx = r.Signed(n);
            }
        } else {
            // A curve stores the step to its control point and then the step from there to its
            // end. Adding them gives the chord, which leaves the bulge out of the area but is
            // enough to tell the direction.
            dx = r.Signed(n);
            dy = r.Signed(n);
            dx += r.Signed(n);
            dy += r.Signed(n);
        }
        // Adds the cross product of the edge's two end points. Since y grows downwards, a
        // clockwise walk on the screen gives a positive sum.
        if (!contours.empty())
            contours.back().area += x * (y + dy) - (x + dx) * y;
        x += dx;
        y += dy;
    }
    return contours;
}

} // namespace

TEST(SWFMovie, WrittenMovieReadsBackWithItsHeaderFrameAndFrameCount)
{
    CSWFRC rc({7}, Page(), 24.0, RGB(10, 20, 30), false, 6, 100);
    ASSERT_TRUE(rc.Create());
    EXPECT_EQ(rc.GetMovieSize(), CSize(200, 100));
    const CPtr<CGDIBrush> red = MakePtr<CGDIBrush>(RGB(255, 0, 0), 255);
    // Frames of 1000, 100 and 30 ms at 24 per second: 24, 2 and 0 output frames.
    const int outputs[] = {24, 2, 0};
    for (int frame = 0; frame < 3; ++frame) {
        PlaceSquare(rc, 7, 50 + frame * 10, 50, 20, red);
        // The second argument is true on the last frame only, and the third is the number of
        // output frames. The third frame asks for 0, so its placement must not lengthen the movie.
        rc.EndAnimationFrame({}, frame == 2, outputs[frame], false, false);
    }
    const SWFMovie movie = ReadBack(rc);
    EXPECT_EQ(movie.signature, "CWS");
    EXPECT_EQ(movie.version, 6);
    // The signature says the file is compressed, yet the header's length counts expanded bytes. It
    // matches because data holds the expanded movie, which is also what the tag offsets index.
    EXPECT_EQ(movie.fileLength, static_cast<quint32>(movie.data.size()));
    EXPECT_EQ(movie.frameTwips, CRect(0, 0, 4000, 2000));
    EXPECT_DOUBLE_EQ(movie.frameRate, 24.0);
    // 24 + 2 + 0 output frames; the count in the header and the frames shown have to agree.
    EXPECT_EQ(movie.frameCount, 26);
    EXPECT_EQ(movie.shownFrames, 26);
    ASSERT_FALSE(movie.tags.empty());
    EXPECT_EQ(movie.tags.back().code, SWF::TagEnd);
    ASSERT_EQ(movie.TagsWithCode(SWF::TagSetBackgroundColor).size(), 1u);
    const SWFTag bg = movie.TagsWithCode(SWF::TagSetBackgroundColor).front();
    // The colour is stored as red, green, blue: 10, 20, 30 are 0A 14 1E in hex.
    EXPECT_EQ(movie.data.mid(bg.offset, 3), QByteArray("\x0A\x14\x1E", 3));
    // A solid square is kept as curves, never as a picture.
    EXPECT_TRUE(movie.TagsWithCode(SWF::TagDefineBitsLossless2).empty());
    const auto shapes = movie.TagsWithCode(SWF::TagDefineShape3);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(FirstFillType(movie, shapes.front()), 0x00);
}

TEST(SWFMovie, VersionOneHundredAndOneWritesAPlainVersionSixMovie)
{
    // 101 is a request, not a version to store: the file carries version 6 and stays uncompressed,
    // whereas passing 6 gives a compressed one.
    CSWFRC rc({}, Page(), 12.0, RGB(255, 255, 255), false, 101, 100);
    ASSERT_TRUE(rc.Create());
    PlaceSquare(rc, -1, 10, 10, 10, MakePtr<CGDIBrush>(RGB(0, 0, 255), 255));
    rc.EndAnimationFrame({}, true, 3, false, false);
    const QByteArray file = rc.GetMovie();
    EXPECT_TRUE(file.startsWith("FWS"));
    const SWFMovie movie = ReadBack(rc);
    EXPECT_EQ(movie.version, 6);
    EXPECT_EQ(movie.frameCount, 3);
    EXPECT_DOUBLE_EQ(movie.frameRate, 12.0);

    // The directory and the movie in it are deleted when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.swf"));
    ASSERT_TRUE(rc.WriteFile(path));
    SWFMovie fromFile;
    EXPECT_EQ(CSWFReader::ReadFile(path, fromFile), CSWFReader::Error::None);
    EXPECT_EQ(fromFile.frameCount, 3);
}

TEST(SWFMovie, GradientsStayCurvesAndLayeredDrawingBecomesAPicture)
{
    CSWFRC rc({1, 2}, Page(), 24.0, 0, false, 8, 100);
    ASSERT_TRUE(rc.Create());
    CFillLinear linear;
    // The control points are in the square's own coordinates, from its left edge to its right, and
    // not in page coordinates.
    linear.SetControls(O2DDblPoint(0, 0), O2DDblPoint(20 * kUnits, 0));
    PlaceSquare(rc, 1, 40, 40, 20, MakePtr<CGDIBrush>(&linear, nullptr));

    // A half-opaque layer is composited as one: the writer keeps the pixels.
    MotionTransform t;
    t.startX = t.endX = 100 * kUnits;
    t.startY = t.endY = 50 * kUnits;
    t.offsetX = t.offsetY = 5 * kUnits;
    rc.SetMotionTransform(t);
    rc.StartObject();
    rc.SetAnimationInfo(2, QStringLiteral("Faded"), &rc);
    RenderContextLayer layer;
    layer.opacity = 128;
    // The brush and the rectangle must come between PushLayer and PopLayer, as the opacity applies
    // to the finished layer and not to a single fill.
    rc.PushLayer(layer);
    rc.PushBrush(MakePtr<CGDIBrush>(RGB(0, 255, 0), 255));
    rc.Rectangle(CRect(0, 0, 10 * kUnits, 10 * kUnits));
    rc.PopBrush();
    rc.PopLayer();
    rc.EndObject();
    rc.EndAnimationFrame({}, true, 1, false, false);

    const SWFMovie movie = ReadBack(rc);
    const auto shapes = movie.TagsWithCode(SWF::TagDefineShape3);
    // Stops the test here if a shape is missing, since both are indexed below. They come in
    // drawing order, the gradient first.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(FirstFillType(movie, shapes[0]), 0x10) << "a linear gradient";
    EXPECT_EQ(FirstFillType(movie, shapes[1]), 0x41) << "a clipped picture";
    const auto bitmaps = movie.TagsWithCode(SWF::TagDefineBitsLossless2);
    ASSERT_EQ(bitmaps.size(), 1u);
    BitReader r(movie.data, bitmaps[0].offset, bitmaps[0].offset + bitmaps[0].length);
    r.U16();
    EXPECT_EQ(r.U8(), 5) << "32-bit pixels";
    // Width, then height. The tolerance leaves room for a pixel of rounding at the picture's
    // edges.
    EXPECT_NEAR(r.U16(), 10, 1);
    EXPECT_NEAR(r.U16(), 10, 1);
    EXPECT_EQ(movie.TagsWithCode(SWF::TagFileAttributes).size(), 1u) << "version 8 names its attributes";
}

TEST(SWFMovie, AGhostMovesTheRunsLastDrawingAtItsDepth)
{
    // Depth list: run 5 below run 9.
    CSWFRC rc({5, 9}, Page(), 24.0, 0, false, 6, 100);
    ASSERT_TRUE(rc.Create());
    const CPtr<CGDIBrush> blue = MakePtr<CGDIBrush>(RGB(0, 0, 255), 255);
    // The upper run is sent first on purpose, so that its depth can only come from the depth list
    // and not from the order of drawing.
    PlaceSquare(rc, 9, 20, 20, 10, blue);
    PlaceSquare(rc, 5, 60, 20, 10, blue);
    rc.EndAnimationFrame({}, false, 1, false, false);
    PlaceSquare(rc, 9, 30, 20, 10, blue, false);
    // Run 5 is not sent before this call, which is what takes it off the page. The fourth argument
    // asks for the stop.
    rc.EndAnimationFrame({}, true, 1, true, false);

    const SWFMovie movie = ReadBack(rc);
    EXPECT_EQ(movie.TagsWithCode(SWF::TagDefineShape3).size(), 2u) << "the ghost draws nothing new";
    const auto places = movie.TagsWithCode(SWF::TagPlaceObject2);
    // Two placements on the first frame and the ghost's move on the second.
    ASSERT_EQ(places.size(), 3u);
    const auto depthOf = [&](const SWFTag& tag) {
        BitReader r(movie.data, tag.offset, tag.offset + tag.length);
        // The flags byte comes before the 16-bit depth and has to be skipped.
        r.U8();
        return r.U16();
    };
    const auto flagsOf = [&](const SWFTag& tag) { return static_cast<unsigned char>(movie.data[tag.offset]); };
    EXPECT_EQ(depthOf(places[0]), 2) << "run 9 stands second in the depth list";
    EXPECT_EQ(depthOf(places[1]), 1);
    EXPECT_EQ(depthOf(places[2]), 2);
    // Bit 0 says move and bit 1 says a character is named. Only the first may be set, or the run
    // would be given a new drawing; the other flags are left open.
    EXPECT_EQ(flagsOf(places[2]) & 0x03, 0x01) << "moved, same character";
    const auto removes = movie.TagsWithCode(SWF::TagRemoveObject2);
    ASSERT_EQ(removes.size(), 1u) << "run 5 is gone on the second frame";
    EXPECT_EQ(BitReader(movie.data, removes[0].offset, removes[0].offset + 2).U16(), 1);
    // The marker's stop ends the last frame.
    const auto actions = movie.TagsWithCode(SWF::TagDoAction);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(movie.data.mid(actions[0].offset, actions[0].length), QByteArray("\x07\x00", 2));
}

TEST(SWFMovie, AHoleIsLeftUnfilledWhateverWayItsContourRuns)
{
    CSWFRC rc({}, Page(), 24.0, 0, false, 6, 100);
    ASSERT_TRUE(rc.Create());
    MotionTransform t;
    t.offsetX = t.offsetY = 10 * kUnits;
    rc.SetMotionTransform(t);
    rc.StartObject();
    rc.SetAnimationInfo(1, QStringLiteral("Frame"), &rc);
    O2DPolyCurve curves;
    // Both rectangles go into one curve and one draw call, so that the inner one cuts a hole
    // instead of being painted as a second shape.
    curves.AddRect(CRect(0, 0, 20 * kUnits, 20 * kUnits));
    curves.AddRect(CRect(5 * kUnits, 5 * kUnits, 15 * kUnits, 15 * kUnits));
    rc.PushBrush(MakePtr<CGDIBrush>(RGB(200, 0, 0), 255));
    // Without a pen the shape has no line styles, which ReadContours requires.
    rc.PushPen(CGDIPen::GetNull());
    rc.DrawPolyCurve(curves);
    rc.PopPen();
    rc.PopBrush();
    rc.EndObject();
    rc.EndAnimationFrame({}, true, 1, false, false);
    const SWFMovie movie = ReadBack(rc);
    const auto shapes = movie.TagsWithCode(SWF::TagDefineShape3);
    ASSERT_EQ(shapes.size(), 1u);
    const std::vector<ReadContour> contours = ReadContours(movie, shapes[0]);
    ASSERT_EQ(contours.size(), 2u);
    // The fill lies inside the outer contour and outside the inner one: right of a clockwise walk.
    const auto fillOnRight = [](const ReadContour& c) { return c.area > 0 ? c.fill1 == 1 && c.fill0 == 0 : c.fill0 == 1 && c.fill1 == 0; };
    // The mirror case for the hole, whose fill lies outside it. Reversing a contour flips both the
    // sign of its area and the side of the fill, so the two tests hold for either direction.
    const auto fillOnLeft = [](const ReadContour& c) { return c.area > 0 ? c.fill0 == 1 && c.fill1 == 0 : c.fill1 == 1 && c.fill0 == 0; };
    // An area of 0 would have no direction and would silently take the anticlockwise branch.
    EXPECT_NE(contours[0].area, 0.0);
    EXPECT_TRUE(fillOnRight(contours[0])) << contours[0].fill0 << " " << contours[0].fill1 << " " << contours[0].area;
    EXPECT_TRUE(fillOnLeft(contours[1])) << contours[1].fill0 << " " << contours[1].fill1 << " " << contours[1].area;
}

TEST(SWFMovie, FrameScriptStatementsCompileToActions)
{
    struct Case {
        const char* script;
        QByteArray actions;
    };
    // Each list ends with a 0 byte, and codes from 0x80 up carry a 16-bit length. Frame 3 becomes
    // index 2, as the file counts from 0. The address case has length 0x0D: 11 characters, their
    // terminator and an empty target's terminator. The literals are split so that a letter after a
    // hex escape is not read as part of it, and lengths are given because of the zeros.
    const Case cases[] = {
        {"stop();", QByteArray("\x07\x00", 2)},
        {"play()\n// a comment\n\nnextFrame();", QByteArray("\x06\x04\x00", 3)},
        {"prevFrame();", QByteArray("\x05\x00", 2)},
        {"gotoAndStop(3);", QByteArray("\x81\x02\x00\x02\x00\x07\x00", 7)},
        {"gotoAndPlay(\"end\");", QByteArray("\x8C\x04\x00" "end\x00" "\x06\x00", 9)},
        {"getURL(\"https://a.b\");", QByteArray("\x83\x0D\x00" "https://a.b\x00" "\x00" "\x00", 17)},
        {"var Start = 11;", QByteArray("\x96\x07\x00\x00" "Start\x00" "\x96\x04\x00\x00" "11\x00" "\x1D\x00", 19)},
    };
    for (const Case& c : cases) {
        QByteArray actions;
        // Starts at -1 so that the 0 expected after success must have been written by the
        // compiler.
        int line = -1;
        EXPECT_TRUE(OrvexGDI::CompileFrameScript(QString::fromUtf8(c.script), actions, &line)) << c.script;
        EXPECT_EQ(line, 0);
        // Compared as hex so that a failure prints readable bytes.
        EXPECT_EQ(actions.toHex(), c.actions.toHex()) << c.script;
    }
    const std::pair<const char*, int> errors[] = {
        {"stop();\nexplode();", 2},
        {"getURL(\"file:///etc/passwd\");", 1},
        {"play();\n\ngotoAndPlay(0);", 3},
    };
    for (const auto& [script, expected] : errors) {
        QByteArray actions;
        int line = 0;
        EXPECT_FALSE(OrvexGDI::CompileFrameScript(QString::fromUtf8(script), actions, &line)) << script;
        EXPECT_EQ(line, expected) << script;
    }
}

TEST(SWFMovie, DamagedMoviesAreRefused)
{
    using Error = CSWFReader::Error;
    // The undamaged movie has to read first; otherwise the refusals below could have some other
    // cause.
    const QByteArray good = PlainMovie(4000, 2000, kShowAndEnd);
    SWFMovie movie;
    ASSERT_EQ(CSWFReader::Read(good, movie), Error::None);

    // The header 0x033F is code 12 with 63 in its length bits, which means a 32-bit length
    // follows. That length is 255, but only the 4 bytes of kShowAndEnd are left.
    QByteArray overlong = PlainMovie(4000, 2000, QByteArray("\x3F\x03\xFF\x00\x00\x00", 6) + kShowAndEnd);
    QByteArray zws = good;
    zws[0] = 'Z';
    QByteArray lengthLies = good;
    // Bytes 4 to 7 are the length field, which now promises 10 bytes more than there are.
    lengthLies.replace(4, 4, Le32(static_cast<quint32>(good.size() + 10)));

    // A compressed body that expands to far more than sixteen times the file.
    QByteArray zeros(1 << 20, '\0');
    // compress2 takes the room available through size and hands back the bytes written, hence the
    // resize afterwards; without it uninitialised bytes would trail the stream.
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    QByteArray packed(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(zeros.constData()),
              static_cast<uLong>(zeros.size()), 9);
    packed.resize(static_cast<qsizetype>(size));
    // The declared length is true, so the refusal cannot come from a length that does not match.
    const QByteArray bomb = QByteArray("CWS\x06") + Le32(static_cast<quint32>(zeros.size() + 8)) + packed;

    // The cut files keep their old length field or end inside the header. The wide frame is 8193
    // pixels at 20 twips each, and the movie without frames has just an end tag.
    const std::pair<QByteArray, Error> cases[] = {
        {QByteArray("GIF89a\x00\x00\x00\x00", 10), Error::BadSignature},
        {zws, Error::UnsupportedCompression},
        {good.left(good.size() - 3), Error::Truncated},
        {good.left(6), Error::Truncated},
        {overlong, Error::BadTag},
        {lengthLies, Error::Truncated},
        {PlainMovie(8193 * 20, 2000, kShowAndEnd), Error::FrameTooLarge},
        {PlainMovie(4000, 2000, QByteArray("\x00\x00", 2), 0), Error::NoFrames},
        {bomb, Error::TooLarge},
    };
    for (const auto& [file, expected] : cases)
        EXPECT_EQ(CSWFReader::Read(file, movie), expected) << file.left(8).toHex().toStdString();
}
