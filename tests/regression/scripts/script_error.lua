-- expect-exit: 1
-- expect-report: script_error.lua:5: boom
-- A Lua error stops the run; its report names the script line.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
error("boom")
