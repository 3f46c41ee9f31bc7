/*
 * Edits one graphic style in a dialog: a property grid with a check mark per attribute, previews,
 * tags, a name and a category. Tables map effect attributes to grid rows and to a conversion, so
 * that showing a value and reading it back stay a pair. Builder fills the grid from the style the
 * dialog owns; a changed row comes back through OnGridNotify to Handlers, which stores it in its
 * component, and the previews are then remade. Check marks and the style's property mask state the
 * same choice and must change together. LaunchGraphicStyleEditor, registered during static
 * initialisation, runs the dialog and saves the result to a file or hands it back for the project.
 */
#include "dialogs/GraphicStyleDlg.h"

#include "controls/LineEndsPropertyCell.h"
#include "controls/LineStylePropertyCell.h"
#include "dialogs/GraphicStyleEditorLauncher.h"
#include "controls/ObjectPreviewCtrl.h"
#include "controls/SplinePropertyCell.h"
#include "controls/LightsButtonPropertyCell.h"
#include "dialogs/BitmapFillPropertyCell.h"
#include "dialogs/GraphicStyleDlgValues.h"
#include "dialogs/FXLightsDlg.h"
#include "dialogs/LineStyleDlg.h"
#include "dialogs/VNFillPropertyCell.h"
#include "document/ImageManager.h"
#include "document/ObjectPreviewHelper.h"
#include "objects/BaseDo.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/PropertyGrid.h"
#include "platform/ui/WinHelp.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectBaseComponent.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleLineComponent.h"
#include "styles/GraphicStyleTextComponent.h"
#include "styles/ProjectGraphicStyles.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

using OrvexUiGdi::CCheckBoxPropertyCell;
using OrvexUiGdi::CComboPropertyCell;
using OrvexUiGdi::COCUnitPropertyCell;
using OrvexUiGdi::CPropertyCategory;
using OrvexUiGdi::CPropertyCell;
using OrvexUiGdi::CPropertyGrid;
namespace Values = GraphicStyleDlgValues;

