#pragma once
// How a layout's preview is drawn in the template grids: a card opened on its fold, a tent card opened on its
// top edge, a page lying on two tilted sheets, or the picture as it is. The transparent margin around a preview
// is trimmed first, so that the shape hugs the picture.
#include "platform/ui/GridCategoryCtrl.h"

#include <QImage>

class CAssetLayout;
class QPainter;

enum class LayoutCellLook { Plain, NormalCard, TentCard, TavellePage };

// The look of a layout: cards (greeting cards and card-like layouts) by their page model's type; Tavelle pages
// from packs of a newer format on sheets; anything else plain.
LayoutCellLook LayoutCellLookOf(const CAssetLayout& layout, unsigned packSchema);

// The picture cut to the rows and columns between its first and last opaque pixel, found along its middle row and
// column, both ends kept. A picture with no alpha, or one that would be cut to nothing, comes back unchanged.
QImage TrimTransparentBorder(const QImage& picture);

// Draws the picture into the cell's content rectangle in the look.
void DrawLayoutCell(QPainter& painter, const QImage& picture, const QRect& content, LayoutCellLook look);

// A cell renderer drawing the picture in the look; none for the plain look.
OrvexUiGdi::CBitmapCell::Renderer MakeLayoutCellRenderer(const QImage& picture, LayoutCellLook look);

class AssetPack;
class CAsset;

// The 128 x 128 preview of an asset of a pack for a grid cell: its mip map's in packs of a newer format (the
// plain preview, after a failed check, when it has none), else its plain preview. Null when there is none.
QImage GridPreviewPicture(CAsset& asset, unsigned packSchema);
// The same for a whole pack.
QImage GridPackPicture(AssetPack& pack);
