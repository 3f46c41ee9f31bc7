#pragma once
// The recently used files, most recent first, as a fixed number of slots (unused slots are empty and always
// follow the used ones). The list lives in a key of the user's settings as numbered values and is shown on a
// menu as commands 57616 upwards. User-interface thread only.
//
// Two names are the same entry when they name the same file: links and "." or ".." are resolved and letter case
// counts, since two names that differ only in case are two files here.
#include <QString>

#include <vector>

class CRecentFileList {
public:
    // The command of the first slot; slot i is command kFirstCommandId + i.
    static constexpr unsigned kFirstCommandId = 57616;
    // As many slots as there are commands for them.
    static constexpr int kMaxSize = 16;

    // Create: start is added to the numbers the menu shows (0: the first entry is "1"); section is the settings
    // key and entryFormat the value names with one "%d" for the number, counted from 1 ("File%d": File1, File2
    // ...); size is the number of slots (clamped to 0..kMaxSize); maxDisplayLength the longest display name.
    // Starts empty: ReadList fills it.
    CRecentFileList(int start, const QString& section, const QString& entryFormat, int size,
                    int maxDisplayLength = 30);
    virtual ~CRecentFileList();
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;

    // Inspect: the number of slots, and the full path in a slot ("" when unused or out of range).
    int GetSize() const { return static_cast<int>(m_names.size()); }
    const QString& operator[](int index) const;
    QString GetSection() const { return m_section; }

    // Edit: Add puts the file first, as an absolute path; an entry for the same file moves up instead of
    // appearing twice, and on a full list the oldest entry drops off. An empty path is ignored.
    virtual void Add(const QString& path);
    // Removes the entry in that slot; the later ones move up. An index out of range fails the internal check.
    virtual void Remove(int index);

    // Settings: ReadList replaces the entries by the stored ones, keeping only absolute paths and the first of
    // each file; WriteList replaces the stored values by the current entries, numbered from 1.
    virtual void ReadList();
    virtual void WriteList() const;

    // The name to show for a slot: the path, without its folder when that is currentFolder, shortened to the
    // display length by leaving out folders after the root ("/.../cards/birthday.mivo"), or the file name alone
    // when even that is too long (nothing at all unless atLeastName). False for an unused slot.
    virtual bool GetDisplayName(QString& name, int index, const QString& currentFolder = QString(),
                                bool atLeastName = true) const;

    // A menu item for an entry: its command and its text, the number with its mnemonic and the display name.
    struct MenuEntry {
        unsigned commandId = 0;
        QString text;
        friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
    };
    // The menu items of the used slots, in order; none for an empty list.
    std::vector<MenuEntry> GetMenuEntries(const QString& currentFolder = QString()) const;

protected:
    // Whether an entry names the same file as path.
    static bool IsSameFile(const QString& entry, const QString& path);

private:
    QString entryName(int number) const;

    const int m_start;
    const QString m_section;
    const QString m_entryFormat;
    const int m_maxDisplayLength;
    std::vector<QString> m_names;
};
