/*
 * Turns a layout's preview into the picture a grid cell paints. One pair of functions fetches the
 * preview, LayoutCellLookOf picks the look, and MakeLayoutCellRenderer binds picture and look into
 * a callback for paint time. The callback ends in DrawLayoutCell, which trims the picture, sizes
 * it to the cell's centre and paints any backing shapes first, so that they lie beneath it.
 */
#include "newproject/LayoutCellRenderers.h"

#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/ProjectKind.h"
#include "document/VnDocModel.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/Verify.h"

#include <QPainter>
#include <QTransform>

namespace {

// Page-model types of the two card shapes.
constexpr int kCardModelType = 260;
constexpr int kTentCardModelType = 261;
constexpr double kPictureScale = 0.8;
constexpr double kFoldShear = 0.1;
constexpr double kBackNarrowing = 0.8;
const QColor kCardBack(0xC0, 0xC0, 0xC0);
const QColor kOuterSheet(0xE6, 0xE6, 0xE6);
const QColor kInnerSheet(0xD2, 0xD2, 0xD2);
constexpr double kOuterSheetDegrees = 15.0;
constexpr double kInnerSheetDegrees = 7.5;

// Full alpha only: a soft edge with alpha 254 or less counts as border.
bool IsOpaque(const QImage& picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y)) == 255;
}

// The picture's rectangle at 80 percent, centred on the content's centre (integer halves, as the cell rounds).
QRect PictureRect(const QSize& picture, const QRect& content)
{
    // Sizes are cut to whole pixels; right() and bottom() are inclusive, hence the + 1. A 128
    // pixel wide picture in content from 0 to 199 becomes 102 wide, is centred on 100 and starts
    // at 49.
    QRect r(0, 0, int(picture.width() * kPictureScale), int(picture.height() * kPictureScale));
    const QPoint centre((content.left() + content.right() + 1) / 2, (content.top() + content.bottom() + 1) / 2);
    r.moveTo(centre.x() - r.width() / 2, centre.y() - r.height() / 2);
    return r;
}

// Moves the corner to the origin, applies the change, moves it back.
QTransform AboutCorner(const QPoint& corner, const QTransform& change)
{
    // QTransform products apply from left to right, so the move to the origin comes first. With
    // the corner at (49, 49) and ShearDown(0.1), the point (149, 49) goes to (100, 0), (100, 10)
    // and then (149, 59).
    return QTransform::fromTranslate(-corner.x(), -corner.y()) * change *
           QTransform::fromTranslate(corner.x(), corner.y());
}

QTransform ShearDown(double s) { return QTransform(1, s, 0, 1, 0, 0); }     // y += s * x
QTransform ShearAcross(double s) { return QTransform(1, 0, s, 1, 0, 0); }   // x += s * y

void FillUnder(QPainter& painter, const QTransform& transform, const QRect& r, const QColor& colour)
{
    painter.save();
    // Combined with the painter's present transform, so that an offset set by the caller still
    // holds.
    painter.setTransform(transform, true);
    painter.fillRect(r, colour);
    painter.restore();
}

void DrawUnder(QPainter& painter, const QTransform& transform, const QRect& r, const QImage& picture)
{
    painter.save();
    painter.setTransform(transform, true);
    painter.drawImage(r, picture);
    painter.restore();
}

} // namespace

LayoutCellLook LayoutCellLookOf(const CAssetLayout& layout, unsigned packSchema)
{
    const CVnDocModel* model = layout.GetDocModel();
    // A card whose model has neither type, or a layout without a model, goes on to the tests
    // below.
    if (model && (layout.IsGreetingCardLayout() || layout.IsCardLikeLayout())) {
        if (model->GetType() == kCardModelType)
            return LayoutCellLook::NormalCard;
        if (model->GetType() == kTentCardModelType)
            return LayoutCellLook::TentCard;
    }
    if (layout.IsTavelleLayout() && packSchema != 0)
        return LayoutCellLook::TavellePage;
    return LayoutCellLook::Plain;
}

