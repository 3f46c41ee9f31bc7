/*
 * Handles the debug commands by working on the document and selection of the current view. The two
 * dumps each build a path in the temporary folder, write an archive there and open it on the
 * desktop only if the write succeeded. The style commands move a CGraphicStyle between the
 * selection and a file picked in a dialog. Handlers look up the document again on each call and,
 * apart from the memory release, which needs none, stop when there is none.
 */
#include "commandtargets/DebugCt.h"

#include "controls/DesktopOpen.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ObjectDocument.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/uicore/CmdUI.h"
#include "styles/CmdApplyGraphicStyle.h"
#include "styles/GraphicStyle.h"
#include "view/ui/VantilView.h"

#include <unordered_set>

namespace {

constexpr unsigned kGraphicStyleFileText = 2803;   // "Graphic Style File"
const QString kGraphicStyleExtension = QStringLiteral("gstyle");

// Writes the selection's properties under "document" into a new archive at path.
bool writeSelectionArchive(const QString& path, CSelection& selection, CVantilDoc* document)
{
    // Declared before the marshall and the session, so it is destroyed after them; the marshall is
    // given a pointer to it.
    OCCompressionArchive archive;
    if (!OC_VERIFY(archive.CreateArchive(path)))
        return false;
    const CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    marshall->SetWriting(true);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create(QStringLiteral("Selection"));
    session->SetMarshall(marshall.get());
    SetSessionDocument(*session, document);
    session->SetPhase(1);
    IClassProperty* fork = session->GetFork("document", true);
    // The selection fills the session between phase 1 and phase 2. With no fork nothing is asked
    // of the selection and the result is false.
    const bool written = fork && selection.GetProperties(fork);
    session->SetPhase(2);
    if (written)
        XMLSaveAllUsedForksToArchive(session.get(), &archive, true, false);
    // CloseArchive stands first in the condition so that the archive is closed even when the
    // properties were not written; with the operands swapped, a failed write would skip the close.
    return archive.CloseArchive(false) && written;
}

// A style file chosen in an open or save dialog; empty when cancelled.
QString chooseStyleFile(int kind, QWidget* parent)
{
    // The kind also picks the flag: saving asks before replacing a file, while opening accepts
    // only a file that exists.
    OCFileDialog dialog(kind, kGraphicStyleExtension, QString(),
                        kind == OCFileDialog::KindSave ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST, QString(), parent);
    dialog.AddFilter(LoadResString(kGraphicStyleFileText), QStringLiteral("*.") + kGraphicStyleExtension);
    dialog.AddAllTypesFilter();
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : QString();
}

} // namespace

// Both dumps share one update handler. Force Autosave and Release Disposable Memory have no update
// entry here.
BEGIN_MESSAGE_MAP(CDebugCt, CBaseCt)
    ON_COMMAND(CDebugCt::kForceAutoSave, &CDebugCt::OnForceAutoSave)
    ON_COMMAND(CDebugCt::kDumpSelection, &CDebugCt::OnDumpSelection)
    ON_UPDATE_COMMAND_UI(CDebugCt::kDumpSelection, &CDebugCt::OnUpdateDump)
    ON_COMMAND(CDebugCt::kDumpDocument, &CDebugCt::OnDumpDocument)
    ON_UPDATE_COMMAND_UI(CDebugCt::kDumpDocument, &CDebugCt::OnUpdateDump)
    ON_COMMAND(CDebugCt::kReleaseDisposableMemory, &CDebugCt::OnReleaseDisposableMemory)
    ON_COMMAND(CDebugCt::kSaveGraphicStyle, &CDebugCt::OnSaveGraphicStyle)
    ON_UPDATE_COMMAND_UI(CDebugCt::kSaveGraphicStyle, &CDebugCt::OnUpdateSaveGraphicStyle)
    ON_COMMAND(CDebugCt::kApplyGraphicStyle, &CDebugCt::OnApplyGraphicStyle)
    ON_UPDATE_COMMAND_UI(CDebugCt::kApplyGraphicStyle, &CDebugCt::OnUpdateApplyGraphicStyle)
END_MESSAGE_MAP()

