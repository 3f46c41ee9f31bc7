// List presets: the built-in presets of each kind, stored presets, matching a paragraph's list, and the
// text list presets of the bullet and numbering commands.
#include "document/Preferences.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCXmlForks.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "support/QtPrinters.h"
#include "text/ListPresetSet.h"
#include "text/TextListPresets.h"

#include <gtest/gtest.h>

namespace list_presets_test {

using namespace Lettrix;

// The label of a list level as text: numbers as "<n:level>".
QString LabelText(const CListAtt& att)
{
    // Number glyphs carry the level they show and not a digit, so they are written out as
    // placeholders. The label of level 1 in a chained scheme reads "Section <n0>/<n1>. ", which
    // lets a test check the chaining as plain text.
    QString out;
    for (const CGlyph& g : att.GetString().Glyphs()) {
        if (IsListNumber(g))
            out += QStringLiteral("<n%1>").arg(ListNumberLevel(g));
        else
            AppendCodePoint(out, g.GetChar());
    }
    return out;
}

// Gives null both when the delta has no list attribute and when the attribute is there but holds
// no list; Contains tells the two apart.
const CListAtts* ListOf(const CParaAttsDelta& delta)
{
    return dynamic_cast<const CListAtts*>(delta.Get(ParaAttList, nullptr));
}

// The delta is laid over a default paragraph, so whatever it leaves out keeps its default value.
// FindPreset takes this flat form.
CParaAttsFlat ParagraphWith(const CParaAttsDelta& delta)
{
    CParaAttsFlat flat;
    delta.ApplyTo(flat);
    return flat;
}

// Stored presets live in the one shared CPreferences instance, so a preset saved by one test would
// show up in the next. Every test therefore starts with the names of all three kinds removed, and
// a new set then holds built-in presets only.
class ListPresetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int kind = 0; kind < 3; ++kind) {
            CListPresetSet set(kind);
            // The set is made only for its preset names and is dropped before the test builds its
            // own.
            for (int i = 0; i < CListPresetSet::kPresetCount; ++i)
                CPreferences::Instance()->RemoveAttribute(set.GetPresetName(i));
        }
    }
};

