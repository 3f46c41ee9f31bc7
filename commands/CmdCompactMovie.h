#pragma once
// CCmdCompactMovie: removes the frames of a keyframe animation that hold nothing but ghosts (no key object, no
// sound, no frame actions); the time of each goes to the frame before it. The first and last frames stay.
#include "commands/SingleEditCmd.h"

#include <utility>
#include <vector>

class CAnimationRun;
class CBaseDo;
class CSpread;
class CVantilDoc;

class CCmdCompactMovie : public CSingleEditCmd {
public:
    explicit CCmdCompactMovie(CVantilDoc* document);
    ~CCmdCompactMovie() override;

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    struct Removed {
        int index;
        int duration;
        CPtr<CSpread> spread;
        // The ghosts on it and their runs: they leave the runs with the frame.
        std::vector<std::pair<CPtr<CBaseDo>, CPtr<CAnimationRun>>> members;
    };

    CVantilDoc* m_document;   // not owned
    std::vector<Removed> m_removed;
};
