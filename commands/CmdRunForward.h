#pragma once
// CCmdRunForward: copies each selected object onto the following frames of a keyframe animation, as ghosts of
// its run that end in a key object on the farthest frame (CCmdRunBackward: the preceding frames). Undo takes the
// copies out again; a redo makes them again under the same "ID"s.
#include "commands/CmdSelection.h"

#include <QtGlobal>

#include <vector>

class CBaseDo;
class CObjectsEditHint;

class CCmdRunForward : public CCmdSelection {
public:
    // frameCount -1 runs to the last frame.
    explicit CCmdRunForward(int frameCount);
    CCmdRunForward(const CCmdRunForward& other);
    ~CCmdRunForward() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The "ID"s of the copies the last performance made.
    const std::vector<quint32>& GetCopyIds() const { return m_copyIds; }

protected:
    // step +1 runs toward the last frame, -1 toward the first.
    CCmdRunForward(int frameCount, int step);

private:
    void runObject(const CPtr<CBaseDo>& object, const CSelection& selection, CObjectsEditHint& hint);

    int m_frameCount;
    int m_step = 1;
    std::vector<quint32> m_copyIds;
    bool m_redo = false;
    size_t m_nextCopy = 0;
};
