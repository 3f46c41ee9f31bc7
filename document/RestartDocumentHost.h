#pragma once
// What restart recovery needs of the application's open projects: the documents of the program's document
// template, its open and close operations and the main window. The application implements it.
#include <QString>

#include <vector>

class RestartDocument {
public:
    virtual ~RestartDocument() = default;

    virtual QString GetPathName() const = 0;
    virtual QString GetTitle() const = 0;
    virtual bool IsModified() const = 0;
    // The document's own save to path; false when it failed.
    virtual bool SaveTo(const QString& path) = 0;
    // Sets the path name (added to the recent files); false when the name is refused.
    virtual bool SetPathName(const QString& path) = 0;
    virtual void ClearPathName() = 0;
    virtual void SetModifiedFlag(bool modified) = 0;
    // Shows the title in its tab and caption.
    virtual void SetTitle(const QString& title) = 0;
    // Marks it as brought back from a copy, which its tab and caption say until it is saved under a name;
    // original is the file it was (empty for a project never saved), which a save then proposes.
    virtual void MarkRecovered(const QString& original) = 0;
};

class RestartDocumentHost {
public:
    virtual ~RestartDocumentHost() = default;

    // Whether the application has a document template, and whether its first one is the program's own.
    virtual bool HasTemplate() const = 0;
    virtual bool HasProgramTemplate() const = 0;
    // The template's open documents, in its order.
    virtual std::vector<RestartDocument*> GetDocuments() = 0;
    // Opens a file through the template (added to the recent files, made visible); null when it failed.
    virtual RestartDocument* OpenDocumentFile(const QString& path) = 0;
    // Closes every document of the template because the session ends.
    virtual void CloseAllDocumentsForSessionEnd() = 0;
    // Redraws the main window at once; false when there is none.
    virtual bool RedrawMainWindow() = 0;
};
