// Faces found by family, weight and slant through the private configuration: aliases, synthesis, fallback for
// missing faces and characters, and files FreeType refuses.
#include "PrivateFontConfig.h"

#include "platform/fonts/Font.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontFace.h"

#include <QFileInfo>

namespace {

class FaceLookupTest : public PrivateFontsTest {};

TEST_F(FaceLookupTest, LogFontsResolveToFamilyWeightAndSlant)
{
    struct Case {
        const char* face;
        int weight;
        bool italic;
        const char* family;       // the family drawn with; null: any
        bool syntheticBold;
        bool syntheticItalic;
        bool missing;
    };
    const Case kCases[] = {
        {"DejaVu Sans", 400, false, "DejaVu Sans", false, false, false},
        {"dejavu sans", 400, false, "DejaVu Sans", false, false, false},
        {"DejaVu Sans", 700, false, "DejaVu Sans", false, false, false},   // its own bold face
        {"DejaVu Serif", 700, false, "DejaVu Serif", true, false, false},  // no bold face: made bolder
        {"DejaVu Sans", 400, true, "DejaVu Sans", false, true, false},     // no italic face: slanted
        // The commercial names callers pass find their metric-compatible stand-ins and are not missing.
        {"Arial", 400, false, "Liberation Sans", false, false, false},
        {"Times New Roman", 400, false, "Liberation Serif", false, false, false},
        {"MS Shell Dlg", 400, false, nullptr, false, false, false},
        {"", 400, false, nullptr, false, false, false},
        {"No Such Face", 400, false, nullptr, false, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.weight) + (c.italic ? " italic" : ""));
        const OCFontResolution r = OCResolveFont(OCMakeLogFont(QString::fromUtf8(c.face), c.weight, c.italic));
        ASSERT_TRUE(r.face);
        if (c.family) {
            EXPECT_EQ(r.face->GetFamily(), QString::fromUtf8(c.family));
            EXPECT_EQ(OCLogFontFaceName(r.font), QString::fromUtf8(c.family));
        }
        EXPECT_EQ(r.face->IsSyntheticBold(), c.syntheticBold);
        EXPECT_EQ(r.face->IsSyntheticItalic(), c.syntheticItalic);
        EXPECT_EQ(r.missing, c.missing);
        EXPECT_EQ(r.font.lfWeight >= 600, c.weight >= 600);
        EXPECT_EQ(r.font.lfItalic != 0, c.italic);
    }
}

TEST_F(FaceLookupTest, AFileFreeTypeRefusesIsSkipped)
{
    const QString broken = UsePrivateFontConfig() + QStringLiteral("/LiberationMono-Regular.ttf");
    EXPECT_FALSE(OCFontFace::Open(broken));
    // Fontconfig still lists the face; resolving it, or the name aliased to it, steps past the file.
    EXPECT_TRUE(OCFontConfig::IsInstalled(QStringLiteral("Liberation Mono")));
    for (const char* name : {"Liberation Mono", "Courier New"}) {
        SCOPED_TRACE(name);
        const OCFontResolution r = OCResolveFont(OCMakeLogFont(QString::fromUtf8(name)));
        ASSERT_TRUE(r.face);
        EXPECT_NE(QFileInfo(r.face->GetFile()).fileName(), QStringLiteral("LiberationMono-Regular.ttf"));
        EXPECT_NE(r.face->GetFamily(), QStringLiteral("Liberation Mono"));
        EXPECT_TRUE(r.missing);
    }
}

TEST_F(FaceLookupTest, UnreadableFontFilesAreRefused)
{
    QTemporaryDir dir;
    const QString garbage = dir.path() + QStringLiteral("/Garbage.ttf");
    QFile out(garbage);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("this is not a font, only bytes named like one");
    out.close();
    EXPECT_FALSE(OCFontFace::Open(garbage));
    EXPECT_FALSE(OCFontFace::Open(dir.path() + QStringLiteral("/Absent.ttf")));
    EXPECT_FALSE(OCFontFace::Open(kDejaVuSansFile, 7));   // no such face in the file
    EXPECT_FALSE(OCFontConfig::AddApplicationFont(garbage));
}

TEST_F(FaceLookupTest, CharactersFallBackToAFaceThatHasThem)
{
    struct Case {
        char32_t ch;
        const char* family;
    };
    const Case kCases[] = {{U'\u0915', "Lohit Devanagari"}, {U'A', "DejaVu Serif"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.family);
        const auto matches = OCFontConfig::MatchCharacter(c.ch, QStringLiteral("DejaVu Serif"), 400, false);
        ASSERT_FALSE(matches.empty());
        EXPECT_EQ(matches.front().family, QString::fromUtf8(c.family));
        for (const OCFaceMatch& m : matches) {
            const CPtr<OCFontFace> face = OCFontFace::Open(m.file, m.index);
            if (face) {
                EXPECT_NE(face->GetGlyphIndex(c.ch), 0u) << m.family.toStdString();
            }
        }
    }
}

TEST_F(FaceLookupTest, AFamilyListsItsOwnFaces)
{
    const OCFont font(OCMakeLogFont(QStringLiteral("DejaVu Sans")));
    int weight = 0;
    bool italic = true;
    ASSERT_NE(font.GetNativeWeight(0, weight, italic), 0);
    EXPECT_EQ(weight, 400);
    EXPECT_FALSE(italic);
    ASSERT_NE(font.GetNativeWeight(1, weight, italic), 0);
    EXPECT_EQ(weight, 700);
    EXPECT_EQ(font.GetNativeWeight(2, weight, italic), 0);
    EXPECT_TRUE(font.IsNativeWeight(700, false));
    EXPECT_FALSE(font.IsNativeWeight(400, true));

    const auto all = OCFontConfig::ListFaces();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const OCFaceMatch& a, const OCFaceMatch& b) {
        return a.family.compare(b.family, Qt::CaseInsensitive) < 0;
    }));
}

TEST(FontCharsetTest, CharsetsGiveTheirCodePages)
{
    const std::pair<int, int> kCases[] = {{0, 1252}, {2, 42}, {128, 932}, {178, 1256}, {204, 1251}, {255, 437},
                                          {1, 0},    {77, 0}};
    for (const auto& [charset, page] : kCases)
        EXPECT_EQ(OCFont::CharsetToCodePage(charset), page) << charset;
}

TEST(LogFontNameTest, FaceNamesAreCutToTheLogFontsRoom)
{
    LOGFONTW font;
    OCSetLogFontFaceName(font, QString(40, QLatin1Char('x')));
    EXPECT_EQ(OCLogFontFaceName(font), QString(31, QLatin1Char('x')));
    OCSetLogFontFaceName(font, QStringLiteral("Amiri"));
    EXPECT_EQ(OCLogFontFaceName(font), QStringLiteral("Amiri"));
}

} // namespace
