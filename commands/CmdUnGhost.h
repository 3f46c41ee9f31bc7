#pragma once
// CCmdUnGhost ("Convert to Key Object"): turns the selected in-between objects of a keyframe animation into key
// objects, so that the frames around them are tweened from them. Undo makes ghosts again of those it changed.
#include "commands/CmdSelection.h"

class CCmdUnGhost : public CCmdSelection {
public:
    // With showText the step is titled "Convert to key object"; without, it has no text of its own.
    explicit CCmdUnGhost(int showText);
    CCmdUnGhost(const CCmdUnGhost& other);
    ~CCmdUnGhost() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    // It converts in its own do step, not before it.
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    int m_showText = 0;
};
