/*
 * Keeps one launcher callback and one category name for the whole program, so that callers can
 * open the style editor without depending on its dialog.
 */
#include "dialogs/GraphicStyleEditorLauncher.h"

namespace GraphicStyleEditorLauncher {

namespace {

// The function-local static is built on first use, so Install works even during another file's
// static initialisation.
Launcher& Installed()
{
    static Launcher launcher;
    return launcher;
}

QString& Shown()
{
    static QString category;
    return category;
}

} // namespace

void SetShownCategory(const QString& category) { Shown() = category; }

QString GetShownCategory() { return Shown(); }

void Install(Launcher launcher) { Installed() = std::move(launcher); }

bool IsInstalled() { return bool(Installed()); }

// The first test keeps an empty std::function from being called, which would throw.
bool Launch(Request& request, QWidget* parent) { return Installed() && Installed()(request, parent); }

} // namespace GraphicStyleEditorLauncher
