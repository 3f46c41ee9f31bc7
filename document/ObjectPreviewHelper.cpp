/*
 * Draws layers and single objects into bitmaps straight away, and builds and adjusts the sample
 * objects that style previews show. Both render paths refresh the objects' cached geometry, take
 * their render bounds, shrink the bitmap to the shape of those bounds, and draw through a view
 * transform that maps the bounds onto the whole bitmap. The sample functions only make or change
 * objects, so a caller still passes the result to RenderObjectPreview to get a picture. Nothing is
 * kept between calls.
 */
#include "document/ObjectPreviewHelper.h"

#include "document/Layer.h"
#include "objects/ArtTextDo.h"
#include "objects/BaseDo.h"
#include "objects/FilledDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <functional>

namespace ObjectPreviewHelper {

namespace {

constexpr int kPreviewChequerCells = 10;
// One inch, the side of every preview sample.
constexpr LONG kPreviewSampleSide = 72000;
// The line a sample gets when it would otherwise draw none: 1/36 inch.
constexpr double kPreviewSampleLineWidth = 2000.0;
constexpr int kPreviewCogType = 32;
constexpr int kPreviewRectangleType = 0;

bool previewFillIsNone(const CFill* fill) { return !fill || fill->IsNone(); }

// A style of zero or negative width counts as no line, although the object still has a style;
// PrepareObjectForPreview relies on this when it only widens such a line.
bool previewHasNoLine(const CLineStyle* line) { return !line || line->IsNone() || line->GetWidth() <= 0.0; }

// The text's own fill, when the object has text.
const CFill* previewSecondFill(CFilledDo& object)
{
    return object.GetTextAtts() ? object.GetBrushFill(true, false) : nullptr;
}

// The first handle's current value is passed to the callback, so a sample can keep the handle's
// unit and replace only the number.
CPtr<CBaseDo> previewQuickShape(int type, const std::function<OCUnit(const OCUnit&)>& firstHandle)
{
    CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
    shape->SetShapeType(type);
    shape->FitShapeToRect(CRect(0, 0, kPreviewSampleSide, kPreviewSampleSide), O2DLtGeneral());
    OCUnit current;
    // A shape that reports no handle 0 keeps its fitted form and the callback is not run.
    if (shape->GetHandleAsUnit(0, current))
        shape->SetHandleFromUnit(0, firstHandle(current));
    return CPtr<CBaseDo>(shape.get());
}

CPtr<CBaseDo> previewText(const QString& text)
{
    CPtr<CArtTextDo> object = MakePtr<CArtTextDo>();
    object->SetText(text);
    if (CTextAtt* atts = object->GetTextAtts()) {
        Lettrix::CStory& story = atts->GetStory();
        // The range goes one past the client glyph count, so it is not empty even for an empty
        // text.
        story.ApplyGlyphDelta(0, story.GetClientGlyphCount() + 1,
                              *Lettrix::Delta(Lettrix::GlyphStringFace, QStringLiteral("Arial")));
    }
    // Fitted last, because the typeface set above changes the extent of the text.
    object->FitToRect(CRect(0, 0, kPreviewSampleSide, kPreviewSampleSide));
    return CPtr<CBaseDo>(object.get());
}

// The size that shows area within limit with its aspect kept (at least one pixel a side).
CSize fittedPreviewSize(const CRect& area, const CSize& limit)
{
    // The tighter side decides: an area of 1024 by 512 in a limit of 128 by 128 has scales 0.125
    // and 0.25, takes 0.125 and gives 128 by 64. An area of 4096 by 16 would give 128 by 0, which
    // is raised to 128 by 1. The area must have width and height, since both are divisors; the
    // callers return early on an empty one.
    const double scale = std::min(double(limit.cx) / area.Width(), double(limit.cy) / area.Height());
    return CSize(std::max(1, int(area.Width() * scale)), std::max(1, int(area.Height() * scale)));
}

CPtr<OrvexGDI::BitmapRenderTarget> transparentTarget(const CRect& area, const CSize& size)
{
    CPtr<OrvexGDI::BitmapRenderTarget> target =
        OrvexGDI::BitmapRenderTarget::Create(size, OrvexGDI::BitmapRenderTarget::FormatRGB, true, true);
    if (target)
        target->SetViewTransform(O2DLtGeneral(CRect(0, 0, size.cx, size.cy), area));
    return target;
}

} // namespace

CPtr<OrvexGDI::CLtBitmap> RenderLayerPreview(CLayer& layer)
{
    CRect area;
    for (const CPtr<CBaseDo>& object : layer.GetObjects()) {
        if (!object)
            continue;
        // Must come before the bounds are read, so that they match the object's present state.
        object->UpdateCachedGeometry();
        const CRect bounds = object->GetRenderBounds();
        if (bounds.IsRectEmpty())
            continue;
        area = UnionOf(area, bounds);
    }
    // Also keeps a zero width or height out of the division in fittedPreviewSize.
    if (area.IsRectEmpty())
        return nullptr;
    const CSize size = fittedPreviewSize(area, CSize(kLayerPreviewSize, kLayerPreviewSize));
    CPtr<OrvexGDI::BitmapRenderTarget> target = transparentTarget(area, size);
    if (!target)
        return nullptr;
    // The abort flag is created here and kept nowhere else in this function, so the drawing is
    // meant to run to its end.
    const CPtr<OrvexGDI::RenderTargetContext> context = MakePtr<OrvexGDI::RenderTargetContext>(
        CPtr<OrvexGDI::IRenderTarget>(target.get()), MakePtr<OrvexGDI::AbortFlag>());
    layer.RenderObjects(context.get());
    return target->GetBitmap();
}

CPtr<OrvexGDI::CLtBitmap> RenderObjectPreview(const CPtr<CBaseDo>& object, const CSize& size, bool checkerboard)
{
    if (!object || size.cx < 1 || size.cy < 1)
        return nullptr;
    object->UpdateCachedGeometry();
    const CRect area = object->GetRenderBounds();
    if (area.IsRectEmpty())
        return nullptr;
    const CSize fitted = fittedPreviewSize(area, size);
    CPtr<OrvexGDI::BitmapRenderTarget> target = transparentTarget(area, fitted);
    if (!target)
        return nullptr;
    const CPtr<OrvexGDI::RenderTargetContext> context = MakePtr<OrvexGDI::RenderTargetContext>(
        CPtr<OrvexGDI::IRenderTarget>(target.get()), MakePtr<OrvexGDI::AbortFlag>());
    object->DrawToContext(context.get());
    CPtr<OrvexGDI::CLtBitmap> drawn = target->GetBitmap();
    if (!drawn || !checkerboard)
        return drawn;
    QImage board(fitted.cx, fitted.cy, QImage::Format_ARGB32_Premultiplied);
    DrawCheckerboard(board, board.rect(), kPreviewChequerCells, kPreviewChequerCells);
    {
        // The inner scope ends the painter before the board is converted below; the drawn
        // picture's transparent parts let the cells show through.
        QPainter painter(&board);
        painter.drawImage(0, 0, drawn->ToImage());
    }
    return OrvexGDI::CLtBitmap::FromImage(board.convertToFormat(QImage::Format_ARGB32));
}

void PrepareObjectForPreview(CBaseDo* object, bool highlighted)
{
    // A null object also fails the cast and is ignored.
    auto* filled = dynamic_cast<CFilledDo*>(object);
    if (!filled)
        return;
    const COLORREF fillColour = highlighted ? RGB(174, 212, 255) : RGB(255, 255, 255);
    const COLORREF lineColour = highlighted ? RGB(114, 156, 205) : RGB(0, 0, 0);
    const bool noLine = previewHasNoLine(filled->GetLineStyle());
    const bool noLineColour = previewFillIsNone(filled->GetPenFill());
    const bool noFill = previewFillIsNone(filled->GetBrushFill(false, true));
    const CFill* second = previewSecondFill(*filled);
    if (!noLine) {
        // A line that shows nothing for want of a colour: colour it when nothing else shows either.
        if (noLineColour && noFill) {
            const CFillSolid pen(lineColour, QString());
            filled->SetPenFill(&pen);
        }
        return;
    }
    // Reached only without a visible line. A pen colour that is already set is kept and just needs
    // a line, whatever the fill is, but an object with a text fill is left alone.
    if (!noLineColour) {
        if (second)
            return;
    } else if (noFill) {
        const CFillSolid brush(fillColour, QString());
        // The text's fill is recoloured only when it has one that shows; text without a fill stays
        // so. This is checked before either brush is replaced, as second points to the fill the
        // object had on entry.
        if (second && !second->IsNone())
            filled->SetBrushFill(&brush, true, false);
        filled->SetBrushFill(&brush, false, true);
        const CFillSolid pen(lineColour, QString());
        filled->SetPenFill(&pen);
    } else {
        return;
    }
    // The last step: a visible line.
    const CLineStyle* line = filled->GetLineStyle();
    // With no style to build on, a whole solid line is set under the full mask.
    if (!line || line->IsNone()) {
        const CLineStyleSolid solid(kPreviewSampleLineWidth);
        filled->SetLineStyle(&solid, unsigned(CLineStyle::MaskAll));
        return;
    }
    // Here a style exists but its width is zero or less. Only the width is applied, through
    // MaskWidth, so the style's other attributes stay.
    std::unique_ptr<CLineStyle> wider = line->Clone();
    wider->SetWidth(kPreviewSampleLineWidth);
    filled->SetLineStyle(wider.get(), unsigned(CLineStyle::MaskWidth));
}

CPtr<CBaseDo> CreatePreviewSample(int kind)
{
    switch (kind) {
    case 0:
        // The cog's handle becomes 7 in the unit it already had, while the rectangle's below
        // becomes 20 percent whatever it was.
        return previewQuickShape(kPreviewCogType, [](const OCUnit& current) { return OCUnit(7, current.GetUnitId()); });
    case 1:
        return previewQuickShape(kPreviewRectangleType, [](const OCUnit&) { return OCUnit(20, OCUnit::kPercent); });
    case 2: return previewText(QStringLiteral("aBc"));
    default: return previewText(QStringLiteral("A"));
    }
}

void DrawCheckerboard(QImage& image, const QRect& rect, int columns, int rows)
{
    if (columns <= 0 || rows <= 0 || image.isNull())
        return;
    const int cellWidth = rect.width() / columns;
    const int cellHeight = rect.height() / rows;
    // A side with fewer pixels than cells gives a cell size of 0, and the loops below would then
    // never advance.
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    QPainter painter(&image);
    painter.setClipRect(rect);
    for (int row = 0; row * cellHeight < rect.height(); ++row) {
        // Whole-number division can leave a remainder, so the loop runs on until the rectangle is
        // covered: 128 pixels in 10 columns gives cells of 12, and an eleventh column starts at
        // 120. The clip cuts it at 128.
        for (int column = 0; column * cellWidth < rect.width(); ++column) {
            const bool silver = (row + column) % 2 == 0;
            painter.fillRect(QRect(rect.left() + column * cellWidth, rect.top() + row * cellHeight, cellWidth,
                                   cellHeight),
                             silver ? QColor(0xC0, 0xC0, 0xC0) : QColor(0xFF, 0xFF, 0xFF));
        }
    }
}

} // namespace ObjectPreviewHelper
