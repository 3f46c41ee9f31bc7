-- Run by tolua++ before it reads a package (-L). A class declared in one package may be returned by value from
-- another; the copy is made with new, and without a collector of its own type tolua releases it with free().
-- So every bound class whose destructor is public gets a collector that deletes it as its own type.
local requireCollectionOfMembers = classClass.requirecollection

function classClass:requirecollection(collectors)
    local required = requireCollectionOfMembers(self, collectors)
    if self.flags.protected_destructor or not self:check_public_access() then
        return required
    end
    collectors[self.type] = "tolua_collect_" .. clean_template(self.type)
    return true
end