namespace LocalGraphicStyleDlg {

// Strings of the editor.
enum : unsigned {
    // String resource ids, looked up with LoadResString when a row or heading is made. Several
    // serve more than one place: kEnable labels the first row of each effect, and kScaled both the
    // row under "Effects" and some relief rows.
    kFillTitle = 12028, kLineTitle = 12029, kEffectsTitle = 12065, kToggleSelectAll = 2889, kEnable = 2305,
    kOn = 1642, kOff = 1643, kYes = 12105, kNo = 12106, kBlendMode = 2869, kOpacity = 3045,
    kTransparency = 856, kScaled = 2677, kBadStyleFile = 1560, kBadName = 2057, kBlankName = 2080,
    kNameExists = 1823, kStyleFileFilter = 2803, kAddTags = 2852, kRemoveTag = 2853, kPattern = 1883,
    kGradient = 615, kSpline = 2602
};
// The order is the order of the preview kinds, because the position chosen in the combo is passed
// to the style as its preview kind. Reordering these would make a stored kind select another name.
constexpr unsigned kPreviewKindNames[] = {2855, 2862, 2863, 2888};
// Characters a tag never holds; they separate words like blanks.
const QString kTagSeparators = QStringLiteral(",.#\\/\"'");

// The second line of a two-line string (a tooltip and a name), or the whole text.
QString ShortText(unsigned id) { return LoadResString(id).section(QLatin1Char('\n'), -1); }

// The resulting order is what the line and text components store, since those combos exchange bare
// positions with them. For the join, {1624, 1840, 1700} means that a stored 1 selects string 1840.
QStringList Texts(std::initializer_list<unsigned> ids)
{
    QStringList texts;
    for (unsigned id : ids)
        texts << ShortText(id);
    return texts;
}

// No stands first so that the combo's position is the boolean itself: 0 for No, 1 for Yes.
QStringList YesNo() { return {LoadResString(kNo), LoadResString(kYes)}; }

// How an effect value is shown in its row and stored back.
enum class Conv {
    // Each kind up to Shininess has one branch in MakeEffectCell, for showing, and one in
    // EffectCellValue, for storing. The two must undo each other, or opening a style and
    // confirming a row would shift its value.
    Flag,        // check box
    Blend,       // the effects' blend-mode list
    List,        // a list position
    YesNo,       // Yes/No combo
    Opacity,     // 0..255 as a percent
    Blur,        // internal units shown in points, 0..200
    Distance,    // internal units shown in points, no range
    Intensity,   // 1..10 as a percent
    Angle,       // radians as degrees 0..359
    Elevation,   // radians as degrees 0..90
    Degrees,     // degrees kept as they are, 0..359
    Colour,      // red and blue the other way round from fills
    Ratio,       // a factor as a percent -100..100
    Fraction,    // a factor as a percent 0..100
    Scale,       // a factor as a number 10..200
    Depth,       // relative to the blur, 0..1000
    Soften,      // a number 0..20
    // The 3D relief's:
    Hundred,     // a factor as a number x 100, 0..1000
    Plain,       // a number as it is, 0..1000
    Lacunarity,  // 100 / x as a percent, 1..100
    Octaves,     // a whole number 1..16
    Persistence, // a real number 0.05..3
    Seed,        // a whole number 0..32767
    Turbulence,  // x / 20 as a percent
    PhaseScale,  // (2 pi / 10) / x as a percent, 1..100
    Angle90,     // radians as degrees 0..90, kept in whole hundredths
    PlainPercent,// a percent as it is
    PlainColour, // a colour kept as fills keep it
    Shininess,   // a specular exponent as a percent
    // From here on a row carries a fill, a picture or a curve instead of a number. MakeEffectCell
    // returns null for these kinds, so Builder::RowCell must catch them first, and
    // Handlers::Effect stores them without going through EffectCellValue.
    KeptGradient,// a linear gradient the effect keeps as read
    KeptView,    // a fill the effect keeps, shown only
    KeptTransparency, // a linear transparency ramp the effect keeps, or none
    Picture,     // a picture the effect keeps, or none
    Reflection,  // a reflection picture the effect keeps, or none
    Spline,      // the relief's bump curve
};

// One grid row of an effect. The same id names the grid cell, the value inside the component and
// the bit in the style's property mask, so it can't be changed in one of these places alone.
struct EffectRow {
    int id;
    // A string resource id, not the text, so that the static tables hold no loaded strings; the
    // text is fetched when the cell is made.
    unsigned label;
    Conv conv;
    // String ids of the combo entries, used by Conv::List alone. The position in this list is the
    // stored value, so new entries belong at the end.
    std::vector<unsigned> list = {};
    // The row stands in the bevel's nested heading: 1 "Highlight", 2 "Shadow".
    int nested = 0;
};

struct EffectCategory {
    // The number under which CGraphicStyle::Find returns the component. Builder also gives it to
    // the heading, where OnGridValueChanged reads it to learn which component a changed row
    // belongs to.
    int kind;
    unsigned title;
    std::vector<EffectRow> rows;
};

// Thirteen rows for the thirteen ids from first to first + 12. Outer and inner shadow share labels
// and conversions and differ in which id five of the rows use: with first 26 the distance is 30
// and the intensity 31, while with first 39 the distance is 44 and the intensity 43.
std::vector<EffectRow> ShadowRows(int first, bool inner)
{
    const std::vector<unsigned> lock = {1597, 1595, 1596, 1603, 1604};
    // The inner shadow's file names its distance "Intensity" and its scales and shears one place apart; the
    // rows carry the ids under which the values are kept.
    const int distance = inner ? first + 5 : first + 4;
    // The exact counterpart of distance: the two swap first + 4 and first + 5 between them, so no
    // id is used twice.
    const int intensity = inner ? first + 4 : first + 5;
    // The scales and the shear rotate through first + 9 to first + 11. The inner shadow, first 39,
    // has its shear at 48 and its scales at 49 and 50; the outer one, first 26, has its scales at
    // 35 and 36 and its shear at 37.
    const int hscale = inner ? first + 10 : first + 9;
    const int vscale = inner ? first + 11 : first + 10;
    const int hshear = inner ? first + 9 : first + 11;
    // Braces are in grid order. They follow the roles and not the ids, so for the inner shadow the
    // distance row, 44, stands above the intensity row, 43.
    return {{first, kEnable, Conv::Flag},          {first + 1, kBlendMode, Conv::Blend},
            {first + 2, kOpacity, Conv::Opacity},  {first + 3, 12048, Conv::Blur},
            {distance, 12055, Conv::Distance},     {intensity, 12053, Conv::Intensity},
            {first + 6, 12054, Conv::Angle},       {first + 7, 12056, Conv::Colour},
            {first + 8, 2033, Conv::List, lock},   {hscale, 2082, Conv::Ratio},
            {vscale, 2089, Conv::Ratio},           {hshear, 2127, Conv::Ratio},
            {first + 12, 2128, Conv::Ratio}};
}

// Both glows use six consecutive ids in this order: 52 to 57 for the outer one and 58 to 63 for
// the inner one, which gets a seventh row in EffectCategories.
std::vector<EffectRow> GlowRows(int first)
{
    return {{first, kEnable, Conv::Flag},      {first + 1, kBlendMode, Conv::Blend}, {first + 2, kOpacity, Conv::Opacity},
            {first + 3, 12048, Conv::Blur},    {first + 4, 12053, Conv::Intensity},  {first + 5, 12056, Conv::Colour}};
}

// The sub-categories of "Effects", in the grid's order.
const std::vector<EffectCategory>& EffectCategories()
{
    // Built once, on the first call, by a lambda run on the spot. FindEffectRow and Builder use
    // references and pointers into this vector, so it has to stay constant for the life of the
    // program.
    static const std::vector<EffectCategory> categories = [] {
        std::vector<EffectRow> innerGlow = GlowRows(58);
        // The row that only the inner glow has; its id, 64, follows directly on the six that
        // GlowRows(58) uses.
        innerGlow.push_back({64, 1874, Conv::List, {1597, 1871}});
        // Kinds run from 5 to 13, and the ids of different effects don't overlap, which matters
        // because they share one property mask. Rows stand in the order the grid shows and not by
        // id: the outline has 75 and 74 before 72, and the bevel puts its highlight rows 82, 81,
        // 80 in reverse.
        return std::vector<EffectCategory>{
            {5, 12031, ShadowRows(26, false)},
            {6, 12032, ShadowRows(39, true)},
            {7, 12033, GlowRows(52)},
            {8, 12034, innerGlow},
            {9, 12035,
             {{65, kEnable, Conv::Flag},
              {66, kBlendMode, Conv::Blend},
              {67, kOpacity, Conv::Opacity},
              {68, 12043, Conv::Blur},
              {69, 12046, Conv::List, {12069, 12070, 12071}},
              {70, 1884, Conv::List, {246, 136, 137, 139, 932, 1875, 1883}},
              {71, 12056, Conv::Colour},
              {75, 12054, Conv::Angle},
              {74, 134, Conv::Scale},
              {72, 1885, Conv::YesNo},
              {76, 615, Conv::KeptGradient},
              {77, kTransparency, Conv::KeptTransparency},
              {73, 1886, Conv::YesNo},
              {78, kPattern, Conv::Picture}}},
            {10, 12036,
             {{79, kEnable, Conv::Flag},
              {86, 12048, Conv::Blur},
              {87, 12049, Conv::Depth},
              {88, 12051, Conv::Soften},
              {89, 12047, Conv::List, {12072, 12073, 12074, 12075}},
              {90, 12054, Conv::Angle},
              {91, 12050, Conv::Elevation},
              {82, 12084, Conv::Colour, {}, 1},
              {81, kOpacity, Conv::Opacity, {}, 1},
              {80, kBlendMode, Conv::Blend, {}, 1},
              {85, 12084, Conv::Colour, {}, 2},
              {84, kOpacity, Conv::Opacity, {}, 2},
              {83, kBlendMode, Conv::Blend, {}, 2}}},
            {11, 12037,
             {{92, kEnable, Conv::Flag}, {93, kBlendMode, Conv::Blend}, {94, kOpacity, Conv::Opacity},
              {95, 12056, Conv::Colour}}},
            {12, 12038, {{96, kEnable, Conv::Flag}, {97, kOpacity, Conv::Opacity}, {98, 12048, Conv::Blur}}},
            {13, 12039,
             {{99, kEnable, Conv::Flag},
              {102, 12052, Conv::List, {12076, 12077, 12078, 12079}},
              {100, kOpacity, Conv::Opacity},
              {101, 12048, Conv::Blur},
              {104, 12054, Conv::Degrees},
              {105, 12055, Conv::Distance},
              {106, 12053, Conv::Fraction},
              {107, 12041, Conv::Ratio},
              {108, 12042, Conv::Ratio},
              {103, 2892, Conv::YesNo}}},
        };
    }();
    return categories;
}

// The 3D relief's headings under "3D Effects" (index 0), each with the index of the heading it stands in.
struct ThreeDHeading {
    unsigned title;
    // Index into kThreeDHeadings of the heading this one stands in, or -1 for the one placed
    // directly under "Effects".
    int parent;
};
// A parent's index is always lower than that of its child, which is what ends the recursion that
// makes headings in AddThreeD. The title 2079 occurs twice, at index 2 under heading 1 and at
// index 5 under heading 4, so headings are told apart by index and not by title.
constexpr ThreeDHeading kThreeDHeadings[] = {{12066, -1}, {1903, 0}, {2079, 1}, {1904, 0}, {1936, 0},
                                             {2079, 4}, {1937, 0}, {1939, 0}, {856, 0}, {1967, 0}};
// The relief has its own table and its own nesting, so it is absent from EffectCategories, and
// both FindEffectRow and Builder treat this kind separately.
constexpr int kThreeDKind = 14;
// This id has no EffectRow: Builder adds the lights row by hand after the table's rows.
// FindEffectRow therefore gives null for it, and the lights are stored by OnEditLights instead of
// by Handlers.
constexpr int kLightsId = 189;

// Sixteen rows on consecutive ids, used twice in the relief: 117 to 132 under heading 2 and 148 to
// 163 under heading 5. A row added here needs a free id after both ranges, and 133 and 164 are
// taken by the rows that follow.
std::vector<EffectRow> ThreeDFunctionRows(int first, int heading)
{
    const std::vector<unsigned> types = {1889, 1890, 1891, 1892, 1893, 1894};
    const std::vector<unsigned> clipping = {1895, 1901, 1902};
    return {{first, 2551, Conv::List, types, heading},         {first + 1, 2556, Conv::Hundred, {}, heading},
            {first + 2, 2557, Conv::Hundred, {}, heading},     {first + 3, 2558, Conv::Fraction, {}, heading},
            {first + 4, 1912, Conv::Fraction, {}, heading},    {first + 5, 1920, Conv::Plain, {}, heading},
            {first + 6, 1921, Conv::Lacunarity, {}, heading},  {first + 7, 1922, Conv::Octaves, {}, heading},
            {first + 8, 1923, Conv::Hundred, {}, heading},     {first + 9, 1925, Conv::Persistence, {}, heading},
            {first + 10, 1926, Conv::Seed, {}, heading},       {first + 11, 1930, Conv::List, clipping, heading},
            {first + 12, 1931, Conv::Turbulence, {}, heading}, {first + 13, 1961, Conv::PhaseScale, {}, heading},
            {first + 14, 12054, Conv::Angle90, {}, heading},   {first + 15, 12050, Conv::Angle90, {}, heading}};
}

// The 3D relief's rows in grid order; nested is the heading (kThreeDHeadings) each stands in.
const std::vector<EffectRow>& ThreeDRows()
{
    // Made once and then left alone, as FindEffectRow returns pointers to its elements and Builder
    // walks it by reference.
    static const std::vector<EffectRow> rows = [] {
        std::vector<EffectRow> all = {
            {109, kEnable, Conv::Flag, {}, 0},       {110, 12048, Conv::Blur, {}, 0},
            {111, 12049, Conv::Blur, {}, 0},         {112, kEnable, Conv::Flag, {}, 1},
            {113, 1909, Conv::Hundred, {}, 1},       {114, 1911, Conv::Hundred, {}, 1},
            {115, 136, Conv::YesNo, {}, 1},          {116, kSpline, Conv::Spline, {}, 1}};
        // Copies a block of rows to the end, which keeps the grid order equal to the order of the
        // calls below.
        const auto append = [&all](const std::vector<EffectRow>& more) { all.insert(all.end(), more.begin(), more.end()); };
        // The rows of heading 2 go right after those of heading 1, its parent, and before those of
        // heading 3. As headings are made when their first row comes up, moving this call would
        // move the heading in the grid too.
        append(ThreeDFunctionRows(117, 2));
        append({{133, kEnable, Conv::Flag, {}, 3}, {134, 12049, Conv::Hundred, {}, 3}, {135, kScaled, Conv::Hundred, {}, 3},
                {136, 1933, Conv::Fraction, {}, 3}, {137, 1935, Conv::Fraction, {}, 3}, {139, 1962, Conv::YesNo, {}, 3},
                {138, kPattern, Conv::Picture, {}, 3},
                {140, kEnable, Conv::Flag, {}, 4}, {141, kBlendMode, Conv::Blend, {}, 4},
                {142, kOpacity, Conv::Opacity, {}, 4}, {143, 12049, Conv::Hundred, {}, 4},
                {144, 1975, Conv::Fraction, {}, 4}, {145, 12051, Conv::PlainPercent, {}, 4},
                {146, kGradient, Conv::KeptGradient, {}, 4}, {147, kTransparency, Conv::KeptTransparency, {}, 4}});
        append(ThreeDFunctionRows(148, 5));
        // Within heading 9 the ids aren't in order: 190 and 186 end the table, and 189 is the
        // lights row that AddThreeD appends after them.
        append({{164, kEnable, Conv::Flag, {}, 6}, {165, kBlendMode, Conv::Blend, {}, 6},
                {166, kOpacity, Conv::Opacity, {}, 6}, {167, 1975, Conv::Fraction, {}, 6},
                {168, kScaled, Conv::Hundred, {}, 6}, {169, 1933, Conv::Fraction, {}, 6},
                {170, 1935, Conv::Fraction, {}, 6}, {172, 1962, Conv::YesNo, {}, 6},
                {171, kPattern, Conv::Picture, {}, 6},
                {173, kEnable, Conv::Flag, {}, 7}, {174, kBlendMode, Conv::Blend, {}, 7},
                {175, kOpacity, Conv::Opacity, {}, 7}, {176, kScaled, Conv::Hundred, {}, 7},
                {177, 1963, Conv::Angle90, {}, 7}, {178, kPattern, Conv::Reflection, {}, 7},
                {179, kEnable, Conv::Flag, {}, 8},
                {180, 1964, Conv::Fraction, {}, 8}, {181, 1970, Conv::Fraction, {}, 8},
                {182, kEnable, Conv::Flag, {}, 9}, {183, 1968, Conv::Fraction, {}, 9},
                {184, 1969, Conv::Fraction, {}, 9}, {185, 1971, Conv::PlainColour, {}, 9},
                {187, 1972, Conv::Fraction, {}, 9}, {188, 1973, Conv::PlainColour, {}, 9},
                {190, 12051, Conv::PlainPercent, {}, 9}, {186, 1974, Conv::Shininess, {}, 9}});
        return all;
    }();
    return rows;
}

// Shininess shown for a specular exponent, and back; an exponent below 1 shows full shininess.
double ExponentToPercent(double exponent) { return 100.0 - std::round(10.0 * std::sqrt(std::max(exponent - 1.0, 0.0))); }
// Undoes ExponentToPercent for whole percents. 80 gives 20 * 0.01 * 20 + 1 = 5, and 5 goes back as
// 100 - round(10 * sqrt(4)) = 80. At 100 percent the exponent is 1, at 0 percent it is 101.
double PercentToExponent(double percent)
{
    // Rounds first because ExponentToPercent yields whole percents; a fraction kept here would be
    // lost the next time the row is shown.
    const double s = std::round(percent);
    return (100.0 - s) * 0.01 * (100.0 - s) + 1.0;
}
// Two pi divided by ten. The shown percent and the stored value are each this number divided by
// the other, so the largest percent belongs to the smallest stored value.
constexpr double kPhaseScaleBase = 0.6283185307179586;

// Finds the table row for a changed cell. Both the kind and the id have to match, so a cell that
// reaches the wrong component gives null and nothing is stored.
const EffectRow* FindEffectRow(int kind, int id)
{
    if (kind == kThreeDKind) {
        for (const EffectRow& row : ThreeDRows())
            if (row.id == id)
                return &row;
        // Returns before the other tables are searched; no category there has the relief's kind.
        return nullptr;
    }
    for (const EffectCategory& category : EffectCategories()) {
        if (category.kind != kind)
            continue;
        for (const EffectRow& row : category.rows)
            if (row.id == id)
                return &row;
    }
    return nullptr;
}

// The units in which rows show their values. The stored unit is given separately to MakeUnitCell,
// and that is how a length kept in internal units can be shown in points.
constexpr OCUnit::UnitId kPercentUnit{OCUnit::kPercent, 1.0};
constexpr OCUnit::UnitId kDegreesUnit{OCUnit::kDegrees, 1.0};
constexpr OCUnit::UnitId kPointsUnit{OCUnit::kPoints, 1.0};
constexpr OCUnit::UnitId kNumberUnit{OCUnit::kWholeNumber, 1.0};

// value is measured in valueType, while shown is the unit the person sees. The two differ for
// lengths such as Blur; for the rest the caller has already converted the value into the unit
// shown.
std::unique_ptr<CPropertyCell> MakeUnitCell(int id, const QString& label, double value, int valueType,
                                            OCUnit::UnitId shown, double minimum, double maximum, bool flag)
{
    return std::make_unique<COCUnitPropertyCell>(id, label, OCUnit(value, valueType), shown, minimum, maximum, flag);
}

std::unique_ptr<CPropertyCell> MakeCheckBoxCell(int id, const QString& label, bool on)
{
    return std::make_unique<CCheckBoxPropertyCell>(id, label, LoadResString(kOn), LoadResString(kOff), on);
}

// The colour of a fill row as a COLORREF. It is 0, which is black, when the cell is no fill row or
// holds a fill other than a solid one, so a caller can't tell these cases from a chosen black.
COLORREF CellColour(const CPropertyCell& cell)
{
    const auto* fill = dynamic_cast<const CVNFillPropertyCell*>(&cell);
    const auto* solid = fill ? dynamic_cast<const OrvexGDI::CFillSolid*>(&fill->GetFill()) : nullptr;
    return solid ? solid->GetColour().GetRGB() : 0;
}

// document: the project whose palette the colour rows' flyouts offer.
std::unique_ptr<CPropertyCell> MakeEffectCell(const EffectRow& row, double value, double blur, const CVantilDoc* document)
{
    const QString label = LoadResString(row.label);
    // Turns the stored number into what the row displays. blur matters to Depth alone, and
    // document to the two colour kinds; other kinds ignore them.
    switch (row.conv) {
    case Conv::Flag:
        return MakeCheckBoxCell(row.id, label, value != 0.0);
    case Conv::Blend:
        return std::make_unique<CComboPropertyCell>(row.id, label, Values::EffectBlendModeNames(),
                                                    Values::EffectBlendModeToIndex(int(value)));
    case Conv::List: {
        QStringList items;
        for (unsigned id : row.list)
            items << ShortText(id);
        // The stored number is used as the list position without a lookup, which is why the order
        // of row.list is part of the stored format.
        return std::make_unique<CComboPropertyCell>(row.id, label, items, int(value));
    }
    case Conv::YesNo:
        return std::make_unique<CComboPropertyCell>(row.id, label, YesNo(), value != 0.0 ? 1 : 0);
    case Conv::Opacity:
        return MakeUnitCell(row.id, label, Values::AlphaToPercent(value), OCUnit::kPercent, kPercentUnit, 0, 100, true);
    case Conv::Blur:
        // Passed on in internal units without arithmetic; the cell itself does the change to
        // points, with 0 to 200 as its limits.
        return MakeUnitCell(row.id, label, value, OCUnit::kInternal, kPointsUnit, 0, 200, false);
    case Conv::Distance:
        // Uses the constructor without limits, since a distance has no range.
        return std::make_unique<COCUnitPropertyCell>(row.id, label, OCUnit(value, OCUnit::kInternal), kPointsUnit);
    case Conv::Intensity:
        return MakeUnitCell(row.id, label, Values::IntensityToPercent(value), OCUnit::kPercent, kPercentUnit, 0, 100,
                            true);
    case Conv::Angle:
        return MakeUnitCell(row.id, label, Values::RadiansToDegrees(value), OCUnit::kDegrees, kDegreesUnit, 0, 359,
                            true);
    case Conv::Elevation:
        return MakeUnitCell(row.id, label, Values::RadiansToDegrees(value), OCUnit::kDegrees, kDegreesUnit, 0, 90,
                            true);
    case Conv::Degrees:
        return MakeUnitCell(row.id, label, value, OCUnit::kDegrees, kDegreesUnit, 0, 359, true);
    case Conv::Colour:
        // Swaps red and blue because effects keep colours the other way round from fills: a stored
        // 0x0000FF has to reach the cell as 0xFF0000. EffectCellValue applies the same swap on the
        // way back. The alpha of 255 leaves opacity to the effect's separate row.
        return std::make_unique<CVNFillPropertyCell>(
            row.id, label, OrvexGDI::CFillSolid(Values::SwapRedBlue(COLORREF(value)), QString(), 255), document, false);
    case Conv::Ratio:
        // A factor may be negative here, so -0.25 shows as -25 percent; the Fraction kind below
        // does the same arithmetic with a lower limit of 0.
        return MakeUnitCell(row.id, label, value * 100.0, OCUnit::kPercent, kPercentUnit, -100, 100, true);
    case Conv::Fraction:
        return MakeUnitCell(row.id, label, value * 100.0, OCUnit::kPercent, kPercentUnit, 0, 100, true);
    case Conv::Scale:
        // The limits apply to the number shown: a stored 0.5 is shown as 50, and the range of 10
        // to 200 stands for factors from 0.1 to 2.
        return MakeUnitCell(row.id, label, value * 100.0, OCUnit::kWholeNumber, kNumberUnit, 10, 200, false);
    case Conv::Depth:
        // The shown depth depends on the bevel's blur as well as on the stored value, so the
        // caller passes the blur the component holds at that moment.
        return MakeUnitCell(row.id, label, Values::DepthToPercent(value, blur), OCUnit::kWholeNumber, kNumberUnit, 0,
                            1000, false);
    case Conv::Soften:
        return MakeUnitCell(row.id, label, value, OCUnit::kWholeNumber, kNumberUnit, 0, 20, false);
    case Conv::Hundred:
        // A stored 1.5 shows as 150, and the upper limit of 1000 stands for a factor of 10.
        return MakeUnitCell(row.id, label, value * 100.0, OCUnit::kWholeNumber, kNumberUnit, 0, 1000, true);
    case Conv::Plain:
        return MakeUnitCell(row.id, label, value, OCUnit::kWholeNumber, kNumberUnit, 0, 1000, true);
    case Conv::Lacunarity:
        // No lacunarity of 0 can be shown: the range starts at 1, where a stored 0 shows.
        return MakeUnitCell(row.id, label, value > 0.0 ? 100.0 / value : 1.0, OCUnit::kPercent, kPercentUnit, 1, 100,
                            true);
    case Conv::Octaves:
        return MakeUnitCell(row.id, label, value, OCUnit::kWholeNumber, kNumberUnit, 1, 16, true);
    case Conv::Persistence:
        return MakeUnitCell(row.id, label, value, OCUnit::kReal, OCUnit::UnitId{OCUnit::kReal, 1.0}, 0.05, 3, true);
    case Conv::Seed:
        return MakeUnitCell(row.id, label, value, OCUnit::kWholeNumber, kNumberUnit, 0, 32767, true);
    case Conv::Turbulence:
        // A stored 60 shows as 3 percent, and the full 100 percent stands for 2000.
        return MakeUnitCell(row.id, label, value / 20.0, OCUnit::kPercent, kPercentUnit, 0, 100, true);
    case Conv::PhaseScale:
        // A stored 0.0125664 shows as about 50 percent. Zero or less would divide by zero or go
        // negative, so it shows as 1, the lowest value of the range.
        return MakeUnitCell(row.id, label, value > 0.0 ? kPhaseScaleBase / value : 1.0, OCUnit::kPercent, kPercentUnit,
                            1, 100, true);
    case Conv::Angle90:
        return MakeUnitCell(row.id, label, Values::RadiansToDegrees(value), OCUnit::kDegrees, kDegreesUnit, 0, 90, true);
    case Conv::PlainPercent:
        return MakeUnitCell(row.id, label, value, OCUnit::kPercent, kPercentUnit, 0, 100, true);
    case Conv::PlainColour:
        // No swap of red and blue here, unlike Colour: these relief colours are kept in the order
        // that fills use.
        return std::make_unique<CVNFillPropertyCell>(row.id, label, OrvexGDI::CFillSolid(COLORREF(value), QString(), 255),
                                                     document, false);
    case Conv::Shininess:
        // Shows 100 percent for an exponent of 1 and 0 percent for 101; PercentToExponent is the
        // way back.
        return MakeUnitCell(row.id, label, ExponentToPercent(value), OCUnit::kPercent, kPercentUnit, 0, 100, true);
    case Conv::KeptGradient:
    case Conv::KeptView:
    case Conv::KeptTransparency:
    case Conv::Picture:
    case Conv::Reflection:
    case Conv::Spline:
        break;   // fills, pictures and the curve, made by the builder
    }
    return nullptr;
}

// The value the person gave the row, as the component keeps it; none when the row holds nothing to store
// (no list entry chosen).
std::optional<double> EffectCellValue(const EffectRow& row, const CPropertyCell& cell, double blur)
{
    // Both casts are tried up front and at least one of them gives null. The branches test the one
    // they need, so a cell of an unexpected class yields no value instead of a wrong one.
    const auto* unit = dynamic_cast<const COCUnitPropertyCell*>(&cell);
    const auto* combo = dynamic_cast<const CComboPropertyCell*>(&cell);
    // Kinds shown by something other than a unit cell are settled in this first switch. The second
    // one can then use unit without testing it again.
    switch (row.conv) {
    case Conv::Flag: {
        const auto* box = dynamic_cast<const CCheckBoxPropertyCell*>(&cell);
        return box ? std::optional<double>(box->GetCheck() ? 1.0 : 0.0) : std::nullopt;
    }
    case Conv::Blend: {
        // An index of -1 stands for both a cell that is no combo and a mode without a stored
        // counterpart; either way the component keeps the mode it has.
        const int stored = combo ? Values::EffectBlendModeFromIndex(combo->GetCurSel()) : -1;
        return stored < 0 ? std::nullopt : std::optional<double>(stored);
    }
    case Conv::List:
        return combo && combo->GetCurSel() >= 0 ? std::optional<double>(combo->GetCurSel()) : std::nullopt;
    case Conv::YesNo:
        return combo && combo->GetCurSel() >= 0 ? std::optional<double>(combo->GetCurSel() != 0 ? 1.0 : 0.0)
                                                : std::nullopt;
    case Conv::Colour:
        // The swap that MakeEffectCell did, done again, brings the colour back to the effects'
        // order.
        return double(Values::SwapRedBlue(CellColour(cell)));
    case Conv::PlainColour:
        return double(CellColour(cell));
    default:
        break;
    }
    // Past this point the remaining kinds are numeric. The kept fills, pictures and the curve have
    // no unit cell either and usually end here.
    if (!unit)
        return std::nullopt;
    switch (row.conv) {
    case Conv::Opacity:
        return Values::PercentToAlpha(unit->GetValue(OCUnit::kPercent));
    case Conv::Blur:
    case Conv::Distance:
        // Asks the cell for internal units, so the points the person typed never reach the
        // component.
        return unit->GetValue(OCUnit::kInternal);
    case Conv::Intensity:
        return Values::PercentToIntensity(unit->GetValue(OCUnit::kPercent));
    case Conv::Angle:
    case Conv::Elevation:
        return Values::DegreesToRadians(unit->GetValue(OCUnit::kDegrees));
    case Conv::Degrees:
        return unit->GetValue(OCUnit::kDegrees);
    case Conv::Ratio:
    case Conv::Fraction:
        // Undoes the factor of 100 from MakeEffectCell: 35 percent is stored as 0.35.
        return unit->GetValue(OCUnit::kPercent) / 100.0;
    case Conv::Scale:
        return unit->GetValue() / 100.0;
    case Conv::Depth:
        return Values::PercentToDepth(unit->GetValue(), blur);
    case Conv::Soften:
    case Conv::Plain:
    case Conv::Persistence:
        return unit->GetValue();
    case Conv::Hundred:
        return unit->GetValue() / 100.0;
    case Conv::Lacunarity:
        // 50 percent stores 2 and 100 percent stores 1. The lower bound of 1 keeps a zero from
        // dividing and caps the stored value at 100.
        return 100.0 / std::max(unit->GetValue(OCUnit::kPercent), 1.0);
    case Conv::Octaves:
    case Conv::Seed:
        // The row may hand back a fraction, but octaves and seeds are whole numbers, so 3.6 is
        // stored as 4.
        return std::round(unit->GetValue());
    case Conv::Turbulence:
        return unit->GetValue(OCUnit::kPercent) * 20.0;
    case Conv::PhaseScale:
        // 50 percent gives 0.6283 / 50, about 0.01257. As with the lacunarity, the bound of 1
        // prevents a division by zero.
        return kPhaseScaleBase / std::max(unit->GetValue(OCUnit::kPercent), 1.0);
    // 45.678 degrees becomes 4567 hundredths, and 4567 * pi / 18000 is about 0.7971 radians, which
    // is 45.67 degrees.
    case Conv::Angle90:
        // Whole hundredths of a degree, the rest cut off.
        return std::trunc(unit->GetValue(OCUnit::kDegrees) * 100.0) * std::numbers::pi / 18000.0;
    case Conv::PlainPercent:
        return unit->GetValue(OCUnit::kPercent);
    case Conv::Shininess:
        return PercentToExponent(unit->GetValue(OCUnit::kPercent));
    default:
        return std::nullopt;
    }
}

// The entry named text (letter case aside), else the first that begins with it; -1 when none does.
int FindEntry(const QComboBox& box, const QString& text)
{
    // The exact search has to come first. With the entries "Metal Dark" and "Metal", the text
    // "metal" must find position 1, while a search by beginning alone would stop at 0.
    const int exact = box.findText(text, Qt::MatchFixedString);
    return exact >= 0 ? exact : box.findText(text, Qt::MatchStartsWith);
}

// This kind and the kinds and ids after it repeat numbers from the tables above: 10 and 86 are the
// bevel and its blur, 9, 73 and 77 the outline with its transparency switch and ramp, 115 the
// relief's Linear row. Renumbering a table means changing them here as well.
constexpr int kBevelKind = 10;
constexpr unsigned kTextTitle = 1833;
constexpr int kBevelBlurId = 86;
constexpr int kOutlineKind = 9;
constexpr int kOutlineHasTransparencyId = 73;
constexpr int kOutlineTransparencyId = 77;
constexpr int kBumpLinearId = 115;

// The skin's pictures of the editor's buttons.
constexpr const char* kSelectAllPicture = "Buttons/Graphic Styles/Select All.png";
constexpr const char* kTagAddPicture = "Buttons/Graphic Styles/Tag Add.png";
constexpr const char* kTagDeletePicture = "Buttons/Graphic Styles/Tag Delete.png";
constexpr const char* kCheckedPicture = "Buttons/Graphic Styles/Checkbox Checked.png";
constexpr const char* kUncheckedPicture = "Buttons/Graphic Styles/Checkbox Unchecked.png";

// Shows the skin's picture on a button in place of its text; without one the text stays.
void SetButtonPicture(QAbstractButton& button, ImageManager* images, const char* picture)
{
    // A null image stands both for the absence of an image manager and for a picture the skin
    // doesn't have, so one test covers the two.
    const QImage image = images ? images->GetImage(QString::fromLatin1(picture)) : QImage();
    if (image.isNull())
        return;
    // Must come before the text is cleared: the text becomes the name that screen readers
    // announce, and afterwards it would be empty.
    button.setAccessibleName(button.text());
    button.setIcon(QIcon(QPixmap::fromImage(image)));
    button.setText(QString());
}

} // namespace LocalGraphicStyleDlg

