/*
 * Turns the two ends of a text range into carets in the story's first layout and joins them into
 * one box. The start decides the column, and through the column's frame the attachment; the end
 * can only widen the box.
 */
#include "text/TextRangeBox.h"

#include "platform/textengine/LogPos.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"

#include <algorithm>
#include <mutex>

namespace {

struct CaretPlace {
    int column = 0;
    Lettrix::CLayRect box;
};

std::optional<CaretPlace> caretAt(Lettrix::CLayout& layout, int index)
{
    const auto pos = layout.GetGlyphPos(index);
    const Lettrix::CColumn* column = pos ? layout.GetColumn(pos->column) : nullptr;
    // Text that is not composed has no position, and the line number is checked before it is used
    // as an index.
    if (!column || pos->line < 0 || pos->line >= int(column->Lines().size()))
        return std::nullopt;
    const Lettrix::CLinePart& line = column->Lines()[std::size_t(pos->line)];
    const double baseline = line.GetBaselinePos().y;
    // The caret has no width, and y grows downwards: a baseline at 1000 with ascent 800 and
    // descent 200 gives 200 to 1200.
    return CaretPlace{pos->column, {pos->point.x, baseline - line.GetAscent(), pos->point.x, baseline + line.GetDescent()}};
}

CTextAtt* attachmentOf(const Lettrix::CColumn* column)
{
    return column ? dynamic_cast<CTextAtt*>(column->GetFrame()) : nullptr;
}

} // namespace

TextRangeBox FindTextRangeBox(const Lettrix::CLogRange& range)
{
    Lettrix::CStory* story = range.gbegin().GetStory();
    if (!story)
        return {};
    // The same lock every edit of the story takes, whichever thread reads.
    std::unique_lock<std::recursive_mutex> guard;
    if (Lettrix::CRoot* root = story->GetRoot())
        guard = std::unique_lock<std::recursive_mutex>(root->GetLock());
    Lettrix::CLayout* layout = story->GetFirstLayout();
    if (!layout)
        return {};
    TextRangeBox found;
    const std::optional<CaretPlace> start = caretAt(*layout, range.gbegin().GetIndex());
    found.text = attachmentOf(layout->GetColumn(start ? start->column : 0));
    if (!start)
        return found;
    Lettrix::CLayRect box = start->box;
    // The end may lie further left on a lower line, so each side is compared: carets at x 500 and
    // then x 100 give a box from 100 to 500.
    if (const auto end = caretAt(*layout, range.gend().GetIndex()); end && end->column == start->column) {
        box.left = std::min(box.left, end->box.left);
        box.top = std::min(box.top, end->box.top);
        box.right = std::max(box.right, end->box.right);
        box.bottom = std::max(box.bottom, end->box.bottom);
    }
    found.box = box;
    return found;
}
