#pragma once
// XtpBaseCommandTarget: a command target that also serves the command bars: the frame asks the current mouse
// tool for context-bar controls and relays the popup-initialisation message to the targets of the active view.
// Every operation here does nothing or answers "no" unless a target overrides it.
#include "platform/uicore/OCBaseCommandTarget.h"

class CXTPControl;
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
};
