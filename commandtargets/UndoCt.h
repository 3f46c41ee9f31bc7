#pragma once
// CUndoCt: the Undo (57643) and Redo (57644) commands of a view. Both drive the document's command stack and
// keep the menus and bars told: captions naming the step about to be undone or redone, tooltips and status
// texts, and the popup lists of the split buttons from which several steps run at once. When nothing can be
// redone, Redo repeats the last command on the current selection and its captions say so. It keeps no state.
#include "commandtargets/BaseCt.h"

#include <QString>

class CCmdUI;
class CXTPControl;
class CXTPControlListBox;
class CXTPControlStatic;
class IOCCmdTarget;
class OCCmd;

class CUndoCt : public CBaseCt {
public:
    static constexpr UINT kUndoCommand = 57643;
    static constexpr UINT kRedoCommand = 57644;
    // How much of a description captions and tooltips show, and how much a list line shows.
    static constexpr int kCaptionDescriptionLength = 25;
    static constexpr int kListDescriptionLength = 255;

    // The command's description cut to the caption length, every "&" doubled so that a menu shows it as it is.
    static QString GetMenuDescription(const OCCmd* command);
    // The first list-box (static) control with the control's id on the control's bar, or null.
    static CXTPControlListBox* FindListBoxWithSameId(const CXTPControl* control);
    static CXTPControlStatic* FindStaticWithSameId(const CXTPControl* control);

protected:
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(CCmdUI* ui);
    void OnUpdateRedo(CCmdUI* ui);
    void OnUndoExecute(NMHDR* header, LRESULT* result);
    void OnRedoExecute(NMHDR* header, LRESULT* result);
    void OnUndoListPopup(NMHDR* header, LRESULT* result);
    void OnRedoListPopup(NMHDR* header, LRESULT* result);
    void OnUndoListSelChange(NMHDR* header, LRESULT* result);
    void OnRedoListSelChange(NMHDR* header, LRESULT* result);
    void OnListLabelHover(NMHDR* header, LRESULT* result);

private:
    // The text selection's target when its command can repeat there, else the document selection's when it
    // can, else null.
    IOCCmdTarget* repeatTarget() const;
    void runStep(bool undo);
    void executeSteps(bool undo, NMHDR* header, LRESULT* result);
    void fillList(bool undo, NMHDR* header, LRESULT* result);
    void labelSelection(UINT formatId, NMHDR* header, LRESULT* result);
    void updateCaption(CCmdUI* ui, const QString& caption, const QString& tooltip, UINT stringId);

    DECLARE_MESSAGE_MAP()
};
