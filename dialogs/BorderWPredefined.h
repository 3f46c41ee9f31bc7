#pragma once
// CBorderWPredefined: a border from the library of predefined borders (section "Borders" of the installation's
// values, pictures in the "BorderImagesDir" folder) and its width, with a live preview. The entry "None" removes
// the edited border.
#include "controls/DoPane.h"
#include "controls/EditUnit.h"
#include "platform/kernel/Ptr.h"
#include "platform/ui/OUIHintCtrl.h"
#include "platform/ui/OUIWizardPropPage.h"

#include <QString>

#include <vector>

class CBaseDo;
class CVantilDoc;
class OCRegistry;
struct BorderWizardData;

struct PredefinedBorder {
    QString name;
    QString cornerFile;   // relative to the "BorderImagesDir" folder
    QString sideFile;
    int pictureSize = 0;  // 1/72000 inch, both pictures square
    int style = 0;
};

class CBorderWPredefined : public OUIWizardPropPage {
public:
    static constexpr UINT IDD = 5087;
    static constexpr int kList = 5219;
    static constexpr int kWidth = 5223;
    static constexpr int kPreview = 5224;
    static constexpr int kHint = 5009;

    // Reads the library from the installation's values.
    explicit CBorderWPredefined(BorderWizardData& data);
    // Reads the library from the store given (null: none, the list holds "None" alone).
    CBorderWPredefined(BorderWizardData& data, const OCRegistry* values);
    ~CBorderWPredefined() override;

    // The library as read: "None" first, then the entries sorted by name without regard to case. A value with
    // fewer than four items or a size or style that is no number is left out.
    static std::vector<PredefinedBorder> ReadLibrary(const OCRegistry* values);
    const std::vector<PredefinedBorder>& GetLibrary() const { return m_library; }

    // Imports a border picture at size x size through the document's import; null (after telling the user)
    // when the file yields nothing.
    static CPtr<CBaseDo> LoadBorderPicture(CVantilDoc* document, const QString& path, int size);

    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    // Takes the selected entry into the record and the border, and shows it.
    void ApplyPredefinedSelection();
    // The list entry selected, -1 for none (while the page runs).
    int GetSelectedEntry() const;
    void SelectEntry(int index);
    const CDoPane& GetPreview() const { return m_preview; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void widthChanged();

    BorderWizardData& m_data;
    std::vector<PredefinedBorder> m_library;
    CEditUnit m_widthEdit;
    CDoPane m_preview;
    OUIHintCtrl m_hint;
    int m_width = 0;
    bool m_entryChosen = false;
};
