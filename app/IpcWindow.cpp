/*
 * Turns a request that arrives as an identifier with files and placements into one queued
 * IpcOperation. The identifier is mapped to a kind number first; an unknown one ends there, before
 * the window is raised or the queue touched.
 */
#include "app/IpcWindow.h"

#include "app/IpcOperation.h"
#include "platform/kernel/Verify.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<std::int32_t> IpcKindOf(const QUuid& request)
{
    // The index in this table becomes the operation's kind, so its order must follow
    // IpcOperation's constants: Photobook stands at index 3, which is kPhotobook.
    const QUuid* const kinds[] = {&OUIOPMsgWnd::Add, &OUIOPMsgWnd::Mivora, &OUIOPMsgWnd::GreetingsCard,
                                  &OUIOPMsgWnd::Photobook, &OUIOPMsgWnd::Tavelle};
    for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(std::size(kinds)); ++kind) {
        if (*kinds[kind] == request)
            return kind;
    }
    return std::nullopt;
}

} // namespace

IpcWindow::IpcWindow(IpcOperationQueue& queue, std::function<void()> raiseMainWindow, OCSingleInstance* transport)
    : OUIOPMsgWnd(OUIOPMsgWnd::Mivora, transport), m_queue(queue), m_raiseMainWindow(std::move(raiseMainWindow))
{
}

bool IpcWindow::OnRequest(const QUuid& request, std::vector<QString> files, std::vector<O2DLtGeneral> placements)
{
    const std::optional<std::int32_t> kind = IpcKindOf(request);
    if (!kind) {
        OCAssertFailed(__FILE__, __LINE__, "Unknown IPC message!");
        return false;
    }
    if (m_raiseMainWindow)
        m_raiseMainWindow();
    // Three files with two placements make two items, and the third file is dropped.
    const size_t count = std::min(files.size(), placements.size());
    if (count == 0)
        return false;
    auto operation = std::make_shared<IpcOperation>();
    operation->kind = *kind;
    operation->items.reserve(count);
    for (size_t i = 0; i < count; ++i)
        operation->items.push_back({std::move(files[i]), placements[i]});
    return m_queue.Push(std::move(operation));
}
