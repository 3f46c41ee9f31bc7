/*
 * Edits one value, the tint of the colour held by the base class, through three inputs that must
 * agree. The slider and the field go through applyTint, which replaces the held colour and reports
 * the change at once; the bar only replaces the held colour while dragged and reports on release.
 * OnNewColour carries the held tint back to the slider and the field, and m_refreshing,
 * m_committing and signal blockers keep that from counting as a new edit. The layout and the
 * painting share the same row arithmetic.
 */
#include "panes/ColourTintSliderCtrl.h"

#include "attributes/LinkedColour.h"
#include "panes/ColourPaneRules.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/PantoneColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/common/OCResString.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

constexpr UINT kNameLabel = 177;
constexpr UINT kColourLabel = 178;
constexpr UINT kSwatchLabel = 204;
constexpr UINT kEditSwatchText = 2059;
constexpr UINT kTintingText = 1784;

// The leading integer of typed text ("-20%" reads -20); anything else reads 0.
int leadingTintNumber(const QString& text)
{
    // Six characters at most, sign included, keep the number well inside an int. A lone "-", as
    // when a negative number is begun, fails the conversion and reads 0.
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit() && end < 6)
        ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

QString tintRowValue(const OrvexGDI::CColour& colour, bool untinted)
{
    if (colour.PrefersCMYK()) {
        // The tint is removed on a clone, so that painting the swatch's row leaves the held colour
        // as it is.
        std::unique_ptr<OrvexGDI::CColour> swatch = colour.Clone();
        if (untinted)
            swatch->SetTint(0);
        const DWORD cmyk = swatch->GetCMYK();
        return QStringLiteral("CMYK(%1,%2,%3,%4)")
            .arg((cmyk >> 24) & 0xFF)
            .arg((cmyk >> 16) & 0xFF)
            .arg((cmyk >> 8) & 0xFF)
            .arg(cmyk & 0xFF);
    }
    const COLORREF rgb = untinted ? colour.GetUntintedRGB() : colour.GetRGB();
    return QStringLiteral("RGB(%1, %2, %3)").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
}

} // namespace

ColourTintSliderCtrl::ColourTintSliderCtrl(QWidget* parent)
    : ColourControl(parent), m_slider(new QSlider(Qt::Horizontal, this)), m_field(new QLineEdit(this)),
      m_edit(new QPushButton(LoadResString(kEditSwatchText).section(QLatin1Char(' '), 0, 0) + QStringLiteral("..."), this))
{
    m_slider->setRange(-100, 100);
    m_slider->setAccessibleName(QStringLiteral("Slider Control"));
    // Five characters are just enough for "-100%".
    m_field->setMaxLength(5);
    m_field->setAlignment(Qt::AlignRight);
    m_edit->setToolTip(LoadResString(kEditSwatchText));
    m_edit->hide();
    QObject::connect(m_slider, &QSlider::sliderPressed, this, [this] { SetDragging(true); });
    QObject::connect(m_slider, &QSlider::sliderReleased, this, [this] {
        // Dragging ends before the notification, so that the closing report is made as a finished
        // edit and not as one more step of the drag.
        SetDragging(false);
        if (GetColour())
            NotifyChanged();
    });
    QObject::connect(m_slider, &QSlider::valueChanged, this, [this](int value) { onSliderMoved(value); });
    // textEdited comes from typing only, so the setText calls in this class do not lead back into
    // onFieldEdited.
    QObject::connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { onFieldEdited(text); });
    layoutRows();
}

ColourTintSliderCtrl::~ColourTintSliderCtrl() = default;

QString ColourTintSliderCtrl::GetDescription() const
{
    return LoadResString(kTintingText);
}

