/*
 * Draws the picture of the current line and keeps it up to date. The line of the project's
 * defaults or of a selected object is copied into m_penFill and m_lineStyle, and redraw renders
 * these into the label that createAction placed in a QWidgetAction. Render tries a brush stroke
 * painted by cairo first and falls back to a plain Qt line. UpdateBrushPreviewFromSelection
 * chooses the source, and Shows lets an update end early when the line is already on display.
 * UpdateFromDefaults and SetLineStyle change state only, so their callers redraw.
 */
#include "controls/XtpBrushPreviewControl.h"

#include "objects/BaseDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "document/ObjectDefaults.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Stroke_Brush.h"
#include "document/Selection.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const kBrushPreviewClassName = "XtpBrushPreviewControl";
constexpr int kBrushPreviewHeight = 20;
const QColor kBrushPreviewGrey(160, 160, 160);
constexpr int kBrushPreviewVeilAlpha = 255 - 64;

// The preview as a person clicks it: a press runs the control's command, which offers the brushes. It shows the
// control's own picture as it is: the disabled look (grey under a veil) is drawn by the control, not by Qt.
class BrushPreviewLabel : public QLabel {
public:
    explicit BrushPreviewLabel(const XtpBrushPreviewControl& control) : m_control(control) {}

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        // Render asks the control, not the label, whether it is enabled, so the control's state
        // has to change before the label's.
        if (event->type() == QEvent::EnabledChange)
            setPixmap(m_control.Render(size()));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(contentsRect().topLeft(), pixmap());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        CXTPCommandBar* bar = m_control.GetParent();
        CXTPCommandBars* bars = bar ? bar->GetCommandBars() : nullptr;
        // Without a bar and its command bars nothing can run the command, so the press goes to
        // QLabel, as it does for other buttons.
        if (event->button() != Qt::LeftButton || !bars || !isEnabled()) {
            QLabel::mousePressEvent(event);
            return;
        }
        bars->Execute(m_control);
    }

private:
    const XtpBrushPreviewControl& m_control;
};

QLabel* brushPreviewLabelOf(QAction* action)
{
    auto* holder = qobject_cast<QWidgetAction*>(action);
    return holder ? qobject_cast<QLabel*>(holder->defaultWidget()) : nullptr;
}

QColor brushPreviewColour(const OrvexGDI::CFill* fill)
{
    const OrvexGDI::CColour* colour = fill ? fill->GetLastColour() : nullptr;
    if (!colour)
        return Qt::black;
    // A COLORREF holds red in its lowest byte: 0x00F7BD4D gives red 77, green 189 and blue 247.
    const COLORREF rgb = colour->GetRGB();
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// One straight stroke across the middle painted with the brush stroke's brush, nearly as thick as the control is
// high (a pressure profile left out); null when the line is not a brush stroke whose brush has a texture or shapes
// (the plain line stands for it then).
QImage brushStrokePicture(const OrvexGDI::CLineStyle& style, const QSize& size, const QColor& colour)
{
    const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(&style);
    const OrvexGDI::CStroke_Brush* brush = stroke ? stroke->GetStroke().GetBrush() : nullptr;
    if (!brush || (brush->GetTextureCount() == 0 && !brush->GetVectorDesc()))
        return {};
    // Premultiplied ARGB matches the pixel layout of CAIRO_FORMAT_ARGB32, so cairo can draw
    // straight into the image's memory. The surface only borrows that memory and must be gone
    // before picture is.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        picture.bits(), CAIRO_FORMAT_ARGB32, picture.width(), picture.height(), int(picture.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* ink = cairo_pattern_create_rgb(colour.redF(), colour.greenF(), colour.blueF());
    // The changes below go to a copy, so the control's own style keeps its width and pressure
    // profile. At a height of 20 the stroke becomes 17 wide.
    OrvexGDI::CLineStyleStroke shown(*stroke);
    shown.SetWidth(size.height() * 0.85);
    shown.SetPressureProfile(nullptr);
    const double middle = std::lround(size.height() / 2.0);
    cairo_move_to(cr, 1.0, middle);
    cairo_line_to(cr, size.width() - 1.0, middle);
    shown.Stroke(cr, ink);
    cairo_pattern_destroy(ink);
    // The context is released before its surface; the end of the surface completes cairo's drawing
    // before the pixels are handed out.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return picture;
}

} // namespace

XtpBrushPreviewControl::XtpBrushPreviewControl()
{
    m_type = xtpControlCustom;
    m_className = kBrushPreviewClassName;
}

XtpBrushPreviewControl::~XtpBrushPreviewControl() = default;

void XtpBrushPreviewControl::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kBrushPreviewClassName)))
        CXTPControlFactory::Register(kBrushPreviewClassName, [] { return std::make_unique<XtpBrushPreviewControl>(); });
}

void XtpBrushPreviewControl::SetDocument(const CVantilDoc* document)
{
    // The same project again does nothing here, even if its defaults have changed; that case needs
    // Refresh.
    if (document == m_document)
        return;
    m_document = document;
    Refresh();
}

void XtpBrushPreviewControl::Refresh()
{
    UpdateFromDefaults();
    redraw();
}

