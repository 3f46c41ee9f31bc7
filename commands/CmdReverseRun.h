#pragma once
// CCmdReverseRun: reverses each selected run in time: the member of the last frame trades places with the member
// of the first, and so on; each frame keeps its layer and stacking position. Undo is the same operation. The
// current selection follows to the member that now lies on the current frame.
#include "commands/CmdTransformBase.h"

class CCmdReverseRun : public CCmdTransformBase {
public:
    CCmdReverseRun();
    CCmdReverseRun(const CCmdReverseRun& other);
    ~CCmdReverseRun() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;
};
