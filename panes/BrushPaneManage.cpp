// The brush pane's menus: editing, copying, adding and deleting brushes, and the library's folders.
#include "panes/BrushPane.h"

#include "assets/AssetBrush.h"
#include "assets/AssetBrushTable.h"
#include "assets/AssetType.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "commands/CmdReplaceStrokeBrush.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "dialogs/StrokeSprayBrushEditDlg.h"
#include "document/StrokeBrushManager_App.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/uicore/CmdUI.h"
#include "platform/ui/OUIMenuMgr.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

#include <cmath>

namespace {

constexpr UINT kCopyOfText = 221;
constexpr UINT kDeleteBrushQuestion = 50009;
constexpr UINT kBadFolderNameText = 2057;
constexpr UINT kDeleteFolderQuestion = 8291;
// The menus answer with their command; every entry they show is checked before they open.
constexpr UINT kPaneMenuNoNotify = 0x80;

// The run-time type chooses the editor that opens. A null brush counts as a plain stroke brush,
// since the cast of null gives null.
bool IsSpray(const OrvexGDI::CStroke_Brush* brush)
{
    return dynamic_cast<const OrvexGDI::CStroke_SprayBrush*>(brush) != nullptr;
}

// The added slash keeps sibling folders out: "lib/Ink" holds "lib/Ink/a" and "lib/Ink/Wet/b", but
// not "lib/Inky/c". A folder is not below itself, and letter case is ignored.
bool IsBelow(const QString& path, const QString& folder)
{
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

// The one rule for greying menu entries and for running them; an unknown command id is refused.
// Row -1 yields no brush, so the brush commands fail there while the folder commands are still
// judged by the category.
bool BrushPane::CanRunCommand(int command, int row) const
{
    const OrvexGDI::CStroke_Brush* brush = GetBrush(row);
    const QString folder = GetCategoryFolder();
    const bool global = GetCategory() == kGlobalCategory;
    switch (command) {
    case kEditBrush:
    case kCopyBrush:
        return brush != nullptr && GetCategory() != kPackCategory;
    case kApplyAsInnerEdge:
    case kApplyAsOuterEdge:
        return brush != nullptr;
    case kDeleteBrush:
        // Values from kGlobalCategory (2) upwards stand for the library and its folders. A brush
        // without a file has nothing to put in the trash.
        return brush != nullptr && !brush->GetFileName().isEmpty() && GetCategory() >= kGlobalCategory;
    case kAddStrokeBrush:
    case kAddSprayBrush:
    case kAddFolder:
        // The folder is empty for the project's and the pack's categories, so brushes and folders
        // can be added only where a library folder is shown.
        return !folder.isEmpty();
    case kRenameFolder:
    case kDeleteFolder:
        // The library's own folder stays.
        return !folder.isEmpty() && !global;
    case kResetPreviews:
        return GetBrushCount() > 0;
    default:
        return false;
    }
}

// Checks the command again, so a direct caller is held to the same rule as the menu.
bool BrushPane::RunCommand(int command, int row)
{
    if (!CanRunCommand(command, row))
        return false;
    switch (command) {
    case kEditBrush:
        return EditBrush(row);
    case kCopyBrush:
        return CopyBrush(row);
    case kDeleteBrush:
        return DeleteBrush(row);
    case kAddStrokeBrush:
        return AddBrush(false);
    case kAddSprayBrush:
        return AddBrush(true);
    case kApplyAsInnerEdge:
    case kApplyAsOuterEdge:
        // ApplyBrushAsEdge reports nothing back, so a command that passed the check counts as
        // done.
        ApplyBrushAsEdge(row, command == kApplyAsInnerEdge);
        return true;
    case kAddFolder:
        return AddBrushFolder();
    case kRenameFolder:
        return RenameBrushFolder();
    case kDeleteFolder:
        return DeleteBrushFolder();
    case kResetPreviews:
        return ResetBrushPreviews();
    default:
        return false;
    }
}

// Greys the entries for the row, shows the menu and runs the chosen command once the menu has
// closed. The point must be in screen coordinates, so both callers map it first.
bool BrushPane::runMenu(const char* name, const QPoint& at, int row)
{
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QString::fromLatin1(name));
    if (!OC_VERIFY(menu))
        return false;
    for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
        const UINT id = menu->GetMenuItemID(pos);
        // Separators have id 0 and submenus UINT(-1); neither is a command to enable.
        if (id != 0 && id != UINT(-1))
            menu->EnableMenuItem(id, MF_BYCOMMAND | (CanRunCommand(int(id), row) ? MF_ENABLED : MF_GRAYED));
    }
    // OnUpdateMenuCommand reads this row while the menu is open, so its answer agrees with the
    // greying above. It goes back to -1 before the command runs, which uses the local row instead.
    m_menuRow = row;
    // With TPM_RETURNCMD the call returns the chosen id, or 0 when the menu is dismissed.
    const UINT chosen = menu->TrackPopupMenu(TPM_RETURNCMD | kPaneMenuNoNotify, at.x(), at.y(), this);
    m_menuRow = -1;
    return chosen != 0 && RunCommand(int(chosen), row);
}

