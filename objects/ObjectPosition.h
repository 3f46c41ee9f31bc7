#pragma once
// CObjectPosition: where one draw object sat (its layer or parent container and its stacking index, with
// copies of a filled object's fills), so that a command can put it back exactly there.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <memory>
#include <vector>

class CBaseDo;
class CDoContainer;
class CLayer;
class CObjectHost;

namespace OrvexGDI {
class CFill;
}

class CObjectPosition : public virtual Kernel::CRefCount {
public:
    // Create
    explicit CObjectPosition(const CPtr<CBaseDo>& object);
    CObjectPosition(CObjectHost* layer, const CPtr<CBaseDo>& parent);
    CObjectPosition(const CPtr<CBaseDo>& object, CObjectHost* layer, const CPtr<CBaseDo>& parent);
    CObjectPosition(const O2DLtGeneral& transform, const CPtr<CBaseDo>& object, CObjectHost* layer,
                    const CPtr<CBaseDo>& parent);
    CObjectPosition(const CObjectPosition& other);
    CObjectPosition& operator=(const CObjectPosition&) = delete;
    ~CObjectPosition() override;
    CPtr<CObjectPosition> Copy() const { return MakePtr<CObjectPosition>(*this); }
    // The object with its layer, parent, stacking index and the transform that undoes a geometry change; no
    // fills are copied, so a record stays small when a step moves many objects.
    static CPtr<CObjectPosition> ForTransform(const O2DLtGeneral& transform, const CPtr<CBaseDo>& object);

    // Stores the object with its parent, layer and stacking index, and fresh copies of a filled object's fills.
    void Record(const CPtr<CBaseDo>& object);
    // Puts the object back into its parent or layer at its index (appending when the index is gone); with
    // reattach the owner re-links all its children.
    void Restore(bool reattach);

    // Inspect
    int GetIndex() const { return m_index; }
    const CPtr<CBaseDo>& GetObject() const { return m_object; }
    CLayer* GetLayer() const;
    const CPtr<CBaseDo>& GetParent() const { return m_parent; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    const OrvexGDI::CFill* GetTransparency() const { return m_transparency.get(); }
    const OrvexGDI::CFill* GetBrushFill() const { return m_brushFill.get(); }
    const OrvexGDI::CFill* GetPenFill() const { return m_penFill.get(); }

private:
    int m_index = -1;
    CPtr<CBaseDo> m_object;
    // Counted, so that a position kept for undo never points at a layer that has gone.
    CPtr<CObjectHost> m_layer;
    CPtr<CBaseDo> m_parent;
    std::unique_ptr<OrvexGDI::CFill> m_transparency;
    O2DLtGeneral m_transform;
    std::unique_ptr<OrvexGDI::CFill> m_brushFill;
    std::unique_ptr<OrvexGDI::CFill> m_penFill;
};

using ObjectPositionList = std::vector<CPtr<CObjectPosition>>;

// One position per child of the container, in its order.
void RecordObjectPositions(CDoContainer& container, ObjectPositionList& positions);
// Each position in order: with restore, the object is put back first (without re-attaching); then the object
// applies the position (its transform, and a filled object's recorded fills).
void ApplyObjectPositions(const ObjectPositionList& positions, bool restore);
