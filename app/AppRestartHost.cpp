/*
 * Lets the restart code work with open projects through the RestartDocument interface. Each open
 * document gets one wrapper, made when first needed and owned by the host, which forwards calls to
 * the document or its template. GetDocuments drops the wrappers of closed documents before it
 * lists the open ones, so pointers handed out earlier last only as long as their document stays
 * open.
 */
#include "app/AppRestartHost.h"

#include "app/VNTemplate.h"
#include "document/RestartRecovery.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAutoSave.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

// One open project.
class AppRestartHost::Document final : public RestartDocument {
public:
    Document(CVNTemplate& docTemplate, CVantilDoc& document) : m_template(docTemplate), m_document(document) {}

    CVantilDoc& Get() const { return m_document; }

    QString GetPathName() const override { return m_document.GetPathName(); }
    QString GetTitle() const override { return m_document.GetTitle(); }
    bool IsModified() const override { return m_document.IsModified(); }
    bool SaveTo(const QString& path) override
    {
        if (m_document.OnSaveDocument(path))
            return true;
        // A reserved but empty copy would come back as a new, empty project under the document's name.
        QFile::remove(path);
        return false;
    }
    // The path is set through the template, unlike the other setters here, which go straight to
    // the document.
    bool SetPathName(const QString& path) override { return m_template.SetPathName(m_document, path); }
    void ClearPathName() override { m_document.ClearPathName(); }
    void SetModifiedFlag(bool modified) override { m_document.SetModifiedFlag(modified); }
    // Through the template, so that the tab and the caption show it (the copy's file name would stay there).
    void SetTitle(const QString& title) override { m_document.SetTitle(title); }
    void MarkRecovered(const QString& original) override { m_document.MarkRecovered(original); }

private:
    // Both are plain references, so a wrapper must not be used once its document has closed.
    CVNTemplate& m_template;
    CVantilDoc& m_document;
};

AppRestartHost::AppRestartHost(CVNTemplate& docTemplate) : m_template(docTemplate) {}
AppRestartHost::~AppRestartHost() = default;

RestartDocument* AppRestartHost::wrap(CVantilDoc& document)
{
    for (const auto& wrapped : m_wrapped) {
        // Documents are matched by address, so asking twice for one document gives the same
        // wrapper.
        if (&wrapped->Get() == &document)
            return wrapped.get();
    }
    // Each wrapper is allocated on its own, so pointers returned before stay valid when the vector
    // grows.
    m_wrapped.push_back(std::make_unique<Document>(m_template, document));
    return m_wrapped.back().get();
}

std::vector<RestartDocument*> AppRestartHost::GetDocuments()
{
    // Only documents still open keep their wrappers.
    std::erase_if(m_wrapped, [this](const std::unique_ptr<Document>& wrapped) {
        const auto& open = m_template.GetDocuments();
        // Only addresses are compared, as the wrapped document may already be destroyed.
        return std::none_of(open.begin(), open.end(), [&](const CVantilDoc* document) { return document == &wrapped->Get(); });
    });
    std::vector<RestartDocument*> documents;
    for (const auto& document : m_template.GetDocuments())
        documents.push_back(wrap(*document));
    return documents;
}

RestartDocument* AppRestartHost::OpenDocumentFile(const QString& path)
{
    // The folder may be empty, in which case only the autosave loading state marks a file as a
    // copy. Canonical paths are compared so that links or relative parts do not hide a match.
    const QString copies = RestartCopyFolder();
    // Autosaved copies are deleted once open too.
    const bool isCopy = OCAutoSave::IsLoading()
                        || (!copies.isEmpty() && QFileInfo(path).canonicalPath() == QFileInfo(copies).canonicalFilePath());
    CVantilDoc* document = m_template.OpenDocumentFile(path, !isCopy);
    return document ? wrap(*document) : nullptr;
}

void AppRestartHost::CloseAllDocumentsForSessionEnd()
{
    // The wrappers go first because they refer to the documents closed next; pointers from
    // GetDocuments are invalid after this.
    m_wrapped.clear();
    m_template.CloseAllDocuments();
}

bool AppRestartHost::RedrawMainWindow()
{
    // Without a main window nothing is drawn and the caller is told so.
    if (!m_mainWindow)
        return false;
    m_mainWindow->repaint();
    return true;
}