void XtpBrushPreviewControl::UpdateFromDefaults()
{
    if (!m_document)
        return;
    const CObjectDefaults& defaults = CObjectDefaults::Of(m_document);
    const OrvexGDI::CFill* pen = defaults.GetPenFill(0);
    m_penFill = pen ? pen->Clone() : nullptr;
    SetLineStyle(defaults.GetLineStyleStroke());
}

void XtpBrushPreviewControl::UpdateFromObject(CBaseDo* object)
{
    if (!object) {
        UpdateFromDefaults();
        redraw();
        return;
    }
    const OrvexGDI::CFill* pen = object->GetPenFill();
    // Objects carry no line transparency of their own; only a brush stroke is shown as itself.
    const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(object->GetLineStyle());
    // Compared with stroke, not with the object's raw line, because stroke is what would be stored
    // below: any other kind of line arrives as null and matches an empty m_lineStyle.
    if (Shows(pen, stroke))
        return;
    m_penFill = pen ? pen->Clone() : nullptr;
    m_penTransparency.reset();
    SetLineStyle(stroke);
    redraw();
}

bool XtpBrushPreviewControl::Shows(const OrvexGDI::CFill* pen, const OrvexGDI::CLineStyle* line) const
{
    // Two nulls count as equal, while a null against a held fill does not; the line is compared in
    // the same way.
    const bool samePen = m_penFill ? pen && *m_penFill == *pen : !pen;
    // The held copy has its offset set to 0, so the offset is masked out; otherwise a line with
    // another offset would never match and would be drawn again at every pass.
    const bool sameLine = m_lineStyle ? line && m_lineStyle->IsEqualMasked(*line, ~OrvexGDI::CLineStyle::MaskOffset)
                                      : !line;
    return samePen && sameLine && !m_penTransparency;
}

void XtpBrushPreviewControl::SetLineStyle(const OrvexGDI::CLineStyle* style)
{
    m_lineStyle = style ? style->Clone() : nullptr;
    if (m_lineStyle)
        m_lineStyle->SetOffset(0.0);
}

QPixmap XtpBrushPreviewControl::Render(const QSize& size) const
{
    // An empty size would give a null pixmap, on which QPainter cannot paint.
    if (size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = GetEnabled();
    // The plain line is a quarter as wide as a brush stroke, but at least one pixel: a height of
    // 20 gives 20 * 0.85 / 4 = 4.25.
    const double width = std::max(1.0, size.height() * 0.85 / 4.0);
    painter.setPen(QPen(enabled ? brushPreviewColour(m_penFill.get()) : kBrushPreviewGrey, width, Qt::SolidLine,
                        Qt::RoundCap));
    const int middle = int(std::lround(size.height() / 2.0));
    // A disabled control skips the brush stroke, so it gets the plain grey line.
    const QImage stroke = enabled && m_lineStyle ? brushStrokePicture(*m_lineStyle, size, brushPreviewColour(m_penFill.get()))
                                                 : QImage();
    if (!stroke.isNull())
        painter.drawImage(QPoint(0, 0), stroke);
    else
        painter.drawLine(QPointF(1, middle), QPointF(size.width() - 1, middle));
    // The veil goes on last, over either kind of line. Its alpha of 191 out of 255 lets the line
    // show through faintly.
    if (!m_document || !enabled) {
        QColor veil = kBrushPreviewGrey;
        veil.setAlpha(kBrushPreviewVeilAlpha);
        painter.fillRect(QRect(QPoint(0, 0), size), veil);
    }
    return picture;
}

QAction* XtpBrushPreviewControl::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    auto* label = new BrushPreviewLabel(*this);
    // A width set through m_rect wins and is remembered; otherwise m_width stays as it was, 100 at
    // first.
    m_width = m_rect.right - m_rect.left > 0 ? m_rect.right - m_rect.left : m_width;
    label->setFixedSize(m_width, kBrushPreviewHeight);
    label->setPixmap(Render(label->size()));
    action->setDefaultWidget(label);
    return action;
}

void XtpBrushPreviewControl::redraw()
{
    // Without an action there is no label to update; createAction renders the state held at that
    // time.
    if (QLabel* label = m_action ? brushPreviewLabelOf(m_action.get()) : nullptr)
        label->setPixmap(Render(label->size()));
}

void UpdateBrushPreviewFromSelection(XtpBrushPreviewControl* control, const CSelection* selection)
{
    if (!control)
        return;
    if (!selection || selection->IsEmpty()) {
        const CVantilDoc* document = control->GetDocument();
        const CObjectDefaults& defaults = CObjectDefaults::Of(document);
        // The picture is left alone when it already shows the defaults. Without a project there is
        // nothing to compare, so the control is refreshed every time.
        if (!document || !control->Shows(defaults.GetPenFill(0), defaults.GetLineStyleStroke()))
            control->Refresh();
        return;
    }
    CBaseDo* shown = nullptr;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        if (object && object->HasLine()) {
            shown = object.get();
            break;
        }
    }
    // When no selected object has a line, shown is still null and the control falls back to the
    // defaults.
    control->UpdateFromObject(shown);
}
