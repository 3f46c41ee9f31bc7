/*
 * Shows a page model, print settings and a drawing scale as editable cells and writes the edits
 * back on request. SetDocument clones what it is given, so the caller's objects stay untouched,
 * and rebuild makes the cells from the clones. Edits in the combos then change other cells, such
 * as width and height on a new orientation, while the model and print settings wait for Apply. A
 * change of units is the exception and goes into the scale at once. The Take methods move the
 * copies out, after which ensureObjects supplies defaults for the next SetDocument or Apply.
 */
#include "newproject/MivoPagePropertiesGrid.h"

#include "document/DrawingScale.h"
#include "document/ImageManager.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/print/Printer.h"

#include <array>
#include <cmath>

using OrvexUiGdi::CComboPropertyCell;
using OrvexUiGdi::COCUnitPropertyCell;
using OrvexUiGdi::CPropertyCategory;
using OrvexUiGdi::CPropertyCell;

namespace {

constexpr int kPagePropertiesSplitter = 70;
constexpr unsigned kUnitNamesText = 35174;
constexpr unsigned kGetMarginsText = 35157;
constexpr std::array<unsigned, 2> kOrientationTexts = {2986, 2987};
constexpr std::array<unsigned, 5> kTypeTexts = {35168, 35169, 35170, 35171, 35172};
// The index is the position in the Type list and the value is the type kept in the page model, so
// position 3 stands for 512.
constexpr std::array<int, 6> kTypeOfPosition = {1, 260, 261, 512, 514, 257};
// Position 0 is no optional facing pages, 1 is facing pages and 2 is facing pages with a left
// start; applyToPageModel depends on this order.
constexpr std::array<unsigned, 3> kFacingTexts = {2140, 2139, 2148};
// The Units list, in its order, as OCUnit types.
constexpr std::array<int, 14> kUnitOfPosition = {OCUnit::kInches, OCUnit::kTenthsOfInches, OCUnit::kPicas,
    OCUnit::kPoints, OCUnit::kCiceros, OCUnit::kDidots, OCUnit::kMillimetres, OCUnit::kCentimetres,
    OCUnit::kPixels, OCUnit::kFeet, OCUnit::kYards, OCUnit::kMetres, OCUnit::kKilometres, OCUnit::kMiles};
constexpr int kTypeNone = 1;
constexpr int kTypeOptionalFacing = 257;

template <size_t N>
QStringList PagePropertyTexts(const std::array<unsigned, N>& ids)
{
    QStringList texts;
    for (unsigned id : ids)
        texts << LoadResString(id);
    return texts;
}

// Rounds to the nearest whole unit, since a length converted from a display unit can fall just
// short: 35999.6 becomes 36000, where a cast would give 35999.
long RoundedLength(double value)
{
    return std::lround(value);
}

} // namespace

MivoPagePropertiesGrid::MivoPagePropertiesGrid(QWidget* parent) : CPropertyGrid(true, parent)
{
    ChangeSplitter(kPagePropertiesSplitter);
}

MivoPagePropertiesGrid::~MivoPagePropertiesGrid()
{
    m_unitCells.clear();
}

int MivoPagePropertiesGrid::TypeForPosition(int position)
{
    // A position outside the table, such as -1, gives 0, which is no type in the table and so
    // never equals kTypeNone.
    return position >= 0 && position < int(kTypeOfPosition.size()) ? kTypeOfPosition[position] : 0;
}

int MivoPagePropertiesGrid::PositionForType(int type)
{
    for (size_t i = 0; i < kTypeOfPosition.size(); ++i)
        if (kTypeOfPosition[i] == type)
            return int(i);
    return -1;
}

int MivoPagePropertiesGrid::UnitForPosition(int position)
{
    return position >= 0 && position < int(kUnitOfPosition.size()) ? kUnitOfPosition[position] : OCUnit::kInches;
}

int MivoPagePropertiesGrid::PositionForUnit(int unitType)
{
    for (size_t i = 0; i < kUnitOfPosition.size(); ++i)
        if (kUnitOfPosition[i] == unitType)
            return int(i);
    return -1;
}

CComboPropertyCell* MivoPagePropertiesGrid::GetCombo(int id) const
{
    // The result is null both for an id without a cell and for a cell of another kind, so a length
    // id passed here gives null too.
    return dynamic_cast<CComboPropertyCell*>(FindCell(id));
}

