-- expect-exit: 1
-- expect-report: Document does not have valid pathname
-- expect-report: Invalid pathname
-- Saving: Save needs a path name, SaveAs takes one, SaveCopy leaves the document as it is.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
assert(not doc:Save(), "no path yet")
assert(doc:SaveAs("s3.mivo"))
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, doc:CreateDrawObject("square.xml"))))
assert(doc:IsModified())
assert(doc:Save())
assert(not doc:IsModified())
assert(doc:SaveCopy("s3-copy.mivo"))
assert(not doc:SaveAs(""))
assert(string.find(doc:GetPathName(), "s3.mivo", 1, true))
local copy = app:OpenDocument("s3-copy.mivo")
assert(copy:GetSpread(1):GetLayer(2):GetNumObjects() == 1)
assert(string.find(copy:GetPathName(), "s3-copy.mivo", 1, true))
doc:Close()
copy:Close()
