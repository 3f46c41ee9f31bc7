#pragma once
// CSoloModeManager: solo (isolation) editing of a group. While a group is isolated, new objects go into it, hit
// testing and snapping see only its children and the view draws only it. Levels nest: the innermost isolated
// group is the back of the stack. Each view owns one. Levels are held by counted references, so a level whose
// group was deleted meanwhile stays valid until the manager leaves it: such levels are dropped when the stack
// is next read. User-interface thread only.
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CContainerDo;
class CLayer;
class CNodeScope;
class CSelection;
class CVantilDoc;

// What solo mode asks of its view.
class ISoloModeHost {
public:
    virtual ~ISoloModeHost() = default;
    // The document shown; null before the view has one.
    virtual CVantilDoc* GetSoloDocument() const = 0;
    // Redraws everything with a short cross-fade from the present picture.
    virtual void CrossFadeRedraw() = 0;
    // Empties the document's selection, with its notifications.
    virtual void DeselectAll() = 0;
};

class CSoloModeManager {
public:
    explicit CSoloModeManager(ISoloModeHost& host);
    virtual ~CSoloModeManager();
    CSoloModeManager(const CSoloModeManager&) = delete;
    CSoloModeManager& operator=(const CSoloModeManager&) = delete;

    // ---- Inspect ----
    // The innermost isolated group's scope; null when none is.
    CNodeScope* GetSoloScope();
    CPtr<CContainerDo> GetSoloContainer();
    // Every isolated group, outermost first.
    const std::vector<CPtr<CContainerDo>>& GetLevels();
    bool IsActive();
    int GetLevelCount();
    // True while the manager runs its own grouping or ungrouping command.
    bool IsBusy() const { return m_busy; }

    // ---- Enter and leave ----
    // Isolates the one selected object's group; an object that cannot be entered (no container, a blend, a
    // 3-D rotation or roughen container) is first wrapped in a new group, as one undoable step. The selection is
    // emptied. Nothing unless the selection holds exactly one object and has a document. Unless quiet: the
    // undo stack is cleared, the view redraws and hint 41 is broadcast.
    void EnterSolo(CSelection& selection, bool quiet);
    // Leaves the innermost level: the group is dissolved when fewer than 2 children are left in it; on leaving
    // the last level the group's stencils move to the top of its layer. No notification.
    void LeaveLevel();
    // Leaves count levels (nothing for 0 or less), then clears the undo stack, redraws and broadcasts hint 41
    // once.
    void LeaveLevels(int count);
    // Leaves every level; unless quiet, clears the undo stack, redraws and broadcasts hint 41.
    void ExitSolo(bool quiet);

    // Where new objects go: nothing is written when no group is isolated; otherwise position -1 (the end), the
    // isolated group as the parent and its layer.
    void GetInsertionTarget(int& position, CPtr<CBaseDo>& parent, CPtr<CLayer>& layer);

    // Broadcasts hint 41 (the isolated level changed) on the view's document.
    void NotifyScopeChanged();
    // Clears the document's undo stack: no undo step reaches across a change of level.
    void ClearUndoStack();

private:
    void dropDeletedLevels();
    void moveStencilsToTop(const CPtr<CContainerDo>& group);
    void finishChange();

    bool m_busy = false;
    ISoloModeHost& m_host;
    // Outermost first.
    std::vector<CPtr<CContainerDo>> m_levels;
};
