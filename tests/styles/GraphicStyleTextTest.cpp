// A graphic style's text attributes: each one given to the whole of a mixed text as one step that undoes to
// every run as it was; what is read back from a text; and what a style file keeps of them.
#include "commands/CommandTestSupport.h"

#include "document/VantilCmdStack.h"
#include "objects/ArtTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Story.h"
#include "styles/CmdApplyGraphicStyle.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleTextComponent.h"
#include "text/TextAtt.h"
#include "text/TextFillAtt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace CommandTest;
using Text = CGraphicStyleTextComponent;

namespace {

// Every glyph's and paragraph's attributes, to tell a text given back exactly from one that only looks alike.
struct TextSnapshot {
    // One flattened value set per client glyph, so the comparison goes glyph by glyph and two runs
    // with equal values count as equal wherever the run boundary lies.
    std::vector<Lettrix::CAttValues> glyphs;
    std::vector<Lettrix::CAttValues> paragraphs;
    QString text;

    // Copies the values out of the story, so later commands on the same text cannot change the
    // snapshot.
    static TextSnapshot Of(const CTextAtt& att)
    {
        TextSnapshot shot;
        const Lettrix::CStory& story = att.GetStory();
        for (int i = 0; i < story.GetClientGlyphCount(); ++i)
            shot.glyphs.push_back(story.GetGlyph(i).GetAtts()->GetFlat().Values());
        for (int i = 0; i < story.GetParagraphCount(); ++i)
            shot.paragraphs.push_back(story.GetParagraph(i)->GetParaAtts()->GetFlat().Values());
        shot.text = att.GetText();
        return shot;
    }
    bool operator==(const TextSnapshot& other) const
    {
        return glyphs == other.glyphs && paragraphs == other.paragraphs && text == other.text;
    }
};

// "Hello world": "Hello " bold 300-weight red 20 pt DejaVu Sans, "world" 900-weight blue 30 pt italic, underlined.
void MixRuns(CTextAtt& text)
{
    using namespace Lettrix;
    CStory& story = text.GetStory();
    // One beyond the client glyph count: 11 glyphs in "Hello world" give 12, the bound the reading
    // test writes out as a literal.
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    // Sizes are in thousandths of a point, so 20000 is 20 pt. The range is half open: 0 to 6
    // covers "Hello " with its space, and "world" starts at 6.
    story.ApplyGlyphDelta(0, 6, *Delta(GlyphIntSize, 20000));
    // 300 here and 900 below are neither the 400 nor the 700 that a style writes for bold off and
    // on, so both settings change every glyph and an undo that restored a plain bold or regular
    // weight would show.
    story.ApplyGlyphDelta(0, 6, *Delta(GlyphIntWeight, 300));
    story.ApplyGlyphDelta(0, 6, *Delta(GlyphAttFill, MakePtr<CTextFillAtt>(OrvexGDI::CRGBColour(RGB(200, 0, 0))).get()));
    story.ApplyGlyphDelta(6, end, *Delta(GlyphIntSize, 30000));
    story.ApplyGlyphDelta(6, end, *Delta(GlyphIntWeight, 900));
    story.ApplyGlyphDelta(6, end, *Delta(GlyphBoolItalic, true));
    story.ApplyGlyphDelta(6, end, *Delta(GlyphIntUnderline, 1));
    story.ApplyGlyphDelta(6, end, *Delta(GlyphAttFill, MakePtr<CTextFillAtt>(OrvexGDI::CRGBColour(RGB(0, 0, 200))).get()));
}

// The text has to be set before MixRuns, which takes its last range from the glyph count. The
// object comes back without a parent; SelectOnly puts it on the layer.
CPtr<CBaseDo> MixedArtText()
{
    auto object = MakePtr<CArtTextDo>();
    object->SetText(QStringLiteral("Hello world"));
    MixRuns(*object->GetTextAtts());
    object->Transform(O2DLtGeneral(1, 0, 2000, 0, 1, 20000));
    return object;
}

COLORREF GlyphColour(const CTextAtt& text, int index)
{
    // A fill that is not a plain colour gives COLORREF(-1). RGB() leaves the top byte zero, so
    // that value equals no expected colour and the comparison fails instead of passing by chance.
    const auto* fill = dynamic_cast<const Lettrix::CColorAtt*>(
        text.GetStory().GetGlyph(index).GetAtts()->Get(Lettrix::GlyphAttFill));
    return fill ? fill->GetColour() : COLORREF(-1);
}

class GraphicStyleTextTest : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        // The tests expect UndoSize to grow by exactly one, which a stack already at its limit
        // could not show.
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        layer = AddSpread()->GetLayer(0);
    }
    // Leaves the given object as the whole selection, which is what the style command works on. An
    // object that already has a parent is not added to the layer again.
    void SelectOnly(const CPtr<CBaseDo>& object)
    {
        if (!object->GetParent())
            layer->AddObject(object);
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->Add(object);
    }
    bool Apply(const CGraphicStyle& style) { return doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdApplyGraphicStyle>(style))); }

    CPtr<CLayer> layer;
};

