#pragma once
// CCmdUpdateForward: carries what was just edited on the current frame over to the key objects of the run on the
// following frames: in the attributes variant everything but the position, in the placement variant only the
// position. Each replaced key object gives way to a copy that keeps its "ID"; undo swaps the originals back.
// CCmdUpdateBackward does the same toward the first frame.
#include "commands/CmdSelection.h"

#include <vector>

class CBaseDo;

class CCmdUpdateForward : public CCmdSelection {
public:
    enum Variant { Placement = 0, Attributes = 1 };

    // frameCount below 1 reaches the end of the object's stretch of frames.
    CCmdUpdateForward(int variant, int frameCount);
    CCmdUpdateForward(const CCmdUpdateForward& other);
    ~CCmdUpdateForward() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Pairs of the last performance: the replaced key objects and the copies that replaced them.
    const std::vector<CPtr<CBaseDo>>& GetReplaced() const { return m_replaced; }
    const std::vector<CPtr<CBaseDo>>& GetReplacements() const { return m_replacements; }

protected:
    // step +1 updates the following frames, -1 the preceding ones.
    CCmdUpdateForward(int variant, int frameCount, int step);

private:
    // The farthest frame to update from the frame, within the object's stretch [first, last].
    int farthestFrame(int frame, int first, int last) const;
    void updateObject(const CPtr<CBaseDo>& object, const CSelection& selection);
    void replaceMember(const CPtr<CBaseDo>& member, const CPtr<CBaseDo>& copy);

    int m_variant;
    int m_frameCount;
    int m_step = 1;
    std::vector<CPtr<CBaseDo>> m_replaced;
    std::vector<CPtr<CBaseDo>> m_replacements;
};
