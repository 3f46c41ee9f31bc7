// CVantilDoc: untitled and animation titles, the checks of File Save, the messages after a load, and the
// document's own commands (autosave backup, forget the file).
#include "document/VantilDoc.h"

#include "document/DocTemplateHost.h"
#include "document/DocumentSummary.h"
#include "document/ProjectArchive.h"
#include "document/ProjectMessages.h"
#include "document/SavePrompts.h"
#include "document/VantilCmdStack.h"
#include "platform/common/OCAutoSave.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Bitmap.h"   // for the summary's thumbnail
#include "platform/gdi/ColourProfile.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace {

constexpr unsigned kNewerVersionMessage = 73;
constexpr unsigned kMissingProfilesMessage = 544;
constexpr unsigned kStopframeAnimationTitle = 883;
constexpr unsigned kKeyframeAnimationTitle = 31;

// Only an existing file that we may write and that is not marked read-only is saved over; anything else needs a
// new name. The mark counts even for a user the system would let write (root).
bool canSaveOver(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    constexpr QFileDevice::Permissions kAnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return file.isFile() && file.isWritable() && (file.permissions() & kAnyWrite);
}

} // namespace

// ---- Titles ----

void CVantilDoc::ResetToUntitled()
{
    ClearPathName();
    if (DocTemplateHost* host = GetDocTemplateHost())
        host->SetUntitledTitle(*this);
    else
        SetTitleText(UntitledTitle(1));
}

void CVantilDoc::SetAnimationTitle()
{
    ResetToUntitled();
    if (!IsAnimation())
        return;
    const DocTemplateHost* host = GetDocTemplateHost();
    const int count = host ? host->GetDocumentCount() : 1;
    const unsigned kind = IsFrameAnimation() ? kStopframeAnimationTitle : kKeyframeAnimationTitle;
    SetTitleText(LoadResString(kind) + QString::number(count));
}

// ---- File Save ----

bool CVantilDoc::DoFileSave()
{
    const int comparison = CompareFileVersion();
    if (comparison == -2)
        return SavePrompts::RunSaveAs(*this);
    if (comparison != 0) {
        const int answer = SavePrompts::AskVersionWarning(comparison < 0);
        if (answer == SavePrompts::kSaveToNewFile)
            return SavePrompts::RunSaveAs(*this);
        // Any answer but OK (a closed dialog too) leaves the file as it is.
        if (answer != IDOK)
            return false;
    }
    const QString path = GetPathName();
    if (!canSaveOver(path))
        return SavePrompts::RunSaveAs(*this);
    return DoSave(path, true);
}

// ---- Messages after a load ----

bool CVantilDoc::ShowNewerVersionMessage()
{
    if (CompareFileVersion() <= 0)
        return false;
    const DocumentSummary* summary = GetStoredSummaryInfo();
    const QString version = summary ? summary->GetAppName() : QString();
    OCMessageBox(FormatMessageArgs(ProjectMessageText(kNewerVersionMessage), {version}), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool CVantilDoc::ShowMissingProfilesMessage(const QString& path, const QStringList& profileNames)
{
    QStringList missing;
    for (const QString& name : profileNames) {
        if (!name.isEmpty() && !missing.contains(name) && !CColourProfile::ProfileExists(name))
            missing << name;
    }
    if (missing.isEmpty())
        return false;
    const QString title = OCFileName(path.isEmpty() ? GetPathName() : path).GetTitle();
    const QString text = FormatMessageArgs(ProjectMessageText(kMissingProfilesMessage), {title, missing.join(QLatin1Char('\n'))});
    OCMessageBox(text, MB_OK | MB_ICONWARNING);
    return true;
}

void CVantilDoc::ReportSaveLoadException(const QString& path, const std::exception* error, bool saving,
                                         unsigned defaultMessageId)
{
    if (!saving && dynamic_cast<const CArchiveLoadError*>(error)) {
        ReportOpenFailure(path, GetStoredSummaryInfo(), true);
        return;
    }
    OCMessageBox(FormatMessageArgs(ProjectMessageText(defaultMessageId), {path}), MB_OK | MB_ICONWARNING);
}

// ---- Document commands ----

bool CVantilDoc::OnDocumentCommand(unsigned id)
{
    switch (id) {
    case CommandAutoSaveBackup:
        OnAutoSaveBackup();
        return true;
    case CommandForgetFile:
        OnForgetFile();
        return true;
    default:
        return false;
    }
}

bool CVantilDoc::OnAutoSaveBackup()
{
    if (!IsModified())
        return false;
    const QString backup = m_autoSave->GetBackupName();
    if (backup.isEmpty()) {
        UpdateModifiedFlag();   // autosave keeps counting the document as unsaved
        return false;
    }
    return SaveAutosaveBackup(backup);
}

void CVantilDoc::DeleteAutoSaveCopy()
{
    m_autoSave->DeleteAutoSave();
}

void CVantilDoc::OnForgetFile()
{
    const QString path = GetPathName();
    DocTemplateHost* host = GetDocTemplateHost();
    if (host && !path.isEmpty())
        host->RemoveFromRecentFiles(path);
    ResetToUntitled();
    GetCmdStack()->OnExternalEdit();
    UpdateModifiedFlag();
}
