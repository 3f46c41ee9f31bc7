#pragma once
// CCmdConvertToEditableShape: replaces each selected blend by a group of copies of its key objects and steps,
// in the blend's own place, and selects the groups; undo puts the very blends back in the groups' places. The
// groups are made once and kept for every redo.
#include "commands/CmdSelection.h"
#include "platform/kernel/Ptr.h"

#include <utility>
#include <vector>

class CBaseDo;
class CVantilDoc;

class CCmdConvertToEditableShape : public CCmdSelection {
public:
    CCmdConvertToEditableShape(CVantilDoc* document, int spreadIndex);
    CCmdConvertToEditableShape(const CCmdConvertToEditableShape& other);
    ~CCmdConvertToEditableShape() override;

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override { return false; }
    CPtr<OCCmd> Clone() const override;
    // Only a selection that holds a blend.
    bool CanApplyTo(const CSelection* selection) const override;
    // Nothing, and no step, for a selection the command cannot apply to.
    bool BaseDo(IOCCmdTarget* target) override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Whether every selected object is a blend (and there is one).
    static bool AllBlends(const CSelection* selection);

private:
    void exchange(CSelection& selection, bool toGroups);

    CVantilDoc* m_document;
    int m_spreadIndex;
    // Each converted blend with its group.
    std::vector<std::pair<CPtr<CBaseDo>, CPtr<CBaseDo>>> m_pairs;
};
