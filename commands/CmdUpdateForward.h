#pragma once
// CCmdUpdateForward: carries what was just edited on the current frame over to the key objects of the run on the
// following frames: in the attributes variant everything but the position, in the placement variant only the
// position. Each replaced key object gives way to a copy that keeps its "ID"; undo swaps the originals back.
#include "commands/CmdSelection.h"

#include <vector>

class CBaseDo;

class CCmdUpdateForward : public CCmdSelection {
public:
    enum Variant { Placement = 0, Attributes = 1 };

    // frameCount below 1 reaches the end of the object's stretch of frames.
    CCmdUpdateForward(int variant, int frameCount);
    CCmdUpdateForward(const CCmdUpdateForward& other);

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

private:
    void updateObject(const CPtr<CBaseDo>& object, const CSelection& selection);
    void replaceMember(const CPtr<CBaseDo>& member, const CPtr<CBaseDo>& copy);

    int m_variant;
    int m_frameCount;
    std::vector<CPtr<CBaseDo>> m_replaced;
    std::vector<CPtr<CBaseDo>> m_replacements;
};