TEST_F(ListPresetsTest, EachKindHasNoListFirstAndItsBuiltInPresets)
{
    struct Case {
        int kind;
        int index;
        int type;            // of level 0
        const char* label;   // of level 0
        int format;
        std::int32_t firstIndent;
        std::int32_t startIndent;
    };
    // Kind 0 holds bullets, 1 numbers and 2 multi-level lists; type 1 is a bullet and 2 a number.
    // Index 0, the preset without a list, is checked separately below, and the multi-level rows
    // begin at index 3.
    const Case cases[] = {
        {0, 1, 1, "\u25CF", 0, -11250, 36000}, {0, 2, 1, "\u25AA", 0, -11250, 36000},
        {0, 3, 1, "\u25CB", 0, -11250, 36000}, {0, 4, 1, "\u25CF", 0, -18000, 36000},
        {0, 5, 1, "\u25AA", 0, -18000, 36000}, {1, 1, 2, "<n0>.", 0, -9000, 36000},
        {1, 2, 2, "<n0>.", 3, -9000, 36000},   {1, 3, 2, "<n0>.", 4, -9000, 36000},
        {1, 4, 2, "<n0>.", 1, -9000, 36000},   {1, 5, 2, "<n0>.", 2, -9000, 36000},
        {2, 3, 2, "<n0>)", 0, -36000, 36000},  {2, 4, 2, "Article <n0>. ", 1, -36000, 36000},
        {2, 5, 2, "\u00A7 <n0>:", 0, -36000, 36000},
    };
    for (const Case& c : cases) {
        // Kind and index are joined into one number for the trace: kind 2, index 4 shows as 24.
        SCOPED_TRACE(c.kind * 10 + c.index);
        CListPresetSet set(c.kind);
        EXPECT_TRUE(set.IsDefault(c.index));
        const CPtr<CParaAttsDelta> preset = set.GetPreset(c.index);
        const CListAtts* list = ListOf(*preset);
        ASSERT_TRUE(list);
        const CPtr<CListAtt> level0 = list->GetAt(0);
        ASSERT_TRUE(level0);
        EXPECT_EQ(level0->GetType(), c.type);
        EXPECT_EQ(LabelText(*level0), QString::fromUtf8(c.label));
        EXPECT_EQ(level0->GetFormat(), c.format);
        EXPECT_EQ(level0->GetFirstIndent(), c.firstIndent);
        EXPECT_EQ(level0->GetStartIndent(), c.startIndent);
        // Bullet and number presets repeat the indents of level 0 as paragraph attributes and set
        // the list level too. The fallback of 1 equals none of the expected values, so a missing
        // attribute cannot pass.
        if (c.kind < 2) {
            EXPECT_EQ(preset->Get(ParaIntFirstIndent, 1), c.firstIndent);
            EXPECT_EQ(preset->Get(ParaIntStartIndent, 1), c.startIndent);
            EXPECT_EQ(preset->Get(ParaIntListLevel, 1), 0);
            EXPECT_FALSE(list->IsMulti());
        } else {
            EXPECT_TRUE(list->IsMulti());
        }
    }
    for (int kind = 0; kind < 3; ++kind) {
        CListPresetSet set(kind);
        // Preset 0 carries the list attribute with no list in it, which is different from leaving
        // the attribute out.
        EXPECT_TRUE(set.GetPreset(0)->Contains(ParaAttList));
        EXPECT_FALSE(ListOf(*set.GetPreset(0)));
        EXPECT_EQ(set.FindPreset(CParaAttsFlat()), 0);   // a paragraph without a list
    }
    // A bullet's face, and the chained labels of the deeper multi-level schemes.
    const CListAtt& bullet = *ListOf(*CListPresetSet(0).GetPreset(1))->GetAt(0);
    ASSERT_TRUE(bullet.GetGlyphAttsDelta());
    EXPECT_EQ(bullet.GetGlyphAttsDelta()->Get(GlyphStringFace, QString()), QStringLiteral("Times New Roman"));
    const CListAtts& scheme2 = *ListOf(*CListPresetSet(2).GetPreset(5));
    // A deeper label repeats the numbers of the levels above it, so level 2 shows three numbers
    // with their own separators.
    EXPECT_EQ(LabelText(*scheme2.GetAt(2)), QString::fromUtf8("\u00A7 <n0>.<n1>/<n2>:"));
    // Levels count from 0, so level 8 is the ninth and its indent is nine steps of 36000, or
    // 324000.
    EXPECT_EQ(scheme2.GetAt(8)->GetStartIndent(), 9 * 36000);
    const CListAtts& scheme1 = *ListOf(*CListPresetSet(2).GetPreset(4));
    EXPECT_EQ(LabelText(*scheme1.GetAt(1)), QStringLiteral("Section <n0>/<n1>. "));
}

TEST_F(ListPresetsTest, AStoredPresetReplacesOnlyItsIndexUntilReset)
{
    CListPresetSet set(1);
    // The change is made on a mutable delta and reaches the set only through SetPreset. Save then
    // writes it to the preferences, and the second set below reads it from there, so the test
    // covers the whole trip and not just the first object's memory.
    auto custom = set.GetPreset(2)->GetMutable();
    custom->Add(ParaIntStartIndent, 72000);
    set.SetPreset(2, *custom);
    set.Save();

    CListPresetSet loaded(1);
    EXPECT_FALSE(loaded.IsDefault(2));
    // The fallback is 0, so 72000 can only come from the stored delta.
    EXPECT_EQ(loaded.GetPreset(2)->Get(ParaIntStartIndent, 0), 72000);
    for (const int other : {0, 1, 3, 4, 5})
        EXPECT_TRUE(loaded.IsDefault(other)) << other;
    loaded.ResetPreset(2);
    EXPECT_TRUE(loaded.IsDefault(2));
    // A glyph delta stored with the name is ignored; a name without a paragraph delta gives the default.
    CPreferences::Instance()->SetTextStyleKey(loaded.GetPresetName(4), nullptr, CGlyphAttsDelta::Make());
    // The key was written after `loaded` was made, so a new set does the reading.
    EXPECT_TRUE(CListPresetSet(1).IsDefault(4));
}

