// Colours: tints, intensity, comparison, CMYK packing, HSL values, references and their persistence.
#include "FillTestSupport.h"

#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RefColour.h"
#include "platform/gdi/RegistrationColour.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvexGDI;

// A reference colour that keeps its reference by value, as program colours do.
class TestRefColour : public CRefColour {
public:
    TestRefColour(const QString& name, int tint) : CRefColour(name, tint) {}
    // The reference is held by unique_ptr, so a copy has to clone it; a colour without one copies
    // to null. Cloning goes down a chain, because a referenced TestRefColour is cloned through
    // this constructor too.
    TestRefColour(const TestRefColour& o) : CRefColour(o), m_ref(o.m_ref ? o.m_ref->Clone() : nullptr) {}
    QString GetRuntimeClassName() const override { return QStringLiteral("TestRefColour"); }
    std::unique_ptr<CColour> Clone() const override { return std::make_unique<TestRefColour>(*this); }
    const CColour* GetReferenceColour() const override { return m_ref.get(); }
    // False as soon as either side lacks a reference, so two unlinked colours do not count as
    // sharing one. CompareValueOnly leaves the names of the references out.
    bool IsSameReference(const CColour& other) const override
    {
        const auto* ref = dynamic_cast<const TestRefColour*>(&other);
        return ref && m_ref && ref->m_ref && m_ref->IsEqual(*ref->m_ref, CColour::CompareValueOnly);
    }
    // The reference's GetRGB already has that colour's own tint mixed in; this colour's tint is
    // applied on top of it. Without a reference the value is 0, black.
    COLORREF GetReferenceRGB() const override { return m_ref ? m_ref->GetRGB() : 0; }
    // Takes a clone, so the caller keeps ownership and may destroy its colour right after the
    // call. Null unlinks.
    void SetReferenceColour(const CColour* colour) override { m_ref = colour ? colour->Clone() : nullptr; }

private:
    std::unique_ptr<CColour> m_ref;
};

struct CountingVisitor : CColourVisitor {
    int rgb = 0, ref = 0;
    bool VisitRGBColour(CRGBColour&) override { ++rgb; return true; }
    bool VisitRefColour(CRefColour&) override { ++ref; return true; }
};

TEST(ColourTest, TintMixesTowardsWhiteOrBlackByPercent)
{
    struct Case { int tint; COLORREF expected; };
    // Each channel moves the given share of its distance to 255 or to 0, halves rounded up: at 50,
    // 200 becomes 200 + 55 / 2 = 227.5, so 228, and 0 becomes 128; at -50, 200 becomes 100.
    const Case kCases[] = {
        {-100, RGB(0, 0, 0)}, {-50, RGB(100, 50, 0)}, {0, RGB(200, 100, 0)},
        {50, RGB(228, 178, 128)}, {100, RGB(255, 255, 255)},
        {-150, RGB(0, 0, 0)}, {150, RGB(255, 255, 255)},   // clamped
    };
    const CRGBColour colour(RGB(200, 100, 0));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tint);
        EXPECT_EQ(colour.GetTintedRGB(c.tint), c.expected);
        // A tint given at construction must draw like one passed to GetTintedRGB and leave the
        // stored value alone, or repeated tinting would pile up.
        CRGBColour tinted(RGB(200, 100, 0), {}, c.tint);
        EXPECT_EQ(tinted.GetRGB(), c.expected);
        EXPECT_EQ(tinted.GetUntintedRGB(), RGB(200, 100, 0));
    }
    CRGBColour clamped(0);
    // The tint is cut to its limit when it is stored, not just when the colour is mixed.
    clamped.SetTint(250);
    EXPECT_EQ(clamped.GetTint(), 100);
}

TEST(ColourTest, IntensityOfAGreyIsItsLevel)
{
    // The channel weights add up to 1000, so a grey gives (1000 * level + 500) / 1000, which
    // integer division cuts back to the level.
    for (int level = 0; level <= 255; ++level) {
        ASSERT_EQ(CMonoColour(level).GetIntensity(), level) << level;
        ASSERT_EQ(CRGBColour(RGB(BYTE(level), BYTE(level), BYTE(level))).GetIntensity(), level) << level;
    }
    EXPECT_EQ(CRGBColour(RGB(255, 0, 0)).GetIntensity(), 76);   // (299 * 255 + 500) / 1000
}

