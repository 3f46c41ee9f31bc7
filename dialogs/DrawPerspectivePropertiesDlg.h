#pragma once
// CDrawPerspectivePropertiesDlg: edits how the view's projection planes lie (three axis angles, three axis
// scales) and keeps named profiles of them in the user's settings under "Perspective Profiles", seeded with
// eleven common projections (isometric, cabinet, dimetric, ...) the first time the key is missing. The caller puts a copy of the view's settings
// in, runs the dialog and reads the settings back after IDOK.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"
#include "view/ProjectionSettings.h"

#include <QString>

#include <vector>

class OCRegistry;

class CDrawPerspectivePropertiesDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4564;
    static constexpr int kProfileListId = 4602;
    static constexpr int kSaveId = 4620;
    static constexpr int kDeleteId = 4621;
    // The value fields: angles in degrees, scales in percent.
    static constexpr int kAngleXId = 4603;
    static constexpr int kAngleYId = 4615;
    static constexpr int kAngleZId = 4616;
    static constexpr int kScaleXId = 4617;
    static constexpr int kScaleYId = 4618;
    static constexpr int kScaleZId = 4619;
    static constexpr double kMinAngle = 0.0;
    static constexpr double kMaxAngle = 359.0;
    static constexpr double kMinScalePercent = 10.0;
    static constexpr double kMaxScalePercent = 500.0;

    struct Profile {
        QString name;
        ProjectionSettings settings;
    };

    // registry: where the profiles live; null for the user's settings store.
    explicit CDrawPerspectivePropertiesDlg(QWidget* parent = nullptr, OCRegistry* registry = nullptr);

    // The settings being edited (the defaults until the caller sets them).
    const ProjectionSettings& GetSettings() const { return m_settings; }
    void SetSettings(const ProjectionSettings& settings) { m_settings = settings; }

    // ---- Profiles (usable without a window) ----
    // Reads the profiles, writing the standard ones first when the key is missing; a value that is not six
    // comma-separated numbers is a failed check and left out. "Custom" comes last, with the defaults.
    void LoadProfiles();
    const std::vector<Profile>& GetProfiles() const { return m_profiles; }
    // The list item chosen; -1 before the profiles are loaded.
    int GetSelectedProfile() const { return m_selected; }
    bool IsSaveEnabled() const { return m_saveEnabled; }
    bool IsDeleteEnabled() const { return m_deleteEnabled; }
    // The first profile equal to the settings, else "Custom".
    void SelectMatchingProfile();
    // Selects "Custom" and gives it the settings being edited.
    void SelectCustom();
    // Takes the profile's settings; an index outside the list changes nothing.
    void TakeProfile(int index);
    // A value typed into field id (angles in degrees, scales in percent, each brought into its range), then
    // "Custom". An unknown id or a text that is no number changes nothing and gives false.
    bool ReadField(int id, const QString& text);
    // Stores the settings under name (an existing profile of that name is replaced) and selects it; false
    // for an empty name or when the settings store refuses the write.
    bool SaveProfile(const QString& name);
    // Removes the selected stored profile and selects "Custom"; false while "Custom" is selected.
    bool DeleteSelectedProfile();
    // The name the save box suggests: "Custom (a,b,c)" with the three angles.
    QString SuggestedProfileName() const;
    // The Save button: asks for the profile's name (suggesting one) and saves under it; Cancel saves nothing.
    void OnSaveProfile();
    // The Delete button: removes the selected profile once the user confirms.
    void OnDeleteProfile();

    // Reads every field; ends with IDOK only when all of them hold numbers.
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    OCRegistry* registry() const;
    void showSettings();
    void showProfiles();

    OCRegistry* m_registry;
    ProjectionSettings m_settings;
    std::vector<Profile> m_profiles;
    int m_selected = -1;
    bool m_saveEnabled = false;
    bool m_deleteEnabled = false;
};
