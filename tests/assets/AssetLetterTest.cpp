// Letters: the side bearings measured from their objects, the tag of the character, and the character and
// metrics through a tree.
#include "ContentAssetSupport.h"
#include "assets/AssetLetter.h"
#include "assets/AssetLetterTable.h"
#include "platform/gdi/LtBitmap.h"
#include "objects/ObjectPropertyLists.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Checks how a letter asset gets its side bearings, tags and stored values, and how an alphabet
// table draws its group picture. The letter tests write values or objects into a tree, read them
// into a letter or the other way round, and compare the numbers in internal units, 72000 to the
// inch. The table test uses letters that carry only a solid preview, so the colour of a single
// pixel tells which tiles cover it and how strongly. Stored numbers are read through a helper that
// gives -1 for a value that is absent or not a number.
double LetterValue(const IClassProperty* node, const char* name)
{
    CVariant value;
    double number = -1.0;
    return node->GetValue(name, value) && value.ToDouble(number) ? number : -1.0;
}

} // namespace

TEST(AssetLetter, MissingWidthsAreMeasuredFromTheObjectsWhenTheyAreRead)
{
    struct Case {
        const char* name;
        double lineWidth;                  // reaches half of it outside the outline on each side
        std::optional<double> storedA;
        std::optional<double> storedC;
        double a;
        double c;
    };
    const Case kCases[] = {
        {"a line reaching 500 out, no widths stored", 1000.0, {}, {}, 500.0, 500.0},
        {"A stored, C measured", 1000.0, 1234.0, {}, 1234.0, 500.0},
        {"both stored", 1000.0, 10.0, 20.0, 10.0, 20.0},
        {"nothing drawn outside the outline", 0.0, {}, {}, 0.0, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AssetTree tree;
        WritePropertyList(tree.item, "Objects", {CountedSquare(0, 0, 72000, c.lineWidth)});
        // An empty optional leaves the value out of the tree altogether, which is what marks the
        // width as missing. A stored 0 would count as present.
        if (c.storedA)
            tree.item->PutValue("A-Width", CVariant(*c.storedA));
        if (c.storedC)
            tree.item->PutValue("C-Width", CVariant(*c.storedC));
        CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>();
        ASSERT_TRUE(letter->SetProperties(tree.item));
        EXPECT_EQ(letter->IsAWidthMissing(), !c.storedA);
        EXPECT_EQ(letter->IsCWidthMissing(), !c.storedC);
        // Asking for the objects reads them from the tree, and the missing widths are measured
        // then. The width checks therefore come after this line, and the missing flags are checked
        // before it.
        ASSERT_EQ(letter->GetObjects(false).size(), 1u);
        EXPECT_DOUBLE_EQ(letter->GetAWidth().GetValue(), c.a);
        EXPECT_DOUBLE_EQ(letter->GetCWidth().GetValue(), c.c);
        EXPECT_EQ(letter->GetAWidth().GetType(), OCUnit::kInternal);
    }
}

TEST(AssetLetter, NewObjectsAreMeasuredAgainAndWrittenNext)
{
    CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>(u'A');
    // The 7 is there to be overwritten: setting new objects measures both sides again and gives
    // 500, even for a width that was set by hand.
    letter->SetAWidth(OCUnit(7.0, OCUnit::kInternal));
    letter->SetObjects({CountedSquare(0, 0, 72000, 1000.0)}, true);
    EXPECT_DOUBLE_EQ(letter->GetAWidth().GetValue(), 500.0);
    EXPECT_DOUBLE_EQ(letter->GetCWidth().GetValue(), 500.0);
    // A width given in another unit is held in the program's.
    letter->SetYOffset(OCUnit(1.0, OCUnit::kInches));
    EXPECT_DOUBLE_EQ(letter->GetYOffset().GetValue(), 72000.0);

    AssetTree tree;
    ASSERT_TRUE(letter->GetProperties(tree.item));
    EXPECT_DOUBLE_EQ(LetterValue(tree.item, "A-Width"), 500.0);
    EXPECT_DOUBLE_EQ(LetterValue(tree.item, "C-Width"), 500.0);
    EXPECT_DOUBLE_EQ(LetterValue(tree.item, "Y-Offset"), 72000.0);
    // The character is stored as its code, a number: 65 for A.
    EXPECT_DOUBLE_EQ(LetterValue(tree.item, "Char"), double(u'A'));
    std::vector<CPtr<CBaseDo>> written;
    ASSERT_TRUE(ReadObjectArrayProperty(tree.item, "Objects", written));
    ASSERT_EQ(written.size(), 1u);

    CPtr<CAssetLetter> back = MakePtr<CAssetLetter>();
    ASSERT_TRUE(back->SetProperties(tree.item));
    EXPECT_EQ(back->GetChar(), u'A');
    // The measured width was written like a given one, so the reader finds it stored and has no
    // need to measure.
    EXPECT_FALSE(back->IsAWidthMissing());
    EXPECT_DOUBLE_EQ(back->GetYOffset().GetValue(), 72000.0);
}

TEST(AssetLetter, ALetterIsTaggedWithItsCharacterInLowerCase)
{
    struct Case {
        char16_t character;
        std::vector<QString> tags;
    };
    // Letters are lowered beyond ASCII too, as the last row shows. A comma, a space and the zero
    // character give no tag at all.
    const Case kCases[] = {{u'A', {"a"}}, {u'z', {"z"}}, {u',', {}}, {u' ', {}}, {0, {}}, {u'Ä', {"ä"}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.character));
        EXPECT_EQ(MakePtr<CAssetLetter>(c.character)->GetTags(), c.tags);
    }
}

