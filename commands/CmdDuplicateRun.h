#pragma once
// CCmdDuplicateRun: gives each selected animated object a second copy of its whole run: one copy of every
// member on top of the member's layer, all sharing one new AnimationID. Undo takes the copies out; redo puts the
// same copies back.
#include "commands/CmdTransformBase.h"

#include <vector>

class CBaseDo;
class CLayer;

class CCmdDuplicateRun : public CCmdTransformBase {
public:
    CCmdDuplicateRun();
    CCmdDuplicateRun(const CCmdDuplicateRun& other);
    ~CCmdDuplicateRun() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    const std::vector<CPtr<CBaseDo>>& GetCopies() const { return m_copies; }

private:
    std::vector<CPtr<CBaseDo>> m_copies;
    std::vector<CPtr<CLayer>> m_layers;
};
