#pragma once
// OUIWizardPropSheet: a dialog that leads through its pages (OUIWizardPropPage) one at a time: Back and Next move
// between them as the pages say, Finish ends it with ID_WIZFINISH and Cancel with IDCANCEL. Each page is a dialog
// of its own template made as a hidden child of the sheet; the pages are not owned and must outlive DoModal.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <vector>

class OUIWizardPropPage;

class OUIWizardPropSheet : public CDialog {
public:
    OUIWizardPropSheet(const QString& caption, QWidget* parent = nullptr);

    void AddPage(OUIWizardPropPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    OUIWizardPropPage* GetPage(int index) const;
    // The page shown; -1 (and null) while none is.
    int GetActiveIndex() const { return m_active; }
    OUIWizardPropPage* GetActivePage() const { return GetPage(m_active); }
    QString GetCaption() const { return m_caption; }

    // Shows the buttons the flags name (PSWIZB_ flags): Back enabled or not, Next or Finish.
    void SetWizardButtons(DWORD flags);
    DWORD GetWizardButtons() const { return m_buttons; }
    // The sheet's buttons, for keys, tests and scripts: ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH or IDCANCEL. A button
    // that is not offered does nothing; false then, or when the page refused.
    bool PressButton(int id);

    void OnOK() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;

    struct {
        DWORD dwFlags = PSH_WIZARD;
    } m_psh;

protected:
    bool BuildWindow(QDialog& window) override;
    BOOL OnInitDialog() override;

private:
    void layOut();
    // Shows the first page from index on in the direction (+1 or -1) that accepts; false when none does.
    bool showFrom(int index, int direction);
    int indexOfTemplate(UINT templateId) const;
    void next();
    void back();
    bool finish();

    QString m_caption;
    std::vector<OUIWizardPropPage*> m_pages;
    int m_active = -1;
    DWORD m_buttons = 0;
};
