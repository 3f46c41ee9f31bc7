#pragma once
// CWinApp: the application object. main() makes the QApplication and the program's one CWinApp, then calls
// InitApplication, InitInstance and, when that succeeds, Run: the event loop with idle passes, ended by
// ExitInstance, whose value is the exit code.
//
// Idle: once the queue is empty the loop calls OnIdle(0), OnIdle(1), … one call per pass of the event loop, while
// it returns TRUE; input (keys, buttons, a moved pointer, a posted message) that IsIdleMessage accepts starts
// the count again from 0.
#include "platform/uicore/CmdTarget.h"
#include "platform/win/WinMessages.h"

#include <exception>
#include <memory>

class CIdleLoop;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // The main window (not owned); null until the program makes it.
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = 1;   // SW_SHOWNORMAL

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

protected:
    int m_exitCode = 0;

private:
    friend class CIdleLoop;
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
