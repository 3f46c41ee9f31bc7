// The text part of the object defaults: the built-in kinds, and saved differences that follow the reading
// document's style sheet.
#include "document/TextAtts.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"
#include "support/QtPrinters.h"
#include "text/StoryFactory.h"
#include "text/TextAttAtts.h"

#include <gtest/gtest.h>

namespace text_atts_test {

TEST(TextAttsTest, BuiltInKinds)
{
    CStoryFactory factory;
    Lettrix::CRoot root(&factory, Lettrix::CUnit(72000));
    struct Case {
        int kind;
        bool scale;
        int align;
        int wrapping;
        double margin;
        int paraAlign;
    };
    // Margins are in units of 72000 per inch, so 7200 is a tenth of an inch. Wrapping 0 means on,
    // as in kind 5, which wraps with no margin; kinds 1 and 3 have it off.
    const Case cases[] = {
        {0, false, 1, 0, 7200, 1}, {1, true, 0, 1, 0, 0}, {2, false, 1, 0, 7200, 1},
        {3, false, 0, 1, 0, 0},    {4, false, 1, 0, 7200, 1}, {5, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const CTextAtts atts(&root, c.kind);
        const CTextAttAtts& frame = atts.GetTextAttAtts();
        EXPECT_EQ(frame.scaleWithObject, c.scale);
        EXPECT_EQ(frame.align, c.align);
        EXPECT_EQ(frame.GetWrapping(), c.wrapping);
        EXPECT_EQ(frame.wrapLeft, c.margin);
        EXPECT_EQ(frame.wrapBottom, c.margin);
        ASSERT_TRUE(atts.GetParaAttsRange());
        EXPECT_EQ(atts.GetParaAttsRange()->Get(Lettrix::ParaIntAlign), c.paraAlign);
        // Compared by pointer: a built-in kind refers to the style sheet's default set itself, not
        // to an equal copy.
        EXPECT_EQ(atts.GetGlyphAttsRange()->GetReference(), root.GetStyleSheet().GetDefaultGlyphAtts());
    }
}

TEST(TextAttsTest, SavedDifferencesFollowTheReadingStyleSheet)
{
    CStoryFactory factory;
    Lettrix::CRoot english(&factory, Lettrix::CUnit(72000));
    CTextAtts saved(&english, CTextAtts::KindFrame);
    // Make the saved glyph attributes bold.
    {
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        // The context supplies the text root whose style sheet the delta is applied to, so it must
        // be set before SetProperties.
        session->SetContext(&english);
        IClassProperty* node = session->GetFork("defaults", true);
        IClassProperty* delta = node->PutChild("TextAttGlyphDelta");
        // The node carries bold alone. Everything else in the saved glyph attributes comes from
        // the defaults of the first root.
        const auto bold = Lettrix::Delta(Lettrix::GlyphBoolBold, true);
        delta->PutObject(bold.get(), bold->GetRuntimeClassName());
        ASSERT_TRUE(saved.SetProperties(node));
    }
    const CPtr<OCClassPropertySession> writing = OCClassPropertySession::Create();
    IClassProperty* written = writing->GetFork("defaults", true);
    // No context is set on this session yet; writing succeeds without one, and the context for
    // reading is set later.
    ASSERT_TRUE(saved.GetProperties(written));

    // A document whose style sheet has another language reads its own defaults plus bold.
    Lettrix::CRoot other(&factory, Lettrix::CUnit(72000));
    other.SetCurrentLanguage(1033);
    // The language change is followed by Reinit before the default set is compared. The assertion
    // after it makes sure the two roots really differ, as otherwise the language check below would
    // prove nothing.
    other.Reinit();
    ASSERT_NE(other.GetStyleSheet().GetDefaultGlyphAtts(), english.GetStyleSheet().GetDefaultGlyphAtts());
    writing->SetContext(&other);
    CTextAtts read;
    ASSERT_TRUE(read.SetProperties(written));
    const Lettrix::CGlyphAtts& glyph = *read.GetGlyphAttsRange()->GetReference();
    EXPECT_TRUE(glyph.Get(Lettrix::GlyphBoolBold));
    // The language comes from the reading root and bold from the saved node. Had the full
    // attribute set been stored, the first root's language would have come along with it.
    EXPECT_EQ(glyph.Get(Lettrix::GlyphIntLanguage), 1033);
    EXPECT_EQ(read.GetTextAttAtts().GetWrapping(), 0);

    // Without a text root in the session nothing is read, and the read does not fail.
    writing->SetContext(nullptr);
    CTextAtts empty;
    EXPECT_TRUE(empty.SetProperties(written));
    // The call returns true even though nothing was read, so a caller has to look at the root or
    // the ranges to tell an empty result from a filled one.
    EXPECT_FALSE(empty.GetRoot());
    EXPECT_FALSE(empty.GetGlyphAttsRange());
}

} // namespace text_atts_test
