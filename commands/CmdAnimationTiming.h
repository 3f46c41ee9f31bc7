#pragma once
// CCmdAnimationTiming: sets the durations of several frames and the animation's loop value in one step. Each run
// exchanges the command's values with the document's, so the same step serves as do, undo and redo.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

#include <utility>
#include <vector>

class CSpread;
class CVantilDoc;

class CCmdAnimationTiming : public CSingleEditCmd {
public:
    explicit CCmdAnimationTiming(CVantilDoc* document);

    // What to change: a frame's duration in milliseconds, and the loop value.
    void SetDuration(const CPtr<CSpread>& spread, int milliseconds);
    void SetLoopValue(int loop);
    // Whether running it would change anything (checked before it is done).
    bool ChangesSomething() const;

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void swap();

    CVantilDoc* m_document;   // not owned
    std::vector<std::pair<CPtr<CSpread>, int>> m_durations;
    bool m_changeLoop = false;
    int m_loop = -1;
    bool m_swapped = false;
};
