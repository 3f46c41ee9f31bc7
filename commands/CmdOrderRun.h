#pragma once
// CCmdOrderRun: restacks the members of one run on every frame of the run: to the back (above the frame's key
// camera when it shares the layer), to the front, or one place back or forward where the neighbouring run is
// the same neighbour as on the current frame. Acts on the first selected object.
#include "commands/CmdTransformBase.h"

#include <vector>

class CBaseDo;

class CCmdOrderRun : public CCmdTransformBase {
public:
    enum Kind { ToBack = 0, ToFront = 1, BackOne = 2, ForwardOne = 3 };

    explicit CCmdOrderRun(int kind);
    CCmdOrderRun(const CCmdOrderRun& other);
    ~CCmdOrderRun() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    struct Moved {
        CPtr<CBaseDo> member;
        int position = 0;
    };

    // Where the member goes on its layer; -1 leaves it.
    int targetPosition(const CBaseDo& member, quint32 neighbour) const;

    int m_kind;
    std::vector<Moved> m_moved;
};
