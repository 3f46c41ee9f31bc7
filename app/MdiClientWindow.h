#pragma once
// MdiClientWindow: the main window's tabbed client. Whenever the open project windows or their titles change,
// the main window's Documents bar is shown or hidden to match.
#include "platform/ui/XTPTabClientWnd.h"

class MdiClientWindow : public CXTPTabClientWnd {
public:
    void UpdateContents() override;
};
