/*
 * Fills a list widget from three sources, lets the user change the rows marked editable, and
 * writes those rows back on OK. The widget itself is the working copy: text and editable mark live
 * in its items, and nothing reaches the settings until OnOK finds the modified flag set. Folders
 * picked by the user pass through BrowseForLocation, which judges a folder by the type of its file
 * system.
 */
#include "dialogs/AssetPackLocationOptionsPage.h"

#include "assets/AssetPackManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

#include <sys/statfs.h>

namespace {

constexpr unsigned kChooseLocationTitle = 3218;
constexpr unsigned kWholeDriveQuestion = 3219;
// Item data under this role says whether the row belongs to the user's own list; Edit, Delete and
// saving go by it.
constexpr int kEditableRole = Qt::UserRole + 1;

// File systems whose folders the page never lists or offers.
constexpr long kNetworkFileSystems[] = {0x6969 /* NFS */, 0x517B /* SMB */, static_cast<long>(0xFF534D42) /* CIFS */,
                                        static_cast<long>(0xFE534D42) /* SMB2 */, 0x564C /* NCP */,
                                        0x5346414F /* AFS */, 0x73757245 /* Coda */, 0x01021997 /* 9P */,
                                        0x65735546 /* FUSE */};
constexpr long kOpticalOrMemoryFileSystems[] = {0x9660 /* ISO 9660 */, 0x15013346 /* UDF */,
                                                0x01021994 /* tmpfs */, static_cast<long>(0x858458F6) /* ramfs */};

// Empty when the system cannot examine the path, for instance because it does not exist. The
// callers read that differently: IsNetworkPath answers no, so a stored folder that is absent at
// the moment can still be listed, while IsLocalDiskFolder refuses it.
std::optional<long> FileSystemType(const QString& path)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return static_cast<long>(info.f_type);
}

