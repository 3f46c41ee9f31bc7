/*
 * Holds the colour of a control and keeps two ways of replacing it apart. SetNewColour and
 * SetUnknownColour come from the program and refresh the fields through OnNewColour; ChangeColour
 * comes from the user's edit and raises OnColourChanged instead. Both end in a repaint, which
 * reaches the derived control through OnDraw.
 */
#include "platform/ui/ColourControl.h"

#include "platform/gdi/Colour.h"

#include <QPainter>

namespace OrvexUiGdi {

ColourControl::ColourControl(QWidget* parent) : OUIControl(parent) {}

ColourControl::~ColourControl() = default;

void ColourControl::SetNewColour(std::unique_ptr<OrvexGDI::CColour> colour)
{
    m_colour = std::move(colour);
    m_unknown = false;
    // Called after both members are set, since overrides read GetColour and IsUnknownColour.
    OnNewColour();
    update();
}

void ColourControl::SetNewColour(OrvexGDI::CColour* colour)
{
    // Takes ownership of the pointer; the caller must not delete it.
    SetNewColour(std::unique_ptr<OrvexGDI::CColour>(colour));
}

void ColourControl::SetUnknownColour()
{
    // The held colour stays, so GetColour can still return the earlier one; check IsUnknownColour
    // as well.
    m_unknown = true;
    OnNewColour();
    update();
}

void ColourControl::SetDisabled(bool disabled)
{
    m_disabled = disabled;
    setEnabled(!disabled);
    update();
}

bool ColourControl::HandleTab(bool)
{
    return false;
}

void ColourControl::OnDraw(QPainter& painter)
{
    painter.fillRect(rect(), palette().window());
}

void ColourControl::ChangeColour(std::unique_ptr<OrvexGDI::CColour> colour)
{
    m_colour = std::move(colour);
    m_unknown = false;
    update();
    // Raised last, so listeners already read the new colour. OnNewColour is not called, which
    // leaves the fields as the user set them.
    OnColourChanged();
}

QString ColourControl::KeptName() const
{
    // The registration colour's name belongs to that kind, not to a value made from it.
    if (!m_colour || m_colour->IsRegistration())
        return {};
    return m_colour->GetName();
}

unsigned char ColourControl::KeptAlpha() const
{
    return m_colour ? m_colour->GetAlpha() : 255;
}

void ColourControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnDraw(painter);
}

QColor ToQColor(COLORREF value, int alpha)
{
    // Red is the low byte: 0x00FF8000 is red 0, green 128, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF), alpha);
}

COLORREF FromQColor(const QColor& colour)
{
    return RGB(BYTE(colour.red()), BYTE(colour.green()), BYTE(colour.blue()));
}

void PaintColourSample(QPainter& painter, const QRect& rect, const OrvexGDI::CColour& colour)
{
    if (colour.GetAlpha() < 255) {
        constexpr int kSquare = 4;
        painter.fillRect(rect, Qt::white);
        for (int y = rect.top(); y <= rect.bottom(); y += kSquare) {
            // Every other row starts one square further right, which makes the chequer pattern.
            for (int x = rect.left() + ((y - rect.top()) / kSquare % 2) * kSquare; x <= rect.right(); x += 2 * kSquare)
                painter.fillRect(QRect(x, y, kSquare, kSquare).intersected(rect), QColor(204, 204, 204));
        }
    }
    painter.fillRect(rect, ToQColor(colour.GetRGB(), colour.GetAlpha()));
}

} // namespace OrvexUiGdi
