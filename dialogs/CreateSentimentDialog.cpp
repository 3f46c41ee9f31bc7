/*
 * Runs the dialog that files a sentiment into a collection and edits the tree of categories and
 * collections. A button opens a menu through trackMenu, RunCommand dispatches the chosen id, and
 * the command works on the tree's current node and the name box. Changes to the tree's structure
 * go through SentimentSet and are followed by Populate, because the tree control does not update
 * itself from the set here. Both adding commands end in storeIn, which closes the dialog only when
 * the collection was saved; the other commands leave it open.
 */
#include "dialogs/CreateSentimentDialog.h"

#include "decor/sentiment/Sentiment.h"
#include "decor/sentiment/SentimentCollection.h"
#include "decor/sentiment/SentimentSet.h"
#include "dialogs/SentimentMessages.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/uicore/CmdUI.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

constexpr unsigned kIdsSentimentNoName = 3208;
constexpr unsigned kIdsSentimentSelectCollection = 3209;
constexpr unsigned kIdsSentimentNameExists = 3211;
constexpr unsigned kIdsSentimentNotEmptyCategory = 3212;
constexpr unsigned kIdsSentimentDeleteCategory = 3213;
constexpr unsigned kIdsSentimentDeleteCollection = 3214;
constexpr unsigned kIdsSentimentDeleteFailed = 3215;
constexpr unsigned kIdsSentimentRenameConfirm = 3216;
constexpr unsigned kIdsSentimentRenameFailed = 3217;

// Any answer other than Yes, including closing the box, counts as a refusal.
bool sentimentAskYes(const QString& text)
{
    return OCMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

CCreateSentimentDialog::CCreateSentimentDialog(const Sentiment* sentiment, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_sentiment(sentiment)
{
}

CCreateSentimentDialog::~CCreateSentimentDialog() = default;

BOOL CCreateSentimentDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // The control must be attached before it is configured and filled, and the base class call
    // above comes first so that the dialog's controls can be looked up.
    m_tree.Attach(qobject_cast<QTreeWidget*>(GetDlgItem(kTreeId)));
    m_tree.SetShowBase(true, SentimentMessages::BaseName());
    m_tree.Fill();
    if (auto* add = qobject_cast<QAbstractButton*>(GetDlgItem(kAddButton)))
        QObject::connect(add, &QAbstractButton::clicked, add, [this] { OnAddMenu(); });
    if (auto* manage = qobject_cast<QAbstractButton*>(GetDlgItem(kManageButton)))
        QObject::connect(manage, &QAbstractButton::clicked, manage, [this] { OnManageMenu(); });
    return TRUE;
}

// The range covers every id from 3022 to 3026, so the menu commands have to stay consecutive; a
// command numbered outside it would not reach OnUpdateMenuCommand.
BEGIN_MESSAGE_MAP(CCreateSentimentDialog, OCBaseDialog)
    ON_UPDATE_COMMAND_UI_RANGE(CCreateSentimentDialog::kAddNew, CCreateSentimentDialog::kRename,
                               &CCreateSentimentDialog::OnUpdateMenuCommand)
END_MESSAGE_MAP()

void CCreateSentimentDialog::OnUpdateMenuCommand(CCmdUI* ui)
{
    // Adding to an existing collection stays enabled whatever is selected, since AddToExisting
    // explains by message what it needs. Delete and Rename return silently on an unsuitable node,
    // so they are greyed instead.
    if (ui->m_nID != kDelete && ui->m_nID != kRename) {
        ui->Enable(TRUE);
        return;
    }
    const OCConfigurableCollectionNode* node = m_tree.GetSelectedNode();
    ui->Enable(node && !node->IsFixed());
}

// TPM_RETURNCMD makes the call return the chosen id instead of posting a command. Zero means the
// menu was dismissed, or that the menu or window was not available, and the callers then run
// nothing.
UINT CCreateSentimentDialog::trackMenu(const char* name)
{
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QString::fromLatin1(name));
    QDialog* window = GetDialogWindow();
    if (!OC_VERIFY(menu) || !window)
        return 0;
    const QPoint at = window->mapToGlobal(window->rect().bottomLeft());
    return menu->TrackPopupMenu(TPM_RETURNCMD, at.x(), at.y(), this);
}

void CCreateSentimentDialog::OnAddMenu()
{
    if (const UINT chosen = trackMenu("PopupMenu_AddSentiment"))
        RunCommand(chosen);
}

void CCreateSentimentDialog::OnManageMenu()
{
    if (const UINT chosen = trackMenu("PopupMenu_ManageSentiment"))
        RunCommand(chosen);
}

// False stands for an unknown id as well as for a command that was refused, cancelled or failed.
// The commands check their own preconditions, because a direct call bypasses the greying of the
// menu items.
bool CCreateSentimentDialog::RunCommand(UINT id)
{
    switch (id) {
    case kAddNew:
        return AddNew();
    case kAddToExisting:
        return AddToExisting();
    case kCreateCategory:
        return CreateCategory();
    case kDelete:
        return DeleteSelected();
    case kRename:
        return RenameSelected();
    default:
        return false;
    }
}

QString CCreateSentimentDialog::enteredName()
{
    return GetDlgItemText(kNameId).trimmed();
}

// An empty result means the user has already been told why, so callers just return. The name is
// trimmed first: "  Birthday " becomes "Birthday", and a name of blanks alone is treated as
// missing.
QString CCreateSentimentDialog::acceptedName()
{
    const QString name = enteredName();
    if (name.isEmpty()) {
        refuseName(kIdsSentimentNoName);
        return QString();
    }
    if (!OCConfigurableSet::IsValidName(name)) {
        OCMessageBox(SentimentMessages::BadName(name));
        return QString();
    }
    return name;
}

