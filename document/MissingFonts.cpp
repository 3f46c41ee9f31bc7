/*
 * Lists the fonts a document lacks, either through an installed finder or by collecting the faces
 * used in its text root. Each collected face is dropped if it resolves to an installed font or if
 * the root's font map names an installed substitute.
 */
#include "document/MissingFonts.h"

#include "document/VantilDoc.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontMap.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/VisitorLogical.h"

#include <utility>

namespace {

MissingFontsFinder& installedFinder()
{
    static MissingFontsFinder finder;
    return finder;
}

// Whether the map names an installed face to draw the missing one with.
bool substitutedByMap(const OCFontMap* map, const LOGFONTW& font)
{
    const OCMappedFonts* entry = map ? map->Find(font) : nullptr;
    if (!entry)
        return false;
    // One installed face among the entry's substitutes is enough, whatever its position.
    for (int i = 0; i < entry->GetSize(); ++i) {
        if (OCFontConfig::IsInstalled(entry->GetAt(i).GetFaceName()))
            return true;
    }
    return false;
}

} // namespace

MissingFontsFinder SetMissingFontsFinder(MissingFontsFinder finder)
{
    return std::exchange(installedFinder(), std::move(finder));
}

QStringList FindMissingFonts(CVantilDoc& document)
{
    // An empty finder tests false, which leads to the text root's walk; a document without a root
    // gives an empty list.
    if (const MissingFontsFinder& finder = installedFinder())
        return finder(document);
    Lettrix::CRoot* root = document.GetTextRoot();
    return root ? FindMissingFontsOfRoot(*root) : QStringList();
}

QStringList FindMissingFontsOfRoot(Lettrix::CRoot& root)
{
    Lettrix::CVAddFontsUsed used;
    used.VisitRoot(root);
    QStringList missing;
    for (const Lettrix::CVAddFontsUsed::Face& face : used.GetFaces()) {
        const LOGFONTW font = OCMakeLogFont(face.name, face.weight, face.italic);
        if (!OCResolveFont(font).missing || substitutedByMap(root.GetFontMap(), font))
            continue;
        const QString name = OCMappedFont(font).GetFullFace();
        // Different faces can yield the same full name, so duplicates are dropped by name here.
        if (!missing.contains(name))
            missing << name;
    }
    return missing;
}
