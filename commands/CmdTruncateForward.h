#pragma once
// CCmdTruncateForward ("Delete Forward"): removes the members of each selected object's run that lie after the
// current frame, so that the selected object ends its run as a key object (CCmdTruncateBackward: before it, so
// that it starts the run). Undo puts every member back where it was, in its run.
#include "commands/CmdTransformBase.h"

#include <vector>

class CAnimationRun;
class CBaseDo;
class CLayer;

class CCmdTruncateForward : public CCmdTransformBase {
public:
    CCmdTruncateForward();
    CCmdTruncateForward(const CCmdTruncateForward& other);
    ~CCmdTruncateForward() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

protected:
    // step +1 removes the following frames' members, -1 the preceding ones.
    explicit CCmdTruncateForward(int step);

private:
    struct Removed {
        CPtr<CBaseDo> member;
        CPtr<CLayer> layer;
        int position = 0;
        CPtr<CAnimationRun> run;
    };

    void truncate(const CPtr<CBaseDo>& object, int frame);

    int m_step = 1;
    std::vector<Removed> m_removed;
    std::vector<CPtr<CBaseDo>> m_madeKeys;
};
