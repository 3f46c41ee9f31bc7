#pragma once
// CUndo3d: records the rotation angles and depth of one 3-D rotation container; applying it sets them
// back and returns the opposite event. Recording another object replaces the kept one.
#include "objects/Rotation3d.h"
#include "document/UndoEvent.h"

class CUndo3d : public CUndoEvent {
public:
    // Records every object of the selection; the last 3-D rotation container is the one kept.
    explicit CUndo3d(const CSelection& selection);
    // Empty; filled through RecordObject.
    CUndo3d(CVantilDoc* document, int spreadIndex);

    std::unique_ptr<CUndoEvent> Apply() override;
    // Objects that are no 3-D rotation container are not kept.
    void RecordObject(const CPtr<CBaseDo>& object) override;

    const CPtr<CBaseDo>& GetObject() const { return m_object; }

private:
    CPtr<CBaseDo> m_object;
    Rotation3dAngles m_angles;
    double m_depth = 0;
};
