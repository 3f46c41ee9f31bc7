#pragma once
// CCmdKeyCamera: Reset Camera: the selected key camera loses its turn and covers its frame's pages again. An
// edited ghost camera becomes a key first. Undo puts the camera back as it stood.
#include "commands/CmdSelection.h"
#include "platform/geom/O2DLtGeneral.h"

class CCmdKeyCamera : public CCmdSelection {
public:
    CCmdKeyCamera();
    CCmdKeyCamera(const CCmdKeyCamera& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    bool WantsGhost() const override { return true; }
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    O2DLtGeneral m_applied;
    int m_angle = 0;
};
