#pragma once
// CVNTemplate: the application's document template. It holds the open projects, numbers the untitled ones and
// puts the files it opens and names on the application's recent-file list; documents reach it through
// DocTemplateHost while it lives.
#include "document/DocTemplateHost.h"
#include "document/VantilDoc.h"
#include "platform/uicore/DocTemplate.h"

#include <QString>
#include <QStringList>

#include <vector>

class CHistory;

class CVNTemplate final : public CMultiDocTemplate, public DocTemplateHost {
public:
    CVNTemplate();
    ~CVNTemplate() override;
    CVNTemplate(const CVNTemplate&) = delete;
    CVNTemplate& operator=(const CVNTemplate&) = delete;

    // Opens path as a new document, titled after the file and (with addToRecent) put on the recent-file list;
    // an empty path makes a new untitled project. Null when the file could not be opened.
    CVantilDoc* OpenDocumentFile(const QString& path, bool addToRecent = true, bool visible = true) override;
    // The open projects, in the order they were opened.
    std::vector<CVantilDoc*> GetDocuments() const;

    // Gives the document its file: the path, the file's title, a place on the recent-file list. False (and
    // nothing changes) for a name that is not an absolute file path.
    bool SetPathName(CVantilDoc& document, const QString& path, bool addToRecent = true);

    // The recent-file list that files go on (not owned; null: none, and nothing is remembered).
    void SetRecentFileList(CHistory* list) { m_recentFiles = list; }
    // Recent files, the latest first.
    QStringList GetRecentFiles() const;
    void AddToRecentFiles(const QString& path);
    void AddToRecentFileList(const QString& path) override { AddToRecentFiles(path); }

    // DocTemplateHost
    void SetUntitledTitle(CVantilDoc& document) override { SetDefaultTitle(document); }
    int GetDocumentCount() const override { return CDocTemplate::GetDocumentCount(); }
    void RemoveFromRecentFiles(const QString& path) override;
    // Compares the files the paths name (case-sensitive; links and "." or ".." resolved); untitled documents
    // hold no file.
    CVantilDoc* FindOpenDocument(const QString& path) const override;

protected:
    bool SetOpenedPathName(CDocument& document, const QString& path, bool addToMRU) override;

private:
    CHistory* m_recentFiles = nullptr;
};

// Tells every open project that the application's colour settings changed: each gets notification 17 inside
// a command bracket of its own, in the order they were opened.
void BroadcastColourSettingsChanged(const CDocTemplate& docTemplate);
