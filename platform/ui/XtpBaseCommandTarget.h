#pragma once
// XtpBaseCommandTarget: a command target that also serves the command bars: the frame asks the current mouse
// tool for context-bar controls and relays the popup-initialisation message to the targets of the active view.
// Every operation here does nothing or answers "no" unless a target overrides it. Its routing makes split
// buttons work: a split button is updated as the entry it runs, and an entry picked from a tool-bar split
// button's popup becomes the button's command (XtpSplitButtons).
#include "platform/uicore/OCBaseCommandTarget.h"

class CCmdUI;
class CXTPControl;
class CXTPControlPopup;
class CXTPPopupBar;
struct XTPCreateControlRecord;

class XtpBaseCommandTarget : public OCBaseCommandTarget {
public:
    XtpBaseCommandTarget() = default;
    ~XtpBaseCommandTarget() override = default;

    // Command bars. The frame calls these on the current mouse tool (messages 10335, 10334, 10426) and relays
    // a popup's initialisation (10331) to every target, then to the tool.
    virtual void InitContextBarControl(CXTPControl*) {}
    virtual bool HasContextBarControls() const { return false; }
    // False: no control of the target's own for the record's id.
    virtual bool CreateContextBarControl(XTPCreateControlRecord*) { return false; }
    virtual void OnContextBarClosed() {}
    virtual void OnInitCommandsPopup(CXTPPopupBar*) {}
    virtual bool WantsContextBarRefresh() const { return false; }

    // Split buttons. The update of a bar control with an execute id of 1 or more is looked up under that id
    // (the CCmdUI keeps the control's own id); everything else routes unchanged.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    static void AdoptPopupCommand(CXTPControlPopup& popup, const CXTPControl& control);
    // When ui is about a split button, the entry with commandId in its popup becomes its command.
    static void SetPopupCommand(CCmdUI* ui, int commandId);

protected:
    // Any control was run (notification 101): see XtpSplitButtons::OnControlExecuted.
    void OnControlExecuted(UINT id, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
