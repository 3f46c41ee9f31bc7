#pragma once
// PressurePane: the studio pane "Pressure", where a person gives lines a pressure profile: a curve editor, the
// stored profiles to pick from, the width and opacity scales in percent and a reset. Every finished edit builds
// one profile from these and applies it: to the selected lines as one undo step "Pressure Edit", or, with
// nothing selected, to the project's defaults for new lines. A single selected line shows its own profile.
#include "panes/VNDockPane.h"

class CCmdUI;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

namespace OrvexGDI {
class CPressureProfile;
struct CStrokeBrushParams;
}
namespace OrvexUiGdi {
class CProfileWnd;
}

class PressurePane : public VNDockPane {
public:
    static constexpr int kPaneId = 11;
    static constexpr int kEditorId = 3432;
    static constexpr int kProfileComboId = 33349;
    static constexpr int kWidthFieldId = 1901;
    static constexpr int kOpacityFieldId = 1902;
    static constexpr int kResetId = 1903;
    static constexpr int kInitialWidth = 100;
    static constexpr int kInitialOpacity = 10;
    static constexpr UINT kAddProfile = 2001;
    static constexpr UINT kManageProfiles = 2003;

    PressurePane();
    ~PressurePane() override;

    void OnUpdatePane(int hint, OCObject* hintObject) override;
    int GetHelpContext() const override { return 139; }
    int GetShowHideCommand() const override { return 1919; }
    // "Add Pressure Profile" and "Manage Pressure Profiles...".
    CMenu* GetPaneMenu() override;

    // The profile the controls make now.
    OrvexGDI::CPressureProfile BuildProfile() const;
    // Applies it to the selection (one undo step) or, with nothing selected, to the defaults.
    void ApplyProfile();
    // The editor back to the full range without a curve, then applied.
    void Reset();
    // Shows a stroke brush's pressure settings: its range in the editor, its width and opacity variances in the
    // fields; nothing is applied.
    void ShowBrushPressure(const OrvexGDI::CStrokeBrushParams& params);
    // Fills the combo from the stored profiles; each item holds its entry's index.
    void FillProfiles();
    // Stores the editor's curve (a flat full pressure without one) as a new profile and picks it.
    void AddProfile();
    // Opens the profile manager at the combo's pick; the combo is filled again however it closes, since the
    // manager deletes at once.
    void ManageProfiles();

    OrvexUiGdi::CProfileWnd* GetEditor() const { return m_editor; }
    QComboBox* GetProfileCombo() const { return m_profiles; }
    QSpinBox* GetWidthField() const { return m_width; }
    QSpinBox* GetOpacityField() const { return m_opacity; }
    QPushButton* GetResetButton() const { return m_reset; }
    QLabel* GetWidthPicture() const { return m_widthPicture; }
    QLabel* GetOpacityPicture() const { return m_opacityPicture; }

    int OnCreate(CREATESTRUCT* create);
    void OnSize(UINT type, int cx, int cy);
    void OnAddProfile() { AddProfile(); }
    void OnManageProfiles() { ManageProfiles(); }
    void OnUpdateManageProfiles(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    void showProfile(const OrvexGDI::CPressureProfile* profile);
    void profilePicked(int item);

    OrvexUiGdi::CProfileWnd* m_editor = nullptr;
    QComboBox* m_profiles = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_opacity = nullptr;
    QPushButton* m_reset = nullptr;
    // The pictures that name the width and opacity fields, and the line left of them.
    QLabel* m_widthPicture = nullptr;
    QLabel* m_opacityPicture = nullptr;
    QFrame* m_separator = nullptr;
    // Set while the pane shows a profile: what it puts into its controls is no edit.
    bool m_showing = false;
};
