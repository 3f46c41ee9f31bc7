// Shaping runs with HarfBuzz: glyph ids, their display order and clusters, for Latin kerning and ligatures,
// joined right-to-left Arabic and Devanagari conjuncts and reordered vowel signs.
#include "PrivateFontConfig.h"

#include "platform/fonts/Shaper.h"

#include <QThread>

#include <algorithm>
#include <thread>

namespace {

// An expected glyph: the nominal glyph of |nominal| (its plain cmap glyph), or, with nominal 0, a glyph that is
// no character's nominal glyph in the run (a ligature, a joined or conjunct form); |cluster| is its first
// character's UTF-16 offset.
struct ShapedExpect {
    char32_t nominal;
    int cluster;
};

struct ShapeCase {
    const char* name;
    const QString* file;
    const char16_t* text;
    const char* script;
    OCTextDirection direction;
    const char* language;
    std::vector<ShapedExpect> glyphs;
};

TEST(ShapingTest, RunsShapeToTheExpectedGlyphsInDisplayOrder)
{
    const ShapeCase kCases[] = {
        {"Latin ligature", &kDejaVuSansFile, u"fit", "Latn", OCTextDirection::LeftToRight, "en",
         {{0, 0}, {U't', 2}}},
        {"Latin plain", &kDejaVuSansFile, u"Hot", "Latn", OCTextDirection::LeftToRight, "en",
         {{U'H', 0}, {U'o', 1}, {U't', 2}}},
        // Right to left: the last letter comes first; every letter of the word takes a joined form.
        {"Arabic joining", &kAmiriFile, u"\u0628\u064A\u062A", "Arab", OCTextDirection::RightToLeft, "ar",
         {{0, 2}, {0, 1}, {0, 0}}},
        {"Arabic unjoined", &kAmiriFile, u"\u0627\u0648", "Arab", OCTextDirection::Auto, "ar",
         {{U'\u0648', 1}, {U'\u0627', 0}}},
        // KA + VIRAMA + SSA: one conjunct glyph.
        {"Devanagari conjunct", &kLohitFile, u"\u0915\u094D\u0937", "Deva", OCTextDirection::LeftToRight, "hi",
         {{0, 0}}},
        // KA + the vowel sign I: the sign is drawn before the consonant it follows in the text.
        {"Devanagari vowel sign", &kLohitFile, u"\u0915\u093F", "Deva", OCTextDirection::Auto, "hi",
         {{U'\u093F', 0}, {U'\u0915', 0}}},
    };
    for (const ShapeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        OCShapeRun run;
        run.text = QString::fromUtf16(c.text);
        run.script = QString::fromLatin1(c.script);
        run.direction = c.direction;
        run.language = QString::fromLatin1(c.language);
        run.face = OCFontFace::Open(*c.file);
        ASSERT_TRUE(run.face);
        run.size = 12000.0;
        const std::vector<OCShapedGlyph> glyphs = OCShape(run);
        std::vector<unsigned> nominals;
        for (char32_t ch : run.text.toUcs4())
            nominals.push_back(run.face->GetGlyphIndex(ch));
        ASSERT_EQ(glyphs.size(), c.glyphs.size());
        for (size_t i = 0; i < glyphs.size(); ++i) {
            SCOPED_TRACE(i);
            const ShapedExpect& want = c.glyphs[i];
            EXPECT_EQ(glyphs[i].cluster, want.cluster);
            EXPECT_NE(glyphs[i].glyph, 0u);
            if (want.nominal)
                EXPECT_EQ(glyphs[i].glyph, run.face->GetGlyphIndex(want.nominal));
            else
                EXPECT_EQ(std::count(nominals.begin(), nominals.end(), glyphs[i].glyph), 0);
            EXPECT_GE(glyphs[i].xAdvance, 0.0);
        }
    }
}

double AdvanceOfFirstGlyph(const QString& text, std::vector<OCFontFeature> features)
{
    OCShapeRun run;
    run.text = text;
    run.face = OCFontFace::Open(kDejaVuSansFile);
    run.size = 2048.0;   // one font unit per unit
    run.features = std::move(features);
    const std::vector<OCShapedGlyph> glyphs = OCShape(run);
    return glyphs.empty() ? -1.0 : glyphs.front().xAdvance;
}

TEST(ShapingTest, KerningPullsPairsTogetherUnlessSwitchedOff)
{
    const CPtr<OCFontFace> face = OCFontFace::Open(kDejaVuSansFile);
    ASSERT_TRUE(face);
    const double nominal = face->GetAdvance(face->GetGlyphIndex(U'A'));
    EXPECT_DOUBLE_EQ(AdvanceOfFirstGlyph(QStringLiteral("A"), {}), nominal);
    EXPECT_LT(AdvanceOfFirstGlyph(QStringLiteral("AV"), {}), nominal);
    EXPECT_DOUBLE_EQ(AdvanceOfFirstGlyph(QStringLiteral("AV"), {*OCFontFeature::FromString(QStringLiteral("kern=0"))}),
                     nominal);
}

TEST(ShapingTest, FeaturesAndRunBoundsAreHonoured)
{
    OCShapeRun run;
    run.face = OCFontFace::Open(kDejaVuSansFile);
    run.size = 1000.0;
    run.text = QStringLiteral("xfix");
    run.start = 1;
    run.length = 2;
    std::vector<OCShapedGlyph> glyphs = OCShape(run);
    ASSERT_EQ(glyphs.size(), 1u);   // "fi" as one ligature, clusters counted in the whole text
    EXPECT_EQ(glyphs[0].cluster, 1);
    run.features = {OCFontFeature {OCFontFeature::Tag('l', 'i', 'g', 'a'), 0}};
    glyphs = OCShape(run);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[1].cluster, 2);

