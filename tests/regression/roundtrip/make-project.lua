-- The round trip's fixture project: two shapes, a square and a filled square on the first spread.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, doc:CreateDrawObjectArray("shapes.xml"))))
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, doc:CreateDrawObject("square.xml"))))
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, doc:CreateDrawObject("filled.xml"))))
assert(doc:SaveAs("project.mivo"))
doc:Close()
