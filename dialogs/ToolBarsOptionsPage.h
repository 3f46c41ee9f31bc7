#pragma once
// ToolBarsOptionsPage: the Toolbars page of the Options dialog. It lists the main window's tool bars with a check
// for each one shown; the user shows and hides them, makes new bars, renames and deletes the bars he made and
// resets the built-in ones, switches the buttons' tips (and the shortcut keys in them) and chooses when the
// Documents bar shows. The bars change at once; Cancel of the dialog puts the bars, the tip switches and the
// Documents bar choice back as they were when the dialog opened (with what the Customize page did to them).
#include "dialogs/OptionsManagerPage.h"
#include "platform/ui/CheckListBox.h"

#include <QByteArray>

class CXTPCommandBars;
class CXTPToolBar;

class ToolBarsOptionsPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7123;
    static constexpr int kListId = 3149;
    static constexpr int kNameId = 5200;
    static constexpr int kNewId = 3035;
    static constexpr int kDeleteId = 3037;
    static constexpr int kResetId = 3150;
    static constexpr int kResetAllId = 5201;
    static constexpr int kHideDocumentsId = 5202;
    static constexpr int kAutoDocumentsId = 5203;
    static constexpr int kShowDocumentsId = 5204;
    static constexpr int kTooltipsId = 3082;
    static constexpr int kTooltipKeysId = 5199;
    // Sent to the bars' site: a tool bar was added (lParam the bar), a tool bar is about to go (lParam the bar).
    static constexpr UINT kBarAddedMessage = 10341;
    static constexpr UINT kBarRemovingMessage = 10342;

    ToolBarsOptionsPage(CVantilDoc* document, OptionsManager* dialog);

    // The bars' state as the dialog opened.
    void LoadValues() override;
    void OnCancel() override;

    // The Documents bar choice (0 always hide, 1 show with several projects, 2 always show): the preference
    // ("Show automatically" for a stored value out of range); with the page's window, into the radios and back.
    virtual void LoadDocumentsBarChoice();
    int GetDocumentsBarChoice() const { return m_documentsChoice; }

    // The list's entries again, from the bars.
    void FillList();
    // The bar of the selected entry; null when none is selected or it names no bar.
    CXTPToolBar* GetSelectedBar() const;
    // The buttons' work, also for tests.
    void NewToolbar();
    void DeleteSelected();
    void ResetSelected();
    void ResetAll();
    // The name field's text becomes the title of the selected bar the user made (an empty text changes nothing).
    void RenameSelected();

protected:
    BOOL OnInitDialog() override;

private:
    void updateControls();
    void entryChecked(int index, bool checked);
    void documentsChoiceClicked();
    void storeDocumentsChoice(int choice);
    int checkedDocumentsRadio() const;

    CCheckListBox m_list;
    int m_selected = -1;
    int m_documentsChoice = 1;
    // What Cancel puts back.
    QByteArray m_openingState;
    int m_openingDocumentsChoice = 1;
};
