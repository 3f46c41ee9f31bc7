#include "app/VNTemplate.h"

#include "document/VantilDoc.h"
#include "platform/common/OCFileName.h"
#include "view/History.h"

#include <QDir>
#include <QFileInfo>

CVNTemplate::CVNTemplate()
{
    SetDocTemplateHost(this);
}

CVNTemplate::~CVNTemplate()
{
    CloseAllDocuments();
    if (GetDocTemplateHost() == this)
        SetDocTemplateHost(nullptr);
}

CVantilDoc* CVNTemplate::OpenDocumentFile(const QString& path, bool addToRecent)
{
    auto document = std::make_unique<CVantilDoc>();
    if (path.isEmpty()) {
        if (!document->OnNewDocument())
            return nullptr;
        SetUntitledTitle(*document);
    } else {
        if (!document->OnOpenDocument(path))
            return nullptr;
        SetPathName(*document, QFileInfo(path).absoluteFilePath(), addToRecent);
    }
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

void CVNTemplate::CloseAllDocuments()
{
    // Later documents may refer to earlier ones (clipboard copies): the last goes first.
    while (!m_documents.empty())
        m_documents.pop_back();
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
    if (path.isEmpty())
        return nullptr;
    const OCFileName wanted(path);
    for (const std::unique_ptr<CVantilDoc>& document : m_documents) {
        const QString held = document->GetPathName();
        if (!held.isEmpty() && wanted.IsSameFileAs(held))
            return document.get();
    }
    return nullptr;
}

void CVNTemplate::SetUntitledTitle(CVantilDoc& document)
{
    document.SetTitleText(UntitledTitle(m_untitledCount + 1));
    ++m_untitledCount;
}