TEST(ColourTest, ValueComparisonIgnoresNameAndClass)
{
    const CRGBColour red(RGB(255, 0, 0), QStringLiteral("Red"));
    const CHSLColour alsoRed(RGB(255, 0, 0), QStringLiteral("Scarlet"));
    EXPECT_TRUE(red.IsEqual(alsoRed, CColour::CompareValueOnly));
    EXPECT_FALSE(red.IsEqual(alsoRed, CColour::CompareAll));
    // The pair above differs in name and class at once; here the name alone differs, and that is
    // enough to fail CompareAll.
    EXPECT_FALSE(red.IsEqual(CRGBColour(RGB(255, 0, 0), QStringLiteral("Other")), CColour::CompareAll));
    EXPECT_TRUE(red == CRGBColour(RGB(255, 0, 0), QStringLiteral("Red")));
    // Tint and alpha count, even when the tinted values agree.
    EXPECT_FALSE(red.IsEqual(CRGBColour(RGB(255, 0, 0), {}, 0, 128), CColour::CompareValueOnly));
    // Both draw as white, since a tint of 100 on white changes nothing, yet one holds tint 100 and
    // the other 0.
    EXPECT_FALSE(CRGBColour(RGB(255, 255, 255), {}, 100).IsEqual(CRGBColour(RGB(255, 255, 255)),
                                                                    CColour::CompareValueOnly));
    // The hash leaves the name out: colours equal by value must hash alike, or a table keyed by
    // value would miss them.
    EXPECT_EQ(red.GetHash(), CRGBColour(RGB(255, 0, 0), QStringLiteral("Other")).GetHash());
}

TEST(ColourTest, CmykPacksCyanHighAndBlackLow)
{
    struct Case { COLORREF rgb; DWORD cmyk; };
    // Black is what the brightest channel lacks. RGB(128, 128, 128) lacks 255 - 128 = 127 in all
    // three, so everything goes to black: 0x0000007F. Cyan has full green and blue, hence no
    // black, and its missing red puts 0xFF in the top byte.
    const Case kCases[] = {
        {RGB(0, 255, 255), 0xFF000000}, {RGB(255, 0, 255), 0x00FF0000}, {RGB(255, 255, 0), 0x0000FF00},
        {RGB(0, 0, 0), 0x000000FF},     {RGB(255, 255, 255), 0},        {RGB(128, 128, 128), 0x0000007F},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.rgb);
        EXPECT_EQ(CRGBColour(c.rgb).GetCMYK(), c.cmyk);
    }
}

TEST(ColourTest, BgrSwapsRedAndBlue)
{
    // COLORREF holds red in its low byte, so 0x11 ends up last in hex. Three different bytes make
    // a swap visible.
    EXPECT_EQ(CRGBColour(RGB(0x11, 0x22, 0x33)).GetRGB(), 0x332211u);
    EXPECT_EQ(CRGBColour(RGB(0x11, 0x22, 0x33)).GetBGR(), 0x112233u);
}

TEST(ColourTest, HslValueRoundTripsThroughRgb)
{
    // Grey, white and black have no hue of their own. The comparison is exact, so the HSL numbers
    // must be fine enough to round back to the same bytes.
    const COLORREF kValues[] = {RGB(0x66, 0x42, 0x2D), RGB(0xED, 0x1C, 0x24), RGB(0x00, 0x92, 0x45),
                                RGB(0x1B, 0x14, 0x64), RGB(0x80, 0x80, 0x80), RGB(0xFF, 0xFF, 0xFF),
                                RGB(0, 0, 0),          RGB(0x01, 0xFE, 0x7F)};
    for (COLORREF v : kValues) {
        SCOPED_TRACE(v);
        EXPECT_EQ(CHSLColour(v, {}).GetRGB(), v);
    }
    // Hue is kept as given and drawn modulo 360.
    const CHSLColour wrapped(480.0, 100.0, 50.0);
    EXPECT_EQ(wrapped.GetHue(), 480.0);
    // 480 - 360 = 120, a green; below, -120 + 360 = 240, pure blue.
    EXPECT_EQ(wrapped.GetRGB(), CHSLColour(120.0, 100.0, 50.0).GetRGB());
    EXPECT_EQ(CHSLColour(-120.0, 100.0, 50.0).GetRGB(), RGB(0, 0, 255));
}

TEST(ColourTest, InvertTakesValueFromWhite)
{
    CRGBColour rgb(RGB(10, 20, 30));
    rgb.Invert();
    EXPECT_EQ(rgb.GetRGB(), RGB(245, 235, 225));
    CMonoColour mono(55);
    mono.Invert();
    EXPECT_EQ(mono.GetLevel(), 200);
    CRegistrationColour reg;
    reg.Invert();
    EXPECT_EQ(reg.GetRGB(), 0u);
}

