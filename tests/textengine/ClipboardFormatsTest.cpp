// Plain, rich and native text out and back in: the same text and attributes; damaged or oversized input refused.
#include "StoryFixture.h"

#include "platform/textengine/CmdPaste.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/Factory.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/TabStops.h"
#include "support/QtPrinters.h"

#include <QMimeData>

#include <gtest/gtest.h>

using namespace Lettrix;

namespace clipboard_formats_test {

// Glyph by glyph (the story end included) the same glyph and set, and paragraph by paragraph the same set.
void expectSameStory(const CStory& a, const CStory& b)
{
    // The loops below index both stories by a's counts, so these checks must stop the helper
    // before it reads past b. A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(a.GetText(), b.GetText());
    ASSERT_EQ(a.GetParagraphCount(), b.GetParagraphCount());
    // The bound is inclusive: the index equal to the client glyph count is the story end, whose
    // attributes have to survive too.
    for (int i = 0; i <= a.GetClientGlyphCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.GetGlyph(i).GetKind(), b.GetGlyph(i).GetKind());
        EXPECT_TRUE(a.GetGlyph(i).GetAtts()->IsSameValue(*b.GetGlyph(i).GetAtts()));
    }
    for (int p = 0; p < a.GetParagraphCount(); ++p)
        EXPECT_TRUE(a.GetParagraph(p)->GetParaAtts()->IsSameValue(*b.GetParagraph(p)->GetParaAtts())) << p;
}

// Three paragraphs with what rich text carries: a face, sizes, bold, italic, underline, a colour, alignment,
// indents and spacing (lengths in whole twips), a tab and a line break, and characters beyond ASCII.
CPtr<CStory> richStory(CRoot& root)
{
    auto story = MakePtr<CStory>(&root);
    // Glyph indices for the ranges below: "Café" is 0 to 3, the characters rich text must escape
    // are 5, 7 and 8, the tab is 10, the first paragraph end 12, "second" starts at 13 and the
    // line break is 19. The emoji comes after the last formatted range, so no range depends on how
    // it is counted.
    story->SetText(QStringLiteral("Caf\u00e9 {x}\\y\tz\nsecond\u000bline \U0001F600\nthird"));
    story->ApplyGlyphDelta(0, 4, *Delta(GlyphBoolBold, true));
    story->ApplyGlyphDelta(2, 6, *Delta(GlyphBoolItalic, true));
    story->ApplyGlyphDelta(5, 9, *Delta(GlyphIntSize, 18000));
    // This range runs across the line break at 19, and the face change falls inside it.
    story->ApplyGlyphDelta(14, 20, *Delta(GlyphBoolUnderline, true));
    story->ApplyGlyphDelta(15, 18, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    story->ApplyGlyphDelta(21, 24, *Delta(GlyphAttFill, root.GetFactory()->NewFillAtt(RGB(200, 10, 30)).get()));
    story->ApplyParaDelta(0, 0, *Delta(ParaIntAlign, int(Align::Centre)));
    // Fifty of these units make one twip, so 36000 is exactly 720 twips and 6000 is 120. A length
    // such as 36025 falls between two twips and could not come back unchanged from rich text.
    story->ApplyParaDelta(1, 1, *Delta(ParaIntStartIndent, 36000));
    story->ApplyParaDelta(1, 1, *Delta(ParaIntFirstIndent, -18000));
    story->ApplyParaDelta(2, 2, *Delta(ParaIntSpaceBefore, 6000));
    story->ApplyParaDelta(2, 2, *Delta(ParaIntAlign, int(Align::Justify)));
    auto stops = MakePtr<CTabStops>();
    CTabStop right(72000, Tab::Right);
    right.SetLeader(TabLeader::Character, U'.');
    stops->Set(right);
    CTabStop decimal(144000, Tab::Decimal);
    decimal.SetLeader(TabLeader::Underline);
    stops->Set(decimal);
    // This paragraph also has a start indent of 36000. Rich text counts tab positions from the
    // margin and the story from the indent, so the stop at 72000 corresponds to 108000, or 2160
    // twips, in the file.
    story->ApplyParaDelta(1, 1, *Delta(ParaAttTabStops, stops.get()));
    return story;
}

// Google Test builds a new fixture for each test, so formats added to the root's importer in one
// test do not reach the next.
class ClipboardFormatsTest : public ::testing::Test {
protected:
    // Declared before the root, which is given its address: members are built in this order and
    // destroyed in reverse, so the factory outlives the root.
    CFactory m_factory;
    CRoot m_root{&m_factory, CUnit(72000)};
};

TEST_F(ClipboardFormatsTest, EachFormatRoundTripsTheWholeStory)
{
    const CPtr<CStory> source = richStory(m_root);
    const CExportFormatRtf rtfOut;
    const CImportFormatRtf rtfIn;
    const CExportFormatNative nativeOut(QStringLiteral("Text"), QStringLiteral("TestText"), QStringLiteral(".t"));
    const CImportFormatNative nativeIn(QStringLiteral("Text"), QStringLiteral("TestText"), QStringLiteral(".t"));
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second can then be plain braces.
    for (const auto& [out, in] : {std::pair<const CExportFormat*, const CImportFormat*>{&rtfOut, &rtfIn},
                                  {&nativeOut, &nativeIn}}) {
        SCOPED_TRACE(in->GetMimeType().toStdString());
        const QByteArray bytes = out->Export(*source, source->GetAll());
        const CPtr<CStory> back = in->Import(bytes, &m_root);
        ASSERT_TRUE(back);
        expectSameStory(*source, *back);
    }
}

TEST_F(ClipboardFormatsTest, PlainTextRoundTripsTheText)
{
    const CPtr<CStory> source = richStory(m_root);
    const QByteArray bytes = CExportFormatPlain().Export(*source, source->GetAll());
    const CPtr<CStory> back = CImportFormatPlain().Import(bytes, &m_root);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetText(), source->GetText());
    // The text has two paragraph ends, hence three paragraphs; a fourth would mean that the line
    // break had been read as a paragraph end.
    EXPECT_EQ(back->GetParagraphCount(), 3);
    // Glyph 0 is bold in the source, so the default set here shows that plain text carried no
    // formatting across.
    EXPECT_TRUE(back->GetGlyph(0).GetAtts()->IsSameValue(*m_root.GetStyleSheet().GetDefaultGlyphAtts()));
}

