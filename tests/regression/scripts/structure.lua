-- expect-exit: 1
-- expect-report: Invalid layer index
-- expect-report: Invalid page index
-- expect-report: Invalid object index
-- expect-report: Invalid array index
-- expect-report: Object IDs not found: 404
-- expect-report: Objects cannot be added to selection (different spread):
-- expect-report: Object cannot be added to selection (different spread)
-- expect-report: Document associated with spread is not the same as the selection object
-- expect-report: Unknown Draw Object type
-- expect-report: Object ID not found: 405
-- Spreads, pages, layers, objects, arrays and selections.
local doc = app:CreateDocument(DMPAPER_LETTER, LANDSCAPE, _RECT(7200, 7200, 7200, 7200))
local spread = doc:GetSpread(1)
assert(spread:GetPageCount() == 1)
local page = spread:GetPage(1)
local rect = page:GetRect()
assert(rect.right - rect.left > rect.bottom - rect.top, "landscape")
assert(page:GetMargins().left == 7200)
assert(page:GetMarginRect().left == rect.left + 7200)
assert(not spread:GetPage(2):IsValid())
assert(spread:GetPageRect(0).right == 0)

-- Layers count from 1.
local count = spread:GetNumLayers()
assert(count == 2)
assert(not spread:GetLayer(0):IsValid())
assert(not spread:GetLayer(count + 1):IsValid())
local layer = spread:GetLayer(2)
assert(layer:GetName() == "Layer 1")
assert(spread:FindFirstLayerByName("Layer 1"):IsValid())
assert(not spread:FindFirstLayerByName("layer 1"):IsValid(), "names compare exactly")
local layers = spread:GetLayers(3, {1, 9, 2})
assert(layers:GetCount() == 2 and layers[2]:GetName() == "Layer 1")

-- Objects on the layer; their layer and spread.
local shapes = doc:CreateDrawObjectArray("shapes.xml")
assert(not shapes[1]:GetSpread():IsValid(), "an object not inserted has no spread")
assert(doc:DoCmd(CreateCmdObjectInsert(spread, 2, shapes)))
assert(layer:GetNumObjects() == 2)
assert(not layer:GetObject(3):IsValid())
assert(not shapes:Get(3):IsValid())
local first = layer:GetObject(1)
assert(first:GetLayer():GetName() == "Layer 1")
assert(first:GetSpread():GetNumLayers() == 2)
assert(layer:FindObjectByID(first:GetUID()):IsValid())
assert(layer:FindFirstObjectByName(first:GetName()):IsValid())
assert(spread:FindObjectsByID(2, {first:GetUID(), 404}):GetCount() == 1, "silent on the spread")

-- A second spread of another document for the selection's checks.
local other = app:CreateDocument(DMPAPER_LETTER, PORTRAIT, 0, 0, 0, 0)
local otherShapes = other:CreateDrawObjectArray("shapes.xml")
assert(other:DoCmd(CreateCmdObjectInsert(other:GetSpread(1), 2, otherShapes)))

local sel = doc:CreateSelection()
assert(sel:IsValid())
assert(sel:AddObjectsFromID(2, {first:GetUID(), 404}))
assert(sel:AddObjectFromID(first:GetUID(), true))
assert(not sel:AddObjectFromID(405))
-- An object of another document is refused like one of another spread.
assert(not sel:AddObject(otherShapes[1]))
assert(sel:AddObjects(otherShapes))
assert(not sel:AddObjectsFromSpread(other:GetSpread(1)))
assert(not sel:AddObjectsFromLayer(layer, _DrawObjectType(24)))
assert(sel:AddObjectsFromLayer(layer, _DrawObjectType(20)), "groups only: none here")
assert(sel:AddObjectsFromSpread(spread, _DrawObjectType(14)))
assert(sel:AddObjectsFromResource("ids.txt", true), "IDs that do not exist are reported, the call succeeds")
local copy = sel:Clone()
assert(copy:IsValid())
assert(sel:SetSpreadByIndex(1))
sel:RemoveAll()
-- A selection with another document's object would move it through this document's undo stack.
assert(doc:DoCmd(CreateCmdDelete(), doc:CreateSelectionWithObject(first:GetUID())))
assert(layer:GetNumObjects() == 1)
doc:Close()
other:Close()
