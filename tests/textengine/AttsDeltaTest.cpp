// Attribute kinds, deltas and sets: typed entries, aliases, clamping, freezing, interning, the difference
// protocol and persistence.
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/StyleSheet.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Lettrix;

namespace attsdelta_test {

TEST(AttsDeltaTest, EachKindTypeAddsGetsContainsAndRemoves)
{
    auto delta = CGlyphAttsDelta::Make();
    EXPECT_TRUE(delta->empty());
    // The kind is given by its bare number here and read back below as GlyphIntSize, so the test
    // also pins that size is integer kind 0.
    delta->Add(GlyphInt(0), 24000);
    delta->Add(GlyphBoolItalic, true);
    delta->Add(GlyphFloatRelWidth, 0.5);
    delta->Add(GlyphStringFace, QStringLiteral("Sans"));
    delta->Add(GlyphAttFill, MakePtr<CColorRGBAtt>(0x0000FF).get());

    EXPECT_EQ(delta->Get(GlyphIntSize, -1), 24000);
    EXPECT_TRUE(delta->Get(GlyphBoolItalic, false));
    EXPECT_DOUBLE_EQ(delta->Get(GlyphFloatRelWidth, 1.0), 0.5);
    EXPECT_EQ(delta->Get(GlyphStringFace, QString()), QStringLiteral("Sans"));
    // An absent attribute gives the null default and one of another class fails the cast; the
    // assertion below catches both before fill is used.
    const auto* fill = dynamic_cast<const CColorAtt*>(delta->Get(GlyphAttFill, nullptr));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetColour(), 0x0000FFu);
    EXPECT_TRUE(fill->IsImmutable()) << "a set freezes the attributes it holds";

    // The same number in another kind type is another entry.
    EXPECT_FALSE(delta->Contains(GlyphString(0)));
    // Kind 1 was never added, and asking about it must not find its neighbour, kind 0.
    EXPECT_FALSE(delta->Contains(GlyphInt(1)));
    delta->Remove(GlyphIntSize);
    EXPECT_FALSE(delta->Contains(GlyphIntSize));
    EXPECT_TRUE(delta->Contains(GlyphBoolItalic));
    EXPECT_EQ(delta->Get(GlyphIntSize, -1), -1) << "the default answers an absent kind";
}

TEST(AttsDeltaTest, BoldAndUnderlineAreAliasesOfTheIntegers)
{
    struct Case {
        int kind;                 // GlyphBool alias
        bool value;
        int intKind;
        std::int32_t stored;
    };
    const Case cases[] = {
        {GlyphBoolBold, true, GlyphIntWeight, 700},
        {GlyphBoolBold, false, GlyphIntWeight, 400},
        {GlyphBoolUnderline, true, GlyphIntUnderline, 1},
        {GlyphBoolUnderline, false, GlyphIntUnderline, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.value);
        auto delta = CGlyphAttsDelta::Make();
        delta->Add(GlyphBool(c.kind), c.value);
        EXPECT_EQ(delta->Get(GlyphInt(c.intKind), -1), c.stored);
        EXPECT_TRUE(delta->Values().bools.empty()) << "aliases are never stored";
        // The default passed is the opposite of the expected value, so an entry that was lost
        // can't pass for a correct one.
        EXPECT_EQ(delta->Get(GlyphBool(c.kind), !c.value), c.value);
        // Removing the alias has to take away the integer behind it, since that is the only thing
        // stored.
        delta->Remove(GlyphBool(c.kind));
        EXPECT_FALSE(delta->Contains(GlyphInt(c.intKind)));
    }
    // Reading follows the integer: weights from 600 are bold, any underline style underlines.
    CGlyphAttsFlat flat;
    const std::pair<int, bool> weights[] = {{599, false}, {600, true}, {900, true}, {400, false}};
    for (const auto& [weight, bold] : weights) {
        flat.Set(GlyphIntWeight, weight);
        EXPECT_EQ(flat.Get(GlyphBoolBold), bold) << weight;
    }
    // Style 3 is not what the alias itself writes, which is 1, yet it still reads as underlined.
    flat.Set(GlyphIntUnderline, 3);
    EXPECT_TRUE(flat.Get(GlyphBoolUnderline));
}

