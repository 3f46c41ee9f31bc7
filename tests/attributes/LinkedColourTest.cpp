// Linked colours: resolution through the reference, comparison, copies and persistence.
#include "AttributeTestSupport.h"

#include "attributes/LinkedColour.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/Variant.h"

namespace {

using AttributeTest::RoundTrip;

using OrvexGDI::CHSLColour;
using OrvexGDI::CRGBColour;

// Pins down how a linked colour resolves, compares, copies and persists its reference to another
// colour. The link holds its own copy of what it is given, applies its tint to the colour found
// through that copy and takes its display name from there, so a chain of links resolves down to
// the plain colour at its end. The persistence tests write a link into a session's property node
// and read it back, with session flags deciding whether defaults are written and missing values
// reset.
const CRGBColour kTeal(RGB(0, 128, 128), QStringLiteral("Teal"));

TEST(LinkedColourTest, ShowsItsReferenceTintedByItsOwnTint)
{
    CLinkedColour linked(&kTeal, QStringLiteral("Brand"), 50);
    EXPECT_EQ(linked.GetReferenceRGB(), RGB(0, 128, 128));
    // A positive tint moves each channel towards 255 by that percentage: 0 + 255 * 0.5 rounds to
    // 128, and 128 + 127 * 0.5 rounds to 192.
    EXPECT_EQ(linked.GetRGB(), RGB(128, 192, 192));
    EXPECT_EQ(linked.GetName(), QStringLiteral("Brand"));
    EXPECT_EQ(linked.GetDisplayName(), QStringLiteral("Teal"));
    EXPECT_EQ(&linked.GetColour(), linked.GetReferenceColour());
    EXPECT_NE(linked.GetReferenceColour(), &kTeal) << "the reference is a copy";
}

TEST(LinkedColourTest, WithoutReferenceIsBlackWithNoHash)
{
    const CLinkedColour linked;
    EXPECT_EQ(linked.GetReferenceColour(), nullptr);
    EXPECT_EQ(linked.GetReferenceRGB(), 0u);
    EXPECT_EQ(linked.GetRGB(), 0u);
    EXPECT_EQ(linked.GetHash(), 0u);
    EXPECT_EQ(linked.GetHash(), CLinkedColour(nullptr).GetHash());
    // Two links without a reference do not count as having the same one, though EqualColourValue
    // further down holds them equal.
    EXPECT_FALSE(linked.IsSameReference(CLinkedColour()));
}

TEST(LinkedColourTest, CloneCopiesTheWholeChain)
{
    const CLinkedColour inner(&kTeal, QStringLiteral("Inner"), -20);
    CLinkedColour outer(&inner, QStringLiteral("Outer"), 0);
    const std::unique_ptr<CColour> copy = outer.Clone();
    // Replacing the reference after cloning shows that the copy has a chain of its own, which must
    // still lead through Inner to Teal.
    outer.SetReferenceColour(&kTeal);
    const auto& linked = dynamic_cast<const CLinkedColour&>(*copy);
    const auto* copiedInner = dynamic_cast<const CLinkedColour*>(linked.GetReferenceColour());
    ASSERT_TRUE(copiedInner);
    EXPECT_EQ(copiedInner->GetTint(), -20);
    EXPECT_EQ(copiedInner->GetReferenceColour()->GetName(), QStringLiteral("Teal"));
    // The outer tint is 0, so the copy shows just what the inner tint of -20 makes of Teal.
    EXPECT_EQ(copy->GetRGB(), inner.GetRGB());
    EXPECT_EQ(copy->GetDisplayName(), QStringLiteral("Teal"));
}

TEST(LinkedColourTest, EqualWhenReferencesAndTintsAre)
{
    const CRGBColour tealAgain(RGB(0, 128, 128), QStringLiteral("Other name"));
    const CLinkedColour a(&kTeal, QStringLiteral("A"), 10);
    const CLinkedColour b(&tealAgain, QStringLiteral("B"), 10);
    EXPECT_TRUE(a.EqualColourValue(b, CColour::CompareValueOnly));
    // References are compared by colour value here: the two teals are separate objects with
    // different names.
    EXPECT_TRUE(a.IsSameReference(b));
    EXPECT_FALSE(a.EqualColourValue(CLinkedColour(&kTeal, QStringLiteral("A"), 20), CColour::CompareValueOnly));
    EXPECT_FALSE(a.IsSameReference(kTeal)) << "a plain colour has no reference";
    EXPECT_TRUE(a == CLinkedColour(&kTeal, QStringLiteral("A"), 10));
    EXPECT_FALSE(a == b) << "names differ";
    // One side without a reference.
    const CRGBColour black(0);
    // Both sides show black, but one has a reference and the other has none, so they are not
    // equal.
    EXPECT_FALSE(CLinkedColour().EqualColourValue(CLinkedColour(&black), CColour::CompareValueOnly));
    EXPECT_TRUE(CLinkedColour().EqualColourValue(CLinkedColour(), CColour::CompareValueOnly));
    // Against a plain colour only the value counts, and only when asked for the value.
    EXPECT_FALSE(a.EqualColourValue(CRGBColour(a.GetRGB()), CColour::CompareValueOnly)) << "the tints differ";
    const CLinkedColour untinted(&kTeal);
    EXPECT_TRUE(untinted.EqualColourValue(kTeal, CColour::CompareValueOnly));
    EXPECT_FALSE(untinted.EqualColourValue(kTeal, CColour::CompareAll));
}

TEST(LinkedColourTest, VisitorsSeeAReferenceColour)
{
    struct Visitor : OrvexGDI::CColourVisitor {
        int refs = 0;
        // The comma operator counts the call first and then yields true as the result.
        bool VisitRefColour(OrvexGDI::CRefColour&) override { return ++refs, true; }
    } visitor;
    CLinkedColour linked(&kTeal);
    EXPECT_TRUE(linked.Accept(visitor));
    EXPECT_EQ(visitor.refs, 1);
}

TEST(LinkedColourTest, PropertiesRoundTripWithTheReference)
{
    const CHSLColour sky(200.0, 40.0, 60.0, QStringLiteral("Sky"));
    CLinkedColour linked(&sky, QStringLiteral("Brand"), -30);
    for (bool writesDefaults : {false, true}) {
        const std::unique_ptr<CLinkedColour> read = RoundTrip<CLinkedColour>(linked, writesDefaults);
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == linked);
        ASSERT_TRUE(read->GetReferenceColour());
        // The class of the reference has to survive too: reading must build a CHSLColour again,
        // not just a colour that looks the same.
        EXPECT_EQ(read->GetReferenceColour()->GetRuntimeClassName(), QStringLiteral("CHSLColour"));
        EXPECT_EQ(read->GetDisplayName(), QStringLiteral("Sky"));
    }
}

