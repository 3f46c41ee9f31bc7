-- expect-exit: 0
-- expect-report: passed
-- A script that ends with warnings only passes.
local doc = app:OpenDocument("no such file.mivo")
assert(not doc:IsValid())
local fine = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
assert(fine:GetSpread(1):FindObjectsByID(1, {77}):GetCount() == 0)
fine:Close()
