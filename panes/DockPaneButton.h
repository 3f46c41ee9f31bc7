#pragma once
// DockPaneButton: the flat button of the panes, an image button of its own type so that panes can tell theirs.
#include "platform/ui/FlexiDlgButton.h"

class DockPaneButton : public FlexiDlgButton {
public:
    explicit DockPaneButton(QWidget* parent = nullptr) : FlexiDlgButton(kImage, parent) {}

protected:
    // A pane presses its buttons itself when it shows what a click brought about: a click alone never presses
    // one, so that a refused change leaves the button as it was and the pane sees the state change it shows.
    void nextCheckState() override {}
};