QImage TrimTransparentBorder(const QImage& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    // Only one row and one column are scanned, not the whole area. Gaps inside the picture do no
    // harm, since a later opaque hit replaces the earlier one: opaque columns 10 to 40 and 60 to
    // 117 give left 10, right 117 and width 108.
    const int midX = picture.width() / 2;
    const int midY = picture.height() / 2;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        if (IsOpaque(picture, midX, y)) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    int left = -1;
    int right = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (IsOpaque(picture, x, midY)) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    if (top < 0 || left < 0)
        return picture;
    // The last opaque row and column are part of the picture: both ends are kept.
    return picture.copy(left, top, right - left + 1, bottom - top + 1)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawLayoutCell(QPainter& painter, const QImage& source, const QRect& content, LayoutCellLook look)
{
    const QImage picture = TrimTransparentBorder(source);
    if (picture.isNull())
        return;
    const QRect r = PictureRect(picture.size(), content);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    switch (look) {
    // For a point 100 pixels right of the fold, the back's transform gives 10 up and then 80
    // across, the front's 100 across and 10 down, so the two part like an open card.
    case LayoutCellLook::NormalCard:
        // The grey back leans one way, the front the other, both hinged on the fold at the left edge.
        FillUnder(painter, AboutCorner(r.topLeft(), ShearDown(-kFoldShear) * QTransform::fromScale(kBackNarrowing, 1.0)),
                  r, kCardBack);
        DrawUnder(painter, AboutCorner(r.topLeft(), ShearDown(kFoldShear)), r, picture);
        break;
    case LayoutCellLook::TentCard:
        FillUnder(painter,
                  AboutCorner(r.topLeft(), ShearAcross(-kFoldShear) * QTransform::fromScale(1.0, kBackNarrowing)), r,
                  kCardBack);
        DrawUnder(painter, AboutCorner(r.topLeft(), ShearAcross(kFoldShear)), r, picture);
        break;
    case LayoutCellLook::TavellePage: {
        // The three shapes share r; the steeper sheet goes first and the upright picture last.
        const QPoint centre((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        FillUnder(painter, AboutCorner(centre, QTransform().rotate(kOuterSheetDegrees)), r, kOuterSheet);
        FillUnder(painter, AboutCorner(centre, QTransform().rotate(kInnerSheetDegrees)), r, kInnerSheet);
        painter.drawImage(r, picture);
        break;
    }
    case LayoutCellLook::Plain:
        painter.drawImage(r, picture);
        break;
    }
    painter.restore();
}

OrvexUiGdi::CBitmapCell::Renderer MakeLayoutCellRenderer(const QImage& picture, LayoutCellLook look)
{
    if (look == LayoutCellLook::Plain)
        return {};
    // Captured by value because the callback outlives this call; QImage shares its pixels, so the
    // copy is cheap.
    return [picture, look](QPainter& painter, const QRect& content, int) {
        DrawLayoutCell(painter, picture, content, look);
    };
}

namespace {
constexpr int kGridPreviewSide = 128;

QImage ImageOf(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    return bitmap ? bitmap->ToImage() : QImage();
}
} // namespace

QImage GridPreviewPicture(CAsset& asset, unsigned packSchema)
{
    if (packSchema != 0) {
        // Once the mip map passes the check its answer is final: a null bitmap from it gives a
        // null image, not the plain preview.
        const CPtr<OrvexGDI::MipMap> mipMap = asset.GetMipMapPreview(true);
        if (OC_VERIFY(mipMap && !mipMap->IsEmpty()))
            return ImageOf(mipMap->GetBitmap(kGridPreviewSide, kGridPreviewSide));
    }
    return ImageOf(asset.GetPreviewBitmap());
}

QImage GridPackPicture(AssetPack& pack)
{
    if (pack.GetSchema() != 0) {
        const CPtr<OrvexGDI::MipMap> mipMap = pack.GetMipMapPreview(true);
        if (OC_VERIFY(mipMap && !mipMap->IsEmpty()))
            return ImageOf(mipMap->GetBitmap(kGridPreviewSide, kGridPreviewSide));
    }
    return ImageOf(pack.GetPackPreview());
}
