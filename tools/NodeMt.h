#pragma once
// CNodeMt: the base of the tools that edit the points (nodes) of the selected objects. It puts the node
// commands on the context toolbar, hands over to the node tool that fits whenever the selection is one it
// cannot edit, and, when it is left while the picture inside a frame is selected, selects the frame again.
// Every node tool says which selections it can edit (AcceptsSelection).
#include "tools/BaseMt.h"

class CNodeMt : public CBaseMt {
public:
    // The command that makes the node tool fitting the selection current.
    static constexpr UINT kEditNodesCommand = 32803;

    bool IsNodeTool() const override { return true; }
    bool IsToggleTarget() const override { return true; }
    bool AcceptsSelection(const CSelection* selection) const override = 0;

    void BuildContextBar() override;
    void OnDeactivate() override;
    // Asks the tool manager for a node tool that fits when this one does not take the selection, once the step
    // under way (if any) has closed; always true.
    bool AdaptToSelection() override;
    void OnUpdate(void* sender, int hint, void* object) override;
    // The node cursor over empty page and while marquee selecting.
    bool GetCursor(HCURSOR& out) const override;

protected:
    // For the tools that hand over when objects are removed: a removal that leaves a selection this tool cannot
    // edit hands over (when its step closes); one made while the removed objects are still selected (a command
    // that takes a container apart selects what it gave out afterwards) hands over at the selection change that
    // follows, or when the step closes.
    void HandOverAfterRemoval(int hint);

private:
    bool stepOpen() const;

    bool m_handOverPending = false;
};
