#pragma once
// CVNTemplate: the application's document template. It holds the open projects, each shown by a CVantilView in
// a CChildFrame of the main window, numbers the untitled ones and puts the files it opens and names on the
// application's recent-file list; documents reach it through DocTemplateHost while it lives. Its strings switch
// between those of projects and those of animations as views of either kind become active.
#include "document/DocTemplateHost.h"
#include "document/VantilDoc.h"
#include "platform/ui/MDIDocTemplate.h"
#include "view/ui/ViewDocTemplate.h"

#include <QString>
#include <QStringList>

#include <vector>

class CHistory;

class CVNTemplate final : public CMDIDocTemplate, public DocTemplateHost, public IViewDocTemplate {
public:
    CVNTemplate();
    ~CVNTemplate() override;
    CVNTemplate(const CVNTemplate&) = delete;
    CVNTemplate& operator=(const CVNTemplate&) = delete;

    // Opens path as a new document, titled after the file and (with addToRecent) put on the recent-file list;
    // an empty path makes a new untitled project. Null when the file could not be opened. The wait cursor
    // shows meanwhile.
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

    // The template's strings: seven fields separated by line feeds (window title, document name, new-file name,
    // filter name and extension, type id and type name). LoadTemplate reads them from the template's resource
    // with their version macros expanded; the constructor does it once.
    void LoadTemplate();
    // Any field but the window title (index 0), which never answers so that callers make their own caption.
    // False only when the field does not exist; out is left as it was then.
    bool GetDocString(QString& out, DocStringIndex index) const override;
    // Installs text as the strings, as written, and returns the strings it replaced. An empty text changes
    // nothing and returns an empty text.
    QString ReplaceDocStrings(const QString& text);
    // The same with the strings of resource resId (1 for projects, 905 for animations); a missing resource
    // changes nothing and returns an empty text.
    QString SetDocStrings(UINT resId) override;

    // Titles an untitled document: the document name followed by number ("Mivo Project 1"), or the generic
    // untitled text when the template names no document; then the untitled count moves on by one.
    void SetUntitledTitle(CDocument& document, int number);
    void SetDefaultTitle(CDocument& document) override { SetUntitledTitle(document, m_nUntitledCount + 1); }

    // Reads the document's file again in place; on success its frames are updated and shown. False when the
    // file did not open again; the frames are left as they are then.
    bool ReloadDocument(CVantilDoc& document) override;
    // Gives each of the document's frames its first update, shown when visible.
    void InitialUpdateDocumentFrames(CVantilDoc& document, bool visible);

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
    QString m_docStrings;
    CHistory* m_recentFiles = nullptr;
};

// Tells every open project that the application's colour settings changed: each gets notification 17 inside
// a command bracket of its own, in the order they were opened.
void BroadcastColourSettingsChanged(const CDocTemplate& docTemplate);