TEST_F(ListPresetsTest, AStoredPresetOfAnotherKindGivesTheBuiltInOne)
{
    // A numbered list stored as a bullet preset, and a bullet list as a number preset, as another program or a
    // damaged settings file could leave them.
    const CPtr<CParaAttsDelta> numbered = CListPresetSet(1).GetPreset(1);
    const CPtr<CParaAttsDelta> bulleted = CListPresetSet(0).GetPreset(1);
    // The deltas go straight into the preferences under another kind's preset name, without
    // passing through SetPreset, so it is the check made on reading that has to turn them down.
    CPreferences::Instance()->SetTextStyleKey(CListPresetSet(0).GetPresetName(2), numbered, nullptr);
    CPreferences::Instance()->SetTextStyleKey(CListPresetSet(1).GetPresetName(3), bulleted, nullptr);
    EXPECT_TRUE(CListPresetSet(0).IsDefault(2));
    EXPECT_TRUE(CListPresetSet(1).IsDefault(3));
    // One of its own kind is kept, and a paragraph without a list fits every kind.
    CPreferences::Instance()->SetTextStyleKey(CListPresetSet(0).GetPresetName(2), CListPresetSet(0).GetPreset(3), nullptr);
    EXPECT_FALSE(CListPresetSet(0).IsDefault(2));
    CPreferences::Instance()->SetTextStyleKey(CListPresetSet(1).GetPresetName(4), CListPresetSet(1).GetPreset(0), nullptr);
    // A stored preset without a list still counts as stored, so IsDefault is false even though the
    // paragraph gets no list from it.
    EXPECT_FALSE(CListPresetSet(1).IsDefault(4));
}

TEST_F(ListPresetsTest, FindPresetMatchesIndentsAndTheParagraphsLevels)
{
    CListPresetSet numbered(1);
    // Each preset has to find its own index, preset 0 included. This holds only while no two
    // presets of a kind look alike to FindPreset, so a new built-in preset must differ from the
    // others in something it compares.
    for (int i = 0; i < CListPresetSet::kPresetCount; ++i)
        EXPECT_EQ(numbered.FindPreset(ParagraphWith(*numbered.GetPreset(i))), i) << i;
    // Another indent matches nothing.
    auto moved = numbered.GetPreset(3)->GetMutable();
    // Only the start indent changes, from 36000 to 1000, and the list stays the same. The -1 shows
    // that a matching list alone is not enough.
    moved->Add(ParaIntStartIndent, 1000);
    EXPECT_EQ(numbered.FindPreset(ParagraphWith(*moved)), -1);

    // Two levels equal to a multi-level preset's first two match it, though the preset has nine.
    CListPresetSet multi(2);
    const CListAtts& scheme = *ListOf(*multi.GetPreset(4));
    // Only levels 0 and 1 are set, both taken from preset 4. Levels the paragraph's list lacks do
    // not count against the match, and the paragraph adds no indents of its own.
    auto two = MakePtr<CListAtts>();
    two->SetAt(0, scheme.GetAt(0).get());
    two->SetAt(1, scheme.GetAt(1).get());
    auto paragraph = CParaAttsDelta::Make();
    paragraph->Add(ParaAttList, two.get());
    EXPECT_EQ(multi.FindPreset(ParagraphWith(*paragraph)), 4);
}

