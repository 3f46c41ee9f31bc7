-- expect-exit: 1
-- expect-report: Spread index must be greater than 0
-- expect-report: Value does not index a valid spread (2 out of range)
-- expect-report: Comparison regression output item is not valid - no comparison made
-- expect-report: Failed to compare results
-- expect-report: Failed to save regression image
-- expect-file: c02-i001-Spread0-empty.png
-- expect-file: c02-i002-Spread0-run_1.png
-- Regression pictures and XML, their names, labels and comparisons; the picture size bound.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
-- An empty spread is drawn from its empty bounds enlarged by 7500 units: 20 by 20 pixels.
assert(not doc:SaveRegressionImage(1, "empty"):IsEmpty())
assert(doc:SaveRegressionImageAllSpreads("run"))
assert(doc:SaveRegressionImage(0):IsEmpty())
assert(doc:SaveRegressionImage(2):IsEmpty())
assert(doc:SaveAndCompareRegressionImage(2, OutputItem()):IsEmpty())

local before = doc:SaveRegressionXML("before")
assert(not before:IsEmpty())
local same = doc:SaveAndCompareRegressionXML(before, "same")
assert(not same:IsEmpty())
-- An empty earlier item: the new dump is still made.
assert(not doc:SaveAndCompareRegressionXML(OutputItem()):IsEmpty())

local square = doc:CreateDrawObject("square.xml")
assert(square:IsValid())
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, square)))
local picture = doc:GetSpread(1):SaveRegressionImage("square")
assert(not picture:IsEmpty())
assert(not doc:GetSpread(1):GetLayer(2):SaveRegressionImage(true, "clipped"):IsEmpty())
assert(not doc:GetSpread(1):GetLayer(2):SaveRegressionXML():IsEmpty())
assert(not square:SaveRegressionXML("object"):IsEmpty())
-- The document changed: the comparison fails, the new item is returned.
assert(not doc:SaveAndCompareRegressionXML(before, "changed"):IsEmpty())
assert(doc:GetOutputItemCount() >= 8)

-- A spread 20000 inches wide would need a picture beyond the bound.
local big = doc:CreateDrawObject("square.xml")
assert(doc:DoCmd(CreateCmdObjectInsert(doc:GetSpread(1), 2, big)))
assert(doc:DoCmd(CreateCmdScale(_O2DLtScale(20000, 1), ScaleEdge.TopLeft), doc:CreateSelectionWithObject(big:GetUID())))
assert(doc:SaveRegressionImage(1):IsEmpty())
doc:Close()
