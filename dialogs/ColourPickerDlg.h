#pragma once
// CColourPickerDlg: the modal colour selector. It edits its own copy of a colour in one of eight colour models
// and hands it back on OK; it never touches a document. The caller reads GetColour and m_strName after IDOK.
#include "document/AppFillTables.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace OrvexGDI {
class CColour;
}
namespace OrvexUiGdi {
class CColourPickerCtrl;
class ColourCellButton;
class ColourControl;
} // namespace OrvexUiGdi

class CColourPickerDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4556;
    static constexpr int kModelListId = 4577;
    static constexpr int kPickerId = 4579;
    static constexpr int kSwatchId = 4578;
    static constexpr int kModelId = 4576;
    static constexpr int kNameId = 4819;
    static constexpr int kLinkedId = 4820;
    static constexpr int kHelpId = 4650;
    static constexpr DWORD kHelpContext = 186;

    // The models, by their place in the model list.
    enum Model {
        ModelTriangle,
        ModelBox,
        ModelHSLSliders,
        ModelRGBSliders,
        ModelRGBHexSliders,
        ModelCMYKSliders,
        ModelPalette,
        ModelRegistration,
        ModelCount
    };

    // Edits colour (the dialog's from now on; null: opaque white).
    explicit CColourPickerDlg(std::unique_ptr<OrvexGDI::CColour> colour, QWidget* parent = nullptr);
    // Edits an opaque, unnamed RGB colour of value (0x00BBGGRR).
    CColourPickerDlg(COLORREF value, QWidget* parent);
    ~CColourPickerDlg() override;

    // The colour being edited, still the dialog's; after IDOK the chosen one.
    const OrvexGDI::CColour* GetColour() const { return m_colour.get(); }
    // The model a colour opens on: RGB and CMYK sliders for those kinds, the registration page for the
    // registration colour, the triangle for anything else.
    static Model FirstModelFor(const OrvexGDI::CColour& colour);
    // "Add to Palette"'s question (AppFillTables::ColourChooser): the selector on a copy of colour with the name
    // field shown, and the "Linked" box when linked.
    static std::optional<AppFillTables::ChosenColour> ChooseColourToAdd(const OrvexGDI::CColour& colour, bool linked);

    // While the dialog runs: the model shown and the model at a list place.
    OrvexUiGdi::ColourControl* GetCurrentModel() const;
    OrvexUiGdi::ColourControl* GetModel(int index) const;
    OrvexUiGdi::CColourPickerCtrl* GetPicker() const;
    OrvexUiGdi::ColourCellButton* GetSwatch() const;

    void OnOK() override;
    void OnHelp() override;

    bool m_bShowName = false;     // shows the name field
    bool m_bShowLinked = false;   // shows the "Linked" box
    bool m_bFollowName = true;    // a newly picked colour's name replaces the name field
    QString m_strName;
    // The window's title when not empty: what the chosen colour will colour, so that the person knows which
    // of the selection's colours the dialog changes.
    QString m_strCaption;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // A Tab goes to the current model first, so that it can move between its own fields.
    bool PreTranslateInput(QObject* target, QEvent* event) override;

private:
    void createModels();
    void onModelChange();
    void onModelColourChanged(OrvexUiGdi::ColourControl* model);
    void onColourPicked(bool finished);
    void applyLinking();
    void showOnSwatch(COLORREF value);
    void followName(const QString& name);

    std::unique_ptr<OrvexGDI::CColour> m_colour;
    // The controls belong to the dialog's window and go with it.
    QPointer<OrvexUiGdi::ColourControl> m_currentModel;
    QPointer<OrvexUiGdi::ColourCellButton> m_swatch;
    QPointer<OrvexUiGdi::CColourPickerCtrl> m_picker;
    std::vector<QPointer<OrvexUiGdi::ColourControl>> m_models;
};