TEST_F(ListPresetsTest, EachKindAcceptsItsOwnLists)
{
    auto numberedList = MakePtr<CListAtts>();
    numberedList->SetAt(0, MakePtr<CListAtt>(ParaList::Number).get());
    auto bulletList = MakePtr<CListAtts>();
    bulletList->SetAt(0, MakePtr<CListAtt>(ParaList::Bullet).get());
    // A second level is what sets this list apart from the numbered one above; both use number
    // levels only.
    auto multiList = MakePtr<CListAtts>();
    multiList->SetAt(0, MakePtr<CListAtt>(ParaList::Number).get());
    multiList->SetAt(1, MakePtr<CListAtt>(ParaList::Number).get());
    struct Case {
        const CListAtts* list;
        bool accepted[3];
    };
    // The flags are indexed by kind: bullets, numbers, multi-level. No list at all is accepted by
    // every kind, which is what lets each of them have a preset 0, while a real list fits exactly
    // one kind here.
    const Case cases[] = {
        {nullptr, {true, true, true}},
        {numberedList.get(), {false, true, false}},
        {bulletList.get(), {true, false, false}},
        {multiList.get(), {false, false, true}},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(CListPresetSet(kind).AcceptsList(c.list), c.accepted[kind]) << kind;
    }
}

TEST(TextListPresets, TheTwelveDefaultsHangHalfAnInch)
{
    CTextListPresets presets;
    presets.LoadDefaults();
    ASSERT_EQ(presets.GetCount(), 12);
    struct Case {
        int type;
        const char* face;
        char32_t bullet;
        int format;
    };
    // The rows stand in preset order: one without a list, four bullets and seven numberings,
    // twelve in all. The loop pairs them with the presets by index, so a change in the order of
    // the defaults has to be made here too.
    const Case cases[] = {
        {0, "", 0, 0},
        {1, "Symbol", 0xF0B7, 0},  {1, "Wingdings", 0xF071, 0}, {1, "Wingdings", 0xF06E, 0},
        {1, "Wingdings", 0xF0FC, 0}, {2, "", 0, 0}, {2, "", 0, 2}, {2, "", 0, 1}, {2, "", 0, 4},
        {2, "", 0, 3}, {2, "", 0, 7}, {2, "", 0, 8},
    };
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        const CListAtt* preset = presets.GetPreset(i);
        ASSERT_TRUE(preset);
        EXPECT_TRUE(preset->IsImmutable());
        EXPECT_EQ(preset->GetType(), c.type);
        // The preset without a list is checked for its type only; indents, label and format are
        // compared for the others.
        if (c.type == 0)
            continue;
        EXPECT_EQ(preset->GetStartIndent(), 36000);
        EXPECT_EQ(preset->GetFirstIndent(), -36000);
        EXPECT_EQ(preset->GetTabStopPosition(), 0);
        // A bullet is exactly one glyph from the private use area and means something only in its
        // own face, so the face and the character set are checked with it. A numbering is told
        // apart by its format, since all seven share the label "<n0>)".
        if (c.type == 1) {
            ASSERT_EQ(preset->GetString().size(), 1);
            EXPECT_EQ(preset->GetString()[0].GetChar(), c.bullet);
            EXPECT_EQ(preset->GetGlyphAttsDelta()->Get(GlyphStringFace, QString()), QString::fromLatin1(c.face));
            EXPECT_EQ(preset->GetGlyphAttsDelta()->Get(GlyphIntCharSet, 0), 2);
        } else {
            EXPECT_EQ(LabelText(*preset), QStringLiteral("<n0>)"));
            EXPECT_EQ(preset->GetFormat(), c.format);
        }
    }
    // The first numbering follows one empty preset and four bullets, at index 5. Pointers are
    // compared, so both calls must hand out the same held object and not a copy.
    EXPECT_EQ(presets.FindFirstOfType(2), presets.GetPreset(5));
}

