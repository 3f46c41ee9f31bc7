#pragma once
// The units module: the table of measurement units, the current display units and the unit-aware format engine
// through which every text that shows a measurement is built. Process-wide and without persistent state: the
// application sets the units per inch at start-up and the view pushes the document's display unit and drawing
// scale. Set on the user-interface thread; read on any thread.
#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <variant>

// One row of the unit table.
struct UnitTableRow {
    int AbbreviationId = 0;   // string-table id of the abbreviation, 0 for none
    int NameId = 0;           // string-table id of the display name, 0 for none
    int UnitId = -1;
    int IsLength = 0;
    int IsIntegral = 1;       // internal values of the unit are passed as integers
    int Decimals = 0;         // default (and for lengths the largest) number of decimals
    double Factor = 0.0;      // display units per inch for lengths, per internal step for the others
};

// Unit ids that stand for the current horizontal and vertical unit wherever a unit id is taken.
constexpr int kCurrentHorizontalUnit = -2;
constexpr int kCurrentVerticalUnit = -3;

// Runs once, on the first use of anything that reads the table or the current units: picks centimetres or
// inches in tenths from the user's locale when no unit was set, 1440 units per inch when none were set, and
// the screen's pixels per inch.
void InitUnits();

// State
void SetUnitsPerInch(double unitsPerInch);
double GetUnitsPerInch();
void SetHorizontalUnit(int unitId);
void SetVerticalUnit(int unitId);
int GetHorizontalUnit();
// Returns the previous scale.
double SetDrawingScale(double scale);

// The table row of a unit id (-2 and -3 allowed); an unknown id gives the empty row (unit id -1, Factor 0).
UnitTableRow GetUnitInfo(int unitId);
double GetUnitFactor(int unitId);
bool IsLengthUnit(int unitId);
// The unit's display name; empty for a unit without one.
QString GetUnitName(int unitId);
// The default range of values a field of the unit takes, in internal units (the minimum is always 0).
void GetUnitRange(int unitId, double& minimum, double& maximum);

// The 14 units of unit lists (Inches, Inches-10ths, Picas, ... Miles).
int UnitFromListIndex(int index);   // -1 outside 0..13
int ListIndexFromUnit(int unitId);  // -1 when not listed

// The row of a typed unit word: its abbreviation (up to the first space) or its whole display name, ignoring
// case; the empty row (unit id -1) when nothing matches.
UnitTableRow FindUnitByText(QStringView word);

// Reads a typed measurement ("2.54 cm", "-.5in", "90°") for a field of unitId into internal units. A length
// field takes any length unit; other fields take their own unit only (radians also degrees, fractions also
// percent). Fails on anything else and leaves value untouched.
bool ParseUnitValue(double& value, QStringView text, int unitId);

// One value in a unit, right-aligned in width, with the unit's abbreviation; the precision is capped at a
// length unit's decimals (-1: the unit's default decimals).
void FormatUnitValue(QString& out, double value, int unitId, int precision = -1, int width = 0);
// As FormatUnitValue with exactly the given precision; the abbreviation only when asked for.
void FormatUnitValueExact(QString& out, double value, int unitId, int precision, int width, bool abbreviation);

// One argument of the format engine; each conversion takes the kinds listed at FormatUnitString.
using UnitFormatArg = std::variant<int, double, QString, POINT, RECT>;

// Formats like printf, with the conversions of measurements (at most 255 characters):
//   %h %v   an int length in the current horizontal / vertical unit, with its abbreviation (%H %V take a double)
//   %u      a unit id, then a value (an int for units held as integers, else a double), with the abbreviation
//   %U      a unit id, then a double          %p  a point           %r  a rectangle
//   %d      an int      %f  a double (precision = decimals)      %s  a text      %%  a percent sign
// A conversion is '%', an optional pad character (' ' or '0'), an optional '-' (pad in front; padding follows
// the text otherwise), a width and a precision ('.' and digits). An unknown conversion is a failed check and
// writes nothing. A missing argument or one of another kind is a failed check and counts as 0 (or "").
void FormatUnitString(QString& out, QStringView format, std::initializer_list<UnitFormatArg> args = {});
