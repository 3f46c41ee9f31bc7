/*
 * Checks a colour scheme as a colour table that also carries a name: its ten default colours, when
 * the name is kept or lost, and how both are stored. NamedScheme makes the starting scheme, and
 * Write puts one into a property node whose session travels with it, so a test can change the
 * session's reading rules before loading the node again. The last test goes through the user
 * settings, where a scheme has a value separate from the plain colour table's.
 */
#include "attributes/ColourScheme.h"

#include "attributes/AttributeTestSupport.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/Variant.h"

using AttributeTest::FreshUserSettings;

namespace {

CPtr<CColourScheme> NamedScheme(const QString& name)
{
    CPtr<CColourScheme> scheme = MakePtr<CColourScheme>();
    scheme->ResetToDefaults();
    scheme->SetSchemeName(name);
    return scheme;
}

// The node a scheme writes, in a session that keeps it alive.
struct Written {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = nullptr;
};

Written Write(CColourScheme& scheme, bool writesDefaults)
{
    Written written;
    written.session->SetWritesDefaults(writesDefaults);
    written.node = written.session->GetFork("test", true);
    EXPECT_TRUE(scheme.GetProperties(written.node));
    return written;
}

} // namespace

TEST(ColourSchemeTest, DefaultSchemeGivesTheColourOfEachPosition)
{
    CPtr<CColourScheme> scheme = NamedScheme(QStringLiteral("Summer"));
    // NamedScheme has already filled in the defaults; this second reset shows that resetting the
    // colours leaves the name alone.
    scheme->ResetToDefaults();
    EXPECT_EQ(scheme->GetSchemeName(), QStringLiteral("Summer"));
    struct Case { int position; unsigned rgb; };
    const Case kCases[] = {
        {1, 0x000000}, {2, 0xFFFFFF}, {3, 0xFF0000}, {4, 0x00FF00}, {5, 0x0000FF},
        {6, 0x00FFFF}, {7, 0xFF00FF}, {8, 0xFFFF00}, {9, 0xFF8000}, {10, 0x800000},
    };
    ASSERT_EQ(scheme->GetCount(), 10);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.position);
        // Positions count from 1 and indexes from 0, so position 3 is read at index 2 and named
        // "Scheme Colour 3".
        const CColour* colour = scheme->GetColour(c.position - 1);
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->GetBGR(), c.rgb);
        EXPECT_EQ(colour->GetName(), QStringLiteral("Scheme Colour %1").arg(c.position));
        EXPECT_EQ(colour->GetAlpha(), 255);
    }
}

TEST(ColourSchemeTest, ReplacingAColourMakesItNoLongerTheNamedScheme)
{
    CPtr<CColourScheme> scheme = NamedScheme(QStringLiteral("Summer"));
    scheme->AddColour(OrvexGDI::CRGBColour(RGB(1, 2, 3)));
    EXPECT_EQ(scheme->GetSchemeName(), QStringLiteral("Summer"));

    CPtr<CColourTableVn> clone = scheme->Clone();
    auto* copy = dynamic_cast<CColourScheme*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSchemeName(), QStringLiteral("Summer"));
    EXPECT_EQ(copy->GetCount(), 11);

    // Goes through the base class, so code that knows only a colour table also clears the name.
    // Adding a colour kept the name; replacing one drops it, and the clone made earlier keeps its
    // own.
    CColourTableVn& table = *scheme;
    table.SetColour(2, OrvexGDI::CRGBColour(RGB(9, 9, 9)));
    EXPECT_TRUE(scheme->GetSchemeName().isEmpty());
    EXPECT_EQ(copy->GetSchemeName(), QStringLiteral("Summer"));
}

TEST(ColourSchemeTest, NameIsStoredOnlyWhenThereIsOne)
{
    CPtr<CColourScheme> named = NamedScheme(QStringLiteral("Summer"));
    std::unique_ptr<CColourScheme> copy = AttributeTest::RoundTrip<CColourScheme>(*named, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSchemeName(), QStringLiteral("Summer"));
    EXPECT_EQ(copy->GetCount(), 10);

    CPtr<CColourScheme> unnamed = NamedScheme(QString());
    struct Case { bool writesDefaults; bool resetsMissing; const char* expected; };
    // An unnamed scheme read by one called Kept: with no name stored and no reset the reader stays
    // Kept; with reset the missing name becomes empty; with defaults written the empty name is
    // stored and replaces Kept without any reset.
    const Case kCases[] = {
        {false, false, "Kept"},
        {false, true, ""},
        {true, false, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.writesDefaults << c.resetsMissing);
        Written written = Write(*unnamed, c.writesDefaults);
        CVariant stored;
        EXPECT_EQ(written.node->GetValue("name", stored), c.writesDefaults);
        written.session->SetResetsMissing(c.resetsMissing);
        CPtr<CColourScheme> reader = NamedScheme(QStringLiteral("Kept"));
        ASSERT_TRUE(reader->SetProperties(written.node));
        EXPECT_EQ(reader->GetSchemeName(), QString::fromLatin1(c.expected));
        EXPECT_EQ(reader->GetCount(), 10);
    }
}

using ColourSchemeRegistry = FreshUserSettings;

TEST_F(ColourSchemeRegistry, DefaultSchemeIsStoredUnderItsOwnValue)
{
    CPtr<CColourScheme> scheme = MakePtr<CColourScheme>();
    // False means that nothing was stored yet, not that the scheme is unusable: it now has the ten
    // defaults and has stored them.
    EXPECT_FALSE(scheme->LoadDefaultConfiguration());
    EXPECT_EQ(scheme->GetCount(), 10);
    EXPECT_FALSE(Stored(QStringLiteral("Colours"), QStringLiteral("DefaultScheme")).isEmpty());
    EXPECT_TRUE(Stored(QStringLiteral("Colours"), QStringLiteral("ColourTable")).isEmpty());

    scheme->SetSchemeName(QStringLiteral("Autumn"));
    scheme->AddColour(OrvexGDI::CRGBColour(RGB(0x80, 0x40, 0x00), QStringLiteral("Rust")));
    ASSERT_TRUE(scheme->SaveDefaultConfiguration());
    CPtr<CColourScheme> reread = MakePtr<CColourScheme>();
    ASSERT_TRUE(reread->LoadDefaultConfiguration());
    EXPECT_EQ(reread->GetSchemeName(), QStringLiteral("Autumn"));
    ASSERT_EQ(reread->GetCount(), 11);
    EXPECT_EQ(reread->GetColour(10)->GetName(), QStringLiteral("Rust"));
    // GetBGR puts red in the high byte, so RGB(0x80, 0x40, 0x00) reads 0x804000, where a COLORREF
    // would be 0x004080.
    EXPECT_EQ(reread->GetColour(10)->GetBGR(), 0x804000u);
}
