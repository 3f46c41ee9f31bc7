#pragma once
// CCmdDeleteKeyframe: takes a frame out of a keyframe animation. Its objects leave their runs; a run that began
// on it starts with a key on the next frame, and a run left with one member is dissolved. The frames on both
// sides of the gap are tweened again. Undo puts the frame and every membership back.
#include "commands/SingleEditCmd.h"

#include <utility>
#include <vector>

class CAnimationRun;
class CBaseDo;
class CSpread;
class CVantilDoc;

class CCmdDeleteKeyframe : public CSingleEditCmd {
public:
    CCmdDeleteKeyframe(CVantilDoc* document, int frame);
    ~CCmdDeleteKeyframe() override;

    QString GetDescription(int maxLen) const override;
    // False, with nothing changed, for a frame the document lacks or the only frame.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void tweenAround(int count);

    CVantilDoc* m_document;   // not owned
    int m_frame;
    CPtr<CSpread> m_spread;
    std::vector<CPtr<CBaseDo>> m_madeKeys;
    std::vector<std::pair<CPtr<CBaseDo>, CPtr<CAnimationRun>>> m_left;
};
