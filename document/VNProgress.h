#pragma once
// VNProgress: the progress of a long operation of the program, shown while it runs as a bar with a caption in the
// status bar of the main window. Begin shows the bar and the matching outermost End hides it (nested Begin/End
// pairs show it once); moves and range changes are passed on while it is attached. The bar shows this progress's
// overall position, children included, against its own range. A progress that is not attached to a frame (no
// main window, or a thread other than the window's) works the same without display.
#include "platform/common/OCProgress.h"

#include <QString>

#include <memory>

class IProgressFrame;
class ProgressHint;

class VNProgress : public OCProgress {
public:
    VNProgress();
    VNProgress(int minimum, int maximum, int step);
    // Closes the levels left open: the position goes to the maximum and the bar is hidden.
    ~VNProgress() override;

    // The main window's display, installed by the interface (null removes it). GetMainFrame answers it only on the
    // thread that installed it, so work running elsewhere never reaches the window.
    static void SetMainFrame(IProgressFrame* frame);
    static IProgressFrame* GetMainFrame();

    // Binds the progress to frame (null: no display) with a caption. The bar shows the range set before this
    // call, or later through SetMax, AddSteps or SetRange.
    void AttachToFrame(IProgressFrame* frame, const QString& caption);
    bool IsAttached() const { return m_frame != nullptr; }
    const ProgressHint* GetHint() const { return m_hint.get(); }
    // Begin calls not yet ended.
    int GetNestingCount() const { return m_nesting; }

    void Reset() override;
    void AddSteps(int count) override;
    void Begin() override;
    // An End without an open Begin only moves the position to the maximum.
    void End() override;
    void Step() override;
    void Inc(int amount) override;
    void SetMax(int value) override;
    void SetValue(int value) override;
    // The target's range and step, with its position at the minimum.
    virtual void SetRange(int minimum, int maximum, int step);

private:
    void refreshPosition();
    void refreshRange();
    int shownPosition() const;

    IProgressFrame* m_frame = nullptr;   // not owned; null: not attached
    std::unique_ptr<ProgressHint> m_hint;
    int m_nesting = 0;
};
