/*
 * Turns a frame rectangle into a list of placed pieces first and draws from that list afterwards,
 * so the geometry can be worked out without a render target. One path builds corner and side
 * pieces from two pictures and draws each through a world transform that may turn or mirror it.
 * The other cuts one picture into corner and edge slices and hands them, with their places, to a
 * callback. The two DrawTiledFrameResource overloads are the ends of these paths.
 */
#include "platform/gdi/TiledFrame.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FrameParams.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

namespace {

// Adds one side's pieces, starting at x, y and running for length along the side. Stretched pieces
// fill the side, while repeated ones keep pieceSize and are set apart by equal gaps.
void LayOutTiledSide(std::vector<TiledFramePiece>& out, int type, LONG x, LONG y, LONG length, bool horizontal,
                     int angle, int width, int style, const CSize& pieceSize)
{
    const LONG w = width;
    const LONG cw = pieceSize.cx, ch = pieceSize.cy;
    if (style & kTiledFrameStretchSides) {
        int n = std::max<LONG>(1, w > 0 ? length / w : 1);
        LONG remaining = length;
        while (n > 0) {
            // Dividing what remains by the pieces left spreads the rounding: length 1000 at width
            // 300 gives 333, 333 and 334, and the last is then lengthened by the overlap to 338.
            LONG l = remaining / n;
            if (n == 1)
                l += kTiledFrameOverlap;
            const CRect place = horizontal ? CRect(x - kTiledFrameOverlap, y, x + l, y + ch)
                                           : CRect(x, y - kTiledFrameOverlap, x + cw, y + l);
            out.push_back({false, type, place, angle});
            (horizontal ? x : y) += l;
            --n;
            remaining -= l;
        }
        return;
    }
    // The division by 2 * w below needs a positive width.
    if (w <= 0)
        return;
    // Half the side at most is covered, so gaps are at least about as wide as pieces. Length 1000
    // at width 100 gives 5 pieces, a gap of 500 / 6 = 83 and a step of 183. A side shorter than
    // two widths gets no pieces.
    const LONG count = length / (2 * w);
    const LONG gap = (length - w * count) / (count + 1);
    const LONG step = w + gap;
    CRect place(x, y, x + cw, y + ch);
    if (horizontal)
        place.OffsetRect(gap, 0);
    else
        place.OffsetRect(0, gap);
    for (LONG i = 0; i < count; ++i) {
        out.push_back({false, type, place, angle});
        if (horizontal)
            place.OffsetRect(step, 0);
        else
            place.OffsetRect(0, step);
    }
}

} // namespace

// Corners are placed against the outer edge of the band, and sides span the inner rectangle's
// edges between them. The order of the pushes is the drawing order.
std::vector<TiledFramePiece> LayOutTiledFrame(const CRect& frame, int width, int style, const CSize& pieceSize)
{
    std::vector<TiledFramePiece> out;
    CRect o = frame;
    o.InflateRect(width, width);
    const LONG cw = std::min<LONG>(width, pieceSize.cx), ch = std::min<LONG>(width, pieceSize.cy);
    const bool mirror = style & kTiledFrameMirrorCorners;
    const bool rotate = style & kTiledFrameRotateCorners;
    // Type 0 is the model corner: mirroring flips type 1 across, type 2 down and type 3 both ways.
    // The swapped edges must stay swapped, since the reversed rectangle is what makes the
    // transform mirror the picture.
    const auto corner = [&](int type, CRect place, int angle) {
        if (mirror && (type == 1 || type == 3))
            std::swap(place.left, place.right);
        if (mirror && (type == 3 || type == 2))
            std::swap(place.top, place.bottom);
        out.push_back({true, type, place, rotate ? angle : 0});
    };
    corner(0, CRect(o.left, o.top, o.left + cw, o.top + ch), 0);
    corner(1, CRect(o.right - cw, o.top, o.right, o.top + ch), -9000);
    corner(3, CRect(o.right - cw, o.bottom - ch, o.right, o.bottom), 18000);
    corner(2, CRect(o.left, o.bottom - ch, o.left + cw, o.bottom), 9000);

    const bool rotateSides = style & kTiledFrameRotateSides;
    const CSize sideSize(cw, ch);
    if (!(style & kTiledFrameNoTopBottom)) {
        // Adding width undoes the inflation, so the side starts at frame.left and its length
        // equals the frame's width.
        const LONG x = o.left + width;
        const LONG length = o.right - width - x;
        LayOutTiledSide(out, 0, x, o.top, length, true, 0, width, style, sideSize);
        LayOutTiledSide(out, 1, x, o.bottom - width, length, true, rotateSides ? -18000 : 0, width, style, sideSize);
    }
    if (!(style & kTiledFrameNoLeftRight)) {
        const LONG y = o.top + width;
        const LONG length = o.bottom - width - y;
        LayOutTiledSide(out, 2, o.right - width, y, length, false, rotateSides ? -9000 : 0, width, style, sideSize);
        LayOutTiledSide(out, 3, o.left, y, length, false, rotateSides ? 9000 : 0, width, style, sideSize);
    }
    return out;
}