// The presets as a stored value: a property archive whose "document" fork holds them.
QByteArray ListPresetArchive(IPropHandler& handler)
{
    // The archive writes into these bytes, and they are complete only after CloseArchive. The
    // session needs its marshall and phase before the handler writes into the fork, and the forks
    // must be saved while the archive is still open. The checks are EXPECT because ASSERT cannot
    // be used in a function that returns a value.
    QByteArray bytes;
    OCCompressionArchive archive;
    EXPECT_TRUE(archive.NewArchive(&bytes));
    const CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(marshall);
    session->SetPhase(1);
    EXPECT_TRUE(handler.GetProperties(session->GetFork("document", true)));
    EXPECT_GE(XMLSaveAllUsedForksToArchive(session, &archive), 0);
    EXPECT_TRUE(archive.CloseArchive(false));
    return bytes;
}

TEST(TextListPresets, StoredPresetsAreReadAndOtherBytesGiveTheDefaults)
{
    CTextListPresets stored;
    stored.LoadDefaults();
    // No defaults are loaded into this object, so the twelve presets found in it must come from
    // the bytes.
    CTextListPresets read;
    ASSERT_TRUE(read.ReadBytes(ListPresetArchive(stored)));
    ASSERT_EQ(read.GetCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(read.GetPreset(i)->IsEqual(*stored.GetPreset(i))) << i;

    // Bytes that are no archive (an older program's own form included) are not read.
    EXPECT_FALSE(read.ReadBytes(QByteArray("\x01\x00\x0bVantilList", 14)));
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // The value exists but is no archive, so Load has to fall back to the twelve defaults instead
    // of ending up empty.
    ASSERT_TRUE(registry->Set(QStringLiteral("Preferences"), QStringLiteral("Text List Presets"), QByteArray("garbage")));
    CTextListPresets loaded;
    loaded.Load();
    EXPECT_EQ(loaded.GetCount(), 12);
    // The registry outlives this test, so the key is removed to keep the bad value from later
    // ones.
    registry->DeleteKey(QStringLiteral("Preferences"));
}

// A list of presets in which one item names another class.
class MixedPresets : public OCObject, public virtual IPropHandler {
public:
    // Writes the form that CTextListPresets reads: one list child with an item per preset, each
    // naming the class of its object. The colour stands in the middle so that the test can see
    // what happens to the item after it.
    bool GetProperties(IClassProperty* node) override
    {
        IClassProperty* list = node->PutChild("AttributeValuePairs");
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(bullet.get(), bullet->GetOutputRuntimeClassName());
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(colour.get(), colour->GetOutputRuntimeClassName());
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(number.get(), number->GetOutputRuntimeClassName());
        return true;
    }
    // The object is only ever written, so reading it back is refused.
    bool SetProperties(IClassProperty*) override { return false; }
    QString GetRuntimeClassName() const override { return QStringLiteral("MixedPresets"); }
    CPtr<CListAtt> bullet = MakePtr<CListAtt>(ParaList::Bullet);
    CPtr<CColorRGBAtt> colour = MakePtr<CColorRGBAtt>(0xff);
    CPtr<CListAtt> number = MakePtr<CListAtt>(ParaList::Number);
};

TEST(TextListPresets, AnItemOfAnotherClassLeavesAnEmptyPlaceAndFailsTheRead)
{
    MixedPresets mixed;
    CTextListPresets read;
    EXPECT_FALSE(read.ReadBytes(ListPresetArchive(mixed)));
    // The read fails as a whole but keeps all three places: index 1 is null and the number after
    // it is still at 2. Code that walks the presets after a failed read must expect null entries.
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_TRUE(read.GetPreset(0));
    EXPECT_FALSE(read.GetPreset(1));
    ASSERT_TRUE(read.GetPreset(2));
    EXPECT_EQ(read.GetPreset(2)->GetType(), int(ParaList::Number));
}

} // namespace list_presets_test
