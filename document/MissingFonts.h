#pragma once
// The fonts a document's text uses that are neither installed (nor stood in for by a metric-compatible alias)
// nor given an installed substitute by the text root's font map. Tests may install a finder of their own in
// place of the text root's walk. User-interface thread.
#include <QStringList>

#include <functional>

class CVantilDoc;
namespace Lettrix {
class CRoot;
}

using MissingFontsFinder = std::function<QStringList(CVantilDoc&)>;

// Installs the finder (an empty one restores the text root's walk) and returns the one it replaces.
MissingFontsFinder SetMissingFontsFinder(MissingFontsFinder finder);
QStringList FindMissingFonts(CVantilDoc& document);
// The full names ("Garamond Bold Italic") of the faces the root's stories use that are missing, each once, in
// the order they are first met.
QStringList FindMissingFontsOfRoot(Lettrix::CRoot& root);
