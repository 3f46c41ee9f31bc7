/*
 * Shows the waiting pictures as a strip of framed thumbnails over the view and passes a click on
 * one to the choice hook. Fill creates the window on first use and reuses it afterwards; Close
 * only empties and hides it. The position of an item in the strip is the picture's index, and
 * GetCurrentIndex keeps that index in range. m_closing tells a running fade whether the window is
 * still meant to go.
 */
#include "dialogs/InsertPictureListDialog.h"

#include "dialogs/WindowFade.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kPictureListThumbnail = 128;   // what a cell keeps of a picture, in pixels either way
const QColor kPictureListHotFrame(97, 97, 97);
const QColor kPictureListFrame(197, 197, 197);

} // namespace

// ---- The strip item ----

QRect CInsertPictureListInfo::GetThumbnailRect(const QRect& cell, const QSize& thumbnail, int fitMode, int margin)
{
    // Leaves out the cell's outermost pixel. For a cell 100 pixels square with margin 2, area is
    // 98 and inset 94 pixels square, so a 200 by 100 thumbnail in kFitInset becomes 94 by 47,
    // placed 23 pixels below the inset's top.
    const QRect area = cell.adjusted(1, 1, -1, -1);
    if (thumbnail.isEmpty() || area.isEmpty())
        return {};
    // Both sides must be strictly smaller; a thumbnail as wide or as high as the area goes through
    // the scaling below.
    const bool smaller = thumbnail.width() < area.width() && thumbnail.height() < area.height();
    if (fitMode == kFitOwnSize || (fitMode == kFitShrinkOnly && smaller)) {
        return QRect(area.left() + (area.width() - thumbnail.width()) / 2,
                     area.top() + (area.height() - thumbnail.height()) / 2, thumbnail.width(), thumbnail.height());
    }
    const QRect inset = area.adjusted(margin, margin, -margin, -margin);
    // A cell too small for its margins gives an empty rectangle, and Draw then paints no picture.
    if (inset.isEmpty())
        return {};
    const QSize fitted = thumbnail.scaled(inset.size(), Qt::KeepAspectRatio);
    return QRect(inset.left() + (inset.width() - fitted.width()) / 2,
                 inset.top() + (inset.height() - fitted.height()) / 2, fitted.width(), fitted.height());
}

void CInsertPictureListInfo::Draw(QPainter& painter, const QRect& cell, int flags)
{
    const QPalette palette = QApplication::palette();
    painter.fillRect(cell, Qt::white);
    QColor frame = kPictureListFrame;
    // Selection is tested first, so a selected cell keeps the highlight colour under the mouse.
    if (flags & kDrawSelected)
        frame = palette.color(QPalette::Highlight);
    else if (flags & kDrawHover)
        frame = kPictureListHotFrame;
    // The frame is what stays visible of this fill once the next one covers all but its outer
    // pixel.
    painter.fillRect(cell.adjusted(1, 1, -1, -1), frame);
    painter.fillRect(cell.adjusted(2, 2, -2, -2), palette.color(QPalette::Base));
    if (!m_bitmap)
        return;
    const QImage image = m_bitmap->ToImage();
    const QRect target = GetThumbnailRect(cell, image.size(), m_fitMode, m_margin);
    if (target.isEmpty())
        return;
    // The painter belongs to the caller, so the clip and the smoothing must not carry over to what
    // it draws next.
    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image);
    painter.restore();
}

CInsertPictureListInfo::CInsertPictureListInfo() = default;
CInsertPictureListInfo::~CInsertPictureListInfo() = default;

CPtr<OrvexGDI::CLtBitmap> CInsertPictureListInfo::GetBitmap() const
{
    return m_bitmap;
}

void CInsertPictureListInfo::SetBitmap(const OrvexGDI::CLtBitmap& bitmap)
{
    m_bitmap = OrvexGDI::CLtBitmap::FromImage(bitmap.ToImage());
}

// ---- The window ----

CInsertPictureListDialog::CInsertPictureListDialog(QWidget* parent) : CDialog(IDD, parent) {}

