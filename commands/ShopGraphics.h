#pragma once
// The content shop's product pictures of a project's own pack: its assets laid out in the project, one page per
// kind (backgrounds on the page in view, every other kind on a page inserted after the last), in the order
// backgrounds, materials, layouts, embellishments, letters, frames, brushes, each kind fitted to the pages' area
// less a margin. Thumbnails show one sample of each kind with a caption under it; large versions show them all
// (at most four layouts). Everything it does is one undo step; an empty pack does nothing.
#include <QString>

#include <functional>
#include <utility>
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

// Places one row of text set in the letters the user has chosen, on the spread at spreadIndex, centred on its
// pages and moved down by verticalOffset (document units). The letters pane does it; the model only asks.
using LetterRowPlacer = std::function<void(int spreadIndex, const QString& text, int verticalOffset)>;

// The rows large versions show of the letters, top to bottom: the pack's id (letter 0's key, or in a project's own
// pack the key it came with, up to its first "|"), the figures and signs, the first capitals; each with its
// vertical offset.
std::vector<std::pair<QString, int>> LetterRows(AssetPack& pack);

// Lays pack's assets out in document from the spread at spreadIndex. Large versions of the letters are the
// rows placeRow sets on their page; without one they show as a grid of the letters themselves.
Result Create(CVantilDoc& document, AssetPack& pack, int spreadIndex, bool thumbnails,
              const LetterRowPlacer& placeRow = {});

} // namespace ShopGraphics