template <size_t N>
bool TypeIn(long type, const long (&types)[N])
{
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

QString WithoutTrailingSeparator(QString path)
{
    // Stops at one character so that the root "/" survives; "/srv/packs//" becomes "/srv/packs".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

// One chooser for the whole process, empty until SetChooser fills it.
BrowseForLocation::Chooser& LocationChooser()
{
    static BrowseForLocation::Chooser chooser;
    return chooser;
}

} // namespace

// ---- BrowseForLocation ----

BrowseForLocation::Chooser BrowseForLocation::SetChooser(Chooser chooser)
{
    // The former chooser comes back, so a caller can put it in place again afterwards.
    return std::exchange(LocationChooser(), std::move(chooser));
}

bool BrowseForLocation::IsNetworkPath(const QString& path)
{
    // Paths in the form of a network share are recognised by their spelling alone, before the file
    // system is asked.
    if (path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\")))
        return true;
    const std::optional<long> type = FileSystemType(path);
    return type && TypeIn(*type, kNetworkFileSystems);
}

bool BrowseForLocation::IsLocalDiskFolder(const QString& path)
{
    if (!QFileInfo(path).isDir() || IsNetworkPath(path))
        return false;
    const std::optional<long> type = FileSystemType(path);
    return type && !TypeIn(*type, kOpticalOrMemoryFileSystems);
}

// Compares the root of the volume holding the path with the path itself, both with links resolved.
// With a disk mounted at /mnt/data, that folder is a root and /mnt/data/packs is not; a link to
// /mnt/data counts as the root too.
bool BrowseForLocation::IsDriveRoot(const QString& path)
{
    const QStorageInfo volume(path);
    return volume.isValid() && QDir(volume.rootPath()).canonicalPath() == QDir(path).canonicalPath();
}

QString BrowseForLocation::Choose(QWidget* parent, const QString& title, const QString& initial)
{
    const QString chosen = LocationChooser() ? LocationChooser()(initial)
                                             : QFileDialog::getExistingDirectory(parent, title, initial);
    // The check applies to both ways of choosing. A refused folder gives the same empty string as
    // a cancelled dialog, so callers cannot tell the two apart and no message is shown here.
    if (chosen.isEmpty() || !IsLocalDiskFolder(chosen))
        return {};
    return WithoutTrailingSeparator(chosen);
}

// ---- The page ----

CAssetPackLocationOptionsPage::CAssetPackLocationOptionsPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

// Adds to the list without clearing it, and leaves it unchanged when the store or the key is
// missing.
void CAssetPackLocationOptionsPage::ReadLocations(int kind, QStringList& list)
{
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(kind);
    const QString key = QString::fromLatin1(kLocationsKey);
    QStringList subKeys;
    if (!registry || !registry->GetKeyList(key, subKeys))
        return;
    for (const QString& subKey : subKeys) {
        QString location;
        registry->Get(QStringLiteral("%1\\%2").arg(key, subKey), QStringLiteral("Location"), location);
        // Trimmed before the comparison, so that "/a/" and "/a" count as one folder.
        location = WithoutTrailingSeparator(location);
        if (!location.isEmpty() && !list.contains(location))
            list.push_back(location);
    }
}

BOOL CAssetPackLocationOptionsPage::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    auto* list = Control<QListWidget>(kListId);
    if (!list)
        return TRUE;
    list->clear();
    // Empty, relative or network folders from the settings never enter the list.
    const QString userFolder = WithoutTrailingSeparator(AssetPackManager::GetUserPackFolder());
    if (!userFolder.isEmpty())
        AddEntry(userFolder, false);
    // The order of the sources decides the rights: a folder named in several of them appears once,
    // in the row of the first, so one that is already listed as fixed does not become editable
    // through the user's own list.
    QStringList fixed;
    ReadLocations(OCAppRegistry::kSharedInstallValues, fixed);
    QStringList own;
    ReadLocations(OCAppRegistry::kSharedUserValues, own);
    for (const QString& folder : fixed) {
        if (!GetEntries().contains(folder))
            AddEntry(folder, false);
    }
    for (const QString& folder : own) {
        if (!GetEntries().contains(folder))
            AddEntry(folder, true);
    }
    // The list's window is the context of these connections, so Qt drops them when it is
    // destroyed. The handlers capture this page, which must live as long as they do.
    QWidget* window = list->window();
    const auto onClick = [this, window](int id, void (CAssetPackLocationOptionsPage::*handler)()) {
        if (auto* button = Control<QAbstractButton>(id))
            QObject::connect(button, &QAbstractButton::clicked, window, [this, handler] { (this->*handler)(); });
    };
    onClick(kAddId, &CAssetPackLocationOptionsPage::OnAdd);
    onClick(kEditId, &CAssetPackLocationOptionsPage::OnEdit);
    onClick(kDeleteId, &CAssetPackLocationOptionsPage::OnDelete);
    QObject::connect(list, &QListWidget::itemDoubleClicked, window, [this] { OnEdit(); });
    QObject::connect(list, &QListWidget::itemSelectionChanged, window, [this] { UpdateButtons(); });
    UpdateButtons();
    return TRUE;
}

// Relative paths are refused as well. The row number lets a caller tell a real addition from a
// refusal.
int CAssetPackLocationOptionsPage::AddEntry(const QString& path, bool editable)
{
    auto* list = Control<QListWidget>(kListId);
    if (!list || path.isEmpty() || QDir::isRelativePath(path) || BrowseForLocation::IsNetworkPath(path))
        return -1;
    // Constructing the item with the list as parent appends it and makes the list its owner.
    auto* item = new QListWidgetItem(path, list);
    item->setData(kEditableRole, editable);
    return list->row(item);
}

QStringList CAssetPackLocationOptionsPage::GetEntries() const
{
    QStringList entries;
    if (const auto* list = Control<QListWidget>(kListId)) {
        for (int i = 0; i < list->count(); ++i)
            entries.push_back(list->item(i)->text());
    }
    return entries;
}

// Runs over the rows in the same order as GetEntries; SaveLocations pairs the two results by
// index.
std::vector<bool> CAssetPackLocationOptionsPage::GetEditable() const
{
    std::vector<bool> editable;
    if (const auto* list = Control<QListWidget>(kListId)) {
        for (int i = 0; i < list->count(); ++i)
            editable.push_back(list->item(i)->data(kEditableRole).toBool());
    }
    return editable;
}

void CAssetPackLocationOptionsPage::UpdateButtons()
{
    const auto* list = Control<QListWidget>(kListId);
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // An item can be current without being selected, so both are asked before the buttons are
    // enabled.
    const bool editable = item && item->isSelected() && item->data(kEditableRole).toBool();
    for (const int id : {kEditId, kDeleteId}) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(editable);
    }
}

