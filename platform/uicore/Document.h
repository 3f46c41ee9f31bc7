#pragma once
// CDocument: a document of the window layer: its title, its file, the modified flag and the steps of making,
// opening, saving and closing it. Its template holds it; frames and views are the window side's, reached
// through the template's hooks, so documents build without Qt Widgets.
#include "platform/uicore/CmdTarget.h"

#include <QString>

#include <vector>

class CDocTemplate;
class CFrameWnd;
class CView;
class IDocumentView;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    // Views still attached forget the document.
    ~CDocument() override;

    // Closing destroys the document (through the template that holds it) while this is set.
    bool m_bAutoDelete = true;

    virtual QString GetTitle() const { return m_strTitle; }
    // Sets the title and retitles the document's frames.
    virtual void SetTitle(const QString& title);
    virtual QString GetPathName() const { return m_strPathName; }
    // The document's file: the path, the file's name as the title, and with addToMRU a place on the template's
    // recent-file list.
    virtual void SetPathName(const QString& path, bool addToMRU = true);
    virtual bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    // The template that holds the document; null until one takes it.
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // ---- Views (not owned: their frames hold them) ----
    // Attaches the view: it learns its document and gets the document's updates. A view already attached
    // elsewhere moves here.
    virtual void AddView(IDocumentView* view);
    // Detaches the view; nothing for one that is not attached.
    virtual void RemoveView(IDocumentView* view);
    int GetViewCount() const { return static_cast<int>(m_viewList.size()); }
    // In the order they were added; null out of range.
    CView* GetView(int index) const;
    std::vector<CView*> GetViews() const;
    // Iteration in the order the views were added: GetNextView gives the view at pos and moves pos on (null at
    // the end).
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    // Tells every view but sender, in order, that the document changed.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* object = nullptr);

    // ---- Frames ----
    // Whether frame may close: a frame that holds the document's last views asks SaveModified; while another
    // frame shows the document, true.
    virtual bool CanCloseFrame(CFrameWnd* frame);
    // The frame closes while the document stays open in others. Nothing here.
    virtual void PreCloseFrame(CFrameWnd* /*frame*/) {}

    // Commands go to the document, then to its template.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // Empties the document.
    virtual void DeleteContents() {}
    // Empty, unmodified and without a file.
    virtual bool OnNewDocument();
    // The base reads nothing: empty and unmodified. Documents read their files here.
    virtual bool OnOpenDocument(const QString& path);
    // The base writes nothing and clears the modified flag. Documents write their files here.
    virtual bool OnSaveDocument(const QString& path);
    // Closes the frames, empties the document and, with m_bAutoDelete, has its template destroy it: nothing of
    // the document may be used after a true answer then. False: the document refused and stays open.
    virtual bool OnCloseDocument();
    // Unmodified: true. Otherwise asks "Save changes to <title>?": Yes saves (true when it did), No discards
    // (true), Cancel keeps the document open (false).
    virtual bool SaveModified();
    // Saves to the document's file, or asks for a name when it has none.
    virtual bool DoFileSave();
    // Saves to path (empty: asks for a name first); with replace the document takes the new name.
    virtual bool DoSave(const QString& path, bool replace = true);

    // The commands the document handles itself: File Save (DoFileSave), File Save As (DoSave asking a name) and
    // File Close (SaveModified, then OnCloseDocument).
    static constexpr UINT kFileSaveCommand = 57603;
    static constexpr UINT kFileSaveAsCommand = 57604;
    static constexpr UINT kFileCloseCommand = 57602;

protected:
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(QString()); }
    void OnFileClose();

    // The name a document without a file is saved under; empty: the user cancelled. The base has no one to ask.
    virtual QString PromptForSaveName(const QString& proposed);

    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<IDocumentView*> m_viewList;
};