namespace Dlg = LocalGraphicStyleDlg;

// Fills the grid from the edited style, one heading per component.
class CGraphicStyleDlg::Builder {
public:
    // Dereferences the dialog's grid and style at once, so both have to exist; BuildPropertyGrid
    // tests the grid before it makes a Builder. The object lives just for the one call to Build.
    Builder(CGraphicStyleDlg& dialog) : m_dialog(dialog), m_grid(*dialog.m_grid), m_style(*dialog.m_style) {}

    void Build()
    {
        // The order of these calls is the order of the headings in the grid. Each of them adds
        // nothing when the style lacks the component in question.
        AddFill();
        AddLine();
        AddText();
        // This heading is made even if the style has no effects, and its kind, 4, belongs to the
        // base component with the single Scaled row. The effects are nested in it with kinds of
        // their own.
        CPropertyCategory* effects = AddCategory(LoadResString(Dlg::kEffectsTitle), nullptr, 4);
        const auto* base = m_style.Find<CGraphicStyleEffectBaseComponent>(4);
        // Without a base component the row still appears and says No; Handlers then finds no
        // component and stores nothing.
        m_grid.AddCell(effects, std::make_unique<CComboPropertyCell>(CGraphicStyleEffectBaseComponent::kScaledId,
                                                                     LoadResString(Dlg::kScaled), Dlg::YesNo(),
                                                                     base && base->IsScaled() ? 1 : 0));
        for (const Dlg::EffectCategory& category : Dlg::EffectCategories())
            AddEffect(category, effects);
        AddThreeD(effects);
    }

private:
    // kind is kept as the heading's data. Zero means that the heading merely groups rows of the
    // component above it, and OnGridValueChanged climbs past it; a wrong number here would send
    // changes to another component.
    CPropertyCategory* AddCategory(const QString& title, CPropertyCategory* parent, int kind)
    {
        CPropertyCategory* category = m_grid.AddCategory(title, kind, parent);
        m_grid.SetCategoryButton(category, m_dialog.m_selectAllImage, LoadResString(Dlg::kToggleSelectAll));
        return category;
    }

