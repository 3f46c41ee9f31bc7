#pragma once
// CFindObjectDialog: the modeless Find Item window of the main window: finds the next object whose name
// matches a text in the current layer, the current page or the whole project, selects it, shows its page and
// zooms to it. Repeated Find Next steps through every match, wrapping around. The main window keeps one: Close
// hides it and the next Find Item shows it again with what it held.
#include "platform/kernel/Ptr.h"
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

class CBaseDo;
class CVantilView;
class QComboBox;

class CFindObjectDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4570;
    static constexpr int kFindWhat = 4645;
    static constexpr int kLookIn = 4646;
    static constexpr int kMatchCase = 4647;
    static constexpr int kSearchUp = 4648;
    static constexpr int kWholeWord = 4649;
    enum LookIn { CurrentLayer = 0, CurrentPage = 1, WholeDocument = 2 };

    CFindObjectDialog();

    // The main window's dialog: made on first use, then shown again, in front, with its text selected.
    static CFindObjectDialog& Show();
    // The dialog once made; null before.
    static CFindObjectDialog* GetInstance();
    // Closes the window and forgets the dialog (the main window going).
    static void Destroy();

    void FocusFindField();
    // Fills "Look In:" again for the active project, keeping the entry chosen.
    void RefreshLookIn();

    // Find Next: selects the next match in the active view; false (and says so) when there is none.
    void OnOK() override;
    // Close hides the dialog.
    void OnCancel() override;

    QString m_search;
    int m_matchCase = 0;
    int m_searchUp = 0;
    int m_wholeWord = 0;
    int m_lookIn = CurrentLayer;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    QComboBox* lookInList() const;
    void enableFindNext();
    static void selectFound(CVantilView& view, const CPtr<CBaseDo>& object);
};
