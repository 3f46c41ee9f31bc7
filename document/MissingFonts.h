#pragma once
// The fonts a document's text uses that its font map cannot provide. The text engine installs the finder;
// until it does, no object uses fonts and nothing is missing. User-interface thread.
#include <QStringList>

#include <functional>

class CVantilDoc;

using MissingFontsFinder = std::function<QStringList(CVantilDoc&)>;

// Installs the finder (an empty one answers nothing) and returns the one it replaces.
MissingFontsFinder SetMissingFontsFinder(MissingFontsFinder finder);
QStringList FindMissingFonts(CVantilDoc& document);
