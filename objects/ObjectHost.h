#pragma once
// CObjectHost: what a draw object asks of the layer that holds it: whether it is locked, the stacking order of
// its objects, putting an object back into it, the pages of its spread and the document (CObjectDocument). The
// layer implements it. The layer, spread and document themselves are handed on to the floors above and never
// looked into here. Counted like the layer, so that a record kept for undo holds its host.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"

#include <vector>

class CBaseDo;
class CLayer;
class CObjectDocument;
class CSpread;
class CVantilDoc;

class CObjectHost : public virtual Kernel::CRefCount {
public:
    // ---- The owners, for the floors above ----
    virtual CLayer* GetHostLayer() const = 0;
    virtual CSpread* GetSpread() const = 0;
    virtual CVantilDoc* GetDocument() const = 0;
    virtual CObjectDocument* GetObjectDocument() const = 0;

    // ---- The layer ----
    virtual bool IsLocked() const = 0;
    virtual int GetObjectCount() const = 0;
    // Null for an index outside the list.
    virtual CPtr<CBaseDo> GetObject(int index) const = 0;
    // Each object's cached stacking index becomes its list index from start on.
    virtual void RenumberObjects(int start) = 0;
    virtual void AddObject(const CPtr<CBaseDo>& object) = 0;
    virtual void InsertObject(const CPtr<CBaseDo>& object, int index, bool renumber) = 0;
    // Links every object to the layer again.
    virtual void ReattachObjects() = 0;
    // A top-level object's bounds changed (any thread); the layer's spatial index looks again.
    virtual void ObjectBoundsChanged() {}

    // ---- The spread's pages (none without a spread) ----
    virtual std::vector<CRect> GetSpreadPageRects() const = 0;
    virtual CRect GetSpreadPagesRect() const = 0;

protected:
    CObjectHost() = default;
    ~CObjectHost() override = default;
};
