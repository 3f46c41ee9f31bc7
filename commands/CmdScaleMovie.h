#pragma once
// CCmdScaleMovie: stretches or shrinks the storyboard of a keyframe animation by a factor: every frame's duration
// but the last's (which is no part of the movie) is multiplied by it, to whole milliseconds.
#include "commands/SingleEditCmd.h"

#include <vector>

class CVantilDoc;

class CCmdScaleMovie : public CSingleEditCmd {
public:
    CCmdScaleMovie(CVantilDoc* document, double factor);

    QString GetDescription(int maxLen) const override;
    // False, with nothing changed, for a factor that is not above 0.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    CVantilDoc* m_document;   // not owned
    double m_factor;
    std::vector<int> m_durations;
};