void BrushPane::OnUpdateMenuCommand(CCmdUI* ui)
{
    ui->Enable(CanRunCommand(int(ui->m_nID), m_menuRow));
}

void BrushPane::OnGridContextMenu(const QPoint& at)
{
    // The pack's brushes are managed in the pack manager.
    if (!m_grid || GetCategory() == kPackCategory)
        return;
    // A click on empty space finds no item and gives row -1, so the menu still opens for the
    // commands that need no brush. The position is relative to the viewport, as itemAt expects.
    const int row = m_grid->row(m_grid->itemAt(at));
    runMenu("PopupMenu_BrushGrid", m_grid->viewport()->mapToGlobal(at), row);
}

void BrushPane::OnCategoryContextMenu(const QPoint& at)
{
    if (!m_categories || GetCategory() == kPackCategory)
        return;
    runMenu("PopupMenu_BrushTree", m_categories->mapToGlobal(at), -1);
}

bool BrushPane::EditBrush(int row)
{
    const CPtr<OrvexGDI::CStroke_Brush> brush(GetBrush(row));
    if (!brush || GetCategory() == kPackCategory)
        return false;
    return editBrush(brush, true, IsSpray(brush.get()));
}

// The copy is passed on as a new brush, so storeEditedBrush leaves the original's project lines
// and file alone. Cancelling the editor drops the copy.
bool BrushPane::CopyBrush(int row)
{
    const OrvexGDI::CStroke_Brush* brush = GetBrush(row);
    if (!brush)
        return false;
    CPtr<OrvexGDI::CStroke_Brush> copy = brush->CloneBrush();
    // The library looks brushes up by id, and a kept file name would still point at the original's
    // file, so the copy gives up both before it is edited.
    copy->SetID(OCCryptoID::New());
    copy->SetFileName(QString());
    copy->SetLabel(LoadResString(kCopyOfText) + brush->GetLabel());
    return editBrush(copy, false, IsSpray(copy.get()));
}

// With no brush to examine, the flag alone chooses the editor.
bool BrushPane::AddBrush(bool spray) { return editBrush(nullptr, false, spray); }

bool BrushPane::ResetBrushPreviews()
{
    if (!OC_VERIFY(m_grid) || GetBrushCount() == 0)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int row = 0; row < GetBrushCount(); ++row) {
        OrvexGDI::CStroke_Brush* brush = GetBrush(row);
        brush->ResetPreview();
        // A brush that lives only in the project has no file to write.
        if (!brush->GetFileName().isEmpty())
            brush->Save();
    }
    // The grid is filled again so that it shows the new previews.
    RefreshCategory();
    QApplication::restoreOverrideCursor();
    return true;
}

