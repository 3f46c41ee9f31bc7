-- expect-exit: 0
-- expect-no-report: Failed to compare results
-- Undo gives back exactly what was there: for every attribute, arrange and geometry command, do then undo leaves
-- the page as it was before, and do, undo, redo as it was after the do. A step joins the one before only when it
-- is the same command on the same objects changing the same attribute. The page's dump is compared rather than
-- the project's: undo selects what it changes, and the object defaults may follow the selection.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
-- Room for every step of the script: the default keeps only the newest eight.
doc:SetCmdStackMaxSize(1000)
local spread = doc:GetSpread(1)
for _, resource in ipairs({"square.xml", "filled.xml", "square.xml", "filled.xml"}) do
    assert(doc:DoCmd(CreateCmdObjectInsert(spread, 2, doc:CreateDrawObject(resource))))
end
local layer = spread:GetLayer(2)
assert(layer:GetNumObjects() == 4)
local ids = {}
for i = 1, 4 do
    ids[i] = layer:GetObject(i):GetUID()
end
local function one(i)
    return doc:CreateSelectionWithObject(ids[i])
end
local function pair(i, j)
    return doc:CreateSelectionWithObjects(2, {ids[i], ids[j]})
end
local function lineWidth(width)
    local builder = _GDILineStyleChangeBuilder()
    builder:SetWidth(width)
    return builder
end
local function lineJoin(join)
    local builder = _GDILineStyleChangeBuilder()
    builder:SetJoin(join)
    return builder
end

-- Each row: a name, the command builder and the selection it acts on (none: the project).
local rows = {
    {"opacity", function() return CreateCmdAlpha(100, true, true, false) end, one(1)},
    {"blend mode", function() return CreateCmdBlendMode(Fill.BlendMultiply, true, false) end, one(2)},
    {"text blend mode", function() return CreateCmdTextBlendMode(Fill.BlendScreen) end, one(2)},
    {"brush fill", function() return CreateCmdChangeFill(_GDIFillSolid(255, 0, 0), true, false) end, one(1)},
    {"pen fill", function() return CreateCmdChangeFill(_GDIFillSolid(0, 0, 255), false, true) end, one(2)},
    {"both fills", function() return CreateCmdChangeFill(_GDIFillNone(), true, true) end, pair(3, 4)},
    {"text fill", function() return CreateCmdChangeTextFill(_GDIFillSolid(0, 128, 0)) end, one(3)},
    {"fill rule", function() return CreateCmdFillMode(FillModeWinding) end, one(4)},
    {"line width", function() return CreateCmdSetLineStyle(lineWidth(2000)) end, one(3)},
    {"line join", function() return CreateCmdSetLineStyle(lineJoin(2)) end, pair(1, 2)},
    {"colour mode", function() return CreateCmdColourMode(ColourModeCMYK) end, nil},
    {"flip across", function() return CreateCmdFlip(true) end, pair(1, 3)},
    {"flip down", function() return CreateCmdFlip(false) end, one(2)},
    {"rotate", function() return CreateCmdRotate(_OCAngleDeg100(4500), Rotate.RotateCenter) end, pair(2, 4)},
    {"scale", function() return CreateCmdScale(_O2DLtScale(1.5, 0.5), ScaleEdge.TopLeft) end, one(1)},
    {"shear", function() return CreateCmdShear(0.25, ShearEdge.Top) end, one(4)},
    {"transform", function() return CreateCmdTransform(_O2DLtGeneral(0.5, 0.1, 9000, 0, 2, -3000)) end, pair(1, 4)},
    {"move", function() return CreateCmdTranslate(_O2DLtTranslate(7200, -3600)) end, pair(2, 3)},
    {"name", function() return CreateCmdObjectNameChange(layer:GetObject(2), "Second") end, nil},
    {"delete", function() return CreateCmdDelete() end, pair(1, 2)},
    {"remove", function() return CreateCmdObjectRemove() end, one(4)},
}

local function perform(row)
    local command = row[2]()
    assert(command:IsValid(), row[1])
    if row[3] then
        return doc:DoCmd(command, row[3])
    end
    return doc:DoCmd(command)
end

for _, row in ipairs(rows) do
    local before = spread:SaveRegressionXML("before " .. row[1])
    local steps = doc:GetUndoCount()
    assert(perform(row), row[1])
    assert(doc:GetUndoCount() == steps + 1, row[1] .. " is a step of its own")
    local after = spread:SaveRegressionXML("after " .. row[1])
    assert(doc:Undo(), row[1])
    spread:SaveAndCompareRegressionXML(before, "undone " .. row[1])
    assert(doc:Redo(), row[1])
    spread:SaveAndCompareRegressionXML(after, "redone " .. row[1])
    assert(doc:Undo(), row[1])
end

-- Moves, a turn that is undone, then a red brush, a blue pen, a 2 pt line and a green text fill on different
-- objects: each change is a step, and undoing them all gives back the project as it was.
local start = spread:SaveRegressionXML("start of the series")
local steps = doc:GetUndoCount()
assert(doc:DoCmd(CreateCmdTranslate(_O2DLtTranslate(3600, 3600)), pair(1, 2)))
assert(doc:DoCmd(CreateCmdRotate(_OCAngleDeg100(9000), Rotate.RotateCenter), pair(3, 4)))
assert(doc:Undo())
assert(doc:DoCmd(CreateCmdChangeFill(_GDIFillSolid(255, 0, 0), true, false), one(1)))
assert(doc:DoCmd(CreateCmdChangeFill(_GDIFillSolid(0, 0, 255), false, true), one(2)))
assert(doc:DoCmd(CreateCmdSetLineStyle(lineWidth(2000)), one(2)))
assert(doc:DoCmd(CreateCmdChangeTextFill(_GDIFillSolid(0, 128, 0)), one(3)))
assert(doc:GetUndoCount() == steps + 5, "one step for the moves and one for each of the four changes")
assert(doc:Undo(4))
assert(doc:Undo(1))
spread:SaveAndCompareRegressionXML(start, "the series undone")

-- The same attribute changed again on the same objects joins the step before; undoing it gives back what was
-- there before both changes, and redoing it gives the last value.
steps = doc:GetUndoCount()
assert(doc:DoCmd(CreateCmdSetLineStyle(lineWidth(1000)), one(1)))
assert(doc:DoCmd(CreateCmdSetLineStyle(lineWidth(3000)), one(1)))
assert(doc:GetUndoCount() == steps + 1, "a second width on the same object joins the first")
local widest = spread:SaveRegressionXML("line widened twice")
assert(doc:Undo())
spread:SaveAndCompareRegressionXML(start, "both widths undone")
assert(doc:Redo())
spread:SaveAndCompareRegressionXML(widest, "both widths redone")
doc:Close()