    // A solid fill or none can be changed here, and a gradient within its kind; any other fill is shown as it is.
    std::unique_ptr<CPropertyCell> FillCell(int id, const OrvexGDI::CFill& fill, bool pictures = false)
    {
        // Solid and none go to the same kind of cell, so the person can switch between a colour
        // and no fill in place. The order of the tests matters, because whatever is left at the
        // end goes to MakeGradient.
        if (fill.IsSolid() || fill.IsNone())
            return std::make_unique<CVNFillPropertyCell>(id, LoadResString(Dlg::kFillTitle), fill, m_dialog.m_document, true);
        // A picture fill takes another picture here, or has its colours edited; the text's fill shows one as it is.
        if (dynamic_cast<const OrvexGDI::CFillBitmap*>(&fill) && pictures)
            return std::make_unique<CBitmapFillPropertyCell>(id, LoadResString(Dlg::kFillTitle), fill, 1,
                                                             m_dialog.m_document);
        return CVNFillPropertyCell::MakeGradient(id, LoadResString(Dlg::kFillTitle), fill, m_dialog.m_document);
    }

    void AddFill()
    {
        // Kind 1 is the object's fill. The same number has to be used here, in AddCategory and in
        // Handlers::Fill.
        const auto* fill = m_style.Find<CGraphicStyleFillComponent>(1);
        if (!fill)
            return;
        CPropertyCategory* category = AddCategory(LoadResString(Dlg::kFillTitle), nullptr, 1);
        // Passing true lets a picture fill be replaced or recoloured. That produces a different
        // cell class, which is why Handlers::Fill looks for two classes under this id.
        m_grid.AddCell(category, FillCell(CGraphicStyleFillComponent::kFill, fill->GetFill(), true));
        m_grid.AddCell(category, Dlg::MakeUnitCell(CGraphicStyleFillComponent::kAlpha, LoadResString(Dlg::kOpacity),
                                              Values::AlphaToPercent(fill->GetAlpha()), OCUnit::kPercent,
                                              Dlg::kPercentUnit, 0, 100, true));
        m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(CGraphicStyleFillComponent::kBlendMode,
                                                                      LoadResString(Dlg::kBlendMode),
                                                                      Values::LineBlendModeNames(),
                                                                      fill->GetBlendMode()));
        m_grid.AddCell(category, CVNFillPropertyCell::MakeTransparency(CGraphicStyleFillComponent::kTransparency,
                                                                       LoadResString(Dlg::kTransparency),
                                                                       &fill->GetTransparency(), m_dialog.m_document,
                                                                       false));
    }

    void AddLine()
    {
        using Line = CGraphicStyleLineComponent;
        const auto* line = m_style.Find<Line>(2);
        if (!line)
            return;
        CPropertyCategory* category = AddCategory(LoadResString(Dlg::kLineTitle), nullptr, 2);
        // The returned pointer is used for the next statement alone; the cell itself belongs to
        // the grid from here on.
        auto* lineStyle = m_grid.AddCell(category, std::make_unique<CLineStylePropertyCell>(
                                                       Line::kLine, LoadResString(2129), line->GetLineStyle()));
        // Captures the dialog and not the Builder, which is gone once the grid is filled, long
        // before the person presses the row.
        lineStyle->SetPressedHandler([dialog = &m_dialog] { dialog->OnEditLineStyle(); });
        m_grid.AddCell(category, FillCell(Line::kLineFill, line->GetLineFill()));
        m_grid.AddCell(category, Dlg::MakeUnitCell(Line::kAlpha, LoadResString(Dlg::kOpacity),
                                              Values::AlphaToPercent(line->GetValue(Line::kAlpha)), OCUnit::kPercent,
                                              Dlg::kPercentUnit, 0, 100, true));
        m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(Line::kBlendMode, LoadResString(Dlg::kBlendMode),
                                                                      Values::LineBlendModeNames(),
                                                                      int(line->GetValue(Line::kBlendMode))));
        m_grid.AddCell(category, std::make_unique<COCUnitPropertyCell>(
                                     Line::kWidth, LoadResString(12043),
                                     OCUnit(line->GetValue(Line::kWidth), OCUnit::kInternal), Dlg::kPointsUnit));
        m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(Line::kJoin, LoadResString(12089),
                                                                      Dlg::Texts({1624, 1840, 1700}),
                                                                      int(line->GetValue(Line::kJoin))));
        // The cap is stored as a position in this list of four, just as the join is in its list of
        // three.
        m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(Line::kCap, LoadResString(12090),
                                                                      Dlg::Texts({1873, 1863, 1844, 2868}),
                                                                      int(line->GetValue(Line::kCap))));
        m_grid.AddCell(category, Dlg::MakeUnitCell(Line::kMitre, LoadResString(12091), line->GetValue(Line::kMitre),
                                              OCUnit::kWholeNumber, Dlg::kNumberUnit, 0, 16, false));
        // Captures by reference, which holds because the lambda is called within AddLine alone. A
        // value other than 0 shows as Yes, and Handlers::Line writes back exactly 1 or 0.
        const auto yesNo = [&](int id, unsigned label) {
            m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(id, LoadResString(label), Dlg::YesNo(),
                                                                          line->GetValue(id) != 0.0 ? 1 : 0));
        };
        yesNo(Line::kScale, 12092);
        yesNo(Line::kBehind, 12093);
        m_grid.AddCell(category, std::make_unique<CLineEndsPropertyCell>(Line::kStart, LoadResString(2130),
                                                                         int(line->GetValue(Line::kStart)), 16));
        m_grid.AddCell(category, std::make_unique<CLineEndsPropertyCell>(Line::kFinish, LoadResString(2131),
                                                                         int(line->GetValue(Line::kFinish)), 32));
        yesNo(Line::kInnerEdge, 12096);
    }

    void AddText()
    {
        using T = CGraphicStyleTextComponent;
        const auto* text = m_style.Find<T>(3);
        if (!text)
            return;
        CPropertyCategory* category = AddCategory(LoadResString(Dlg::kTextTitle), nullptr, 3);
        m_grid.AddCell(category, FillCell(T::kFill, text->GetTextFill()));
        // The families installed on this machine, which may lack the font that the style names.
        QStringList fonts = QFontDatabase::families();
        const QString& name = text->GetFont();
        // Puts the style's own font first when it isn't installed. Otherwise indexOf would give -1
        // and the row would look as though the style named no font.
        if (!name.isEmpty() && !fonts.contains(name))
            fonts.prepend(name);
        // An empty name leaves the combo without a selection, and Handlers::Text then stores no
        // font.
        m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(T::kFont, LoadResString(1834), fonts,
                                                                      name.isEmpty() ? -1 : int(fonts.indexOf(name))));
        // The size is held in internal units and edited in points, between 7 and 500.
        m_grid.AddCell(category, Dlg::MakeUnitCell(T::kSize, LoadResString(1835), text->GetSize(), OCUnit::kInternal,
                                                   Dlg::kPointsUnit, 7, 500, true));
        // Runs parallel to the array on below: the entry at a position of one describes the flag
        // at the same position of the other, so both need the same order and length.
        const std::pair<int, unsigned> flags[] = {{T::kBold, 1836u}, {T::kItalic, 1857u}, {T::kUnderline, 1869u}};
        const bool on[] = {text->IsBold(), text->IsItalic(), text->IsUnderlined()};
        for (int i = 0; i < 3; ++i)
            m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(flags[i].first, LoadResString(flags[i].second),
                                                                          Dlg::YesNo(), on[i] ? 1 : 0));
        m_grid.AddCell(category, std::make_unique<CComboPropertyCell>(T::kAlignment, LoadResString(1870),
                                                                      Dlg::Texts({1595, 1597, 1596, 1598}),
                                                                      text->GetAlignment()));
    }

    void AddEffect(const Dlg::EffectCategory& table, CPropertyCategory* effects)
    {
        const auto* effect = m_style.Find<CGraphicStyleEffectComponent>(table.kind);
        if (!effect)
            return;
        CPropertyCategory* category = AddCategory(LoadResString(table.title), effects, table.kind);
        CPropertyCategory* highlight = nullptr;
        CPropertyCategory* shadow = nullptr;
        // Read once before the loop because only the bevel has a Depth row, which needs the blur
        // to be shown. The rest get 0, which their conversions ignore.
        const double blur = table.kind == Dlg::kBevelKind ? effect->GetValue(Dlg::kBevelBlurId) : 0.0;
        for (const Dlg::EffectRow& row : table.rows) {
            CPropertyCategory* into = category;
            // The bevel's highlight and shadow group rows of its own component: their headings have no kind.
            if (row.nested == 1)
                into = highlight ? highlight : (highlight = AddCategory(LoadResString(1887), category, 0));
            else if (row.nested == 2)
                into = shadow ? shadow : (shadow = AddCategory(LoadResString(1888), category, 0));
            // The null case of RowCell doesn't arise for table rows: its own switch takes the
            // object kinds and MakeEffectCell has a branch for the others.
            m_grid.AddCell(into, RowCell(*effect, row, blur));
        }
    }

    // A row's cell: a kept fill or picture from the component's objects, any other from its value.
    std::unique_ptr<CPropertyCell> RowCell(const CGraphicStyleEffectComponent& effect, const Dlg::EffectRow& row,
                                           double blur)
    {
        // Rows with an object have to be taken out here, because GetValue gives a number and
        // MakeEffectCell has no cell for them.
        switch (row.conv) {
        case Dlg::Conv::KeptGradient:
        case Dlg::Conv::KeptView:
            return KeptFillCell(effect, row);
        case Dlg::Conv::KeptTransparency: {
            // The component hands over a fill that this scope owns, possibly null for no ramp. It
            // is destroyed on return, after the cell has been made from it.
            const std::unique_ptr<OrvexGDI::CFill> kept = effect.GetKeptFill(row.id);
            return CVNFillPropertyCell::MakeTransparency(row.id, LoadResString(row.label), kept.get(),
                                                         m_dialog.m_document);
        }
        case Dlg::Conv::Picture:
            return std::make_unique<CBitmapFillPropertyCell>(row.id, LoadResString(row.label),
                                                             effect.GetKeptBitmap(row.id));
        case Dlg::Conv::Reflection:
            return std::make_unique<CReflectionMapPropertyCell>(row.id, LoadResString(row.label),
                                                                effect.GetKeptBitmap(row.id));
        case Dlg::Conv::Spline:
            // The curve's row needs a second value, the Linear switch, to know whether to draw
            // straight segments. Handlers::Effect updates it when that switch changes later.
            return std::make_unique<OrvexUiGdi::CSplinePropertyCell>(
                row.id, LoadResString(row.label), effect.GetBumpCurve(), effect.GetValue(Dlg::kBumpLinearId) != 0.0);
        default:
            return Dlg::MakeEffectCell(row, effect.GetValue(row.id), blur, m_dialog.m_document);
        }
    }

    // The outline's gradient, linear only and editable, or a kept fill shown as it is (none: no fill).
    std::unique_ptr<CPropertyCell> KeptFillCell(const CGraphicStyleEffectComponent& effect, const Dlg::EffectRow& row)
    {
        const std::unique_ptr<OrvexGDI::CFill> kept = effect.GetKeptFill(row.id);
        const QString label = LoadResString(row.label);
        // The casts give both arms of the conditional the common type const CFill&, as the two
        // fill classes differ. The temporary used when nothing is kept lasts until the return
        // expression is complete.
        if (row.conv == Dlg::Conv::KeptView)
            return CVNFillPropertyCell::MakeViewer(row.id, label, kept ? *kept : static_cast<const OrvexGDI::CFill&>(OrvexGDI::CFillNone()));
        // A cast from null gives null, so both an absent fill and one that isn't linear lead to a
        // default linear gradient in the row. The component itself isn't changed by that.
        const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(kept.get());
        return CVNFillPropertyCell::MakeGradient(row.id, label, linear ? static_cast<const OrvexGDI::CFill&>(*linear)
                                                                      : static_cast<const OrvexGDI::CFill&>(OrvexGDI::CFillLinear()),
                                                 m_dialog.m_document);
    }

    // The 3D relief: its own rows, then its headings, each made right before its first row.
    void AddThreeD(CPropertyCategory* effects)
    {
        const auto* effect = m_style.Find<CGraphicStyleEffectComponent>(Dlg::kThreeDKind);
        if (!effect)
            return;
        constexpr size_t count = std::size(Dlg::kThreeDHeadings);
        // Starts with null pointers; a null marks a heading not made yet.
        std::array<CPropertyCategory*, count> headings{};
        // Held in a std::function because the lambda calls itself for the parent, and a plain auto
        // lambda can't name itself. Index 5, for example, makes 0, then 4, then itself, unless
        // they exist already.
        const std::function<CPropertyCategory*(int)> heading = [&](int index) {
            if (!headings[size_t(index)]) {
                const Dlg::ThreeDHeading& made = Dlg::kThreeDHeadings[index];
                // heading(made.parent) is evaluated before AddCategory runs, so a parent exists
                // before its child. The outermost heading carries the relief's kind and the nested
                // ones 0, which leads their changes up to the relief.
                headings[size_t(index)] =
                    made.parent < 0 ? AddCategory(LoadResString(made.title), effects, Dlg::kThreeDKind)
                                    : AddCategory(LoadResString(made.title), heading(made.parent), 0);
            }
            return headings[size_t(index)];
        };
        // The blur is 0 since the relief's table has no Depth row. Note that nested is here an
        // index into kThreeDHeadings and not the bevel's 1 or 2.
        for (const Dlg::EffectRow& row : Dlg::ThreeDRows())
            m_grid.AddCell(heading(row.nested), RowCell(*effect, row, 0.0));
        // Comes after the loop, so the lights stand last under heading 9. The handler holds the
        // dialog pointer because the Builder ends with the build.
        m_grid.AddCell(heading(9), std::make_unique<CLightsButtonPropertyCell>(
                                       Dlg::kLightsId, LoadResString(8098), Dlg::ShortText(1966),
                                       effect->GetPointLights(), [dialog = &m_dialog] { dialog->OnEditLights(); }));
    }

    CGraphicStyleDlg& m_dialog;
    CPropertyGrid& m_grid;
    CGraphicStyle& m_style;
};

