#pragma once
// OUIWizardPropPage: one page of a wizard sheet (OUIWizardPropSheet). The sheet shows its pages one at a time with
// Back, Next or Finish, and Cancel; a page that refuses OnSetActive is passed over in the direction of travel.
#include "platform/ui/PropertySheet.h"
#include "platform/win/WinTypes.h"

class OUIWizardPropSheet;

// The buttons a page asks for (SetWizardButtons); Finish takes the place of Next.
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSH_WIZARD = 0x20;
// The sheet's buttons, and the result of a sheet ended by Finish.
constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;

class OUIWizardPropPage : public OCBasePropertyPage {
public:
    explicit OUIWizardPropPage(UINT templateId);

    // Next and Back: 0 goes to the neighbouring page, -1 stays, any other value is the template id of the page
    // to go to. By default Next reads the data back first and stays when that fails.
    virtual LRESULT OnWizardNext();
    virtual LRESULT OnWizardBack() { return 0; }
    // Whether Finish may end the sheet; by default when the data read back.
    virtual BOOL OnWizardFinish();

    // The sheet the page was added to; null before.
    OUIWizardPropSheet* GetWizard() const { return m_wizard; }
    // Asks the sheet for the buttons (PSWIZB_ flags); nothing outside a running sheet.
    void SetWizardButtons(DWORD flags);
    // Presses Finish, as the sheet's button does.
    void DoWizardFinish();

private:
    friend class OUIWizardPropSheet;
    BOOL createIn(OUIWizardPropSheet& sheet);

    OUIWizardPropSheet* m_wizard = nullptr;
};
