#pragma once
// The project's preview picture ("preview.png"): the first spread (or the spread the active view of a
// key-frame animation shows) drawn into at most 400 x 400 pixels.
#include "platform/kernel/Ptr.h"

#include <QByteArray>

class CVantilDoc;
class CRect;
class CSize;
namespace OrvexGDI {
class CLtBitmap;
}

// The pixel size for an area: 400 on the longer side; below 1 pixel on a side, the area at 96 dots per inch.
CSize PreviewPixelSize(const CRect& area);
// The preview of the spread; null when the document has no spread or the drawing failed.
CPtr<OrvexGDI::CLtBitmap> RenderProjectPreview(CVantilDoc& document, int spreadIndex = 0);
// PNG bytes of the preview at 96 dots per inch, most compressed; empty when there is none.
QByteArray EncodePreviewPng(const OrvexGDI::CLtBitmap& bitmap);
