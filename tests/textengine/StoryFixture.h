#pragma once
// A small story for the text-engine tests and a readable picture of its state.
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Story.h"

#include <QString>
#include <QStringList>

namespace textengine_test {

// "abc", "def", "ghi": paragraph i aligned i (left, centre, right); the second paragraph bold, end included.
inline CPtr<Lettrix::CStory> ThreeParagraphStory()
{
    using namespace Lettrix;
    auto story = MakePtr<CStory>();
    story->SetText(QStringLiteral("abc\ndef\nghi"));
    for (int p = 0; p < 3; ++p)
        story->ApplyParaDelta(p, p, *Delta(ParaIntAlign, p));
    story->ApplyGlyphDelta(4, 8, *Delta(GlyphBoolBold, true));
    return story;
}

// Each paragraph as its text (bold glyphs in capitals, tabs as '>', line breaks as '|') and its alignment, as
// "abc/0 DEF/1 ghi/2".
inline QString DescribeStory(const Lettrix::CStory& story)
{
    using namespace Lettrix;
    QStringList parts;
    for (int p = 0; p < story.GetParagraphCount(); ++p) {
        const CParagraph* para = story.GetParagraph(p);
        QString text;
        for (const CGlyph& glyph : para->Glyphs()) {
            if (glyph.IsParagraphEnd())
                continue;
            const char32_t code = glyph.GetChar();
            QString ch = glyph.GetKind() == CGlyph::Tab         ? QStringLiteral(">")
                         : glyph.GetKind() == CGlyph::LineBreak ? QStringLiteral("|")
                                                                 : QString::fromUcs4(&code, 1);
            text += glyph.GetAtts()->Get(GlyphBoolBold) ? ch.toUpper() : ch;
        }
        parts << text + QLatin1Char('/') + QString::number(para->GetParaAtts()->Get(ParaIntAlign));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace textengine_test
