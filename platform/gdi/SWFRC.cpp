/*
 * Records drawn page objects as the tag stream of an SWF movie and wraps it in a file header.
 * Create prepares an image surface; each object is then drawn between StartObject and EndObject,
 * becomes a numbered character (vector shape, picture, button or clip) and is queued as a
 * placement. EndAnimationFrame gives the queued placements depths, writes place, move and remove
 * tags for each output frame and clears the queue. Definition tags go to m_tags as soon as they
 * are made, so a character stands in the stream before the tag that places it. GetMovie can then
 * assemble the whole from m_tags and m_frameCount.
 */
#include "platform/gdi/SWFRC.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/detail/CairoPath.h"

#include <QRegularExpression>
#include <QStringList>

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <typeinfo>

namespace OrvexGDI {

namespace {

using SWF::BitWriter;

constexpr double kPi = 3.14159;
// Curves stay within a quarter pixel of the drawn ones.
constexpr double kCurveTolerancePixels = 0.25;

// Used for device pixels while a path is read and for twips once it is stored. Inside a stored
// contour an x of NaN is no position but the mark of a straight segment, so code that measures
// contours has to skip such points.
struct SwfPoint {
    double x = 0;
    double y = 0;
};

// A record's matrix: scale, rotate-skew and translation (twips).
struct SwfMatrix {
    double a = 1, b = 0, c = 0, d = 1;
    int tx = 0, ty = 0;
};

int Fixed16(double v)
{
    return static_cast<int>(std::lround(v * 65536.0));
}

// Bit-packed in the format's order: optional scale pair, optional rotate-skew pair, then the
// translation. Each pair shares one bit width, taken from the wider of its two values and stored
// in 5 bits ahead of them. The closing Align puts whatever follows on a byte boundary.
void WriteMatrix(BitWriter& w, const SwfMatrix& m)
{
    // The scale pair may be left out only when both factors are exactly 1, since a reader takes 1
    // for a missing scale. A factor of 0 is therefore written like any other value.
    const bool scale = m.a != 1.0 || m.d != 1.0;
    w.Bits(scale ? 1 : 0, 1);
    if (scale) {
        const int sx = Fixed16(m.a), sy = Fixed16(m.d);
        const int n = std::max(BitWriter::SignedBits(sx), BitWriter::SignedBits(sy));
        w.Bits(static_cast<std::uint32_t>(n), 5);
        w.Signed(sx, n);
        w.Signed(sy, n);
    }
    // Skews that are both 0 are left out, which a reader takes as 0. The first value written is b
    // (x into y'), the second c (y into x'); swapping them would mirror the turn.
    const bool rotate = m.b != 0.0 || m.c != 0.0;
    w.Bits(rotate ? 1 : 0, 1);
    if (rotate) {
        const int r0 = Fixed16(m.b), r1 = Fixed16(m.c);
        const int n = std::max(BitWriter::SignedBits(r0), BitWriter::SignedBits(r1));
        w.Bits(static_cast<std::uint32_t>(n), 5);
        w.Signed(r0, n);
        w.Signed(r1, n);
    }
    // A translation has no presence flag, so a zero move is written as width 0, with no value bits
    // to follow.
    const int n = (m.tx == 0 && m.ty == 0) ? 0 : std::max(BitWriter::SignedBits(m.tx), BitWriter::SignedBits(m.ty));
    w.Bits(static_cast<std::uint32_t>(n), 5);
    w.Signed(m.tx, n);
    w.Signed(m.ty, n);
    w.Align();
}

// The order is xMin, xMax, yMin, yMax, not corner by corner. One width serves all four values, so
// it has to come from the widest of them, the sign bit included.
void WriteRect(BitWriter& w, int xMin, int xMax, int yMin, int yMax)
{
    const int n = std::max({BitWriter::SignedBits(xMin), BitWriter::SignedBits(xMax), BitWriter::SignedBits(yMin),
                            BitWriter::SignedBits(yMax)});
    w.Bits(static_cast<std::uint32_t>(n), 5);
    w.Signed(xMin, n);
    w.Signed(xMax, n);
    w.Signed(yMin, n);
    w.Signed(yMax, n);
    w.Align();
}

// Components run from 0 to 1 and are clamped first, so a slightly overshooting value cannot wrap
// round in its byte: 1.02 gives 255 and 0.5 gives 128.
void WriteRGBA(BitWriter& w, double r, double g, double b, double a)
{
    const auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    w.U8(byte(r));
    w.U8(byte(g));
    w.U8(byte(b));
    w.U8(byte(a));
}

// Packs into a zlib stream. The buffer starts at compressBound's worst case and is cut to the size
// compress2 reports. An empty result means failure; the callers test for it, as even empty input
// packs to a few bytes.
QByteArray Deflate(const QByteArray& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(size));
    return out;
}

double Lerp(double a, double b, double f)
{
    return a + (b - a) * f;
}

// x' = a x + c y + tx, y' = b x + d y + ty, in twips.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// outer after inner.
Affine Compose(const Affine& outer, const Affine& inner)
{
    Affine r;
    r.a = outer.a * inner.a + outer.c * inner.b;
    r.b = outer.b * inner.a + outer.d * inner.b;
    r.c = outer.a * inner.c + outer.c * inner.d;
    r.d = outer.b * inner.c + outer.d * inner.d;
    r.tx = outer.a * inner.tx + outer.c * inner.ty + outer.tx;
    r.ty = outer.b * inner.tx + outer.d * inner.ty + outer.ty;
    return r;
}

// Scale and skew stay fractional and become 16.16 only in WriteMatrix; the translation is rounded
// to whole twips here, the finest step the format has for it.
SwfMatrix ToSwfMatrix(const Affine& m)
{
    SwfMatrix s;
    s.a = m.a;
    s.b = m.b;
    s.c = m.c;
    s.d = m.d;
    s.tx = static_cast<int>(std::lround(m.tx));
    s.ty = static_cast<int>(std::lround(m.ty));
    return s;
}

// The key camera's view at a fraction of the frame: the rectangle it frames, turned by its angle, fills the
// stage. Its transform places it as any object: its centre, angle and scale tween, its half size is the offset.
Affine CameraView(const MotionTransform& t, double fraction, const CRect& pageRect, const CSize& movieSize)
{
    // The key frame covers the part tweenStart..tweenEnd of a tween, and fraction runs through
    // that part: from 0.25 to 0.75, a fraction of 0.5 gives 0.5. The clamp keeps the parameter
    // inside the easing curves' range.
    const double param = std::clamp(t.tweenStart + fraction * (t.tweenEnd - t.tweenStart), 0.0, 1.0);
    const CTweenOptions& o = t.tweenOptions;
    const auto factor = [&o, param](int kind) { return o.HasDefaultEnvelope(kind) ? param : o.GetFactor(kind, param); };
    const double toTwips = double(SWF::kTwipsPerPixel) / SWF::kUnitsPerPixel;
    const double fPos = factor(CTweenOptions::Position), fScale = factor(CTweenOptions::Scale);
    const double cx = (Lerp(t.startX, t.endX, fPos) - pageRect.left) * toTwips;
    const double cy = (Lerp(t.startY, t.endY, fPos) - pageRect.top) * toTwips;
    // Angles are held in hundredths of a degree, so 9000 is a quarter turn.
    const double angle = Lerp(t.startAngle, t.endAngle, factor(CTweenOptions::Rotation)) / 100.0 * kPi / 180.0;
    // A scale of zero or less counts as not set: the start falls back to 1 and the end to the
    // start, which leaves that axis unscaled through the tween.
    const double sx0 = t.startScaleX > 0 ? t.startScaleX : 1.0, sy0 = t.startScaleY > 0 ? t.startScaleY : 1.0;
    const double scaleX = Lerp(sx0, t.endScaleX > 0 ? t.endScaleX : sx0, fScale);
    const double scaleY = Lerp(sy0, t.endScaleY > 0 ? t.endScaleY : sy0, fScale);
    const double width = 2.0 * t.offsetX * scaleX * toTwips, height = 2.0 * t.offsetY * scaleY * toTwips;
    Affine view;
    // A camera rectangle under one twip wide or high would make the zoom below explode or divide
    // by zero, so the view stays the identity.
    if (width < 1.0 || height < 1.0)
        return view;
    const double kx = movieSize.cx * SWF::kTwipsPerPixel / width, ky = movieSize.cy * SWF::kTwipsPerPixel / height;
    // The camera's turn undone about its centre, its rectangle scaled to the stage, its centre the stage's.
    const double cs = std::cos(angle), sn = std::sin(angle);
    // The signs of the sine terms are the opposite of those in WriteOutputFrame's object matrix,
    // so an object turned by the camera's own angle comes out upright when both axes zoom alike.
    view.a = kx * cs;
    view.c = -kx * sn;
    view.b = ky * sn;
    view.d = ky * cs;
    // The translation is solved from the condition that the camera's centre lands on the middle of
    // the stage, so it has to follow the four factors above.
    view.tx = movieSize.cx * SWF::kTwipsPerPixel / 2.0 - (view.a * cx + view.c * cy);
    view.ty = movieSize.cy * SWF::kTwipsPerPixel / 2.0 - (view.b * cx + view.d * cy);
    return view;
}

// Splits a cubic into quadratics within tolerance (device pixels).
void CubicToQuads(const SwfPoint& p0, const SwfPoint& p1, const SwfPoint& p2, const SwfPoint& p3,
                  std::vector<SwfPoint>& out, int depth = 0)
{
    const double ex = p3.x - 3 * p2.x + 3 * p1.x - p0.x;
    const double ey = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
    const double error = std::sqrt(3.0) / 36.0 * std::hypot(ex, ey);
    // The depth limit bounds the recursion at 4096 pieces and also ends it for coordinates so
    // large or broken that the error never gets under the tolerance.
    if (error <= kCurveTolerancePixels || depth >= 12) {
        out.push_back({(3 * (p1.x + p2.x) - p0.x - p3.x) / 4, (3 * (p1.y + p2.y) - p0.y - p3.y) / 4});
        out.push_back(p3);
        return;
    }
    // De Casteljau's halving: averaging neighbours three times gives the point mid on the curve
    // and the control points of both halves. Both calls share mid, so the pieces join without a
    // gap.
    const SwfPoint a{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    const SwfPoint b{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const SwfPoint c{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
    const SwfPoint ab{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const SwfPoint bc{(b.x + c.x) / 2, (b.y + c.y) / 2};
    const SwfPoint mid{(ab.x + bc.x) / 2, (ab.y + bc.y) / 2};
    CubicToQuads(p0, a, ab, mid, out, depth + 1);
    CubicToQuads(mid, bc, c, p3, out, depth + 1);
}

// The statements of a frame script, one a line; // starts a comment.
bool CompileStatement(const QString& line, BitWriter& w)
{
    static const QRegularExpression simple(QStringLiteral(R"re(^(stop|play|nextFrame|prevFrame)\(\s*\)\s*;?$)re"));
    static const QRegularExpression gotoFrame(
        QStringLiteral(R"re(^goto(AndPlay|AndStop)\(\s*(?:(\d+)|"([^"\\]*)")\s*\)\s*;?$)re"));
    static const QRegularExpression getUrl(
        QStringLiteral(R"re(^getURL\(\s*"([^"\\]*)"\s*(?:,\s*"([^"\\]*)"\s*)?\)\s*;?$)re"));
    static const QRegularExpression assign(
        QStringLiteral(R"re(^(?:var\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:(-?\d+(?:\.\d+)?)|"([^"\\]*)")\s*;?$)re"));
    // A push action with one string: a type byte of 0, the text and its closing zero, hence the
    // length of the text plus 2. A name of 3 bytes gives a length of 5.
    const auto push = [&w](const QByteArray& text) {
        w.U8(0x96);
        w.U16(static_cast<int>(text.size()) + 2);
        w.U8(0);
        w.String(text);
    };
    if (const auto m = simple.match(line); m.hasMatch()) {
        const QString op = m.captured(1);
        w.U8(op == QLatin1String("stop") ? 0x07 : op == QLatin1String("play") ? 0x06 : op == QLatin1String("nextFrame") ? 0x04 : 0x05);
        return true;
    }
    if (const auto m = gotoFrame.match(line); m.hasMatch()) {
        // The number and the label are alternatives of one pattern, so an empty number group means
        // the quoted form was matched.
        if (!m.captured(2).isEmpty()) {
            const int frame = m.captured(2).toInt();
            // Script frames count from 1 and the action's from 0, so gotoAndPlay(5) stores 4. A
            // number too long for an int is read as 0 by toInt and is refused here too.
            if (frame < 1 || frame > 65535)
                return false;
            w.U8(0x81);
            w.U16(2);
            w.U16(frame - 1);
        } else {
            const QByteArray label = m.captured(3).toUtf8();
            w.U8(0x8C);
            w.U16(static_cast<int>(label.size()) + 1);
            w.String(label);
        }
        // The jump action itself says nothing about running on, so a separate play or stop follows
        // it.
        if (m.captured(1) == QLatin1String("AndPlay"))
            w.U8(0x06);
        else
            w.U8(0x07);
        return true;
    }
    if (const auto m = getUrl.match(line); m.hasMatch()) {
        const QString url = m.captured(1);
        // Only these three schemes are compiled; another one makes the statement fail, and with it
        // the whole script.
        const bool allowed = url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                             url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
                             url.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
        if (!allowed)
            return false;
        const QByteArray u = url.toUtf8();
        const QByteArray t = m.captured(2).toUtf8();
        w.U8(0x83);
        // The length counts both strings and the closing zero of each. With no second argument the
        // target is an empty string, which still takes its zero byte.
        w.U16(static_cast<int>(u.size() + t.size()) + 2);
        w.String(u);
        w.String(t);
        return true;
    }
    if (const auto m = assign.match(line); m.hasMatch()) {
        // The name goes on the stack before the value, the order the set-variable action expects.
        // Numbers are pushed as text too: x = 5 pushes "x" and "5".
        push(m.captured(1).toUtf8());
        push((m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toUtf8());
        w.U8(0x1D);
        return true;
    }
    return false;
}

} // namespace

// Compiles a script line by line into one action list closed by a zero byte. It is all or nothing:
// at the first line that fails, actions keeps what it held and errorLine gets that line's number,
// counted from 1. On success errorLine is 0, and a script of blank lines and comments gives just
// the closing zero.
bool CompileFrameScript(const QString& script, QByteArray& actions, int* errorLine)
{
    BitWriter w;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // The slashes open a comment only when an even number of quotes stands before them; an odd
        // number means they lie inside a string, as in a web address given to getURL.
        if (const int comment = line.indexOf(QLatin1String("//")); comment >= 0 && line.left(comment).count(QLatin1Char('"')) % 2 == 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!CompileStatement(line, w)) {
            if (errorLine)
                *errorLine = i + 1;
            return false;
        }
    }
    w.U8(0);
    actions = w.Data();
    if (errorLine)
        *errorLine = 0;
    return true;
}

// What a placement needs to know about a defined id, besides its tags: the point it turns and
// scales about and the state it was drawn in. WriteOutputFrame divides by that state, so that a
// scale or colour already in the drawing is not applied twice.
struct CSWFRC::Character {
    int id = 0;
    double centreX = 0;   // twips, local
    double centreY = 0;
    double scaleX = 1;    // the placement's scale when it was drawn
    double scaleY = 1;
    // The colour it was drawn in (0..1), which a colour tween shifts.
    double drawn[3] = {0, 0, 0};
    // A clip's frames: the run whose clip it shows; a video's pixels to the local twips (scale, then move).
    long clipRun = -1;
    double innerScaleX = 1, innerScaleY = 1, innerX = 0, innerY = 0;
};

// The playing state of one clip, kept by run id across key frames so that a clip running on goes
// on with the same stream or the same pictures.
struct CSWFRC::ClipRun {
    std::shared_ptr<CMotionClip> clip;
    CRect device;               // the rectangle the frames fill, device pixels
    int startMs = 0;            // the clip's time at output frame startFrame
    int startFrame = 0;
    // Video: the stream, where its frame count stands in the tags, frames written, the movie frame last
    // written and the video frame number it went by.
    int streamId = 0;
    qsizetype countAt = -1;
    int written = 0;
    int lastFrame = -1;
    int ratio = -1;
    // Pictures: a character per movie frame.
    std::map<int, int> pictures;
};

// One object of the frame being collected. It copies the transform and mask as they stood at
// EndObject, because the members they come from are overwritten by the next object.
struct CSWFRC::Placement {
    long runId = -1;
    MotionTransform transform;
    std::vector<int> characters;   // one, or one per morph step
    int maskDepth = -1;
    int maskEnd = -1;
};

// One shape call in a form the movie can store. An object may gather several; DefineVectorShape
// writes them into one record in drawing order.
struct CSWFRC::VectorShape {
    // Fill: kind 0 none, 1 solid, 2 linear, 3 radial.
    int fillKind = 0;
    double rgba[4] = {0, 0, 0, 1};
    std::vector<std::pair<double, std::array<double, 4>>> stops;
    SwfMatrix gradient;
    int spread = 0;
    // Line: width in twips (0: none).
    int lineWidth = 0;
    double lineRgba[4] = {0, 0, 0, 1};
    // Contours in twips, local: a start point, then pairs (control, anchor) of quadratic curves; a straight
    // segment has its control at the midpoint flagged by NaN.
    std::vector<std::vector<SwfPoint>> contours;
};

// The display list's entry for one depth, as the tags written so far leave it. It lets the next
// frame send a move instead of a new placement; character 0 marks an entry just made, with nothing
// placed there yet.
struct CSWFRC::Shown {
    int character = 0;
    bool coloured = false;
};

// The depth list holds the run ids from the bottom up, and an entry's position plus 1 is its
// depth. A frame rate of zero or less becomes 24, since clip times are divided by it. The surface
// is made in Create, which has to succeed before anything is drawn.
CSWFRC::CSWFRC(std::vector<long> depthList, const CRect& pageRect, double framesPerSecond, COLORREF background,
               bool transparentBackground, int version, int bitmapQuality)
    : m_depthList(std::move(depthList))
    , m_pageRect(pageRect)
    , m_fps(framesPerSecond > 0 ? framesPerSecond : 24.0)
    , m_background(background)
    , m_transparent(transparentBackground)
    , m_version(version)
    , m_bitmapQuality(bitmapQuality)
    , m_movieSize(pageRect.Width() / SWF::kUnitsPerPixel, pageRect.Height() / SWF::kUnitsPerPixel)
{
}

CSWFRC::~CSWFRC() = default;

// Opens the surface and writes the leading tags. On failure m_failed stays set, which makes
// EndAnimationFrame write no frames and WriteFile refuse.
bool CSWFRC::Create()
{
    if (m_movieSize.cx <= 0 || m_movieSize.cy <= 0 || m_movieSize.cx > SWF::kMaxFramePixels ||
        m_movieSize.cy > SWF::kMaxFramePixels) {
        m_failed = true;
        return false;
    }
    // Each drawing stands with its corner at the origin: the frame's size holds any object the frame shows
    // whole, with room around it for what reaches left of or above its bounds (lines, shadows).
    m_margin = 64;
    m_surfaceSize = CSize(std::min(m_movieSize.cx + 2 * m_margin, SWF::kMaxFramePixels + 2 * m_margin),
                          std::min(m_movieSize.cy + 2 * m_margin, SWF::kMaxFramePixels + 2 * m_margin));
    m_surface = detail::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_surfaceSize.cx, m_surfaceSize.cy));
    if (cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS) {
        m_failed = true;
        return false;
    }
    AttachSurface(m_surface, m_surfaceSize);
    const int u = SWF::kUnitsPerPixel;
    // Page units are scaled to pixels and moved by the margin, so the drawing's origin lies at
    // pixel (64, 64). Whatever leaves the surface as movie coordinates has m_margin taken off
    // again; the two have to change together.
    SetViewTransform(O2DLtGeneral(CRect(m_margin, m_margin, m_margin + 1000, m_margin + 1000), CRect(0, 0, 1000 * u, 1000 * u)));

    BitWriter bg;
    bg.U8(GetRValue(m_background));
    bg.U8(GetGValue(m_background));
    bg.U8(GetBValue(m_background));
    // From version 8 on the format wants the attributes as the first tag, so this has to come
    // before any other AddTag call.
    if (m_version >= 8 && m_version != 101) {
        BitWriter attributes;
        attributes.U32(0);
        AddTag(SWF::TagFileAttributes, attributes.Data());
    }
    // A transparent background is the page's to show: the movie names no colour.
    if (!m_transparent)
        AddTag(SWF::TagSetBackgroundColor, bg.Data());
    return true;
}

// Appends one tag, header and body, to the stream. Bytes already there stay where they are, and
// TakeClip relies on that when it remembers an offset into m_tags.
void CSWFRC::AddTag(int code, const QByteArray& body)
{
    BitWriter w;
    // The short header keeps the length in the low 6 bits and reserves 63 to announce a 32-bit
    // length after it. Code 1 with an empty body gives 0x0040; code 32 with 70 bytes gives 0x083F
    // and then 70. Lossless pictures get the long form whatever their size.
    if (body.size() < 63 && code != SWF::TagDefineBitsLossless2) {
        w.U16((code << 6) | static_cast<int>(body.size()));
    } else {
        w.U16((code << 6) | 0x3F);
        w.U32(static_cast<std::uint32_t>(body.size()));
    }
    m_tags.append(w.Data());
    m_tags.append(body);
}

// Builds the file from the tags gathered so far and changes nothing, so it may be called more than
// once. An empty result means the packing failed.
QByteArray CSWFRC::GetMovie() const
{
    // Below version 6 the body is stored as it is, since packed files came with version 6. The
    // setting 101 is also stored plain and is marked as version 6.
    const bool plain = m_version == 101 || m_version < 6;
    const int version = m_version == 101 ? 6 : std::clamp(m_version, 1, 100);
    BitWriter body;
    WriteRect(body, 0, m_movieSize.cx * SWF::kTwipsPerPixel, 0, m_movieSize.cy * SWF::kTwipsPerPixel);
    // The rate is an 8.8 fixed point number: 24 frames per second is stored as 6144. The clamp
    // keeps it within the 16-bit field.
    body.U16(static_cast<int>(std::lround(std::clamp(m_fps, 1.0, 255.0) * 256.0)));
    body.U16(std::min(m_frameCount, 65535));
    body.Bytes(m_tags);
    body.U16(0);   // End
    const QByteArray content = body.Data();
    BitWriter header;
    header.Bytes(plain ? QByteArrayLiteral("FWS") : QByteArrayLiteral("CWS"));
    header.U8(version);
    // The length is that of the unpacked file, the 8 header bytes included (3 signature, 1
    // version, 4 length), even when the body is packed.
    header.U32(static_cast<std::uint32_t>(content.size() + 8));
    QByteArray file = header.Data();
    if (plain) {
        file.append(content);
        return file;
    }
    // Only the part after the 8 header bytes is packed; a reader needs the signature and the
    // length in the clear to unpack the rest.
    const QByteArray packed = Deflate(content);
    if (packed.isEmpty())
        return {};
    file.append(packed);
    return file;
}

bool CSWFRC::WriteFile(const QString& path) const
{
    if (m_failed)
        return false;
    const QByteArray movie = GetMovie();
    return !movie.isEmpty() && SUCCEEDED(OCReplaceFile::Replace(path, movie));
}

// ---- Placements ----

void CSWFRC::SetMotionTransform(MotionTransform transform)
{
    // Stays in force until the next call, as EndObject does not clear it. AddCharacter and
    // SetCameraView read it, so it has to be set before the drawing is taken or the camera noted.
    m_transform = std::move(transform);
}

// Applies to one object: EndObject copies both values into the placement and sets them back to -1,
// which stands for no mask.
void CSWFRC::SetMaskDepth(int depth, int maskEnd)
{
    m_maskDepth = depth;
    m_maskEnd = maskEnd;
}

void CSWFRC::SetMorphDrawing(bool on)
{
    // Stays on until switched off. While it is on, EndObject takes its characters from the
    // finished steps, not from the surface.
    m_morph = on;
}

void CSWFRC::SetButtonDrawing(bool on)
{
    // Stays on until switched off and goes before morph drawing when both are set: EndObject then
    // wraps the steps into one button.
    m_button = on;
}

// Starts an object from a clean state. Pixels painted between objects are wiped first, or the next
// picture search could pick them up as part of this object.
void CSWFRC::StartObject()
{
    if (m_strayPixels)
        ClearDrawing();
    m_inObject = true;
    m_pendingClip.reset();
    m_steps.clear();
    m_hasObject = false;
    m_runId = -1;
    m_drawn = false;
    m_vectorOnly = true;
    m_vectors.clear();
    m_dirty = CRect();
    m_fullScan = false;
}

void CSWFRC::SetAnimationInfo(long runId, const QString&, const void* object)
{
    m_runId = runId;
    // One call with an object is enough for the flag to hold until the next StartObject. Without
    // it, and without a clip, EndObject treats the object as a ghost and reuses an earlier
    // drawing.
    m_hasObject = m_hasObject || object != nullptr;
}

void CSWFRC::EndMorphDrawStep()
{
    // A step with nothing visible is stored as 0, so a step's position in the list keeps matching
    // the number of its output frame.
    m_steps.push_back(TakeDrawing());
}

void CSWFRC::EndButtonDrawStep()
{
    // The position in the list gives the button state, so an empty state keeps its place as 0 and
    // DefineButton fills in the normal one.
    m_steps.push_back(TakeDrawing());
}

// Turns what was collected since StartObject into a placement. The cases are tried in order:
// button, morph, clip, drawing, ghost. An object that ends up without a character is not queued,
// and if nothing else takes its depth, WriteOutputFrame removes what stood there.
void CSWFRC::EndObject()
{
    if (!m_inObject)
        return;
    m_inObject = false;
    Placement placement;
    placement.runId = m_runId;
    placement.transform = m_transform;
    placement.maskDepth = m_maskDepth;
    placement.maskEnd = m_maskEnd;
    if (m_button) {
        const int button = m_steps.empty() ? 0 : DefineButton(m_steps);
        if (button)
            placement.characters.push_back(button);
    } else if (m_morph) {
        placement.characters = m_steps;
    } else if (m_pendingClip) {
        if (const int id = TakeClip())
            placement.characters.push_back(id);
    } else if (m_hasObject) {
        if (const int id = TakeDrawing())
            placement.characters.push_back(id);
    } else if (const auto kept = m_runCharacter.find(m_runId); kept != m_runCharacter.end()) {
        // A ghost in-between shows the run's last drawing where its transform puts it.
        placement.characters.push_back(kept->second);
    }
    // Remembers the drawing for later ghosts of the same run. Morph steps are left out, so after a
    // morph a ghost still shows the drawing noted before it.
    if (!placement.characters.empty() && !m_morph)
        m_runCharacter[m_runId] = placement.characters.back();
    m_steps.clear();
    m_maskDepth = -1;
    m_maskEnd = -1;
    if (!placement.characters.empty())
        m_placements.push_back(std::move(placement));
}

// Tells pixels that a shape announced from all others. ShapeDrawn sets m_expectPixels and one call
// here uses it up, so each shape covers one change; a second change without a new shape counts as
// free drawing.
void CSWFRC::PixelsChanged()
{
    if (!m_inObject) {
        m_strayPixels = true;
        return;
    }
    m_drawn = true;
    // Pixels no shape announced (pictures, text, effects) keep the drawing a picture, found anywhere.
    if (!m_expectPixels) {
        m_vectorOnly = false;
        m_fullScan = true;
    }
    m_expectPixels = false;
}

void CSWFRC::OtherDrawing()
{
    // Layers, clips and textures may spread what follows (shadows, glows): the picture is looked for anywhere.
    m_vectorOnly = false;
    m_fullScan = true;
}

void CSWFRC::ShapeDrawn(const std::function<void(cairo_t*, bool)>& path, bool closedShape, const CGDIBrush* brush,
                        const CGDIPen* pen, const CGDIPen* edge)
{
    // Set before the checks below, so that the pixels which follow count as announced whatever
    // they decide. A shape that cannot be kept as vectors clears m_vectorOnly instead.
    m_expectPixels = true;
    if (!m_inObject)
        return;
    {
        // Where the shape can reach, its line included: the picture is looked for there only.
        detail::CairoSurface extentSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
        cairo_t* ecr = cairo_create(extentSurface.get());
        // The path is built under the page transform and measured under the identity, because
        // cairo gives extents in the user space of the moment. Device pixels are what TakeDrawing
        // scans. Nothing is painted here, so a surface of one pixel will do.
        const cairo_matrix_t em = detail::ToCairoMatrix(GetCurrentTransform());
        cairo_set_matrix(ecr, &em);
        path(ecr, false);
        cairo_identity_matrix(ecr);
        double x0, y0, x1, y1;
        cairo_path_extents(ecr, &x0, &y0, &x1, &y1);
        cairo_destroy(ecr);
        // The square root of the determinant is the transform's mean scale. It turns the pen width
        // into pixels even when the two axes differ.
        const double scale = std::sqrt(std::fabs(em.xx * em.yy - em.xy * em.yx));
        // The room left around the path for its line: a pen 2 pixels wide gives 2 * 4 + 8 + 4 = 20
        // pixels, no pen gives 4. Ink outside this area is not found unless the full scan is on.
        const double reach = (pen && !pen->IsNull() ? pen->GetWidth() * scale * 4 + 8 : 0) + 4;
        const CRect area(static_cast<LONG>(std::floor(x0 - reach)), static_cast<LONG>(std::floor(y0 - reach)),
                         static_cast<LONG>(std::ceil(x1 + reach)), static_cast<LONG>(std::ceil(y1 + reach)));
        m_dirty = m_dirty.IsRectEmpty() ? area : CRect(std::min(m_dirty.left, area.left), std::min(m_dirty.top, area.top),
                                                        std::max(m_dirty.right, area.right), std::max(m_dirty.bottom, area.bottom));
    }
    // Once a part of the object has ruled out vectors, the whole object becomes a picture, so
    // reading further shapes would be wasted. The area above is still wanted for the scan.
    if (!m_vectorOnly)
        return;
    const bool filled = closedShape && brush && !brush->IsNull();
    const bool lined = pen && !pen->IsNull();
    if (!filled && !lined)
        return;
    // Edges have no counterpart in the shape record, so an object with one is kept as a picture.
    if ((edge && !edge->IsNull()) || (brush && brush->GetEdge())) {
        m_vectorOnly = false;
        return;
    }
    detail::CairoSurface scratchSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    cairo_t* cr = cairo_create(scratchSurface.get());
    const O2DLtGeneral toDevice = GetCurrentTransform();
    const cairo_matrix_t m = detail::ToCairoMatrix(toDevice);
    VectorShape shape;
    bool ok = true;
    const double twips = SWF::kTwipsPerPixel;
    // From device pixels to the drawing's own twips, with the margin taken off again.
    const auto local = [this, twips](double x, double y) { return SwfPoint{(x - m_margin) * twips, (y - m_margin) * twips}; };

    // The paint as a device-space pattern.
    const auto readPaint = [&](const detail::Paint& paint, bool forFill) {
        if (paint.GetBlendMode() != 0)
            return false;
        cairo_new_path(cr);
        cairo_set_matrix(cr, &m);
        path(cr, forFill);
        double x0, y0, x1, y1;
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        // With the identity in force, user space is device space, so both the extents and the
        // pattern matrix read further down are in pixels.
        cairo_identity_matrix(cr);
        const RECT bounds{static_cast<LONG>(std::floor(x0)), static_cast<LONG>(std::floor(y0)), static_cast<LONG>(std::ceil(x1)),
                          static_cast<LONG>(std::ceil(y1))};
        double alpha = 1.0;
        // A mask of one even alpha can be multiplied into the colours. Any other mask has no
        // single rgba value to read, and the paint is refused.
        if (const detail::CairoPattern mask = paint.MakeMask(bounds, toDevice)) {
            double r, g, b;
            if (cairo_pattern_get_rgba(mask.get(), &r, &g, &b, &alpha) != CAIRO_STATUS_SUCCESS)
                return false;
        }
        if (!paint.SetSource(cr, bounds, toDevice))
            return false;
        cairo_pattern_t* source = cairo_get_source(cr);
        const cairo_pattern_type_t type = cairo_pattern_get_type(source);
        if (type == CAIRO_PATTERN_TYPE_SOLID) {
            double* rgba = forFill ? shape.rgba : shape.lineRgba;
            cairo_pattern_get_rgba(source, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
            rgba[3] *= alpha;
            if (forFill)
                shape.fillKind = 1;
            return true;
        }
        // Lines can be written in one flat colour only, and fills as linear or radial gradients;
        // picture and mesh patterns are turned down here.
        if (!forFill || (type != CAIRO_PATTERN_TYPE_LINEAR && type != CAIRO_PATTERN_TYPE_RADIAL))
            return false;
        int count = 0;
        cairo_pattern_get_color_stop_count(source, &count);
        // The gradient record holds up to 15 stops from version 8 on and 8 before. More stops are
        // not thinned out; the shape becomes a picture.
        if (count < 1 || count > (m_version >= 8 && m_version != 101 ? 15 : 8))
            return false;
        for (int i = 0; i < count; ++i) {
            double offset;
            std::array<double, 4> c{};
            cairo_pattern_get_color_stop_rgba(source, i, &offset, &c[0], &c[1], &c[2], &c[3]);
            c[3] *= alpha;
            shape.stops.emplace_back(offset, c);
        }
        const cairo_extend_t extend = cairo_pattern_get_extend(source);
        // A gradient that is transparent beyond its ends cannot be expressed, as the record can
        // only pad, reflect or repeat.
        if (extend == CAIRO_EXTEND_NONE)
            return false;
        shape.spread = extend == CAIRO_EXTEND_REFLECT ? 1 : extend == CAIRO_EXTEND_REPEAT ? 2 : 0;
        cairo_matrix_t toPattern;
        cairo_pattern_get_matrix(source, &toPattern);
        // Cairo's pattern matrix leads from user space to the pattern, the opposite of what the
        // record wants, so it is inverted; a matrix without an inverse is refused.
        cairo_matrix_t fromPattern = toPattern;
        if (cairo_matrix_invert(&fromPattern) != CAIRO_STATUS_SUCCESS)
            return false;
        // The format's gradient square (-16384..16384) to pattern space, then to device, then to twips.
        cairo_matrix_t square;
        if (type == CAIRO_PATTERN_TYPE_LINEAR) {
            double px0, py0, px1, py1;
            cairo_pattern_get_linear_points(source, &px0, &py0, &px1, &py1);
            // The square's side is 32768 units, so its x axis is the gradient's vector divided by
            // that. From x 0 to 100 the centre is 50, and -16384 lands on 0 and 16384 on 100. The
            // y axis is the same vector turned by a quarter, so the colour bands stand across the
            // gradient.
            const double dx = (px1 - px0) / 32768.0, dy = (py1 - py0) / 32768.0;
            cairo_matrix_init(&square, dx, dy, -dy, dx, (px0 + px1) / 2, (py0 + py1) / 2);
            shape.fillKind = 2;
        } else {
            double cx0, cy0, r0, cx1, cy1, r1;
            cairo_pattern_get_radial_circles(source, &cx0, &cy0, &r0, &cx1, &cy1, &r1);
            // The radial fill of this record starts from a point in the middle of its circle, so a
            // gradient with an inner radius or a shifted focus is refused.
            if (r0 > 1e-6 || std::hypot(cx1 - cx0, cy1 - cy0) > 1e-6)
                return false;
            const double s = r1 / 16384.0;
            cairo_matrix_init(&square, s, 0, 0, s, cx1, cy1);
            shape.fillKind = 3;
        }
        cairo_matrix_t full;
        // Cairo applies the first matrix before the second: square to pattern, then pattern to
        // device. The factors are then scaled to twips, while the origin goes through local so
        // that it loses the margin too.
        cairo_matrix_multiply(&full, &square, &fromPattern);
        shape.gradient.a = full.xx * twips;
        shape.gradient.b = full.yx * twips;
        shape.gradient.c = full.xy * twips;
        shape.gradient.d = full.yy * twips;
        const SwfPoint origin = local(full.x0, full.y0);
        shape.gradient.tx = static_cast<int>(std::lround(origin.x));
        shape.gradient.ty = static_cast<int>(std::lround(origin.y));
        return true;
    };

    if (filled)
        ok = readPaint(brush->GetPaint(), true);
    if (ok && lined) {
        const CLineStyle* style = pen->GetLineStyle();
        // The exact type is compared, so a class derived from the solid style does not pass as
        // solid. Dashes and other styles have no counterpart here and lead to a picture.
        const bool plainLine = (!style || typeid(*style) == typeid(CLineStyleSolid)) && pen->GetDashes().empty();
        ok = plainLine && readPaint(pen->GetPaint(), false);
        const double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
        // A pen width of 0 stands for a line of one pixel. The stored width is at least 1 twip,
        // because 0 in lineWidth means that there is no line.
        const double width = pen->GetWidth() > 0 ? pen->GetWidth() * scale : 1.0;
        shape.lineWidth = std::max(1, static_cast<int>(std::lround(width * twips)));
    }
    if (ok) {
        // The path is traced again because readPaint has used the context for its own measuring.
        // It is copied under the identity to get device pixels.
        cairo_new_path(cr);
        cairo_set_matrix(cr, &m);
        path(cr, filled);
        cairo_identity_matrix(cr);
        cairo_path_t* copied = cairo_copy_path(cr);
        SwfPoint current, start;
        // Adds the NaN mark in place of a control point, then the end point, so contours keep one
        // start point followed by pairs. Without a contour it opens one at the current point.
        const auto addLine = [&](const SwfPoint& to) {
            if (shape.contours.empty())
                shape.contours.push_back({local(current.x, current.y)});
            shape.contours.back().push_back({std::nan(""), 0});
            shape.contours.back().push_back(local(to.x, to.y));
            current = to;
        };
        // Cairo stores a path as headers with their points behind them; header.length counts both
        // and leads to the next segment.
        for (int i = 0; copied && i < copied->num_data; i += copied->data[i].header.length) {
            const cairo_path_data_t* d = &copied->data[i];
            switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                current = start = SwfPoint{d[1].point.x, d[1].point.y};
                shape.contours.push_back({local(current.x, current.y)});
                break;
            case CAIRO_PATH_LINE_TO:
                addLine(SwfPoint{d[1].point.x, d[1].point.y});
                break;
            case CAIRO_PATH_CURVE_TO: {
                std::vector<SwfPoint> quads;
                // The first control point stands in d[1], the end point in d[3]. The curve is
                // split in device pixels, so the tolerance holds for what was drawn; only the
                // resulting points become twips.
                CubicToQuads(current, {d[1].point.x, d[1].point.y}, {d[2].point.x, d[2].point.y},
                             {d[3].point.x, d[3].point.y}, quads);
                if (shape.contours.empty())
                    shape.contours.push_back({local(current.x, current.y)});
                for (const SwfPoint& q : quads)
                    shape.contours.back().push_back(local(q.x, q.y));
                current = {d[3].point.x, d[3].point.y};
                break;
            }
            case CAIRO_PATH_CLOSE_PATH:
                // The shape record has no close command, so the closing edge is written out,
                // unless the contour already ends where it began.
                if (current.x != start.x || current.y != start.y)
                    addLine(start);
                break;
            }
        }
        if (copied)
            cairo_path_destroy(copied);
        if (!filled)
            shape.fillKind = 0;
        m_vectors.push_back(std::move(shape));
    }
    cairo_destroy(cr);
    // One shape that cannot be expressed makes a picture of the whole object, the shapes already
    // read included, since both kinds are not mixed in one character.
    if (!ok)
        m_vectorOnly = false;
}

// Turns what stands on the surface into a character and returns its id, or 0 when nothing was
// drawn or no pixel is visible. It leaves the surface clean for the next morph step or object, and
// takes centre and scale from the transform set at this moment.
int CSWFRC::TakeDrawing()
{
    if (!m_drawn)
        return 0;
    // Cairo may hold drawing back, so it has to be flushed before the pixels are read directly.
    cairo_surface_flush(m_surface.get());
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    const int stride = cairo_image_surface_get_stride(m_surface.get());
    CRect scan(0, 0, m_surfaceSize.cx, m_surfaceSize.cy);
    // The noted area may reach past the surface and is cut to it. If nothing is left, the loop
    // does not run and the result is 0.
    if (!m_fullScan && !m_dirty.IsRectEmpty())
        scan = CRect(std::max<LONG>(m_dirty.left, 0), std::max<LONG>(m_dirty.top, 0),
                     std::min<LONG>(m_dirty.right, m_surfaceSize.cx), std::min<LONG>(m_dirty.bottom, m_surfaceSize.cy));
    // Starts inside out, with left and top at the far edge, so the first inked row sets all four
    // sides. An untouched rectangle keeps right below left and is told from ink by that.
    CRect ink(m_surfaceSize.cx, m_surfaceSize.cy, 0, 0);
    for (int y = scan.top; y < scan.bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        int x0 = scan.left;
        while (x0 < scan.right && (row[x0] >> 24) == 0)
            ++x0;
        if (x0 >= scan.right)
            continue;
        int x1 = scan.right - 1;
        // Needs no lower limit: the row is known to have ink at x0, so the search from the right
        // stops there at the latest.
        while ((row[x1] >> 24) == 0)
            --x1;
        ink.left = std::min<LONG>(ink.left, x0);
        ink.right = std::max<LONG>(ink.right, x1 + 1);
        ink.top = std::min<LONG>(ink.top, y);
        ink.bottom = y + 1;
    }
    int id = 0;
    if (ink.right > ink.left) {
        // Vector shapes were painted too, so the ink tells whether they can be seen at all. The
        // character has to be defined before the clearing below, because DefineBitmapShape reads
        // its pixels from the surface.
        id = m_vectorOnly && !m_vectors.empty() ? DefineVectorShape() : DefineBitmapShape(ink);
        // Clears what was drawn: the ink rectangle is all there is.
        cairo_t* cr = cairo_create(m_surface.get());
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, ink.left, ink.top, ink.Width(), ink.Height());
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_mark_dirty(m_surface.get());
    }
    if (id) {
        Character& character = AddCharacter(id);
        // A shape of one flat fill tells its colour; a picture goes by the colour its transform starts from.
        if (m_vectorOnly && !m_vectors.empty() && m_vectors.front().fillKind == 1) {
            for (int c = 0; c < 3; ++c)
                character.drawn[c] = m_vectors.front().rgba[c];
        }
    }
    // Morph and button steps follow one another without a StartObject, so the state that belongs
    // to one drawing is reset here as well.
    m_drawn = false;
    m_vectorOnly = true;
    m_vectors.clear();
    m_dirty = CRect();
    m_fullScan = false;
    return id;
}

// Registers id with the centre, scale and colour of the transform in force. An id registered
// before is replaced, as happens when a video stream goes on in a new key frame, so a reference
// got earlier for it must not be kept.
CSWFRC::Character& CSWFRC::AddCharacter(int id)
{
    auto character = std::make_unique<Character>();
    character->id = id;
    const double toTwips = double(SWF::kTwipsPerPixel) / SWF::kUnitsPerPixel;
    const double sx = m_transform.startScaleX > 0 ? m_transform.startScaleX : 1.0;
    const double sy = m_transform.startScaleY > 0 ? m_transform.startScaleY : 1.0;
    // The drawing stands with its corner at the origin, so the offset to its centre, at the start
    // scale, is the centre itself in local twips.
    character->centreX = m_transform.offsetX * sx * toTwips;
    character->centreY = m_transform.offsetY * sy * toTwips;
    // The scale at the point of the tween where the key frame begins. From 1 to 2 with tweenStart
    // 0.5 it is 1.5, and WriteOutputFrame divides by it: an unenlarged placement there comes out
    // as 1.5 / 1.5 = 1.
    character->scaleX = Lerp(sx, m_transform.endScaleX > 0 ? m_transform.endScaleX : sx, m_transform.tweenStart);
    character->scaleY = Lerp(sy, m_transform.endScaleY > 0 ? m_transform.endScaleY : sy, m_transform.tweenStart);
    const COLORREF colour = m_transform.previousColour.GetUntintedRGB();
    character->drawn[0] = GetRValue(colour) / 255.0;
    character->drawn[1] = GetGValue(colour) / 255.0;
    character->drawn[2] = GetBValue(colour) / 255.0;
    Character& added = *character;
    m_characters[id] = std::move(character);
    return added;
}

void CSWFRC::ClearDrawing()
{
    cairo_t* cr = cairo_create(m_surface.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(m_surface.get());
    m_strayPixels = false;
}

// Cuts the rectangle out of the surface and places it so that one pixel covers exactly one pixel
// of the stage. The rectangle is in surface pixels, right and bottom not included.
int CSWFRC::DefineBitmapShape(const CRect& device)
{
    const int w = device.Width(), h = device.Height();
    if (w > 65535 || h > 65535)
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(m_surface.get());
    const int stride = cairo_image_surface_get_stride(m_surface.get());
    QByteArray argb;
    argb.reserve(static_cast<qsizetype>(w) * h * 4);
    for (int y = device.top; y < device.bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = device.left; x < device.right; ++x) {
            const std::uint32_t p = row[x];
            // Written byte by byte as alpha, red, green, blue, so the result does not depend on
            // the machine's byte order. The colours are already multiplied by alpha, in cairo's
            // format as in the movie's.
            argb.append(static_cast<char>(p >> 24));
            argb.append(static_cast<char>((p >> 16) & 0xFF));
            argb.append(static_cast<char>((p >> 8) & 0xFF));
            argb.append(static_cast<char>(p & 0xFF));
        }
    }
    const int tw = SWF::kTwipsPerPixel;
    return DefinePictureShape(argb, w, h, (device.left - m_margin) * tw, (device.top - m_margin) * tw,
                              (device.right - m_margin) * tw, (device.bottom - m_margin) * tw);
}

// Defines a bitmap and a rectangle filled with it, and returns the rectangle's id, since a bitmap
// cannot be placed by itself. The pixels are ARGB bytes multiplied by alpha, the corners twips.
// Empty or oversized input gives 0; a failed packing also marks the whole movie as failed.
int CSWFRC::DefinePictureShape(const QByteArray& argb, int w, int h, int x0, int y0, int x1, int y1)
{
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || x1 <= x0 || y1 <= y0)
        return 0;
    const QByteArray packed = Deflate(argb);
    if (packed.isEmpty()) {
        m_failed = true;
        return 0;
    }
    const int bitmapId = m_nextId++;
    BitWriter bits;
    bits.U16(bitmapId);
    // Bitmap format 5: 32 bits a pixel with alpha.
    bits.U8(5);
    bits.U16(w);
    bits.U16(h);
    bits.Bytes(packed);
    AddTag(SWF::TagDefineBitsLossless2, bits.Data());

    const int shapeId = m_nextId++;
    BitWriter s;
    s.U16(shapeId);
    WriteRect(s, x0, x1, y0, y1);
    s.U8(1);      // one fill style: the picture, clipped
    s.U8(0x41);
    s.U16(bitmapId);
    SwfMatrix fill;
    // The fill matrix leads from picture pixels to twips, so a picture of 100 pixels over 2000
    // twips gets the factor 20. Its origin is the rectangle's corner; without the move the picture
    // would start at the shape's origin.
    fill.a = double(x1 - x0) / w;
    fill.d = double(y1 - y0) / h;
    fill.tx = x0;
    fill.ty = y0;
    WriteMatrix(s, fill);
    s.U8(0);      // no line styles
    s.Bits(1, 4); // fill bits
    s.Bits(0, 4); // line bits
    // Move to the top left with fill style 1 on the right of a clockwise walk.
    const int n = std::max(BitWriter::SignedBits(x0), BitWriter::SignedBits(y0));
    s.Bits(0, 1);
    // The five flags are new styles, line style, fill style 1, fill style 0 and move, in that
    // order; the fields they announce have to follow as move, then fill style.
    s.Bits(0b00101, 5);   // fill style 1, move to
    s.Bits(static_cast<std::uint32_t>(n), 5);
    s.Signed(x0, n);
    s.Signed(y0, n);
    s.Bits(1, 1);
    const auto straight = [&s](int dx, int dy) {
        // The record stores the width less 2 in 4 bits, so an edge takes at least 2 bits a value
        // even when it is shorter.
        const int bits = std::max({BitWriter::SignedBits(dx), BitWriter::SignedBits(dy), 2});
        s.Bits(1, 1);
        s.Bits(1, 1);
        s.Bits(static_cast<std::uint32_t>(bits - 2), 4);
        s.Bits(1, 1);   // general line
        s.Signed(dx, bits);
        s.Signed(dy, bits);
    };
    // Right, down, left, up: clockwise on a stage whose y grows downward, which keeps the inside
    // on the right where fill style 1 applies. The four steps add up to zero and close the
    // outline.
    straight(x1 - x0, 0);
    straight(0, y1 - y0);
    straight(x0 - x1, 0);
    straight(0, y0 - y1);
    s.Bits(0, 6);   // end of shape
    AddTag(SWF::TagDefineShape3, s.Data());
    return shapeId;
}

// ---- Movie clips ----

void CSWFRC::EmbedClip(const CRect& bounds, std::shared_ptr<CMotionClip> clip, int startMs)
{
    // A clip belongs to the object being drawn, so one given outside StartObject and EndObject is
    // ignored. A later clip in the same object replaces an earlier one.
    if (!m_inObject || !clip)
        return;
    CRect device = bounds;
    GetCurrentTransform().ApplyToMaxRect(device);
    device.NormalizeRect();
    if (device.IsRectEmpty())
        return;
    m_pendingClip = std::move(clip);
    m_pendingClipDevice = device;
    m_pendingClipStart = std::max(startMs, 0);
    // The clip counts as the object's content, even when SetAnimationInfo named none.
    m_hasObject = true;
}

// Joins the pending clip to its run and returns the character to place. A video gives its stream,
// which then stays the same while its frames go by; a clip of pictures gives the picture for its
// start time. 0 means there is nothing to show.
int CSWFRC::TakeClip()
{
    const std::shared_ptr<CMotionClip> clip = std::move(m_pendingClip);
    m_pendingClip.reset();
    ClipRun& run = m_clipRuns[m_runId];
    // The same clip on the same run keeps its stream and its finished pictures. Another clip, or a
    // change between video and pictures, starts afresh, which also leads to a new stream id.
    if (!run.clip || run.clip->GetKey() != clip->GetKey() || run.clip->IsVideo() != clip->IsVideo())
        run = ClipRun();
    run.clip = clip;
    // Each picture's shape has the rectangle built into its outline, so a new rectangle makes the
    // kept ones useless. A video is fitted by its placement matrix and needs no such reset.
    if (run.device != m_pendingClipDevice)
        run.pictures.clear();
    run.device = m_pendingClipDevice;
    // The start time and the output frame belong together: ClipFrameCharacter counts the clip's
    // time from this pair.
    run.startMs = m_pendingClipStart;
    run.startFrame = m_frameCount;
    const int tw = SWF::kTwipsPerPixel;
    const double x0 = (run.device.left - m_margin) * tw, y0 = (run.device.top - m_margin) * tw;
    if (!clip->IsVideo()) {
        const int frame = clip->FrameAt(run.startMs);
        if (frame < 0)
            return 0;
        int ratio = -1;
        return ClipFrameCharacter(m_runId, ratio);
    }
    const QSize size = clip->GetFrameSize();
    if (size.isEmpty() || size.width() > 65535 || size.height() > 65535)
        return 0;
    if (!run.streamId) {
        run.streamId = m_nextId++;
        BitWriter v;
        v.U16(run.streamId);
        v.U16(0);   // frames: counted as they are written
        v.U16(size.width());
        v.U16(size.height());
        v.U8(0x01); // smoothing
        v.U8(2);    // FLV1 (Sorenson H.263)
        // The count lies behind the 2-byte tag header and the 2-byte stream id. The header has 2
        // bytes because this body has 10, under AddTag's limit of 63; a body that reached the
        // limit would shift the field by 4. The offset has to be taken before AddTag makes the
        // stream longer.
        run.countAt = m_tags.size() + 2 + 2;
        AddTag(SWF::TagDefineVideoStream, v.Data());
    }
    Character& character = AddCharacter(run.streamId);
    character.clipRun = m_runId;
    // A video character is as large as its frame in pixels, so it is scaled to the rectangle: a
    // video 320 pixels wide in a rectangle of 640 gets 2. This comes before the object's own
    // transform.
    character.innerScaleX = run.device.Width() / double(size.width());
    character.innerScaleY = run.device.Height() / double(size.height());
    character.innerX = x0;
    character.innerY = y0;
    return run.streamId;
}

// Finds the character a clip shows at the output frame about to be written, and adds the tags it
// needs first. Called before the placement, so the video frame or picture stands ahead of the tag
// that shows it. ratio is the video frame to show, or -1 for pictures.
int CSWFRC::ClipFrameCharacter(long runId, int& ratio)
{
    ratio = -1;
    const auto found = m_clipRuns.find(runId);
    if (found == m_clipRuns.end() || !found->second.clip)
        return 0;
    ClipRun& run = found->second;
    // The clip's time now: 12 output frames after the start at 24 a second are 500 ms, added to
    // startMs. It is worked out from the start each time, so rounding does not add up.
    const int ms = run.startMs + static_cast<int>(std::lround((m_frameCount - run.startFrame) * 1000.0 / m_fps));
    const int frame = run.clip->FrameAt(ms);
    if (frame < 0)
        return 0;
    if (run.clip->IsVideo()) {
        // A movie frame that lasts several output frames is written once; the later ones reuse its
        // ratio.
        if (frame != run.lastFrame) {
            // Noted before the bytes are fetched, so a frame that yields none is not asked for
            // again on the next output frame, and the last good one stays on screen.
            run.lastFrame = frame;
            const QByteArray bytes = run.clip->VideoFrame(frame);
            if (!bytes.isEmpty() && run.written < 65535) {
                // Numbered by the movie's frame it first shows on, so the stream keeps the movie's clock.
                BitWriter f;
                f.U16(run.streamId);
                f.U16(m_frameCount & 0xFFFF);
                f.Bytes(bytes);
                AddTag(SWF::TagVideoFrame, f.Data());
                run.ratio = m_frameCount & 0xFFFF;
                ++run.written;
                // Corrects the frame count in the stream's definition, low byte first, as each
                // frame is added. The limit of 65535 above keeps it within its two bytes.
                m_tags[run.countAt] = static_cast<char>(run.written & 0xFF);
                m_tags[run.countAt + 1] = static_cast<char>((run.written >> 8) & 0xFF);
            }
        }
        ratio = run.ratio;
        // Until a first frame has been written the stream has nothing to show, and 0 makes the
        // caller skip the placement.
        return run.written > 0 ? run.streamId : 0;
    }
    // A looping or slow clip comes back to the same frame; its picture is stored in the movie once
    // and placed again by its id.
    if (const auto kept = run.pictures.find(frame); kept != run.pictures.end())
        return kept->second;
    const QImage picture = run.clip->Picture(frame);
    if (picture.isNull())
        return 0;
    // The bitmap record wants colours multiplied by alpha, and the fixed 32-bit layout lets the
    // loop below read whole pixels.
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray argb;
    argb.reserve(static_cast<qsizetype>(premultiplied.width()) * premultiplied.height() * 4);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            const std::uint32_t p = row[x];
            argb.append(static_cast<char>(p >> 24));
            argb.append(static_cast<char>((p >> 16) & 0xFF));
            argb.append(static_cast<char>((p >> 8) & 0xFF));
            argb.append(static_cast<char>(p & 0xFF));
        }
    }
    const int tw = SWF::kTwipsPerPixel;
    const int id = DefinePictureShape(argb, premultiplied.width(), premultiplied.height(),
                                      (run.device.left - m_margin) * tw, (run.device.top - m_margin) * tw,
                                      (run.device.right - m_margin) * tw, (run.device.bottom - m_margin) * tw);
    if (!id)
        return 0;
    // Every frame of the clip stands where its first one was placed.
    Character& character = AddCharacter(id);
    character.clipRun = runId;
    // AddCharacter reads the transform in force, and while frames are being written that may be
    // another object's. The pictures of one run share their centre and scale, so they are copied
    // from a stored one.
    if (!run.pictures.empty()) {
        const Character& first = *m_characters.at(run.pictures.begin()->second);
        character.centreX = first.centreX;
        character.centreY = first.centreY;
        character.scaleX = first.scaleX;
        character.scaleY = first.scaleY;
    }
    run.pictures[frame] = id;
    return id;
}

// Writes the gathered shapes into one shape record and returns its id, or 0 without using up an id
// when they hold no point.
int CSWFRC::DefineVectorShape()
{
    // Bounds over every point, widened by the lines.
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    int widest = 0;
    for (const VectorShape& shape : m_vectors) {
        widest = std::max(widest, shape.lineWidth);
        for (const auto& contour : shape.contours) {
            for (const SwfPoint& p : contour) {
                // The NaN marks are no positions. Control points do count: a quadratic stays
                // within the triangle of its points, so the bounds may come out too large but not
                // too small.
                if (std::isnan(p.x))
                    continue;
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
        }
    }
    if (x0 > x1)
        return 0;
    const int shapeId = m_nextId++;
    BitWriter s;
    s.U16(shapeId);
    WriteRect(s, static_cast<int>(std::floor(x0)) - widest / 2, static_cast<int>(std::ceil(x1)) + widest / 2,
              static_cast<int>(std::floor(y0)) - widest / 2, static_cast<int>(std::ceil(y1)) + widest / 2);

    const auto writeStyles = [&s, this](const VectorShape& shape) {
        if (shape.fillKind == 0) {
            s.U8(0);
        } else {
            s.U8(1);
            if (shape.fillKind == 1) {
                s.U8(0x00);
                WriteRGBA(s, shape.rgba[0], shape.rgba[1], shape.rgba[2], shape.rgba[3]);
            } else {
                s.U8(shape.fillKind == 2 ? 0x10 : 0x12);
                WriteMatrix(s, shape.gradient);
                // Spread modes came with version 8; for earlier ones the two bits stay 0, which
                // pads the gradient with its end colours.
                const int spread = m_version >= 8 && m_version != 101 ? shape.spread : 0;
                s.Bits(static_cast<std::uint32_t>(spread), 2);
                s.Bits(0, 2);
                s.Bits(static_cast<std::uint32_t>(shape.stops.size()), 4);
                for (const auto& [offset, c] : shape.stops) {
                    // Stop positions are stored as a byte, 0 for the gradient's start and 255 for
                    // its end.
                    s.U8(static_cast<int>(std::lround(std::clamp(offset, 0.0, 1.0) * 255.0)));
                    WriteRGBA(s, c[0], c[1], c[2], c[3]);
                }
            }
        }
        if (shape.lineWidth > 0) {
            s.U8(1);
            s.U16(std::min(shape.lineWidth, 65535));
            WriteRGBA(s, shape.lineRgba[0], shape.lineRgba[1], shape.lineRgba[2], shape.lineRgba[3]);
        } else {
            s.U8(0);
        }
        // One bit is enough for each index, as a style list holds at most one fill and one line: 0
        // picks none and 1 picks it. The style changes further down count on these widths.
        s.Bits(1, 4);   // fill bits
        s.Bits(1, 4);   // line bits
    };

    // The first shape's styles open the record; each later one starts new styles, which draw above.
    int px = 0, py = 0;
    for (size_t k = 0; k < m_vectors.size(); ++k) {
        const VectorShape& shape = m_vectors[k];
        if (k == 0) {
            writeStyles(shape);
        }
        // Which side of each contour is inside: nested contours alternate (even-odd), and the walk's turn tells
        // left from right.
        std::vector<double> areas;
        for (const auto& contour : shape.contours) {
            // The shoelace sum, twice the signed area. With y growing downward it is positive for
            // a clockwise walk: (0,0), (1,0), (1,1), (0,1) gives 2. Only the sign is used, so
            // control points may stand in as corners.
            double area = 0;
            for (size_t i = 0; i + 1 < contour.size(); ++i) {
                const SwfPoint& a = contour[i];
                if (std::isnan(a.x))
                    continue;
                size_t j = i + 1;
                while (j < contour.size() && std::isnan(contour[j].x))
                    ++j;
                if (j < contour.size())
                    area += a.x * contour[j].y - contour[j].x * a.y;
            }
            if (!contour.empty())
                area += contour.back().x * contour.front().y - contour.front().x * contour.back().y;
            areas.push_back(area);
        }
        // The even-odd test: counts how often a ray to the right of p crosses the contour and
        // flips at each crossing. Curves are taken as straight lines through their control points,
        // which is near enough for telling nested contours apart.
        const auto inside = [](const std::vector<SwfPoint>& contour, const SwfPoint& p) {
            bool in = false;
            std::vector<SwfPoint> pts;
            for (const SwfPoint& q : contour) {
                if (!std::isnan(q.x))
                    pts.push_back(q);
            }
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                    p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    in = !in;
            }
            return in;
        };
        for (size_t c = 0; c < shape.contours.size(); ++c) {
            const auto& contour = shape.contours[c];
            // A contour of its start point alone draws nothing; an edge needs at least its control
            // and end point too.
            if (contour.size() < 3)
                continue;
            int nesting = 0;
            for (size_t o = 0; o < shape.contours.size(); ++o) {
                if (o != c && shape.contours[o].size() >= 3 && inside(shape.contours[o], contour.front()))
                    ++nesting;
            }
            // A ring shows the rule. The outer contour, clockwise with nesting 0, has its fill on
            // the right. A hole also walked clockwise has nesting 1, so its fill goes to the left,
            // which is outside the hole and inside the ring. Walked the other way, the hole has it
            // on the right again.
            const bool fillOnRight = (areas[c] > 0) == (nesting % 2 == 0);
            const int fill = shape.fillKind ? 1 : 0;
            const bool newStyles = k > 0 && c == 0;
            s.Bits(0, 1);
            s.Bits(newStyles ? 1 : 0, 1);
            s.Bits(1, 1);   // line style
            s.Bits(1, 1);   // fill style 1
            s.Bits(1, 1);   // fill style 0
            s.Bits(1, 1);   // move to
            const int mx = static_cast<int>(std::lround(contour.front().x));
            const int my = static_cast<int>(std::lround(contour.front().y));
            const int n = std::max(BitWriter::SignedBits(mx), BitWriter::SignedBits(my));
            s.Bits(static_cast<std::uint32_t>(n), 5);
            s.Signed(mx, n);
            s.Signed(my, n);
            // The indexes have to follow in the order fill 0 (left), fill 1 (right), line. Both
            // fills are written for each contour, as the side used by the one before would
            // otherwise stay in force.
            s.Bits(fillOnRight ? 0 : static_cast<std::uint32_t>(fill), 1);
            s.Bits(fillOnRight ? static_cast<std::uint32_t>(fill) : 0, 1);
            s.Bits(shape.lineWidth > 0 ? 1 : 0, 1);
            if (newStyles) {
                writeStyles(shape);
            }
            px = mx;
            py = my;
            // Steps over pairs of control and end point; the start point at index 0 has gone out
            // with the move.
            for (size_t i = 1; i + 1 < contour.size(); i += 2) {
                const SwfPoint& control = contour[i];
                const int ax = static_cast<int>(std::lround(contour[i + 1].x));
                const int ay = static_cast<int>(std::lround(contour[i + 1].y));
                if (std::isnan(control.x)) {
                    // Steps are taken between rounded positions, not rounded themselves, so errors
                    // do not add up: ends at 10.4 and 20.8 become 10 and 21, written as steps of
                    // 10 and 11.
                    const int dx = ax - px, dy = ay - py;
                    if (dx == 0 && dy == 0)
                        continue;
                    const int bits = std::max({BitWriter::SignedBits(dx), BitWriter::SignedBits(dy), 2});
                    s.Bits(1, 1);
                    s.Bits(1, 1);
                    s.Bits(static_cast<std::uint32_t>(bits - 2), 4);
                    s.Bits(1, 1);
                    s.Signed(dx, bits);
                    s.Signed(dy, bits);
                } else {
                    const int cx = static_cast<int>(std::lround(control.x));
                    const int cy = static_cast<int>(std::lround(control.y));
                    // A curve's end is given from its control point, not from its start, so the
                    // two steps together lead to the new position.
                    const int cdx = cx - px, cdy = cy - py, adx = ax - cx, ady = ay - cy;
                    if (cdx == 0 && cdy == 0 && adx == 0 && ady == 0)
                        continue;
                    const int bits = std::max({BitWriter::SignedBits(cdx), BitWriter::SignedBits(cdy),
                                               BitWriter::SignedBits(adx), BitWriter::SignedBits(ady), 2});
                    s.Bits(1, 1);
                    s.Bits(0, 1);
                    s.Bits(static_cast<std::uint32_t>(bits - 2), 4);
                    s.Signed(cdx, bits);
                    s.Signed(cdy, bits);
                    s.Signed(adx, bits);
                    s.Signed(ady, bits);
                }
                px = ax;
                py = ay;
            }
        }
    }
    s.Bits(0, 6);
    AddTag(SWF::TagDefineShape3, s.Data());
    return shapeId;
}

// Defines a button from state drawings that are already characters. The list must not be empty,
// since its first entry also stands in for missing states. With no normal drawing, a missing state
// gets no record at all.
int CSWFRC::DefineButton(const std::vector<int>& states)
{
    // Normal, pressed, hover and hit area, in that order; a missing state shows the normal one.
    const int flags[4] = {0x01, 0x04, 0x02, 0x08};
    const int id = m_nextId++;
    BitWriter b;
    b.U16(id);
    b.U8(0);
    b.U16(0);   // no conditional actions
    for (int i = 0; i < 4; ++i) {
        const int character = i < static_cast<int>(states.size()) && states[i] ? states[i] : states.front();
        if (!character)
            continue;
        b.U8(flags[i]);
        b.U16(character);
        // The depth inside the button. The records can share it, as they belong to different
        // states.
        b.U16(1);
        WriteMatrix(b, SwfMatrix());
        // Colour transform: none.
        b.Bits(0, 1);
        b.Bits(0, 1);
        // With both flags 0 no terms follow, but the 4-bit width field is still part of the
        // record.
        b.Bits(1, 4);
        b.Align();
    }
    // A zero byte in place of state flags ends the list of records.
    b.U8(0);
    AddTag(SWF::TagDefineButton2, b.Data());
    // The button sits where its normal state was drawn.
    if (const auto normal = m_characters.find(states.front()); normal != m_characters.end()) {
        // The button's records place the states unmoved, so the button takes over the normal
        // state's centre, scale and colour under its own id; WriteOutputFrame could not place it
        // without an entry.
        auto character = std::make_unique<Character>(*normal->second);
        character->id = id;
        m_characters[id] = std::move(character);
    }
    return id;
}

// ---- Frames ----

void CSWFRC::PlayBackgroundSound(const QString& path)
{
    // Without an installed reader sounds are left out and the movie goes on without them.
    if (path.isEmpty() || !m_soundReader)
        return;
    auto found = m_sounds.find(path);
    if (found == m_sounds.end()) {
        int id = 0;
        SWFSound sound;
        const int rates[] = {5512, 11025, 22050, 44100};
        const bool read = m_soundReader(path, sound) && !sound.mp3.isEmpty();
        // The record has 2 bits for the rate, and the position in the list is its code: 44100
        // gives 3. A sound at any other rate is not written.
        const int* rate = std::find(std::begin(rates), std::end(rates), sound.sampleRate);
        if (read && rate != std::end(rates)) {
            id = m_nextId++;
            BitWriter d;
            d.U16(id);
            d.Bits(2, 4);   // MP3
            d.Bits(static_cast<std::uint32_t>(rate - std::begin(rates)), 2);
            d.Bits(1, 1);   // 16-bit
            d.Bits(sound.stereo ? 1 : 0, 1);
            d.U32(sound.samples);
            d.U16(0);       // seek samples
            d.Bytes(sound.mp3);
            AddTag(SWF::TagDefineSound, d.Data());
        }
        // A failure is kept as well, with id 0, so an unreadable file is tried once and not at
        // each key frame that names it.
        found = m_sounds.emplace(path, id).first;
    }
    if (!found->second)
        return;
    // The sound starts with the frame: the next frame shown.
    BitWriter start;
    start.U16(found->second);
    // No flags: the sound plays once from its beginning.
    start.U8(0);
    AddTag(SWF::TagStartSound, start.Data());
}

void CSWFRC::SetFrameActions(const QString& actions)
{
    if (!actions.isEmpty()) {
        // Scripts of key frames that showed nothing wait here, so several can come together. The
        // line break keeps the last statement of one apart from the first of the next.
        if (!m_pendingActions.isEmpty())
            m_pendingActions += QLatin1Char('\n');
        m_pendingActions += actions;
    }
}

void CSWFRC::SetCameraView()
{
    // Copies the transform set last, so the camera's own SetMotionTransform has to come just
    // before. It holds for one key frame: EndAnimationFrame drops it.
    m_camera = m_transform;
    m_hasCamera = true;
}

std::vector<int> CSWFRC::AssignDepths() const
{
    // Each run takes its next entry of the depth list from where the frame's last run stood; what the list
    // does not hold goes above everything in it.
    std::vector<int> depths;
    std::set<int> used;
    size_t cursor = 0;
    // Depths count from 1, so a list of 3 entries uses 1 to 3 and the first depth above it is 4.
    int extra = static_cast<int>(m_depthList.size()) + 1;
    for (const Placement& placement : m_placements) {
        int depth = 0;
        const auto find = [&](size_t from) {
            for (size_t i = from; i < m_depthList.size(); ++i) {
                if (m_depthList[i] == placement.runId && !used.count(static_cast<int>(i) + 1))
                    return static_cast<int>(i);
            }
            return -1;
        };
        // Looking on from the last match lets a run that is listed twice take its entries in turn.
        // With the list 7, 9, 7 the placements 7, 9, 7 get the depths 1, 2, 3. Only when nothing
        // is left above does the search start from the bottom.
        int index = find(cursor);
        if (index < 0)
            index = find(0);
        if (index >= 0) {
            depth = index + 1;
            cursor = static_cast<size_t>(index) + 1;
        } else {
            while (used.count(extra))
                ++extra;
            depth = extra++;
        }
        // Keeps two placements of one key frame from taking the same list entry.
        used.insert(depth);
        depths.push_back(std::min(depth, 65535));
    }
    return depths;
}

// Writes the changes that lead from the display list as it stands to this output frame: first
// removals, then one place or move tag for each placement. m_displayList is kept in step with the
// tags and has to be, as it decides which fields the next frame may leave out.
void CSWFRC::WriteOutputFrame(const std::vector<int>& depths, double fraction, int index, int outputFrames)
{
    std::set<int> now(depths.begin(), depths.end());
    for (auto it = m_displayList.begin(); it != m_displayList.end();) {
        // A depth that is used again stays, even for another object; the placement below then
        // swaps the character.
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        BitWriter r;
        r.U16(it->first);
        AddTag(SWF::TagRemoveObject2, r.Data());
        it = m_displayList.erase(it);
    }
    const double toTwips = double(SWF::kTwipsPerPixel) / SWF::kUnitsPerPixel;
    for (size_t i = 0; i < m_placements.size(); ++i) {
        const Placement& p = m_placements[i];
        const MotionTransform& t = p.transform;
        // Morph steps go by output frame and the last one holds: with 3 steps over 5 frames the
        // steps are 0, 1, 2, 2, 2.
        int characterId = p.characters.size() > 1
                              ? p.characters[std::min<size_t>(static_cast<size_t>(index), p.characters.size() - 1)]
                              : p.characters.front();
        int ratio = -1;
        // A clip's character stands for its run here, and is exchanged for the one that belongs to
        // this moment.
        if (const auto drawn = m_characters.find(characterId); drawn != m_characters.end() && drawn->second->clipRun >= 0)
            characterId = ClipFrameCharacter(drawn->second->clipRun, ratio);
        if (!characterId)
            continue;
        const auto found = m_characters.find(characterId);
        if (found == m_characters.end())
            continue;
        const Character& character = *found->second;
        // The fraction is the output frame's place within the key frame, and the result its place
        // within the whole tween. Each property then has its own factor from it, so position and
        // colour can ease differently.
        const double param = std::clamp(t.tweenStart + fraction * (t.tweenEnd - t.tweenStart), 0.0, 1.0);
        const CTweenOptions& o = t.tweenOptions;
        // The diagonal eases nothing: its factor is the parameter itself, with no curve to measure.
        const auto factor = [&o, param](int kind) { return o.HasDefaultEnvelope(kind) ? param : o.GetFactor(kind, param); };
        const double fPos = factor(CTweenOptions::Position);
        const double fRot = factor(CTweenOptions::Rotation);
        const double fScale = factor(CTweenOptions::Scale);
        const double fAlpha = factor(CTweenOptions::Transparency);
        const double fShear = factor(CTweenOptions::Shear);
        const double fColour = factor(CTweenOptions::Colour);
        const double x = (Lerp(t.startX, t.endX, fPos) - m_pageRect.left) * toTwips;
        const double y = (Lerp(t.startY, t.endY, fPos) - m_pageRect.top) * toTwips;
        const double angle = Lerp(t.startAngle, t.endAngle, fRot) / 100.0 * kPi / 180.0;
        const double shear = Lerp(t.startShear, t.endShear, fShear);
        const double sx0 = t.startScaleX > 0 ? t.startScaleX : 1.0, sy0 = t.startScaleY > 0 ? t.startScaleY : 1.0;
        // The drawing already holds the scale it was drawn at, so only the change since then goes
        // into the matrix.
        const double sx = Lerp(sx0, t.endScaleX > 0 ? t.endScaleX : sx0, fScale) / character.scaleX;
        const double sy = Lerp(sy0, t.endScaleY > 0 ? t.endScaleY : sy0, fScale) / character.scaleY;
        // About the drawing's centre: scaled, sheared along x, turned anticlockwise on the page, then moved to
        // the point; a clip's video is first fitted into its rectangle; the key camera frames the whole.
        const double cs = std::cos(angle), sn = std::sin(angle);
        Affine object;
        object.a = cs * sx;
        object.b = -sn * sx;
        object.c = (cs * shear + sn) * sy;
        object.d = (cs - sn * shear) * sy;
        // Solved so that the drawing's centre lands on the point. With scale 2, no turn or shear,
        // a centre at 100 and the point at 1000, tx is 1000 - 200 = 800, and 2 * 100 + 800 gives
        // 1000 again.
        object.tx = x - (object.a * character.centreX + object.c * character.centreY);
        object.ty = y - (object.b * character.centreX + object.d * character.centreY);
        Affine inner;
        inner.a = character.innerScaleX;
        inner.d = character.innerScaleY;
        inner.tx = character.innerX;
        inner.ty = character.innerY;
        // The video's fitting comes first and the camera last. Characters other than videos keep
        // an inner scale of 1 and no move, so nothing changes for them.
        Affine placed = Compose(object, inner);
        if (m_hasCamera)
            placed = Compose(CameraView(m_camera, fraction, m_pageRect, m_movieSize), placed);
        const SwfMatrix m = ToSwfMatrix(placed);
        const double alpha = Lerp(t.previousColour.GetAlpha(), t.nextColour.GetAlpha(), fAlpha) / 255.0;
        // A colour tween shifts the drawing from the colour it was drawn in to the tween's colour now.
        double shift[3] = {0, 0, 0};
        const COLORREF from = t.previousColour.GetUntintedRGB(), to = t.nextColour.GetUntintedRGB();
        // With equal colours at both ends no shift is made, whatever colour the drawing has, and
        // it keeps its own.
        if (from != to) {
            const double target[3] = {Lerp(GetRValue(from), GetRValue(to), fColour) / 255.0,
                                      Lerp(GetGValue(from), GetGValue(to), fColour) / 255.0,
                                      Lerp(GetBValue(from), GetBValue(to), fColour) / 255.0};
            for (int c = 0; c < 3; ++c)
                shift[c] = target[c] - character.drawn[c];
        }
        // Less than half a step of a colour byte in all would not be seen, so it is not worth a
        // colour transform.
        const bool shifted = std::fabs(shift[0]) + std::fabs(shift[1]) + std::fabs(shift[2]) > 0.5 / 255.0;

        const int depth = depths[i];
        Shown& shown = m_displayList[depth];
        const bool present = shown.character != 0;
        const bool coloured = alpha < 0.999 || shifted;
        // Together the flags tell the player what happens at the depth: 0x06 places a new object,
        // 0x05 moves the one there, 0x07 exchanges its character and keeps the depth.
        int flags = 0x04;   // matrix
        if (present)
            flags |= 0x01;
        if (shown.character != characterId)
            flags |= 0x02;
        // Also written when the last tag here had colour and this one has none: a move without a
        // colour transform would leave the old tint or transparency in place.
        if (coloured || shown.coloured)
            flags |= 0x08;
        if (ratio >= 0)
            flags |= 0x10;
        int clipDepth = 0;
        // The clip depth is given once, when the mask first appears at its depth; later moves
        // leave it as it is.
        if (!present && p.maskDepth >= 0) {
            // A mask clips up to the depth of the last run it covers.
            for (size_t k = 0; k < m_depthList.size(); ++k) {
                if (m_depthList[k] == p.maskEnd)
                    clipDepth = static_cast<int>(k) + 1;
            }
            if (clipDepth > depth)
                flags |= 0x40;
        }
        BitWriter w;
        w.U8(flags);
        w.U16(depth);
        // From here on the optional fields have to follow in the format's fixed order: character,
        // matrix, colour, ratio, clip depth.
        if (flags & 0x02)
            w.U16(characterId);
        WriteMatrix(w, m);
        if (flags & 0x08) {
            // Factors are 8.8 fixed point, so 256 leaves a channel as it is and an alpha of 0.5 is
            // 128. The added terms are in steps of a colour byte: a shift of -0.5 gives -128.
            const int a = static_cast<int>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256.0));
            int add[4] = {0, 0, 0, 0};
            for (int c = 0; c < 3; ++c)
                add[c] = static_cast<int>(std::lround(std::clamp(shift[c], -1.0, 1.0) * 255.0));
            const bool adds = add[0] || add[1] || add[2];
            // One width serves all the terms, the factor 256 and the negative additions included,
            // so it starts from 256 and grows when an addition needs more.
            int bits = BitWriter::SignedBits(256);
            for (const int v : add)
                bits = std::max(bits, BitWriter::SignedBits(v));
            w.Bits(adds ? 1 : 0, 1);
            w.Bits(1, 1);   // multiply terms
            w.Bits(static_cast<std::uint32_t>(bits), 4);
            w.Signed(256, bits);
            w.Signed(256, bits);
            w.Signed(256, bits);
            w.Signed(a, bits);
            if (adds) {
                for (const int v : add)
                    w.Signed(v, bits);
            }
            w.Align();
        }
        if (flags & 0x10)
            w.U16(ratio);
        if (flags & 0x40)
            w.U16(clipDepth);
        AddTag(SWF::TagPlaceObject2, w.Data());
        shown.character = characterId;
        shown.coloured = coloured;
    }
    (void)outputFrames;
}