TEST_F(ClipboardFormatsTest, APartOfAStoryTravelsWithItsParagraphs)
{
    const CPtr<CStory> source = textengine_test::ThreeParagraphStory();
    m_root.Append(source);
    // "c\ndef\ng": the middle paragraph bold and centred, the last one right-aligned.
    const CLogRange range(source->gpos(2), source->gpos(9));
    const CImportFormatNative in(QStringLiteral("Text"), QStringLiteral("TestText"), QString());
    const CPtr<CStory> back = in.Import(
        CExportFormatNative(QStringLiteral("Text"), QStringLiteral("TestText"), QString()).Export(*source, range),
        &m_root);
    ASSERT_TRUE(back);
    // DescribeStory writes bold letters as capitals and the paragraph's alignment number after a
    // slash. The range stops before h at 9, so the last paragraph is cut short of its end, yet "g"
    // still brings alignment 2 with it.
    EXPECT_EQ(textengine_test::DescribeStory(*back), QStringLiteral("c/0 DEF/1 g/2"));
    const CPtr<CStory> rtf = CImportFormatRtf().Import(CExportFormatRtf().Export(*source, range), &m_root);
    ASSERT_TRUE(rtf);
    EXPECT_EQ(textengine_test::DescribeStory(*rtf), QStringLiteral("c/0 DEF/1 g/2"));
}

