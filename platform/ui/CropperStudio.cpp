/*
 * Lets the user mark ovals on a picture and cuts them out of it. DoImage needs a source picture;
 * it either puts the question to the responder or shows a dialog whose canvas writes straight into
 * the studio's holes or outline. The output is made afterwards, on request, from the source and
 * those shapes, and only while m_accepted holds. Ovals are kept as their bounding rectangles in
 * picture pixels, and the canvas converts to and from its own scaled pixels.
 */
#include "platform/ui/CropperStudio.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace OrvexCrop {

namespace {

constexpr unsigned kIdsFrameStudio = 63528;
constexpr unsigned kIdsCropPicture = 63529;
constexpr unsigned kIdsDrawThePartToKeep = 63530;
constexpr unsigned kIdsDrawTheHoles = 63531;

// The picture scaled to fit, with the holes drawn on it; a drag adds an oval hole, or in crop-outline mode
// draws the one oval to keep.
class CStudioCanvas : public QWidget {
public:
    // The holes and the outline belong to the caller and must outlive the canvas. A drawn shape
    // goes into them when the button is released, before the dialog is answered.
    CStudioCanvas(const QImage& image, std::vector<CRect>& holes, std::optional<CRect>* outline, QWidget* parent)
        : QWidget(parent), m_image(image), m_holes(holes), m_outline(outline)
    {
        setObjectName(QStringLiteral("studioCanvas"));
        // Pictures are scaled down to fit 640 by 480 but not up: 1280 by 480 gets a scale of 0.5
        // and a canvas of 640 by 240. The inner max calls prevent a division by zero for an empty
        // image.
        const double fit = std::min(1.0, std::min(640.0 / std::max(1, image.width()), 480.0 / std::max(1, image.height())));
        m_scale = fit > 0 ? fit : 1.0;
        setFixedSize(std::max(1, int(image.width() * m_scale)), std::max(1, int(image.height() * m_scale)));
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(rect(), m_image);
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.setBrush(QColor(0, 0, 0, 96));
        for (const CRect& hole : m_holes)
            painter.drawEllipse(ToWidget(hole));
        if (m_outline && *m_outline) {
            // The dark fill marks parts that will go; this oval is the part to keep, so it is
            // drawn without one.
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(ToWidget(**m_outline));
        }
        if (m_dragging)
            painter.drawEllipse(QRect(m_start, m_current).normalized());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_dragging = true;
        m_start = m_current = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        m_current = event->position().toPoint();
        update();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_dragging = false;
        const QRect r = QRect(m_start, event->position().toPoint()).normalized();
        // A plain click gives a rectangle one pixel wide and high; anything up to three pixels
        // either way is dropped rather than taken as an oval.
        if (r.width() > 3 && r.height() > 3) {
            // QRect's right and bottom are the last pixels inside, while CRect's lie one past
            // them, hence the + 1. At scale 0.5, left 10 and right 19 become 20 and 40. The drag
            // may end outside the canvas, so the rectangle can reach beyond the picture.
            const CRect drawn(int(r.left() / m_scale), int(r.top() / m_scale), int((r.right() + 1) / m_scale),
                              int((r.bottom() + 1) / m_scale));
            if (m_outline)
                *m_outline = drawn;
            else
                m_holes.push_back(drawn);
        }
        update();
    }

private:
    QRect ToWidget(const CRect& r) const
    {
        return QRect(int(r.left * m_scale), int(r.top * m_scale), int(r.Width() * m_scale), int(r.Height() * m_scale));
    }