// The check is kept apart from the setter because it runs twice, after the command and again after
// redo.
struct TextAttributeCase {
    const char* name;
    std::function<void(Text&)> set;
    // Checks glyph index of the styled text.
    std::function<void(const CTextAtt&, int)> check;
};

} // namespace

TEST_F(GraphicStyleTextTest, EachAttributeReachesEveryGlyphAsOneStepThatUndoesEveryRunExactly)
{
    using namespace Lettrix;
    // The values differ from those of at least one run: 15000 lies between the sizes 20000 and
    // 30000, and green is neither red nor blue. Italic off changes only "world" and underline only
    // "Hello ", so those rows also show that a run already at the wanted value stays there.
    const TextAttributeCase kCases[] = {
        {"face", [](Text& t) { t.SetFont(QStringLiteral("DejaVu Serif")); },
         [](const CTextAtt& x, int i) {
             EXPECT_EQ(x.GetStory().GetGlyph(i).GetAtts()->Get(GlyphStringFace), QStringLiteral("DejaVu Serif"));
         }},
        {"size", [](Text& t) { t.SetSize(15000); },
         [](const CTextAtt& x, int i) { EXPECT_EQ(x.GetStory().GetGlyph(i).GetAtts()->Get(GlyphIntSize), 15000); }},
        {"bold", [](Text& t) { t.SetBold(true); },
         [](const CTextAtt& x, int i) { EXPECT_EQ(x.GetStory().GetGlyph(i).GetAtts()->Get(GlyphIntWeight), 700); }},
        {"not bold, from 300 and 900", [](Text& t) { t.SetBold(false); },
         [](const CTextAtt& x, int i) { EXPECT_EQ(x.GetStory().GetGlyph(i).GetAtts()->Get(GlyphIntWeight), 400); }},
        {"italic off", [](Text& t) { t.SetItalic(false); },
         [](const CTextAtt& x, int i) { EXPECT_FALSE(x.GetStory().GetGlyph(i).GetAtts()->Get(GlyphBoolItalic)); }},
        {"underline", [](Text& t) { t.SetUnderline(true); },
         [](const CTextAtt& x, int i) { EXPECT_EQ(x.GetStory().GetGlyph(i).GetAtts()->Get(GlyphIntUnderline), 1); }},
        {"alignment", [](Text& t) { t.SetAlignment(Align::Right); },
         [](const CTextAtt& x, int) {
             // Alignment belongs to the paragraph, so the glyph index is ignored and the single
             // paragraph is read each time.
             EXPECT_EQ(x.GetStory().GetParagraph(0)->GetParaAtts()->Get(ParaIntAlign), int(Align::Right));
         }},
        {"fill", [](Text& t) { t.SetTextFill(OrvexGDI::CFillSolid(RGB(0, 160, 0), QString()), CRect(0, 0, 10, 10)); },
         [](const CTextAtt& x, int i) { EXPECT_EQ(GlyphColour(x, i), RGB(0, 160, 0)); }},
    };
    for (const TextAttributeCase& row : kCases) {
        SCOPED_TRACE(row.name);
        // A new object for each row, so no attribute set by an earlier row can satisfy a later
        // check.
        const CPtr<CBaseDo> object = MixedArtText();
        SelectOnly(object);
        // This reference is read after apply, undo and redo alike, so the test also depends on the
        // command changing the text in place and not putting another one in the object.
        CTextAtt& text = *object->GetTextAtts();
        const TextSnapshot before = TextSnapshot::Of(text);
        CGraphicStyle style;
        row.set(*style.Find<Text>(3));
        // The setter itself puts its id in the mask. Exactly one id means that whatever else
        // changes in the text was not asked for by the style.
        ASSERT_EQ(style.GetMask().size(), 1u) << "one attribute in the mask";

        // Read afresh for each row, since only the difference made by this one command matters.
        const int steps = doc.GetCmdStack()->UndoSize();
        ASSERT_TRUE(Apply(style));
        EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
        // Both ends of both runs: 0 and 5 are the "H" and the space of the first, 6 and 10 the "w"
        // and "d" of the second.
        for (int i : {0, 5, 6, 10})
            row.check(text, i);
        const int sizeOfFirst = text.GetStory().GetGlyph(0).GetAtts()->Get(GlyphIntSize);
        // The size row is skipped because it turns the first glyph from 20000 to 15000; in the
        // other rows the size must survive.
        if (!IsInPropertyMask(Text::kSize, style.GetMask()))
            EXPECT_EQ(sizeOfFirst, 20000) << "what the style does not set stays";

        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_TRUE(TextSnapshot::Of(text) == before) << "every run as it was";
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
        row.check(text, 10);
        layer->RemoveObject(object);
    }
}

