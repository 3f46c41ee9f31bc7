#pragma once
// CQuickShapeCreatorDialog: "QuickShape Creator", opened by the quick-shape tool for a double click without Ctrl.
// The user picks the shape's type, its width and height and the values of its parameters while a preview shows
// it; on OK the tool inserts a copy of GetShape at the clicked point. The last type, size and parameter values
// are kept for the next time while the program runs (OK keeps them, Cancel does not).
#include "platform/common/OCUnit.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <optional>
#include <vector>

class CObjectPreviewCtrl;
class CQShapeDo;
class CVantilDoc;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QSlider;

class CQuickShapeCreatorDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7124;
    static constexpr int kPreviewId = 5206;
    static constexpr int kGridId = 5205;
    // The flyout whose shapes the type list offers.
    static constexpr UINT kShapesFlyout = 40011;
    // Parameters whose values are kept for the next time.
    static constexpr int kKeptParameters = 4;

    // The document gives the lengths their display unit (null: inches).
    CQuickShapeCreatorDialog(int shapeType, const CVantilDoc* document, QWidget* parent = nullptr);
    ~CQuickShapeCreatorDialog() override;

    // The shape the dialog built; the caller clones it.
    const CPtr<CQShapeDo>& GetShape() const { return m_shape; }

    // What the user does in the grid (public so that scripts and tests can do it): the type by its place in
    // the list, the size as typed (in the display unit unless the text names another), a parameter's value as
    // typed (in its own unit) or from its slider. Text that is no length or number changes nothing.
    void ChooseType(int listIndex);
    void EnterSize(const QString& width, const QString& height);
    void EnterParameter(int index, const QString& text);
    void MoveParameterSlider(int index, int value);
    // The shape types the list offers, in its order.
    const std::vector<int>& GetListedTypes() const { return m_types; }

    void OnOK() override;

    // The values kept from the last OK, and back to the start (one inch square, type 0, parameters 0).
    struct Remembered {
        int width = 72000;
        int height = 72000;
        int type = 0;
        std::array<std::optional<OCUnit>, kKeptParameters> parameters{};
    };
    static const Remembered& GetRemembered();
    static void ResetRemembered();

protected:
    BOOL OnInitDialog() override;

private:
    void fillGrid();
    void shapeChanged();

    CPtr<CQShapeDo> m_shape;
    OCUnit::UnitId m_displayUnit{OCUnit::kInches, 1.0};
    std::vector<int> m_types;
    CObjectPreviewCtrl* m_preview = nullptr;
    QFormLayout* m_form = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    std::vector<QLineEdit*> m_parameterEdits;
    std::vector<QSlider*> m_parameterSliders;
    bool m_filling = false;
};
