#pragma once
// The running instance's receiver of other programs' requests: each becomes an IpcOperation on the application's
// queue, and the main window comes forward.
#include "platform/kernel/RefCount.h"
#include "platform/ui/OUIOPMsgWnd.h"

#include <functional>

class IpcOperationQueue;

class IpcWindow : public OUIOPMsgWnd, public virtual Kernel::CRefCount {
public:
    // raiseMainWindow brings the main window forward; it may be empty while there is no window.
    IpcWindow(IpcOperationQueue& queue, std::function<void()> raiseMainWindow, OCSingleInstance* transport = nullptr);

    // Queues the files paired with their placements (the shorter list decides how many); false for an unknown
    // kind or when no file is given. Every known kind raises the main window, even one that queues nothing.
    bool OnRequest(const QUuid& request, std::vector<QString> files, std::vector<O2DLtGeneral> placements) override;

private:
    IpcOperationQueue& m_queue;
    std::function<void()> m_raiseMainWindow;
};
