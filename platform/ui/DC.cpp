/*
 * Translates Win32-style painting calls into QPainter calls. Colours, background mode and current
 * position live in the CDC and are applied as each call draws, with the pen set between a painter
 * save and restore, so the painter's own pen stays as it was. SaveDC and RestoreDC keep a stack of
 * open levels that mirrors the painter's saves, and the destructor empties it. Without a painter
 * the drawing calls do nothing, though text can still be measured with the default font.
 */
#include "platform/ui/DC.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Wnd.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <utility>

namespace {

QColor DcColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Right and bottom are exclusive in a RECT: left 2 and right 5 give a width of 3.
QRect DcRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

Qt::Alignment DcAlignment(UINT format)
{
    Qt::Alignment a = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical placement counts only for a single line; without DT_SINGLELINE the text starts at
    // the top even when DT_VCENTER is set.
    if (format & DT_SINGLELINE)
        a |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    else
        a |= Qt::AlignTop;
    return a;
}

} // namespace

CDC::CDC(QPainter* painter) : m_painter(painter) {}

CDC::~CDC()
{
    // Levels left open are closed, so the painter goes back as it came.
    while (m_painter && !m_saved.empty()) {
        m_painter->restore();
        m_saved.pop_back();
    }
}

void CDC::FillSolidRect(const RECT& r, COLORREF colour)
{
    if (m_painter)
        m_painter->fillRect(DcRect(r), DcColour(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    FillSolidRect(CRect(x, y, x + cx, y + cy), colour);
}

void CDC::Draw3dRect(const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The top and left strips stop one pixel short, so the top right and bottom left corners take
    // the bottomRight colour. For a rectangle of 10 by 5 the top strip is 9 wide and the left one
    // 4 high.
    FillSolidRect(r.left, r.top, w - 1, 1, topLeft);
    FillSolidRect(r.left, r.top, 1, h - 1, topLeft);
    FillSolidRect(r.right - 1, r.top, 1, h, bottomRight);
    FillSolidRect(r.left, r.bottom - 1, w, 1, bottomRight);
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_position;
    m_position = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y)
{
    if (m_painter) {
        m_painter->save();
        // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the painter's scale.
        m_painter->setPen(QPen(DcColour(m_textColour), 0));
        m_painter->drawLine(m_position.x, m_position.y, x, y);
        m_painter->restore();
    }
    // The position moves on even when there is no painter to draw with.
    m_position = CPoint(x, y);
    return m_painter != nullptr;
}

COLORREF CDC::SetTextColor(COLORREF colour) { return std::exchange(m_textColour, colour); }

COLORREF CDC::SetBkColor(COLORREF colour) { return std::exchange(m_backColour, colour); }

// Any mode other than TRANSPARENT is stored as OPAQUE.
int CDC::SetBkMode(int mode) { return std::exchange(m_backMode, mode == TRANSPARENT ? TRANSPARENT : OPAQUE); }

BOOL CDC::TextOut(int x, int y, const QString& text)
{
    if (!m_painter)
        return FALSE;
    const QFontMetrics metrics(m_painter->font());
    if (m_backMode == OPAQUE)
        m_painter->fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), DcColour(m_backColour));
    m_painter->save();
    m_painter->setPen(DcColour(m_textColour));
    // y is the top of the text, but QPainter places text by its baseline, hence the added ascent.
    m_painter->drawText(x, y + metrics.ascent(), text);
    m_painter->restore();
    return TRUE;
}

CSize CDC::GetTextExtent(const QString& text) const
{
    const QFontMetrics metrics = m_painter ? QFontMetrics(m_painter->font()) : QFontMetrics(QFont());
    return CSize(metrics.horizontalAdvance(text), metrics.height());
}

int CDC::DrawText(const QString& text, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    const QFontMetrics metrics = m_painter ? QFontMetrics(m_painter->font()) : QFontMetrics(QFont());
    int flags = int(DcAlignment(format));
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
        flags |= Qt::TextWordWrap;
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    QString shown = text;
    // Shortened before measuring, so the bounds and the returned height belong to the text as
    // drawn.
    if (format & DT_END_ELLIPSIS)
        shown = metrics.elidedText(text, Qt::ElideRight, rect->right - rect->left);
    const QRect bounds = metrics.boundingRect(DcRect(*rect), flags, shown);
    // Comes before the painter check, so a caller can size a rectangle without a painter.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + bounds.width();
        rect->bottom = rect->top + bounds.height();
        return bounds.height();
    }
    if (!m_painter)
        return 0;
    if (m_backMode == OPAQUE)
        m_painter->fillRect(bounds, DcColour(m_backColour));
    m_painter->save();
    m_painter->setPen(DcColour(m_textColour));
    m_painter->drawText(DcRect(*rect), flags, shown);
    m_painter->restore();
    return bounds.height();
}

int CDC::SaveDC()
{
    if (!m_painter)
        return 0;
    m_painter->save();
    m_saved.push_back(int(m_saved.size()) + 1);
    return m_saved.back();
}

BOOL CDC::RestoreDC(int level)
{
    if (!m_painter || m_saved.empty())
        return FALSE;
    const int target = level < 0 ? m_saved.back() : level;
    if (!OC_VERIFY(target >= 1 && target <= m_saved.back()))
        return FALSE;
    // With levels 1, 2 and 3 open, RestoreDC(2) restores twice and leaves level 1 open; -1 would
    // undo level 3 alone.
    while (!m_saved.empty() && m_saved.back() >= target) {
        m_painter->restore();
        m_saved.pop_back();
    }
    return TRUE;
}

void CDC::IntersectClipRect(const RECT& r)
{
    if (m_painter)
        m_painter->setClipRect(DcRect(r), m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void CDC::DrawImage(int x, int y, const QImage& image)
{
    if (m_painter && !image.isNull())
        m_painter->drawImage(QPoint(x, y), image);
}

BOOL CDC::BitBlt(int x, int y, int cx, int cy, const OrvexGDI::CLtBitmap& bitmap, int srcX, int srcY)
{
    if (!m_painter)
        return FALSE;
    const QImage image = bitmap.ToImage();
    if (image.isNull())
        return FALSE;
    m_painter->save();
    // Source mode copies the alpha as well, so transparent pixels overwrite what is there instead
    // of letting it show through.
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->drawImage(QPoint(x, y), image, QRect(srcX, srcY, cx, cy));
    m_painter->restore();
    return TRUE;
}

BOOL CDC::AlphaBlend(const RECT& dst, const OrvexGDI::CLtBitmap& bitmap, const RECT& src, BYTE opacity)
{
    if (!m_painter)
        return FALSE;
    const QImage image = bitmap.ToImage();
    if (image.isNull())
        return FALSE;
    m_painter->save();
    m_painter->setOpacity(opacity / 255.0);
    m_painter->drawImage(DcRect(dst), image, DcRect(src));
    m_painter->restore();
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* window) : CDC(window ? window->GetPaintPainter() : nullptr)
{
    // A null window also fails this check, and rcPaint is then not taken from any window.
    OC_VERIFY(GetPainter() != nullptr);
    if (window)
        m_ps.rcPaint = window->GetPaintRect();
}

CPaintDC::~CPaintDC() = default;