COCUnitPropertyCell* MivoPagePropertiesGrid::GetLength(int id) const
{
    return dynamic_cast<COCUnitPropertyCell*>(FindCell(id));
}

void MivoPagePropertiesGrid::SetDocument(const CVnDocModel* model, const CVnDocPrintInfo* printInfo,
                                         const CDrawingScale* scale)
{
    // A null argument empties the copy instead of keeping the previous one; ensureObjects then
    // fills the gap with defaults before any cell reads it.
    m_docModel.reset(model ? static_cast<CVnDocModel*>(model->Clone()) : nullptr);
    m_printInfo.reset(printInfo ? printInfo->Clone() : nullptr);
    m_drawingScale = scale ? std::make_unique<CDrawingScale>(*scale) : nullptr;
    rebuild();
}

void MivoPagePropertiesGrid::ensureObjects()
{
    // Only missing objects are made, so copies that came from a document survive a second call.
    if (!m_docModel) {
        m_docModel = std::make_unique<CVnDocModel>(0);
        if (const CVnDocModel* defaults = CVnDocModel::GetDefaultModel(CVnDocModel::TypeNormal))
            m_docModel->AssignLayout(*defaults);
    }
    if (!m_printInfo) {
        m_printInfo.reset(CVnDocPrintInfo::GetDefaultPrintInfo()->Clone());
    }
    if (!m_drawingScale) {
        m_drawingScale = std::make_unique<CDrawingScale>();
        m_drawingScale->LoadDefaultConfiguration();
    }
}

void MivoPagePropertiesGrid::rebuild()
{
    ensureObjects();
    // The list holds plain pointers to cells of the grid, so it is emptied along with them and
    // unitsChanged meets only cells of the current build.
    m_unitCells.clear();
    Clear();
    addPaperCells();
    addFoldingCells();
    addMarginCells();
}

COCUnitPropertyCell* MivoPagePropertiesGrid::addLength(CPropertyCategory* category, int id, double value)
{
    const OCUnit::UnitId unit{m_drawingScale->GetWorldUnitType(), 1.0};
    auto* cell = AddCell(category, std::make_unique<COCUnitPropertyCell>(id, LoadResString(id), value, unit));
    // Each length cell is registered here, which is how unitsChanged finds it later; a length
    // added by another way would keep its old unit.
    m_unitCells.push_back(cell);
    return cell;
}

void MivoPagePropertiesGrid::readPrinterPapers()
{
    // The papers are read once per grid and kept across rebuilds. An empty list counts as not
    // read, so a later rebuild asks again.
    if (!m_paperNames.isEmpty())
        return;
    const OrvexUiGdi::OCPrinter* printer = OrvexUiGdi::OCSystemPrinters::Instance().GetCurPrinter(false);
    if (!printer)
        return;
    for (const OrvexUiGdi::PrintPaper& paper : printer->GetPapers()) {
        // Names, ids and sizes are parallel lists indexed by the combo position. If the first
        // paper with the custom id comes third, this stores 2, and later ones with that id don't
        // replace it.
        if (paper.id == kCustomPaperId && m_customPaperIndex < 0)
            m_customPaperIndex = int(m_paperIds.size());
        m_paperNames << paper.name.left(64);
        m_paperIds.push_back(paper.id);
        m_paperSizes.emplace_back(paper.size.cx, paper.size.cy);
    }
}

void MivoPagePropertiesGrid::addPaperCells()
{
    CPropertyCategory* paper = AddCategory(LoadResString(kPaperHeading), kPaperHeading);
    // One text holds all the unit names, separated by semicolons, and their order has to match
    // kUnitOfPosition because only the position links the two.
    const QStringList units = LoadResString(kUnitNamesText).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    AddCell(paper, std::make_unique<CComboPropertyCell>(kUnits, LoadResString(kUnits), units,
                                                        PositionForUnit(m_drawingScale->GetWorldUnitType())));
    readPrinterPapers();
    // The custom paper is preselected, or the first paper when the printer has none; the model's
    // sheet size is not looked up in the list.
    const int paperPosition = m_paperNames.isEmpty() ? -1 : std::max(0, m_customPaperIndex);
    AddCell(paper, std::make_unique<CComboPropertyCell>(kPaperSize, LoadResString(kPaperSize), m_paperNames,
                                                        paperPosition));
    const CSize sheet = m_docModel->GetSheetSize();
    addLength(paper, kWidth, sheet.cx);
    addLength(paper, kHeight, sheet.cy);
    // Remembers which orientation the width and height cells stand for, so that OnValueChanged can
    // tell a real change from the same choice made again.
    m_orientationIndex = m_docModel->IsPortrait() ? 0 : 1;
    AddCell(paper, std::make_unique<CComboPropertyCell>(kOrientation, LoadResString(kOrientation),
                                                        PagePropertyTexts(kOrientationTexts), m_orientationIndex));
}

