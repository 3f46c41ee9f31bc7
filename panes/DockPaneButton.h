#pragma once
// DockPaneButton: the flat button of the panes, an image button of its own type so that panes can tell theirs.
#include "platform/ui/FlexiDlgButton.h"

class DockPaneButton : public FlexiDlgButton {
public:
    explicit DockPaneButton(QWidget* parent = nullptr) : FlexiDlgButton(kImage, parent) {}
};
