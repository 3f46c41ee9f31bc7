#pragma once
// MivoMainFrame: the product's main window, the one the application makes. It is the engine's main window as
// it stands; the product's toolbar manager and its download starts come to it with the command bars and the
// network queue.
#include "app/MainFrame.h"

class MivoMainFrame : public CMainFrame {
public:
    MivoMainFrame();
    ~MivoMainFrame() override;
};
