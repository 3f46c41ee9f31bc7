#pragma once
// CCmdDepth: changes the stacking order of the selected objects within their own lists (a layer's objects or
// a container's children): send to back, bring to front, back one, forward one, or to a given position.
#include "commands/CmdSelection.h"

#include <vector>

class CBaseDo;

class CCmdDepth : public CCmdSelection {
public:
    enum Kind { SendToBack = 0, BringToFront = 1, BackOne = 2, ForwardOne = 3, ToPosition = 4 };

    explicit CCmdDepth(Kind kind);
    // A move to the position (clamped into the list; past the end is the top).
    explicit CCmdDepth(int position);
    CCmdDepth(const CCmdDepth& other);
    ~CCmdDepth() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    // Back One and Forward One only, while the selection can still move that way.
    bool CanRepeat(IOCCmdTarget* target) const override;
    // The same kind on the same objects: one undo step goes back before the first of them.
    bool CanMerge(const OCCmd* next) const override;
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    int GetKind() const { return m_kind; }

private:
    struct Move {
        CPtr<CBaseDo> object;
        int index = 0;
    };

    void moveOne(const CPtr<CBaseDo>& object);

    int m_position = 0;
    int m_kind = SendToBack;
    std::vector<Move> m_moves;
};

// Whether the arrange command of the kind can move the selection: same parent, not every object of the list,
// and each object able to move that way.
bool CanChangeSelectionDepth(int kind, const CSelection& selection);