TEST(LinkedColourTest, WithoutReferenceWritesNothingOfItsOwnUnlessDefaultsAreWritten)
{
    CLinkedColour empty;
    for (bool writesDefaults : {false, true}) {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetWritesDefaults(writesDefaults);
        IClassProperty* node = session->GetFork("test", true);
        ASSERT_TRUE(empty.GetProperties(node));
        IClassProperty* child = node->GetChild("RefColour");
        // Without defaults there is no child; with them there is an empty one. Reading tells the
        // two apart: a missing child leaves Teal in place, an empty one clears it.
        EXPECT_EQ(child != nullptr, writesDefaults);

        // Read back into a linked colour that has a reference: an empty child means none.
        CLinkedColour target(&kTeal);
        session->SetResetsMissing(true);
        ASSERT_TRUE(target.SetProperties(node));
        EXPECT_EQ(target.GetReferenceColour() == nullptr, writesDefaults);
        EXPECT_TRUE(session->GetLoadErrors().empty());
    }
}

TEST(LinkedColourTest, AnUnreadableReferenceKeepsTheOldOneAndIsReported)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    node->PutChild("RefColour")->PutValue("_class", CVariant(QStringLiteral("NoSuchColour")));
    CLinkedColour linked(&kTeal);
    // The call still succeeds; the unknown class shows up only as one load error in the session.
    ASSERT_TRUE(linked.SetProperties(node));
    ASSERT_TRUE(linked.GetReferenceColour());
    EXPECT_EQ(linked.GetReferenceColour()->GetName(), QStringLiteral("Teal"));
    EXPECT_EQ(session->GetLoadErrors().size(), 1u);

    // A node without the child keeps the reference too, even when missing values are reset.
    CPtr<OCClassPropertySession> bare = OCClassPropertySession::Create();
    bare->SetResetsMissing(true);
    ASSERT_TRUE(linked.SetProperties(bare->GetFork("test", true)));
    EXPECT_TRUE(linked.GetReferenceColour());
}

TEST(LinkedColourTest, SettingItsOwnReferenceIsSafe)
{
    CLinkedColour inner(&kTeal);
    CLinkedColour linked(&inner);
    // The argument points into the object being changed, so the new copy has to be made before the
    // old reference is released; otherwise the source would be gone when it is read.
    linked.SetReferenceColour(linked.GetReferenceColour());
    EXPECT_EQ(linked.GetRGB(), kTeal.GetRGB());
}

} // namespace
