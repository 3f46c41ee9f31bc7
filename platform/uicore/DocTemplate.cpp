#include "platform/uicore/DocTemplate.h"

#include "platform/common/OCFileName.h"
#include "platform/common/OCResString.h"
#include "platform/uicore/Document.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// "Untitled": the title of a new document of a template that names no document.
constexpr unsigned kUntitledDocTitle = 61443;

} // namespace

bool CDocTemplate::GetDocString(QString& out, DocStringIndex index) const
{
    out = LoadResString(m_nIDResource).section(QLatin1Char('\n'), index, index);
    return !out.isEmpty();
}

CDocument* CDocTemplate::AddDocument(std::unique_ptr<CDocument> document)
{
    if (!document)
        return nullptr;
    document->m_pDocTemplate = this;
    m_docList.push_back(std::move(document));
    return m_docList.back().get();
}

std::unique_ptr<CDocument> CDocTemplate::ReleaseDocument(CDocument* document)
{
    const auto found = std::find_if(m_docList.begin(), m_docList.end(),
                                    [document](const std::unique_ptr<CDocument>& held) { return held.get() == document; });
    if (found == m_docList.end())
        return nullptr;
    std::unique_ptr<CDocument> released = std::move(*found);
    m_docList.erase(found);
    released->m_pDocTemplate = nullptr;
    return released;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    ReleaseDocument(document);
}

CDocument* CDocTemplate::GetDocument(int index) const
{
    if (index < 0 || index >= GetDocumentCount())
        return nullptr;
    return m_docList[static_cast<size_t>(index)].get();
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    documents.reserve(m_docList.size());
    for (const std::unique_ptr<CDocument>& document : m_docList)
        documents.push_back(document.get());
    return documents;
}

CDocument* CDocTemplate::FindOpenDocument(const QString& path) const
{
    if (path.isEmpty())
        return nullptr;
    const OCFileName wanted(path);
    for (const std::unique_ptr<CDocument>& document : m_docList) {
        const QString held = document->GetPathName();
        if (!held.isEmpty() && wanted.IsSameFileAs(held))
            return document.get();
    }
    return nullptr;
}

void CDocTemplate::CloseAllDocuments()
{
    while (!m_docList.empty()) {
        CDocument& last = *m_docList.back();
        CloseFrames(last);
        ReleaseDocument(&last);
    }
}

void CDocTemplate::SetDefaultTitle(CDocument& document)
{
    QString name;
    if (GetDocString(name, docName))
        document.SetTitle(name + QString::number(m_nUntitledCount + 1));
    else
        document.SetTitle(LoadResString(kUntitledDocTitle));
    ++m_nUntitledCount;
}

CMultiDocTemplate::CMultiDocTemplate(UINT resId, DocumentFactory makeDocument)
    : CDocTemplate(resId), m_makeDocument(std::move(makeDocument))
{
}

std::unique_ptr<CDocument> CMultiDocTemplate::CreateNewDocument()
{
    return m_makeDocument ? m_makeDocument() : nullptr;
}

bool CMultiDocTemplate::SetOpenedPathName(CDocument& document, const QString& path, bool addToMRU)
{
    document.SetPathName(path, addToMRU);
    return true;
}

void CMultiDocTemplate::discardDocument(CDocument& document)
{
    CloseFrames(document);
    RemoveDocument(&document);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path, bool addToMRU, bool visible)
{
    CDocument* const document = AddDocument(CreateNewDocument());
    if (!document)
        return nullptr;
    if (!CreateNewFrame(*document, visible)) {
        RemoveDocument(document);
        return nullptr;
    }
    if (path.isEmpty()) {
        // A new document that fails takes no untitled number.
        if (!document->OnNewDocument()) {
            discardDocument(*document);
            return nullptr;
        }
        SetDefaultTitle(*document);
    } else if (!document->OnOpenDocument(path)
               || !SetOpenedPathName(*document, QFileInfo(path).absoluteFilePath(), addToMRU)) {
        discardDocument(*document);
        return nullptr;
    }
    InitialUpdateFrame(*document, visible);
    return document;
}