// The common path of editing, copying and adding: run the editor, take its result, store it, fill
// the grid again. False means cancelled or not stored.
bool BrushPane::editBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush, bool existing, bool spray)
{
    QWidget* parent = GetView() ? GetView()->GetWidget() : nullptr;
    std::unique_ptr<CStrokeBrushEditDlgBase> editor;
    if (spray)
        editor = std::make_unique<CStrokeSprayBrushEditDlg>(0, parent);
    else
        editor = std::make_unique<CStrokeBrushEditDlg>(0, parent);
    const QString folder = GetCategoryFolder();
    // "Document" and "My Bravane" have no folder, so there the editor starts at the library's own
    // folder.
    editor->SetInitialCategory(folder.isEmpty() ? GetUserBrushesFolder() : folder);
    editor->SetBrush(brush.get());
    if (editor->DoModal() != IDOK)
        return false;
    const CPtr<OrvexGDI::CStroke_Brush> made = editor->TakeEditedBrush();
    if (!OC_VERIFY(made))
        return false;
    const bool stored = storeEditedBrush(existing ? brush : nullptr, made, editor->GetSelectedCategoryFolder(),
                                         editor->IsSavingToOwnPack());
    // Done even when storing failed, because the project's brush may already have been replaced by
    // then.
    RefreshCategory();
    return stored;
}

// Works in order: the project's brush, then the pack, then the library. A new brush goes to the
// pack or to a library file; an edited one whose id the library does not know ends after the
// project step, with no file written.
bool BrushPane::storeEditedBrush(const CPtr<OrvexGDI::CStroke_Brush>& old, const CPtr<OrvexGDI::CStroke_Brush>& made,
                                 const QString& folder, bool toPack)
{
    CVantilDoc* document = GetDocument();
    // A brush the project's lines use is replaced there as one undoable step.
    if (old && document) {
        CPtr<OrvexGDI::CStroke_Brush> held(
            dynamic_cast<OrvexGDI::CStroke_Brush*>(document->GetStrokeBrushManager()->Find(old->GetID())));
        // The project keeps a copy of its own, as it does of every brush applied from the library.
        if (held)
            document->DoCommand(MakePtr<CCmdReplaceStrokeBrush>(document, held, made->CloneBrush()));
    }
    if (!old && toPack) {
        DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
        CAssetBrushTable* table = pack ? pack->GetBrushTable() : nullptr;
        // A table that refuses the brush ends the call before any hint is sent.
        if (!table || !table->Add(MakePtr<CAssetBrush>(made)))
            return false;
        CAssetsChangedHint hint(AssetType::Brush, true, true, true);
        document->BroadcastHint(kNewDocumentHint, &hint);
        return true;
    }
    StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    const bool inLibrary = old && library.Find(old->GetID()) && !old->GetFileName().isEmpty();
    if (old && !inLibrary)
        return true;
    // The new file is written before the old one goes, so that a failed save loses nothing.
    const QString root = GetUserBrushesFolder();
    // An edited library brush with no folder chosen stays where it was: an old file "lib/Ink/a"
    // gives the target "lib/Ink".
    const QString target = inLibrary && folder.isEmpty() ? QFileInfo(old->GetFileName()).path() : folder;
    made->SetFileName(MakeBrushFileName(root, target, made->GetLabel()));
    // The chosen folder may not exist on disk yet.
    QDir().mkpath(QFileInfo(made->GetFileName()).path());
    if (!made->Save())
        return false;
    if (inLibrary) {
        QFile oldFile(old->GetFileName());
        if (oldFile.exists())
            oldFile.moveToTrash();
        library.Remove(old->GetID());
    }
    library.Add(CPtr<OCCryptoObject>(made));
    return true;
}