// Turns a changed row back into the value of its component and masks its id.
class CGraphicStyleDlg::Handlers {
public:
    explicit Handlers(CGraphicStyle& style) : m_style(style) {}

    // kind comes from the nearest heading that carries one. Numbers 1 to 4 have their own
    // component classes; the others share CGraphicStyleEffectComponent and are handled through the
    // tables.
    void Handle(int kind, const CPropertyCell& cell)
    {
        switch (kind) {
        case 1:
            Fill(cell);
            break;
        case 2:
            Line(cell);
            break;
        case 3:
            Text(cell);
            break;
        case 4:
            // Kind 4 has one row, so the id is checked here directly. The mask is set explicitly
            // along with the value, and a combo without a selection, -1, counts as No.
            if (auto* base = m_style.Find<CGraphicStyleEffectBaseComponent>(4);
                base && cell.GetId() == CGraphicStyleEffectBaseComponent::kScaledId) {
                base->AddToMask(CGraphicStyleEffectBaseComponent::kScaledId);
                base->SetScaled(Position(cell) > 0);
            }
            break;
        default:
            Effect(kind, cell);
            break;
        }
    }

private:
    // The combo's position, or -1 both when nothing is chosen and when the cell is no combo.
    // Callers test for 0 or more before they store it.
    static int Position(const CPropertyCell& cell)
    {
        const auto* combo = dynamic_cast<const CComboPropertyCell*>(&cell);
        return combo ? combo->GetCurSel() : -1;
    }

    // The fill a row offers for storing, or null when the row is a viewer or some other class. The
    // pointer refers to the cell's fill, so it is used at once and not kept.
    static const OrvexGDI::CFill* ChosenFill(const CPropertyCell& cell)
    {
        const auto* fill = dynamic_cast<const CVNFillPropertyCell*>(&cell);
        // A viewer's fill can't be changed, so nothing comes from it.
        return fill && fill->GetKind() != CVNFillPropertyCell::Kind::Viewer ? &fill->GetFill() : nullptr;
    }

    void Fill(const CPropertyCell& cell)
    {
        using F = CGraphicStyleFillComponent;
        // Looked up anew for each change instead of being remembered, as an import can change the
        // style's contents between two changes.
        auto* fill = m_style.Find<F>(1);
        const auto* unit = dynamic_cast<const COCUnitPropertyCell*>(&cell);
        if (!fill)
            return;
        switch (cell.GetId()) {
        case F::kFill:
            // Black is a colour like any other: only the row's "None" stores no fill.
            if (const OrvexGDI::CFill* chosen = ChosenFill(cell)) {
                // The fill is set against the default control rectangle, as the grid has no object
                // whose shape it could use.
                fill->SetFill(*chosen, OrvexGDI::CFill::GetDefaultControlRect());
            } else if (const auto* picture = dynamic_cast<const CBitmapFillPropertyCell*>(&cell)) {
                // Reached when FillCell made a picture cell. One without a picture stores an
                // explicit CFillNone, so removing the picture clears the fill instead of leaving
                // the former one.
                if (const OrvexGDI::CFillBitmap* chosenPicture = picture->GetPictureFill())
                    fill->SetFill(*chosenPicture, OrvexGDI::CFill::GetDefaultControlRect());
                else
                    fill->SetFill(OrvexGDI::CFillNone(), OrvexGDI::CFill::GetDefaultControlRect());
            }
            break;
        case F::kTransparency:
            if (const OrvexGDI::CFill* chosen = ChosenFill(cell))
                fill->SetTransparency(*chosen, OrvexGDI::CFill::GetDefaultControlRect());
            break;
        case F::kAlpha:
            // AddFill showed the alpha as a percent through AlphaToPercent, so the way back has to
            // be its counterpart.
            if (unit)
                fill->SetAlpha(Values::PercentToAlpha(unit->GetValue(OCUnit::kPercent)));
            break;
        case F::kBlendMode:
            if (Position(cell) >= 0)
                fill->SetBlendMode(Position(cell));
            break;
        default:
            break;
        }
    }

    void Line(const CPropertyCell& cell)
    {
        using L = CGraphicStyleLineComponent;
        auto* line = m_style.Find<L>(2);
        // Null for the fill, combo and line-end rows; the branches that need a number test it.
        const auto* unit = dynamic_cast<const COCUnitPropertyCell*>(&cell);
        if (!line)
            return;
        const int id = cell.GetId();
        // The line style row, kLine, has no case here: it opens its own dialog, and
        // OnEditLineStyle stores the result.
        switch (id) {
        case L::kLineFill:
            if (const OrvexGDI::CFill* chosen = ChosenFill(cell))
                line->SetLineFill(*chosen, OrvexGDI::CFill::GetDefaultControlRect());
            break;
        case L::kAlpha:
            if (unit)
                line->SetValue(id, Values::PercentToAlpha(unit->GetValue(OCUnit::kPercent)));
            break;
        case L::kBlendMode:
        case L::kJoin:
        case L::kCap:
            if (Position(cell) >= 0)
                line->SetValue(id, Position(cell));
            break;
        case L::kWidth:
            if (unit)
                line->SetValue(id, unit->GetValue(OCUnit::kInternal));
            break;
        case L::kMitre:
            if (unit)
                line->SetValue(id, unit->GetValue());
            break;
        case L::kScale:
        case L::kBehind:
        case L::kInnerEdge:
            if (Position(cell) >= 0)
                line->SetValue(id, Position(cell) != 0 ? 1.0 : 0.0);
            break;
        case L::kStart:
        case L::kFinish:
            if (const auto* end = dynamic_cast<const CLineEndsPropertyCell*>(&cell))
                line->SetValue(id, end->GetLineEnd());
            break;
        default:
            break;
        }
    }

    void Text(const CPropertyCell& cell)
    {
        using T = CGraphicStyleTextComponent;
        auto* text = m_style.Find<T>(3);
        if (!text)
            return;
        const auto* combo = dynamic_cast<const CComboPropertyCell*>(&cell);
        const auto* unit = dynamic_cast<const COCUnitPropertyCell*>(&cell);
        switch (cell.GetId()) {
        case T::kFill:
            // As the object's fill: only the row's "None" stores no fill.
            if (const OrvexGDI::CFill* chosen = ChosenFill(cell))
                text->SetTextFill(*chosen, OrvexGDI::CFill::GetDefaultControlRect());
            break;
        case T::kFont:
            // Stores the name and not the position, because the list depends on the fonts
            // installed on this machine.
            if (combo && combo->GetCurSel() >= 0)
                text->SetFont(combo->GetText());
            break;
        case T::kSize:
            // The cast cuts off a fraction of an internal unit, since the component keeps whole
            // units.
            if (unit)
                text->SetSize(int(unit->GetValue(OCUnit::kInternal)));
            break;
        case T::kBold:
            if (Position(cell) >= 0)
                text->SetBold(Position(cell) != 0);
            break;
        case T::kItalic:
            if (Position(cell) >= 0)
                text->SetItalic(Position(cell) != 0);
            break;
        case T::kUnderline:
            if (Position(cell) >= 0)
                text->SetUnderline(Position(cell) != 0);
            break;
        case T::kAlignment:
            if (Position(cell) >= 0)
                text->SetAlignment(Position(cell));
            break;
        default:
            break;
        }
    }

