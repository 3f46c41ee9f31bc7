// Swatches: the fill table a palette offers, its colour operations, identity by fill, and its persistence.
#include "AssetFixtures.h"
#include "assets/AssetLayout.h"
#include "assets/AssetPaletteTable.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/IClassProperty.h"

#include <gtest/gtest.h>

namespace {

// Makes a new, unnamed solid fill on each call, because AddFill and SetFill take the fill over and
// one object can't serve two swatches.
std::unique_ptr<OrvexGDI::CFill> SwatchFill(COLORREF colour) { return std::make_unique<OrvexGDI::CFillSolid>(colour, QString()); }

} // namespace

TEST(AssetPalette, FillTableOfSwatches)
{
    CAssetPaletteTable table;
    int added = 0;
    table.AssetAdded.connect([&added](CAssetPalette*) { ++added; });
    // Both names refer to the same object: fills reaches it through the general fill interface,
    // table through the colour and palette calls, so a change made by one shows in the other.
    IFillTable& fills = table;
    // The index of the new swatch, as every fill table answers.
    EXPECT_EQ(fills.AddFill(SwatchFill(RGB(255, 0, 0)), QStringLiteral("Red")), 0);
    EXPECT_EQ(fills.AddFill(std::make_unique<OrvexGDI::CFillLinear>(), QString()), 1);
    // A null fill is refused with -1 and raises no AssetAdded, which is why the counter below
    // stands at 3 after four attempts: red, gradient and blue.
    EXPECT_EQ(fills.AddFill(nullptr, QString()), -1);
    table.AddColour(OrvexGDI::CRGBColour(RGB(0, 0, 255)));
    EXPECT_EQ(added, 3);
    EXPECT_EQ(fills.GetCount(), 3);
    // The name handed to AddFill can't be read back: swatch 0 was added as "Red" and still answers
    // an empty name.
    EXPECT_EQ(fills.GetFillName(0), QString());
    EXPECT_EQ(fills.GetName(), QString());

    // The blue in the table has no name and this one does, so finding it at 2 shows that the
    // lookup goes by colour value.
    const OrvexGDI::CRGBColour blue(RGB(0, 0, 255), QStringLiteral("named"));
    EXPECT_EQ(fills.FindSolidColour(blue), 2);
    EXPECT_EQ(table.FindColour(&blue), 2);
    EXPECT_EQ(table.FindColour(nullptr), -1);
    // The gradient is found as a fill, never as a colour.
    EXPECT_EQ(fills.FindFill(OrvexGDI::CFillLinear()), 1);
    EXPECT_EQ(table.GetColour(1), nullptr);
    EXPECT_EQ(fills.FindSolidColour(OrvexGDI::CRGBColour(RGB(9, 9, 9))), -1);
    EXPECT_EQ(fills.GetFill(3), nullptr);
    EXPECT_EQ(fills.GetFill(-1), nullptr);

    // An index equal to the count does not append: with three swatches, index 3 is ignored.
    table.SetColour(3, OrvexGDI::CRGBColour(RGB(1, 1, 1)));
    EXPECT_EQ(fills.GetCount(), 3);
    table.SetColour(0, OrvexGDI::CRGBColour(RGB(1, 1, 1)));
    EXPECT_EQ(table.FindColour(&blue), 2);
    EXPECT_TRUE(table.GetColour(0)->EqualColourValue(OrvexGDI::CRGBColour(RGB(1, 1, 1)), OrvexGDI::CColour::CompareValueOnly));
    // Blue goes from the last place to the first, so its index changes from 2 to 0. Moving a
    // swatch onto itself answers false.
    EXPECT_TRUE(fills.MoveFill(2, 0));
    EXPECT_FALSE(fills.MoveFill(1, 1));
    EXPECT_EQ(table.FindColour(&blue), 0);
    fills.RemoveAll();
    EXPECT_EQ(fills.GetCount(), 0);
}

