/*
 * Plays a movie file into images. Open has CSWFReader split the file into tags, then PlayTimeline
 * walks them once: definitions go to Define, which stores characters by id, and control tags build
 * one display list per shown frame. RenderFrame later draws a frame's list through DrawList and
 * DrawCharacter, which recurse into sprites and buttons and combine matrices and colour transforms
 * on the way down. Coordinates stay in twips until the transform set up by RenderFrame turns them
 * into pixels. Drawing changes no player state but the cache of decoded video frames.
 */
#include "platform/gdi/SWFPlayer.h"

#include "platform/gdi/SWFFormat.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace OrvexGDI {

namespace playerdetail {

using SWF::BitReader;

// Tags the player reads beyond those our writer names.
enum : int {
    TagDefineShape = 2,
    TagPlaceObject = 4,
    TagRemoveObject = 5,
    TagDefineButton = 7,
    TagDefineBitsLossless = 20,
    TagDefineShape2 = 22,
    TagDefineSprite = 39,
};

// Sprites inside sprites inside ... are drawn this deep at most.
constexpr int kMaxNesting = 8;
// A picture larger than this many pixels is left undrawn.
constexpr qint64 kMaxPicturePixels = 8192ll * 8192;

// A colour transform: each channel times its factor plus its term (0..255).
struct ColourTransform {
    double mul[4] = {1, 1, 1, 1};
    double add[4] = {0, 0, 0, 0};

    bool IsIdentity() const { return IsAlphaOnly() && mul[3] == 1.0; }
    // True when at most the alpha factor differs from one. DrawShape can then fade through the
    // painter's opacity instead of recolouring fills and pictures.
    bool IsAlphaOnly() const
    {
        return mul[0] == 1.0 && mul[1] == 1.0 && mul[2] == 1.0 && add[0] == 0 && add[1] == 0 && add[2] == 0 && add[3] == 0;
    }
    // This one, then outer.
    ColourTransform Then(const ColourTransform& outer) const
    {
        ColourTransform c;
        for (int i = 0; i < 4; ++i) {
            c.mul[i] = outer.mul[i] * mul[i];
            // The inner term passes through the outer factor too. With factor 0.5 and term 10
            // inside factor 2 and term 5, the result is factor 1 and term 25: 100 gives 60 and
            // then 125 either way.
            c.add[i] = outer.mul[i] * add[i] + outer.add[i];
        }
        return c;
    }
    QColor Apply(const QColor& colour) const
    {
        const int in[4] = {colour.red(), colour.green(), colour.blue(), colour.alpha()};
        int out[4];
        for (int i = 0; i < 4; ++i)
            out[i] = std::clamp(static_cast<int>(std::lround(in[i] * mul[i] + add[i])), 0, 255);
        return QColor(out[0], out[1], out[2], out[3]);
    }
};

// One fill as the file gives it. type is the raw code that decides which other fields count: 0x00
// uses colour, 0x10 to 0x13 the gradient fields, 0x40 to 0x43 the bitmap id. matrix maps the
// gradient's or picture's own space into the shape's coordinates. The bitmap id is looked up when
// the shape is drawn.
struct FillStyle {
    int type = 0;
    QColor colour;
    QGradientStops stops;
    int spread = 0;
    double focal = 0;
    QTransform matrix;
    int bitmap = 0;
};

// The width is in twips, so the default of 20 is one pixel.
struct LineStyle {
    double width = 20;
    QColor colour;
};

// Points are absolute within the shape, in twips; control matters only when curved is set.
struct Edge {
    QPoint from, control, to;
    bool curved = false;
};

// The styles a shape's records name until new styles replace them, and the outlines drawn with them.
struct StyleGroup {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<QPainterPath> fillPaths;   // by fill style
    std::vector<QPainterPath> linePaths;   // by line style
};

// One entry of a display list: what stands at a depth and how. Character 0 means nothing has been
// placed, and a clipDepth above 0 turns the entry into a mask.
struct Placed {
    int character = 0;
    QTransform matrix;
    ColourTransform colour;
    int clipDepth = 0;
    int placedFrame = 0;   // the frame of the timeline the character came in on
    int ratio = -1;        // a video's frame to show
};

using DisplayList = std::map<int, Placed>;

struct ButtonPart {
    int character = 0;
    int depth = 0;
    QTransform matrix;
    ColourTransform colour;
};

// A definition that display lists refer to by id. kind tells which members are filled: groups for
// a shape, picture for a picture, parts for a button, frames for a sprite, and the video members
// for a video.
struct Character {
    enum Kind { Shape, Picture, Button, Sprite, Video } kind = Shape;
    // A video: its size in pixels and its frames by number.
    QSize videoSize;
    std::map<int, QByteArray> videoFrames;
    std::vector<StyleGroup> groups;
    QImage picture;
    std::vector<ButtonPart> parts;
    std::vector<DisplayList> frames;
};

// Reads a byte-aligned matrix whose scale and skew pairs are optional, each behind a flag bit;
// missing pairs keep the identity's values. The fractions are 16.16 fixed point, so 98304 reads as
// 1.5, while the translation is in whole twips. The file stores both scales first and the skews
// after them, which is why a and d are read before b and c.
QTransform ReadMatrix(BitReader& r)
{
    r.Align();
    double a = 1, d = 1, b = 0, c = 0;
    if (r.Bits(1)) {
        const int n = static_cast<int>(r.Bits(5));
        a = r.Signed(n) / 65536.0;
        d = r.Signed(n) / 65536.0;
    }
    if (r.Bits(1)) {
        const int n = static_cast<int>(r.Bits(5));
        b = r.Signed(n) / 65536.0;
        c = r.Signed(n) / 65536.0;
    }
    const int n = static_cast<int>(r.Bits(5));
    const double tx = r.Signed(n);
    const double ty = r.Signed(n);
    r.Align();
    return QTransform(a, b, c, d, tx, ty);
}

// The flag for the terms comes first in the file, but the factors' values come before the terms'
// values, so the two blocks below must keep this order. Factors are 8.8 fixed point: 128 reads as
// 0.5. Without alpha, the fourth channel keeps factor 1 and term 0.
ColourTransform ReadColourTransform(BitReader& r, bool withAlpha)
{
    r.Align();
    ColourTransform t;
    const bool hasAdd = r.Bits(1);
    const bool hasMul = r.Bits(1);
    const int n = static_cast<int>(r.Bits(4));
    const int channels = withAlpha ? 4 : 3;
    if (hasMul) {
        for (int i = 0; i < channels; ++i)
            t.mul[i] = r.Signed(n) / 256.0;
    }
    if (hasAdd) {
        for (int i = 0; i < channels; ++i)
            t.add[i] = r.Signed(n);
    }
    r.Align();
    return t;
}

QColor ReadColour(BitReader& r, bool withAlpha)
{
    // Separate declarators are evaluated from left to right; reading inside the constructor's
    // argument list would leave the channel order open.
    const int red = r.U8(), green = r.U8(), blue = r.U8();
    return QColor(red, green, blue, withAlpha ? r.U8() : 255);
}

// Splits a byte range into tags without copying their bodies: a tag holds an offset into data.
// Reading stops at the end tag or at the first tag that does not fit, and the tags found before it
// are kept.
std::vector<SWFTag> ReadTags(const QByteArray& data, int begin, int end)
{
    std::vector<SWFTag> tags;
    int pos = begin;
    while (end - pos >= 2) {
        BitReader t(data, pos, end);
        SWFTag tag;
        const int header = t.U16();
        // The code sits above a six-bit length: header 0x0243 gives code 9 and length 3.
        tag.code = header >> 6;
        tag.length = header & 0x3F;
        // Length 63 is a marker for a 32-bit length that follows. It is compared with end while
        // still unsigned, so the cast to int cannot turn it negative.
        if (tag.length == 0x3F) {
            const std::uint32_t length = t.U32();
            if (t.Overrun() || length > static_cast<std::uint32_t>(end))
                break;
            tag.length = static_cast<int>(length);
        }
        tag.offset = t.Position();
        // Subtracting instead of adding the length to the offset keeps the comparison from
        // overflowing.
        if (tag.length > end - tag.offset)
            break;
        if (tag.code == SWF::TagEnd)
            break;
        tags.push_back(tag);
        pos = tag.offset + tag.length;
    }
    return tags;
}

// Expands into a buffer of exactly the expected size and reports failure unless it was filled. The
// buffer starts uninitialised, so out must not be used when this returns false.
bool InflatePicture(const char* data, qsizetype size, qsizetype expected, QByteArray& out)
{
    out = QByteArray(expected, Qt::Uninitialized);
    uLongf produced = static_cast<uLongf>(expected);
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &produced, reinterpret_cast<const Bytef*>(data),
                                  static_cast<uLong>(size));
    // A body longer than the picture needs is cut short by zlib: what the picture needs is all that counts.
    return (status == Z_OK || status == Z_BUF_ERROR) && static_cast<qsizetype>(produced) == expected;
}

