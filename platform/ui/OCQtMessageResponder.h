#pragma once
// The interactive responder: message boxes as Qt dialogs over the active window.
#include "platform/common/OCMessageResponder.h"

class QString;

class OCQtMessageResponder final : public OCMessageResponder {
public:
    int Respond(const OCModalRequest& request) override;
};

// Installs the interactive responder (called once at start-up), unless a test or a regression script has
// installed its own responder first.
void OCInstallQtMessageResponder();

// The least width of a window whose title bar shows title whole beside the window manager's icon and buttons: a
// box with a short message would otherwise be narrower than its own title.
int TitleReadableWidth(const QString& title);
