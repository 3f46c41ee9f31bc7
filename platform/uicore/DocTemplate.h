#pragma once
// CDocTemplate and CMultiDocTemplate: the kind of document a program makes, and the documents of that kind that
// are open. The template owns its documents. Opening makes a document, its frame and view, and destroys them
// all when any step fails; frames and views are made by the window side through the virtual hooks, which do
// nothing here, so that documents open, close and are found without any window.
#include "platform/uicore/CmdTarget.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDocument;

class CDocTemplate : public CCmdTarget {
public:
    // The fields of the template's string, separated by line feeds.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId,
                          regFileTypeName };

    explicit CDocTemplate(UINT resId) : m_nIDResource(resId) {}
    ~CDocTemplate() override = default;

    UINT GetResourceID() const { return m_nIDResource; }
    // One field of the template's string; false (and out empty) when the field is empty or missing.
    virtual bool GetDocString(QString& out, DocStringIndex index) const;

    // ---- Documents ----
    // Takes the document; it learns its template. Returns it.
    virtual CDocument* AddDocument(std::unique_ptr<CDocument> document);
    // Destroys the document the template holds; nothing for one it does not hold.
    virtual void RemoveDocument(CDocument* document);
    // Gives the document back to the caller instead of destroying it; null for one the template does not hold.
    std::unique_ptr<CDocument> ReleaseDocument(CDocument* document);
    int GetDocumentCount() const { return static_cast<int>(m_docList.size()); }
    // In the order they were opened; null out of range.
    CDocument* GetDocument(int index) const;
    std::vector<CDocument*> GetDocuments() const;

    // Opens path as a new document (empty: a new untitled one) and, with addToMRU, puts it on the recent-file
    // list. Null when any step failed; nothing of the attempt stays then.
    virtual CDocument* OpenDocumentFile(const QString& path, bool addToMRU = true, bool visible = true) = 0;
    // The open document whose file is path (the same file, however the path is spelled), or null; documents
    // without a file hold none.
    virtual CDocument* FindOpenDocument(const QString& path) const;
    // Closes every document without asking, the last opened first (later documents may refer to earlier ones).
    virtual void CloseAllDocuments();
    // Gives an untitled document the next untitled title: the document name followed by the count ("Mivo
    // Project 1"), or "Untitled" when the template names no document.
    virtual void SetDefaultTitle(CDocument& document);
    int m_nUntitledCount = 0;

    // ---- Hooks for the window side and the application ----
    // Makes the document's frame and view; false fails the open. Without a window side there is none to make.
    virtual bool CreateNewFrame(CDocument& /*document*/, bool /*visible*/) { return true; }
    // The document is ready: its frame shows and its views get their first update.
    virtual void InitialUpdateFrame(CDocument& /*document*/, bool /*visible*/) {}
    // Destroys the document's frames (on close, and when an open fails after the frame was made).
    virtual void CloseFrames(CDocument& /*document*/) {}
    // The document's title changed: its frames show the new one.
    virtual void UpdateFrameTitles(CDocument& /*document*/) {}
    // Puts path on the application's recent-file list. The base keeps no list.
    virtual void AddToRecentFileList(const QString& /*path*/) {}

private:
    UINT m_nIDResource = 0;
    std::vector<std::unique_ptr<CDocument>> m_docList;
};

// A template for any number of open documents, made by the factory it is given.
class CMultiDocTemplate : public CDocTemplate {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    CMultiDocTemplate(UINT resId, DocumentFactory makeDocument);

    CDocument* OpenDocumentFile(const QString& path, bool addToMRU = true, bool visible = true) override;

protected:
    // A new document of the template's kind; null fails the open.
    virtual std::unique_ptr<CDocument> CreateNewDocument();
    // Gives an opened document its file. False fails the open.
    virtual bool SetOpenedPathName(CDocument& document, const QString& path, bool addToMRU);

private:
    // Undoes a failed open: the frames go, then the document.
    void discardDocument(CDocument& document);

    DocumentFactory m_makeDocument;
};