// A lossless picture: 32-bit (alpha or not) or colour-mapped.
bool ReadPicture(const QByteArray& data, const SWFTag& tag, bool withAlpha, int& id, QImage& image)
{
    BitReader r(data, tag.offset, tag.offset + tag.length);
    id = r.U16();
    const int format = r.U8();
    const int width = r.U16();
    const int height = r.U16();
    // The product is taken in 64 bits, and the limit is applied before memory is reserved for the
    // pixels.
    if (r.Overrun() || width <= 0 || height <= 0 || qint64(width) * height > kMaxPicturePixels)
        return false;
    // Format 3 has a colour table, its size stored less one so that a byte can express 256
    // entries; format 5 has 32-bit pixels and no table.
    int tableSize = 0;
    if (format == 3)
        tableSize = r.U8() + 1;
    else if (format != 5)
        return false;
    // Bytes read before the compressed body: 7 for format 5, and 8 for format 3 with its table
    // size.
    const int head = r.Position() - tag.offset;
    const int entry = withAlpha ? 4 : 3;
    // Rows of colour indices are padded to a multiple of four bytes: a width of 5 occupies 8. Rows
    // of 32-bit pixels need no padding.
    const qsizetype rowBytes = format == 5 ? qsizetype(width) * 4 : (width + 3) / 4 * 4;
    const qsizetype expected = qsizetype(tableSize) * entry + rowBytes * height;
    QByteArray pixels;
    if (!InflatePicture(data.constData() + tag.offset + head, tag.length - head, expected, pixels))
        return false;
    image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.constData());
    std::vector<QRgb> table;
    for (int i = 0; i < tableSize; ++i) {
        const unsigned char* e = bytes + i * entry;
        const int a = withAlpha ? e[3] : 255;
        // Mapped colours are stored as they are; premultiplied here to match 32-bit pictures.
        table.push_back(qPremultiply(qRgba(e[0], e[1], e[2], a)));
    }
    const unsigned char* rows = bytes + qsizetype(tableSize) * entry;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const unsigned char* row = rows + rowBytes * y;
        for (int x = 0; x < width; ++x) {
            if (format == 3) {
                const int index = row[x];
                // An index beyond the table gives a transparent pixel instead of reading outside
                // it.
                line[x] = index < tableSize ? table[static_cast<size_t>(index)] : 0;
                continue;
            }
            // The bytes of a pixel are alpha, red, green, blue; without alpha the first one is
            // ignored.
            const unsigned char* p = row + x * 4;
            const int a = withAlpha ? p[0] : 255;
            // Premultiplied already; a channel above its alpha would overflow when drawn.
            line[x] = qRgba(std::min<int>(p[1], a), std::min<int>(p[2], a), std::min<int>(p[3], a), a);
        }
    }
    return true;
}

