/*
 * Fills a combo box with one numbered entry per light and paints the entries of its open list
 * through a delegate. The box stores only the plain text; at each paint the delegate asks GetLight
 * for the colour and GetItemLabel for the full wording, so a light's changed values show at the
 * next repaint. The lights stay in the owner's array, and a change in their number needs another
 * FillLights.
 */
#include "controls/LightsComboBox.h"

#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace {
constexpr unsigned kLightsText = 8098;
constexpr unsigned kLightAngleLabel = 1789;

// An angle in radians as the units module writes degrees.
QString FormatLightAngle(double radians)
{
    const OCUnit::UnitId degrees{OCUnit::kDegrees, 1.0};
    // The division by 100 brings the angle object's value to degrees: a right angle, held as 9000,
    // is formatted as 90.
    return OCUnit(OCAngle::FromRadians(radians).Get() / 100.0, degrees).Format(degrees, 0, 2);
}

QColor LightColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Draws an entry: highlight or window background, a black-edged swatch of the light's colour as high as the
// entry, and the label right of it.
class CLightItemDelegate : public QStyledItemDelegate {
public:
    explicit CLightItemDelegate(CLightsComboBox* box) : QStyledItemDelegate(box), m_box(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CPointLight* light = m_box->GetLight(index.row());
        if (!light)
            return;
        const bool marked = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, marked ? palette.highlight() : palette.base());
        const int side = option.rect.height();
        QRect swatch(option.rect.left(), option.rect.top(), side, side);
        swatch.adjust(3, 3, -3, -3);
        painter->fillRect(swatch, Qt::black);
        painter->fillRect(swatch.adjusted(1, 1, -1, -1), LightColour(light->GetColour()));
        QColor text = palette.color(QPalette::Text);
        // The disabled state is tested first, so a disabled entry keeps its grey text even while
        // highlighted.
        if (!(option.state & QStyle::State_Enabled))
            text = palette.color(QPalette::Disabled, QPalette::Text);
        else if (marked)
            text = palette.color(QPalette::HighlightedText);
        painter->setPen(text);
        const QRect textRect = option.rect.adjusted(side, 0, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_box->GetItemLabel(index.row()));
        painter->restore();
    }

private:
    const CLightsComboBox* m_box;
};
} // namespace

CLightsComboBox::CLightsComboBox(const CPointLightArray* lights, QWidget* parent) : QComboBox(parent), m_lights(lights)
{
    // The box is the delegate's parent and so deletes it; setItemDelegate does not take ownership.
    setItemDelegate(new CLightItemDelegate(this));
    FillLights();
}

void CLightsComboBox::FillLights()
{
    // Clearing also drops the current choice, and the first entry added becomes current, so a
    // caller that wants to keep another choice must set it again.
    clear();
    if (!m_lights)
        return;
    const QString text = LoadResString(kLightsText);
    for (size_t i = 0; i < m_lights->size(); ++i)
        addItem(text + QStringLiteral(" %1").arg(i + 1));
}

const CPointLight* CLightsComboBox::GetLight(int index) const
{
    // The array may have grown or shrunk since the last FillLights, so an index must lie within
    // both the array and the list.
    if (!m_lights || index < 0 || index >= static_cast<int>(m_lights->size()) || index >= count())
        return nullptr;
    return &(*m_lights)[static_cast<size_t>(index)];
}

QString CLightsComboBox::GetItemLabel(int index) const
{
    const CPointLight* light = GetLight(index);
    if (!light)
        return QString();
    // The stored angle runs the other way round from the one the user sets.
    QString label = LoadResString(kLightAngleLabel);
    for (const QString& angle : {FormatLightAngle(M_PI - light->GetAngle()), FormatLightAngle(light->GetElevation())}) {
        const qsizetype at = label.indexOf(QStringLiteral("%s"));
        if (at >= 0)
            label.replace(at, 2, angle);
    }
    return itemText(index) + QStringLiteral(" (") + label + QLatin1Char(')');
}
