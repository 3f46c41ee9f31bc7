#pragma once
// ColourSpaceDlg: Colour Management. For the project: its primary colour mode, its internal RGB and CMYK
// profiles and what happens to pictures with a profile of their own (changed as one undo step); for the
// program: the monitor profile, the printer profile and whether the screen proofs it (stored at once). A hint
// panel explains the control under the mouse.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CVantilDoc;
class QObject;

class ColourSpaceDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 2700;
    static constexpr int kRestoreDefaults = 3;
    static constexpr int kFirstMode = 5207;
    static constexpr int kRGBProfile = 3439;
    static constexpr int kCMYKProfile = 3421;
    static constexpr int kEmbeddedAction = 5214;
    static constexpr int kMonitorProfile = 3425;
    static constexpr int kProof = 3420;
    static constexpr int kPrinterProfile = 3426;
    static constexpr int kPrinterLabel = 5222;
    static constexpr int kHint = 5009;
    // The value of the internal entry offered when no CMYK or printer profile is installed.
    static constexpr const char* kNotAProfile = "NOTAPROFILE";

    // One entry of a profile list: what the list shows and the value stored.
    using Profile = std::pair<QString, QString>;
    using ProfileList = std::vector<Profile>;

    explicit ColourSpaceDlg(CVantilDoc* document, QWidget* parent = nullptr);
    ~ColourSpaceDlg() override;

    // The CMYK mapping file of the installation, or "NO CMYK FILES" when there is none.
    static QString MappingFile();
    // The string id of the hint for the control with id.
    static unsigned HintFor(int controlId);

    const ProfileList& GetRGBProfiles() const { return m_rgbProfiles; }
    const ProfileList& GetMonitorProfiles() const { return m_monitorProfiles; }
    const ProfileList& GetCMYKProfiles() const { return m_cmykProfiles; }
    const ProfileList& GetPrinterProfiles() const { return m_printerProfiles; }
    // Shows the hint of the control with id (the one under the mouse).
    void ShowHintFor(int controlId);
    void OnRestoreDefaults();
    void OnOK() override;

    bool m_cmyk = false;
    bool m_proof = false;
    QString m_rgbProfile;
    QString m_cmykProfile;
    QString m_monitorProfile;
    QString m_printerProfile;
    int m_action = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    class HintFilter;
    void fillLists();
    void tellEveryProject() const;
    void applyToDocument();

    CVantilDoc* m_document = nullptr;
    ProfileList m_rgbProfiles;
    ProfileList m_cmykProfiles;
    ProfileList m_monitorProfiles;
    ProfileList m_printerProfiles;
    unsigned m_lastHint = 0;
    std::unique_ptr<HintFilter> m_hintFilter;
};
