#include "platform/uicore/Document.h"

#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/uicore/DocTemplate.h"

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(CDocument::kFileSaveCommand, &CDocument::OnFileSave)
    ON_COMMAND(CDocument::kFileSaveAsCommand, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    if (m_pDocTemplate)
        m_pDocTemplate->UpdateFrameTitles(*this);
}

void CDocument::SetPathName(const QString& path, bool addToMRU)
{
    m_strPathName = path;
    SetTitle(OCFileName(path).GetTitle());
    if (addToMRU && m_pDocTemplate)
        m_pDocTemplate->AddToRecentFileList(path);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    m_strPathName.clear();
    return true;
}

bool CDocument::OnOpenDocument(const QString& /*path*/)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& /*path*/)
{
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnCloseDocument()
{
    CDocTemplate* const docTemplate = m_pDocTemplate;
    if (docTemplate)
        docTemplate->CloseFrames(*this);
    DeleteContents();
    // Last: the template destroys the document.
    if (m_bAutoDelete && docTemplate)
        docTemplate->RemoveDocument(this);
    return true;
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    const QString name = m_strPathName.isEmpty() ? GetTitle() : OCFileName(m_strPathName).GetTitle();
    switch (OCMessageBox(QStringLiteral("Save changes to %1?").arg(name), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDocument::DoFileSave()
{
    return DoSave(m_strPathName);
}

bool CDocument::DoSave(const QString& path, bool replace)
{
    QString name = path;
    if (name.isEmpty()) {
        name = PromptForSaveName(GetTitle());
        if (name.isEmpty())
            return false;
    }
    if (!OnSaveDocument(name))
        return false;
    if (replace)
        SetPathName(name);
    return true;
}

QString CDocument::PromptForSaveName(const QString& /*proposed*/)
{
    return QString();
}
