-- expect-exit: 1
-- expect-report: Document not valid
-- expect-report: Timer already stopped
-- expect-report: Memory watcher not valid
-- Timers and memory, thread and handle checks go to the document's output context, also after it closed.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
local timer = StartTimer("work")
local watcher = CreateMemoryWatcher("memory")
assert(timer:IsValid() and watcher:IsValid())
assert(not doc:CheckTimer(timer):IsEmpty())
assert(not doc:LapTimer(timer, "lap"):IsEmpty())
assert(not doc:CheckMemory(watcher, 1000000):IsEmpty())
assert(not doc:CheckThreads(watcher):IsEmpty())
assert(not doc:CheckWinHandles(watcher):IsEmpty())
assert(not doc:CheckGDIHandles(watcher, 100000):IsEmpty())
assert(not doc:CheckUserHandles(watcher):IsEmpty())
doc:Close()
assert(not doc:StopTimer(timer, 600000, "closed"):IsEmpty(), "a closed document's context still records")
assert(doc:StopTimer(timer):IsEmpty())
assert(doc:CheckMemory(timer):IsEmpty(), "a timer is no memory watcher")
assert(app:OpenDocument("missing.mivo"):CheckTimer(timer):IsEmpty())
