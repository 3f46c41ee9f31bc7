-- expect-exit: 1
-- expect-report: Found unexpected node in resource XML: "shapes.xml": Other
-- expect-report: Failed to create object from XML node: "shapes.xml": Object #3
-- expect-report: Resource not XML or archive type: "ids.txt"
-- expect-report: Resource not XML type: "ids.txt"
-- expect-report: Failed to get XML root node from resource: "damaged.xml"
-- expect-report: Failed to load objects from archive resource: "damaged.archive"
-- expect-report: Resource does not appear to be object XML: "shapes.xml"
-- expect-report: Resource not valid
-- Draw objects from the script's resources, and resource names that leave the script's folder.
local doc = app:CreateDocument(DMPAPER_A4, PORTRAIT, 0, 0, 0, 0)
-- Lower-case "object" still names an object; a class that is no draw object is refused before it is made.
assert(doc:CreateDrawObjectArray("shapes.xml"):GetCount() == 2)
assert(doc:CreateDrawObjectArray("ids.txt"):GetCount() == 0)
assert(not doc:CreateDrawObject("ids.txt"):IsValid())
assert(not doc:CreateDrawObject("damaged.xml"):IsValid())
assert(doc:CreateDrawObjectArray("damaged.archive"):GetCount() == 0)
assert(not doc:CreateDrawObject("shapes.xml"):IsValid())
-- Names with a folder part or ".." are not resources: an empty result without a report.
assert(not doc:CreateDrawObject("../square.xml"):IsValid())
assert(not doc:CreateDrawObject("/etc/passwd"):IsValid())
assert(not GetResource("../square.xml"):IsValid())
assert(not GetResource("sub/square.xml"):IsValid())
assert(not doc:CreateDrawObject("missing.xml"):IsValid())
-- A resource object that is not valid is reported.
assert(not doc:CreateDrawObject(GetResource("missing.xml")):IsValid())
local array = doc:CreateDrawObjectArray()
assert(doc:CreateDrawObject(array, "square.xml") and array:GetCount() == 1)
assert(doc:CreateDrawObject(array, GetResource("square.xml")) and array:GetCount() == 2)
doc:Close()