TEST_F(ClipboardFormatsTest, BadInputIsRefusedOrReadSafely)
{
    struct Case {
        const char* name;
        const CImportFormat* format;
        QByteArray data;
        const char* text;   // null: refused
    };
    const CImportFormatPlain plain;
    const CImportFormatRtf rtf;
    const CImportFormatNative native(QStringLiteral("Text"), QStringLiteral("TestText"), QString());
    const CPtr<CStory> three = textengine_test::ThreeParagraphStory();
    const QByteArray nativeBase =
        CExportFormatNative(QStringLiteral("Text"), QStringLiteral("TestText"), QString()).Export(*three, three->GetAll());
    QByteArray otherClass = nativeBase;
    // Only the class name changes, so the XML stays well formed and the class itself has to be the
    // ground for refusal. If the name were no longer written in this quoted form, nothing would be
    // replaced, the story would import and the case would fail instead of passing unnoticed.
    otherClass.replace("\"CStory\"", "\"CGlyphAttsDelta\"");
    QByteArray unregistered = nativeBase;
    unregistered.replace("\"CStory\"", "\"CNoSuchThing\"");
    // Some inputs need counting. With the outer group, kMaxDepth - 2 inner braces make kMaxDepth -
    // 1 levels. \bin6 covers the six bytes }}\{x} after its space, so those braces close nothing,
    // the next } ends the skipped group and b is text again. In the unbalanced case the first }
    // closes the document and the rest is ignored. The control character case passes length 5
    // because a C string would end at the zero byte, and splits its literal because \x01 would
    // otherwise take the c as another hex digit.
    const Case cases[] = {
        {"deep rich-text nesting", &rtf, "{\\rtf1 " + QByteArray(5000, '{') + "x" + QByteArray(5000, '}') + "}", nullptr},
        {"nesting just inside the limit", &rtf,
         "{\\rtf1 " + QByteArray(CImportFormatRtf::kMaxDepth - 2, '{') + "x"
             + QByteArray(CImportFormatRtf::kMaxDepth - 2, '}') + "}",
         "x"},
        {"a huge plain paste", &plain, QByteArray(kMaxImportGlyphs + 1, 'a'), nullptr},
        {"a huge rich paste", &rtf, "{\\rtf1 " + QByteArray(kMaxImportGlyphs + 1, 'a') + "}", nullptr},
        {"unknown control words", &rtf, "{\\rtf1\\ansi{\\zork12 a}\\frobnicate b{\\*\\qux hidden}c\\'e9}",
         "abc\u00e9"},
        {"skipped destinations", &rtf, "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s1 S;}}A\\par B}", "A\nB"},
        {"binary data", &rtf, "{\\rtf1 a{\\*\\blipuid \\bin6 }}\\{x}}b}", "ab"},
        {"unbalanced groups", &rtf, "{\\rtf1 a}}}b", "a"},
        {"unclosed groups", &rtf, "{\\rtf1 {a{b", "ab"},
        {"not rich text", &rtf, "hello", nullptr},
        {"a cut escape", &rtf, "{\\rtf1 a\\'", "a"},
        {"control characters in plain text", &plain, QByteArray("a\0b\x01" "c", 5), "abc"},
        {"an unregistered class in native data", &native, unregistered, nullptr},
        {"another class in native data", &native, otherClass, nullptr},
        {"damaged native XML", &native, nativeBase.left(nativeBase.size() / 2), nullptr},
        {"empty native data", &native, QByteArray(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CStory> story = c.format->Import(c.data, &m_root);
        if (!c.text) {
            EXPECT_FALSE(story);
            continue;
        }
        ASSERT_TRUE(story);
        EXPECT_EQ(story->GetText(), QString::fromUtf8(c.text));
    }
}

TEST_F(ClipboardFormatsTest, StoredValuesOutOfRangeAreClampedAndUnknownKindsKept)
{
    auto story = MakePtr<CStory>(&m_root);
    story->SetText(QStringLiteral("ab"));
    story->ApplyGlyphDelta(0, 1, *Delta(GlyphInt(77), 5));
    story->ApplyParaDelta(0, 0, *Delta(ParaInt(55), -3));
    const CExportFormatNative out(QStringLiteral("Text"), QStringLiteral("TestText"), QString());
    QByteArray bytes = out.Export(*story, story->GetAll());
    // A list level of 40 written by hand into the paragraph's delta.
    bytes.replace("<Atts Schema=\"1\">", "<Atts Schema=\"1\"><Int Kind=\"17\" Value=\"40\"/>");
    const CPtr<CStory> back =
        CImportFormatNative(QStringLiteral("Text"), QStringLiteral("TestText"), QString()).Import(bytes, &m_root);
    ASSERT_TRUE(back);
    // Kinds made from bare numbers come back as written, even the negative value, while the known
    // list level below is held to its range.
    EXPECT_EQ(back->GetGlyph(0).GetAtts()->Get(GlyphInt(77)), 5);
    EXPECT_EQ(back->GetParagraph(0)->GetParaAtts()->Get(ParaInt(55)), -3);
    // The 40 is pulled down to 8; an out-of-range value does not make the import fail.
    EXPECT_EQ(back->GetParagraph(0)->GetParaAtts()->Get(ParaIntListLevel), 8);
}

TEST_F(ClipboardFormatsTest, ImporterPicksTheRichestReadableFormatOnMimeData)
{
    CImporter& importer = m_root.GetImporter();
    importer.AddFormat(MakePtr<CImportFormatNative>(QStringLiteral("Text"), QStringLiteral("TestText"), QString()));
    importer.AddFormat(MakePtr<CImportFormatNative>(QStringLiteral("Old"), QStringLiteral("VantilText"), QString()));
    EXPECT_FALSE(importer.FindFormat(QStringLiteral("VantilText")));
    // Formats are looked up by MIME type, which the native format builds from its second string in
    // lower case.
    EXPECT_TRUE(importer.FindFormat(QStringLiteral("application/x-testtext")));

    QMimeData legacyOnly;
    legacyOnly.setData(QStringLiteral("application/x-vantiltext"), "old bytes");
    EXPECT_FALSE(importer.CanImport(&legacyOnly));

    const CPtr<CStory> story = textengine_test::ThreeParagraphStory();
    m_root.Append(story);
    CSelection sel(story.get());
    sel.SelectAll();
    CExporter& exporter = m_root.GetExporter();
    QMimeData data;
    ASSERT_TRUE(exporter.PutOnDataSource(&data, sel));
    EXPECT_TRUE(data.hasFormat(QStringLiteral("text/rtf")));
    EXPECT_EQ(data.text(), QStringLiteral("abc\ndef\nghi"));
    // The importer also knows a native format, but this exporter was not given one, so rich text
    // is the best that both sides share. It is preferred to the plain text that is present too.
    EXPECT_EQ(importer.FindFormat(&data)->GetMimeType(), QStringLiteral("text/rtf"));
    const CPtr<CStory> back = importer.Import(&data);
    ASSERT_TRUE(back);
    EXPECT_EQ(textengine_test::DescribeStory(*back), QStringLiteral("abc/0 DEF/1 ghi/2"));
}

} // namespace clipboard_formats_test

namespace clipboard_formats_test {

TEST_F(ClipboardFormatsTest, PasteReplacesTheSelectionAndUndoes)
{
    const CPtr<CStory> source = textengine_test::ThreeParagraphStory();
    m_root.Append(source);
    const auto copied = MakePtr<CSelection>(source.get());
    copied->SetRange(source->gpos(4), source->gpos(8));   // "def\n", bold
    QMimeData data;
    ASSERT_TRUE(m_root.GetExporter().PutOnDataSource(&data, *copied));

    auto target = MakePtr<CStory>(&m_root);
    target->SetText(QStringLiteral("xy"));
    m_root.Append(target);
    const auto sel = MakePtr<CSelection>(target.get());
    sel->SetRange(target->gpos(1), target->gpos(2));
    auto paste = MakePtr<CCmdPaste>(nullptr, &data);
    paste->SetIsSelectNewText(true);
    data.clear();   // the command keeps what it was made with
    ASSERT_TRUE(paste->Do(*sel));
    // The pasted paragraph end splits the target and leaves an empty second paragraph. Bold comes
    // along, but the first paragraph keeps the target's alignment 0, not the 1 that "def" has in
    // the source.
    EXPECT_EQ(textengine_test::DescribeStory(*target), QStringLiteral("xDEF/0 /0"));
    // The new text is selected: the anchor stays where the replaced range began and the caret is
    // four glyphs on, 1 + 4 = 5, with the paragraph end counted as one.
    EXPECT_EQ(sel->GetAnchor().GetIndex(), 1);
    EXPECT_EQ(sel->GetCaret().GetIndex(), 5);
    ASSERT_TRUE(paste->Undo());
    EXPECT_EQ(target->GetText(), QStringLiteral("xy"));

    // Data the root refuses leaves the command undone.
    QMimeData huge;
    huge.setData(QStringLiteral("text/plain"), QByteArray(kMaxImportGlyphs + 1, 'a'));
    EXPECT_FALSE(MakePtr<CCmdPaste>(nullptr, &huge)->Do(*sel));
    // A refused paste must not have deleted any text first.
    EXPECT_EQ(target->GetText(), QStringLiteral("xy"));
}

TEST_F(ClipboardFormatsTest, RichTextTabStopsCountFromTheIndentAndAreBounded)
{
    // Alignment and leader words apply to the next \tx only. The second stop therefore has no
    // leader although the first had dots, and the third, with no alignment word of its own, is a
    // left tab although the second was centred.
    QByteArray rtf = "{\\rtf1 \\pard\\li720\\tqr\\tldot\\tx2880\\tqc\\tx4320\\tlhyph\\tx5000 a\\tab b\\par}";
    CPtr<CStory> story = CImportFormatRtf().Import(rtf, &m_root);
    ASSERT_TRUE(story);
    // The cast gives null when the paragraph has no tab stops. This pointer owns nothing, so it is
    // fetched again below once story has been replaced.
    const auto* stops = dynamic_cast<const CTabStops*>(story->GetParagraph(0)->GetParaAtts()->Get(ParaAttTabStops));
    ASSERT_TRUE(stops);
    ASSERT_EQ(stops->size(), 3);
    struct Expected {
        std::int32_t position;
        int type;
        int leader;
        char32_t leaderChar;
    };
    // Positions are \tx less \li, times fifty: (2880 - 720) * 50 = 108000, (4320 - 720) * 50 =
    // 180000 and (5000 - 720) * 50 = 214000.
    const Expected expected[] = {
        {108000, Tab::Right, TabLeader::Character, U'.'},
        {180000, Tab::Centre, TabLeader::None, U'.'},
        {214000, Tab::Left, TabLeader::Character, U'-'},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stops->at(i).GetPosition(), expected[i].position);
        EXPECT_EQ(stops->at(i).GetType(), expected[i].type);
        EXPECT_EQ(stops->at(i).GetLeaderType(), expected[i].leader);
        // The character matters only for a character leader, so the dot in the second row is not
        // compared.
        if (expected[i].leader == TabLeader::Character) {
            EXPECT_EQ(stops->at(i).GetLeaderChar(), expected[i].leaderChar);
        }
    }

    // A paragraph naming thousands of stops keeps a bounded number.
    QByteArray many = "{\\rtf1 \\pard";
    // Positions run from 10 to 50000 twips and are all different, so merging equal stops cannot
    // bring the number down; it takes a limit.
    for (int i = 1; i <= 5000; ++i)
        many += "\\tx" + QByteArray::number(i * 10);
    many += " x\\par}";
    story = CImportFormatRtf().Import(many, &m_root);
    ASSERT_TRUE(story);
    stops = dynamic_cast<const CTabStops*>(story->GetParagraph(0)->GetParaAtts()->Get(ParaAttTabStops));
    ASSERT_TRUE(stops);
    EXPECT_LE(stops->size(), 64);
}

TEST_F(ClipboardFormatsTest, OfferedFormatsRenderOnRequestFromTheTextAsCopied)
{
    const CPtr<CStory> story = textengine_test::ThreeParagraphStory();
    m_root.Append(story);
    CExporter& exporter = m_root.GetExporter();
    CSelection sel(story.get());
    sel.SelectAll();
    QMimeData now;
    // Filled from the unedited text, this object is the reference for the offered one.
    ASSERT_TRUE(exporter.PutOnDataSource(&now, sel));
    std::unique_ptr<QMimeData> offered = exporter.OfferFormats(sel);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->formats(), now.formats());
    // Edits after the copy do not reach what was offered.
    story->SetText(QStringLiteral("changed"));
    for (const QString& format : now.formats()) {
        SCOPED_TRACE(format.toStdString());
        EXPECT_TRUE(offered->hasFormat(format));
        // The story reads "changed" by now, so equal bytes show that the offer holds the selected
        // content from the time of the call.
        EXPECT_EQ(offered->data(format), now.data(format));
    }
    EXPECT_TRUE(offered->data(QStringLiteral("image/png")).isEmpty());
    // A new selection is a bare caret with nothing to copy, and the exporter then returns null,
    // not an empty data object.
    CSelection caret(story.get());
    EXPECT_FALSE(exporter.OfferFormats(caret));
}

} // namespace clipboard_formats_test
