/*
 * Paints one spread as a strip item, a thumbnail over a name band, and answers how wide the item
 * is for a given height. Draw finds the thumbnail rectangle, then scaledPreview asks the parent
 * for a render if the cache entry is not valid and scales whatever preview the entry holds. The
 * scaled copy stays in m_scaled for later paints. The thumbnail-only drag picture reuses that
 * copy, so it needs an ordinary draw to have come first.
 */
#include "panes/SpreadCacheInfo.h"

#include "document/Spread.h"
#include "dialogs/PageManager.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/LtBitmap.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// GetWidth adds this margin on both sides and ThumbnailRect takes it off again, so both must use
// the same value.
constexpr int kThumbnailInset = 3;

// The number a person counts the spread by: its place among the spreads that are not the background.
int spreadNumber(const CSpread& spread)
{
    const CVantilDoc* document = spread.GetDocument();
    if (!document)
        return 0;
    int number = 0;
    for (const CPtr<CSpread>& each : document->GetSpreads()) {
        if (!each || each->IsMasterSpread())
            continue;
        // Null entries and master spreads were skipped above, so a master followed by two spreads
        // numbers them 1 and 2. A spread that is not in the list gets 0.
        ++number;
        if (each.get() == &spread)
            return number;
    }
    return 0;
}

QString labelOf(const CSpread& spread)
{
    // A master spread is never numbered. For the others the type is used alone when spreadNumber
    // gives 0.
    if (!spread.GetDisplayName(true, false).isEmpty() || spread.IsMasterSpread())
        return spread.GetDisplayName(false, false);
    const int number = spreadNumber(spread);
    const QString type = spread.GetDisplayName(false, true);
    return number > 0 ? QStringLiteral("%1 %2").arg(type).arg(number) : type;
}

} // namespace

CSpreadCacheInfo::CSpreadCacheInfo(const CPtr<CSpread>& spread, ISpreadCacheInfoParent* parent)
    : m_spread(spread), m_parent(parent)
{
}

CSpreadCacheInfo::~CSpreadCacheInfo() = default;

CPreviewCacheInfo* CSpreadCacheInfo::GetCacheInfo() const { return m_spread ? &m_spread->GetPreviewCacheInfo() : nullptr; }

QRect CSpreadCacheInfo::LabelRect(const QRect& itemRect)
{
    return QRect(itemRect.left(), itemRect.bottom() + 1 - kLabelBand, itemRect.width(), kLabelBand);
}

double CSpreadCacheInfo::aspect() const
{
    // The fallback also keeps the result above zero, which ThumbnailRect needs because it divides
    // by it.
    const CRect pages = m_spread ? m_spread->GetPagesRect() : CRect();
    if (pages.Width() <= 0 || pages.Height() <= 0)
        return 1.0;
    return double(pages.Width()) / pages.Height();
}

int CSpreadCacheInfo::GetWidth(int height) const
{
    // A height of 120 leaves 120 - 17 - 6 = 97 for the thumbnail; at an aspect of 1.5 that gives
    // 146 plus 6, so 152.
    const int thumbHeight = std::max(1, height - kLabelBand - 2 * kThumbnailInset);
    const int width = int(std::lround(thumbHeight * aspect())) + 2 * kThumbnailInset;
    // Very narrow or very wide spreads are held between half the height and four times the height.
    return std::clamp(width, std::max(1, height / 2), std::max(1, height * 4));
}

QRect CSpreadCacheInfo::ThumbnailRect(const QRect& itemRect) const
{
    const QRect area(itemRect.left() + kThumbnailInset, itemRect.top() + kThumbnailInset,
                     itemRect.width() - 2 * kThumbnailInset, itemRect.height() - kLabelBand - 2 * kThumbnailInset);
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    const double a = aspect();
    int w = area.width();
    int h = int(std::lround(w / a));
    // The full width is tried first, and the height decides only if that is too tall. An area of
    // 100 by 50 with aspect 1 gives 50 by 50, centred 25 pixels in.
    if (h > area.height()) {
        h = area.height();
        w = int(std::lround(h * a));
    }
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, std::max(w, 1), std::max(h, 1));
}

const QImage* CSpreadCacheInfo::scaledPreview(const QSize& size)
{
    CPreviewCacheInfo* entry = GetCacheInfo();
    if (!entry)
        return nullptr;
    // The old preview is still returned below while a new one is on its way. While renders are
    // held back nothing is requested, so a later draw has to ask.
    if (!entry->IsValid() && !m_parent->IsHoldingPreviews())
        m_parent->RequestPreview(entry);
    const CPtr<OrvexGDI::CLtBitmap> preview = entry->GetPreview();
    if (!preview)
        return nullptr;
    // The address is kept only for comparing and is never followed. Scaling is repeated when the
    // preview object or the wanted size differs.
    if (m_scaledFrom != preview.get() || m_scaled.size() != size) {
        m_scaled = preview->ToImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledFrom = preview.get();
    }
    return m_scaled.isNull() ? nullptr : &m_scaled;
}

bool CSpreadCacheInfo::IsFacingPagesEditable() const
{
    const CVantilDoc* document = m_spread ? m_spread->GetDocument() : nullptr;
    const CVnDocModel* model = document ? document->GetDocModel() : nullptr;
    return model && model->IsFacingPages() && CPageManager::CanAddPages(*document)
        && CPageManager::CanRemovePages(*document);
}

QSize CSpreadCacheInfo::GetRenderedThumbnailSize() const
{
    const CPreviewCacheInfo* entry = GetCacheInfo();
    // A copy made from an earlier preview does not count, so the size is empty again until the
    // item is redrawn from the present one.
    if (!entry || !entry->GetPreview() || m_scaledFrom != entry->GetPreview().get())
        return {};
    return m_scaled.size();
}

void CSpreadCacheInfo::Draw(QPainter& painter, const QRect& rect, int flags)
{
    // A drag picture of thumbnail size shows the thumbnail alone, from the offset on.
    if ((flags & kDrawDragImage) && !m_scaled.isNull() && rect.height() == GetRenderedThumbnailSize().height()) {
        painter.save();
        painter.setClipRect(rect);
        // With a thumbnail 120 wide and an offset of 60, a rectangle 60 wide shows columns 60 to
        // 119; the clip cuts off the rest.
        painter.drawImage(QPoint(rect.left() - m_drawOffset, rect.top()), m_scaled);
        painter.restore();
        return;
    }
    const QPalette palette;
    const bool selected = (flags & kDrawSelected) && !(flags & kDrawDragImage) && !m_parent->IsEditingLabel();
    if (selected)
        painter.fillRect(rect, palette.color(QPalette::Highlight).lighter(150));
    else if (flags & kDrawHover)
        painter.fillRect(rect, palette.color(QPalette::Midlight));
    const QRect thumb = ThumbnailRect(rect);
    if (!thumb.isEmpty()) {
        // White stands in for the paper until a preview exists.
        painter.fillRect(thumb, Qt::white);
        if (const QImage* image = scaledPreview(thumb.size()))
            painter.drawImage(thumb.topLeft(), *image);
        painter.setPen(palette.color(QPalette::Mid));
        // A one pixel pen draws the right and bottom edges just outside the given size, so the
        // rectangle is made one smaller.
        painter.drawRect(thumb.adjusted(0, 0, -1, -1));
    }
    if ((flags & kDrawDragImage) || !m_spread)
        return;
    const QRect label = LabelRect(rect);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(label, Qt::AlignCenter, painter.fontMetrics().elidedText(labelOf(*m_spread), Qt::ElideRight, label.width()));
}
