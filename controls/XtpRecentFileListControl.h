#pragma once
// XtpRecentFileListControl: the File menu's recent projects (commands 57616 upwards). It shows the entries of the
// application's recent-file list, as many as the preference "Recent Files On Menu" asks for and never more than
// sixteen, a project in the current folder by its file name alone. The menu bar asks it afresh each time the
// File menu opens; with no entry to show, nothing stands in the menu.
#include "platform/ui/MenuBar.h"

#include <vector>

class XtpRecentFileListControl : public IRecentFileMenu {
public:
    // As many entries as there are recent-file commands.
    static constexpr int kMostShown = CRecentFileList::kMaxSize;

    XtpRecentFileListControl() = default;
    ~XtpRecentFileListControl() override;
    XtpRecentFileListControl(const XtpRecentFileListControl&) = delete;
    XtpRecentFileListControl& operator=(const XtpRecentFileListControl&) = delete;

    // The entries to show now, in the list's order.
    std::vector<CRecentFileList::MenuEntry> OnCalcDynamicSize() const;
    std::vector<CRecentFileList::MenuEntry> GetRecentMenuEntries() const override { return OnCalcDynamicSize(); }
    // The application's recent-file list; null when there is none.
    virtual const CRecentFileList* GetRecentFileList() const;
};
