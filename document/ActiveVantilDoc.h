#pragma once
// The project the user is working in: the document of the main window's active project window. The model cannot
// see windows, so the interface installs the function that finds it; without one no project is active.
#include <functional>

class CVantilDoc;

using ActiveVantilDocSource = std::function<CVantilDoc*()>;

// The active project, or null. User-interface thread.
CVantilDoc* GetActiveVantilDoc();
// Installs the function that finds the active project (an empty one: none is ever active) and gives back the one
// it replaces.
ActiveVantilDocSource SetActiveVantilDocSource(ActiveVantilDocSource source);