void CDebugCt::OnForceAutoSave()
{
    if (CVantilDoc* document = GetDocument())
        document->GetAutoSave().ForceSaveNow();
}

// The dumps stay enabled even with no document or selection, so their handlers do their own null
// checks.
void CDebugCt::OnUpdateDump(CCmdUI* ui) { ui->Enable(TRUE); }

// The name is fixed, so each dump of a selection goes to the same path as the one before.
QString CDebugCt::SelectionDumpPath() { return OCFileName::GetTempPathName() + QStringLiteral("VNSelection.zip"); }

QString CDebugCt::DocumentDumpPath() const
{
    const CVantilDoc* document = GetDocument();
    QString title = document ? document->GetTitle() : QString();
    // A title names no folder: it stays one file name inside the temporary folder.
    title.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Covers a missing document too, since its title is read as empty. A title "a/b" gives
    // "a_b.zip", while an empty title or ".." gives "Document.zip".
    if (title.isEmpty() || title == QLatin1String(".") || title == QLatin1String(".."))
        title = QStringLiteral("Document");
    return OCFileName::GetTempPathName() + title + QStringLiteral(".zip");
}

void CDebugCt::OnDumpSelection()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection)
        return;
    const QString path = SelectionDumpPath();
    // A failed write ends quietly, and no file is handed to the desktop.
    if (writeSelectionArchive(path, *selection, document))
        OpenOnDesktop(path);
}

void CDebugCt::OnDumpDocument()
{
    CVantilDoc* document = GetDocument();
    if (!OC_VERIFY(document))
        return;
    const QString path = DocumentDumpPath();
    // A negative result from WriteArchive means failure; zero and above count as success.
    if (!OC_VERIFY(document->WriteArchive(path, nullptr, false) >= 0))
        return;
    OpenOnDesktop(path);
}

void CDebugCt::OnReleaseDisposableMemory()
{
    MemoryManager& manager = MemoryManager::GetInstance();
    // A holder that stays disposable after letting go is asked once: the loop ends when a candidate comes back.
    std::unordered_set<MemoryManager::IDisposable*> asked;
    // For candidates A, B, A, the first two are disposed once each; the second A fails the insert
    // and ends the loop. Without the set, a holder that is offered again and again would keep the
    // loop running forever.
    while (MemoryManager::IDisposable* holder = manager.GetRecoveryCandidate()) {
        if (!asked.insert(holder).second)
            break;
        holder->Dispose(0);
        manager.Touch(holder);
    }
}

void CDebugCt::OnUpdateSaveGraphicStyle(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    ui->Enable(selection && selection->GetCount() == 1 ? TRUE : FALSE);
}

void CDebugCt::OnSaveGraphicStyle()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    // The count is tested before front(), which needs a non-empty list. The same test enables the
    // command, but it is repeated here so the handler does not depend on the update having run.
    const CPtr<CBaseDo> object = selection && selection->GetCount() == 1 ? selection->GetObjects().front() : nullptr;
    if (!object)
        return;
    CGraphicStyle style;
    // The look is captured before the dialog opens, so the file gets the object as it was when the
    // command started. The mask is updated afterwards because it works on the captured style.
    style.CaptureAllFrom(*object);
    style.UpdateMaskFromEnable();
    const QString path = chooseStyleFile(OCFileDialog::KindSave, GetView() ? GetView()->GetWidget() : nullptr);
    if (!path.isEmpty())
        style.SaveToFile(path);
}

void CDebugCt::OnUpdateApplyGraphicStyle(CCmdUI* ui)
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    ui->Enable(selection && !selection->IsEmpty() ? TRUE : FALSE);
}

void CDebugCt::OnApplyGraphicStyle()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    const QString path = chooseStyleFile(OCFileDialog::KindOpen, GetView() ? GetView()->GetWidget() : nullptr);
    CGraphicStyle style;
    // The empty path is tested first, so a cancelled dialog never reaches LoadFromFile. The
    // document is touched only after a style has loaded.
    if (path.isEmpty() || !style.LoadFromFile(path))
        return;
    document->DoCommand(MakePtr<CCmdApplyGraphicStyle>(style));
}
