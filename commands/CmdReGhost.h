#pragma once
// CCmdReGhost: turns the selected objects of a keyframe document into ghosts (tweened objects); undo makes
// ordinary objects again of those it changed.
#include "commands/CmdSelection.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;

class CCmdReGhost : public CCmdSelection {
public:
    // With showText the step is titled "Convert to tween"; without, it has no text of its own.
    explicit CCmdReGhost(int showText);
    CCmdReGhost(const CCmdReGhost& other);
    ~CCmdReGhost() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    const std::vector<CPtr<CBaseDo>>& GetChanged() const { return m_changed; }

private:
    int m_showText = 0;
    std::vector<CPtr<CBaseDo>> m_changed;
};