bool CAssetPackLocationOptionsPage::ConfirmLocation(const QString& path)
{
    if (!BrowseForLocation::IsDriveRoot(path))
        return true;
    // The text is expanded before the path goes in, so the path itself is never subject to the
    // expansion.
    QString question = OCVersionString::Expand(LoadResString(kWholeDriveQuestion));
    question.replace(QStringLiteral("%s"), path);
    return OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CAssetPackLocationOptionsPage::OnAdd()
{
    const QString folder = BrowseForLocation::Choose(GetDialogWindow(), LoadResString(kChooseLocationTitle), QString());
    if (folder.isEmpty() || !ConfirmLocation(folder))
        return;
    // Only a folder that really entered the list marks the page as modified.
    if (AddEntry(folder, true) >= 0)
        m_modified = true;
    UpdateButtons();
}

void CAssetPackLocationOptionsPage::OnEdit()
{
    auto* list = Control<QListWidget>(kListId);
    QListWidgetItem* item = list ? list->currentItem() : nullptr;
    // A double click comes here for any row, whatever the state of the Edit button, so the
    // editable mark is checked again.
    if (!item || !item->isSelected() || !item->data(kEditableRole).toBool())
        return;
    const QString folder =
        BrowseForLocation::Choose(GetDialogWindow(), LoadResString(kChooseLocationTitle), item->text());
    if (folder.isEmpty() || BrowseForLocation::IsNetworkPath(folder) || !ConfirmLocation(folder))
        return;
    // Only the text changes; the item keeps its editable mark and is therefore saved like before.
    item->setText(folder);
    list->setCurrentItem(item);
    m_modified = true;
}

void CAssetPackLocationOptionsPage::OnDelete()
{
    auto* list = Control<QListWidget>(kListId);
    QListWidgetItem* item = list ? list->currentItem() : nullptr;
    if (!item || !item->isSelected() || !item->data(kEditableRole).toBool())
        return;
    const int row = list->row(item);
    // takeItem hands the item over to the caller, which has to delete it.
    delete list->takeItem(row);
    // The count is already the lower one. Of rows 0 to 4, deleting row 3 selects the former row 4,
    // which has moved up; deleting row 4 leaves nothing selected.
    if (row < list->count())
        list->setCurrentRow(row);
    else
        list->setCurrentItem(nullptr);
    m_modified = true;
    UpdateButtons();
}

void CAssetPackLocationOptionsPage::SaveLocations()
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kSharedUserValues);
    if (!registry)
        return;
    const QString key = QString::fromLatin1(kLocationsKey);
    // The whole key goes first: otherwise, after a list of three shrinks to two, the old sub-key 3
    // would remain and be read again as a folder.
    registry->DeleteKey(key);
    const QStringList entries = GetEntries();
    const std::vector<bool> editable = GetEditable();
    int number = 0;
    for (int i = 0; i < entries.size(); ++i) {
        // The number rises only for editable rows, so with two fixed rows ahead, rows 2 and 3 are
        // written as sub-keys 1 and 2.
        if (editable[static_cast<size_t>(i)])
            registry->Set(QStringLiteral("%1\\%2").arg(key).arg(++number), QStringLiteral("Location"), entries[i]);
    }
}

void CAssetPackLocationOptionsPage::OnOK()
{
    OptionsManagerPage::OnOK();
    if (!m_modified)
        return;
    // The settings are written before the packs are refreshed. Clearing the flag afterwards makes
    // a second OnOK without new edits do nothing.
    SaveLocations();
    AssetPackManager::GetInstance().Refresh(false);
    m_modified = false;
}
