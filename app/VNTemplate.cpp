#include "app/VNTemplate.h"

#include "document/BroadcastCodes.h"
#include "platform/common/OCFileName.h"
#include "view/History.h"

#include <QDir>

namespace {

// The template's strings: window title, document name, new-file name, filter name and extension, type id and
// type name.
constexpr UINT kProjectTemplateStrings = 1;

} // namespace

CVNTemplate::CVNTemplate()
    : CMultiDocTemplate(kProjectTemplateStrings, [] { return std::make_unique<CVantilDoc>(); })
{
    SetDocTemplateHost(this);
}

CVNTemplate::~CVNTemplate()
{
    CloseAllDocuments();
    if (GetDocTemplateHost() == this)
        SetDocTemplateHost(nullptr);
}

CVantilDoc* CVNTemplate::OpenDocumentFile(const QString& path, bool addToRecent, bool visible)
{
    return static_cast<CVantilDoc*>(CMultiDocTemplate::OpenDocumentFile(path, addToRecent, visible));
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
}

void CVNTemplate::RemoveFromRecentFiles(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->RemoveFile(path);
}

CVantilDoc* CVNTemplate::FindOpenDocument(const QString& path) const
{
    return static_cast<CVantilDoc*>(CDocTemplate::FindOpenDocument(path));
}

void BroadcastColourSettingsChanged(const CDocTemplate& docTemplate)
{
    for (CDocument* document : docTemplate.GetDocuments()) {
        auto* project = dynamic_cast<CVantilDoc*>(document);
        if (!project)
            continue;
        project->BeginCommand();
        project->BroadcastHint(Broadcast::ColoursChanged);
        project->EndCommand();
    }
}