// The library forgets the brush only after its file has gone to the trash; if the move fails, both
// stay. A file that is already missing does not stop the deletion.
bool BrushPane::DeleteBrush(int row)
{
    const CPtr<OrvexGDI::CStroke_Brush> brush(GetBrush(row));
    if (!brush || brush->GetFileName().isEmpty())
        return false;
    // The resource text marks the label's place with a printf-style %s, which QString::arg would
    // not fill.
    const QString question = QString(LoadResString(kDeleteBrushQuestion)).replace(QLatin1String("%s"), brush->GetLabel());
    if (OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    QFile file(brush->GetFileName());
    if (file.exists() && !file.moveToTrash())
        return false;
    StrokeBrushManager_App::Instance().Remove(brush->GetID());
    RefreshCategory();
    return true;
}

bool BrushPane::AddBrushFolder()
{
    CStrokeBrushTreeEditDlg ask(QString(), GetWidget());
    if (ask.DoModal() != IDOK)
        return false;
    if (!CStrokeBrushTreeEditDlg::IsValidFolderName(ask.GetName())) {
        OCMessageBox(LoadResString(kBadFolderNameText), MB_OK | MB_ICONWARNING);
        return false;
    }
    // New folders stand directly in the library's own folder.
    const QString root = QDir::cleanPath(GetUserBrushesFolder());
    const QString folder = QDir(root).filePath(ask.GetName().trimmed());
    // A folder that already exists is not an error; it is listed and selected.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return false;
    // The library must know the folder before the tree is built from it, and the tree must list
    // the folder before it can be selected.
    StrokeBrushManager_App::Instance().AddFolder(folder);
    BuildCategoryTree();
    SelectFolderCategory(folder);
    RefreshCategory();
    return true;
}

// Renames on disk first, so a failure there leaves the library untouched. Then the brushes' file
// names, the library's folders and the tree follow.
bool BrushPane::RenameBrushFolder()
{
    const QString folder = GetCategoryFolder();
    if (!CanRunCommand(kRenameFolder, -1))
        return false;
    CStrokeBrushTreeEditDlg ask(QFileInfo(folder).fileName(), GetWidget());
    if (ask.DoModal() != IDOK)
        return false;
    const QString name = ask.GetName().trimmed();
    // A name that differs only in letter case counts as unchanged: "ink" for "Ink" ends here.
    if (name.compare(QFileInfo(folder).fileName(), Qt::CaseInsensitive) == 0)
        return false;
    if (!CStrokeBrushTreeEditDlg::IsValidFolderName(name)) {
        OCMessageBox(LoadResString(kBadFolderNameText), MB_OK | MB_ICONWARNING);
        return false;
    }
    const QString renamed = QDir(QFileInfo(folder).path()).filePath(name);
    if (QFileInfo::exists(renamed) || !QDir().rename(folder, renamed))
        return false;
    StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    for (int i = 0; i < library.GetCount(); ++i) {
        auto* brush = dynamic_cast<OrvexGDI::CStroke_Brush*>(library.GetAt(i));
        // Only the leading folder part is exchanged. With "lib/Ink" renamed to "lib/Pen", mid(7)
        // of "lib/Ink/Wet/a" leaves "/Wet/a", giving "lib/Pen/Wet/a". Both paths are cleaned first
        // so that the length fits.
        if (brush && IsBelow(brush->GetFileName(), folder))
            brush->SetFileName(renamed + QDir::cleanPath(brush->GetFileName()).mid(QDir::cleanPath(folder).size()));
    }
    library.RenameFolders(folder, renamed);
    BuildCategoryTree();
    SelectFolderCategory(renamed);
    RefreshCategory();
    return true;
}

bool BrushPane::DeleteBrushFolder()
{
    const QString folder = GetCategoryFolder();
    if (!CanRunCommand(kDeleteFolder, -1))
        return false;
    const QString question =
        QString(LoadResString(kDeleteFolderQuestion)).replace(QLatin1String("%s"), QFileInfo(folder).fileName());
    if (OCMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (QFileInfo(folder).isDir() && !QFile(folder).moveToTrash())
        return false;
    StrokeBrushManager_App& library = StrokeBrushManager_App::Instance();
    // The ids are collected first, because removing brushes during the indexed walk would shift
    // the entries still to be visited.
    std::vector<OCCryptoID> gone;
    for (int i = 0; i < library.GetCount(); ++i) {
        const auto* brush = dynamic_cast<const OrvexGDI::CStroke_Brush*>(library.GetAt(i));
        if (brush && IsBelow(brush->GetFileName(), folder))
            gone.push_back(brush->GetID());
    }
    for (const OCCryptoID& id : gone)
        library.Remove(id);
    library.RemoveFolders(folder);
    const QString parent = QFileInfo(folder).path();
    BuildCategoryTree();
    // The parent folder is shown next, or "Global" when the tree does not list the parent.
    if (!SelectFolderCategory(parent))
        m_categories->setCurrentIndex(kGlobalCategory);
    RefreshCategory();
    return true;
}
