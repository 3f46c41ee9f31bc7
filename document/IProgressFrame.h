#pragma once
// IProgressFrame: the main window as a progress sees it. The main window implements it with the progress bar of
// its status bar and installs itself with VNProgress::SetMainFrame; the model only reports through it.
#include "platform/win/WinTypes.h"

class ProgressHint;

class IProgressFrame {
public:
    virtual ~IProgressFrame() = default;

    // The colours a progress bar takes: the desktop's active caption colour, and whether the bar is drawn by the
    // desktop's theme.
    virtual COLORREF GetCaptionColour() const = 0;
    virtual bool IsThemed() const = 0;

    // Shows the bar with the hint's caption, range, position and colours; the others move or hide it. A frame
    // without a status bar does nothing.
    virtual void ShowProgress(const ProgressHint& hint) = 0;
    virtual void UpdateProgressPos(const ProgressHint& hint) = 0;
    virtual void UpdateProgressRange(const ProgressHint& hint) = 0;
    virtual void HideProgress() = 0;
};
