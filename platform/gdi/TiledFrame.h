#pragma once
// The layout of a decorative band round a frame: a corner piece at each corner and side pieces repeated with
// equal gaps or stretched along each side, all `width` thick. Pieces are placed by mapping a piece's own
// rectangle, turned about its middle, onto a placing rectangle (a mirrored rectangle has left > right or
// top > bottom).
#include "platform/win/Rect.h"

#include <functional>
#include <vector>

class O2DLtGeneral;

namespace OrvexGDI {

class BitmapResource;
class CFrameParams;
class CGDIBrush;
class CLtBitmap;
class IRenderTarget;

// Bits of a band's style.
enum TiledFrameStyle : int {
    kTiledFrameMirrorCorners = 1,
    kTiledFrameRotateCorners = 2,
    kTiledFrameRotateSides = 8,
    kTiledFrameStretchSides = 16,
    kTiledFrameNoLeftRight = 32,
    kTiledFrameNoTopBottom = 64,
};

// Stretched pieces start this far before their place and the last ends as far past the side, so that
// neighbours overlap and no seam shows.
constexpr int kTiledFrameOverlap = 4;

struct TiledFramePiece {
    bool corner = false;
    // Corners: 0 top-left, 1 top-right, 3 bottom-right, 2 bottom-left. Sides: 0 top, 1 bottom, 2 right, 3 left.
    int type = 0;
    CRect place;
    int angle = 0;   // hundredths of a degree
    friend bool operator==(const TiledFramePiece&, const TiledFramePiece&) = default;
};

// The pieces round frame (the inner rectangle) in drawing order: corners, top and bottom, right and left.
// pieceSize limits the corners' size (the band's bounds when they are narrower than the width); thick: side
// pieces of stretched sides are `width` thick rather than limited.
std::vector<TiledFramePiece> LayOutTiledFrame(const CRect& frame, int width, int style, const CSize& pieceSize);
// The transform that draws a piece whose own rectangle is source at its place.
O2DLtGeneral TiledFramePieceTransform(const TiledFramePiece& piece, const CRect& source);
// Draws the band round frame from two pictures (either may be null: its pieces are left out).
void DrawTiledFrameResource(IRenderTarget& target, const BitmapResource* corner, const BitmapResource* side,
                            const CRect& frame, int width, int style);

// A picture drawn as a frame: its corners keep their shape at the band's corners, its edges between them repeat
// (or stretch) along the sides, its middle is left out. source is in the held bitmap's pixels, place in units.
struct PictureFrameSlice {
    CRect source;
    CRect place;
    friend bool operator==(const PictureFrameSlice&, const PictureFrameSlice&) = default;
};
// The slices that draw a picture of held pixels (original: its full size) as a frame band of params' width
// inside box. The picture's band is the band's width at 96 pixels an inch of the original picture, at most half
// its smaller side; the band drawn is at most half the box's smaller side. Repeated edges fit a whole number of
// copies, each stretched a little to close the side.
std::vector<PictureFrameSlice> LayOutPictureFrame(const CSize& held, const CSize& original, const CRect& box,
                                                  const CFrameParams& params);
// Hands each slice of held (a picture of original's full size) with its place to draw; one slice serves every
// copy of it along a side.
void DrawPictureFrameSlices(const CLtBitmap& held, CSize original, const CRect& box, const CFrameParams& params,
                            const std::function<void(const CLtBitmap&, const CRect&)>& draw);
// Draws the resource's held bitmap as a frame inside box; brush (may be null) masks it as in DrawBitmap.
void DrawTiledFrameResource(IRenderTarget& target, const BitmapResource* resource, const CRect& box,
                            const CFrameParams& params, const CGDIBrush* brush, int quality);

} // namespace OrvexGDI
