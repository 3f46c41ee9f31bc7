-- expect-exit: 1
-- expect-report: Document has only 2 commands to undo. Attempted to undo 3
-- expect-report: Document has only 1 command to undo. Attempted to undo 2
-- expect-report: Document already closed
-- expect-report: Document not valid
-- expect-report: Failed to create document
-- expect-report: Command not valid
-- expect-report: Objects could not be found: 99
-- expect-report: Selection does not belong to document
-- expect-report: Invalid spread index
-- expect-report: Document has no commands to redo
-- expect-no-report: m_core
-- expect-no-report: SetPassRegions
-- The application and document proxies: opening, making, closing, undo and redo, look-ups and DoCmd.
assert(app ~= nil, "every session has app")

local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
assert(doc:IsValid() and doc:GetSpreadCount() == 1 and not doc:IsModified())
assert(doc:GetCmdStackMaxSize() > 0)

-- Two objects from a resource, inserted as one command.
local shapes = doc:CreateDrawObjectArray("shapes.xml")
assert(shapes:GetCount() == 2)
local spread = doc:GetSpread(1)
assert(doc:DoCmd(CreateCmdObjectInsert(spread, 2, shapes)))
local a, b = shapes[1]:GetUID(), shapes[2]:GetUID()
assert(doc:FindObjectByID(a):IsValid())
assert(not doc:FindObjectByID(99):IsValid(), "a missing ID gives an empty proxy without a report")

-- FindObjectsByID keeps the order of the IDs and reports the missing ones once.
local found = doc:FindObjectsByID(3, {b, 99, a})
assert(found:GetCount() == 2 and found[1]:GetUID() == b and found[2]:GetUID() == a)
-- Unnamed objects are found by their type name.
assert(doc:FindObjectsByName(shapes[1]:GetName()):GetCount() == 2)
assert(doc:FindObjectsByName(""):GetCount() == 0)

-- A command that needs a selection, and one emptied by DoCmd.
local sel = doc:CreateSelectionWithObject(a)
local move = CreateCmdTranslate(_O2DLtTranslate(720, 1440))
assert(doc:DoCmd(move, sel))
assert(not doc:DoCmd(move, sel), "a performed command is empty")
assert(doc:GetUndoCount() == 2 and doc:CanUndo() and not doc:CanRedo())

-- Undo: 0 does nothing, too many is refused and undoes nothing.
assert(not doc:Undo(0))
assert(not doc:Undo(3))
assert(doc:GetUndoCount() == 2)
assert(doc:Undo())
assert(not doc:Undo(2))
assert(doc:Redo() and doc:GetRedoCount() == 0)
assert(not doc:Redo())

-- A selection of another document.
local other = app:CreateDocumentCustom(Conv.In(4), Conv.In(6), 0, 0, 0, 0)
assert(other:IsValid())
local foreign = other:CreateSelection()
assert(not doc:DoCmd(CreateCmdDelete(), foreign))
assert(not doc:GetSpread(2):IsValid())

-- Closing discards changes; a second close refuses.
assert(doc:IsModified())
assert(doc:Close() == true)
assert(not doc:IsValid())
assert(not doc:Close())
assert(not spread:IsValid(), "a spread of a closed document")
assert(shapes[1]:GetUID() == 4294967295, "array entries outlive the document, their proxies refuse")

-- Failed opening and making.
local missing = app:OpenDocument("no such project.mivo")
assert(not missing:IsValid())
assert(missing:GetSpreadCount() == 0)
assert(not app:CreateDocument(0, PORTRAIT, 0, 0, 0, 0):IsValid())
assert(other:Close() == false, "closing an untouched document discards nothing")

-- Every paper constant makes a page of its sheet, turned for landscape.
local sheets = {
    {DMPAPER_LETTER, 612000, 792000}, {DMPAPER_LEGAL, 612000, 1008000}, {DMPAPER_TABLOID, 792000, 1224000},
    {DMPAPER_LEDGER, 792000, 1224000}, {DMPAPER_A3, 841890, 1190551}, {DMPAPER_A4, 595276, 841890},
    {DMPAPER_A5, 419528, 595276}, {DMPAPER_B5, 515906, 728504},
}
for _, sheet in ipairs(sheets) do
    for _, orientation in ipairs({PORTRAIT, LANDSCAPE}) do
        local paper = app:CreateDocument(sheet[1], orientation, 0, 0, 0, 0)
        assert(paper:IsValid(), "paper " .. sheet[1])
        local page = paper:GetSpread(1):GetPageRect(1)
        local across, down = sheet[2], sheet[3]
        if orientation == LANDSCAPE then across, down = down, across end
        assert(page:Width() == across and page:Height() == down,
               "paper " .. sheet[1] .. ": " .. page:Width() .. " x " .. page:Height())
        paper:Close()
    end
end
