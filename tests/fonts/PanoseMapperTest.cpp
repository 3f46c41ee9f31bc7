// The PANOSE mapper: classifications read from the faces' OS/2 tables, distances between them, and the nearest
// installed face standing in for a missing one in the font map.
#include "PrivateFontConfig.h"

#include "platform/fonts/FontMap.h"
#include "platform/fonts/PanoseMapper.h"

#include <algorithm>

namespace {

class PanoseMapperTest : public PrivateFontsTest {
protected:
    void TearDown() override { OCPanoseMapper::Instance().Close(); }
};

using Panose = OCPanoseMapper::Panose;

// A serif text face and a sans-serif one (the first digit 2: Latin text; the second the serif style).
constexpr Panose kSerifPanose {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
constexpr Panose kSansPanose {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};

TEST(PanoseDistance, CountsOnlyTheDigitsBothGiveAndRefusesAnotherFamilyKind)
{
    struct Case {
        Panose a;
        Panose b;
        int distance;
    };
    const Case kCases[] = {
        {kSerifPanose, kSerifPanose, 0},
        {kSerifPanose, kSansPanose, 81 + 0 + 1 + 9 + 4 + 9 + 0 + 1 + 0},
        {kSerifPanose, Panose {2, 0, 1, 3, 5, 4, 5, 2, 3, 4}, 0},   // "any" and "no fit" say nothing
        {kSerifPanose, Panose {3, 2, 6, 3, 5, 4, 5, 2, 3, 4}, -1},  // script against text
        {Panose {}, kSansPanose, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(OCPanoseMapper::Distance(c.a, c.b), c.distance);
        EXPECT_EQ(OCPanoseMapper::Distance(c.b, c.a), c.distance);
    }
}

TEST_F(PanoseMapperTest, ReadsTheFacesWhenOpenAndFindsTheNearestOne)
{
    OCPanoseMapper& mapper = OCPanoseMapper::Instance();
    EXPECT_TRUE(mapper.GetFaces().empty());   // closed
    EXPECT_FALSE(mapper.FindNearest(kSerifPanose, false));
    mapper.Open();
    const std::vector<OCPanoseMapper::Face> faces = mapper.GetFaces();
    const auto find = [&faces](const char* family) {
        return std::find_if(faces.begin(), faces.end(), [family](const OCPanoseMapper::Face& face) {
            return face.family == QLatin1String(family);
        });
    };
    ASSERT_NE(find("DejaVu Serif"), faces.end());
    ASSERT_NE(find("DejaVu Sans"), faces.end());
    EXPECT_EQ(find("DejaVu Serif")->panose[0], 2);
    EXPECT_GE(find("DejaVu Serif")->panose[1], 2);
    EXPECT_LE(find("DejaVu Serif")->panose[1], 10);   // a serif style
    EXPECT_EQ(find("DejaVu Sans")->panose[1], 11);   // sans serif

    const auto serif = mapper.FindNearest(kSerifPanose, false);
    ASSERT_TRUE(serif);
    EXPECT_TRUE(serif->family.contains(QLatin1String("Serif"))) << serif->family.toStdString();
    const auto sans = mapper.FindNearest(kSansPanose, false);
    ASSERT_TRUE(sans);
    EXPECT_TRUE(sans->family.contains(QLatin1String("Sans"))) << sans->family.toStdString();
    EXPECT_FALSE(mapper.FindNearest(Panose {}, false));
    EXPECT_FALSE(mapper.FindNearest(Panose {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false));
}

TEST_F(PanoseMapperTest, AMissingFaceIsFirstReplacedByThePanoseNearestInstalledFace)
{
    OCPanoseMapper::Instance().Open();
    OCFontMap map;
    const LOGFONTW missing = OCMakeLogFont(QStringLiteral("Nowhere Book Serif"), 400, false);
    const OCMappedFonts& entry = map.GetMap(missing, &kSerifPanose);
    ASSERT_GE(entry.GetSize(), 1);
    const QString first = entry.GetAt(0).GetFaceName();
    EXPECT_TRUE(first.contains(QLatin1String("Serif"))) << first.toStdString();
    EXPECT_TRUE(OCFontMap::IsInstalled(entry.GetAt(0).GetLogFont()));
    EXPECT_EQ(entry.GetAt(0).GetLogFont().lfWeight, 400);

    // Closed, the map takes fontconfig's choice alone.
    OCPanoseMapper::Instance().Close();
    OCFontMap plain;
    EXPECT_EQ(plain.GetMap(OCMakeLogFont(QStringLiteral("Nowhere Other Serif")), &kSerifPanose).GetSize(), 1);
}

} // namespace
