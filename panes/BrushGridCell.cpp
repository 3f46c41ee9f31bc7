/*
 * Builds one list row from a stroke brush: it picks a picture, then sets the icon, label, tool tip
 * and row height. The constructor reads the brush without a check, so the brush must not be null.
 */
#include "panes/BrushGridCell.h"

#include "panes/LineStylePreview.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke_Brush.h"

#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPixmap>

namespace {

// The brush's own preview, or a stroke drawn with it when it has none.
QImage brushPicture(const CPtr<OrvexGDI::CStroke_Brush>& brush, QSize size)
{
    QImage picture;
    if (const CPtr<OrvexGDI::CLtBitmap> preview = brush->GetPreview(size.width(), size.height()))
        picture = preview->ToImage();
    // Covers both a brush without a preview and a preview that converts to a null image.
    if (picture.isNull()) {
        OrvexGDI::CLineStyleStroke stroke(8.0);
        stroke.GetStroke().SetBrush(brush);
        picture = RenderLineStylePreview(stroke, size, 10.0);
    }
    return picture;
}

} // namespace

BrushGridCell::BrushGridCell(QListWidget* grid, const CPtr<OrvexGDI::CStroke_Brush>& brush, CAssetBrush* asset)
    : QListWidgetItem(grid), m_brush(brush), m_asset(asset)
{
    // Without a grid the picture is 160 by 34 (40 - 6), while the row keeps its full height of 40.
    const QSize size = grid ? grid->iconSize() : QSize(160, kRowHeight - 6);
    setIcon(QIcon(QPixmap::fromImage(brushPicture(brush, size))));
    setText(brush->GetLabel());
    setToolTip(brush->GetLabel());
    setSizeHint(QSize(size.width(), kRowHeight));
}

BrushGridCell::~BrushGridCell() = default;
