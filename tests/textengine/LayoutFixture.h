#pragma once
// Stories composed into one-column layouts, under the private fontconfig of the font tests, for the layout and
// drawing tests.
#include "fonts/PrivateFontConfig.h"

#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"

#include <QString>

namespace textengine_test {

// A story set in face at size points, composed into one column with the flow box given.
struct LaidStory {
    CPtr<Lettrix::CStory> story;
    CPtr<Lettrix::CLayout> layout;
    CPtr<Lettrix::CColumn> column;

    Lettrix::CLayout& Layout() const { return *layout; }
    const std::vector<Lettrix::CLinePart>& Lines() const { return column->Lines(); }
};

inline LaidStory MakeLaidStory(const QString& text, const Lettrix::CLayRect& box,
                               const QString& face = QStringLiteral("DejaVu Sans"), int points = 12)
{
    using namespace Lettrix;
    LaidStory laid;
    laid.story = MakePtr<CStory>();
    laid.story->SetText(text);
    const int end = laid.story->GetClientGlyphCount() + 1;
    laid.story->ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, face));
    laid.story->ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, points * 1000));
    laid.layout = MakePtr<CLayout>();
    laid.column = MakePtr<CColumn>();
    laid.column->SetFlowBox(box);
    laid.layout->ClientAppend(laid.column);
    laid.story->Append(laid.layout.get());
    return laid;
}

} // namespace textengine_test
