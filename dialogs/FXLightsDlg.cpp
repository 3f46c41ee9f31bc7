/*
 * Edits a private array of lights through a list and a property grid. The list's current index is
 * the one record of which light is chosen: GetCurrentLight reads it, and the grid cells and the
 * Delete button follow from it. Adding or deleting changes the array and then calls Refill, which
 * brings the list, cells and button up to date; a changed cell is written straight into the chosen
 * light. Controls that could not be created leave null pointers, which the methods check before
 * use.
 */
#include "dialogs/FXLightsDlg.h"

#include "controls/LightsComboBox.h"
#include "dialogs/VNFillPropertyCell.h"
#include "document/ImageManager.h"
#include "platform/common/OCAngle.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/OUIControl.h"
#include "platform/ui/PropertyGrid.h"
#include "platform/win/WinMessages.h"

#include <QComboBox>
#include <QDialog>

#include <cmath>
#include <numbers>

using OrvexUiGdi::COCUnitPropertyCell;
using OrvexUiGdi::CPropertyCell;
using OrvexUiGdi::CPropertyGrid;

namespace LocalFXLightsDlg {

enum : unsigned { kColourLabel = 12056, kAngleLabel = 12054, kElevationLabel = 12050, kAddTip = 2144, kDeleteTip = 2145 };
constexpr OCUnit::UnitId kLightDegrees{OCUnit::kDegrees, 1.0};

// Whole hundredths of a degree, halves away from zero, in radians.
double LightDegreesToRadians(double degrees) { return std::round(degrees * 100.0) * std::numbers::pi / 18000.0; }
// The angle object counts in hundredths of a degree, hence the division.
double LightRadiansToDegrees(double radians) { return OCAngle::FromRadians(radians).Get() / 100.0; }

// Keeps the part of the resource text before the first line break.
QString TipText(unsigned id) { return LoadResString(id).section(QLatin1Char('\n'), 0, 0); }

} // namespace LocalFXLightsDlg

namespace FXL = LocalFXLightsDlg;

CFXLightsDlg::CFXLightsDlg(const CPointLightArray& lights, CVantilDoc* document, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_lights(lights), m_document(document)
{
}

CFXLightsDlg::~CFXLightsDlg() = default;

CPropertyGrid* CFXLightsDlg::GetGrid() const { return m_grid; }
CLightsComboBox* CFXLightsDlg::GetLightsList() const { return m_list; }

BOOL CFXLightsDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QWidget* window = GetDialogWindow();

    auto* grid = new CPropertyGrid(true);
    // On failure the grid is deleted here and m_grid stays null, so LoadCells does nothing.
    if (!grid->CreateFromStatic(window, kProperties)) {
        delete grid;
    } else {
        m_grid = grid;
        grid->ChangeSplitter(75);
        grid->SetNotifyHandler([this](int code, CPropertyCell* cell, int) {
            if (code == CPropertyGrid::kNotifyValueChanged && cell)
                OnCellChanged(*cell);
        });
        // The heading is there even for no lights, so Add has somewhere to put the cells.
        m_category = grid->AddCategory(QString());
    }

    // The list gets the address of the dialog's own array, so after lights are added or removed it
    // must be filled again, as Refill does.
    auto* list = new CLightsComboBox(&m_lights);
    if (OUIPlaceInsteadOfStatic(*list, window, kLightsList)) {
        m_list = list;
        list->setObjectName(QStringLiteral("lights"));
        // QComboBox emits activated only for a choice by the user, so setCurrentIndex in Refill
        // does not come back through OnSelChange.
        QObject::connect(list, &QComboBox::activated, list, [this](int index) { OnSelChange(index); });
    } else {
        delete list;
    }

    ImageManager* images = ImageManager::Instance();
    const std::pair<int, const char*> buttons[] = {{kAddLight, "Buttons/Graphic Styles/Lighting Add.png"},
                                                   {kDeleteLight, "Buttons/Graphic Styles/Lighting Delete.png"}};
    for (const auto& [id, picture] : buttons) {
        auto* button = new FlexiDlgButton(FlexiDlgButton::kImage);
        if (!button->CreateFromStatic(window, id)) {
            delete button;
            // A button that cannot be placed is skipped, and the other one is still made.
            continue;
        }
        button->setText(QString());
        if (images)
            button->SetBitmap(images->GetImage(QString::fromLatin1(picture)), 0);
        button->SetTooltips(FXL::TipText(id == kAddLight ? FXL::kAddTip : FXL::kDeleteTip));
    }
    // Runs last because it needs the list and grid made above; -1 selects nothing when there are
    // no lights.
    Refill(m_lights.empty() ? -1 : 0);
    return TRUE;
}

BOOL CFXLightsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kAddLight:
        OnAddLight();
        return TRUE;
    case kDeleteLight:
        OnDeleteLight();
        return TRUE;
    default:
        return OCBaseDialog::OnCommand(wParam, lParam);
    }
}

