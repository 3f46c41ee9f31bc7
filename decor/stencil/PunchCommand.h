#pragma once
// PunchCommand: a stencil used like a paper punch. Every object under the stencil's cutting outline (with its
// scissor edge) loses the area inside the outline; unless the hole is discarded, what lay inside stays on the
// page as framed copies, gathered in one group at the first target's place (the copy itself when there is one).
// The stencil stays and becomes the only selected object, so that it can be moved and used again. One step:
// undo and redo replay the removal and insertions made by the first performance.
//
// Which objects are punched: mode 0 every hit on the spread, 1 every hit on the current layer, 2 only the
// topmost hit of the current layer. Every hit keeps its framed copy, also one wholly inside the outline; an
// object the subtraction must leave as it is stays untouched.
#include "commands/SpreadCommand.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <vector>

class CBaseDo;
class CLayer;
class CNodeScope;
class O2DPolyCurve;
class O2DPolyPolygon;

class PunchCommand : public SpreadCommand {
public:
    enum TargetMode { WholeSpread = 0, CurrentLayer = 1, TopmostOnLayer = 2 };
    using ObjectList = std::vector<CPtr<CBaseDo>>;
    // Cuts the outline (and its flattened polygons) out of target, appending the pieces that replace it (none
    // when the outline takes it whole); false when the target must stay as it is. The shape tools provide it.
    using Subtraction = std::function<bool(const CPtr<CBaseDo>& target, const O2DPolyCurve& outline,
                                           const O2DPolyPolygon& polygons, ObjectList& pieces)>;

    PunchCommand(CSpread* spread, const CPtr<CBaseDo>& punch, int targetMode, bool discardHole, CNodeScope* scope,
                 Subtraction subtraction);
    ~PunchCommand() override;

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override { return true; }
    bool CanUndo() const override { return true; }
    bool CanRepeat(IOCCmdTarget*) const override { return false; }
    bool Do(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    // The objects the command would punch, in visiting order.
    ObjectList FindTargets() const;
    // What the first performance made, for inspection: the inserted objects in insertion order.
    ObjectList GetInsertedObjects() const;

private:
    struct Result {
        ObjectList objects;
        int position = -1;
        CBaseDo* parent = nullptr;
        CPtr<CLayer> layer;
    };

    bool buildResults(const ObjectList& targets, ObjectList& removed, std::vector<Result>& results) const;
    void broadcast(int code) const;
    void selectPunch() const;

    CPtr<CBaseDo> m_punch;
    int m_targetMode;
    bool m_discardHole;
    CNodeScope* m_scope;
    Subtraction m_subtraction;
    std::vector<CPtr<OCCmd>> m_steps;
};
