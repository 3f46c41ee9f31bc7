#pragma once
// What a document asks of the application's document template: the title of the next untitled document, how
// many documents are open, which one holds a file, and the recent-file list. The application installs its
// template at start-up; without one (tests, tools) untitled documents are numbered 1, no document holds a file
// and no recent-file list exists.
#include <QString>

class CVantilDoc;

class DocTemplateHost {
public:
    virtual ~DocTemplateHost() = default;

    // Gives the document the next untitled title and advances the template's untitled count.
    virtual void SetUntitledTitle(CVantilDoc& document) = 0;
    // The number of documents the template holds.
    virtual int GetDocumentCount() const = 0;
    virtual void RemoveFromRecentFiles(const QString& path) = 0;
    // The open document whose file is path (the same file, however the path is spelled), or null. A template
    // that keeps no documents has none.
    virtual CVantilDoc* FindOpenDocument(const QString& /*path*/) const { return nullptr; }
};

// The installed template, or null. Not owned; the installer removes it (null) before it goes.
DocTemplateHost* GetDocTemplateHost();
void SetDocTemplateHost(DocTemplateHost* host);

// The title of the n-th untitled document: the template's document name followed by n ("Mivo Project 1"), or
// the generic untitled text when the template names no document.
QString UntitledTitle(int number);
