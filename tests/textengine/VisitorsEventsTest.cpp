// Logical visitors walk what they are given run by run; a root's events arrive in order after each edit.
#include "StoryFixture.h"

#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/StyleSheet.h"
#include "platform/textengine/VisitorLogical.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Lettrix;

namespace visitors_events_test {

// Records each run as "first-end".
class RunRecorder : public CVisitorLogical {
public:
    void VisitRun(const CLogPos& first, const CLogPos& end) override
    {
        // end is exclusive: "0-4" is a, b, c and the paragraph end at 3, and the next run starts
        // at 4.
        runs << QStringLiteral("%1-%2").arg(first.GetIndex()).arg(end.GetIndex());
    }
    QStringList runs;
};

// Makes every glyph it visits italic.
class Italicizer : public CVisitorLogical {
public:
    // Has to be false because VisitRun changes the glyphs it is given; RunRecorder only reads and
    // leaves the inherited answer.
    bool IsConst() const override { return false; }
    void VisitRun(const CLogPos& first, const CLogPos& end) override
    {
        ApplyGlyphDelta(first, end, *Delta(GlyphBoolItalic, true));
    }
};

TEST(VisitorLogicalTest, WalksCutIntoParagraphRuns)
{
    // Indices: a0 b1 c2 \n3 d4 e5 f6 \n7 g8 h9 i10, story end 11.
    const CPtr<CStory> story = textengine_test::ThreeParagraphStory();
    struct Case {
        const char* name;
        // The lambdas hold story and sel by reference and run only in the loop below, so each
        // selection case sets its range just before it visits.
        std::function<void(CVisitorLogical&)> walk;
        const char* runs;
    };
    CSelection sel(story.get());
    const Case cases[] = {
        {"story", [&](CVisitorLogical& v) { v.VisitStory(*story); }, "0-4 4-8 8-11"},
        {"range over two paragraphs", [&](CVisitorLogical& v) { v.VisitRange(story->gpos(2), story->gpos(6)); },
         "2-4 4-6"},
        {"empty range", [&](CVisitorLogical& v) { v.VisitRange(story->gpos(5), story->gpos(5)); }, ""},
        {"selection taking a paragraph end last",
         [&](CVisitorLogical& v) {
             sel.SetRange(story->gpos(4), story->gpos(8));
             v.VisitSelection(sel);
         },
         "4-8"},
        {"smart selection stops before it",
         [&](CVisitorLogical& v) {
             sel.SetRange(story->gpos(4), story->gpos(8));
             v.VisitSelectionSmart(sel);
         },
         "4-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, since runs only ever grows.
        RunRecorder recorder;
        c.walk(recorder);
        EXPECT_EQ(recorder.runs.join(QLatin1Char(' ')), QString::fromUtf8(c.runs));
    }
}

TEST(VisitorLogicalTest, ChangingVisitorAppliesToWhatItVisitsAndFontsAreCollected)
{
    const CPtr<CStory> story = textengine_test::ThreeParagraphStory();
    Italicizer italic;
    // Covers b, c, the paragraph end and d, so the delta is applied in two runs, one for each
    // paragraph.
    italic.VisitRange(story->gpos(1), story->gpos(5));
    // Goes up to and including the story end at 11, to show that nothing outside [1, 5) was
    // touched.
    for (int i = 0; i <= story->GetClientGlyphCount(); ++i)
        EXPECT_EQ(story->GetGlyph(i).GetAtts()->Get(GlyphBoolItalic), i >= 1 && i < 5) << i;

    // Changes h alone.
    story->ApplyGlyphDelta(9, 10, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    CFactory factory;
    CRoot root(&factory, CUnit());
    root.Append(story);
    CVAddFontsUsed fonts;
    fonts.VisitRoot(root);
    QStringList faces;
    for (const auto& face : fonts.GetFaces())
        faces << QStringLiteral("%1/%2/%3").arg(face.name).arg(face.weight).arg(face.italic);
    const QString serif = CStyleSheet::DefaultFace();
    // Each mix of face, weight and italic appears once, in the order first met: a plain, b italic,
    // d bold italic, e bold, h in the other face. g and i repeat the mix of a and add nothing.
    EXPECT_EQ(faces, QStringList({serif + "/400/0", serif + "/400/1", serif + "/700/1", serif + "/700/0",
                                  "DejaVu Sans/400/0"}));
}

// Listens to events 5 and 4 and notes them in order.
class EventLog {
public:
    void OnChanged(CTextChangedEvent* event) { log << QStringLiteral("5:%1").arg(event->kind); }
    // A null selection arrives when the current one is taken away and is noted as -1.
    void OnSelection(CSelection* sel) { log << QStringLiteral("4:%1").arg(sel ? sel->GetCaret().GetIndex() : -1); }
    QStringList log;
};

TEST(RootEventsTest, EditsRaiseChangeThenSelection)
{
    CFactory factory;
    CRoot root(&factory, CUnit());
    const CPtr<CStory> story = textengine_test::ThreeParagraphStory();
    root.Append(story);
    EventLog events;
    root.GetEventRouter().AddListener(EventId::TextChanged, OCCallbackR1<EventLog, CTextChangedEvent>{&events, &EventLog::OnChanged});
    root.GetEventRouter().AddListener(EventId::Selection, OCCallbackR1<EventLog, CSelection>{&events, &EventLog::OnSelection});
    const auto sel = MakePtr<CSelection>(story.get());
    // Done before the selection becomes current, so it raises no event; the first "4:1" comes from
    // SetCurrentSelection.
    sel->SetCaret(story->gpos(1));
    root.SetCurrentSelection(sel.get());
    auto insert = MakePtr<CCmdInsertText>(QStringLiteral("xy"));
    ASSERT_TRUE(insert->Do(*sel));
    ASSERT_TRUE(insert->Undo());
    ASSERT_TRUE(insert->Redo());
    root.SetCurrentSelection(nullptr);
    // After the first entry come three pairs. Do inserts two characters at 1 (5:1) and leaves the
    // caret at 3 (4:3); Undo reports kind 2 and puts the caret back at 1; Redo repeats the pair of
    // Do. The last entry is the cleared selection.
    EXPECT_EQ(events.log, QStringList({"4:1", "5:1", "4:3", "5:2", "4:1", "5:1", "4:3", "4:-1"}));

    EXPECT_TRUE(root.GetEventRouter().IsListeningToAny(&events));
    // One call drops both listeners of the object. The router holds a pointer to events, which is
    // destroyed before root because it is declared later.
    root.GetEventRouter().RemoveListeners(&events);
    EXPECT_FALSE(root.GetEventRouter().IsListeningToAny(&events));
}

} // namespace visitors_events_test