// Closes a key frame: writes its objects into outputFrames frames of the movie and empties the
// queue. The camera and the placements last for this one call, while a script or play action that
// found no frame to stand in is carried over to the next.
void CSWFRC::EndAnimationFrame(const std::function<void(int)>& advance, bool, int outputFrames, bool stop, bool after)
{
    if (after)
        m_pendingPlay = true;
    if (outputFrames <= 0 || m_failed) {
        // A frame too short for one output frame shows nothing; its script waits for the next one shown.
        m_placements.clear();
        m_hasCamera = false;
        return;
    }
    // Found once for all output frames, so an object keeps its depth through the key frame and can
    // be moved there.
    const std::vector<int> depths = AssignDepths();
    for (int n = 0; n < outputFrames; ++n) {
        if (AbortDraw())
            break;
        // The fraction stops short of 1: four frames give 0, 0.25, 0.5 and 0.75, and the end of
        // the tween is left to the next key frame.
        WriteOutputFrame(depths, double(n) / outputFrames, n, outputFrames);
        if (n == 0) {
            QByteArray actions;
            // Takes off the closing zero, so that a play action can still follow; the zero added
            // below then closes both. A script that does not compile leaves actions empty, and the
            // frame goes on without it.
            if (!m_pendingActions.isEmpty() && CompileFrameScript(m_pendingActions, actions))
                actions.chop(1);
            if (m_pendingPlay)
                actions.append('\x06');
            if (!actions.isEmpty()) {
                actions.append('\0');
                AddTag(SWF::TagDoAction, actions);
            }
            m_pendingActions.clear();
            m_pendingPlay = false;
        }
        // The stop goes into the last frame of the key frame, so its tween runs to the end first.
        // Like the script, it has to stand before the ShowFrame that closes its frame.
        if (stop && n == outputFrames - 1)
            AddTag(SWF::TagDoAction, QByteArray("\x07\x00", 2));
        AddTag(SWF::TagShowFrame, {});
        // Raised after the frame is written: until then it is the zero-based number of the frame
        // in work, which clips use for their time and their video frame numbers.
        ++m_frameCount;
        if (advance)
            advance(n + 1);
    }
    m_placements.clear();
    m_hasCamera = false;
}

} // namespace OrvexGDI