TEST(ColourTest, ReferenceColourResolvesThroughItsReference)
{
    TestRefColour linked(QStringLiteral("Brand"), 0);
    EXPECT_EQ(linked.GetRGB(), 0u);
    // Addresses are compared: an unlinked colour resolves to itself, not to a copy.
    EXPECT_EQ(&linked.GetColour(), &linked);

    // The reference's own tint first, then the linked colour's.
    linked.SetReferenceColour(std::make_unique<CRGBColour>(RGB(200, 100, 0), QStringLiteral("Orange"), -50).get());
    // The tint of -50 halves (200, 100, 0). The colour passed in was a temporary and is gone by
    // now; the value still reads because the setter cloned it.
    EXPECT_EQ(linked.GetRGB(), RGB(100, 50, 0));
    linked.SetTint(100);
    EXPECT_EQ(linked.GetRGB(), RGB(255, 255, 255));
    EXPECT_EQ(linked.GetColour().GetName(), QStringLiteral("Orange"));

    // A chain resolves to its end.
    TestRefColour outer(QStringLiteral("Outer"), 0);
    // outer clones linked as it stands, tint 100 included, so its reference is already white.
    // Later changes to linked would not reach outer.
    outer.SetReferenceColour(&linked);
    EXPECT_EQ(outer.GetColour().GetName(), QStringLiteral("Orange"));
    EXPECT_EQ(outer.GetRGB(), RGB(255, 255, 255));

    // Accept visits outer itself and does not follow its reference: one ref visit although the
    // chain holds two reference colours, and none for the orange at its end.
    CountingVisitor visitor;
    EXPECT_TRUE(outer.Accept(visitor));
    EXPECT_EQ(visitor.ref, 1);
    EXPECT_EQ(visitor.rgb, 0);
}

TEST(ColourTest, RegistrationShowsBlack)
{
    const CRegistrationColour reg;
    EXPECT_TRUE(reg.IsRegistration());
    EXPECT_EQ(reg.GetRGB(), 0u);
    // The RGB value is the same black, so being a registration colour depends on the kind, not on
    // the value.
    EXPECT_FALSE(CRGBColour(0).IsRegistration());
}

TEST(ColourTest, EveryKindRoundTripsItsProperties)
{
    std::vector<std::unique_ptr<CColour>> colours;
    colours.push_back(std::make_unique<CRGBColour>(RGB(1, 2, 3), QStringLiteral("Sea"), -30, 77));
    colours.push_back(std::make_unique<CRGBColour>());
    colours.push_back(std::make_unique<CHSLColour>(480.5, 33.25, 12.0, QStringLiteral("Dusk")));
    colours.push_back(std::make_unique<CHSLColour>(RGB(0xC6, 0x9C, 0x6D), QString(), 40));
    colours.push_back(std::make_unique<CMonoColour>(300, 10));
    colours.push_back(std::make_unique<CMonoColour>());
    colours.push_back(std::make_unique<CRegistrationColour>());
    for (const auto& colour : colours) {
        // Without defaults a plain colour writes no values, and reading it back rests on the
        // defaults of a new object; with them, the stored values are read.
        for (bool writesDefaults : {false, true}) {
            SCOPED_TRACE(colour->GetRuntimeClassName().toStdString() + (writesDefaults ? " all" : " changed"));
            const std::unique_ptr<CColour> read = PaintTest::RoundTrip(*colour, writesDefaults);
            ASSERT_TRUE(read);
            EXPECT_TRUE(*read == *colour);
            EXPECT_EQ(read->GetAlpha(), colour->GetAlpha());
            EXPECT_EQ(read->GetTint(), colour->GetTint());
        }
    }
}

TEST(ColourTest, MissingValuesResetOnlyWhenTheReaderAsks)
{
    // A default colour written without defaults leaves the node without values.
    PaintTest::Tree tree;
    CRGBColour plain;
    tree.Write(plain);
    CVariant value;
    EXPECT_FALSE(tree.node->GetValue("Value", value));
    EXPECT_FALSE(tree.node->GetValue("Tint", value));

    // Value, name, tint and alpha all differ from the defaults, so a kept value cannot pass for a
    // reset one.
    CRGBColour kept(RGB(9, 9, 9), QStringLiteral("Kept"), 20, 100);
    // This pass has to come before the resetting one, which overwrites the values checked here.
    tree.session->SetResetsMissing(false);
    ASSERT_TRUE(kept.SetProperties(tree.node));
    EXPECT_EQ(kept.GetUntintedRGB(), RGB(9, 9, 9));
    EXPECT_EQ(kept.GetName(), QStringLiteral("Kept"));
    EXPECT_EQ(kept.GetTint(), 20);

    // The node is still empty, but a missing value now means the default: alpha, for one, goes
    // from 100 to 255.
    tree.session->SetResetsMissing(true);
    ASSERT_TRUE(kept.SetProperties(tree.node));
    EXPECT_TRUE(kept == plain);
    EXPECT_EQ(kept.GetAlpha(), 255);
}

} // namespace