TEST(AssetPalette, SameAssetByFill)
{
    struct Case {
        const char* what;
        // Makers are stored instead of fills because SetFill takes ownership and a unique_ptr
        // inside this const array could not be moved out.
        std::unique_ptr<OrvexGDI::CFill> (*a)();
        std::unique_ptr<OrvexGDI::CFill> (*b)();
        bool same;
    };
    const Case cases[] = {
        {"both without a fill", [] { return std::unique_ptr<OrvexGDI::CFill>(); }, [] { return std::unique_ptr<OrvexGDI::CFill>(); }, true},
        {"one without", [] { return SwatchFill(RGB(1, 2, 3)); }, [] { return std::unique_ptr<OrvexGDI::CFill>(); }, false},
        {"equal colours", [] { return SwatchFill(RGB(1, 2, 3)); }, [] { return SwatchFill(RGB(1, 2, 3)); }, true},
        {"other colours", [] { return SwatchFill(RGB(1, 2, 3)); }, [] { return SwatchFill(RGB(3, 2, 1)); }, false},
    };
    for (const Case& c : cases) {
        CAssetPalette a;
        a.SetFill(c.a());
        // Only a gets a key and only b an origin key, in the matching cases too, so the fill alone
        // must decide the answer.
        a.SetKey(QStringLiteral("Pack|1"));
        CAssetPalette b;
        b.SetFill(c.b());
        b.SetOriginKey(QStringLiteral("Other|9"));
        EXPECT_EQ(a.IsSameAsset(b), c.same) << c.what;
    }
    CAssetLayout layout;
    // Two palettes without a fill are the same asset, yet an empty palette and a layout are not:
    // the class has to match as well.
    EXPECT_FALSE(CAssetPalette().IsSameAsset(layout));
}

TEST(AssetPalette, TableReadsAndWritesUnderPalettes)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    CAssetPaletteTable written;
    written.AddColour(OrvexGDI::CRGBColour(RGB(10, 20, 30)));
    // A swatch without a fill goes in the middle, so the round trip must keep its place and not
    // skip it.
    written.Add(MakePtr<CAssetPalette>());
    CPtr<CAssetPalette> keyed = MakePtr<CAssetPalette>(OrvexGDI::CFillLinear());
    keyed->SetKey(QStringLiteral("  Pack|2 "));
    // The clone is stored, not the original, so the key check below covers both the trimming of
    // the blanks and the copying of the key.
    written.Add(CPtr<CAssetPalette>(static_cast<CAssetPalette*>(keyed->Clone())));
    EXPECT_EQ(written.GetAt(2)->GetKey(), QStringLiteral("Pack|2"));
    IClassProperty* node = session->GetRoot()->PutChild("palettes");
    ASSERT_TRUE(written.GetProperties(node));
    ASSERT_NE(node->GetChild("Palettes"), nullptr);

    CAssetPaletteTable read;
    ASSERT_TRUE(read.SetProperties(node));
    ASSERT_EQ(read.GetCount(), 3);
    // IsSameAsset compares fills, so this loop proves their values and order but says nothing
    // about the keys.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(read.GetAt(size_t(i))->IsSameAsset(*written.GetAt(size_t(i)))) << i;

    // A node without "Palettes" leaves the table as it was.
    ASSERT_TRUE(read.SetProperties(session->GetRoot()->PutChild("Empty")));
    EXPECT_EQ(read.GetCount(), 3);
}

TEST(AssetPalette, FillOfAnUnknownOrWrongClassIsDropped)
{
    const CPtr<OCClassPropertySession> session = AssetFixtureSession();
    IClassProperty* unknown = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    unknown->WriteClass(QStringLiteral("NoSuchFill"));
    IClassProperty* wrong = session->GetRoot()->PutChild(IClassProperty::ITEM_TAG);
    CAssetLayout notAFill;
    // Unlike the unknown name above, this class can be created, but the object is a layout and
    // can't be used as a fill.
    wrong->PutObject(&notAFill, notAFill.GetOutputRuntimeClassName());
    for (IClassProperty* node : {unknown, wrong}) {
        // The swatch starts with a colour of its own. Loading still succeeds with an unusable
        // item, and the colour must survive it.
        CAssetPalette swatch(OrvexGDI::CRGBColour(RGB(5, 5, 5)));
        ASSERT_TRUE(swatch.SetProperties(node));
        ASSERT_NE(swatch.GetSolidColour(), nullptr);
    }
}
