/*
 * Builds a sample story once and paints its column into an off-screen bitmap that is then copied
 * to the widget. Attach makes the story; each later Draw fills the background, asks the subclass
 * for a transform, composes the column and renders it in two passes that share that transform.
 */
#include "controls/StoryPreviewWnd.h"

#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/textengine/Layout.h"
#include "text/PreviewTextRenderer.h"

#include <QPainter>
#include <QPalette>

namespace {

COLORREF spwColorRef(const QColor& colour)
{
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

} // namespace

StoryPreviewWnd::StoryPreviewWnd(QWidget* parent) : OrvexUiGdi::CPreviewWnd(parent) {}

StoryPreviewWnd::~StoryPreviewWnd() = default;

void StoryPreviewWnd::Attach(Lettrix::CRoot* root)
{
    // A second call changes nothing, whatever root it brings.
    if (IsAttached())
        return;
    Init();
    CreateStory(root);
    OnStoryCreated();
    SetAttached(true);
    UpdatePreview();
}

COLORREF StoryPreviewWnd::GetWindowColour() const { return spwColorRef(palette().color(QPalette::Base)); }

COLORREF StoryPreviewWnd::GetWindowTextColour() const { return spwColorRef(palette().color(QPalette::Text)); }

void StoryPreviewWnd::Draw(QPainter& painter)
{
    const COLORREF background = GetBackgroundColour();
    // At least 1 by 1, so a window without any size still asks for a bitmap with real dimensions.
    const QRect area(QPoint(0, 0), size().expandedTo(QSize(1, 1)));
    painter.fillRect(area, QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    if (!isEnabled() || !GetColumn())
        return;
    // Both renderers are given the address of this local, so it has to outlive their blocks.
    const O2DLtGeneral transform = GetViewTransform();
    ComposeColumn();
    OrvexGDI::CBitmapRC rc;
    if (!rc.Create(CSize(area.width(), area.height())))
        return;
    rc.Clear(background, 255);
    {
        CPreviewTextRenderer highlights(rc, &transform);
        highlights.SetDrawText(false);
        highlights.SetDrawHighlights(true);
        highlights.DrawColumn(*GetColumn());
    }
    {
        CPreviewTextRenderer text(rc, &transform);
        text.SetShowSpelling(false);
        text.DrawColumn(*GetColumn());
    }
    if (OrvexGDI::CLtBitmap* bitmap = rc.GetBitmap())
        painter.drawImage(0, 0, bitmap->ToImage());
}
