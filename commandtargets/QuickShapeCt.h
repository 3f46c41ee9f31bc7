#pragma once
// CQuickShapeCt: the quick-shape controls of the context toolbar: the type combo, the four parameter edits with
// their sliders, Reset and Lock Geometry. Each works on the single selected quick shape and is disabled for any
// other selection. Dragging a parameter's slider previews on the shape itself without any undo record; the
// final value is one undoable step back to the value from before the drag.
#include "commandtargets/BaseCt.h"
#include "platform/common/OCUnit.h"
#include "platform/win/Rect.h"

class CQShapeDo;

class CQuickShapeCt : public CBaseCt {
public:
    static constexpr UINT kTypeCombo = 187;
    static constexpr UINT kFirstCaption = 1794;
    static constexpr UINT kFirstParameter = 1798;
    static constexpr UINT kReset = 1802;
    static constexpr UINT kLockGeometry = 2209;
    static constexpr UINT kCancelParameterEdit = 1937;

    // The only selected object when it is a quick shape; null otherwise.
    static CPtr<CQShapeDo> GetSingleQuickShape(const CSelection* selection);

    // The actions, callable without the controls.
    // One slider step: the handle takes the value at once, without undo.
    void LiveParameterEdit(int handle, const OCUnit& value);
    // The final value: the shape goes back to its value from before the live steps, then one command sets it.
    void ChangeParameter(int handle, const OCUnit& value);
    // The live steps are taken back and nothing is recorded; without a single quick shape the pending edit is
    // dropped.
    void CancelParameterEdit();
    void ChangeType(int type);
    void Reset();
    void ToggleLockGeometry();
    int GetLiveHandle() const { return m_liveHandle; }

protected:
    void OnUpdateTypeCombo(CCmdUI* ui);
    void OnTypeNotify(NMHDR* header, LRESULT* result);
    void OnUpdateCaption(CCmdUI* ui);
    void OnUpdateParameter(CCmdUI* ui);
    void OnParameterNotify(UINT id, NMHDR* header, LRESULT* result);
    void OnReset() { Reset(); }
    void OnUpdateReset(CCmdUI* ui);
    void OnLockGeometry() { ToggleLockGeometry(); }
    void OnUpdateLockGeometry(CCmdUI* ui);
    void OnCancelParameterEdit() { CancelParameterEdit(); }

    DECLARE_MESSAGE_MAP()

private:
    void redrawShape(CQShapeDo& shape, const CRect& before);
    void endToolChange();

    int m_liveHandle = -1;
    OCUnit m_savedValue;
    bool m_toolChange = false;
};