TEST(AttsDeltaTest, ValuesAreClampedToTheirRangesAndReservedKindsKept)
{
    struct Case {
        // Chooses the delta the row is tried on: glyph attributes if true, paragraph attributes if
        // false. The same kind number means different things in the two.
        bool glyph;
        int kind;
        std::int32_t in;
        std::int32_t out;
    };
    // Most rows are pulled to the nearest limit, but angles wrap at 3600: -100 becomes 3500 and
    // 3700 becomes 100. Slant also steps off 900 and 2700, to 899 and 2701. Kinds without a
    // defined range pass through unchanged, negative values included.
    const Case cases[] = {
        {true, GlyphIntWeight, 50, 100},
        {true, GlyphIntWeight, 2000, 900},
        {true, GlyphIntSize, 0, 1},
        {true, GlyphIntSize, -12000, 1},
        {true, GlyphIntSize, 2147483647, kMaxGlyphSize},
        {true, GlyphIntScript, 7, 2},
        {true, GlyphIntSpellStatus, -1, 0},
        {true, GlyphIntSlant, 900, 899},
        {true, GlyphIntSlant, 2700, 2701},
        {true, GlyphIntSlant, -100, 3500},
        {true, GlyphIntRotation, 3700, 100},
        {true, 3, -77, -77},            // reserved: kept as it is
        {true, 999, 123456, 123456},
        {false, ParaIntAlign, 9, Align::ForceJustify},
        {false, ParaIntAlign, -1, Align::Left},
        {false, ParaIntListLevel, 12, 8},
        {false, ParaIntListLevel, -3, 0},
        {false, ParaIntDropCapLines, 0, 1},
        {false, ParaIntDropCapLines, 40, 10},
        {false, ParaIntLeadingType, 5, 3},
        {false, ParaIntDropCap, 3, 2},
        {false, ParaIntTabInterval, 0, 1},
        {false, ParaIntStartIndent, -5000, -5000},
        {false, 42, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.glyph) + " kind " + std::to_string(c.kind) + " in " + std::to_string(c.in));
        if (c.glyph) {
            auto delta = CGlyphAttsDelta::Make();
            delta->Add(GlyphInt(c.kind), c.in);
            EXPECT_EQ(delta->Get(GlyphInt(c.kind), 0), c.out);
        } else {
            auto delta = CParaAttsDelta::Make();
            delta->Add(ParaInt(c.kind), c.in);
            EXPECT_EQ(delta->Get(ParaInt(c.kind), 0), c.out);
        }
    }
}

TEST(AttsDeltaTest, AFrozenDeltaRefusesChangesAndSharedOnesArePointerEqual)
{
    // The two deltas get the same entries in opposite order, so the shared instance has to depend
    // on the contents and not on the order of adding.
    auto a = CGlyphAttsDelta::Make();
    a->Add(GlyphIntSize, 10000);
    a->Add(GlyphInt(77), 5);   // a reserved kind takes part in the value
    auto b = CGlyphAttsDelta::Make();
    b->Add(GlyphInt(77), 5);
    b->Add(GlyphIntSize, 10000);

    const CPtr<CGlyphAttsDelta> sharedA = a->GetShared();
    EXPECT_EQ(sharedA, b->GetShared());
    EXPECT_FALSE(a->IsImmutable()) << "sharing a mutable delta leaves it mutable";
    // b is still mutable after GetShared. Changing it leads to another shared instance and leaves
    // the one already handed out as it was.
    b->Add(GlyphInt(77), 6);
    EXPECT_NE(b->GetShared(), sharedA) << "a reserved kind's value tells sets apart";

    // The count goes on across the process, so the test compares against its value from before.
    // Add, Remove and clear on a frozen delta each report one failure, 3 in all, and change
    // nothing.
    const long failures = OCAssertFailureCount();
    sharedA->Add(GlyphIntSize, 1);
    sharedA->Remove(GlyphInt(77));
    sharedA->clear();
    EXPECT_EQ(OCAssertFailureCount(), failures + 3);
    EXPECT_EQ(sharedA->Get(GlyphIntSize, 0), 10000);
    EXPECT_TRUE(sharedA->Contains(GlyphInt(77)));

    // The way to change a frozen delta is to take a mutable copy. Changes to the copy must not
    // reach the shared one, which others may hold.
    const CPtr<CGlyphAttsDelta> copy = sharedA->GetMutable();
    copy->Add(GlyphIntSize, 2000);
    EXPECT_EQ(copy->Get(GlyphIntSize, 0), 2000);
    EXPECT_EQ(sharedA->Get(GlyphIntSize, 0), 10000);
}

