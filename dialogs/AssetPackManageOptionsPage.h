#pragma once
// CAssetPackManageOptionsPage: "Manage Bravanes" of the Options dialog. It lists the installed packs, the user's
// own first; a pack of the user's folders that no open project uses is moved to the desktop's trash with Delete,
// and leaves the pack manager only once it is there. Packs the installation brought cannot be deleted here.
#include "dialogs/OptionsManagerPage.h"

#include <QString>

#include <functional>
#include <vector>

class AssetPack;
class CVantilDoc;

class CAssetPackManageOptionsPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7173;
    static constexpr int kListId = 5234;
    static constexpr int kDeleteId = 5233;
    static constexpr int kUninstallNoteId = 5324;

    CAssetPackManageOptionsPage(CVantilDoc* document, OptionsManager* dialog);

    void DeleteSelectedPack();
    // A pack's line: its id, one tab (two for an id of up to 9 characters), its file path.
    static QString PackLine(const AssetPack& pack);
    // Whether an open project holds an item of the pack.
    static bool IsPackInUse(const QString& packId);
    // Tests stand in for the open projects and for the trash.
    static void SetOpenProjects(std::function<std::vector<CVantilDoc*>()> projects);
    static void SetTrash(std::function<bool(const QString& path)> trash);

protected:
    BOOL OnInitDialog() override;

private:
    void FillPackList();
    void UpdateDeleteButton();
    AssetPack* SelectedPack(bool* deletable) const;

    std::vector<AssetPack*> m_deletable;
    std::vector<AssetPack*> m_installed;
};