    const struct {
        const char* text;
        bool valid;
    } kFeatureStrings[] = {{"liga", true}, {"-kern", true}, {"ss01=2", true}, {"", false}, {"=x", false}};
    for (const auto& f : kFeatureStrings)
        EXPECT_EQ(OCFontFeature::FromString(QString::fromLatin1(f.text)).has_value(), f.valid) << f.text;
    EXPECT_EQ(OCFontFeature::FromString(QStringLiteral("-kern"))->value, 0u);
    EXPECT_EQ(OCFontFeature::FromString(QStringLiteral("kern"))->tag, OCFontFeature::Tag('k', 'e', 'r', 'n'));

    // Nothing to shape.
    run.features.clear();
    run.size = 0.0;
    EXPECT_TRUE(OCShape(run).empty());
    run.size = 1000.0;
    run.start = 4;
    EXPECT_TRUE(OCShape(run).empty());
    run.start = 0;
    run.face = nullptr;
    EXPECT_TRUE(OCShape(run).empty());
}

// A Type 1 program has no tables for HarfBuzz to read: its text still shapes to the glyphs of its own map, each
// as wide as the face says, where it once shaped to glyph 0 and drew nothing.
TEST(ShapingTest, AType1FaceShapesToItsOwnGlyphsAndAdvances)
{
    const QString file = QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    ASSERT_TRUE(HasSystemFile(file)) << MissingSystemFileMessage(file);
    OCShapeRun run;
    run.face = OCFontFace::Open(file);
    ASSERT_TRUE(run.face);
    run.size = 2000.0;
    run.text = QStringLiteral("Hag W");
    const std::vector<OCShapedGlyph> glyphs = OCShape(run);
    ASSERT_EQ(glyphs.size(), size_t(run.text.size()));
    const double scale = run.size / run.face->GetMetrics().unitsPerEm;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SCOPED_TRACE(i);
        const unsigned nominal = run.face->GetGlyphIndex(run.text.at(qsizetype(i)).unicode());
        EXPECT_NE(nominal, 0u);
        EXPECT_EQ(glyphs[i].glyph, nominal);
        EXPECT_EQ(glyphs[i].cluster, int(i));
        EXPECT_GT(glyphs[i].xAdvance, 0.0);
        EXPECT_NEAR(glyphs[i].xAdvance, run.face->GetAdvance(nominal) * scale, 1.0);
    }
    EXPECT_FALSE(run.face->GetOutline(glyphs[0].glyph, 1000).empty());
    // A character the face lacks is glyph 0, as with any face.
    run.text = QStringLiteral("\u0915");
    const std::vector<OCShapedGlyph> missing = OCShape(run);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].glyph, 0u);
}

TEST(ShapingTest, ThreadsShapeWithTheSameFaceAlike)
{
    OCShapeRun run;
    run.face = OCFontFace::Open(kAmiriFile);
    ASSERT_TRUE(run.face);
    run.size = 1000.0;
    run.text = QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645");
    const std::vector<OCShapedGlyph> expected = OCShape(run);
    std::vector<int> same(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                const std::vector<OCShapedGlyph> glyphs = OCShape(run);
                const bool equal = std::equal(glyphs.begin(), glyphs.end(), expected.begin(), expected.end(),
                                              [](const OCShapedGlyph& a, const OCShapedGlyph& b) {
                                                  return a.glyph == b.glyph && a.cluster == b.cluster
                                                         && a.xAdvance == b.xAdvance;
                                              });
                same[size_t(t)] += equal ? 1 : 0;
                run.face->GetOutline(glyphs.front().glyph, 1000.0);
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(same, std::vector<int>(4, 50));
}

} // namespace