TEST(AttsDeltaTest, EqualFullSetsAreOneInstance)
{
    // The flat set is a copy, so the changes below leave the style sheet's defaults alone.
    // Unchanged, it has to lead back to the very instance it was copied from.
    CGlyphAttsFlat flat = DetachedStyleSheet().GetDefaultGlyphAtts()->GetFlat();
    EXPECT_EQ(CGlyphAtts::GetShared(flat), DetachedStyleSheet().GetDefaultGlyphAtts());
    // Attribute objects compare by value, not by pointer.
    flat.Set(GlyphAttFill, MakePtr<CColorRGBAtt>(0x123456).get());
    const CPtr<CGlyphAtts> first = CGlyphAtts::GetShared(flat);
    // A new colour object with the same value: the set must still resolve to the first instance.
    // The value one higher further down must not.
    flat.Set(GlyphAttFill, MakePtr<CColorRGBAtt>(0x123456).get());
    EXPECT_EQ(CGlyphAtts::GetShared(flat), first);
    flat.Set(GlyphAttFill, MakePtr<CColorRGBAtt>(0x123457).get());
    EXPECT_NE(CGlyphAtts::GetShared(flat), first);
}

// Two full sets that differ in every value type and in a reserved kind.
struct DeltaPair {
    CGlyphAttsFlat older;
    CGlyphAttsFlat newer;
};

DeltaPair deltaPairFixture()
{
    DeltaPair pair;
    pair.older = DetachedStyleSheet().GetDefaultGlyphAtts()->GetFlat();
    // Starting from a copy means that the two sets differ in exactly what is set below, which is
    // what lets the test count the entries of the difference.
    pair.newer = pair.older;
    pair.newer.Set(GlyphIntSize, 30000);
    // Bold is kept as the integer weight, so this adds to the integer differences, while italic
    // below is a stored flag.
    pair.newer.Set(GlyphBoolBold, true);
    pair.newer.Set(GlyphBoolItalic, true);
    pair.newer.Set(GlyphFloatOffsetY, -0.25);
    pair.newer.Set(GlyphStringFace, QStringLiteral("Serif Two"));
    pair.newer.Set(GlyphAttFill, MakePtr<CColorRGBAtt>(0x00FF00).get());
    pair.newer.Set(GlyphInt(99), 4);
    return pair;
}

TEST(AttsDeltaTest, DifferenceAppliesForwardAndItsReverseUndoes)
{
    const DeltaPair pair = deltaPairFixture();
    // The target comes first and the base second: the result turns older into newer. Swapping the
    // arguments gives the reverse.
    const CPtr<CGlyphAttsDelta> forward = Delta(pair.newer, pair.older);
    // The three integers are size, the weight behind the bold alias, and kind 99.
    EXPECT_EQ(forward->Values().ints.size(), 3u) << "size, weight and the reserved kind";
    EXPECT_FALSE(forward->Contains(GlyphIntLanguage)) << "unchanged kinds stay out";

    CGlyphAttsFlat applied = pair.older;
    forward->ApplyTo(applied);
    EXPECT_TRUE(applied == pair.newer);

    // The reverse also takes away what only the newer set had (italic, the reserved kind).
    const CPtr<CGlyphAttsDelta> backward = Delta(pair.older, pair.newer);
    CGlyphAttsFlat restored = applied;
    backward->ApplyTo(restored);
    EXPECT_TRUE(restored == pair.older);
    EXPECT_FALSE(restored.Get(GlyphBoolItalic));

    // Through frozen sets: older + forward is newer's instance.
    const CPtr<CGlyphAtts> olderSet = CGlyphAtts::GetShared(pair.older);
    // ApplyToCopy does not alter the frozen set. It returns the shared instance for the result,
    // which is why the pointers can be compared.
    EXPECT_EQ(olderSet->ApplyToCopy(*forward), CGlyphAtts::GetShared(pair.newer));
}

