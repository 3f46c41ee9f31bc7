// The mouse-tool base: drawing the two bars of on-canvas buttons beside the selection and remembering where
// each button went, so that the hover hit test can find it.
#include "tools/BaseMt.h"

#include "controls/MainWindowBars.h"
#include "attributes/QuickShapeRectangle.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BrushSession.h"
#include "platform/gdi/FontSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPImageManager.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kCanvasBarFill = RGB(230, 230, 230);
constexpr BYTE kCanvasBarFillOpacity = 128;
constexpr COLORREF kCanvasBarEdge = RGB(200, 200, 200);
constexpr BYTE kCanvasBarEdgeOpacity = 235;
// These sizes are in screen pixels and go through PixelsToTile before use. One step of 23 is a
// 16-pixel icon plus the 7-pixel gap to the next button, so the step must stay larger than the
// icon.
constexpr int kCanvasButtonIconPixels = 16;
constexpr int kCanvasButtonStepPixels = 23;
constexpr int kCanvasBarGapPixels = 6;
constexpr int kCanvasBarDepthPixels = 20;
constexpr double kCanvasBarCornerPercent = 20.0;

// The command's 16-pixel icon from the main frame's bars; null without bars or icon.
CPtr<OrvexGDI::CLtBitmap> CanvasButtonIcon(int command)
{
    const QImage icon = MainWindowCommandIcon(command, kCanvasButtonIconPixels);
    if (icon.isNull())
        return nullptr;
    return OrvexGDI::CLtBitmap::FromImage(icon);
}

// A bar's outline: a rectangle with rounded corners.
O2DPolyPolyCurve CanvasBarOutline(const CRect& bar)
{
    CQuickShapeRectangle shape;
    shape.SetFitRect(bar);
    shape.SetHandleFromUnit(0, OCUnit(kCanvasBarCornerPercent, OCUnit::kPercent));
    O2DPolyPolyCurve outline;
    shape.BuildOutline(outline);
    // If the shape yields no curves, a plain rectangle stands in, so the caller still has an
    // outline to draw.
    if (outline.GetSize() == 0) {
        O2DPolyCurve box;
        box.AddRect(bar);
        outline.Add(box);
    }
    return outline;
}

} // namespace

// The caption is whatever follows the first newline in the command's string resource: "Long
// text\nShort" gives "Short". A missing resource or a string without a newline gives an empty
// caption, and the button is then drawn as an icon alone.
QString CBaseMt::GetCanvasButtonCaption(int command)
{
    if (!OCResString::Exists(UINT(command)))
        return QString();
    const QString text = LoadResString(UINT(command));
    const qsizetype br = text.indexOf(QLatin1Char('\n'));
    return br < 0 ? QString() : text.mid(br + 1);
}

void CBaseMt::RenderSelectionBounds(OrvexGDI::CAlphaBitmapRC* context)
{
    CSelection* selection = GetSelection();
    if (!context || !selection || selection->IsEmpty())
        return;
    selection->UpdateBounds();
    RenderCanvasButtons(context, selection->GetVisualBounds());
}

