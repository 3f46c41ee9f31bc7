#pragma once
// CCreateSentimentDialog: keeps a sentiment made from the selection in a new or an existing collection of the
// sentiment set, and manages the set's categories and collections (create a category, delete, rename). Every
// change is written at once; a message says what went wrong and the dialog stays open.
#include "dialogs/SentimentTreeCtrl.h"
#include "platform/ui/Dialog.h"

class CCmdUI;
class Sentiment;

class CCreateSentimentDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7147;
    static constexpr int kTreeId = 4718;
    static constexpr int kNameId = 5241;
    static constexpr int kAddButton = 5229;
    static constexpr int kManageButton = 3;
    // The commands of the Add and Manage menus; DoModal ends with kAddNew or kAddToExisting once stored.
    static constexpr UINT kAddNew = 3022;
    static constexpr UINT kAddToExisting = 3023;
    static constexpr UINT kCreateCategory = 3024;
    static constexpr UINT kDelete = 3025;
    static constexpr UINT kRename = 3026;

    // sentiment is not owned and must outlive the dialog.
    CCreateSentimentDialog(const Sentiment* sentiment, QWidget* parent);
    ~CCreateSentimentDialog() override;

    CSentimentTreeCtrl& GetTree() { return m_tree; }
    // The Add and Manage buttons: their menu opens under the dialog and runs the chosen command.
    void OnAddMenu();
    void OnManageMenu();
    // The menu commands (scripts and tests run them as a choice in the menu does).
    bool RunCommand(UINT id);
    bool AddNew();
    bool AddToExisting();
    bool CreateCategory();
    bool DeleteSelected();
    bool RenameSelected();

protected:
    BOOL OnInitDialog() override;
    // The menus' items: Delete and Rename only for an entry the user may change.
    void OnUpdateMenuCommand(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    UINT trackMenu(const char* name);
    QString enteredName();
    // The entered name when it may become a file name; empty, after telling the user why, when it may not.
    QString acceptedName();
    // Shows the message and puts the focus on the name box.
    void refuseName(unsigned stringId);
    bool storeIn(OCConfigurableCollectionNode* node, UINT result);

    const Sentiment* m_sentiment;   // not owned
    CSentimentTreeCtrl m_tree;
};
