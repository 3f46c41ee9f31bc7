#pragma once
// CPropertySheet and CPropertyPage: a dialog of tabbed pages with one OK and Cancel for all. Each page is a
// dialog of its own template, made as a hidden child of the sheet when the sheet runs; its template's caption
// names its tab. Leaving a page checks it (OnKillActive: its data exchange); OK checks the page shown, then gives
// every page its OnOK in the order they were added, and ends the sheet. Pages are not owned by the sheet and must
// outlive its DoModal.
#include "platform/ui/Dialog.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <vector>

class CPropertySheet;
class QTabBar;

constexpr DWORD PSH_NOAPPLYNOW = 0x80;
constexpr DWORD PSH_HASHELP = 0x200;
constexpr DWORD PSP_HASHELP = 0x20;

class CPropertyPage : public OCBaseDialog {
public:
    explicit CPropertyPage(UINT templateId);

    // The page is about to show; FALSE keeps the page shown before.
    virtual BOOL OnSetActive() { return TRUE; }
    // The page is about to be left or OK was pressed; FALSE (a failed check) keeps it.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    // The sheet's OK and Cancel; a page ends nothing itself.
    void OnOK() override {}
    void OnCancel() override {}

    // The sheet the page was added to; null before.
    CPropertySheet* GetSheet() const { return m_sheet; }
    // The tab's text: the template's caption.
    QString GetCaption() const;

    struct {
        DWORD dwFlags = 0;
    } m_psp;

private:
    friend class CPropertySheet;
    BOOL createIn(CPropertySheet& sheet);

    CPropertySheet* m_sheet = nullptr;
};

class CPropertySheet : public CDialog {
public:
    static constexpr int kTabId = 12320;
    static constexpr int kHelpId = IDHELP;

    CPropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    // The page shown: while the sheet runs the tab's page, before it the page it will open at.
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Shows the page (before DoModal: opens at it); FALSE when the index is outside or a page refused.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    QString GetCaption() const { return m_caption; }
    // Before DoModal.
    void SetCaption(const QString& caption) { m_caption = caption; }

    // The checks of the page shown pass, then every page takes OnOK and the sheet ends with IDOK.
    void OnOK() override;
    void OnCancel() override;
    // The Help button and F1: the help of the page shown (its template's DialogHelpContext).
    void OnHelp() override;
    // The pages' windows go with the sheet's.
    BOOL DestroyWindow() override;

    struct {
        DWORD dwFlags = 0;
    } m_psh;

protected:
    bool BuildWindow(QDialog& window) override;
    BOOL OnInitDialog() override;

private:
    void layOut();
    void tabChanged(int index);

    QString m_caption;
    std::vector<CPropertyPage*> m_pages;
    QTabBar* m_tabs = nullptr;
    int m_active = 0;
    bool m_switching = false;
};

// The program's sheets and pages.
class OCBasePropertyPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
};

class OCBasePropertySheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
};
