#pragma once
// CAssetPackLocationOptionsPage: "Bravane Locations" of the Options dialog, the folders packs are loaded from.
// The user's own pack folder and the installation's folders are listed fixed; the user's list is edited with
// Add, Edit and Delete, and written back (with the packs loaded again) only when it changed and Options is
// confirmed.
#include "dialogs/OptionsManagerPage.h"

#include <QString>
#include <QStringList>

#include <functional>

class CAssetPackLocationOptionsPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7148;
    static constexpr int kListId = 5234;
    static constexpr int kAddId = 5229;
    static constexpr int kEditId = 5230;
    static constexpr int kDeleteId = 5233;
    // Where the lists live in the settings: one numbered sub-key per folder, value "Location".
    static constexpr const char* kLocationsKey = "Mivora\\Bravanes";

    CAssetPackLocationOptionsPage(CVantilDoc* document, OptionsManager* dialog);

    void OnOK() override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    bool IsModified() const { return m_modified; }
    // The entries as listed, and whether each may be edited.
    QStringList GetEntries() const;
    std::vector<bool> GetEditable() const;

    // The folders of a settings store's list (kind of OCAppRegistry), without trailing separators, each once.
    static void ReadLocations(int kind, QStringList& list);

protected:
    BOOL OnInitDialog() override;

private:
    // Appends the folder; -1 when it is empty or on a network file system.
    int AddEntry(const QString& path, bool editable);
    void SaveLocations();
    void UpdateButtons();
    // A whole disk (a mount point) is searched through: the user confirms it.
    bool ConfirmLocation(const QString& path);

    bool m_modified = false;
};

// The folder chooser of the page: folders on local disks only (no network, optical or memory file system).
class BrowseForLocation {
public:
    // The chosen folder without a trailing separator; empty when cancelled or refused.
    static QString Choose(QWidget* parent, const QString& title, const QString& initial);
    // Tests answer in place of the person (empty: the Qt folder dialog).
    using Chooser = std::function<QString(const QString& initial)>;
    static Chooser SetChooser(Chooser chooser);

    static bool IsNetworkPath(const QString& path);
    static bool IsLocalDiskFolder(const QString& path);
    static bool IsDriveRoot(const QString& path);
};
