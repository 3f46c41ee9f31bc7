#pragma once
// CWinApp: the application object. main() makes the QApplication and the program's one CWinApp, then calls
// InitApplication, InitInstance and, when that succeeds, Run: the event loop with idle passes, ended by
// ExitInstance, whose value is the exit code.
//
// Idle: once the queue is empty the loop calls OnIdle(0), OnIdle(1), … one call per pass of the event loop, while
// it returns TRUE; input (keys, buttons, a moved pointer, a posted message) that IsIdleMessage accepts starts
// the count again from 0.
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/Object.h"
#include "platform/win/WinMessages.h"

#include <QString>

#include <exception>
#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CIdleLoop;
class CRecentFileList;
class CWnd;
class IRecentFileMenu;

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // The main window (not owned); null until the program makes it.
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;   // SW_SHOWNORMAL
    // The recent-file list (not owned; null: none). Frames show it on their File menu.
    CRecentFileList* m_pRecentFileList = nullptr;
    // What the File menu shows of it (not owned; null: every entry of the list).
    const IRecentFileMenu* m_pRecentFileMenu = nullptr;

    // Life
    virtual BOOL InitApplication() { return TRUE; }
    virtual BOOL InitInstance() { return TRUE; }
    // Runs the event loop with idle passes until the application quits; gives ExitInstance's value.
    virtual int Run();
    virtual int ExitInstance() { return m_exitCode; }

    // Idle
    // One idle pass; TRUE asks for another. Count 0 runs the update pass of the main window's commands
    // (WM_IDLEUPDATECMDUI to it and its descendants); count 1 has nothing left to free. Returns count < 1.
    virtual BOOL OnIdle(LONG count);
    // Whether msg counts as input that starts the idle passes again: not a pointer move to where the pointer
    // already was, and not a paint or system timer.
    virtual BOOL IsIdleMessage(MSG* msg);

    // Key and mouse input before it reaches its widget (msg->hwnd: the innermost window around it); TRUE eats
    // it. Default: the windows from the innermost outwards (CWnd::WalkPreTranslateTree).
    virtual BOOL PreTranslateMessage(MSG* msg);

    // A handler let an exception escape while msg ran (e is null for an exception of no standard type); the
    // value returned is the message's result, and the program runs on. Default: a failed internal check, and -1
    // for WM_CREATE (the window is not made), else 0.
    virtual LRESULT ProcessWndProcException(const std::exception* e, const MSG* msg);

    // ---- Documents ----
    // Adds a template (not owned: it must stay until the application goes or RemoveDocTemplate lets it go).
    void AddDocTemplate(CDocTemplate* docTemplate);
    void RemoveDocTemplate(CDocTemplate* docTemplate);
    // The templates in the order they were added.
    const std::vector<CDocTemplate*>& GetDocTemplates() const { return m_docTemplates; }
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // A document already open on that file is activated (its frames shown and brought forward) and returned;
    // otherwise the template whose extension the file has (else the first) opens it. Null when it failed.
    virtual CDocument* OpenDocumentFile(const QString& path);
    // A new untitled document of the first template.
    virtual void OnFileNew();
    // Asks for a file to open (DoPromptFileName) and opens it.
    virtual void OnFileOpen();
    // Asks for a file name in an open or save chooser filtered by the templates' file types. FALSE when the
    // user cancelled.
    virtual BOOL DoPromptFileName(QString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                  CDocTemplate* docTemplate);
    // Asks every modified document whether to save it; FALSE as soon as one is refused (cancelled).
    virtual BOOL SaveAllModified();
    // Closes every document of every template without asking (endSession: the desktop session ends).
    virtual void CloseAllDocuments(BOOL endSession);
    // Hides the main window while the program closes.
    virtual void HideApplication();
    // Puts the file on the recent-file list, when there is one.
    virtual void AddToRecentFileList(const QString& path);

protected:
    int m_exitCode = 0;

private:
    friend class CIdleLoop;
    std::vector<CDocTemplate*> m_docTemplates;
    std::unique_ptr<CIdleLoop> m_idle;
    POINT m_lastMousePoint{-1, -1};
    UINT m_lastMouseMessage = 0;
};

// The application object; null before it is made and after it goes.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();

// Where the window layer hands an exception that escaped a handler: the application's ProcessWndProcException,
// or without one the same default.
LRESULT ProcessEscapedException(const std::exception* e, const MSG& msg);
