/*
 * Lists the packs that are not remote and moves a chosen one to the trash. FillPackList keeps two
 * arrays of pack pointers in step with the rows, deletable packs first and installed ones after,
 * and SelectedPack turns a row back into a pack through them. Deleting is refused while an open
 * project uses the pack, then needs the user's consent and a successful move to the trash before
 * the manager drops the pack and the list is built again.
 */
#include "dialogs/AssetPackManageOptionsPage.h"

#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "document/UsedAssetStore.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/WinApp.h"
#include "platform/uicore/DocTemplate.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

constexpr unsigned kPackInUseMessage = 3239;
constexpr unsigned kMoveToTrashQuestion = 12332;
constexpr int kShortPackId = 10;

// Empty means the documents of the running application are searched; a function set here replaces
// that search entirely.
std::function<std::vector<CVantilDoc*>()>& OpenProjectsSource()
{
    static std::function<std::vector<CVantilDoc*>()> source;
    return source;
}

std::function<bool(const QString&)>& TrashMover()
{
    static std::function<bool(const QString&)> mover;
    return mover;
}

std::vector<CVantilDoc*> OpenProjects()
{
    if (OpenProjectsSource())
        return OpenProjectsSource()();
    std::vector<CVantilDoc*> projects;
    const CWinApp* app = AfxGetApp();
    if (!app)
        return projects;
    for (const CDocTemplate* docTemplate : app->GetDocTemplates()) {
        // A null template gives an empty vector, and documents of other types are passed over by
        // the cast below.
        for (CDocument* document : docTemplate ? docTemplate->GetDocuments() : std::vector<CDocument*>{}) {
            if (auto* project = dynamic_cast<CVantilDoc*>(document))
                projects.push_back(project);
        }
    }
    return projects;
}

