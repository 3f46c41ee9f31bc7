#pragma once
// Dialog data exchange of measurements: the text of an edit, list box or combo box read in a unit and stored
// into a member of one of six numeric types (clamped and rounded by the member's type), the member shown back
// as text, and the range check whose message prints the limits in the unit.
#include <QString>

#include <cstdint>
#include <variant>

class CDataExchange;
class QWidget;

// The member a value is stored into; the alternative's index is the exchange's variable type (0 16-bit
// signed, 1 32-bit signed, 2 float, 3 double, 4 16-bit unsigned, 5 32-bit unsigned).
using UnitMember = std::variant<std::int16_t*, std::int32_t*, float*, double*, std::uint16_t*, std::uint32_t*>;

// What kind of control shows the text.
enum class UnitControlKind { Edit = 0, ListBox = 1, ComboBox = 2 };

// Texts are read and written with at most this many characters.
constexpr int kUnitTextLength = 64;

// Saving: reads control's text (a list box's selected item, empty for none) in unitId and stores it into member
// by the member type's clamping and rounding; text that is no number tells the user and fails the exchange,
// leaving the member as it was. Loading: formats shown (the member's value) with precision and width and
// hands it to the control only when it differs from what the control shows.
void DDX_Unit(CDataExchange* dx, QWidget* control, int unitId, UnitMember member, double shown, int precision,
              int width, UnitControlKind kind);
// The same for the combo box id and an int member (32-bit signed rounding).
void DDX_UnitCombo(CDataExchange* dx, int id, int& member, int unitId, int precision = -1, int width = 0);
// On saving, a value below minimum or above maximum tells the user the range in unitId and fails the exchange;
// the limits themselves pass.
void DDV_UnitMinMax(CDataExchange* dx, double value, int unitId, double minimum, double maximum);
// Shows text: an edit takes it; a list box selects the first item starting with it; a combo box selects the
// item equal to it, else takes it as its text.
void SetUnitControlText(const QString& text, QWidget* control, UnitControlKind kind);
// The control's text as the exchange reads it.
QString GetUnitControlText(const QWidget* control, UnitControlKind kind);
// Reads text in unitId; when it is no number, tells the user and fails the exchange.
double ParseUnitTextOrFail(CDataExchange* dx, const QString& text, int unitId);
