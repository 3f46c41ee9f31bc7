#pragma once
// CCmdBreakRun: splits each selected object's run after the current frame: the selected member and the earlier
// ones keep the run, the later ones form a new run (a lone trailing member without a script stays on its own).
// The member after the break becomes a key object. Undo joins the run again; redo splits under the same ids.
#include "commands/CmdTransformBase.h"

#include <QtGlobal>

#include <vector>

class CAnimationRun;
class CBaseDo;

class CCmdBreakRun : public CCmdTransformBase {
public:
    CCmdBreakRun();
    CCmdBreakRun(const CCmdBreakRun& other);
    ~CCmdBreakRun() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    struct Break {
        CPtr<CAnimationRun> run;
        CPtr<CBaseDo> next;
        CPtr<CAnimationRun> split;   // null when the trailing member was left on its own
        bool madeKey = false;
    };

    std::vector<Break> m_breaks;
    std::vector<quint32> m_splitIds;   // given at the first break, reused by every redo
};
