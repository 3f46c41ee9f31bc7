/*
 * Keeps one integer per channel and mirrors it in a slider and a text field. An edit that changes
 * a value ends in takeValue, which stores it, refreshes the row and hands a colour built from all
 * rows to ChangeColour. A colour set from outside goes the other way: OnNewColour fills the rows
 * from ValuesOf and reports nothing. Slider signals are blocked while code moves a slider, so the
 * two directions do not set each other off.
 */
#include "platform/ui/ColourSliderCtrl.h"

#include "platform/gdi/Colour.h"
#include "platform/kernel/Verify.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace OrvexUiGdi {

ColourSliderCtrl::ColourSliderCtrl(const std::vector<Channel>& channels, int base, QWidget* parent)
    : ColourControl(parent), m_rows(channels.size()), m_base(base == 16 ? 16 : 10)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // m_rows gets its full size in the initialiser list and is not resized later, so the index
        // each lambda captures stays valid.
        Row& row = m_rows[i];
        row.channel = channels[i];
        row.value = row.channel.minimum;
        row.slider = new QSlider(Qt::Horizontal, this);
        row.slider->setRange(row.channel.minimum, row.channel.maximum);
        row.field = new QLineEdit(this);
        row.field->setFixedWidth(48);
        // Two hexadecimal digits reach FF (255); four decimal characters leave room for a sign and
        // three digits.
        row.field->setMaxLength(m_base == 16 ? 2 : 4);
        grid->addWidget(new QLabel(row.channel.label, this), int(i), 0);
        grid->addWidget(row.slider, int(i), 1);
        grid->addWidget(row.field, int(i), 2);
        // The row is filled before its signals are connected, so nothing can reach the pure
        // virtual ColourOf during construction.
        showValue(row);

        QObject::connect(row.slider, &QSlider::valueChanged, this, [this, i](int value) { takeValue(m_rows[i], value); });
        QObject::connect(row.slider, &QSlider::sliderPressed, this, [this] { SetDragging(true); });
        // The drag flag is cleared before the notification, so the last one of a drag goes out
        // with the drag already over.
        QObject::connect(row.slider, &QSlider::sliderReleased, this, [this] {
            SetDragging(false);
            NotifyChanged();
        });
        QObject::connect(row.field, &QLineEdit::editingFinished, this, [this, i] { commitField(m_rows[i]); });
    }
    grid->setRowStretch(int(channels.size()), 1);
}

int ColourSliderCtrl::GetChannelValue(int channel) const
{
    if (!OC_VERIFY(channel >= 0 && channel < GetChannelCount()))
        return 0;
    return m_rows[std::size_t(channel)].value;
}

QString ColourSliderCtrl::GetFieldText(int channel) const
{
    if (!OC_VERIFY(channel >= 0 && channel < GetChannelCount()))
        return {};
    return m_rows[std::size_t(channel)].field->text();
}

void ColourSliderCtrl::SetChannelValue(int channel, int value)
{
    if (!OC_VERIFY(channel >= 0 && channel < GetChannelCount()))
        return;
    Row& row = m_rows[std::size_t(channel)];
    takeValue(row, std::clamp(value, row.channel.minimum, row.channel.maximum));
}

// False means the focus was not moved: either none of the row widgets has it, or the step would
// leave the chain at its first slider or last field.
bool ColourSliderCtrl::HandleTab(bool shift)
{
    const std::vector<QWidget*> chain = focusChain();
    const auto focused = std::find_if(chain.begin(), chain.end(), [](QWidget* w) { return w->hasFocus(); });
    if (focused == chain.end())
        return false;
    const auto index = focused - chain.begin();
    const auto next = shift ? index - 1 : index + 1;
    if (next < 0 || next >= std::ssize(chain))
        return false;
    chain[std::size_t(next)]->setFocus(shift ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void ColourSliderCtrl::OnNewColour()
{
    const OrvexGDI::CColour* colour = GetColour();
    // With no known colour the fields go blank, but each row keeps its number. Editing one channel
    // afterwards builds a colour from that edit and the kept numbers of the others.
    if (!colour || IsUnknownColour()) {
        for (Row& row : m_rows) {
            const QSignalBlocker block(row.slider);
            row.field->clear();
        }
        return;
    }
    const std::vector<int> values = ValuesOf(*colour);
    if (!OC_VERIFY(values.size() == m_rows.size()))
        return;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        row.value = std::clamp(values[i], row.channel.minimum, row.channel.maximum);
        showValue(row);
    }
}

QString ColourSliderCtrl::format(int value) const
{
    // Pads to two digits in capitals, so 10 shows as "0A" and 255 as "FF".
    if (m_base == 16)
        return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    return QString::number(value);
}

std::optional<int> ColourSliderCtrl::parse(const QString& text) const
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, m_base);
    if (!ok)
        return std::nullopt;
    return value;
}

void ColourSliderCtrl::showValue(Row& row)
{
    // Without the blocker, setValue would emit valueChanged and re-enter takeValue through the
    // constructor's connection. The field needs none, as setText does not emit editingFinished.
    const QSignalBlocker block(row.slider);
    row.slider->setValue(row.value);
    row.field->setText(format(row.value));
}

void ColourSliderCtrl::takeValue(Row& row, int value)
{
    row.value = value;
    showValue(row);
    // One channel does not make a colour, so the values of all rows are gathered in row order for
    // ColourOf.
    std::vector<int> values;
    values.reserve(m_rows.size());
    for (const Row& each : m_rows)
        values.push_back(each.value);
    ChangeColour(ColourOf(values));
}

void ColourSliderCtrl::commitField(Row& row)
{
    const std::optional<int> typed = parse(row.field->text());
    if (!typed) {
        // Not a number: show the value that stands.
        showValue(row);
        return;
    }
    const int value = std::clamp(*typed, row.channel.minimum, row.channel.maximum);
    // editingFinished also comes when the field merely loses the focus, so an unchanged value must
    // not produce a new colour. The text is still rewritten: a hexadecimal "5" becomes "05", and
    // "300" in a row standing at its maximum of 255 becomes "255".
    if (value == row.value) {
        showValue(row);
        return;
    }
    takeValue(row, value);
}

// Slider, then field, row by row: this is the order in which HandleTab steps.
std::vector<QWidget*> ColourSliderCtrl::focusChain() const
{
    std::vector<QWidget*> chain;
    for (const Row& row : m_rows) {
        chain.push_back(row.slider);
        chain.push_back(row.field);
    }
    return chain;
}

} // namespace OrvexUiGdi