// Returns -1 as well when the list is missing or its index lies outside the array, so callers can
// index m_lights with any result that is not negative.
int CFXLightsDlg::GetCurrentLight() const
{
    const int index = m_list ? m_list->currentIndex() : -1;
    return index >= 0 && index < int(m_lights.size()) ? index : -1;
}

// The order matters: the selection is set before LoadCells and UpdateDeleteButton, which both ask
// the list for the current light.
void CFXLightsDlg::Refill(int select)
{
    if (m_list) {
        m_list->FillLights();
        m_list->setCurrentIndex(select);
    }
    LoadCells();
    UpdateDeleteButton();
}

void CFXLightsDlg::LoadCells()
{
    if (!m_grid)
        return;
    m_grid->Clear();
    // Clear empties the grid, so the heading is made again and m_category replaced before cells
    // are added to it. With no light chosen, the heading stands alone.
    m_category = m_grid->AddCategory(QString());
    const int index = GetCurrentLight();
    if (index < 0)
        return;
    const CPointLight& light = m_lights[size_t(index)];
    m_grid->AddCell(m_category, std::make_unique<CVNFillPropertyCell>(
                                    kColourCell, LoadResString(FXL::kColourLabel),
                                    OrvexGDI::CFillSolid(light.GetColour(), QString(), 255), m_document, false));
    // The angle is shown as 180 degrees minus the stored one: a stored 45 degrees reads 135.
    // OnCellChanged applies the same subtraction, so 135 is stored as 45 again, and 200 as -20.
    // Both places must change together. The elevation is shown as stored.
    m_grid->AddCell(m_category, std::make_unique<COCUnitPropertyCell>(
                                    kAngleCell, LoadResString(FXL::kAngleLabel),
                                    OCUnit(FXL::LightRadiansToDegrees(std::numbers::pi - light.GetAngle()), OCUnit::kDegrees),
                                    FXL::kLightDegrees, 0, 359, true));
    m_grid->AddCell(m_category, std::make_unique<COCUnitPropertyCell>(
                                    kElevationCell, LoadResString(FXL::kElevationLabel),
                                    OCUnit(FXL::LightRadiansToDegrees(light.GetElevation()), OCUnit::kDegrees),
                                    FXL::kLightDegrees, 0, 359, true));
}

void CFXLightsDlg::UpdateDeleteButton()
{
    if (QWidget* remove = GetDlgItem(kDeleteLight))
        remove->setEnabled(m_lights.size() > 1 && GetCurrentLight() >= 0);
}

void CFXLightsDlg::OnCellChanged(CPropertyCell& cell)
{
    const int index = GetCurrentLight();
    if (index < 0)
        return;
    CPointLight& light = m_lights[size_t(index)];
    // Null for the colour cell; the angle and elevation cases check it before reading a value.
    const auto* unit = dynamic_cast<const COCUnitPropertyCell*>(&cell);
    switch (cell.GetId()) {
    case kColourCell:
        // A fill that is not solid has no single colour to take, so the light keeps its old one.
        if (const auto* fill = dynamic_cast<const CVNFillPropertyCell*>(&cell))
            if (const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(&fill->GetFill()))
                light.SetColour(solid->GetColour().GetRGB());
        break;
    case kAngleCell:
        if (unit)
            light.SetAngle(std::numbers::pi - FXL::LightDegreesToRadians(unit->GetValue(OCUnit::kDegrees)));
        break;
    case kElevationCell:
        if (unit)
            light.SetElevation(FXL::LightDegreesToRadians(unit->GetValue(OCUnit::kDegrees)));
        break;
    default:
        break;
    }
    // Values changed but the number of lights did not, so a repaint is enough and the selection
    // stays.
    if (m_list)
        m_list->update();
}

void CFXLightsDlg::OnSelChange(int index)
{
    // When called from code the list may still stand elsewhere; it must move first, because
    // LoadCells takes the light from the list.
    if (m_list && m_list->currentIndex() != index)
        m_list->setCurrentIndex(index);
    LoadCells();
    UpdateDeleteButton();
}

void CFXLightsDlg::OnAddLight()
{
    CPointLight light;
    light.SetOn(true);
    // The new light goes to the end, so its index is the new size less one, and Refill selects it.
    m_lights.push_back(light);
    Refill(int(m_lights.size()) - 1);
}

void CFXLightsDlg::OnDeleteLight()
{
    const int index = GetCurrentLight();
    // The method is public and can be called without the button, so the rule that one light must
    // remain is checked here too.
    if (index < 0 || m_lights.size() <= 1)
        return;
    m_lights.erase(m_lights.begin() + index);
    // After a deletion the first light is selected, whichever one was removed.
    Refill(0);
}
