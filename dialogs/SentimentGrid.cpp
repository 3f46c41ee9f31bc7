#include "dialogs/SentimentGrid.h"

#include "assets/AssetPreviewRendering.h"
#include "decor/sentiment/SentimentCollection.h"
#include "platform/gdi/LtBitmap.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSentimentCategoryTitle = "Sentiments";
constexpr int kSentimentCategoryStyle = 8;

// A grey frame with a dot, standing for the preview that is on its way.
QImage sentimentLoadingPicture()
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(0, 0, 31, 31);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawEllipse(QPoint(16, 16), 4, 4);
    return image;
}

} // namespace

CSentimentCell::CSentimentCell(const Sentiment& sentiment) : OrvexUiGdi::CBitmapCell(QString(), false, true),
                                                             m_sentiment(sentiment)
{
    SetBitmap(sentimentLoadingPicture());
}

QImage CSentimentCell::RenderPreview(const Sentiment& sentiment, const QSize& size)
{
    const CRect bounds = sentiment.GetVisualBounds();
    if (bounds.IsRectEmpty() || size.isEmpty())
        return {};
    // The smaller ratio makes both sides fit: bounds of 400 x 100 in 200 x 200 give a scale of 0.5
    // and a picture of 200 x 50. The floor of 1 below keeps a very thin sentiment from rounding to
    // no pixels.
    const double scale = std::min(double(size.width()) / bounds.Width(), double(size.height()) / bounds.Height());
    const int width = std::max(1, int(std::lround(bounds.Width() * scale)));
    const int height = std::max(1, int(std::lround(bounds.Height() * scale)));
    const CPtr<OrvexGDI::CLtBitmap> bitmap = AssetRender::RenderObjectsPreview(width, height, sentiment.GetObjects(), false);
    return bitmap ? bitmap->ToImage() : QImage();
}

void CSentimentCell::build(const QSize& size)
{
    // Set before rendering, so a sentiment that yields no picture is tried once and not again at
    // each repaint; it then keeps the loading picture.
    m_built = true;
    const QImage preview = RenderPreview(m_sentiment, size);
    if (preview.isNull())
        return;
    SetBitmap(preview);
    SetPlaceholder(false);
}

const QImage& CSentimentCell::GetPreview()
{
    // Whichever of GetPreview and Draw comes first fixes the size of the picture; later calls
    // reuse it whatever size they would have asked for.
    if (!m_built)
        build(QSize(CSentimentGrid::kCellHeight, CSentimentGrid::kCellHeight));
    return GetBitmap();
}

void CSentimentCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    if (!m_built)
        build(GetContentHitRect(rect).size());
    OrvexUiGdi::CBitmapCell::Draw(painter, rect, state);
}

void CSentimentGrid::Fill(const SentimentCollection* collection, int cellHeight)
{
    Clear();
    auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>(QString::fromLatin1(kSentimentCategoryTitle));
    category->SetCategoryStyle(kSentimentCategoryStyle);
    category->SetCellStyle(0);
    category->SetCellHeight(cellHeight);
    OrvexUiGdi::CGridCategoryInfo* added = AddCategory(std::move(category));
    if (collection && added) {
        int index = 0;
        for (const Sentiment& sentiment : collection->GetSentiments()) {
            OrvexUiGdi::CGridCategoryCell* cell = AddCell(std::make_unique<CSentimentCell>(sentiment), added);
            if (cell)
                cell->SetData(quintptr(index));
            // Counted even when no cell was added, so that the data stays the position in the
            // collection.
            ++index;
        }
    }
    RecalcScrollbar();
}

int CSentimentGrid::GetSelectedIndex() const
{
    // No selection, or a selected cell of another type, fails the cast and gives -1.
    const auto* cell = dynamic_cast<const CSentimentCell*>(GetCurSel());
    return cell ? int(cell->GetData()) : -1;
}

namespace {

const OrvexUiGdi::CGridCategoryInfo* sentimentCategory(const OrvexUiGdi::CGridCategoryCtrl& grid)
{
    // Fill clears the grid and adds a single category, which is therefore the root's first entry;
    // before Fill there may be none.
    const OrvexUiGdi::CGridCategoryInfo& root = grid.GetRoot();
    return root.GetCount() ? dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(root.GetAt(0)) : nullptr;
}

} // namespace

int CSentimentGrid::GetCellCount() const
{
    const OrvexUiGdi::CGridCategoryInfo* category = sentimentCategory(*this);
    return category ? category->GetCount() : 0;
}

bool CSentimentGrid::SelectIndex(int index)
{
    const OrvexUiGdi::CGridCategoryInfo* category = sentimentCategory(*this);
    OrvexUiGdi::CGridCategoryCell* cell = category ? GetAt(category, index) : nullptr;
    if (!cell)
        return false;
    SetCurSel(cell, true, false, true);
    return true;
}
