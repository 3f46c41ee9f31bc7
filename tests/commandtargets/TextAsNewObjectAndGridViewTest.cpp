// Text as New Object through a view's routing: a shape's text becomes an artistic text of its own in one step
// that undo takes back, and it is offered only where there is such text; Grid View switches the grid preference,
// twice back to where it was.
#include "commandtargets/TargetTestSupport.h"
#include "commandtargets/TextCt.h"
#include "commandtargets/ViewCt.h"
#include "objects/ArtTextDo.h"
#include "objects/FilledDo.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

using namespace TargetTest;

namespace {

// Gives a square from (10000, 10000) to (50000, 50000) that already carries its text. The text is
// attached before the square joins a document, so setting it up cannot add an undo step there.
CPtr<CBaseDo> DetachSquareWithText(const QString& words)
{
    const CPtr<CBaseDo> square = Square(10000, 10000, 40000);
    auto text = MakePtr<CTextAtt>();
    text->SetText(words);
    // The static_cast is not checked at run time: it holds as long as Square hands back an object
    // that is a CFilledDo.
    static_cast<CFilledDo*>(square.get())->SetTextAtts(text);
    return square;
}

} // namespace

TEST(DetachText, AShapesTextBecomesAnArtisticTextInOneStepThatUndoTakesBack)
{
    TargetView t;
    const CPtr<CBaseDo> square = DetachSquareWithText(QStringLiteral("Happy birthday"));
    t.Add(square);
    t.Select({square});
    ASSERT_TRUE(t.Update(CTextCt::kDetachText).enabled);
    const QByteArray before = t.Tree();
    // The step count is taken relative to this point, so the check does not depend on what the
    // setup left on the stack.
    const int steps = t.UndoSize();
    ASSERT_TRUE(t.Run(CTextCt::kDetachText));
    ASSERT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Text as New Item"));
    EXPECT_EQ(square->GetTextAtts(), nullptr);
    // Index 1 is "Layer 1", since the background layer has index 0. The square stays there without
    // its text and the new text joins it, hence two objects.
    const std::vector<CPtr<CBaseDo>> objects = t.Layer(1)->GetObjects();
    ASSERT_EQ(objects.size(), 2u);
    // Objects are stored from bottom to top, so back() is the new text lying above its shape.
    const CPtr<CArtTextDo> text = objects.back().Cast<CArtTextDo>();
    ASSERT_TRUE(text);
    ASSERT_TRUE(text->GetTextAtts());
    EXPECT_EQ(text->GetTextAtts()->GetText(), QStringLiteral("Happy birthday"));
    // Over the middle of the shape.
    EXPECT_NEAR(text->GetBounds().CenterPoint().x, square->GetBounds().CenterPoint().x, 2);
    EXPECT_NEAR(text->GetBounds().CenterPoint().y, square->GetBounds().CenterPoint().y, 2);

    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree(), before);
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.Layer(1)->GetObjects().size(), 2u);
    EXPECT_EQ(square->GetTextAtts(), nullptr);
}

TEST(DetachText, ItIsOfferedOnlyForAShapeWithText)
{
    TargetView t;
    const CPtr<CBaseDo> bare = t.Add(Square(0));
    const CPtr<CBaseDo> art = t.Add(CPtr<CBaseDo>(MakePtr<CArtTextDo>()));
    const CPtr<CBaseDo> withText = t.Add(DetachSquareWithText(QStringLiteral("Hi")));
    struct Case {
        const char* name;
        std::vector<CPtr<CBaseDo>> selection;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"a shape without text", {bare}, false},
        {"artistic text", {art}, false},
        {"a shape with text", {withText}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.Select(c.selection);
        // The selection has to be in place first, because the update pass judges what is selected
        // at that moment.
        EXPECT_EQ(t.Update(CTextCt::kDetachText).enabled, c.enabled);
        const int steps = t.UndoSize();
        if (!c.enabled) {
            // The result of Run is left unchecked: what matters is that a refused command records
            // nothing.
            t.Run(CTextCt::kDetachText);
            EXPECT_EQ(t.UndoSize(), steps) << "no step";
        }
    }
}

TEST(GridView, SwitchesTheGridAndTwiceLeavesItAsItWas)
{
    TargetView t;
    CPreferences* preferences = CPreferences::Instance();
    // The preferences are one instance for the whole process, so the starting value is read and
    // not assumed. Two runs bring it back for the tests that follow.
    const bool was = preferences->GetGridEnabled();
    ASSERT_TRUE(t.Run(CViewCt::kGridView));
    EXPECT_EQ(preferences->GetGridEnabled(), !was);
    // If the grid was on, the first run turns it off and the control shows 0; if it was off, it
    // shows 1.
    EXPECT_EQ(t.Update(CViewCt::kGridView).check, was ? 0 : 1);
    ASSERT_TRUE(t.Run(CViewCt::kGridView));
    EXPECT_EQ(preferences->GetGridEnabled(), was);
    EXPECT_EQ(t.Update(CViewCt::kGridView).check, was ? 1 : 0);
}