TEST(AttsDeltaTest, MergingOverwritesTheSameKinds)
{
    auto first = CParaAttsDelta::Make();
    first->Add(ParaIntAlign, Align::Centre);
    first->Add(ParaIntSpaceBefore, 100);
    auto second = CParaAttsDelta::Make();
    second->Add(ParaIntAlign, Align::Right);
    second->Add(ParaBoolKeepTogether, true);
    // The receiver is the source and the argument is the one changed. Alignment goes from centre
    // to right, the space before stays because second has no such entry, and the keep-together
    // flag is added.
    second->AddTo(*first);
    EXPECT_EQ(first->Get(ParaIntAlign, -1), Align::Right);
    EXPECT_EQ(first->Get(ParaIntSpaceBefore, -1), 100);
    EXPECT_TRUE(first->Get(ParaBoolKeepTogether, false));
    EXPECT_EQ(second->Values().ints.size(), 1u) << "the source is untouched";
}

TEST(AttsDeltaTest, ScalingChangesLengthsByTheirAxis)
{
    auto glyph = CGlyphAttsDelta::Make();
    glyph->Add(GlyphIntSize, 10000);
    glyph->Add(GlyphIntBaselineShift, -2000);
    glyph->Add(GlyphIntAbsWidth, 8000);
    glyph->Add(GlyphIntLetterSpace, 100);
    glyph->Add(GlyphFloatRelWidth, 1.0);
    glyph->Add(GlyphIntWeight, 700);
    // The first factor is for x and the second for y. Size and baseline shift follow y (10000 to
    // 5000, -2000 to -1000), absolute width and letter space follow x (8000 to 16000, 100 to 200).
    // Relative width follows their ratio, 1.0 * 2.0 / 0.5 = 4.0, and weight is no length.
    glyph->ScaleBy(2.0, 0.5);
    EXPECT_EQ(glyph->Get(GlyphIntSize, 0), 5000);
    EXPECT_EQ(glyph->Get(GlyphIntBaselineShift, 0), -1000);
    EXPECT_EQ(glyph->Get(GlyphIntAbsWidth, 0), 16000);
    EXPECT_EQ(glyph->Get(GlyphIntLetterSpace, 0), 200);
    EXPECT_DOUBLE_EQ(glyph->Get(GlyphFloatRelWidth, 0.0), 4.0) << "wider and shorter: relatively four times as wide";
    EXPECT_EQ(glyph->Get(GlyphIntWeight, 0), 700);

    auto para = CParaAttsDelta::Make();
    para->Add(ParaIntStartIndent, 1000);
    para->Add(ParaIntSpaceAfter, 1000);
    para->Add(ParaIntAlign, Align::Right);
    // Indents run across and follow x, 1000 * 3.0 = 3000; paragraph spacing runs down and follows
    // y, 1000 * 0.5 = 500. Alignment is no length and stays.
    para->ScaleBy(3.0, 0.5);
    EXPECT_EQ(para->Get(ParaIntStartIndent, 0), 3000);
    EXPECT_EQ(para->Get(ParaIntSpaceAfter, 0), 500);
    EXPECT_EQ(para->Get(ParaIntAlign, 0), Align::Right);

    const long failures = OCAssertFailureCount();
    // A factor of zero would wipe out the lengths for good. The call reports one failure and
    // leaves the values as they were.
    para->ScaleBy(0.0, 1.0);
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
    EXPECT_EQ(para->Get(ParaIntStartIndent, 0), 3000);
}