// Reads the fill styles and then the line styles into group. False means that the position in the
// record is no longer known, or that the data ran out, and the caller then drops the shape.
bool ReadStyles(BitReader& r, int shapeTag, StyleGroup& group)
{
    const bool alpha = shapeTag == SWF::TagDefineShape3;
    int fills = r.U8();
    // A count of 255 announces a 16-bit count, except in the oldest shape tag, where it is the
    // count itself.
    if (fills == 0xFF && shapeTag != TagDefineShape)
        fills = r.U16();
    // The overrun test matters because the zeros read past the end would pass as solid fills, up
    // to 65535 of them.
    for (int i = 0; i < fills && !r.Overrun(); ++i) {
        FillStyle f;
        f.type = r.U8();
        if (f.type == 0x00) {
            f.colour = ReadColour(r, alpha);
        } else if (f.type == 0x10 || f.type == 0x12 || f.type == 0x13) {
            f.matrix = ReadMatrix(r);
            f.spread = static_cast<int>(r.Bits(2));
            r.Bits(2);
            const int count = static_cast<int>(r.Bits(4));
            for (int k = 0; k < count; ++k) {
                // The position is read in its own statement since its byte precedes the colour.
                const double ratio = r.U8() / 255.0;
                f.stops.append({ratio, ReadColour(r, alpha)});
            }
            if (f.type == 0x13)
                f.focal = static_cast<qint16>(r.U16()) / 256.0;
        } else if (f.type >= 0x40 && f.type <= 0x43) {
            f.bitmap = r.U16();
            f.matrix = ReadMatrix(r);
        } else {
            // The length of an unknown style cannot be told, so nothing after it could be read
            // correctly.
            return false;
        }
        group.fills.push_back(std::move(f));
    }
    int lines = r.U8();
    if (lines == 0xFF)
        lines = r.U16();
    for (int i = 0; i < lines && !r.Overrun(); ++i) {
        LineStyle l;
        l.width = r.U16();
        l.colour = ReadColour(r, alpha);
        group.lines.push_back(l);
    }
    return !r.Overrun();
}

// Joins the edges that carry one fill into closed outlines: each edge is turned so that the fill lies on the
// same side, and each outline goes on from the edge that starts where the last one ended.
QPainterPath JoinFillEdges(std::vector<Edge> edges)
{
    QPainterPath path;
    // With the even-odd rule an outline inside another cuts a hole, whichever way the two run.
    path.setFillRule(Qt::OddEvenFill);
    // Edge indices by start point. Several edges may start at one point where outlines touch,
    // hence the multimap; the used flags decide which of them are still free.
    std::multimap<std::pair<int, int>, size_t> byStart;
    for (size_t i = 0; i < edges.size(); ++i)
        byStart.emplace(std::make_pair(edges[i].from.x(), edges[i].from.y()), i);
    std::vector<bool> used(edges.size(), false);
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first])
            continue;
        size_t e = first;
        path.moveTo(edges[e].from);
        while (true) {
            used[e] = true;
            const Edge& edge = edges[e];
            if (edge.curved)
                path.quadTo(edge.control, edge.to);
            else
                path.lineTo(edge.to);
            // Back at the start, the outline is complete. For a square, the edges from (0,0),
            // (20,0), (20,20) and (0,20) are found in that order however they were stored.
            if (edge.to == edges[first].from)
                break;
            size_t next = edges.size();
            const auto range = byStart.equal_range(std::make_pair(edge.to.x(), edge.to.y()));
            for (auto it = range.first; it != range.second; ++it) {
                if (!used[it->second]) {
                    next = it->second;
                    break;
                }
            }
            // No free edge goes on from here: the outline is left short, and closeSubpath joins
            // its last point to the first.
            if (next == edges.size())
                break;
            e = next;
        }
        path.closeSubpath();
    }
    return path;
}

