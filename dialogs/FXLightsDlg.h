#pragma once
// CFXLightsDlg: the Lights dialog. It edits a copy of the point lights of a lighting effect: a list names the
// lights, and a grid shows the colour, angle and elevation of the one chosen; picture buttons add a light and
// delete the chosen one (never the last). After IDOK the caller takes the dialog's lights.
#include "platform/raster/PointLight.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

class CLightsComboBox;
class CVantilDoc;
namespace OrvexUiGdi {
class CPropertyCategory;
class CPropertyCell;
class CPropertyGrid;
}

class CFXLightsDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7091;
    enum ControlId { kLightsList = 4947, kProperties = 4948, kAddLight = 4949, kDeleteLight = 4950 };
    // The grid's cells, by tag.
    enum CellTag { kColourCell = 0, kAngleCell = 1, kElevationCell = 2 };

    CFXLightsDlg(const CPointLightArray& lights, CVantilDoc* document, QWidget* parent = nullptr);
    ~CFXLightsDlg() override;

    const CPointLightArray& GetLights() const { return m_lights; }

    // What a person does.
    void OnAddLight();
    void OnDeleteLight();
    void OnSelChange(int index);

    // While the dialog runs.
    OrvexUiGdi::CPropertyGrid* GetGrid() const;
    CLightsComboBox* GetLightsList() const;
    // The light the grid shows; -1 for none.
    int GetCurrentLight() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadCells();
    void UpdateDeleteButton();
    void OnCellChanged(OrvexUiGdi::CPropertyCell& cell);
    void Refill(int select);

    CPointLightArray m_lights;
    CVantilDoc* m_document;
    QPointer<OrvexUiGdi::CPropertyGrid> m_grid;
    QPointer<CLightsComboBox> m_list;
    OrvexUiGdi::CPropertyCategory* m_category = nullptr;
};
