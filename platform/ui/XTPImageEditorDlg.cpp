/*
 * Builds the editor from a grid widget that owns the working picture and the paint colour, and a
 * side column of colour buttons and a preview. The colour buttons only set the grid's colour;
 * mouse events on the grid change pixels, and each change also refreshes the preview label. The
 * dialog keeps no copy of its own: its getters and setters go straight to the grid. The picture
 * stays in ARGB32 throughout, so alpha survives from loading to GetImage.
 */
#include "platform/ui/XTPImageEditorDlg.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCellPixels = 14;

// Written as alpha, red, green, blue. The last entry has alpha 0, which swatchIcon and the tooltip
// test for.
const QRgb kSwatches[] = {0xff000000, 0xff808080, 0xffc0c0c0, 0xffffffff, 0xff800000, 0xffff0000,
                          0xff808000, 0xffffff00, 0xff008000, 0xff00ff00, 0xff008080, 0xff00ffff,
                          0xff000080, 0xff0000ff, 0xff800080, 0xffff00ff, 0x00000000};

QIcon swatchIcon(const QColor& colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    if (colour.alpha() == 0) {
        // Transparent: a red diagonal through white.
        painter.setPen(Qt::red);
        painter.drawLine(0, 13, 13, 0);
    } else {
        painter.fillRect(pixmap.rect(), colour);
    }
    painter.setPen(Qt::darkGray);
    // A one-pixel outline reaches one pixel beyond the given width and height, so 13 by 13 frames
    // the whole 14 by 14 pixmap.
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

// The picture's pixels as cells; a press or a drag paints the cells under the pointer.
class CXTPImageEditorDlg::PixelGrid : public QWidget {
public:
    PixelGrid(QImage image, QLabel& preview, QWidget* parent) : QWidget(parent), m_image(std::move(image)), m_preview(preview)
    {
        // The extra pixel holds the closing grid line: a picture 16 wide needs 16 * 14 + 1 = 225.
        setFixedSize(m_image.width() * kCellPixels + 1, m_image.height() * kCellPixels + 1);
        setCursor(Qt::CrossCursor);
        updatePreview();
    }

    const QImage& image() const { return m_image; }
    QColor colour() const { return m_colour; }
    void setColour(const QColor& colour) { m_colour = colour; }
    void clear()
    {
        m_image.fill(Qt::transparent);
        update();
        updatePreview();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                const QRect cell(x * kCellPixels, y * kCellPixels, kCellPixels, kCellPixels);
                // A checkerboard shows through transparent pixels.
                painter.fillRect(cell, (x + y) % 2 ? QColor(0xdd, 0xdd, 0xdd) : QColor(Qt::white));
                // Blended over the checkerboard: alpha 0 leaves it as it is, a half-transparent
                // pixel tints it, an opaque one hides it.
                painter.fillRect(cell, QColor::fromRgba(m_image.pixel(x, y)));
            }
        }
        painter.setPen(QColor(0xb0, 0xb0, 0xb0));
        // Runs up to and including the width, so that the last column is closed too; for 16
        // columns that line is at 224.
        for (int x = 0; x <= m_image.width(); ++x)
            painter.drawLine(x * kCellPixels, 0, x * kCellPixels, height());
        for (int y = 0; y <= m_image.height(); ++y)
            painter.drawLine(0, y * kCellPixels, width(), y * kCellPixels);
    }

    void mousePressEvent(QMouseEvent* event) override { paintAt(*event, event->button()); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A move event's button() is empty, so the held buttons are looked at instead; the left
        // one wins when both are down.
        if (event->buttons() & Qt::LeftButton)
            paintAt(*event, Qt::LeftButton);
        else if (event->buttons() & Qt::RightButton)
            paintAt(*event, Qt::RightButton);
    }

