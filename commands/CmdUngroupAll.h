#pragma once
// CCmdUngroupAll: flattens the selected groups and every group nested in them: the leaves take the groups'
// places, in stacking order, and the groups leave the tree. Undo puts every group back around its children.
#include "commands/CmdSelection.h"
#include "objects/ObjectPosition.h"

#include <vector>

class CCmdUngroupAll : public CCmdSelection {
public:
    CCmdUngroupAll();
    CCmdUngroupAll(const CCmdUngroupAll& other);

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    struct Record {
        CPtr<CObjectPosition> position;
        bool removedGroup = false;   // else a child that moved out of its group
    };

    // Moves every child of the group into the group's place, last child first, then takes the group out.
    void dissolve(const CPtr<CBaseDo>& group, std::vector<CPtr<CBaseDo>>* leaves);
    void flattenNested(const CPtr<CBaseDo>& container);

    std::vector<Record> m_records;
};
