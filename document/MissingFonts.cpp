#include "document/MissingFonts.h"

#include <utility>

namespace {

MissingFontsFinder& installedFinder()
{
    static MissingFontsFinder finder;
    return finder;
}

} // namespace

MissingFontsFinder SetMissingFontsFinder(MissingFontsFinder finder)
{
    return std::exchange(installedFinder(), std::move(finder));
}

QStringList FindMissingFonts(CVantilDoc& document)
{
    const MissingFontsFinder& finder = installedFinder();
    return finder ? finder(document) : QStringList();
}