    void Effect(int kind, const CPropertyCell& cell)
    {
        auto* effect = m_style.Find<CGraphicStyleEffectComponent>(kind);
        // A cell without a table row, such as the lights row, gives null and is left to its own
        // editor.
        const Dlg::EffectRow* row = Dlg::FindEffectRow(kind, cell.GetId());
        if (!effect || !row)
            return;
        // Rows with an object are finished in this switch and return. Going on would hand them to
        // EffectCellValue, which has no number for them.
        switch (row->conv) {
        case Dlg::Conv::KeptGradient:
            // Only a linear gradient comes from the row; anything else is left alone.
            if (const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(ChosenFill(cell)))
                effect->SetKeptFill(row->id, linear);
            return;
        case Dlg::Conv::KeptTransparency:
            // No fill clears the ramp; a linear one is kept; the row offers nothing else.
            if (const OrvexGDI::CFill* chosen = ChosenFill(cell)) {
                if (chosen->IsNone())
                    effect->SetKeptFill(row->id, nullptr);
                else if (const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(chosen))
                    effect->SetKeptFill(row->id, linear);
            }
            return;
        case Dlg::Conv::Picture:
        case Dlg::Conv::Reflection:
            // Serves ordinary and reflection pictures alike. A reflection row stores something as
            // far as its cell is a CBitmapFillPropertyCell too, since the cast gives null
            // otherwise.
            if (const auto* picture = dynamic_cast<const CBitmapFillPropertyCell*>(&cell))
                effect->SetKeptBitmap(row->id, picture->GetBitmap());
            return;
        case Dlg::Conv::Spline:
            // The curve is taken from the cell in its scaled form, and SetBumpCurve puts it into
            // the relief.
            if (const auto* spline = dynamic_cast<const OrvexUiGdi::CSplinePropertyCell*>(&cell))
                effect->SetBumpCurve(spline->GetSplineScaled());
            return;
        default:
            break;
        }
        // Read from the component and not from the blur's row, so a depth is stored relative to
        // the blur that the style holds now. Builder::AddEffect uses the same source to show it.
        const double blur = kind == Dlg::kBevelKind ? effect->GetValue(Dlg::kBevelBlurId) : 0.0;
        const std::optional<double> value = Dlg::EffectCellValue(*row, cell, blur);
        // Nothing to store, for example a combo without a selection: the component keeps its
        // value.
        if (!value)
            return;
        effect->SetValue(row->id, *value);
        // The bump curve's row draws the curve straight while the relief's Linear says so; only 115 is marked.
        if (kind == Dlg::kThreeDKind && row->id == Dlg::kBumpLinearId && cell.GetCategory())
            for (CPropertyCell* sibling : cell.GetCategory()->GetCells())
                if (auto* spline = dynamic_cast<OrvexUiGdi::CSplinePropertyCell*>(sibling))
                    spline->SetLinear(*value != 0.0);
        // Whether the outline uses its transparency travels with the transparency itself.
        if (kind == Dlg::kOutlineKind && row->id == Dlg::kOutlineHasTransparencyId)
            effect->AddToMask(Dlg::kOutlineTransparencyId);
    }

    CGraphicStyle& m_style;
};

// Works on a clone, so the caller's style stays as it was whether the dialog is confirmed or
// cancelled; the caller fetches the result with GetStyle.
CGraphicStyleDlg::CGraphicStyleDlg(const CGraphicStyle& style, CVantilDoc* document, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_style(style.Clone()), m_document(document)
{
    LoadImages();
}

// Reads the style from a file. A failure is remembered in m_loaded instead of being reported, so
// the creator has to ask IsLoaded before showing the dialog. m_style points to an object even
// then.
CGraphicStyleDlg::CGraphicStyleDlg(const QString& path, CVantilDoc* document, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_style(std::make_unique<CGraphicStyle>()), m_document(document)
{
    m_loaded = m_style->LoadFromFile(path);
    // Drops the last extension alone, so a file "Sky.v2.gstyle" gives the name "Sky.v2".
    m_strName = QFileInfo(path).completeBaseName();
    LoadImages();
}

CGraphicStyleDlg::~CGraphicStyleDlg() = default;

// Runs in both constructors, because the image must be there when OnInitDialog builds the
// headings.
void CGraphicStyleDlg::LoadImages()
{
    // The headings' toggle: the skin's picture, else a small ticked box.
    if (ImageManager* images = ImageManager::Instance())
        m_selectAllImage = images->GetImage(QString::fromLatin1(Dlg::kSelectAllPicture));
    if (!m_selectAllImage.isNull())
        return;
    // The fallback is drawn at 12 by 12 pixels on a transparent ground, so that it suits a heading
    // of whatever colour.
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    // The half-pixel offset centres the one-pixel pen on the outermost pixels, which keeps the
    // antialiased frame sharp: the left edge runs at 0.5 and the right one at 11.5.
    painter.drawRect(QRectF(0.5, 0.5, 11, 11));
    painter.setPen(QPen(Qt::black, 1.6));
    painter.drawPolyline(QPolygonF({QPointF(2.5, 6), QPointF(5, 8.5), QPointF(9.5, 3)}));
    m_selectAllImage = image;
}

// Null for a kind outside 0 to kPreviewCount - 1, and also for a preview whose control couldn't be
// created. Callers have to test it.
CObjectPreviewCtrl* CGraphicStyleDlg::GetPreview(int kind) const
{
    return kind >= 0 && kind < kPreviewCount ? m_previews[size_t(kind)].data() : nullptr;
}

void CGraphicStyleDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, kName, m_strName); }

// Sets the dialog up in a fixed order: controls and their handlers, resizing rules, then the
// contents from the style, and the categories last.
BOOL CGraphicStyleDlg::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    auto* grid = new CPropertyGrid(true);
    m_grid = grid;
    // The dialog is of no use without its grid, so it closes as if cancelled when the placeholder
    // for it can't be taken over.
    if (!grid->CreateFromStatic(window, kGrid)) {
        delete grid;
        EndDialog(IDCANCEL);
        return FALSE;
    }
    grid->ChangeSplitter(45);
    grid->EnableCheckMarks(true);
    if (ImageManager* images = ImageManager::Instance())
        grid->SetCheckboxBitmap(images->GetImage(QString::fromLatin1(Dlg::kCheckedPicture)),
                                images->GetImage(QString::fromLatin1(Dlg::kUncheckedPicture)));
    // The one way back from the grid: value changes, check marks and heading buttons arrive here
    // and are sorted by OnGridNotify.
    grid->SetCategoryNotifyHandler(
        [this](int code, CPropertyCell* cell, CPropertyCategory* category) { OnGridNotify(code, cell, category); });

    const int previewIds[kPreviewCount] = {kCogPreview, kRectanglePreview, kWordPreview, kLetterPreview};
    for (int kind = 0; kind < kPreviewCount; ++kind) {
        auto* preview = new CObjectPreviewCtrl;
        // A preview without its placeholder is dropped and its entry stays empty; GetPreview then
        // gives null and UpdatePreviews passes over it.
        if (preview->CreateFromStatic(window, previewIds[kind]))
            m_previews[size_t(kind)] = preview;
        else
            delete preview;
    }
    UpdatePreviews();

    ImageManager* images = ImageManager::Instance();
    // qobject_cast gives null for an absent control as well as for one of another class, so a
    // dialog without this button loses just this function. The same holds for the controls below.
    if (auto* add = qobject_cast<QAbstractButton*>(GetDlgItem(kTagAdd))) {
        add->setToolTip(LoadResString(Dlg::kAddTags));
        Dlg::SetButtonPicture(*add, images, Dlg::kTagAddPicture);
        // The button is also the context object of the connection, so Qt drops the connection
        // together with the button and the captured this isn't used afterwards.
        QObject::connect(add, &QAbstractButton::clicked, add, [this] { OnAddTags(); });
    }
    if (auto* remove = qobject_cast<QAbstractButton*>(GetDlgItem(kTagRemove))) {
        remove->setToolTip(LoadResString(Dlg::kRemoveTag));
        Dlg::SetButtonPicture(*remove, images, Dlg::kTagDeletePicture);
        QObject::connect(remove, &QAbstractButton::clicked, remove, [this] { OnRemoveTag(); });
    }
    // Pairs a control id with a member function, so the plain buttons share one connecting loop.
    const std::pair<int, void (CGraphicStyleDlg::*)()> buttons[] = {
        {kSelectAll, &CGraphicStyleDlg::OnSelectAll}, {kDeselectAll, &CGraphicStyleDlg::OnDeselectAll},
        {kImport, &CGraphicStyleDlg::OnImport},       {kExport, &CGraphicStyleDlg::OnExport},
        {kHelpButton, &CGraphicStyleDlg::OnHelp}};
    for (const auto& [id, handler] : buttons) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this, handler = handler] { (this->*handler)(); });
    }
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kTagEdit)))
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { UpdateTagButtons(); });
    if (auto* tags = qobject_cast<QListWidget*>(GetDlgItem(kTagList)))
        QObject::connect(tags, &QListWidget::itemSelectionChanged, tags, [this] { UpdateTagButtons(); });

    if (auto* kinds = qobject_cast<QComboBox*>(GetDlgItem(kPreviewType))) {
        for (unsigned id : Dlg::kPreviewKindNames)
            kinds->addItem(LoadResString(id));
        // A stored kind beyond the range, say 7 with four previews, selects the last entry instead
        // of leaving the combo empty.
        kinds->setCurrentIndex(std::clamp(m_style->GetPreviewKind(), 0, kPreviewCount - 1));
    }

    // Must precede the RzAddControl calls, which register how the controls follow the window's
    // size.
    RzInit(window);
    for (int id : {IDOK, IDCANCEL, int(kHelpButton)})
        RzAddControl(id, kMoveRight | kMoveDown);
    for (int id : {int(kSelectAll), int(kDeselectAll), int(kExport), int(kImport)})
        RzAddControl(id, kMoveDown);
    // The grid takes up the extra room in both directions; the controls beside it only move.
    RzAddControl(kGrid, kWiden | kHeighten);
    for (int id : {int(kCogPreview), int(kRectanglePreview), int(kLetterPreview), int(kWordPreview), int(kName),
                   int(kPreviewType), int(kMainCategory), int(kSubcategory), int(kTagList), int(kTagEdit),
                   int(kTagAdd), int(kTagRemove)})
        RzAddControl(id, kMoveRight);
    // Seven consecutive control ids that keep their distance from the right edge, like the
    // controls registered just above.
    for (int id = 4958; id <= 4964; ++id)
        RzAddControl(id, kMoveRight);

    // The order matters from here on: the check marks need the cells that BuildPropertyGrid makes,
    // and the open state of the headings is derived from the check marks.
    FillTagList();
    BuildPropertyGrid();
    FillMainCategories();
    InitAttributeChecks();
    UpdateCategoriesOpenState();
    // Writes m_strName into the name field; DoDataExchange covers that one field.
    UpdateData(FALSE);
    UpdateTagButtons();

    // The caller has fixed where the style goes, so the category controls are shown but can't be
    // used. OnOK then leaves the caller's category strings untouched.
    if (!m_bCategoriesEnabled) {
        for (int id : {int(kMainLabel), int(kSubcategoryLabel), int(kMainCategory), int(kSubcategory),
                       int(kCategoryGroup)})
            if (QWidget* control = GetDlgItem(id))
                control->setEnabled(false);
    }
    grid->SetCurSel(grid->GetFirstCell());
    grid->setFocus();

    if (auto* main = qobject_cast<QComboBox*>(GetDlgItem(kMainCategory)); main && main->count() > 0) {
        // Without a category asked for, the first folder is proposed rather than the project.
        const int asked = m_strMainCategory.isEmpty() ? -1 : Dlg::FindEntry(*main, m_strMainCategory);
        // Entry 0 is the project, so 1 is the first folder. With no folder at all count is 1,
        // min(1, 0) gives 0 and the project is proposed after all.
        main->setCurrentIndex(asked >= 0 ? asked : std::min(1, main->count() - 1));
        // Has to follow the selection above, because the subcategories are read from the folder of
        // the current main entry.
        FillSubcategories();
        if (auto* sub = qobject_cast<QComboBox*>(GetDlgItem(kSubcategory)); sub && sub->count() > 0)
            sub->setCurrentIndex(std::max(Dlg::FindEntry(*sub, m_strSubcategory), 0));
        // Qt emits activated for a person's choice and not for setCurrentIndex, so the selections
        // made in code don't reset the subcategory.
        QObject::connect(main, &QComboBox::activated, main, [this] { OnMainCategoryChange(); });
    }
    // By the MFC convention FALSE says that the focus has been set here, on the grid, and
    // shouldn't be moved to the first control.
    return FALSE;
}

