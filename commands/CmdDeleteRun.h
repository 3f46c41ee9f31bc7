#pragma once
// CCmdDeleteRun ("Delete All"): takes every member of the selected objects' runs out of their layers. The runs
// keep their members, so undo only puts the objects back where they were.
#include "commands/CmdTransformBase.h"

#include <vector>

class CBaseDo;
class CLayer;

class CCmdDeleteRun : public CCmdTransformBase {
public:
    CCmdDeleteRun();
    CCmdDeleteRun(const CCmdDeleteRun& other);
    ~CCmdDeleteRun() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    struct Removed {
        CPtr<CBaseDo> member;
        CPtr<CLayer> layer;
        int position = 0;
    };

    std::vector<Removed> m_removed;
};