void MivoPagePropertiesGrid::addFoldingCells()
{
    CPropertyCategory* folding = AddCategory(LoadResString(kFoldingHeading), kFoldingHeading);
    const int type = m_docModel->GetType();
    if (!hideType)
        AddCell(folding, std::make_unique<CComboPropertyCell>(kType, LoadResString(kType),
                                                              PagePropertyTexts(kTypeTexts), PositionForType(type)));
    // Without optional facing pages the left start is not looked at and the position is 0; with
    // them it is 2 for a left start and 1 otherwise.
    const int facing = !m_docModel->IsOptionalFacingPages() ? 0 : m_docModel->IsLeftStart() ? 2 : 1;
    auto* cell = AddCell(folding, std::make_unique<CComboPropertyCell>(kFacingPages, LoadResString(kFacingPages),
                                                                       PagePropertyTexts(kFacingTexts), facing));
    cell->SetEnabled(type == kTypeNone || hideType);
}

void MivoPagePropertiesGrid::addMarginCells()
{
    CPropertyCategory* margins = AddCategory(LoadResString(kMarginsHeading), kMarginsHeading);
    const auto printerPicture = ImageManager::Instance()->GetBitmap(QStringLiteral("Printer.png"));
    SetCategoryButton(margins, printerPicture ? printerPicture->ToImage() : QImage(), LoadResString(kGetMarginsText));
    const CRect m = m_docModel->GetMargins();
    // Any margin below 1 is shown as 0, and Apply then stores that 0 in the model.
    const auto shown = [](LONG value) { return value < 1 ? 0.0 : double(value); };
    addLength(margins, kLeft, shown(m.left));
    addLength(margins, kTop, shown(m.top));
    addLength(margins, kRight, shown(m.right));
    addLength(margins, kBottom, shown(m.bottom));
}

// Only combos have effects on other cells; an edited length simply stays in its cell until Apply
// reads it.
long MivoPagePropertiesGrid::OnValueChanged(CPropertyCell* cell)
{
    auto* combo = dynamic_cast<CComboPropertyCell*>(cell);
    if (!combo)
        return 0;
    const int position = combo->GetCurSel();
    switch (cell->GetId()) {
    case kUnits:
        unitsChanged(position);
        break;
    case kPaperSize:
        if (position >= 0 && position < int(m_paperSizes.size())) {
            GetLength(kWidth)->SetValue(m_paperSizes[position].width());
            GetLength(kHeight)->SetValue(m_paperSizes[position].height());
        }
        break;
    case kOrientation:
        // Swaps the sides only when the orientation differs from the remembered one. Going from 0
        // to 1 turns 612000 by 792000 into 792000 by 612000, while choosing 1 again leaves it so.
        // The width is saved first because the next line overwrites it.
        if (position != m_orientationIndex) {
            COCUnitPropertyCell* width = GetLength(kWidth);
            COCUnitPropertyCell* height = GetLength(kHeight);
            const double w = width->GetValue();
            width->SetValue(height->GetValue());
            height->SetValue(w);
        }
        m_orientationIndex = position;
        break;
    case kType:
        typeChanged(position);
        break;
    default:
        break;
    }
    return 0;
}

void MivoPagePropertiesGrid::unitsChanged(int position)
{
    if (position < 0)
        return;
    const int unit = UnitForPosition(position);
    // A scaled drawing changes its world unit alone, since setting both units would lose the ratio
    // between them.
    if (m_drawingScale->IsScaled()) {
        m_drawingScale->SetWorldUnit(unit);
    } else {
        // Both units with distances that keep the scale 1:1.
        m_drawingScale->SetUnit(unit);
    }
    for (COCUnitPropertyCell* cell : m_unitCells)
        cell->SetDisplayUnit({unit, 1.0});
}

