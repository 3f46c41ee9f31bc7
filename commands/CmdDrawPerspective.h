#pragma once
// CCmdDrawPerspective: moves the selected objects from the drawing plane each was drawn on to another plane of
// the view's projection: with project set, each is re-projected about its centre (out of its own plane, into
// the target one); without, only the plane it belongs to changes.
#include "commands/CmdTransformBase.h"
#include "platform/geom/O2DLtGeneral.h"

#include <vector>

class CCmdDrawPerspective : public CCmdTransformBase {
public:
    CCmdDrawPerspective(int targetPlane, bool project, unsigned descriptionId);
    CCmdDrawPerspective(const CCmdDrawPerspective& other);
    ~CCmdDrawPerspective() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    std::vector<O2DLtGeneral> m_transforms;   // selection order
    std::vector<int> m_previousPlanes;
    qint32 m_targetPlane;
    quint32 m_descriptionId;
    qint32 m_project;
};
