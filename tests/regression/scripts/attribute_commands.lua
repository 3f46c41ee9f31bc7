-- expect-exit: 0
-- expect-no-report: Command not valid
-- The attribute builders: each makes a command that DoCmd performs, colour modes other than CMYK mean RGB, and
-- a wrong argument type is a Lua error that names the builder.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, doc:CreateDrawObject("square.xml"))))
local square = doc:GetSpread(1):GetLayer(2):GetObject(1)
local sel = doc:CreateSelectionWithObject(square:GetUID())
-- Undoing a turn gives back the stored object exactly: its dump compares equal to the one taken before.
local unturned = square:SaveRegressionXML("before the turn")
assert(doc:DoCmd(CreateCmdRotate(_OCAngleDeg100(3333), Rotate.RotateCenter), sel))
assert(doc:Undo())
square:SaveAndCompareRegressionXML(unturned, "after the turn was undone")
assert(CreateCmdAlpha(300, true, true, false):IsValid())
assert(doc:DoCmd(CreateCmdAlpha(300, true, true, false), sel))
assert(doc:DoCmd(CreateCmdBlendMode(Fill.BlendDifference, true, false), sel))
assert(doc:DoCmd(CreateCmdBlendMode(10, false, true), sel))
assert(doc:DoCmd(CreateCmdFillMode(FillModeWinding), sel))
assert(doc:DoCmd(CreateCmdColourMode(ColourModeCMYK)))
assert(doc:DoCmd(CreateCmdColourMode(2)))
assert(doc:Undo(2))
-- Fills and line styles come from the graphics library's values; an empty builder or a broken style text makes
-- no command.
assert(doc:DoCmd(CreateCmdChangeFill(_GDIFillSolid(300, 0, -5), true, false), sel))
assert(doc:DoCmd(CreateCmdChangeFill(_GDIFillNone(), false, true), sel))
local lc = _GDILineStyleChangeBuilder()
assert(lc:IsValid() and lc:GetMask() == 0)
assert(not CreateCmdSetLineStyle(lc):IsValid())
lc:SetWidth(150)
lc:SetJoin(2)
assert(lc:GetMask() == 10)
assert(doc:DoCmd(CreateCmdSetLineStyle(lc), sel))
lc:SetStyleData("<broken")
assert(not lc:IsValid())
assert(not CreateCmdSetLineStyle(lc):IsValid())
for _, call in ipairs({
    {"CreateCmdAlpha", function() return CreateCmdAlpha("half", true, true, false) end},
    {"CreateCmdBlendMode", function() return CreateCmdBlendMode(Fill.BlendHue, 1, 0) end},
    {"CreateCmdTextBlendMode", function() return CreateCmdTextBlendMode(true) end},
    {"CreateCmdFillMode", function() return CreateCmdFillMode() end},
    {"CreateCmdColourMode", function() return CreateCmdColourMode("CMYK") end},
    {"CreateCmdChangeFill", function() return CreateCmdChangeFill(1, true, true) end},
    {"CreateCmdSetLineStyle", function() return CreateCmdSetLineStyle(_GDIFillNone()) end},
}) do
    local ok, message = pcall(call[2])
    assert(not ok and string.find(message, call[1], 1, true), message)
end
doc:Close()