void MivoPagePropertiesGrid::typeChanged(int position)
{
    CComboPropertyCell* facing = GetCombo(kFacingPages);
    if (!facing)
        return;
    const int type = TypeForPosition(position);
    // Types other than kTypeNone settle the facing pages themselves, so the cell is put on 1 and
    // locked; going back to kTypeNone resets it to 0 and frees it.
    facing->SetCurSel(type == kTypeNone ? 0 : 1);
    facing->SetEnabled(type == kTypeNone);
}

long MivoPagePropertiesGrid::OnCategoryButton(CPropertyCategory* category)
{
    if (category && category->GetId() == kMarginsHeading)
        getMarginsFromPrinter();
    return 0;
}

void MivoPagePropertiesGrid::getMarginsFromPrinter()
{
    const OrvexUiGdi::OCPrinter* printer = OrvexUiGdi::OCSystemPrinters::Instance().GetCurPrinter(true);
    if (!printer)
        return;
    const CRect margins = printer->GetInfo().margins;
    GetLength(kLeft)->SetValue(margins.left);
    GetLength(kTop)->SetValue(margins.top);
    GetLength(kRight)->SetValue(margins.right);
    GetLength(kBottom)->SetValue(margins.bottom);
}

int MivoPagePropertiesGrid::currentType() const
{
    const CComboPropertyCell* type = GetCombo(kType);
    // With hideType set there is no Type cell, and the page counts as kTypeNone, which leaves
    // Facing pages open to the user.
    return type ? TypeForPosition(type->GetCurSel()) : kTypeNone;
}

CRect MivoPagePropertiesGrid::marginRect() const
{
    const auto value = [this](int id) {
        const COCUnitPropertyCell* cell = GetLength(id);
        return cell ? RoundedLength(cell->GetValue()) : 0L;
    };
    return CRect(value(kLeft), value(kTop), value(kRight), value(kBottom));
}

void MivoPagePropertiesGrid::Apply()
{
    // The copies may have been taken since the last rebuild; the cells are then written into fresh
    // defaults.
    ensureObjects();
    applyToPageModel();
    applyToPrintInfo();
}

void MivoPagePropertiesGrid::applyToPageModel()
{
    const int type = currentType();
    m_docModel->SetType(type);
    const COCUnitPropertyCell* width = GetLength(kWidth);
    const COCUnitPropertyCell* height = GetLength(kHeight);
    const long w = width ? RoundedLength(width->GetValue()) : 0;
    const long h = height ? RoundedLength(height->GetValue()) : 0;
    // A size of zero or less would leave no page to draw on: the model keeps its own.
    if (w > 0 && h > 0)
        m_docModel->SetSheetSize(CSize(w, h));
    // Raises a model without pages to one page and leaves a larger count alone.
    if (m_docModel->GetPageCount() < 1)
        m_docModel->SetPageCount(1);
    const CComboPropertyCell* facingCell = GetCombo(kFacingPages);
    const int facing = facingCell ? facingCell->GetCurSel() : 0;
    bool optional = false;
    bool leftStart = false;
    // The cell counts only for kTypeNone: type 1 at position 2 sets both flags. Type 260 clears
    // both even though its locked cell shows 1, and type 257 sets just the optional flag.
    if (type == kTypeNone) {
        optional = facing > 0;
        leftStart = facing == 2;
    } else if (type == kTypeOptionalFacing) {
        optional = true;
    }
    m_docModel->SetOptionalFacingPages(optional);
    m_docModel->SetLeftStart(leftStart);
    m_docModel->SetMargins(marginRect());
    m_docModel->SetMirroredMargins(false);
    m_docModel->SetBalancedMargins(false);
}

void MivoPagePropertiesGrid::applyToPrintInfo()
{
    // Starts from the present settings so that those not named below keep their values.
    CVnDocPrintInfo::Settings settings = m_printInfo->GetSettings();
    settings.printMode = 0;
    settings.tileOverlap = 0;
    settings.fitToPage = true;
    m_printInfo->SetSettings(settings);
}

std::unique_ptr<CVnDocModel> MivoPagePropertiesGrid::TakeDocModel()
{
    // Ownership passes to the caller and the member is left null, so a second call without an
    // Apply between returns null.
    return std::move(m_docModel);
}

std::unique_ptr<CVnDocPrintInfo> MivoPagePropertiesGrid::TakePrintInfo()
{
    return std::move(m_printInfo);
}

std::unique_ptr<CDrawingScale> MivoPagePropertiesGrid::TakeDrawingScale()
{
    return std::move(m_drawingScale);
}