// Turns a shape's records into paths. A pen position and three selections (two fills and a line)
// carry over from record to record; an edge is added to the lists of the styles selected when it
// is read. False comes only from styles that cannot be read; data that ends among the edges keeps
// what was read so far.
bool ReadShape(const QByteArray& data, const SWFTag& tag, int& id, Character& shape)
{
    BitReader r(data, tag.offset, tag.offset + tag.length);
    id = r.U16();
    const int bits = static_cast<int>(r.Bits(5));
    // Read just to step over the four values; the result is dropped, so it does not matter that
    // they may exceed 32 bits together.
    r.Bits(bits * 4);   // bounds
    r.Align();
    shape.kind = Character::Shape;
    StyleGroup group;
    if (!ReadStyles(r, tag.code, group))
        return false;
    int fillBits = static_cast<int>(r.Bits(4));
    int lineBits = static_cast<int>(r.Bits(4));
    std::vector<std::vector<Edge>> fillEdges(group.fills.size());
    std::vector<std::vector<Edge>> lineEdges(group.lines.size());
    // Turns the collected edges into paths, one per style and in the order of the styles, since
    // DrawShape pairs paths and styles by index. The edge lists are moved from or left filled, so
    // they must be assigned anew before another group starts.
    const auto finishGroup = [&] {
        for (auto& edges : fillEdges)
            group.fillPaths.push_back(JoinFillEdges(std::move(edges)));
        for (const auto& edges : lineEdges) {
            QPainterPath path;
            // A position that no real edge is expected to start from, so the first edge begins
            // with a moveTo. Later edges begin a new stroke only where the pen has jumped, which
            // keeps the joins between connected edges.
            QPoint at(INT_MIN, INT_MIN);
            for (const Edge& e : edges) {
                if (e.from != at)
                    path.moveTo(e.from);
                if (e.curved)
                    path.quadTo(e.control, e.to);
                else
                    path.lineTo(e.to);
                at = e.to;
            }
            group.linePaths.push_back(path);
        }
        shape.groups.push_back(std::move(group));
        group = StyleGroup();
    };
    int fill0 = 0, fill1 = 0, line = 0;
    QPoint pen(0, 0);
    while (!r.Overrun()) {
        // A clear first bit marks a change of pen or styles, and five zero flags after it end the
        // shape. A set bit marks an edge.
        if (r.Bits(1) == 0) {
            const int flags = static_cast<int>(r.Bits(5));
            if (flags == 0)
                break;
            // The new position is absolute within the shape, not relative to the pen.
            if (flags & 0x01) {
                const int n = static_cast<int>(r.Bits(5));
                const int x = r.Signed(n);
                const int y = r.Signed(n);
                pen = QPoint(x, y);
            }
            if (flags & 0x02)
                fill0 = static_cast<int>(r.Bits(fillBits));
            if (flags & 0x04)
                fill1 = static_cast<int>(r.Bits(fillBits));
            if (flags & 0x08)
                line = static_cast<int>(r.Bits(lineBits));
            // New styles close the current group. The selections in force, including those just
            // read from this record, index the new lists from here on, and the bit widths for
            // later selections are read again.
            if (flags & 0x10) {
                finishGroup();
                if (!ReadStyles(r, tag.code, group))
                    return false;
                fillEdges.assign(group.fills.size(), {});
                lineEdges.assign(group.lines.size(), {});
                fillBits = static_cast<int>(r.Bits(4));
                lineBits = static_cast<int>(r.Bits(4));
            }
            continue;
        }
        Edge edge;
        edge.from = pen;
        const bool straight = r.Bits(1);
        // The stored width is two less than the real one: 3 means 5 bits, for deltas from -16 to
        // 15.
        const int n = static_cast<int>(r.Bits(4)) + 2;
        if (straight) {
            int dx = 0, dy = 0;
            // A set bit means both deltas follow. Otherwise a second bit picks a vertical line
            // when set and a horizontal one when clear, with a single delta.
            if (r.Bits(1)) {
                dx = r.Signed(n);
                dy = r.Signed(n);
            } else if (r.Bits(1)) {
                dy = r.Signed(n);
            } else {
                dx = r.Signed(n);
            }
            edge.to = pen + QPoint(dx, dy);
        } else {
            // The end point is relative to the control point, not to the pen. From (0,0), the
            // deltas 10,0 and 0,10 give control (10,0) and end (10,10).
            const int cdx = r.Signed(n), cdy = r.Signed(n), adx = r.Signed(n), ady = r.Signed(n);
            edge.curved = true;
            edge.control = pen + QPoint(cdx, cdy);
            edge.to = edge.control + QPoint(adx, ady);
        }
        pen = edge.to;
        // Selections count from one, with zero for none; a number beyond the list is ignored.
        // fill1 takes the edge as drawn.
        if (fill1 > 0 && fill1 <= static_cast<int>(fillEdges.size()))
            fillEdges[static_cast<size_t>(fill1 - 1)].push_back(edge);
        // fill0 lies on the other side of the edge, so it gets the edge reversed. A border between
        // two fills thus goes to both, and JoinFillEdges sees each fill on the same side
        // throughout.
        if (fill0 > 0 && fill0 <= static_cast<int>(fillEdges.size()))
            fillEdges[static_cast<size_t>(fill0 - 1)].push_back({edge.to, edge.control, edge.from, edge.curved});
        if (line > 0 && line <= static_cast<int>(lineEdges.size()))
            lineEdges[static_cast<size_t>(line - 1)].push_back(edge);
    }
    // The last group has no style change after it to close it.
    finishGroup();
    return true;
}