private:
    void paintAt(const QMouseEvent& event, Qt::MouseButton button)
    {
        const QPoint at = event.position().toPoint();
        const int x = at.x() / kCellPixels;
        const int y = at.y() / kCellPixels;
        // A drag that leaves the widget still reports its positions here. The signs are tested on
        // the point, not the cell, because division rounds towards zero: -5 / 14 is 0 and would
        // paint the first column.
        if (at.x() < 0 || at.y() < 0 || x >= m_image.width() || y >= m_image.height())
            return;
        if (button != Qt::LeftButton && button != Qt::RightButton)
            return;
        const QColor colour = button == Qt::RightButton ? QColor(Qt::transparent) : m_colour;
        // Replaces the pixel, alpha included, without blending, which is how a transparent colour
        // can erase.
        m_image.setPixelColor(x, y, colour);
        // One pixel more than the cell, to take in the grid lines on its far sides: cell (2, 1)
        // updates 15 by 15 pixels from (28, 14).
        update(QRect(x * kCellPixels, y * kCellPixels, kCellPixels + 1, kCellPixels + 1));
        updatePreview();
    }

    void updatePreview() { m_preview.setPixmap(QPixmap::fromImage(m_image)); }

    QImage m_image;
    QLabel& m_preview;
    QColor m_colour = Qt::black;
};

CXTPImageEditorDlg::CXTPImageEditorDlg(QWidget* parent, const QImage& image, const QSize& size) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Button Editor"));
    // A new picture is at least one pixel each way, so a size of 0 by 16 becomes 1 by 16.
    QImage start = image.isNull() ? QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32) : image;
    start = start.convertToFormat(QImage::Format_ARGB32);
    // A QImage made from a size alone has uninitialised pixels.
    if (image.isNull())
        start.fill(Qt::transparent);
    // Made before the grid, which keeps a reference to it and sets its pixmap while being
    // constructed.
    auto* preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("preview"));
    m_grid = new PixelGrid(start, *preview, this);
    m_grid->setObjectName(QStringLiteral("pixels"));

    auto* swatches = new QGridLayout;
    const int columns = 6;
    int index = 0;
    for (const QRgb rgba : kSwatches) {
        // fromRgba keeps the alpha; building a QColor straight from the QRgb would turn the
        // transparent entry into opaque black.
        const QColor colour = QColor::fromRgba(rgba);
        auto* swatch = new QToolButton(this);
        swatch->setIcon(swatchIcon(colour));
        swatch->setAutoRaise(true);
        swatch->setToolTip(colour.alpha() ? colour.name() : QStringLiteral("Transparent"));
        connect(swatch, &QToolButton::clicked, this, [this, colour] { SetPaintColour(colour); });
        // Six to a row: the 17th swatch, index 16, lands in row 2, column 4.
        swatches->addWidget(swatch, index / columns, index % columns);
        ++index;
    }
    auto* other = new QPushButton(QStringLiteral("&Other..."), this);
    connect(other, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(GetPaintColour(), this, QString(), QColorDialog::ShowAlphaChannel);
        // A cancelled colour dialog answers an invalid colour, and the current one stays.
        if (picked.isValid())
            SetPaintColour(picked);
    });
    auto* clear = new QPushButton(QStringLiteral("&Clear"), this);
    connect(clear, &QPushButton::clicked, this, [this] { m_grid->clear(); });

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Colours"), this));
    side->addLayout(swatches);
    side->addWidget(other);
    side->addWidget(clear);
    side->addWidget(new QLabel(QStringLiteral("Preview"), this));
    side->addWidget(preview);
    side->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(m_grid, 0, Qt::AlignTop);
    top->addLayout(side);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(buttons);
}

CXTPImageEditorDlg::~CXTPImageEditorDlg() = default;

// Answers the picture as painted so far, also after Cancel, so the caller has to look at the
// dialog's result first.
QImage CXTPImageEditorDlg::GetImage() const { return m_grid->image(); }

void CXTPImageEditorDlg::SetPaintColour(const QColor& colour) { m_grid->setColour(colour); }

QColor CXTPImageEditorDlg::GetPaintColour() const { return m_grid->colour(); }
