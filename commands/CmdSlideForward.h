#pragma once
// CCmdSlideForward: moves every member of each selected object's run the same number of frames later, as far as
// the document allows (CCmdSlideBackward: earlier). Each run keeps within the document on its own. Undo puts
// every member back on its frame at its former stacking position.
#include "commands/CmdSelection.h"

#include <vector>

class CBaseDo;
class CLayer;
class CVantilDoc;

class CCmdSlideForward : public CCmdSelection {
public:
    // frameCount -1 slides as far as the document allows.
    explicit CCmdSlideForward(int frameCount);
    CCmdSlideForward(const CCmdSlideForward& other);
    ~CCmdSlideForward() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The frame a view should show after the last step: the first moved run's first frame as it was before a
    // forward slide, or as it is after a backward one; -1 when nothing moved.
    int GetShownFrame() const { return m_shownFrame; }

protected:
    // step +1 slides later, -1 earlier.
    CCmdSlideForward(int frameCount, int step);

private:
    struct Move {
        CPtr<CBaseDo> member;
        CPtr<CLayer> layer;   // where it was
        int position = 0;
    };

    // The frames the run moves by (0: it cannot move).
    int shiftFor(int first, int last, int spreadCount) const;
    void slide(const CPtr<CBaseDo>& object, CVantilDoc& document);

    int m_frameCount;
    int m_step = 1;
    int m_shownFrame = -1;
    std::vector<Move> m_moves;
};