bool ReadButton(const QByteArray& data, const SWFTag& tag, int& id, Character& button)
{
    BitReader r(data, tag.offset, tag.offset + tag.length);
    id = r.U16();
    const bool second = tag.code == SWF::TagDefineButton2;
    // The later button tag has a flags byte and a 16-bit offset before its parts; both are stepped
    // over.
    if (second) {
        r.U8();
        r.U16();
    }
    button.kind = Character::Button;
    while (!r.Overrun()) {
        const int flags = r.U8();
        if (flags == 0)
            break;
        ButtonPart part;
        part.character = r.U16();
        part.depth = r.U16();
        part.matrix = ReadMatrix(r);
        if (second)
            part.colour = ReadColourTransform(r, true);
        if (flags & 0x10) {
            // Filters are not drawn: their list is stepped over when it is empty only.
            if (r.U8() != 0)
                break;
        }
        // One more byte belongs to the record; it is consumed so that the next record starts in
        // the right place.
        if (flags & 0x20)
            r.U8();
        // The button shows its normal state: scripts and other states are never acted on.
        if (flags & 0x01)
            button.parts.push_back(part);
    }
    // DrawCharacter and Outline take parts in list order, so lower depths must come first. A
    // stable sort keeps parts of equal depth in file order.
    std::stable_sort(button.parts.begin(), button.parts.end(),
                     [](const ButtonPart& a, const ButtonPart& b) { return a.depth < b.depth; });
    return true;
}

// Runs a timeline's control tags into the display list each shown frame leaves.
void PlayTimeline(const QByteArray& data, const std::vector<SWFTag>& tags, std::vector<DisplayList>& frames,
                  const std::function<void(const SWFTag&)>& definition)
{
    // The list carries over from frame to frame: tags change it, and ShowFrame stores a copy, so
    // later changes leave earlier frames alone. This lets RenderFrame draw a frame without
    // replaying those before it. Tags after the last ShowFrame have no effect on the frames.
    DisplayList list;
    for (const SWFTag& tag : tags) {
        BitReader r(data, tag.offset, tag.offset + tag.length);
        // The number of frames already shown is the zero-based index of the frame being built.
        const int now = static_cast<int>(frames.size());
        switch (tag.code) {
        case SWF::TagShowFrame:
            frames.push_back(list);
            break;
        case TagPlaceObject: {
            Placed p;
            p.character = r.U16();
            const int depth = r.U16();
            p.matrix = ReadMatrix(r);
            // The colour transform is optional and has no flag: it is there if the tag has bytes
            // left.
            if (r.Position() < tag.offset + tag.length)
                p.colour = ReadColourTransform(r, false);
            p.placedFrame = now;
            list[depth] = p;
            break;
        }
        case SWF::TagPlaceObject2: {
            const int flags = r.U8();
            const int depth = r.U16();
            const bool move = flags & 0x01;
            auto found = list.find(depth);
            // A move starts from what stands at the depth, so that fields the flags leave out keep
            // their values. Without a move, or with an empty depth, the entry starts from
            // defaults.
            Placed p = move && found != list.end() ? found->second : Placed();
            if (flags & 0x02) {
                const int character = r.U16();
                // A new character starts its own timeline at this frame; a move that names the
                // same character lets it play on.
                if (character != p.character || !move)
                    p.placedFrame = now;
                p.character = character;
            }
            if (flags & 0x04)
                p.matrix = ReadMatrix(r);
            if (flags & 0x08)
                p.colour = ReadColourTransform(r, true);
            if (flags & 0x10)
                p.ratio = r.U16();
            // A name follows as a zero-terminated string. It is not kept, but must be passed over
            // to reach the clip depth.
            if (flags & 0x20) {
                while (!r.Overrun() && r.U8() != 0) {
                }
            }
            if (flags & 0x40)
                p.clipDepth = r.U16();
            // Leaves the list untouched when the tag is cut short or no character is known, as for
            // a move of an empty depth that names none.
            if (r.Overrun() || p.character == 0)
                break;
            list[depth] = p;
            break;
        }
        case TagRemoveObject:
            // The character id comes first and is dropped; the depth alone identifies the entry.
            r.U16();
            list.erase(r.U16());
            break;
        case SWF::TagRemoveObject2:
            list.erase(r.U16());
            break;
        default:
            // Sprites pass no callback, so definitions and other tags inside them are skipped.
            if (definition)
                definition(tag);
            break;
        }
    }
}

} // namespace playerdetail

using namespace playerdetail;

struct CSWFPlayer::Data {
    SWFMovie movie;
    bool hasBackground = false;
    QColor background;
    std::map<int, Character> characters;
    std::vector<DisplayList> frames;

    void Define(const SWFTag& tag);
    void DrawList(QPainter& painter, const DisplayList& list, int frame, const QTransform& base,
                  const ColourTransform& colour, int nesting) const;
    void DrawCharacter(QPainter& painter, int id, const QTransform& transform, const ColourTransform& colour,
                       int localFrame, int nesting, int ratio = -1) const;
    void DrawVideo(QPainter& painter, int id, const Character& video, const QTransform& transform, int ratio) const;
    // Decoded video frames, by stream and frame number.
    mutable std::map<std::pair<int, int>, QImage> videoPictures;
    void DrawShape(QPainter& painter, const Character& shape, const QTransform& transform,
                   const ColourTransform& colour) const;
    QPainterPath Outline(int id, const QTransform& transform, int localFrame, int nesting) const;
};