TEST_F(GraphicStyleTextTest, AShapesTextTakesTheTextFillAndTheShapeKeepsItsOwn)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 40000, 20000));
    const auto shape = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid yellow(RGB(250, 250, 0), QString());
    // The two flags must match those of GetBrushFill below, so that the fill read back is the one
    // set here.
    shape->SetBrushFill(&yellow, false, false);
    auto text = MakePtr<CTextAtt>();
    text->SetText(QStringLiteral("Label"));
    shape->SetTextAtts(text);
    SelectOnly(shape);

    CGraphicStyle style;
    auto& component = *style.Find<Text>(3);
    component.SetTextFill(OrvexGDI::CFillSolid(RGB(0, 0, 250), QString()), CRect(0, 0, 10, 10));
    component.SetSize(9000);
    ASSERT_TRUE(Apply(style));
    const CTextAtt& held = *shape->GetTextAtts();
    EXPECT_EQ(GlyphColour(held, 0), RGB(0, 0, 250));
    // Glyph 4 is the last letter of "Label"; with glyph 0 above, both ends of the text are checked
    // and both attributes arrive through one command.
    EXPECT_EQ(held.GetStory().GetGlyph(4).GetAtts()->Get(Lettrix::GlyphIntSize), 9000);
    const auto* own = dynamic_cast<const OrvexGDI::CFillSolid*>(shape->GetBrushFill(false, false));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetColour().GetRGB(), RGB(250, 250, 0));

    // A shape without text is left alone, and the command still counts as one step.
    O2DPolyCurve other;
    other.AddRect(CRect(50000, 0, 60000, 10000));
    const auto bare = MakePtr<CPolyCurveDo>(other);
    SelectOnly(bare);
    const int steps = doc.GetCmdStack()->UndoSize();
    ASSERT_TRUE(Apply(style));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    // The style must not create a text just to have somewhere to put its attributes.
    EXPECT_EQ(bare->GetTextAtts(), nullptr);
}

