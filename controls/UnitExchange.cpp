/*
 * Moves measurements between dialog controls and variables, in the direction m_bSaveAndValidate
 * gives. Saving reads the control's text, parses it in the given unit and stores it through
 * StoreValue; showing formats the value and writes the text. A parse or range failure puts up a
 * message and then calls the exchange's Fail. DDV_UnitMinMax checks a value that has already been
 * saved, so it belongs after the DDX call that fills it.
 */
#include "controls/UnitExchange.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"
#include "units/Units.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr unsigned kEnterANumberString = 61713;
constexpr unsigned kRangeMessageString = 396;
constexpr int kRangeMessageLength = 256;

double clampedInt32(double value)
{
    // Clamped before the conversion, since turning a double outside the range into an integer is
    // undefined. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::round(std::clamp(value, -2147483648.0, 2147483647.0));
}

// Each member type's own clamping and rounding.
struct StoreValue {
    double value;
    // The 16-bit types drop the fraction where the 32-bit ones round: 7.9 is stored here as 7, but
    // as 8 in an int32.
    void operator()(std::int16_t* m) const { *m = std::int16_t(std::trunc(std::clamp(value, -32768.0, 32767.0))); }
    void operator()(std::int32_t* m) const { *m = std::int32_t(clampedInt32(value)); }
    void operator()(float* m) const
    {
        // The clamp also turns an infinity into the largest float.
        const double limit = std::numeric_limits<float>::max();
        *m = float(std::clamp(value, -limit, limit));
    }
    void operator()(double* m) const { *m = value; }
    void operator()(std::uint16_t* m) const
    {
        *m = value <= 0.0 ? 0 : value >= 65535.0 ? 65535 : std::uint16_t(std::trunc(value));
    }
    void operator()(std::uint32_t* m) const
    {
        *m = value <= 0.0 ? 0u : value >= 4294967295.0 ? 4294967295u : std::uint32_t(std::floor(value + 0.5));
    }
};

bool isNull(const UnitMember& member)
{
    return std::visit([](auto* pointer) { return pointer == nullptr; }, member);
}

void selectOrSetComboText(QComboBox* combo, const QString& text)
{
    // These two flags together ask for an exact match of the whole text. Without one, a list that
    // cannot be edited keeps its selection.
    const int at = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (at >= 0) {
        combo->setCurrentIndex(at);
        return;
    }
    if (combo->isEditable())
        combo->setEditText(text);
}

} // namespace

QString GetUnitControlText(const QWidget* control, UnitControlKind kind)
{
    QString text;
    if (kind == UnitControlKind::Edit) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            text = edit->text();
    } else if (kind == UnitControlKind::ListBox) {
        // A current item that is not selected counts as no choice and gives empty text.
        if (const auto* list = qobject_cast<const QListWidget*>(control))
            if (const QListWidgetItem* item = list->currentItem(); item && item->isSelected())
                text = item->text();
    } else if (kind == UnitControlKind::ComboBox) {
        if (const auto* combo = qobject_cast<const QComboBox*>(control))
            text = combo->currentText();
    }
    return text.left(kUnitTextLength);
}

void SetUnitControlText(const QString& text, QWidget* control, UnitControlKind kind)
{
    const QString shown = text.left(kUnitTextLength);
    if (kind == UnitControlKind::Edit) {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(shown);
    } else if (kind == UnitControlKind::ListBox) {
        auto* list = qobject_cast<QListWidget*>(control);
        if (!list)
            return;
        for (int row = 0; row < list->count(); ++row) {
            // The first row that begins with the text wins, so the order of the rows matters. If
            // none does, the selection stays.
            if (list->item(row)->text().startsWith(shown, Qt::CaseInsensitive)) {
                list->setCurrentRow(row);
                return;
            }
        }
    } else if (kind == UnitControlKind::ComboBox) {
        if (auto* combo = qobject_cast<QComboBox*>(control))
            selectOrSetComboText(combo, shown);
    }
}

double ParseUnitTextOrFail(CDataExchange* dx, const QString& text, int unitId)
{
    double value = 0.0;
    // NaN counts as a failure because it would pass through the clamps in StoreValue and reach an
    // integer conversion.
    if (ParseUnitValue(value, QStringView(text).left(kUnitTextLength), unitId) && !std::isnan(value))
        return value;
    OCMessageBox(LoadResString(kEnterANumberString), MB_OK | MB_ICONWARNING);
    // No value is returned after this, so the function depends on Fail not coming back.
    dx->Fail();
}

void DDX_Unit(CDataExchange* dx, QWidget* control, int unitId, UnitMember member, double shown, int precision,
              int width, UnitControlKind kind)
{
    if (!OC_VERIFY(dx) || !OC_VERIFY(control))
        return;
    if (dx->m_bSaveAndValidate) {
        // Parsing comes before the member is touched, so text that fails leaves the old value in
        // place.
        const double value = ParseUnitTextOrFail(dx, GetUnitControlText(control, kind), unitId);
        if (OC_VERIFY(!isNull(member)))
            std::visit(StoreValue{value}, member);
        return;
    }
    QString text;
    FormatUnitValue(text, shown, unitId, precision, width);
    // Writing only a different text spares the control a needless change signal and keeps the
    // cursor where it is. Both sides are cut to kUnitTextLength, or a long text would always look
    // different.
    if (text.left(kUnitTextLength) != GetUnitControlText(control, kind))
        SetUnitControlText(text, control, kind);
}

void DDX_UnitCombo(CDataExchange* dx, int id, int& member, int unitId, int precision, int width)
{
    if (!OC_VERIFY(dx))
        return;
    QWidget* control = dx->PrepareCtrl(id);
    if (!control)
        return;
    // The copy gives DDX_Unit the exact pointer type it stores through. When showing, it comes
    // back unchanged.
    std::int32_t value = member;
    DDX_Unit(dx, control, unitId, &value, member, precision, width, UnitControlKind::ComboBox);
    member = value;
}

void DDV_UnitMinMax(CDataExchange* dx, double value, int unitId, double minimum, double maximum)
{
    if (!OC_VERIFY(dx) || !dx->m_bSaveAndValidate)
        return;
    // Both limits are allowed values. A NaN fails both comparisons and so goes on to the message.
    if (value >= minimum && value <= maximum)
        return;
    QString message;
    // Each limit is preceded by its unit, so the message shows the range in the unit the user
    // types.
    FormatUnitString(message, LoadResString(kRangeMessageString), {unitId, minimum, unitId, maximum});
    OCMessageBox(message.left(kRangeMessageLength), MB_OK | MB_ICONWARNING);
    dx->Fail();
}