// Decodes one definition tag into characters, or into the background or a video's frames. A
// definition that fails to read returns early and registers nothing, so later uses of its id draw
// nothing unless another tag defines it.
void CSWFPlayer::Data::Define(const SWFTag& tag)
{
    const QByteArray& data = movie.data;
    int id = 0;
    Character character;
    switch (tag.code) {
    case TagDefineShape:
    case TagDefineShape2:
    case SWF::TagDefineShape3:
        if (!ReadShape(data, tag, id, character))
            return;
        break;
    case TagDefineBitsLossless:
    case SWF::TagDefineBitsLossless2:
        character.kind = Character::Picture;
        if (!ReadPicture(data, tag, tag.code == SWF::TagDefineBitsLossless2, id, character.picture))
            return;
        break;
    case TagDefineButton:
    case SWF::TagDefineButton2:
        if (!ReadButton(data, tag, id, character))
            return;
        break;
    case TagDefineSprite: {
        BitReader r(data, tag.offset, tag.offset + tag.length);
        id = r.U16();
        // The declared frame count is ignored: the ShowFrame tags decide. The inner tags start
        // after these four bytes, and a tag shorter than that yields none.
        r.U16();
        character.kind = Character::Sprite;
        PlayTimeline(data, ReadTags(data, tag.offset + 4, tag.offset + tag.length), character.frames, {});
        break;
    }
    case SWF::TagSetBackgroundColor: {
        BitReader r(data, tag.offset, tag.offset + tag.length);
        background = ReadColour(r, false);
        hasBackground = !r.Overrun();
        return;
    }
    case SWF::TagDefineVideoStream: {
        BitReader r(data, tag.offset, tag.offset + tag.length);
        id = r.U16();
        r.U16();
        const int w = r.U16();
        const int h = r.U16();
        if (r.Overrun() || w <= 0 || h <= 0 || w > SWF::kMaxFramePixels || h > SWF::kMaxFramePixels)
            return;
        character.kind = Character::Video;
        character.videoSize = QSize(w, h);
        break;
    }
    case SWF::TagVideoFrame: {
        BitReader r(data, tag.offset, tag.offset + tag.length);
        const int stream = r.U16();
        const int number = r.U16();
        // A frame belongs to a stream defined earlier in the file; frames for an unknown id are
        // dropped. A repeated frame number replaces the earlier data.
        const auto found = characters.find(stream);
        if (r.Overrun() || found == characters.end() || found->second.kind != Character::Video)
            return;
        found->second.videoFrames[number] = data.mid(tag.offset + 4, tag.length - 4);
        return;
    }
    default:
        return;
    }
    // Id 0 stands for no character in the display lists, so it is not stored. Defining an id again
    // replaces the earlier character.
    if (id != 0)
        characters[id] = std::move(character);
}

// Draws the groups in order, within a group the fills first and its lines over them. The transform
// given is complete, so it replaces the painter's own; save and restore keep the changes of
// opacity, hints and transform from the caller.
void CSWFPlayer::Data::DrawShape(QPainter& painter, const Character& shape, const QTransform& transform,
                                 const ColourTransform& colour) const
{
    const bool alphaOnly = colour.IsAlphaOnly();
    // When the opacity carries the whole transform, the colours must stay as they are, or the
    // alpha would be applied twice.
    const ColourTransform applied = alphaOnly ? ColourTransform() : colour;
    painter.save();
    if (alphaOnly)
        painter.setOpacity(painter.opacity() * std::clamp(colour.mul[3], 0.0, 1.0));
    painter.setTransform(transform);
    for (const StyleGroup& group : shape.groups) {
        for (size_t i = 0; i < group.fills.size() && i < group.fillPaths.size(); ++i) {
            const FillStyle& fill = group.fills[i];
            const QPainterPath& path = group.fillPaths[i];
            if (path.isEmpty())
                continue;
            painter.setPen(Qt::NoPen);
            if (fill.type == 0x00) {
                painter.setBrush(applied.Apply(fill.colour));
            } else if (fill.type >= 0x10 && fill.type <= 0x13) {
                QGradientStops stops;
                for (const auto& stop : fill.stops)
                    stops.append({stop.first, applied.Apply(stop.second)});
                // Gradients are defined on a fixed square from -16384 to 16384 about the origin,
                // and the fill's matrix brings that square into the shape. The focal point moves
                // along the x axis as a fraction of the radius: 0.5 puts it at 8192.
                QGradient gradient = fill.type == 0x10 ? QGradient(QLinearGradient(-16384, 0, 16384, 0))
                                                       : QGradient(QRadialGradient(QPointF(0, 0), 16384,
                                                                                   QPointF(16384 * fill.focal, 0)));
                gradient.setStops(stops);
                gradient.setSpread(fill.spread == 1 ? QGradient::ReflectSpread
                                                    : fill.spread == 2 ? QGradient::RepeatSpread : QGradient::PadSpread);
                QBrush brush(gradient);
                brush.setTransform(fill.matrix);
                painter.setBrush(brush);
            } else {
                const auto found = characters.find(fill.bitmap);
                if (found == characters.end() || found->second.kind != Character::Picture)
                    continue;
                QImage picture = found->second.picture;
                if (!applied.IsIdentity()) {
                    // Apply works on colours that are not premultiplied, hence the conversion. It
                    // changes this local image and leaves the stored picture as it was for other
                    // uses.
                    picture = picture.convertToFormat(QImage::Format_ARGB32);
                    for (int y = 0; y < picture.height(); ++y) {
                        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                        for (int x = 0; x < picture.width(); ++x)
                            line[x] = applied.Apply(QColor::fromRgba(line[x])).rgba();
                    }
                }
                // Types 0x40 and 0x41 are smoothed, 0x42 and 0x43 are not.
                const bool smooth = fill.type == 0x40 || fill.type == 0x41;
                painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
                // Types 0x41 and 0x43 show the picture once, clipped to the outline, whereas the
                // other two repeat it as a texture brush. The clip is set before the transform
                // changes, because the outline is in shape coordinates and the picture in its own.
                if (fill.type == 0x41 || fill.type == 0x43) {
                    painter.save();
                    painter.setClipPath(path, Qt::IntersectClip);
                    painter.setTransform(fill.matrix * transform);
                    painter.drawImage(QPointF(0, 0), picture);
                    painter.restore();
                    continue;
                }
                QBrush brush(picture);
                brush.setTransform(fill.matrix);
                painter.setBrush(brush);
            }
            painter.drawPath(path);
        }
        // Without this, the last fill's brush would also fill the line paths.
        painter.setBrush(Qt::NoBrush);
        for (size_t i = 0; i < group.lines.size() && i < group.linePaths.size(); ++i) {
            if (group.linePaths[i].isEmpty())
                continue;
            // Qt draws a pen of width 0 one pixel wide at any scale; at least 1 twip keeps thin
            // lines scaling with the shape.
            QPen pen(applied.Apply(group.lines[i].colour), std::max(group.lines[i].width, 1.0));
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawPath(group.linePaths[i]);
        }
    }
    painter.restore();
}

