#pragma once
// Pictures of draw objects and layers made at once, on the calling thread: for the layers of a saved project,
// for style samples and for the object preview control.
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"

class CBaseDo;
class CLayer;
class QImage;
class QRect;
namespace OrvexGDI {
class CLtBitmap;
}

namespace ObjectPreviewHelper {

// The largest side of a layer's picture.
constexpr int kLayerPreviewSize = 128;

// The layer's objects fitted into at most 128 by 128 pixels, aspect kept, on a transparent background; null
// when the layer has no object with an extent.
CPtr<OrvexGDI::CLtBitmap> RenderLayerPreview(CLayer& layer);
// The object fitted into size with its aspect kept, on a transparent background or, with checkerboard, on a
// board of 10 by 10 cells; null without an object, with an empty size or when the object has no extent.
CPtr<OrvexGDI::CLtBitmap> RenderObjectPreview(const CPtr<CBaseDo>& object, const CSize& size, bool checkerboard);
// Makes a filled object that would draw nothing (no fill, no line) visible for a style sample: white fill and
// a black line 2000 units wide (light and mid blue when highlighted). A shape with a line but no line colour
// and no fill gets only its line coloured; anything already visible is left as it is. Other objects are
// ignored.
void PrepareObjectForPreview(CBaseDo* object, bool highlighted);
// The sample of a style preview, one inch square: 0 a cog, 1 a rounded rectangle, 2 the text "aBc", any
// other kind the letter "A" (both in Arial).
CPtr<CBaseDo> CreatePreviewSample(int kind);
// Cells of width / columns by height / rows, white and silver alternating with silver at the top left; edge
// cells are cut at the rectangle. Nothing when columns or rows is 0.
void DrawCheckerboard(QImage& image, const QRect& rect, int columns, int rows);

} // namespace ObjectPreviewHelper
