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
// Cells of width / columns by height / rows, white and silver alternating with silver at the top left; edge
// cells are cut at the rectangle. Nothing when columns or rows is 0.
void DrawCheckerboard(QImage& image, const QRect& rect, int columns, int rows);

} // namespace ObjectPreviewHelper
