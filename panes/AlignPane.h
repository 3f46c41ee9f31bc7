#pragma once
// AlignPane: the studio pane "Align": eight buttons that align the selected objects to each other or to the page
// and distribute them, a "Spaced" option with its spacing and an "Include Page" option. Each button is one
// undoable align command; the pane follows the selection and enables what applies to it.
#include "panes/VNDockPane.h"

#include <array>

class DockPaneButton;
class OUIUnitSpinningEdit;
class QCheckBox;

class AlignPane : public VNDockPane {
public:
    static constexpr int kPaneId = 10;

    AlignPane();
    ~AlignPane() override;

    void OnUpdatePane(int hint, OCObject* hintObject) override;
    void OnDeferredRefresh() override;
    void OnScaleChanged(const CDrawingScale& scale) override;
    int GetHelpContext() const override { return 21; }
    int GetShowHideCommand() const override { return 2741; }

    // Enables the controls for the document's selection.
    void UpdateAlignControls();
    // The button with that control id (1826 to 1833), or null.
    DockPaneButton* GetButton(int id) const;
    QCheckBox* GetIncludePage() const { return m_includePage; }
    QCheckBox* GetSpaced() const { return m_spaced; }
    OUIUnitSpinningEdit* GetSpacingEdit() const { return m_spacing.get(); }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnAlignButton(UINT id);

    DECLARE_MESSAGE_MAP()

private:
    int selectedCount() const;
    void submitAlign(int buttonId);

    DockPaneButton* m_separator = nullptr;
    std::array<DockPaneButton*, 8> m_buttons{};
    std::unique_ptr<OUIUnitSpinningEdit> m_spacing;
    QCheckBox* m_includePage = nullptr;
    QCheckBox* m_spaced = nullptr;
};
