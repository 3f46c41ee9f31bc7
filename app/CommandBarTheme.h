#pragma once
// The colour themes of the main window's bars, menus and status bar: seven style sheets chosen by the "Theme"
// preference.
#include <QString>

class QPalette;
class QWidget;

namespace CommandBarTheme {

inline constexpr int kThemeCount = 7;

// The name of theme index (0 grey, 1 silver, 2 blue, 3 aqua, 4 silver blue, 5 classic, 6 black); the first for an
// index out of range.
QString ThemeName(int index);
// The style sheet of theme index (the first for an index out of range).
QString ThemeStyleSheet(int index);
// Whether the palette draws light text on dark windows.
bool IsDarkPalette(const QPalette& palette);
// The bars' style sheet in the palette's own colours, for a dark desktop.
QString DesktopStyleSheet(const QPalette& palette);

} // namespace CommandBarTheme

// Gives the main window the theme the "Theme" preference chooses, or the desktop's colours when its palette is dark;
// nothing for a null window.
void ApplyCommandBarTheme(QWidget* mainWindow);
