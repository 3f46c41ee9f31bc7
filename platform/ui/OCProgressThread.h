#pragma once
// OCProgressThread: a worker with a progress window. The derived body calls the base Go first, which opens the
// window on the user-interface thread; the body then reports through SetLine and SetProgress and polls
// HasUserCancelled. The window closes when the body ends (OnExit) or the thread object goes away.
//
// Every call reaches the window as a queued call, so the worker never waits for the user-interface thread and
// a window that is already gone is simply skipped.
#include "platform/common/OCWorkerThread.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

class OCProgressThread : public OCWorkerThread {
public:
    // owner: the window the progress window belongs to (may be null). modal: the progress window blocks its
    // owner while it shows. style is kept for the callers that pass one; nothing reads it.
    explicit OCProgressThread(QWidget* owner, bool autoDelete = false, int style = 11, bool modal = false);
    // Aborts a running body, waits for it and closes the window.
    ~OCProgressThread() override;

    // Texts of the window (any thread). Line 1 is the main line, line 2 the detail under it.
    void SetTitle(const QString& title);
    void SetLine(int line, const QString& text);
    // The line shown once the user asked to cancel.
    void SetCancelText(const QString& text);
    void SetProgress(int done, int total);

    // The user pressed Cancel (or Cancel was called); any thread.
    bool HasUserCancelled() const;
    // Cancels as the window's button does.
    void Cancel();

    // The window while it shows, else null; user-interface thread only.
    QProgressDialog* GetProgressWindow() const;
    // Closes the window at once, once the body has ended, so that what follows (a message telling the result)
    // never stands over it; user-interface thread only.
    void CloseWindow();

protected:
    // Opens the window; derived bodies call it first.
    void Go() override;
    // Closes the window.
    void OnExit() override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
