#pragma once
// The program's answers to what the main frame asks when it acts on the text engine's events (message 32771):
// the engine's objects are read under their root's lock, and the view is the active drawing view.

// Installs them (TextEngineEvents::SetHooks); the application calls it once its main frame exists.
void InstallTextEngineHooks();