// Works on its own list of buttons: counts and measures them, draws the two bars, then draws each
// button and notes its rectangles. Positions are in spread coordinates, with px() scaling screen
// pixels to match. The rectangles reach m_canvasButtons only at the very end.
void CBaseMt::RenderCanvasButtons(OrvexGDI::CAlphaBitmapRC* context, const CRect& spreadRect)
{
    if (!context || !m_view)
        return;
    std::vector<CanvasButton> buttons = GetCanvasButtons();
    CVantilDoc* document = GetDocument();
    const bool animation = document && document->IsKeyframeAnimation();
    std::vector<QString> captions(buttons.size());
    int captionCount = 0;
    int iconCount = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].iconRow) {
            ++iconCount;
            continue;
        }
        ++captionCount;
        // In a keyframe animation the captions stay empty, so these buttons shrink to their icons,
        // but they still count towards the caption bar.
        if (!animation)
            captions[i] = GetCanvasButtonCaption(buttons[i].command);
    }
    if (captionCount + iconCount == 0)
        return;

    const int spread = GetSelectionSpreadIndex();
    OrvexGDI::CTransformSession toTile(*context, GetSpreadToTileTransform(spread, true));
    const QFontInfo uiFont(QApplication::font());
    // Stays selected until the method ends, so captions are measured and drawn in the same font.
    // It follows the application font's size but never goes below 9 pixels.
    CFontSession font(*context, CGDIFont::CreatePointFont(-PixelsToTile(std::max(uiFont.pixelSize(), 9)),
                                                         QApplication::font().family()));

    // The captions' widths decide the caption bar's length.
    std::vector<int> widths(buttons.size(), 0);
    int totalWidth = 0;
    int namedCount = 0;
    {
        OrvexGDI::CPenSession pen(*context, CGDIPen::GetNull());
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0)));
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (captions[i].isEmpty())
                continue;
            // Buttons without a caption are skipped and keep width 0, which the placement loop
            // relies on.
            widths[i] = context->TextOutBBox(POINT{0, 0}, captions[i], 0).Width();
            totalWidth += widths[i];
            ++namedCount;
        }
    }

    const auto px = [this](int pixels) { return PixelsToTile(pixels); };
    CRect r = spreadRect;
    r.OffsetRect(0, GetCanvasButtonsOffset());
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    CRect iconBar;
    CRect captionBar;
    // The icon bar stands to the right of the selection and grows upwards. Three icons make it 3 *
    // 23 = 69 pixels tall, ending 6 pixels above the lower edge.
    if (iconCount > 0)
        iconBar = CRect(r.right + px(kCanvasBarGapPixels),
                        r.bottom - px(kCanvasBarGapPixels) - px(kCanvasButtonStepPixels) * iconCount,
                        r.right + px(kCanvasBarGapPixels + kCanvasBarDepthPixels), r.bottom - px(kCanvasBarGapPixels));
    // The caption bar lies below the selection and grows to the left from its right edge. Each
    // button takes 23 pixels, and a named one also its text width and 4 pixels between text and
    // icon: two buttons, one with a 40-pixel caption, need 46 + 4 + 40 = 90. This sum must match
    // the way captionAt advances below.
    if (captionCount > 0)
        captionBar = CRect(r.right - px(kCanvasBarGapPixels)
                               - px(kCanvasButtonStepPixels * captionCount + 4 * namedCount) - totalWidth,
                           r.bottom + px(kCanvasBarGapPixels), r.right - px(kCanvasBarGapPixels),
                           r.bottom + px(kCanvasBarGapPixels + kCanvasBarDepthPixels));
    {
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(kCanvasBarFill, kCanvasBarFillOpacity));
        OrvexGDI::CPenSession pen(*context, MakePtr<CGDIPen>(kCanvasBarEdge, kCanvasBarEdgeOpacity,
                                                             double(std::max(1, px(1) / 3))));
        for (const CRect& bar : {iconBar, captionBar})
            if (!bar.IsRectEmpty())
                context->DrawOutline(CanvasBarOutline(bar));
    }

    const COLORREF highlight = GetHighlightColour();
    const O2DLtGeneral toScreen = GetSpreadToScreenTransform(spread, true);
    // Expects client coordinates, which is why the highlight margins below are plain numbers that
    // do not go through px().
    const auto fillHot = [&](CRect client) {
        OrvexGDI::CPenSession pen(*context, CGDIPen::GetNull());
        OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(highlight));
        context->DeviceRectangle(client, true);
    };
    const auto clientOf = [&](CRect rect) {
        toScreen.ApplyToMaxRect(rect);
        // A mirroring transform could swap the edges, and InflateRect would then shrink the
        // rectangle instead of growing it.
        rect.NormalizeRect();
        return rect;
    };
    const int icon = px(kCanvasButtonIconPixels);
    CPoint captionAt(captionBar.left + px(4), captionBar.top + px(1));
    CPoint iconAt(iconBar.left + px(3), iconBar.top + px(4));
    int captionIndex = 0;
    int iconIndex = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        CanvasButton& button = buttons[i];
        const bool hot = m_hitMode == HitMode::CanvasButton && m_canvasButtonIndex == int(i);
        CRect iconRect;
        if (button.iconRow) {
            iconRect = CRect(iconAt, CSize(icon, icon));
            if (hot) {
                CRect client = clientOf(iconRect);
                // The highlight reaches 5 pixels towards an end of the bar and 3 towards a
                // neighbour. With three icons the first gets 5 above and 5 - 2 = 3 below, the
                // middle one 3 on both sides, and the last 3 above and 5 below.
                const bool edge = iconCount < 3 || iconIndex == 0 || iconIndex == iconCount - 1;
                client.InflateRect(4, edge ? 5 : 3);
                if (edge && iconIndex == 0)
                    client.bottom -= 2;
                else if (edge)
                    client.top += 2;
                fillHot(client);
            }
            button.highlightRect.SetRectEmpty();
            iconAt.y += px(kCanvasButtonStepPixels);
            ++iconIndex;
        } else {
            const int c = widths[i];
            const bool named = !captions[i].isEmpty();
            // The 20 is the 4-pixel gap plus the 16-pixel icon after the text; without a caption
            // only the icon is covered.
            CRect whole(captionAt, CSize(named ? c + px(20) : icon, icon));
            if (hot) {
                CRect client = clientOf(whole);
                const bool first = captionIndex == 0;
                const bool last = captionIndex == captionCount - 1;
                // The same idea sideways: the first of several named buttons gets 5 pixels on the
                // left and 3 on the right, the last one the reverse, and a lone named button 5 on
                // both sides.
                if (named && (captionCount < 3 || first || last)) {
                    client.InflateRect(5, 4);
                    if (captionCount > 1 && first)
                        client.right -= 2;
                    else if (captionCount > 1)
                        client.left += 2;
                } else {
                    client.InflateRect(3, 4);
                    if (first)
                        client.left -= 2;
                    else
                        client.right += 2;
                }
                fillHot(client);
            }
            if (named) {
                OrvexGDI::CPenSession pen(*context, CGDIPen::GetNull());
                OrvexGDI::CBrushSession brush(*context, MakePtr<CGDIBrush>(COLORREF(0)));
                context->TextOutBBox(POINT{whole.left, whole.top + px(3)}, captions[i], 0, true);
            }
            button.highlightRect = whole;
            const int iconLeft = captionAt.x + c + (named ? px(4) : 0);
            iconRect = CRect(CPoint(iconLeft, captionAt.y), CSize(icon, icon));
            // The next button starts 23 - 16 = 7 pixels after this icon. A named button has then
            // advanced by its text width + 4 + 23, the share reserved for it in captionBar.
            captionAt.x = iconRect.right + px(kCanvasButtonStepPixels - kCanvasButtonIconPixels);
            ++captionIndex;
        }
        if (const CPtr<OrvexGDI::CLtBitmap> picture = CanvasButtonIcon(button.command))
            context->DrawBitmap(picture.get(), iconRect);
        button.buttonRect = iconRect;
    }
    // Store the places only when the list is still the one just drawn (a document change may have emptied it).
    std::lock_guard lock(m_toolLock);
    // The comparison and the replacement share one lock, so the list cannot change between them
    // for code that also takes m_toolLock. On a mismatch the new rectangles are dropped.
    if (m_canvasButtons.size() != buttons.size())
        return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (m_canvasButtons[i].command != buttons[i].command)
            return;
    }
    m_canvasButtons = std::move(buttons);
}
