#pragma once
// ISelection: what printing reaches of a selection: its objects, the pages they touch, and drawing them.
// Until a printing module exists the spread is named by the program's own CSpread.
#include <memory>
#include <vector>

class CSpread;
class DrawObject;

namespace OrvexGDI {
class CRenderContextStack;
class RenderTargetContext;
}

class ISelection {
public:
    virtual ~ISelection() = default;

    // A copy holding the same objects.
    virtual std::unique_ptr<ISelection> CloneSelection() const = 0;
    virtual int GetCount() const = 0;
    virtual bool IsEmpty() const = 0;
    // Empties ids and appends the id of every page of the selection's spread that the selection touches;
    // false when none was appended.
    virtual bool GetPageIds(std::vector<int>& ids) = 0;
    // Draws the objects back to front when spread is the selection's own; otherwise nothing.
    virtual void Render(OrvexGDI::CRenderContextStack* stack, const CSpread* spread) = 0;
    virtual void RenderInContext(OrvexGDI::RenderTargetContext* target, const CSpread* spread) = 0;
    virtual bool Contains(const DrawObject* object) const = 0;
};
