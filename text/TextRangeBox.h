#pragma once
// Where a range of one story shows: the text attachment whose column holds the range's start in the story's
// first layout, and the box the range takes there in layout space, from the caret at its start to the caret at
// its end (each from its line's ascent above the baseline to its descent below). The end counts only when it
// lies in the same column. Read under the story's root lock, composing when stale.
#include "platform/textengine/Layout.h"

#include <optional>

class CTextAtt;

namespace Lettrix {
class CLogRange;
}

struct TextRangeBox {
    // The attachment of the column that shows the start; the first column's when the start is not composed
    // (overflowed text); null for a story without a layout or a column without an attachment.
    CTextAtt* text = nullptr;
    // None when the start is not composed.
    std::optional<Lettrix::CLayRect> box;
};

TextRangeBox FindTextRangeBox(const Lettrix::CLogRange& range);
