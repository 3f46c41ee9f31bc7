#pragma once
// Hands a web address or a document to the desktop: an http or https address goes to the user's browser, an
// existing local file (a path or a file: address) to the application the desktop associates with its type. Nothing
// is ever run: a file the user may execute, a desktop entry and every other kind of address are refused.
#include <QString>

// False when the address was refused or the desktop could not open it.
bool OpenOnDesktop(const QString& address);