void CGraphicStyleDlg::BuildPropertyGrid()
{
    if (!m_grid)
        return;
    Builder(*this).Build();
}

void CGraphicStyleDlg::InitAttributeChecks()
{
    if (!m_grid)
        return;
    // Ticks the rows whose ids are in the style's mask. It works on cells that exist, so it must
    // be called again after each rebuild of the grid.
    for (CPropertyCell* cell : m_grid->VisitGrid())
        cell->SetChecked(IsInPropertyMask(cell->GetId(), m_style->GetMask()));
}

void CGraphicStyleDlg::UpdateCategoriesOpenState()
{
    if (!m_grid)
        return;
    for (CPropertyCategory* category : m_grid->GetTopCategories())
        UpdateCategoryOpenState(*category);
}

// Opens a heading when some row in it or below it is checked, and closes it otherwise. The result
// travels up, so one checked row at the bottom opens the whole path to it; a heading without rows
// closes.
bool CGraphicStyleDlg::UpdateCategoryOpenState(CPropertyCategory& category)
{
    bool open = false;
    // The recursive call stands left of the || on purpose. The other way round, once one
    // subheading is open the short circuit would skip its later siblings, and their state wouldn't
    // be set.
    for (CPropertyCategory* sub : category.GetCategories())
        open = UpdateCategoryOpenState(*sub) || open;
    if (!open) {
        const auto& cells = category.GetCells();
        open = std::any_of(cells.begin(), cells.end(), [](const CPropertyCell* cell) { return cell->IsChecked(); });
    }
    category.SetOpen(open);
    return open;
}

// Called after each change to the style or its mask. It makes the samples even for kinds without a
// control, and keeps them in m_previewObjects.
void CGraphicStyleDlg::UpdatePreviews()
{
    ++m_previewUpdates;
    for (int kind = 0; kind < kPreviewCount; ++kind) {
        // A new sample each time: applying the style to the former one would leave attributes on
        // it that have since been unchecked.
        CPtr<CBaseDo> sample = ObjectPreviewHelper::CreatePreviewSample(kind);
        if (sample) {
            m_style->ApplyTo(*sample);
            // Comes after ApplyTo, so that the object is prepared with the look the style has
            // given it.
            ObjectPreviewHelper::PrepareObjectForPreview(sample.get(), false);
        }
        m_previewObjects[size_t(kind)] = sample;
        if (CObjectPreviewCtrl* preview = GetPreview(kind)) {
            preview->SetObject(sample);
            preview->update();
        }
    }
}

// Brings the cells and the style's mask to the same state. The caller still has to remake the
// previews.
void CGraphicStyleDlg::SetAllAttributes(bool on)
{
    if (m_grid) {
        for (CPropertyCell* cell : m_grid->VisitGrid())
            cell->SetChecked(on);
    }
    // Stays empty when switching off, so the loop below clears the ids one by one. When switching
    // on, the ids that FillPropertyMask leaves out are cleared as well.
    PropertyMask mask;
    if (on)
        FillPropertyMask(mask);
    for (int id = 0; id < GraphicStyleProperty::kAll; ++id)
        m_style->SetInMask(id, IsInPropertyMask(id, mask));
}

void CGraphicStyleDlg::OnSelectAll()
{
    SetAllAttributes(true);
    UpdatePreviews();
}

void CGraphicStyleDlg::OnDeselectAll()
{
    SetAllAttributes(false);
    UpdatePreviews();
}

// Sorts the grid's notifications. The cell can be null, which is tested here so that the two cell
// handlers can take a reference.
void CGraphicStyleDlg::OnGridNotify(int code, CPropertyCell* cell, CPropertyCategory* category)
{
    switch (code) {
    case CPropertyGrid::kNotifyValueChanged:
        if (cell)
            OnGridValueChanged(*cell, category);
        break;
    case CPropertyGrid::kNotifyCheckChanged:
        if (cell)
            OnGridCheckChanged(*cell);
        break;
    case CPropertyGrid::kNotifyCategoryButton:
        OnGridCategoryButton(category);
        break;
    default:
        break;
    }
}

// Stores a new value and marks the attribute as part of the style, on the view that somebody who
// changes a row wants it applied.
void CGraphicStyleDlg::OnGridValueChanged(CPropertyCell& cell, CPropertyCategory* category)
{
    CPropertyCategory* owner = category;
    // Climbs over headings that only group rows. The bevel's highlight colour, id 82, starts at a
    // heading with 0 and finds kind 10 one step up; a relief row under heading 2 climbs two steps
    // to kind 14.
    while (owner && owner->GetData() == 0)
        owner = owner->GetParent();
    // With no owner found the value isn't stored, but the row is still checked and the previews
    // are remade.
    if (OC_VERIFY(owner))
        Handlers(*m_style).Handle(int(owner->GetData()), cell);
    cell.SetChecked(true);
    UpdatePreviews();
}

void CGraphicStyleDlg::OnGridCheckChanged(CPropertyCell& cell)
{
    // Changes the mask alone. The component keeps its value, so checking the row again brings back
    // the same setting.
    m_style->SetInMask(cell.GetId(), cell.IsChecked());
    UpdatePreviews();
}

// The toggle on a heading. If some rows are unchecked it checks the lot, and only a fully checked
// heading is cleared: with 3 of 5 checked the first press gives 5 and the second 0.
void CGraphicStyleDlg::OnGridCategoryButton(CPropertyCategory* category)
{
    if (category) {
        const std::vector<CPropertyCell*> cells = CPropertyGrid::VisitCategory(*category);
        // Decided before the loop starts, as the loop changes the very marks it is based on. For a
        // heading without cells it is true, and the loop has nothing to do.
        const bool all = std::all_of(cells.begin(), cells.end(), [](const CPropertyCell* cell) { return cell->IsChecked(); });
        for (CPropertyCell* cell : cells) {
            cell->SetChecked(!all);
            m_style->SetInMask(cell->GetId(), !all);
        }
    }
    UpdatePreviews();
}

void CGraphicStyleDlg::FillTagList()
{
    auto* tags = qobject_cast<QListWidget*>(GetDlgItem(kTagList));
    if (!tags)
        return;
    // Cleared first because this also runs after an import, where the former style's tags must go.
    tags->clear();
    tags->addItems(m_style->GetTags());
}

// Adding needs text in the field and removing needs a selected tag. It is called after whatever
// can change one of the two, and a missing control counts as empty.
void CGraphicStyleDlg::UpdateTagButtons()
{
    const auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kTagEdit));
    const auto* tags = qobject_cast<QListWidget*>(GetDlgItem(kTagList));
    if (QWidget* add = GetDlgItem(kTagAdd))
        add->setEnabled(edit && !edit->text().isEmpty());
    if (QWidget* remove = GetDlgItem(kTagRemove))
        remove->setEnabled(tags && !tags->selectedItems().isEmpty());
}

// Splits the field into words and adds those the list doesn't have yet. "Red, blue.Sky" gives
// "red", "blue" and "sky". The style itself gets them later, in StoreTagsAndPreviewType.
void CGraphicStyleDlg::OnAddTags()
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kTagEdit));
    auto* tags = qobject_cast<QListWidget*>(GetDlgItem(kTagList));
    if (!edit || !tags || edit->text().isEmpty())
        return;
    QString text = edit->text();
    // Turning the separators into blanks first leaves one character to split at; the empty pieces
    // between neighbouring separators are skipped.
    for (QChar separator : Dlg::kTagSeparators)
        text.replace(separator, QLatin1Char(' '));
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Trimming removes other white space, such as a tab, that the split at blanks leaves in
        // place; a piece made up of nothing else ends up empty and is dropped.
        const QString word = piece.trimmed().toLower();
        // A tag is there only when the very word is, whatever its case.
        if (!word.isEmpty() && tags->findItems(word, Qt::MatchFixedString).isEmpty())
            tags->addItem(word);
    }
    edit->clear();
    UpdateTagButtons();
}

void CGraphicStyleDlg::OnRemoveTag()
{
    auto* tags = qobject_cast<QListWidget*>(GetDlgItem(kTagList));
    if (!tags)
        return;
    // selectedItems returns a list of its own, so the loop isn't disturbed when deleting an item
    // takes it out of the widget.
    for (QListWidgetItem* item : tags->selectedItems())
        delete item;
    UpdateTagButtons();
}

// Moves what the dialog's controls hold into the style: the name into m_strName, the tags and the
// preview kind into m_style. It can be run repeatedly, which happens when a name is refused or a
// style is exported first.
void CGraphicStyleDlg::StoreTagsAndPreviewType()
{
    UpdateData(TRUE);
    if (const auto* tags = qobject_cast<QListWidget*>(GetDlgItem(kTagList))) {
        // The list widget is the authority on tags, so the style's own are dropped first; tags
        // removed in the dialog would survive otherwise.
        m_style->ClearTags();
        for (int row = 0; row < tags->count(); ++row)
            m_style->AddTag(tags->item(row)->text());
    }
    const auto* kinds = qobject_cast<QComboBox*>(GetDlgItem(kPreviewType));
    // Remakes the style's preview for the chosen kind. A combo without a selection, -1, becomes
    // kind 0, and without the combo the style keeps the kind it had.
    m_style->MakePreview(kinds ? std::max(kinds->currentIndex(), 0) : m_style->GetPreviewKind());
}

// Fills the combo without choosing an entry on purpose; the selection is made at the end of
// OnInitDialog.
void CGraphicStyleDlg::FillMainCategories()
{
    auto* main = qobject_cast<QComboBox*>(GetDlgItem(kMainCategory));
    if (!main)
        return;
    main->clear();
    // The project's own styles come first.
    main->addItem(ProjectGraphicStyles::CategoryName());
    main->addItems(GraphicStyleFolders::GetOrderedCategories(GraphicStyleFolders::GetFolderPair()));
}

// Depends on the main combo's current entry, so it has to run after each change of that entry.
void CGraphicStyleDlg::FillSubcategories()
{
    const auto* main = qobject_cast<QComboBox*>(GetDlgItem(kMainCategory));
    auto* sub = qobject_cast<QComboBox*>(GetDlgItem(kSubcategory));
    if (!main || !sub)
        return;
    sub->clear();
    const bool project = ProjectGraphicStyles::IsProjectCategory(main->currentText());
    // Disabled for the project, which has no subfolders, and also when the caller has fixed the
    // category.
    sub->setEnabled(m_bCategoriesEnabled && !project);
    if (main->currentIndex() < 0 || project)
        return;
    sub->addItems(GraphicStyleFolders::GetOrderedCategories(GraphicStyleFolders::GetFolderPair(), main->currentText()));
}

void CGraphicStyleDlg::OnMainCategoryChange()
{
    FillSubcategories();
    // The former subcategory belonged to another folder, so the first one of the new folder is
    // proposed.
    if (auto* sub = qobject_cast<QComboBox*>(GetDlgItem(kSubcategory)); sub && sub->count() > 0)
        sub->setCurrentIndex(0);
}

