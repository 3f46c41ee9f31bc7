#pragma once
// CCmdBlendRotateWithPath ("Rotate with Path"): switches whether a group of the one selected blend turns its
// key objects and steps along its path. Switching on keeps the key objects' angles; switching off turns them
// back to those. Undo is the same switch again.
#include "commands/CmdSelection.h"

class CVantilDoc;

class CCmdBlendRotateWithPath : public CCmdSelection {
public:
    // groupIndex -1: the blend's edit group (also what an index past the groups comes to).
    CCmdBlendRotateWithPath(CVantilDoc* document, int groupIndex);

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    bool CanClone() const override { return false; }
    bool CanApplyTo(const CSelection* selection) const override;
    // Nothing, and no step, for a selection the command cannot apply to.
    bool BaseDo(IOCCmdTarget* target) override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    void toggle(CSelection& selection);

    int m_groupIndex;
    CVantilDoc* m_document;
};
