#pragma once
// CVNTemplate: the application's document template. It owns the open projects, numbers the untitled ones and
// puts the files it opens and names on the application's recent-file list; documents reach it through
// DocTemplateHost while it lives.
#include "document/DocTemplateHost.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CHistory;
class CVantilDoc;

class CVNTemplate final : public DocTemplateHost {
public:
    CVNTemplate();
    ~CVNTemplate() override;
    CVNTemplate(const CVNTemplate&) = delete;
    CVNTemplate& operator=(const CVNTemplate&) = delete;

    // Opens path as a new document, titled after the file and (with addToRecent) put on the recent-file list;
    // an empty path makes a new untitled project. Null when the file could not be opened.
    CVantilDoc* OpenDocumentFile(const QString& path, bool addToRecent = true);
    const std::vector<std::unique_ptr<CVantilDoc>>& GetDocuments() const { return m_documents; }
    // Closes every document without asking: at the session's end, or at exit.
    void CloseAllDocuments();

    // Gives the document its file: the path, the file's title, a place on the recent-file list. False (and
    // nothing changes) for a name that is not an absolute file path.
    bool SetPathName(CVantilDoc& document, const QString& path, bool addToRecent = true);

    // The recent-file list that files go on (not owned; null: none, and nothing is remembered).
    void SetRecentFileList(CHistory* list) { m_recentFiles = list; }
    // Recent files, the latest first.
    QStringList GetRecentFiles() const;
    void AddToRecentFiles(const QString& path);

    // DocTemplateHost
    void SetUntitledTitle(CVantilDoc& document) override;
    int GetDocumentCount() const override { return static_cast<int>(m_documents.size()); }
    void RemoveFromRecentFiles(const QString& path) override;
    // Compares the files the paths name (case-sensitive; links and "." or ".." resolved); untitled documents
    // hold no file.
    CVantilDoc* FindOpenDocument(const QString& path) const override;

private:
    std::vector<std::unique_ptr<CVantilDoc>> m_documents;
    int m_untitledCount = 0;
    CHistory* m_recentFiles = nullptr;
};
