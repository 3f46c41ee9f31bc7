#pragma once
// CCmdBlendOverSpreads ("Distribute Blend Over Spreads"): takes a blend off its spread and puts a copy of each
// key object and each step on the spreads that follow, one spread per step along the blend, so that paging
// through (or playing the frames) shows the morph. Undo takes the copies away and puts the very blend back in
// its own place. The spreads must be there: Distribute inserts those missing and runs the command, one step.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CObjectPosition;
class CSelection;
class CVantilDoc;

class CCmdBlendOverSpreads : public OCCmd {
public:
    CCmdBlendOverSpreads(CVantilDoc* document, const CPtr<CBaseDo>& blend, int spreadIndex);
    ~CCmdBlendOverSpreads() override;

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override { return true; }
    bool IsSelectOnly() const override { return false; }
    bool CanUndo() const override { return true; }
    bool CanMerge(const OCCmd*) const override { return false; }
    bool CanClone() const override { return false; }
    // A blend whose groups do not run in a circle, lying on the spread, with every spread it needs there.
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    // How many spreads the document lacks for the blend on the spread; -1 when it cannot be distributed.
    static int MissingSpreads(const CVantilDoc& document, const CBaseDo* blend, int spreadIndex);
    // Whether the selection is one blend that can be distributed.
    static bool CanDistribute(const CSelection* selection);
    // Inserts the spreads the selected blend lacks and distributes it, as one undo step.
    static bool Distribute(CVantilDoc* document, CSelection* selection);

    const std::vector<CPtr<CBaseDo>>& GetPlaced() const { return m_placed; }

private:
    void takeBlendOut();
    void tellAdded(const CPtr<CBaseDo>& object, int spreadIndex);

    CVantilDoc* m_document;
    CPtr<CBaseDo> m_blend;
    int m_spreadIndex;
    CPtr<CObjectPosition> m_blendPlace;
    std::vector<CPtr<CBaseDo>> m_placed;
    std::vector<int> m_placedSpreads;
    std::vector<CPtr<CObjectPosition>> m_placedPlaces;
};