// The turn comes first, about the source's own middle, and the mapping onto place follows. In the
// other order the centre would be in the wrong coordinates.
O2DLtGeneral TiledFramePieceTransform(const TiledFramePiece& piece, const CRect& source)
{
    O2DLtGeneral t;
    if (piece.angle != 0)
        t = O2DLtGeneral(source.CenterPoint(), O2DLtRotate(piece.angle));
    t += O2DLtGeneral(piece.place, source);
    return t;
}

void DrawTiledFrameResource(IRenderTarget& target, const BitmapResource* corner, const BitmapResource* side,
                            const CRect& frame, int width, int style)
{
    // With a square piece size equal to width, the limits in the layout change nothing and corners
    // fill the whole band thickness.
    for (const TiledFramePiece& piece : LayOutTiledFrame(frame, width, style, CSize(width, width))) {
        const BitmapResource* resource = piece.corner ? corner : side;
        const CBitmap* bitmap = resource ? resource->GetBitmap() : nullptr;
        // Skipping before the push keeps each PushWorldTransform matched by its pop.
        if (!bitmap)
            continue;
        const CRect source(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
        target.PushWorldTransform(TiledFramePieceTransform(piece, source));
        target.DrawBitmapResource(resource, source, nullptr, 16);
        target.PopWorldTransform();
    }
}

namespace {

// Pieces along one side: the source strip repeated (or stretched) over [from, to) of the placing axis.
void LayOutPictureFrameSide(std::vector<PictureFrameSlice>& out, const CRect& source, LONG from, LONG to, bool horizontal,
                            LONG crossFrom, LONG crossTo, LONG band, LONG sourceBand, bool stretch)
{
    // An empty side or strip adds nothing. The strip is empty when the two source corners already
    // take up the whole picture, as with 20 pixels and corners of 10.
    const LONG length = to - from;
    const LONG sourceLength = horizontal ? source.Width() : source.Height();
    if (length <= 0 || sourceLength <= 0 || sourceBand <= 0)
        return;
    // The length one copy of the strip takes at the band's scale.
    const double natural = static_cast<double>(sourceLength) * band / sourceBand;
    // A strip of 80 pixels with sourceBand 20 and band 300 is naturally 1200 long, so a side of
    // 4000 takes round(3.33) = 3 copies. The floor of 1.0 keeps the divisor from being zero or
    // tiny.
    const LONG copies = stretch ? 1 : std::max<LONG>(1, std::lround(length / std::max(1.0, natural)));
    for (LONG i = 0; i < copies; ++i) {
        // Both ends come from the same formula, so each copy starts exactly where the one before
        // ended: 0, 1333, 2666, 4000.
        const LONG a = from + length * i / copies;
        const LONG b = from + length * (i + 1) / copies;
        out.push_back({source, horizontal ? CRect(a, crossFrom, b, crossTo) : CRect(crossFrom, a, crossTo, b)});
    }
}

} // namespace

std::vector<PictureFrameSlice> LayOutPictureFrame(const CSize& held, const CSize& original, const CRect& box,
                                                  const CFrameParams& params)
{
    std::vector<PictureFrameSlice> out;
    CRect r = box;
    r.NormalizeRect();
    const LONG band = std::min<LONG>(params.GetWidth(), std::min(r.Width(), r.Height()) / 2);
    // Held sides of at least 2 also keep the upper bound of the clamp below at 1 or more, as
    // std::clamp needs.
    if (band <= 0 || held.cx < 2 || held.cy < 2 || original.cx <= 0 || original.cy <= 0)
        return out;
    // The picture's own band: the frame's width as 96-dpi pixels of the original, then in held pixels.
    const double originalBand = std::min<double>(params.GetWidth() / 750.0, std::min(original.cx, original.cy) / 2.0);
    // Width 15000 is 20 original pixels; if 400 original pixels are held as 200, sb is 10. The
    // horizontal scale serves both directions, so source corners are square.
    const LONG sb = std::clamp<LONG>(std::lround(originalBand * held.cx / original.cx), 1, std::min(held.cx, held.cy) / 2);
    const LONG w = held.cx, h = held.cy;
    out.push_back({CRect(0, 0, sb, sb), CRect(r.left, r.top, r.left + band, r.top + band)});
    out.push_back({CRect(w - sb, 0, w, sb), CRect(r.right - band, r.top, r.right, r.top + band)});
    out.push_back({CRect(w - sb, h - sb, w, h), CRect(r.right - band, r.bottom - band, r.right, r.bottom)});
    out.push_back({CRect(0, h - sb, sb, h), CRect(r.left, r.bottom - band, r.left + band, r.bottom)});
    const bool stretch = params.GetMode() == CFrameParams::Stretch;
    // A side's copies go in one after another with the same source, which lets
    // DrawPictureFrameSlices reuse a single cut-out.
    LayOutPictureFrameSide(out, CRect(sb, 0, w - sb, sb), r.left + band, r.right - band, true, r.top, r.top + band,
                           band, sb, stretch);
    LayOutPictureFrameSide(out, CRect(sb, h - sb, w - sb, h), r.left + band, r.right - band, true, r.bottom - band,
                           r.bottom, band, sb, stretch);
    LayOutPictureFrameSide(out, CRect(0, sb, sb, h - sb), r.top + band, r.bottom - band, false, r.left, r.left + band,
                           band, sb, stretch);
    LayOutPictureFrameSide(out, CRect(w - sb, sb, w, h - sb), r.top + band, r.bottom - band, false, r.right - band,
                           r.right, band, sb, stretch);
    return out;
}

void DrawPictureFrameSlices(const CLtBitmap& held, CSize original, const CRect& box, const CFrameParams& params,
                            const std::function<void(const CLtBitmap&, const CRect&)>& draw)
{
    const CSize size(held.GetWidth(), held.GetHeight());
    // Without a known full size the held bitmap counts as the original, at scale 1.
    if (original.cx <= 0 || original.cy <= 0)
        original = size;
    CRect lastSource;
    CPtr<CLtBitmap> slice;
    for (const PictureFrameSlice& piece : LayOutPictureFrame(size, original, box, params)) {
        // The null test covers the first piece and also tries again after a failed cut; a piece
        // whose cut fails is left out.
        if (!slice || piece.source != lastSource) {
            slice = held.CloneRect(piece.source);
            lastSource = piece.source;
        }
        if (slice)
            draw(*slice, piece.place);
    }
}

// A non-null bitmap implies a non-null resource, so the later call through resource is valid.
void DrawTiledFrameResource(IRenderTarget& target, const BitmapResource* resource, const CRect& box,
                            const CFrameParams& params, const CGDIBrush* brush, int quality)
{
    const CPtr<CLtBitmap> bitmap = resource ? resource->GetLtBitmap() : nullptr;
    if (!bitmap)
        return;
    DrawPictureFrameSlices(*bitmap, resource->GetOriginalSize(), box, params,
                           [&](const CLtBitmap& slice, const CRect& place) {
                               target.DrawBitmap(&slice, place, brush, nullptr, quality);
                           });
}

} // namespace OrvexGDI
