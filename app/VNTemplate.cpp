#include "app/VNTemplate.h"

#include "app/ChildFrame.h"

#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "platform/common/DesktopRecentFiles.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "view/History.h"
#include "view/ui/VantilView.h"

#include <QCursor>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace {

// The template's strings: window title, document name, new-file name, filter name and extension, type id and
// type name.
constexpr UINT kProjectTemplateStrings = 1;
// "Untitled": the title of a new document when the template names no document.
constexpr UINT kGenericUntitledTitle = 61443;

// The wait cursor over a long operation, taken down however the operation ends.
class TemplateWaitCursor {
public:
    TemplateWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TemplateWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TemplateWaitCursor(const TemplateWaitCursor&) = delete;
    TemplateWaitCursor& operator=(const TemplateWaitCursor&) = delete;
};

} // namespace

CVNTemplate::CVNTemplate()
    : CMDIDocTemplate(
          kProjectTemplateStrings, [] { return std::make_unique<CVantilDoc>(); },
          [] { return std::make_unique<CChildFrame>(); }, [] { return std::make_unique<CVantilView>(); })
{
    SetDocTemplateHost(this);
    LoadTemplate();
}

CVNTemplate::~CVNTemplate()
{
    CloseAllDocuments();
    if (GetDocTemplateHost() == this)
        SetDocTemplateHost(nullptr);
}

void CVNTemplate::LoadTemplate()
{
    m_docStrings = OCVersionString::Expand(OCResString(GetResourceID()));
}

bool CVNTemplate::GetDocString(QString& out, DocStringIndex index) const
{
    if (index == windowTitle)
        return false;
    // A field exists when the strings have at least index line feeds; it may be empty.
    if (m_docStrings.count(QLatin1Char('\n')) < static_cast<int>(index))
        return false;
    out = m_docStrings.section(QLatin1Char('\n'), index, index);
    return true;
}

QString CVNTemplate::ReplaceDocStrings(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return std::exchange(m_docStrings, text);
}

QString CVNTemplate::SetDocStrings(UINT resId)
{
    return ReplaceDocStrings(OCResString(resId));
}

void CVNTemplate::SetUntitledTitle(CDocument& document, int number)
{
    QString name;
    if (GetDocString(name, docName) && !name.isEmpty())
        document.SetTitle(name + QString::number(number));
    else
        document.SetTitle(LoadResString(kGenericUntitledTitle));
    ++m_nUntitledCount;
}

CVantilDoc* CVNTemplate::OpenDocumentFile(const QString& path, bool addToRecent, bool visible)
{
    const TemplateWaitCursor waiting;
    return static_cast<CVantilDoc*>(CMDIDocTemplate::OpenDocumentFile(path, addToRecent, visible));
}

bool CVNTemplate::ReloadDocument(CVantilDoc& document)
{
    const QString path = document.GetPathName();
    if (!document.OnOpenDocument(path))
        return false;
    InitialUpdateDocumentFrames(document, true);
    return true;
}

void CVNTemplate::InitialUpdateDocumentFrames(CVantilDoc& document, bool visible)
{
    for (CView* view : document.GetViews())
        CMDIDocTemplate::InitialUpdateFrame(view->GetParentFrame(), &document, visible);
}

std::vector<CVantilDoc*> CVNTemplate::GetDocuments() const
{
    std::vector<CVantilDoc*> documents;
    for (CDocument* document : CDocTemplate::GetDocuments())
        documents.push_back(static_cast<CVantilDoc*>(document));
    return documents;
}

bool CVNTemplate::SetOpenedPathName(CDocument& document, const QString& path, bool addToMRU)
{
    // An opened file that cannot be named still opens, as before: untitled.
    SetPathName(static_cast<CVantilDoc&>(document), path, addToMRU);
    return true;
}

bool CVNTemplate::SetPathName(CVantilDoc& document, const QString& path, bool addToRecent)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.endsWith(QLatin1Char('/')))
        return false;
    document.SetPathName(path);
    document.SetTitleText(OCFileName(path).GetTitle());
    if (addToRecent)
        AddToRecentFiles(path);
    return true;
}

QStringList CVNTemplate::GetRecentFiles() const
{
    QStringList files;
    for (int index = 0; m_recentFiles && index < m_recentFiles->GetSize(); ++index) {
        if (!(*m_recentFiles)[index].isEmpty())
            files << (*m_recentFiles)[index];
    }
    return files;
}

void CVNTemplate::AddToRecentFiles(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
    // The desktop's list too, so that file managers and file dialogs offer the project again; a list that does
    // not read is left to its owner.
    if (!path.isEmpty() && QDir::isAbsolutePath(path))
        DesktopRecentFiles::Add(DesktopRecentFiles::DefaultListPath(), path, QStringLiteral("application/x-mivora"),
                                {OCVersionString::Expand(QStringLiteral("%=ProductName%")),
                                 QStringLiteral("mivora %u")});
}

void CVNTemplate::RemoveFromRecentFiles(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->RemoveFile(path);
}

CVantilDoc* CVNTemplate::FindOpenDocument(const QString& path) const
{
    auto* found = static_cast<CVantilDoc*>(CDocTemplate::FindOpenDocument(path));
    // The finder is about to use the document: its frames are brought up to date, without showing them.
    if (found) {
        for (CView* view : found->GetViews()) {
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->InitialUpdateFrame(found, FALSE);
        }
    }
    return found;
}

void BroadcastColourSettingsChanged(const CDocTemplate& docTemplate)
{
    for (CDocument* document : docTemplate.GetDocuments()) {
        auto* project = dynamic_cast<CVantilDoc*>(document);
        if (!project)
            continue;
        const CCmdGroupScope group(project);
        project->BroadcastHint(Broadcast::ColoursChanged);
    }
}
