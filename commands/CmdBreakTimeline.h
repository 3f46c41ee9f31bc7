#pragma once
// CCmdBreakTimeline: cuts every run that goes on past a frame between that frame and the next; the member after
// the cut becomes a key object. Undo joins each run again as it was, even one the cut left with no run on
// either side; redo cuts again with the same AnimationIDs.
#include "commands/SingleEditCmd.h"

#include <QtGlobal>

#include <vector>

class CAnimationRun;
class CBaseDo;
class CVantilDoc;

class CCmdBreakTimeline : public CSingleEditCmd {
public:
    CCmdBreakTimeline(CVantilDoc* document, int frame);
    ~CCmdBreakTimeline() override;

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    // One run as it stood before the cut.
    struct Cut {
        CPtr<CAnimationRun> run;
        quint32 animationId = 0;
        std::vector<CPtr<CBaseDo>> members;
        quint32 splitId = 0;   // the AnimationID of the run split off; kept for every redo
    };

    void cut();

    CVantilDoc* m_document;   // not owned
    int m_frame;
    std::vector<Cut> m_cuts;
    std::vector<CPtr<CBaseDo>> m_madeKeys;
};