TEST(AssetLetter, ASummaryCarriesTheCharacterAndMetrics)
{
    CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>(u'b');
    letter->SetObjects({CountedSquare(0, 0, 72000, 1000.0)}, true);
    letter->SetYOffset(OCUnit(-300.0, OCUnit::kInternal));
    AssetTree tree(true);
    ASSERT_TRUE(letter->GetProperties(tree.item));
    // A summary leaves out the drawing objects, so the widths measured from them have to be stored
    // as numbers. The offset keeps its sign.
    EXPECT_FALSE(tree.item->GetChild("Objects"));
    EXPECT_DOUBLE_EQ(LetterValue(tree.item, "Char"), double(u'b'));
    EXPECT_DOUBLE_EQ(LetterValue(tree.item, "A-Width"), 500.0);
    EXPECT_DOUBLE_EQ(LetterValue(tree.item, "Y-Offset"), -300.0);
}

namespace {

// A letter showing a solid preview of the colour (0xRRGGBB) and nothing else.
CPtr<CAssetLetter> SolidLetter(char16_t character, std::uint32_t rgb)
{
    CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>(character);
    CPtr<OrvexGDI::CLtBitmap> preview = OrvexGDI::CLtBitmap::CreateNoFill(CSize(100, 100), 32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            std::uint8_t* p = preview->GetRowData(y) + 4 * x;
            // The bytes run blue, green, red, alpha, so the low byte of the colour comes first:
            // 0xFF0000 is stored as 0, 0, 255, 255. Each pixel has to be set, since the bitmap was
            // created without a fill.
            p[0] = std::uint8_t(rgb), p[1] = std::uint8_t(rgb >> 8), p[2] = std::uint8_t(rgb >> 16), p[3] = 255;
        }
    letter->SetPreview(preview);
    return letter;
}

// Compares blue, green and red with a tolerance of 3 for rounding in scaling and blending. The
// loop stops before shift 24, so alpha is not compared. The channels are turned into int first
// because an unsigned difference would wrap below zero.
bool GroupPixelIs(const OrvexGDI::CLtBitmap& picture, int x, int y, std::uint32_t rgb)
{
    const std::uint32_t argb = picture.GetPixelARGB(x, y);
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((argb >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

} // namespace

TEST(AssetLetterTable, TheGroupPictureStacksTheFirstLettersFromTheTopLeft)
{
    CAssetLetterTable alphabet;
    // An empty table gives no picture, not a blank one.
    EXPECT_FALSE(alphabet.MakeGroupPreview(CSize(100, 100), 3));

    alphabet.Add(SolidLetter(u'a', 0xFF0000));
    CPtr<OrvexGDI::CLtBitmap> one = alphabet.MakeGroupPreview(CSize(100, 100), 3);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->GetSize(), CSize(100, 100));
    EXPECT_TRUE(GroupPixelIs(*one, 25, 25, 0xFF0000));     // one tile of half the size, top left
    EXPECT_TRUE(GroupPixelIs(*one, 75, 75, 0xFFFFFF));

    alphabet.Add(SolidLetter(u'b', 0x00FF00));
    alphabet.Add(SolidLetter(u'c', 0x0000FF));
    alphabet.Add(SolidLetter(u'd', 0x000000));             // beyond the three asked for
    CPtr<OrvexGDI::CLtBitmap> three = alphabet.MakeGroupPreview(CSize(100, 100), 3);
    ASSERT_TRUE(three);
    // Tiles of 75 pixels, 12.5 apart: the first on top at the top left, the last flush with the bottom right,
    // each further one fainter (2/3, 1/3) on white.
    EXPECT_TRUE(GroupPixelIs(*three, 5, 5, 0xFF0000));
    // The tiles start at 0, 12.5 and 25, so all three cover this point. Pure red shows that the
    // first letter is opaque and lies on top.
    EXPECT_TRUE(GroupPixelIs(*three, 70, 70, 0xFF0000));
    // The first tile ends at 75, so only b and c are left here. Over white, c at 1/3 gives 170,
    // 170, 255, and b at 2/3 over that gives 57, 227, 85, which is 0x39E355.
    EXPECT_TRUE(GroupPixelIs(*three, 80, 80, 0x39E355));   // b at 2/3 over c at 1/3 over white
    EXPECT_TRUE(GroupPixelIs(*three, 95, 95, 0xAAAAFF));   // c at 1/3 over white
    // The tiles step along the diagonal, so the other two corners stay white.
    EXPECT_TRUE(GroupPixelIs(*three, 95, 5, 0xFFFFFF));
    EXPECT_TRUE(GroupPixelIs(*three, 5, 95, 0xFFFFFF));
}
