#pragma once
// CCmdInstant3d: switches the Instant 3D effect of the selected objects off (kind 0) or on with a parameter
// block (kind 1), or gives them a new parameter block (kind 2 and above; the kind names the control that
// changed it and picks the undo text). Commands a slider drag sends as mergeable fold into one step while
// their kind stays the same.
#include "commands/CmdSelection.h"
#include "attributes/PropertySubtree.h"
#include "objects/Inner3dStates.h"

#include <vector>

class CCmdInstant3d : public CCmdSelection {
public:
    enum Kind { Off = 0, On = 1, Parameters = 2 };

    // A negative kind is a failed check; such a command is refused and changes nothing.
    CCmdInstant3d(int kind, const CPropertySubtree& parameters, bool mergeable);
    CCmdInstant3d(const CCmdInstant3d& other);

    // ---- OCCmd ----
    // "Instant 3D", or "Instant 3D - ..." for the control the kind names.
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    // The next is a mergeable Instant 3D command of the same kind on the same objects.
    bool CanMerge(const OCCmd* next) const override;
    // Takes over the other's parameter block, so that redo sets the last one.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    // Ghosts become ordinary objects only for single changes, not for the steps of a drag.
    bool WantsGhost() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The undo text id of a kind.
    static unsigned DescriptionId(int kind);

private:
    qint32 m_mergeable;
    qint32 m_kind;
    CPropertySubtree m_parameters;
    struct OldState {
        bool enabled = false;
        CPropertySubtree parameters;
        // A group's solid switches its children's: each gets its own state back after the group's.
        CInner3dStates inner;
    };
    std::vector<OldState> m_oldStates;   // one per selected object, in selection order
};