CInsertPictureListDialog::~CInsertPictureListDialog()
{
    // Close leaves the window hidden, not destroyed, so it can still exist here.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CInsertPictureListDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    QWidget* placeholder = GetDlgItem(kGrid);
    QWidget* window = GetWidget();
    // Without its placeholder the dialog has no strip; the other methods therefore test m_strip
    // before they use it.
    if (!placeholder || !window)
        return TRUE;
    m_strip = new OUIStripCtrl(window);
    m_strip->setGeometry(placeholder->geometry());
    m_strip->setObjectName(QStringLiteral("pictureStrip"));
    placeholder->hide();
    m_strip->SetNotifyHandler([this](const OUIStripNotify& notice) {
        onStripNotify(notice.code, notice.index);
        return 0;
    });
    // A floating list beside the view that never takes the keyboard from it.
    window->setWindowFlag(Qt::Tool, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    return TRUE;
}

void CInsertPictureListDialog::Fill(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& thumbnails, QWidget* view)
{
    // Owned by the main window, so that a click on the page, which raises the main window, leaves the list
    // above it.
    if (!GetSafeHwnd() && !Create(IDD, AfxGetMainWnd()))
        return;
    QWidget* window = GetWidget();
    m_view = view;
    if (view && window) {
        const QPoint corner = view->mapToGlobal(QPoint(view->width(), 0));
        // With the view's top-right corner at 1000, 200 on the screen and a window 150 wide, the
        // window goes to 825, 225.
        window->move(corner.x() - window->width() - kViewInset, corner.y() + kViewInset);
    }
    m_currentIndex = 0;
    if (!m_strip)
        return;
    m_strip->Clear();
    for (const CPtr<OrvexGDI::CLtBitmap>& thumbnail : thumbnails) {
        auto item = std::make_unique<CInsertPictureListInfo>();
        // A null thumbnail still gets an item, or the strip's indexes would no longer match those
        // of the vector.
        if (thumbnail)
            item->SetBitmap(*thumbnail);
        // The strip owns the item from here on, until Clear or DetachItem.
        m_strip->AddItem(item.release());
    }
    if (m_strip->GetItemCount(false) > 0)
        m_strip->SetCurSel(0, false, true);
    // Cleared before the fade starts, so that a fade-out still running no longer counts as closing
    // and IsListVisible is not held at false.
    m_closing = false;
    fadeTo(1.0, false);
}

int CInsertPictureListDialog::GetCurrentIndex() const
{
    const int count = m_strip ? m_strip->GetItemCount(false) : 0;
    // The stored index can outlast its item: with index 2 of three pictures and one removed, two
    // are left and the result is 0.
    return m_currentIndex >= 0 && m_currentIndex < count ? m_currentIndex : 0;
}

void CInsertPictureListDialog::SelectItem(int index)
{
    if (!m_strip || index < 0 || index >= m_strip->GetItemCount(false))
        return;
    // Stored here because the strip is told not to report this selection.
    m_currentIndex = index;
    m_strip->SetCurSel(index, false, false);
}

void CInsertPictureListDialog::RemoveCurrent()
{
    if (!m_strip)
        return;
    // The strip hands the placed item back; it goes here.
    OUIStripCtrlInfo* placed = m_strip->GetItem(m_strip->GetCurSel(), false);
    // Deleted only if the strip let go of it; otherwise the strip still owns it.
    if (placed && m_strip->DetachItem(placed)) {
        const std::unique_ptr<OUIStripCtrlInfo> gone(placed);
    }
    if (m_strip->GetItemCount(false) > 0)
        m_strip->SetCurSel(0, false, true);
}

void CInsertPictureListDialog::Close()
{
    if (m_strip)
        m_strip->Clear();
    m_currentIndex = 0;
    // With nothing on screen there is nothing to fade, and m_closing stays unset.
    if (!GetWidget() || !GetWidget()->isVisible())
        return;
    m_closing = true;
    fadeTo(0.0, true);
}

bool CInsertPictureListDialog::IsListVisible() const
{
    return GetWidget() && GetWidget()->isVisible() && !m_closing;
}

void CInsertPictureListDialog::onStripNotify(int code, int index)
{
    if (code != OUIStripCtrl::kNotifyClick)
        return;
    // Stored before the hook runs, so a hook that asks for the current index gets the new one.
    m_currentIndex = index;
    if (m_choice)
        m_choice(GetCurrentIndex());
    // The click gave the list the focus, so it goes back to the view. The pointer becomes null by
    // itself if the view is deleted.
    if (m_view)
        m_view->setFocus();
}

void CInsertPictureListDialog::fadeTo(double opacity, bool hideAfter)
{
    // A Fill while fading out wins.
    FadeWindow(GetWidget(), opacity, kFadeMs, hideAfter, [this] { return !m_closing; });
}
