#pragma once
// OUIPageDlg: a page of a dialog that shows one page at a time beside a tree of pages. A page is a dialog of its
// own template made as a hidden child window of the dialog that holds it; its template's caption gives its title
// and description ("Title\nDescription"; without "\n" both are the whole caption). OK and Cancel belong to the
// dialog around it: a page's OnOK and OnCancel end nothing.
#include "platform/ui/Dialog.h"
#include "platform/ui/TreeCtrl.h"

#include <QString>

class QRect;

class OUIPageDlg : public OCBaseDialog {
public:
    explicit OUIPageDlg(UINT templateId, QWidget* parent = nullptr);

    virtual UINT GetID() const { return m_id; }
    virtual void SetID(UINT id) { m_id = id; }
    virtual void SetTreeItem(HTREEITEM item) { m_treeItem = item; }
    virtual HTREEITEM GetTreeItem() const { return m_treeItem; }
    virtual void SetParentTreePage(OUIPageDlg* page) { m_parentPage = page; }
    virtual OUIPageDlg* GetParentTreePage() const { return m_parentPage; }
    // The page is about to show / to be left; FALSE keeps the tree where it is.
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }
    virtual BOOL OnApply() { return TRUE; }
    void OnHelp() override {}
    virtual QString GetTitle() const { return m_title; }
    virtual QString GetDescription() const { return m_description; }
    virtual void SetModified(bool modified = true) { m_modified = modified; }
    virtual bool IsModified() const { return m_modified; }

    // Makes the page's window, hidden, inside parent at rect (parent's client coordinates); FALSE when its
    // template is missing.
    BOOL CreatePage(CWnd* parent, const QRect& rect);
    void OnOK() override {}
    void OnCancel() override {}

    // The caption of template id split at its first "\n" into (title, description).
    static std::pair<QString, QString> SplitCaption(const QString& caption);
    static QString ReadTemplateCaption(UINT id);

private:
    UINT m_id;
    HTREEITEM m_treeItem = nullptr;
    OUIPageDlg* m_parentPage = nullptr;
    QString m_title;
    QString m_description;
    bool m_modified = false;
};
