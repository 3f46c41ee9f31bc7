#include "app/CommandBarTheme.h"

#include "document/Preferences.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace {

struct BarThemeColours {
    const char* name;
    const char* bar;         // tool bars, menu bar, status bar
    const char* barEdge;     // the line under a bar
    const char* hover;       // a button or entry under the pointer
    const char* text;
    const char* menu;        // popup menus
    const char* disabled;    // the caption of a button that does not apply now
};

const BarThemeColours kBarThemes[CommandBarTheme::kThemeCount] = {
    {"Grey", "#e4e4e4", "#b8b8b8", "#c9d9ee", "#1e1e1e", "#f4f4f4", "#8c8c8c"},
    {"Silver", "#eceef2", "#bfc4cc", "#d5e2f2", "#1e1e1e", "#f8f9fb", "#90949b"},
    {"Blue", "#d6e3f3", "#99b4d6", "#fbe3a6", "#15283f", "#f4f8fd", "#7d8ea3"},
    {"Aqua", "#d7eef0", "#93c6cc", "#fbe3a6", "#133236", "#f3fbfc", "#7a9598"},
    {"Silver Blue", "#dfe6ee", "#a9b8c9", "#fbe3a6", "#1a2430", "#f6f8fb", "#87909b"},
    {"Classic", "#f0f0f0", "#a0a0a0", "#cce4f7", "#000000", "#ffffff", "#8d8d8d"},
    {"Black", "#3a3a3a", "#1f1f1f", "#5a6f8c", "#f0f0f0", "#2e2e2e", "#8a8a8a"},
};

const BarThemeColours& barTheme(int index)
{
    return kBarThemes[index >= 0 && index < CommandBarTheme::kThemeCount ? index : 0];
}

struct SheetColours {
    QString bar, barEdge, hover, text, menu, disabled;
    // The pressed tool's button; empty leaves it to the style.
    QString checked, checkedText;
};

QString barSheet(const SheetColours& c)
{
    QString sheet = QStringLiteral("QToolBar, QMenuBar, QStatusBar { background: %1; color: %4; }\n"
                                   "QToolBar { border-bottom: 1px solid %2; }\n"
                                   "QToolBar QToolButton { color: %4; }\n"
                                   // A colour for every state would show a disabled caption as if it acted.
                                   "QToolBar QToolButton:disabled { color: %6; }\n"
                                   "QToolBar QToolButton:hover, QMenuBar::item:selected { background: %3; }\n"
                                   "QMenu { background: %5; color: %4; border: 1px solid %2; }\n"
                                   "QMenu::item:selected { background: %3; }\n"
                                   // The same for the entries of menus that live under the main window.
                                   "QMenu::item:disabled { color: %6; }\n")
                        .arg(c.bar, c.barEdge, c.hover, c.text, c.menu, c.disabled);
    if (!c.checked.isEmpty())
        sheet += QStringLiteral("QToolBar QToolButton:checked { background: %1; color: %2; }\n")
                     .arg(c.checked, c.checkedText);
    return sheet;
}

} // namespace

namespace CommandBarTheme {

QString ThemeName(int index)
{
    return QString::fromLatin1(barTheme(index).name);
}

QString ThemeStyleSheet(int index)
{
    const BarThemeColours& c = barTheme(index);
    return barSheet({QLatin1String(c.bar), QLatin1String(c.barEdge), QLatin1String(c.hover), QLatin1String(c.text),
                     QLatin1String(c.menu), QLatin1String(c.disabled), QString(), QString()});
}

bool IsDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QString DesktopStyleSheet(const QPalette& palette)
{
    const auto name = [&palette](QPalette::ColorGroup group, QPalette::ColorRole role) {
        return palette.color(group, role).name();
    };
    return barSheet({name(QPalette::Active, QPalette::Window), name(QPalette::Active, QPalette::Dark),
                     name(QPalette::Active, QPalette::Highlight), name(QPalette::Active, QPalette::WindowText),
                     name(QPalette::Active, QPalette::Window), name(QPalette::Disabled, QPalette::WindowText),
                     name(QPalette::Active, QPalette::Highlight), name(QPalette::Active, QPalette::HighlightedText)});
}

} // namespace CommandBarTheme

void ApplyCommandBarTheme(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    // The themes are light bars: on a dark desktop their dark text would meet the desktop's dark fields in the
    // bars' boxes and labels, so the bars take the desktop's own colours there.
    const QPalette desktop = QApplication::palette();
    mainWindow->setStyleSheet(CommandBarTheme::IsDarkPalette(desktop)
                                  ? CommandBarTheme::DesktopStyleSheet(desktop)
                                  : CommandBarTheme::ThemeStyleSheet(CPreferences::Instance()->GetTheme()));
}