// Collects the filled areas of a character, already mapped by transform, for use as a mask. It
// follows buttons and sprites as DrawCharacter does, but leaves out line styles and colours. An
// unknown id or too deep a nesting gives an empty path.
QPainterPath CSWFPlayer::Data::Outline(int id, const QTransform& transform, int localFrame, int nesting) const
{
    QPainterPath outline;
    const auto found = characters.find(id);
    if (found == characters.end() || nesting > kMaxNesting)
        return outline;
    const Character& c = found->second;
    // With the winding rule, overlapping parts that run the same way add up instead of cancelling
    // out as under even-odd.
    outline.setFillRule(Qt::WindingFill);
    switch (c.kind) {
    case Character::Shape:
        for (const StyleGroup& group : c.groups) {
            for (const QPainterPath& path : group.fillPaths)
                outline.addPath(transform.map(path));
        }
        break;
    case Character::Button:
        for (const ButtonPart& part : c.parts)
            outline.addPath(Outline(part.character, part.matrix * transform, 0, nesting + 1));
        break;
    case Character::Sprite:
        if (!c.frames.empty()) {
            const DisplayList& list = c.frames[static_cast<size_t>(localFrame) % c.frames.size()];
            for (const auto& [depth, placed] : list)
                outline.addPath(Outline(placed.character, placed.matrix * transform, localFrame - placed.placedFrame, nesting + 1));
        }
        break;
    case Character::Picture:
        break;
    }
    return outline;
}

void CSWFPlayer::Data::DrawCharacter(QPainter& painter, int id, const QTransform& transform,
                                     const ColourTransform& colour, int localFrame, int nesting, int ratio) const
{
    const auto found = characters.find(id);
    // The depth limit also ends the recursion when a sprite places itself, directly or through
    // others.
    if (found == characters.end() || nesting > kMaxNesting)
        return;
    const Character& c = found->second;
    switch (c.kind) {
    case Character::Shape:
        DrawShape(painter, c, transform, colour);
        break;
    case Character::Button:
        // Qt applies the left matrix first, so a part goes through its own matrix and then the
        // button's. The colours combine in the same order.
        for (const ButtonPart& part : c.parts)
            DrawCharacter(painter, part.character, part.matrix * transform, part.colour.Then(colour), 0, nesting + 1);
        break;
    case Character::Sprite:
        if (!c.frames.empty()) {
            // Sprites loop on their own frame count: with 3 frames, local frame 7 shows frame 1.
            // The wrapped number is passed on, so sprites placed inside start over when this one
            // does.
            const int frame = std::max(localFrame, 0) % static_cast<int>(c.frames.size());
            DrawList(painter, c.frames[static_cast<size_t>(frame)], frame, transform, colour, nesting + 1);
        }
        break;
    case Character::Video:
        DrawVideo(painter, id, c, transform, ratio);
        break;
    case Character::Picture:
        break;
    }
}

// One decoder serves every player. As a local static it is constructed at first use, and it is
// empty until SetVideoFrameDecoder installs one, in which case videos are not drawn.
static CSWFPlayer::VideoFrameDecoder& InstalledVideoDecoder()
{
    static CSWFPlayer::VideoFrameDecoder decoder;
    return decoder;
}

void CSWFPlayer::Data::DrawVideo(QPainter& painter, int id, const Character& video, const QTransform& transform,
                                 int ratio) const
{
    const CSWFPlayer::VideoFrameDecoder& decode = InstalledVideoDecoder();
    if (!decode || video.videoFrames.empty())
        return;
    // The frame placed, or the last one before it.
    auto frame = video.videoFrames.upper_bound(ratio < 0 ? 0 : ratio);
    if (frame == video.videoFrames.begin())
        return;
    // upper_bound gives the first frame after the wanted one, so one step back is the frame to
    // show: with frames 0, 3 and 6 and ratio 5 it finds 6 and steps back to 3.
    --frame;
    const std::pair<int, int> key(id, frame->first);
    auto picture = videoPictures.find(key);
    // The decoder's result is kept even when it is a null image, so a frame that fails to decode
    // is not tried again on later draws.
    if (picture == videoPictures.end())
        picture = videoPictures.emplace(key, decode(frame->second)).first;
    if (picture->second.isNull())
        return;
    painter.save();
    painter.setTransform(transform);
    // The transform expects twips, so the size in pixels is scaled up: a width of 320 becomes
    // 6400.
    painter.drawImage(QRectF(0, 0, video.videoSize.width() * SWF::kTwipsPerPixel, video.videoSize.height() * SWF::kTwipsPerPixel),
                      picture->second);
    painter.restore();
}