    QImage m_image;
    std::vector<CRect>& m_holes;
    std::optional<CRect>* m_outline;   // null: holes are drawn
    double m_scale = 1.0;
    bool m_dragging = false;
    QPoint m_start;
    QPoint m_current;
};

// Tests the pixel's centre against the ellipse scaled to a unit circle. In a 4 by 4 rectangle at
// 0, 0, pixel (0, 0) gives 0.5625 + 0.5625 = 1.125 and is outside, while (1, 0) gives 0.0625 +
// 0.5625 = 0.625 and is inside.
bool InsideOval(const CRect& r, int x, int y)
{
    const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (x + 0.5 - (r.left + rx)) / rx, dy = (y + 0.5 - (r.top + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace

CCropperStudio::CCropperStudio(QWidget* parent) : m_parent(parent) {}

CCropperStudio::~CCropperStudio() = default;

// A new picture withdraws the earlier OK, so there is no output until DoImage succeeds again.
// Holes and outline are left as they were.
void CCropperStudio::SetSourceImage(const CPtr<OrvexGDI::CLtBitmap>& image, const CPoint& origin)
{
    m_source = image;
    m_origin = origin;
    m_accepted = false;
}

// Swapped edges are put in order before the empty test, so a rectangle given backwards still
// counts; an empty one is ignored.
void CCropperStudio::AddHole(const CRect& hole)
{
    CRect r = hole;
    r.NormalizeRect();
    if (!r.IsRectEmpty())
        m_holes.push_back(r);
}

// An empty oval does not clear the outline; the earlier one stays.
void CCropperStudio::SetCropOutline(const CRect& oval)
{
    CRect r = oval;
    r.NormalizeRect();
    if (!r.IsRectEmpty())
        m_outline = r;
}

bool CCropperStudio::DoImage()
{
    m_accepted = false;
    if (!m_source)
        return false;
    // Any responder other than the Qt one answers in place of the dialog. No canvas exists then,
    // so the output rests on the holes or outline already set.
    if (!dynamic_cast<OCQtMessageResponder*>(&OCGetResponder())) {
        OCModalRequest request;
        request.kind = QStringLiteral("dialog");
        request.id = kStudioDialogId;
        request.caption = QStringLiteral("Frame Studio");
        request.type = MB_OKCANCEL;
        m_accepted = OCGetResponder().Respond(request) == IDOK;
        return m_accepted;
    }
    QDialog dialog(m_parent);
    dialog.setWindowTitle(LoadResString(m_outlineMode ? kIdsCropPicture : kIdsFrameStudio));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(LoadResString(m_outlineMode ? kIdsDrawThePartToKeep : kIdsDrawTheHoles), &dialog));
    // The canvas is a child of the local dialog and goes with it, so its references to the members
    // do not outlast this call.
    layout->addWidget(new CStudioCanvas(m_source->ToImage(), m_holes, m_outlineMode ? &m_outline : nullptr, &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    m_accepted = dialog.exec() == QDialog::Accepted;
    return m_accepted;
}

// A cut-out counts as output even without holes, whereas crop-outline mode needs an outline.
int CCropperStudio::GetOutputType() const
{
    if (!m_accepted || !m_source)
        return OutputNone;
    if (m_outlineMode)
        return m_outline ? OutputCropOutline : OutputNone;
    return OutputCutOut;
}

CPtr<OrvexGDI::CLtBitmap> CCropperStudio::GetOutputImage() const
{
    if (GetOutputType() != OutputCutOut)
        return nullptr;
    CPtr<OrvexGDI::CLtBitmap> output = m_source->CloneToSupported(Kernel::SupportedFormat::BGRA32);
    if (!output)
        return nullptr;
    // A source without alpha is made opaque throughout first. This has to come before the holes,
    // since it would fill them in again.
    if (!m_source->HasAlphaChannel())
        output->SetAlphaToValue(255);
    for (const CRect& hole : m_holes) {
        // Clips the hole to the picture, as it may reach over the edge; right and bottom are
        // exclusive, like CRect's.
        const int top = std::max<int>(0, hole.top), bottom = std::min<int>(output->GetHeight(), hole.bottom);
        const int left = std::max<int>(0, hole.left), right = std::min<int>(output->GetWidth(), hole.right);
        for (int y = top; y < bottom; ++y) {
            quint8* row = output->GetRowData(y);
            for (int x = left; x < right; ++x) {
                // Byte 3 of each four-byte BGRA pixel is its alpha. The colour bytes stay, and
                // overlapping holes merely write the same 0 again.
                if (InsideOval(hole, x, y))
                    row[4 * x + 3] = 0;
            }
        }
    }
    output->SetTransparent(true);
    output->MarkChanged();
    return output;
}

// Covers the whole picture, whatever the holes: an origin of 10, 20 and a size of 100 by 50 give
// 10, 20, 110, 70. No OK is needed for it.
CRect CCropperStudio::GetOutputBounds() const
{
    if (!m_source)
        return CRect();
    return CRect(m_origin.x, m_origin.y, m_origin.x + m_source->GetWidth(), m_origin.y + m_source->GetHeight());
}

} // namespace OrvexCrop
