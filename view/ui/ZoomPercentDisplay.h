#pragma once
// What the view's update handler of the zoom-slider pane writes its zoom into: the status bar implements it.
class IZoomPercentDisplay {
public:
    virtual void SetZoomPercent(int percent) = 0;

protected:
    ~IZoomPercentDisplay() = default;
};