bool ProjectUsesPack(const CVantilDoc& project, const QString& packId)
{
    // Entries are matched up to and including the bar, so the pack "Fern" is not found in an entry
    // starting "Fernwood|". Letter case is ignored.
    const QString prefix = packId + QLatin1Char('|');
    // An asset kind missing from this list would not count as use of the pack.
    for (const UsedAssetKind kind : {UsedAssetKind::Letter, UsedAssetKind::Scrap, UsedAssetKind::Frame,
                                     UsedAssetKind::Material, UsedAssetKind::Background, UsedAssetKind::Layout,
                                     UsedAssetKind::Stencil, UsedAssetKind::GraphicStyle, UsedAssetKind::Palette,
                                     UsedAssetKind::Brush}) {
        for (const QString& entry : project.GetUsedAssetStore().GetEntries(kind)) {
            if (entry.startsWith(prefix, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

} // namespace

CAssetPackManageOptionsPage::CAssetPackManageOptionsPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
}

void CAssetPackManageOptionsPage::SetOpenProjects(std::function<std::vector<CVantilDoc*>()> projects)
{
    OpenProjectsSource() = std::move(projects);
}

void CAssetPackManageOptionsPage::SetTrash(std::function<bool(const QString&)> trash)
{
    TrashMover() = std::move(trash);
}

QString CAssetPackManageOptionsPage::PackLine(const AssetPack& pack)
{
    QString line = pack.GetName() + QLatin1Char('\t');
    // The size includes the first tab: a name of 9 characters gives 10 and gets a second tab, one
    // of 10 gives 11 and does not.
    if (line.size() <= kShortPackId)
        line += QLatin1Char('\t');
    return line + pack.GetPath();
}

bool CAssetPackManageOptionsPage::IsPackInUse(const QString& packId)
{
    // An empty id would otherwise search for entries that start with the bar alone.
    if (packId.isEmpty())
        return false;
    for (const CVantilDoc* project : OpenProjects()) {
        if (project && ProjectUsesPack(*project, packId))
            return true;
    }
    return false;
}

BOOL CAssetPackManageOptionsPage::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    auto* list = Control<QListWidget>(kListId);
    if (!list)
        return TRUE;
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { UpdateDeleteButton(); });
    if (auto* remove = Control<QAbstractButton>(kDeleteId))
        QObject::connect(remove, &QAbstractButton::clicked, remove, [this] { DeleteSelectedPack(); });
    FillPackList();
    return TRUE;
}

void CAssetPackManageOptionsPage::FillPackList()
{
    auto* list = Control<QListWidget>(kListId);
    if (!list)
        return;
    list->clear();
    // Both arrays are emptied together with the list, because a row number has meaning only
    // against the arrays it was filled from.
    m_deletable.clear();
    m_installed.clear();
    const AssetPackManager& manager = AssetPackManager::GetInstance();
    for (size_t i = 0; i < manager.GetPackCount(); ++i) {
        AssetPack* pack = manager.GetPackAt(i);
        if (!pack || pack->IsRemote())
            continue;
        (pack->GetUserFolderFlag() ? m_deletable : m_installed).push_back(pack);
    }
    // Rows must be added in this order; SelectedPack counts on the deletable packs coming first.
    for (const auto* packs : {&m_deletable, &m_installed}) {
        for (const AssetPack* pack : *packs)
            list->addItem(PackLine(*pack));
    }
    UpdateDeleteButton();
}

// Writes the flag only when a row is selected, so callers set it to false beforehand.
AssetPack* CAssetPackManageOptionsPage::SelectedPack(bool* deletable) const
{
    const auto* list = Control<QListWidget>(kListId);
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    const int row = item && item->isSelected() ? list->row(item) : -1;
    if (row < 0)
        return nullptr;
    const size_t index = static_cast<size_t>(row);
    if (index < m_deletable.size()) {
        *deletable = true;
        return m_deletable[index];
    }
    *deletable = false;
    // The installed packs start after the deletable ones: with two deletable packs, row 3 is
    // installed pack 1.
    return index - m_deletable.size() < m_installed.size() ? m_installed[index - m_deletable.size()] : nullptr;
}

// Without a selection the button is disabled and the note hidden; otherwise a deletable pack
// enables the button and an installed one shows the note.
void CAssetPackManageOptionsPage::UpdateDeleteButton()
{
    bool deletable = false;
    const AssetPack* pack = SelectedPack(&deletable);
    if (QWidget* remove = GetDlgItem(kDeleteId))
        remove->setEnabled(pack && deletable);
    if (QWidget* note = GetDlgItem(kUninstallNoteId))
        note->setVisible(pack && !deletable);
}

void CAssetPackManageOptionsPage::DeleteSelectedPack()
{
    bool deletable = false;
    AssetPack* pack = SelectedPack(&deletable);
    if (!OC_VERIFY(pack && deletable))
        return;
    // The pack's name serves as the id that the projects' entries begin with.
    if (IsPackInUse(pack->GetName())) {
        OCMessageBox(LoadResString(kPackInUseMessage), MB_OK | MB_ICONERROR);
        return;
    }
    const QString path = pack->GetPath();
    QString question = LoadResString(kMoveToTrashQuestion);
    // Only the last extension is dropped: "Old.Paper.pack" is shown as "Old.Paper".
    question.replace(QStringLiteral("%s"), QFileInfo(path).completeBaseName());
    if (OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The file goes to the trash first: a pack whose file stays keeps its place in the manager and the list.
    const bool moved = TrashMover() ? TrashMover()(path) : QFile::moveToTrash(path);
    if (!moved)
        return;
    auto* list = Control<QListWidget>(kListId);
    // The row is read before the list is refilled, since refilling clears it.
    const int row = list ? list->currentRow() : -1;
    // The arrays still hold this pack's pointer after the removal, so they are rebuilt at once,
    // before any row is looked up again.
    AssetPackManager::GetInstance().RemovePack(pack);
    FillPackList();
    if (list && list->count() > 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
    UpdateDeleteButton();
}
