// Feature tags and their names, and what a face's layout tables offer per language (DejaVu Sans and Amiri of
// the private font configuration).
#include "PrivateFontConfig.h"

#include "platform/fonts/Font.h"
#include "platform/fonts/GlyphSubstitutionRules.h"
#include "platform/fonts/OsFontMetrics.h"
#include "platform/fonts/Shaper.h"

#include <algorithm>

namespace substitution_rules_test {

using namespace Lettrix;
using namespace Lettrix::OpenTypeFeature;

constexpr int kEnglish = 1033;
constexpr int kArabic = 1025;

TEST(OpenTypeFeatureTest, TagsNamesAndFamilies)
{
    EXPECT_EQ(kLiga, 0x6167696Cu);
    EXPECT_EQ(ToShapingTag(kLiga), OCFontFeature::Tag('l', 'i', 'g', 'a'));
    EXPECT_EQ(FromShapingTag(ToShapingTag(kSmcp)), kSmcp);

    struct Case {
        const char* text;
        Type tag;
        const char* prefix;
        int index;
        const char* name;
    };
    const Case kCases[] = {
        {"liga", kLiga, "", -1, "Standard Ligatures"},
        {"ss03", Make('s', 's', '0', '3'), "ss", 3, "Stylistic Set 3"},
        {"ss20", Make('s', 's', '2', '0'), "ss", 20, "Stylistic Set 20"},
        {"ss21", Make('s', 's', '2', '1'), "", -1, "ss21"},          // beyond the registered sets
        {"cv99", Make('c', 'v', '9', '9'), "cv", 99, "Character Variant 99"},
        {"cv00", Make('c', 'v', '0', '0'), "", -1, "cv00"},
        {"cswh", kCswh, "", -1, "Contextual Swash"},
        {"xyzw", Make('x', 'y', 'z', 'w'), "", -1, "xyzw"},          // unregistered: the tag itself
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FromString(QString::fromLatin1(c.text)), c.tag);
        EXPECT_EQ(ToString(c.tag), QString::fromLatin1(c.text));
        EXPECT_EQ(GetFeaturePrefix(c.tag), QString::fromLatin1(c.prefix));
        EXPECT_EQ(GetFeatureIndex(c.tag), c.index);
        EXPECT_EQ(GetName(c.tag), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(GetFeature(QStringLiteral("ss"), 1), kSs01);
    EXPECT_EQ(GetFeature(QStringLiteral("cv"), 12), Make('c', 'v', '1', '2'));
    EXPECT_EQ(GetFeature(QStringLiteral("ss"), 0), 0u);
    EXPECT_EQ(GetFeature(QStringLiteral("ss"), 21), 0u);
    EXPECT_EQ(GetFeature(QStringLiteral("xx"), 1), 0u);
    EXPECT_EQ(FromString(QStringLiteral("lig")), 0u);
    EXPECT_FALSE(GetDescription(kDlig).isEmpty());
}

class GlyphSubstitutionRulesTest : public PrivateFontsTest {
protected:
    static CPtr<CGlyphSubstitutionRules> RulesOf(const QString& face)
    {
        LOGFONTW font = OCMakeLogFont(face);
        font.lfHeight = -375;
        const CPtr<COsFontMetrics> metrics = COsFontMetricsManager::Instance().Get(font);
        return metrics ? metrics->GetOpenTypeRules() : nullptr;
    }
};

TEST_F(GlyphSubstitutionRulesTest, AvailabilityAndAlternateCounts)
{
    const CPtr<CGlyphSubstitutionRules> rules = RulesOf(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(rules);
    struct Case {
        Type feature;
        int alternates;
    };
    const Case kCases[] = {
        {kDlig, 1}, {kLiga, 1}, {kSalt, 1}, {kCase, 1}, {kKern, 1},   // kern lives in the positioning table
        {kSmcp, 0}, {kOnum, 0}, {kSwsh, 0}, {kSs01, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(ToString(c.feature).toStdString());
        EXPECT_EQ(rules->GetAlternatesCount(kEnglish, c.feature), c.alternates);
        EXPECT_EQ(rules->IsAvailable(kEnglish, c.feature), c.alternates > 0);
    }
    const std::vector<Type> features = rules->GetFeatures(kEnglish);
    for (Type f : {kDlig, kLiga, kSalt, kKern})
        EXPECT_NE(std::find(features.begin(), features.end(), f), features.end()) << ToString(f).toStdString();
    EXPECT_EQ(std::count(features.begin(), features.end(), kLiga), 1) << "each feature once";
}

// The stylistic sets of Amiri belong to its Arabic script: Arabic text finds them.
TEST_F(GlyphSubstitutionRulesTest, TheTextsLanguagePicksTheScript)
{
    const CPtr<CGlyphSubstitutionRules> rules = RulesOf(QStringLiteral("Amiri"));
    ASSERT_TRUE(rules);
    EXPECT_TRUE(rules->IsAvailable(kArabic, kSs01));
    EXPECT_GT(rules->GetFeatures(kArabic).size(), 5u);
}

// Samples are text that shapes differently with the feature: "st" for DejaVu's discretionary ligatures.
TEST_F(GlyphSubstitutionRulesTest, SamplesShowTheFeature)
{
    const CPtr<CGlyphSubstitutionRules> rules = RulesOf(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(rules);
    const QString ligatures = rules->GetSample(kEnglish, kDlig, 24);
    EXPECT_TRUE(ligatures.contains(QStringLiteral("st"))) << ligatures.toStdString();
    EXPECT_LE(ligatures.size(), 24);
    const QString alternates = rules->GetSample(kEnglish, kSalt, 24);
    EXPECT_TRUE(alternates.contains(QLatin1Char('a'))) << alternates.toStdString();
    EXPECT_TRUE(rules->GetAffects(kEnglish, kSalt, 24).contains(QLatin1Char('a')));
    EXPECT_EQ(rules->GetAffects(kEnglish, kSalt, 1).size(), 1);
    EXPECT_TRUE(rules->GetSample(kEnglish, kSmcp, 24).isEmpty());
    EXPECT_TRUE(rules->GetSample(kEnglish, kDlig, 0).isEmpty());
}

TEST_F(GlyphSubstitutionRulesTest, DefaultFeaturesFollowTheRunsSwitches)
{
    const CPtr<CGlyphSubstitutionRules> rules = RulesOf(QStringLiteral("DejaVu Sans"));
    ASSERT_TRUE(rules);
    OCShapingDefaults none;
    EXPECT_FALSE(rules->IsDefaultEnabled(kLiga, none));
    EXPECT_FALSE(rules->IsDefaultEnabled(kDlig, none));
    EXPECT_TRUE(rules->IsDefaultEnabled(Make('c', 'c', 'm', 'p'), none));
    OCShapingDefaults font;
    font.fontDefaults = true;
    EXPECT_TRUE(rules->IsDefaultEnabled(kLiga, font));
    EXPECT_FALSE(rules->IsDefaultEnabled(kDlig, font));
    OCShapingDefaults kerning;
    kerning.kerning = true;
    EXPECT_TRUE(rules->IsDefaultEnabled(kKern, kerning));
}

TEST(GlyphSubstitutionRulesMakeTest, NoFaceNoRules) { EXPECT_FALSE(CGlyphSubstitutionRules::Make(nullptr)); }

} // namespace substitution_rules_test
