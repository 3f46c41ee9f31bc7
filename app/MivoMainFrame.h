#pragma once
// MivoMainFrame: the product's main window, the one the application makes. It is the engine's main window, and
// it starts the streaming queue's downloads that other threads queued, on the user-interface thread.
#include "app/MainFrame.h"

class MivoMainFrame : public CMainFrame {
public:
    MivoMainFrame();
    ~MivoMainFrame() override;

protected:
    // Starts the posted item on the queue's next free socket (or leaves it waiting for one). Always 0.
    LRESULT OnStreamingItem(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
