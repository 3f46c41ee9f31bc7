#pragma once
// CCmdRepeatForward: continues the motion of each selected object's run cyclically past its last frame: the
// members from the first to the last frame are copied again, each pass moved on by the run's displacement plus
// one frame's worth of it (CCmdRepeatBackward: before its first frame). The copies join the run. Undo takes
// them out; a redo makes them again under the same "ID"s.
#include "commands/CmdSelection.h"

#include <QtGlobal>

#include <vector>

class CBaseDo;
class CVantilDoc;

class CCmdRepeatForward : public CCmdSelection {
public:
    // frameCount -1 repeats to the last frame.
    explicit CCmdRepeatForward(int frameCount);
    CCmdRepeatForward(const CCmdRepeatForward& other);
    ~CCmdRepeatForward() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The "ID"s of the copies, in the order they were made.
    const std::vector<quint32>& GetCopyIds() const { return m_copyIds; }

protected:
    // step +1 repeats after the run, -1 before it.
    CCmdRepeatForward(int frameCount, int step);

private:
    void repeat(const CPtr<CBaseDo>& object, const CSelection& selection, size_t& nextId);

    int m_frameCount;
    int m_step = 1;
    bool m_recorded = false;
    std::vector<quint32> m_copyIds;
};
