#pragma once
// The content shop's product pictures of a project's own pack: its assets laid out in the project, one page per
// kind (backgrounds on the page in view, every other kind on a page inserted after the last), in the order
// backgrounds, materials, layouts, embellishments, letters, frames, brushes, each kind fitted to the pages' area
// less a margin. Thumbnails show one sample of each kind with a caption under it; large versions show them all
// (at most four layouts). Everything it does is one undo step; an empty pack does nothing.
#include <QString>

#include <vector>

class AssetPack;
class CVantilDoc;

namespace ShopGraphics {

// The captions, in the kinds' order.
const std::vector<QString>& Captions();

struct Result {
    int kinds = 0;            // kinds placed
    int pagesInserted = 0;
    int lastSpread = -1;      // the spread the last kind went on
};

// Lays pack's assets out in document from the spread at spreadIndex.
Result Create(CVantilDoc& document, AssetPack& pack, int spreadIndex, bool thumbnails);

} // namespace ShopGraphics
