#pragma once
// CHistory: the application's list of recently used project files, shown on the File menu and kept in the user's
// settings. The platform's recent-file list with what the application needs besides: finding and removing an
// entry by its file, and opening an entry that drops it when the file no longer opens.
#include "platform/common/RecentFileList.h"

#include <QString>

#include <functional>
#include <optional>

class CHistory : public CRecentFileList {
public:
    using CRecentFileList::CRecentFileList;

    // The slot of the first entry for the same file as path (links resolved, letter case counting); none when
    // the file is not listed.
    std::optional<int> FindFile(const QString& path) const;
    // Removes the entry for the same file as path; false (and nothing changes) when it is not listed.
    bool RemoveFile(const QString& path);

    // Opens the entry in a slot with open, which reports its own failure to the user; when it fails, the entry
    // is removed, so that a file that is gone or unreadable leaves the list once chosen. An unused slot does
    // nothing; an index out of range fails the internal check. True when the file opened.
    bool OpenEntry(int index, const std::function<bool(const QString& path)>& open);
};
