/*
 * Draws the lights of a property row as coloured squares and, for a lone light, its direction in
 * words. DrawValue paints either for an outside caller or for showLights, which renders the same
 * picture into a pixmap and puts it on the row's button as an icon. showLights runs when the
 * button is made and again on each SetLights, so lights set before there is a button are kept and
 * appear once it is made.
 */
#include "controls/LightsButtonPropertyCell.h"

#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <numbers>

namespace {

constexpr unsigned kLightsCellText = 1789;   // "Angle %s, Elevation %s"
constexpr int kLightsCellInset = 3;
constexpr int kLightsCellHeight = 16;
constexpr int kLightsCellTextRoom = 160;

QString lightsCellDegrees(double radians)
{
    return OCUnit(radians * 180.0 / std::numbers::pi, OCUnit::kDegrees).Format({OCUnit::kDegrees, 1.0}, 0, 1);
}

// The string's %s markers in turn take the values.
QString lightsCellFill(QString text, const QStringList& values)
{
    // Each search starts at the front and still finds the next marker, because the one before it
    // is already replaced; values beyond the last marker are dropped.
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"));
        if (at < 0)
            break;
        text.replace(at, 2, value);
    }
    return text;
}

} // namespace

CLightsButtonPropertyCell::CLightsButtonPropertyCell(int id, const QString& label, const QString& text,
                                                     const CPointLightArray& lights, std::function<void()> pressed)
    : CButtonPropertyCell(id, label, text, std::move(pressed)), m_lights(lights)
{
}

void CLightsButtonPropertyCell::SetLights(const CPointLightArray& lights)
{
    m_lights = lights;
    showLights();
}

QString CLightsButtonPropertyCell::GetLightsText() const
{
    if (m_lights.size() != 1)
        return {};
    const CPointLight& light = m_lights.front();
    // A stored angle of pi/4 reads as 135 degrees, since pi less pi/4 is 3pi/4; the elevation is
    // converted as it stands.
    return lightsCellFill(LoadResString(kLightsCellText),
                       {lightsCellDegrees(std::numbers::pi - light.GetAngle()), lightsCellDegrees(light.GetElevation())});
}

void CLightsButtonPropertyCell::DrawValue(QPainter& painter, const QRect& rect, bool enabled) const
{
    const int side = rect.height();
    for (size_t k = 0; k < m_lights.size(); ++k) {
        const QRect square(rect.left() + int(k) * side, rect.top(), side, side);
        // In a rect 16 high the black square is 10 by 10 and the colour inside it 8 by 8, which
        // leaves a one-pixel border.
        const QRect edge = square.adjusted(kLightsCellInset, kLightsCellInset, -kLightsCellInset, -kLightsCellInset);
        painter.fillRect(edge, Qt::black);
        const COLORREF colour = m_lights[k].GetColour();
        painter.fillRect(edge.adjusted(1, 1, -1, -1), QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    }
    const QString text = GetLightsText();
    if (text.isEmpty())
        return;
    const QPalette palette = QApplication::palette();
    painter.setPen(enabled ? palette.color(QPalette::WindowText) : palette.color(QPalette::Disabled, QPalette::Text));
    painter.drawText(rect.adjusted(side + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void CLightsButtonPropertyCell::showLights()
{
    if (!m_button)
        return;
    const int squares = int(m_lights.size()) * kLightsCellHeight;
    // One light gives 16 + 160 = 176 pixels, three give 48. With no lights the width is held at 1,
    // since a painter cannot work on an empty pixmap.
    QPixmap pixmap(std::max(1, squares + (m_lights.size() == 1 ? kLightsCellTextRoom : 0)), kLightsCellHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawValue(painter, QRect(0, 0, pixmap.width(), kLightsCellHeight), IsEnabled());
    painter.end();
    m_button->setIcon(QIcon(pixmap));
    m_button->setIconSize(pixmap.size());
    // The single light's place is in the picture; otherwise the button keeps its own word.
    m_button->setText(m_lights.size() == 1 ? QString() : GetText());
    m_button->setToolTip(GetLightsText());
}

QWidget* CLightsButtonPropertyCell::createEditor()
{
    auto* button = new QPushButton(GetText());
    // A push button in a dialog is auto-default, so without this the Enter key could press it.
    button->setAutoDefault(false);
    m_button = button;
    QObject::connect(button, &QPushButton::clicked, button, [this] { Press(); });
    showLights();
    return button;
}
