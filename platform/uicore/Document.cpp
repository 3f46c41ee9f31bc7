/*
 * Keeps a document's title, path and modified flag in step with its attached views and its
 * template. Closing runs from SaveModified to OnCloseDocument, which has the template close the
 * frames before the contents go. Saving runs from DoFileSave or OnFileSaveAs through DoSave to the
 * virtual OnSaveDocument, and the new name is taken up after that succeeds. The view list is
 * shared by attaching, iteration, updates and the frame-closing check, and it holds plain pointers
 * that the document does not own.
 */
#include "platform/uicore/Document.h"

#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/uicore/DocTemplate.h"
#include "platform/uicore/DocumentView.h"

#include <algorithm>
#include <cstdint>

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(CDocument::kFileSaveCommand, &CDocument::OnFileSave)
    ON_COMMAND(CDocument::kFileSaveAsCommand, &CDocument::OnFileSaveAs)
    ON_COMMAND(CDocument::kFileCloseCommand, &CDocument::OnFileClose)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // The list is emptied before the views are told, so a view that answers by calling RemoveView
    // finds nothing to erase and cannot disturb this loop.
    const std::vector<IDocumentView*> views = std::move(m_viewList);
    for (IDocumentView* view : views)
        view->SetViewDocument(nullptr);
}

void CDocument::AddView(IDocumentView* view)
{
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    // Listed first, told second: a view that looks at the document from SetViewDocument already
    // finds itself attached.
    m_viewList.push_back(view);
    view->SetViewDocument(this);
}

void CDocument::RemoveView(IDocumentView* view)
{
    // A null view is never in the list, as AddView refuses it, so null ends at the return below.
    const auto found = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (found == m_viewList.end())
        return;
    m_viewList.erase(found);
    view->SetViewDocument(nullptr);
}

CView* CDocument::GetView(int index) const
{
    if (index < 0 || index >= GetViewCount())
        return nullptr;
    return m_viewList[static_cast<size_t>(index)]->GetDocumentView();
}

std::vector<CView*> CDocument::GetViews() const
{
    std::vector<CView*> views;
    views.reserve(m_viewList.size());
    for (IDocumentView* view : m_viewList)
        views.push_back(view->GetDocumentView());
    return views;
}

// A position is the index of the next view, plus one, so that the end is null.
POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

// With two views the walk goes 1, 2, null: position 1 gives index 0 and moves on to 2, position 2
// gives index 1 and ends. Positions are numbers, not iterators, so one left over after views went
// is caught by the range check. Removing an earlier view during a walk shifts the rest down, and
// the walk then passes over one.
CView* CDocument::GetNextView(POSITION& pos) const
{
    const auto number = reinterpret_cast<std::uintptr_t>(pos);
    if (number < 1 || number > m_viewList.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = number < m_viewList.size() ? reinterpret_cast<POSITION>(number + 1) : nullptr;
    return m_viewList[number - 1]->GetDocumentView();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* object)
{
    // A view may go while it updates: walk a copy and skip views that left.
    const std::vector<IDocumentView*> views = m_viewList;
    for (IDocumentView* view : views) {
        if (std::find(m_viewList.begin(), m_viewList.end(), view) == m_viewList.end())
            continue;
        if (view->GetDocumentView() != sender)
            view->OnDocumentUpdate(sender, hint, object);
    }
}

bool CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // One view in another frame settles it without a question. A document with no views falls
    // through to SaveModified.
    for (IDocumentView* view : m_viewList) {
        if (view->GetViewFrame() != frame)
            return true;
    }
    return SaveModified();
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo);
}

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
    // Cleared directly, not through SetPathName, which would also change the title and reach for
    // the recent-file list.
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

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // Closes the document's windows and, for a document the template owns, the document itself: nothing of
    // this object may be touched afterwards.
    OnCloseDocument();
}

bool CDocument::SaveModified()
{
    // Any answer other than Yes or No counts as Cancel. A Yes whose save fails or is cancelled
    // also returns false, so unsaved changes keep the document open.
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
    // Reached after a successful write, so a failed save leaves the old path and title in place.
    // SetPathName also retitles the frames and adds the path to the recent files.
    if (replace)
        SetPathName(name);
    return true;
}

QString CDocument::PromptForSaveName(const QString& /*proposed*/)
{
    return QString();
}
