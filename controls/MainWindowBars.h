#pragma once
// What the view, the tools and the command targets ask of the main window's bars: the command bars with their
// icons, a control on the tool bars, the Context toolbar, and the length fields that follow the drawing's unit.
// The main frame implements it; while the main window is none (tests, tools) there are no bars.
class CDrawingScale;
class QImage;
class CXTPCommandBars;
class CXTPControl;
class CXTPToolBar;

class IMainWindowBars {
public:
    // Null before the window is made.
    virtual CXTPCommandBars* GetCommandBars() const = 0;
    // The control with id on the main window's tool bars; null when there is none.
    virtual CXTPControl* FindToolbarControl(int id) const = 0;
    // The bar the current tool fills with its controls; null before the window is made.
    virtual CXTPToolBar* GetContextToolBar() const = 0;
    // The Context toolbar's length fields show and take lengths in the drawing's world unit.
    virtual void ApplyDrawingScaleToUnitEdits(const CDrawingScale& scale) = 0;

protected:
    ~IMainWindowBars() = default;
};

// The main window's bars; null while the main window has none.
IMainWindowBars* GetMainWindowBars();

// The command's icon of the given width among the main window's command icons; a null image without bars or icon.
QImage MainWindowCommandIcon(int command, int pixels);