void CSWFPlayer::Data::DrawList(QPainter& painter, const DisplayList& list, int frame, const QTransform& base,
                                const ColourTransform& colour, int nesting) const
{
    // Masks clip the depths up to their clip depth.
    std::vector<std::pair<int, QPainterPath>> masks;
    // The map is ordered by depth, so lower depths are drawn first and higher ones cover them.
    for (const auto& [depth, placed] : list) {
        // A mask at depth 5 with clip depth 8 clips depths 6 to 8 and is dropped when 9 is
        // reached.
        while (!masks.empty() && masks.back().first < depth)
            masks.pop_back();
        const QTransform transform = placed.matrix * base;
        // Counted from the frame the character came in on, so a sprite placed at frame 10 shows
        // its own frame 2 at frame 12.
        const int localFrame = frame - placed.placedFrame;
        // A mask is not drawn itself; its outline is kept for the entries above it.
        if (placed.clipDepth > 0) {
            masks.emplace_back(placed.clipDepth, Outline(placed.character, transform, localFrame, nesting));
            continue;
        }
        painter.save();
        if (!masks.empty()) {
            // The outlines are already in image coordinates, so they must be set under the
            // identity transform. Several masks intersect, and the restore below removes the clip
            // before the next entry.
            painter.setTransform(QTransform());
            for (const auto& mask : masks)
                painter.setClipPath(mask.second, Qt::IntersectClip);
        }
        DrawCharacter(painter, placed.character, transform, placed.colour.Then(colour), localFrame, nesting, placed.ratio);
        painter.restore();
    }
}

// Takes effect for all players, but frames already decoded in an open movie stay in its cache.
void CSWFPlayer::SetVideoFrameDecoder(VideoFrameDecoder decoder)
{
    InstalledVideoDecoder() = std::move(decoder);
}

CSWFPlayer::CSWFPlayer() = default;
CSWFPlayer::~CSWFPlayer() = default;

CSWFReader::Error CSWFPlayer::Open(const QByteArray& file)
{
    // The old movie is dropped first, so a failed open leaves the player closed. The new one is
    // built aside and taken over once it has at least one frame.
    m_data.reset();
    auto data = std::make_unique<Data>();
    const CSWFReader::Error error = CSWFReader::Read(file, data->movie);
    if (error != CSWFReader::Error::None)
        return error;
    Data* d = data.get();
    // Definitions are handled in file order along with the control tags, so a video stream is
    // known before its frames arrive.
    PlayTimeline(d->movie.data, d->movie.tags, d->frames, [d](const SWFTag& tag) { d->Define(tag); });
    if (d->frames.empty())
        return CSWFReader::Error::NoFrames;
    m_data = std::move(data);
    return CSWFReader::Error::None;
}

CSWFReader::Error CSWFPlayer::OpenFile(const QString& path)
{
    m_data.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CSWFReader::Error::Truncated;
    // Checked before readAll, so that an oversized file is not loaded into memory.
    if (file.size() > SWF::kMaxBodyBytes)
        return CSWFReader::Error::TooLarge;
    return Open(file.readAll());
}

bool CSWFPlayer::IsOpen() const
{
    return m_data != nullptr;
}

QSize CSWFPlayer::GetFrameSize() const
{
    return m_data ? QSize(m_data->movie.Width(), m_data->movie.Height()) : QSize();
}

double CSWFPlayer::GetFrameRate() const
{
    if (!m_data)
        return 0;
    // A movie with no usable rate plays at 24 frames a second, so callers can divide by the result
    // while a movie is open.
    return m_data->movie.frameRate > 0 ? m_data->movie.frameRate : 24.0;
}

int CSWFPlayer::GetFrameCount() const
{
    return m_data ? static_cast<int>(m_data->frames.size()) : 0;
}

SWFSoundTrack CSWFPlayer::GetSoundTrack() const
{
    return m_data ? ReadSoundTrack(m_data->movie) : SWFSoundTrack();
}

// Draws one frame from its stored list, so frames can be asked for in any order. False, with image
// untouched, when no movie is open, the frame is out of range or the movie has no area.
bool CSWFPlayer::RenderFrame(int frame, QImage& image) const
{
    if (!m_data || frame < 0 || frame >= GetFrameCount())
        return false;
    const QSize size = GetFrameSize();
    if (size.isEmpty())
        return false;
    // An image of the right size and format is reused, which spares an allocation when a caller
    // passes the same one for successive frames.
    if (image.size() != size || image.format() != QImage::Format_ARGB32_Premultiplied)
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(m_data->hasBackground ? m_data->background : QColor(Qt::transparent));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const CRect& twips = m_data->movie.frameTwips;
    const double scale = 1.0 / SWF::kTwipsPerPixel;
    // Moves the frame's corner to the origin and then divides by 20: with a left edge of -20
    // twips, x = 0 lands on pixel 1.
    const QTransform toPixels = QTransform::fromTranslate(-twips.left, -twips.top) * QTransform::fromScale(scale, scale);
    m_data->DrawList(painter, m_data->frames[static_cast<size_t>(frame)], frame, toPixels, ColourTransform(), 0);
    return true;
}

QImage CSWFPlayer::RenderFrame(int frame) const
{
    QImage image;
    if (!RenderFrame(frame, image))
        return {};
    return image;
}

} // namespace OrvexGDI
