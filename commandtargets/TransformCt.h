#pragma once
// CTransformCt: the commands that transform the selection as a whole: flips, fixed and typed rotations,
// aligning and distributing, same size, replicating in a grid, series of transformed copies, and locking and
// unlocking positions. Each makes one undo step; the dialogs' values are kept in the settings between uses.
#include "commandtargets/BaseCt.h"

#include "platform/geom/O2DLtGeneral.h"

class CCmdUI;
class CSelection;

class CTransformCt : public CBaseCt {
public:
    // Registers Custom Rotate for the rotate contexts.
    CTransformCt();

    // The step transform of a series of copies about centre: scale, then turn, then move by the offset.
    static O2DLtGeneral MakeCopyStep(const CPoint& centre, double scale, int angle, int dx, int dy);
    // Whether a copy is too small to keep: at most one unit across, or under 10 units both ways.
    static bool IsTooSmallToKeep(const CRect& bounds);

protected:
    void OnFlip(UINT id);
    void OnRotate(UINT id);
    void OnAlign(UINT id);
    void OnAlignDialog();
    void OnCustomRotate();
    void OnSize();
    void OnLockPosition();
    void OnUnlockPosition();
    void OnReplicate();
    void OnTransform();

    void OnUpdateNotEmptyUnlocked(CCmdUI* ui);
    void OnUpdateCentreVertically(CCmdUI* ui);
    void OnUpdateDistribute(CCmdUI* ui);
    void OnUpdateSize(CCmdUI* ui);
    void OnUpdateReplicate(CCmdUI* ui);
    void OnUpdateLockPosition(CCmdUI* ui);
    void OnUpdateUnlockPosition(CCmdUI* ui);

private:
    CSelection* selection() const;
    bool selectionUsable() const;
    void setLocked(bool locked);
    // Adds the objects of copies to the document on spread and to the selection, records them as one added
    // step with the description and closes the group the caller opened.
    void addCopies(CSelection& copies, int spread, UINT descriptionId);

    DECLARE_MESSAGE_MAP()
};
