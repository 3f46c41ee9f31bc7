/*
 * Builds a row or square of picture cells inside a container widget and scales each decoded
 * picture for display. SetCount makes the cells, ShowPicture decodes into one of them, and both
 * ShowPicture and SetZoom end in showImage, which always scales from the full-size image kept in
 * the cell. Widgets are held through QPointer because their Qt parents own them and may delete
 * them first. IndexOf goes the other way, from a widget back to its cell number.
 */
#include "dialogs/ExportPreviewGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

const char* const kPreviewCellIndexProperty = "exportPreviewIndex";
constexpr int kPreviewCellFrameWidth = 2;

// The style names the frame's object name, so the border does not spread to the widgets inside.
// The transparent border is as wide as the highlighted one, so the contents do not shift when the
// current cell changes.
void markPreviewCellCurrent(QWidget* frame, bool current)
{
    if (frame)
        frame->setStyleSheet(current ? QStringLiteral("#exportPreviewCell { border: %1px solid palette(highlight); }").arg(kPreviewCellFrameWidth)
                                     : QStringLiteral("#exportPreviewCell { border: %1px solid transparent; }").arg(kPreviewCellFrameWidth));
}

} // namespace

CExportPreviewGrid::CExportPreviewGrid(QWidget* container) : m_container(container)
{
    if (m_container && !m_container->layout()) {
        auto* grid = new QGridLayout(m_container);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(4);
    }
}

// The cells stay alive here; the container deletes them as its children.
CExportPreviewGrid::~CExportPreviewGrid() = default;

void CExportPreviewGrid::SetCount(int count, int current)
{
    // Deleting a frame takes its scroll area, picture and caption with it. A frame that the
    // container has already destroyed reads as null, and deleting null does nothing.
    for (Cell& cell : m_cells)
        delete cell.frame.data();
    m_cells.clear();
    // By now the old cells are gone, so a missing container or one with another kind of layout
    // leaves a count of 0.
    auto* grid = m_container ? qobject_cast<QGridLayout*>(m_container->layout()) : nullptr;
    if (!grid)
        return;
    // Two previews stand side by side, four in two rows.
    const int columns = count > 1 ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        Cell cell;
        cell.frame = new QWidget(m_container);
        cell.frame->setObjectName(QStringLiteral("exportPreviewCell"));
        cell.frame->setAttribute(Qt::WA_StyledBackground);
        cell.frame->setProperty(kPreviewCellIndexProperty, i);
        auto* column = new QVBoxLayout(cell.frame);
        // Margins as wide as the border keep the contents from covering it.
        column->setContentsMargins(kPreviewCellFrameWidth, kPreviewCellFrameWidth, kPreviewCellFrameWidth, kPreviewCellFrameWidth);
        cell.scroll = new QScrollArea(cell.frame);
        cell.scroll->setAlignment(Qt::AlignCenter);
        cell.picture = new QLabel(cell.scroll);
        cell.picture->setAlignment(Qt::AlignCenter);
        cell.scroll->setWidget(cell.picture);
        cell.caption = new QLabel(cell.frame);
        cell.caption->setWordWrap(true);
        column->addWidget(cell.scroll, 1);
        column->addWidget(cell.caption);
        grid->addWidget(cell.frame, i / columns, i % columns);
        m_cells.push_back(std::move(cell));
    }
    SetCurrent(current);
}

void CExportPreviewGrid::SetCurrent(int index)
{
    // With no cells the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max keeps it at 0.
    m_current = std::clamp(index, 0, std::max(0, GetCount() - 1));
    for (int i = 0; i < GetCount(); ++i)
        markPreviewCellCurrent(m_cells[size_t(i)].frame, i == m_current);
}

void CExportPreviewGrid::ShowBusy(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    if (QLabel* caption = m_cells[size_t(index)].caption)
        caption->setText(QObject::tr("Drawing the preview..."));
}

void CExportPreviewGrid::ShowPicture(int index, const QByteArray& encoded, const QString& caption)
{
    if (index < 0 || index >= GetCount())
        return;
    Cell& cell = m_cells[size_t(index)];
    // Data that cannot be decoded gives a null image, which showImage turns into an empty picture.
    // The caption is set before showImage because its height decides the room left for a fitted
    // picture.
    cell.image = QImage::fromData(encoded);
    if (cell.caption)
        cell.caption->setText(caption);
    showImage(cell);
}

void CExportPreviewGrid::SetZoom(int percent)
{
    m_zoom = std::max(0, percent);
    for (Cell& cell : m_cells)
        showImage(cell);
}

QSize CExportPreviewGrid::GetShownSize(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    const QLabel* picture = m_cells[size_t(index)].picture;
    return picture && !picture->pixmap().isNull() ? picture->pixmap().size() : QSize();
}

int CExportPreviewGrid::IndexOf(const QObject* target) const
{
    // An event on the picture label climbs through the viewport and scroll area to the frame,
    // which carries the number. The search ends at the container.
    for (const QObject* o = target; o; o = o->parent()) {
        const QVariant index = o->property(kPreviewCellIndexProperty);
        if (index.isValid())
            return index.toInt();
        if (o == m_container)
            break;
    }
    return -1;
}

void CExportPreviewGrid::showImage(Cell& cell) const
{
    if (!cell.picture || !cell.scroll)
        return;
    if (cell.image.isNull()) {
        cell.picture->setPixmap(QPixmap());
        cell.picture->adjustSize();
        return;
    }
    QSize size = cell.image.size();
    // A fitted picture never scrolls; the room it fits is measured after the caption has taken its lines.
    const Qt::ScrollBarPolicy bars = m_zoom == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    // The bars are switched off before the viewport is measured, so they take no room from a
    // fitted picture.
    cell.scroll->setHorizontalScrollBarPolicy(bars);
    cell.scroll->setVerticalScrollBarPolicy(bars);
    if (m_zoom == 0) {
        // A new caption only schedules a layout pass; activating it now gives the viewport its
        // final size.
        if (cell.frame && cell.frame->layout())
            cell.frame->layout()->activate();
        const QSize room = cell.scroll->viewport()->size();
        // Fitting only shrinks: 800 × 600 in a room of 400 × 400 becomes 400 × 300, while a
        // smaller picture keeps its own size.
        if (size.width() > room.width() || size.height() > room.height())
            size = size.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    } else {
        // The division drops fractions, so 10 pixels at 6 percent would give 0; the lower bound
        // keeps 1.
        size = QSize(std::max(1, size.width() * m_zoom / 100), std::max(1, size.height() * m_zoom / 100));
    }
    // Shrinking is smoothed; enlarging repeats pixels, so single pixels stay sharp to look at.
    const Qt::TransformationMode mode = size.width() < cell.image.width() ? Qt::SmoothTransformation : Qt::FastTransformation;
    cell.picture->setPixmap(QPixmap::fromImage(size == cell.image.size() ? cell.image : cell.image.scaled(size, Qt::IgnoreAspectRatio, mode)));
    cell.picture->adjustSize();
}
