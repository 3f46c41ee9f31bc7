-- expect-exit: 1
-- expect-report: error in function 'FindObjectsByID'
-- Argument checks of the bindings: a mismatch is a Lua error that names the method and stops the run unless
-- the script protects the call.
assert(Conv.Cm(2.54) == 72000 and Conv.Mm(1) == 2834 and Conv.Ft(1) == 864000 and Conv.Cm(-1) == -28346)
assert(DMPAPER_A4 == 9 and LANDSCAPE == 1 and BOUNDS_OBJECTS == 3)
assert(Rotate.RotateBottom == 9 and ScaleEdge.CenterPoint == 8 and ShearEdge.CentreY == 5)
assert(Fill.BlendLastEntry == 17 and FillModeWinding == 2)
-- Scripts get the base, string, table and math libraries only.
assert(io == nil and os == nil and require == nil and dofile == nil and loadfile == nil and package == nil)
assert(string.format and table.insert and math.floor)

local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
-- Overloads: six numbers, or a paper, an orientation and a RECT; anything else names CreateDocument.
local ok, message = pcall(function() return app:CreateDocument(DMPAPER_A4, "portrait") end)
assert(not ok and string.find(message, "CreateDocument", 1, true), message)
-- A null object for a method.
ok, message = pcall(function() return doc.IsValid(nil) end)
assert(not ok)
-- A count larger than the table.
ok, message = pcall(function() return doc:FindObjectsByID(2, {1}) end)
assert(not ok and string.find(message, "FindObjectsByID", 1, true), message)
-- A negative count reads nothing.
assert(doc:FindObjectsByID(-3, {}):GetCount() == 0)
-- Defaults: Undo without an argument undoes one step; AddObjectFromID without replace adds.
assert(not doc:Undo())
assert(CreateCmdObjectInsert(doc:GetSpread(1), 0, doc:CreateDrawObject("square.xml")):IsValid() == false)
assert(CreateCmdObjectInsert(doc:GetSpread(1), 2, doc:CreateDrawObject("square.xml"), -1):IsValid() == false)
assert(CreateCmdRemoveLayer(doc:GetSpread(1), doc:GetSpread(1):GetLayers(0, {})):IsValid())
doc:Close()
-- Unprotected: the run ends here with the binding's error, and the exit code says it failed.
doc:FindObjectsByID(2, {1})
error("not reached")