// Writes the object into a fresh tree and reads a new one back.
template <class T>
CPtr<T> roundTripThroughTree(T& object)
{
    // The object is stored under the class name it reports for output, and the reader creates its
    // object from that name. The result is null when the object read is not a T, so callers assert
    // it before use.
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("Delta");
    node->PutObject(&object, object.GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    EXPECT_TRUE(node->CreateObject(handler, error)) << error;
    return CPtr<T>(dynamic_cast<T*>(handler));
}

TEST(AttsDeltaTest, DeltasWriteAndReadBackEqual)
{
    auto glyph = CGlyphAttsDelta::Make();
    glyph->Add(GlyphIntSize, 18000);
    // A reserved kind and a negative value have to survive the file just as the known ones do.
    glyph->Add(GlyphInt(55), -3);
    glyph->Add(GlyphBoolSmallCaps, true);
    // 0.125, like 1.75 below, is exact in binary, so the comparison for equality is not upset by
    // rounding.
    glyph->Add(GlyphFloatRelLetterSpace, 0.125);
    // Quotes and angle brackets check that text is carried through unchanged whatever characters
    // it holds.
    glyph->Add(GlyphStringFace, QStringLiteral("Face \"with\" <marks>"));
    glyph->Add(GlyphAttFill, MakePtr<CColorRGBAtt>(0x00A0B0C0).get());
    // A null attribute is an entry with its own meaning, so the comparison below covers how it
    // comes back too.
    glyph->Add(GlyphAttHighlight, nullptr);
    const CPtr<CGlyphAttsDelta> glyphBack = roundTripThroughTree(*glyph);
    ASSERT_TRUE(glyphBack);
    EXPECT_TRUE(*glyphBack == *glyph);
    // Equal contents have to lead to the same shared instance, even when one of the two deltas
    // came from a file.
    EXPECT_EQ(glyphBack->GetShared(), glyph->GetShared());

    auto para = CParaAttsDelta::Make();
    para->Add(ParaIntListLevel, 3);
    para->Add(ParaFloatMaxWordSpacing, 1.75);
    para->Add(ParaStringStyle, QStringLiteral("Heading"));
    const CPtr<CParaAttsDelta> paraBack = roundTripThroughTree(*para);
    ASSERT_TRUE(paraBack);
    EXPECT_TRUE(*paraBack == *para);
}

TEST(AttsDeltaTest, OutOfRangeValuesInAFileAreClampedAndStrangeClassesDropped)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetRoot()->PutChild("Delta");
    // An empty delta is written first so that the node names a class to create. The entries are
    // then put in by hand, because Add would already have clamped the 40 before it reached the
    // tree.
    auto written = CParaAttsDelta::Make();
    node->PutObject(written.get(), written->GetOutputRuntimeClassName());
    IClassProperty* level = node->PutChild("Int");
    level->PutValue("Kind", CVariant(qint32(ParaIntListLevel)));
    level->PutValue("Value", CVariant(qint32(40)));
    IClassProperty* att = node->PutChild("Att");
    att->PutValue("Kind", CVariant(qint32(ParaAttList)));
    // A registered class that is no attribute.
    att->PutChild("Value")->PutObject(CGlyphAttsDelta::Make().get(), QStringLiteral("CGlyphAttsDelta"));

    IPropHandler* handler = nullptr;
    int error = 0;
    // The return value is left unchecked, since one of the entries is bad on purpose. What counts
    // is that the delta itself is still read, with the level clamped from 40 to 8 and only the
    // strange entry missing.
    node->CreateObject(handler, error);
    const CPtr<CParaAttsDelta> read(dynamic_cast<CParaAttsDelta*>(handler));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Get(ParaIntListLevel, -1), 8);
    EXPECT_FALSE(read->Contains(ParaAttList));
}

} // namespace attsdelta_test