void CCreateSentimentDialog::refuseName(unsigned stringId)
{
    OCMessageBox(LoadResString(stringId));
    if (QWidget* edit = GetDlgItem(kNameId))
        edit->setFocus();
}

// Adds the sentiment to the node's collection, saves it and closes the dialog with result, which
// tells the caller of DoModal which command stored it. A node without a sentiment collection, or a
// dialog without a sentiment, gives false with no message.
bool CCreateSentimentDialog::storeIn(OCConfigurableCollectionNode* node, UINT result)
{
    auto* collection = node ? dynamic_cast<SentimentCollection*>(node->GetCollection().get()) : nullptr;
    if (!collection || !m_sentiment)
        return false;
    // The rollback below removes the last entry, so it relies on Add appending at the end.
    collection->Add(*m_sentiment);
    if (!collection->Save()) {
        // Nothing is kept that the file does not hold.
        collection->RemoveAt(collection->GetCount() - 1);
        OCMessageBox(SentimentMessages::SaveFailed());
        return false;
    }
    // From now on the collection holds what its file holds, not the document's own objects, which go with
    // their document.
    collection->Load();
    EndDialog(int(result));
    return true;
}

bool CCreateSentimentDialog::AddNew()
{
    const QString name = acceptedName();
    if (name.isEmpty())
        return false;
    OCConfigurableCollectionNode* category = m_tree.GetCategoryForCurrent();
    if (!category) {
        OCMessageBox(SentimentMessages::SaveFailed());
        return false;
    }
    bool exists = false;
    OCConfigurableCollectionNode* node = SentimentSet::Instance().AddCollection(category, name, exists);
    // The clash is tested before the null node because it has its own message and puts the user
    // back in the name box; the general save message is for the remaining failures.
    if (exists) {
        refuseName(kIdsSentimentNameExists);
        return false;
    }
    if (!node) {
        OCMessageBox(SentimentMessages::SaveFailed());
        return false;
    }
    if (storeIn(node, kAddNew))
        return true;
    // The set was already asked to create the collection before storing failed, so the tree is
    // filled again to show what the set now holds.
    m_tree.Populate();
    return false;
}

bool CCreateSentimentDialog::AddToExisting()
{
    OCConfigurableCollectionNode* node = m_tree.GetSelectedNode();
    if (!node || !node->IsCollection()) {
        OCMessageBox(LoadResString(kIdsSentimentSelectCollection));
        return false;
    }
    // Loading first matters because storeIn saves the collection as a whole. A successful Load is
    // not enough: with even one skipped entry, the save would write a collection that lacks it.
    const CPtr<OCConfigurableCollection> collection = node->GetCollection();
    // A collection that cannot be read whole is never written over.
    if (!collection || !collection->Load() || collection->GetSkippedCount() > 0) {
        OCMessageBox(SentimentMessages::Unreadable());
        return false;
    }
    return storeIn(node, kAddToExisting);
}

bool CCreateSentimentDialog::CreateCategory()
{
    const QString name = acceptedName();
    if (name.isEmpty())
        return false;
    OCConfigurableCollectionNode* category = m_tree.GetCategoryForCurrent();
    bool exists = false;
    // Without a category to create under, node stays null and exists stays false, so this case
    // ends in the save message.
    OCConfigurableCollectionNode* node =
        category ? SentimentSet::Instance().AddCategory(category, name, exists) : nullptr;
    if (exists) {
        refuseName(kIdsSentimentNameExists);
        return false;
    }
    if (!node) {
        OCMessageBox(SentimentMessages::SaveFailed());
        return false;
    }
    // The new node has no row until the tree is filled again, so selecting it must come second.
    m_tree.Populate();
    m_tree.SelectNode(node);
    return true;
}

bool CCreateSentimentDialog::DeleteSelected()
{
    OCConfigurableCollectionNode* node = m_tree.GetSelectedNode();
    if (!node || node->IsFixed())
        return false;
    // A category must be emptied before it can go; this is settled before the question, so the
    // user never confirms a deletion that would then be refused.
    if (node->IsCategory() && node->HasChildren()) {
        OCMessageBox(LoadResString(kIdsSentimentNotEmptyCategory));
        return false;
    }
    const unsigned question = node->IsCategory() ? kIdsSentimentDeleteCategory : kIdsSentimentDeleteCollection;
    if (!sentimentAskYes(SentimentMessages::Format(question, {node->GetDisplayName()})))
        return false;
    // The path is copied beforehand because the failure message needs it and the node should not
    // be consulted once deletion has been attempted.
    const QString path = node->GetPath();
    if (!SentimentSet::Instance().DeleteNode(node)) {
        OCMessageBox(SentimentMessages::Format(kIdsSentimentDeleteFailed, {path}));
        return false;
    }
    m_tree.Populate();
    return true;
}

bool CCreateSentimentDialog::RenameSelected()
{
    OCConfigurableCollectionNode* node = m_tree.GetSelectedNode();
    if (!node || node->IsFixed())
        return false;
    // The new name comes from the same box that names new collections and categories, and passes
    // the same checks.
    const QString name = acceptedName();
    if (name.isEmpty())
        return false;
    if (!sentimentAskYes(SentimentMessages::Format(kIdsSentimentRenameConfirm, {node->GetDisplayName(), name})))
        return false;
    // Taken before the rename so that a failure message names the path the entry had when the
    // attempt began.
    const QString path = node->GetPath();
    bool exists = false;
    if (SentimentSet::Instance().RenameNode(node, name, exists)) {
        m_tree.Populate();
        m_tree.SelectNode(node);
        return true;
    }
    if (exists)
        refuseName(kIdsSentimentNameExists);
    else
        OCMessageBox(SentimentMessages::Format(kIdsSentimentRenameFailed, {path}));
    return false;
}
