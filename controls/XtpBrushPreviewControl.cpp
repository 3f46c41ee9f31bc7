#include "controls/XtpBrushPreviewControl.h"

#include "objects/BaseDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyle.h"
#include "document/Selection.h"

#include <QLabel>
#include <QPainter>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace {

const char* const kBrushPreviewClassName = "XtpBrushPreviewControl";
constexpr int kBrushPreviewHeight = 20;
const QColor kBrushPreviewGrey(160, 160, 160);
constexpr int kBrushPreviewVeilAlpha = 255 - 64;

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
    const COLORREF rgb = colour->GetRGB();
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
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
    // The projects keep no object defaults yet: the preview keeps what it shows.
}

void XtpBrushPreviewControl::UpdateFromObject(CBaseDo* object)
{
    if (!object) {
        UpdateFromDefaults();
        redraw();
        return;
    }
    const OrvexGDI::CFill* pen = object->GetPenFill();
    m_penFill = pen ? pen->Clone() : nullptr;
    // Objects carry no line transparency of their own; brush strokes are not among the line kinds yet.
    m_penTransparency.reset();
    SetLineStyle(nullptr);
    redraw();
}

void XtpBrushPreviewControl::SetLineStyle(const OrvexGDI::CLineStyle* style)
{
    m_lineStyle = style ? style->Clone() : nullptr;
    if (m_lineStyle)
        m_lineStyle->SetOffset(0.0);
}

QPixmap XtpBrushPreviewControl::Render(const QSize& size) const
{
    if (size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = GetEnabled();
    const double width = std::max(1.0, size.height() * 0.85 / 4.0);
    painter.setPen(QPen(enabled ? brushPreviewColour(m_penFill.get()) : kBrushPreviewGrey, width, Qt::SolidLine,
                        Qt::RoundCap));
    const int middle = int(std::lround(size.height() / 2.0));
    painter.drawLine(QPointF(1, middle), QPointF(size.width() - 1, middle));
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
    auto* label = new QLabel();
    m_width = m_rect.right - m_rect.left > 0 ? m_rect.right - m_rect.left : m_width;
    label->setFixedSize(m_width, kBrushPreviewHeight);
    label->setPixmap(Render(label->size()));
    action->setDefaultWidget(label);
    return action;
}

void XtpBrushPreviewControl::redraw()
{
    if (QLabel* label = m_action ? brushPreviewLabelOf(m_action.get()) : nullptr)
        label->setPixmap(Render(label->size()));
}

void UpdateBrushPreviewFromSelection(XtpBrushPreviewControl* control, const CSelection* selection)
{
    if (!control)
        return;
    if (!selection || selection->IsEmpty()) {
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
    control->UpdateFromObject(shown);
}