// Shows the style again after its contents were replaced as a whole. It repeats the order of
// OnInitDialog: rows, then check marks, then open headings.
void CGraphicStyleDlg::RebuildFromStyle()
{
    FillTagList();
    if (m_grid) {
        // The old cells describe the former style, and building without clearing would add a
        // second set of headings below them. Pointers to cells are invalid from here on.
        m_grid->Clear();
        BuildPropertyGrid();
    }
    InitAttributeChecks();
    UpdateCategoriesOpenState();
    UpdatePreviews();
    if (m_grid) {
        m_grid->SetCurSel(m_grid->GetFirstCell());
        m_grid->setFocus();
    }
}

// Replaces the edited style with one from a file and names it after that file. False means that
// the message has been shown and the dialog still shows what it did.
bool CGraphicStyleDlg::ImportFile(const QString& path)
{
    // The style is read into a copy first, so a file that fails changes nothing.
    if (!m_style->LoadFromFile(path)) {
        OCMessageBox(LoadResString(Dlg::kBadStyleFile), MB_OK | MB_ICONWARNING);
        return false;
    }
    m_strName = QFileInfo(path).completeBaseName();
    // Writes the one field directly, to match the m_strName set just before it.
    SetDlgItemText(kName, m_strName);
    RebuildFromStyle();
    return true;
}

void CGraphicStyleDlg::OnImport()
{
    OCFileDialog dialog(OCFileDialog::KindOpen, QString::fromLatin1(CGraphicStyle::kFileExtension), QString(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, QString(), GetDialogWindow());
    dialog.AddFilter(LoadResString(Dlg::kStyleFileFilter), QStringLiteral("*.gstyle"));
    dialog.AddAllTypesFilter();
    if (dialog.DoModal() == IDOK)
        ImportFile(dialog.GetPathName());
}

// Gathers the tags and the preview kind first, as they are in the controls until then and the file
// would otherwise hold the old ones. The name isn't checked, since the path comes from the file
// dialog.
bool CGraphicStyleDlg::ExportFile(const QString& path)
{
    StoreTagsAndPreviewType();
    return SUCCEEDED(m_style->SaveToFile(path));
}

void CGraphicStyleDlg::OnExport()
{
    // Fetches the name as it is typed now, so that the file dialog proposes it and not the one the
    // dialog opened with.
    UpdateData(TRUE);
    OCFileDialog dialog(OCFileDialog::KindSave, QString::fromLatin1(CGraphicStyle::kFileExtension), m_strName,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, QString(), GetDialogWindow());
    dialog.AddFilter(LoadResString(Dlg::kStyleFileFilter), QStringLiteral("*.gstyle"));
    dialog.AddAllTypesFilter();
    if (dialog.DoModal() == IDOK)
        ExportFile(dialog.GetPathName());
}

// Tests from the simplest rule to the costliest: blank, then the project's exemption, then a valid
// file name, then a clash within the folder. It relies on m_bStoreInProject and the category
// strings, so OnOK sets those first.
bool CGraphicStyleDlg::CheckName()
{
    const QString name = m_strName.trimmed();
    // Returns false each time, so a test can show its message and leave the function in one
    // statement. focus says whether the cursor goes back to the name field.
    const auto refuse = [this](const QString& text, bool focus) {
        OCMessageBox(text, MB_OK | MB_ICONWARNING);
        if (QWidget* edit = focus ? GetDlgItem(kName) : nullptr)
            edit->setFocus();
        return false;
    };
    if (name.isEmpty())
        return refuse(LoadResString(Dlg::kBlankName), true);
    // A style kept in the project is no file: any other name will do.
    if (m_bStoreInProject)
        return true;
    if (!GraphicStyleFolders::IsValidName(name))
        return refuse(LoadResString(Dlg::kBadName), true);
    if (m_bCheckExistingName) {
        // The lookup uses a lower-case file name, so "Sky" and "SKY" both count as the same
        // existing style.
        const QString file = (name + QLatin1Char('.') + QLatin1String(CGraphicStyle::kFileExtension)).toLower();
        // The folder searched is the one chosen in the dialog or fixed by the caller. The focus
        // stays where it is here, as another category may solve the clash as well as another name.
        if (GraphicStyleFolders::ListStyleFileNames(m_strMainCategory, m_strSubcategory).contains(file))
            return refuse(LoadResString(Dlg::kNameExists), false);
    }
    return true;
}

// Confirms the dialog in a fixed order: the category, whether it is the project, the style's tags
// and name, and then the check that uses them. A refused name returns early and keeps the dialog
// open.
void CGraphicStyleDlg::OnOK()
{
    // With the categories fixed by the caller, its own stay.
    const auto* main = qobject_cast<QComboBox*>(GetDlgItem(kMainCategory));
    const auto* sub = qobject_cast<QComboBox*>(GetDlgItem(kSubcategory));
    if (m_bCategoriesEnabled) {
        m_strMainCategory = main ? main->currentText() : QString();
        m_strSubcategory = sub && sub->currentIndex() >= 0 ? sub->currentText() : QString();
    }
    // Worked out from the category string in either case, so a caller that fixed the project as
    // the category gets the same result as a person who chose it.
    m_bStoreInProject = ProjectGraphicStyles::IsProjectCategory(m_strMainCategory);
    StoreTagsAndPreviewType();
    if (!CheckName())
        return;
    // CheckName tested a trimmed copy; this makes the name that the caller reads the very one that
    // was tested.
    m_strName = m_strName.trimmed();
    EndDialog(IDOK);
}

void CGraphicStyleDlg::OnHelp() { OCWinHelp(kHelpContext, HELP_CONTEXT); }

// Edits the relief's lights in a dialog of their own. They are a list and not a single value, so
// they bypass Handlers and are stored here.
void CGraphicStyleDlg::OnEditLights()
{
    auto* relief = m_style->Find<CGraphicStyleEffectComponent>(Dlg::kThreeDKind);
    if (!relief)
        return;
    CFXLightsDlg lights(relief->GetPointLights(), m_document, GetDialogWindow());
    // Cancelling leaves the relief, the row and the previews as they were.
    if (lights.DoModal() != IDOK)
        return;
    relief->SetPointLights(lights.GetLights());
    // The row shows what the style now holds.
    if (CPropertyCell* cell = m_grid ? m_grid->FindCell(Dlg::kLightsId) : nullptr) {
        // Done by hand because this path doesn't pass through OnGridValueChanged, which ticks the
        // other rows.
        cell->SetChecked(true);
        if (auto* row = dynamic_cast<CLightsButtonPropertyCell*>(cell))
            row->SetLights(relief->GetPointLights());
    }
    UpdatePreviews();
}

void CGraphicStyleDlg::OnEditLineStyle()
{
    auto* line = m_style->Find<CGraphicStyleLineComponent>(2);
    if (!line)
        return;
    CLineStyleDlg editor(line->GetLineStyle(), m_document);
    // Has to be set before DoModal, so that the editor runs in this mode from its start.
    editor.m_bGraphicStyleMode = true;
    if (editor.DoModal() != IDOK)
        return;
    line->SetLineStyle(editor.GetLineStyle());
    // FindCell gives a general cell, hence the cast. The style has its new line by now, even if no
    // such row is found.
    if (auto* cell = m_grid ? dynamic_cast<CLineStylePropertyCell*>(m_grid->FindCell(CGraphicStyleLineComponent::kLine))
                            : nullptr) {
        cell->SetLineStyle(editor.GetLineStyle());
        cell->SetChecked(true);
    }
    UpdatePreviews();
}

// Writes a style into the user's folder and returns its path. An empty result means failure, and
// the message has been shown by then, so callers don't report it again. It uses no dialog object
// and can be called without one.
QString CGraphicStyleDlg::SaveInUserFolder(CGraphicStyle& style, const QString& category, const QString& subcategory,
                                           const QString& name)
{
    const QString user = GraphicStyleFolders::GetFolderPair().user;
    // The names become parts of a path, so each is checked before they are joined. An empty
    // subcategory is allowed and means the category's own folder.
    if (user.isEmpty() || !GraphicStyleFolders::IsValidName(name) || !GraphicStyleFolders::IsValidName(category) ||
        (!subcategory.isEmpty() && !GraphicStyleFolders::IsValidName(subcategory))) {
        OCMessageBox(LoadResString(Dlg::kBadName), MB_OK | MB_ICONWARNING);
        return {};
    }
    // No slash is added after user, so the folder has to end with one already. The category
    // "Metal", the subcategory "Gold" and the name "Shine" give "Metal/Gold/Shine" below it, plus
    // the extension.
    QString folder = user + category + QLatin1Char('/');
    if (!subcategory.isEmpty())
        folder += subcategory + QLatin1Char('/');
    const QString path = folder + name + QLatin1Char('.') + QLatin1String(CGraphicStyle::kFileExtension);
    if (const HRESULT result = style.SaveToFile(path); FAILED(result)) {
        OCCompressionArchive::ReportError(result, path);
        return {};
    }
    // A new style goes last in the order the user gave.
    const QString order = folder + QLatin1String(GraphicStyleFolders::kStyleOrderFile);
    // Reads the folder's list of names. An empty one means that no order is kept there, and none
    // is started; a name already listed keeps its place, as when a style is saved again.
    QStringList names = GraphicStyleFolders::ReadOrderFile(order);
    if (!names.isEmpty() && !names.contains(name)) {
        names << name;
        GraphicStyleFolders::WriteOrderFile(order, names);
    }
    return path;
}

namespace LocalGraphicStyleDlg {

// The editor as the styles pane and the style manager reach it: an existing style is edited from its file and
// written back in its own folder; a new one or a copy needs a name no style of its folder has.
bool LaunchGraphicStyleEditor(GraphicStyleEditorLauncher::Request& request, QWidget* parent)
{
    // Returns true only if a style was saved or handed back. The request carries the input as well
    // as the results: its name, and then either path or inProject.
    std::unique_ptr<CGraphicStyleDlg> dialog;
    // With a file to edit the style is read from it. Otherwise, and that includes an existing
    // style without a path, the request has to bring the style object itself.
    if (request.existing && !request.path.isEmpty()) {
        dialog = std::make_unique<CGraphicStyleDlg>(request.path, nullptr, parent);
        if (!dialog->IsLoaded()) {
            OCMessageBox(LoadResString(kBadStyleFile), MB_OK | MB_ICONWARNING);
            return false;
        }
        // The style's own file lies in the folder under this name, so the check would refuse to
        // save it unchanged.
        dialog->m_bCheckExistingName = false;
    } else {
        if (!request.style)
            return false;
        dialog = std::make_unique<CGraphicStyleDlg>(*request.style, nullptr, parent);
        dialog->m_strName = request.name;
        // A project style edited keeps its name if the person wants.
        dialog->m_bCheckExistingName = !request.existing;
    }
    // The caller's folder is where the style goes.
    dialog->m_bCategoriesEnabled = false;
    // Set before DoModal, because OnInitDialog selects these entries. As the categories are
    // locked, OnOK keeps the strings and works out from them whether the style goes to the
    // project.
    dialog->m_strMainCategory = request.category;
    dialog->m_strSubcategory = request.subcategory;
    if (dialog->DoModal() != IDOK)
        return false;
    // Already trimmed and checked by OnOK. It is passed on before saving, so the request holds the
    // new name even if the save below fails.
    request.name = dialog->m_strName;
    // A style of the project is handed back; the caller keeps it in the project.
    if (dialog->m_bStoreInProject) {
        // The dialog edited its own copy, so the caller's object changes here for the first time.
        // Without such an object there is nowhere to put the result, and the function returns
        // false.
        if (request.style)
            request.style->Assign(dialog->GetStyle());
        request.inProject = true;
        return request.style != nullptr;
    }
    const QString path = CGraphicStyleDlg::SaveInUserFolder(dialog->GetStyle(), request.category, request.subcategory,
                                                           dialog->m_strName);
    // SaveInUserFolder has shown its message already; the request keeps the path it came with.
    if (path.isEmpty())
        return false;
    request.path = path;
    return true;
}

// The comma operator calls Install and then yields true for the constant. The value itself doesn't
// matter: initialising it registers the editor, so the launcher can open this dialog without
// including its header.
const bool kEditorInstalled = (GraphicStyleEditorLauncher::Install(&LaunchGraphicStyleEditor), true);

} // namespace LocalGraphicStyleDlg