void ColourTintSliderCtrl::SetNewColour(std::unique_ptr<OrvexGDI::CColour> colour)
{
    // The range has to suit the colour before its tint reaches the slider: under a spot range of 0
    // to 100, a tint of -40 would show as 0. A null colour counts as not spot.
    setSpotMode(dynamic_cast<const OrvexGDI::CPantoneColour*>(colour.get()) != nullptr);
    // OnNewColour only ever disables the field, so it is enabled again here, before a colour that
    // may turn out unknown.
    m_field->setEnabled(true);
    ColourControl::SetNewColour(std::move(colour));
}

void ColourTintSliderCtrl::setSpotMode(bool spot)
{
    if (spot == m_spot)
        return;
    m_spot = spot;
    // Narrowing the range can move the slider, say from -40 to 0, and unblocked that would tint
    // the colour still held.
    const QSignalBlocker block(m_slider);
    m_slider->setRange(spot ? 0 : -100, 100);
}

void ColourTintSliderCtrl::OnNewColour()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    const OrvexGDI::CColour* colour = GetColour();
    if (IsUnknownColour() || !colour) {
        m_field->clear();
        m_field->setEnabled(false);
        m_edit->hide();
    } else {
        const int tint = colour->GetTint();
        // While the person types, the text stays as typed; otherwise "5" would turn into "5%"
        // under the cursor.
        if (!m_committing)
            m_field->setText(QStringLiteral("%1%").arg(tint));
        {
            const QSignalBlocker block(m_slider);
            m_slider->setValue(tint);
        }
        m_edit->setVisible(dynamic_cast<const CLinkedColour*>(colour) != nullptr);
    }
    update();
    m_refreshing = false;
}

void ColourTintSliderCtrl::applyTint(int tint)
{
    const OrvexGDI::CColour* held = GetColour();
    if (!held)
        return;
    // The copy is made first because SetNewColour replaces the held colour, after which held must
    // not be used. One copy is kept by the control and the other is given away with the report.
    std::unique_ptr<OrvexGDI::CColour> copy = held->Clone();
    copy->SetTint(tint);
    SetNewColour(copy->Clone());
    ChangeColour(std::move(copy));
}

void ColourTintSliderCtrl::onSliderMoved(int value)
{
    if (m_refreshing || !GetColour())
        return;
    // Only the slider snaps: position 3 gives tint 0, while 3 typed into the field stays 3.
    applyTint(SnapTint(value));
}

void ColourTintSliderCtrl::onFieldEdited(const QString& text)
{
    if (!GetColour())
        return;
    const int lowest = m_spot ? 0 : -100;
    int tint = leadingTintNumber(text);
    // Typing 250 gives tint 100 and the text "100%", with the cursor put before the percent sign
    // so that typing can go on. Text within the limits is not rewritten, and an emptied field
    // applies tint 0.
    if (tint > 100 || tint < lowest) {
        tint = std::clamp(tint, lowest, 100);
        const QString limit = QStringLiteral("%1%").arg(tint);
        m_field->setText(limit);
        m_field->setCursorPosition(static_cast<int>(limit.size()) - 1);
    }
    m_committing = true;
    applyTint(tint);
    m_committing = false;
}

void ColourTintSliderCtrl::SetTintAtPoint(const QPoint& point)
{
    // The span is one less than the width, so that the last pixel is exactly fraction 1. With a
    // bar from 2 to 202, x = 52 gives 0.25: tint -50, or 25 for a spot colour. A bar without a
    // span would divide by zero.
    const int span = m_bar.right() - m_bar.left();
    if (span <= 0)
        return;
    const double fraction = double(point.x() - m_bar.left()) / double(span);
    std::unique_ptr<OrvexGDI::CColour> colour =
        GetColour() ? GetColour()->Clone() : std::make_unique<OrvexGDI::CRGBColour>(RGB(0, 0, 0));
    colour->SetTint(TintAtBarFraction(fraction, m_spot));
    SetNewColour(std::move(colour));
}

void ColourTintSliderCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bar.contains(event->position().toPoint()) || IsDisabled())
        return ColourControl::mousePressEvent(event);
    m_barDragging = true;
    SetDragging(true);
    SetTintAtPoint(event->position().toPoint());
}

void ColourTintSliderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_barDragging)
        return ColourControl::mouseMoveEvent(event);
    // Qt keeps sending moves to the pressed widget, so the point may lie outside the bar; the tint
    // then stays at the nearer end.
    SetTintAtPoint(event->position().toPoint());
}

void ColourTintSliderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_barDragging)
        return ColourControl::mouseReleaseEvent(event);
    m_barDragging = false;
    SetDragging(false);
    NotifyChanged();
}

void ColourTintSliderCtrl::resizeEvent(QResizeEvent* event)
{
    ColourControl::resizeEvent(event);
    layoutRows();
}

void ColourTintSliderCtrl::layoutRows()
{
    const int w = width();
    const int h = height();
    // The constructor calls this too, perhaps at a small size, so the slider keeps a least width
    // of 10.
    m_slider->setGeometry(13, 7, std::max(10, w - 67), 14);
    m_field->setGeometry(w - 50, 5, 44, 18);
    const QFontMetrics metrics(QApplication::font());
    const int th = metrics.height();
    const int tw = metrics.horizontalAdvance(m_edit->text());
    m_nameRow = QRect(QPoint(8, 26), QPoint(w - 57, 26 + th));
    // The swatch row is the third, two steps of th + 3 below the name; OnDraw uses the same step
    // and font, and both must change together. With th = 15 the row starts at 62 and the bar at
    // 81.
    const int swatchTop = m_nameRow.top() + 2 * (th + 3);
    const int middle = swatchTop + th / 2 - th / 2;
    m_edit->setGeometry(w - tw - 9, middle - 2, tw + 8, 18);
    // The bar takes the height left over; in a low control its bottom lies above its top, and
    // OnDraw then leaves it out.
    m_bar = QRect(QPoint(2, middle + 19), QPoint(w - 4, h - 2));
}

void ColourTintSliderCtrl::OnDraw(QPainter& painter)
{
    // The background is painted even without a colour, so nothing of the last one stays visible.
    painter.fillRect(rect(), palette().button());
    const OrvexGDI::CColour* colour = GetColour();
    if (!colour || IsUnknownColour())
        return;
    painter.setFont(QApplication::font());
    painter.setPen(palette().color(m_field->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(QRect(2, 6, 10, 18), Qt::AlignCenter, QStringLiteral("T"));
    const QFontMetrics metrics(painter.font());
    // The swatch label's width sets the value column for all three rows, which keeps the values
    // aligned.
    const int labelWidth = metrics.horizontalAdvance(LoadResString(kSwatchLabel));
    const int step = metrics.height() + 3;
    const struct {
        UINT label;
        QString value;
    } rows[] = {{kNameLabel, colour->GetDisplayName()},
                {kColourLabel, tintRowValue(*colour, false)},
                {kSwatchLabel, tintRowValue(*colour, true)}};
    for (int i = 0; i < 3; ++i) {
        const QRect row = m_nameRow.translated(0, i * step);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, LoadResString(rows[i].label));
        const QRect value(row.left() + labelWidth + 10, row.top(), std::max(0, row.right() - labelWidth - 10), row.height());
        painter.drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(rows[i].value, Qt::ElideRight, value.width()));
    }
    if (m_bar.width() <= 0 || m_bar.height() <= 0)
        return;
    const QColor swatch = OrvexUiGdi::ToQColor(colour->GetUntintedRGB());
    QLinearGradient gradient(m_bar.left(), 0, m_bar.right(), 0);
    // The stops follow TintAtBarFraction: the swatch lies where the tint is 0, at the left end for
    // spot colours and in the middle for others.
    if (m_spot) {
        gradient.setColorAt(0, swatch);
    } else {
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(0.5, swatch);
    }
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(m_bar, gradient);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, so moving
    // only the left and top puts the frame just outside the bar on all sides.
    painter.drawRect(m_bar.adjusted(-1, -1, 0, 0));
}