TEST_F(GraphicStyleTextTest, ReadingFromATextTakesItsFirstSelectedGlyphAndTheExactWeightAndUnderline)
{
    const CPtr<CBaseDo> object = MixedArtText();
    SelectOnly(object);
    CTextAtt& text = *object->GetTextAtts();
    // Raises the first run from 300 to exactly 700, the one weight expected to read as bold.
    // "world" keeps 900, 30 pt, italic and blue, so a value taken from the wrong run would show
    // below.
    text.GetStory().ApplyGlyphDelta(0, 6, *Lettrix::Delta(Lettrix::GlyphIntWeight, 700));
    PropertyMask all;
    FillPropertyMask(all);

    CGraphicStyle fromStart;
    fromStart.CaptureFrom(all, *object);
    const Text& first = *fromStart.Find<Text>(3);
    EXPECT_TRUE(first.IsBold()) << "the selection starts on the bold run";
    EXPECT_FALSE(first.IsItalic());
    EXPECT_EQ(first.GetSize(), 20000);
    EXPECT_EQ(first.GetFont(), QStringLiteral("DejaVu Sans"));
    const auto* fill = dynamic_cast<const OrvexGDI::CFillSolid*>(&first.GetTextFill());
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetColour().GetRGB(), RGB(200, 0, 0));

    // Weights near bold and underline styles other than the single line read as off.
    text.GetStory().ApplyGlyphDelta(0, 12, *Lettrix::Delta(Lettrix::GlyphIntWeight, 600));
    text.GetStory().ApplyGlyphDelta(0, 12, *Lettrix::Delta(Lettrix::GlyphIntUnderline, 2));
    // A new style, so nothing from the first capture can linger. Reading is lossy: 600 reads as
    // not bold, and applying not bold writes 400.
    CGraphicStyle nearBold;
    nearBold.CaptureFrom(all, *object);
    EXPECT_FALSE(nearBold.Find<Text>(3)->IsBold());
    EXPECT_FALSE(nearBold.Find<Text>(3)->IsUnderlined());

    // Made from a shape without text, a style leaves the text out of its mask.
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 1000, 1000));
    const auto shape = MakePtr<CPolyCurveDo>(curves);
    CGraphicStyle fromShape;
    fromShape.CaptureAllFrom(*shape);
    // Has to follow the capture, as it settles the mask from what the style now holds.
    fromShape.UpdateMaskFromEnable();
    EXPECT_FALSE(fromShape.SetsText());
    fromStart.UpdateMaskFromEnable();
    EXPECT_TRUE(fromStart.SetsText()) << "a text with a fill keeps its attributes in the mask";
}

TEST_F(GraphicStyleTextTest, AStyleFileKeepsTheTextAttributesAndWritesTheDefaultAlignmentNot)
{
    QTemporaryDir dir;
    CGraphicStyle style;
    Text& text = *style.Find<Text>(3);
    // A new component with every id masked: the defaults, the "none" fill, and the left alignment.
    for (int id = Text::kFill; id <= Text::kAlignment; ++id)
        style.SetInMask(id, true);
    const QString defaults = dir.filePath(QStringLiteral("Defaults.gstyle"));
    // Saving returns an HRESULT, where success is zero, while loading returns a bool, so the two
    // need different assertions.
    ASSERT_EQ(style.SaveToFile(defaults), S_OK);
    CGraphicStyle read;
    // Starts from another alignment, so the 0 expected below can only come from loading. Without
    // this, a loader that ignored a missing alignment would pass unnoticed.
    read.Find<Text>(3)->SetAlignment(2);
    ASSERT_TRUE(read.LoadFromFile(defaults));
    const Text& back = *read.Find<Text>(3);
    EXPECT_TRUE(back.GetTextFill().IsNone());
    EXPECT_EQ(back.GetFont(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(back.GetSize(), 12000);
    EXPECT_EQ(back.GetAlignment(), 0) << "the masked left alignment, left out as the default, reads back as left";
    // Counts on the text ids being consecutive from kFill to kAlignment, as does the loop that
    // masks them.
    for (int id = Text::kFill; id <= Text::kAlignment; ++id)
        EXPECT_TRUE(IsInPropertyMask(id, read.GetMask())) << id;

    text.SetTextFill(OrvexGDI::CFillSolid(RGB(10, 20, 30), QString()), OrvexGDI::CFill::GetDefaultControlRect());
    text.SetFont(QStringLiteral("DejaVu Serif"));
    // 36.5 pt, so a file that kept only whole points would lose the half.
    text.SetSize(36500);
    text.SetBold(true);
    text.SetItalic(true);
    text.SetUnderline(true);
    text.SetAlignment(Lettrix::Align::Justify);
    const QString path = dir.filePath(QStringLiteral("Text.gstyle"));
    ASSERT_EQ(style.SaveToFile(path), S_OK);
    CGraphicStyle again;
    ASSERT_TRUE(again.LoadFromFile(path));
    const Text& kept = *again.Find<Text>(3);
    EXPECT_TRUE(kept.GetTextFill() == text.GetTextFill());
    EXPECT_EQ(kept.GetFont(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(kept.GetSize(), 36500);
    EXPECT_TRUE(kept.IsBold() && kept.IsItalic() && kept.IsUnderlined());
    EXPECT_EQ(kept.GetAlignment(), int(Lettrix::Align::Justify));
    // Compares the whole mask in its written form, so an id gained in the round trip fails as well
    // as one lost.
    EXPECT_EQ(again.WriteMask(), style.WriteMask());
}
