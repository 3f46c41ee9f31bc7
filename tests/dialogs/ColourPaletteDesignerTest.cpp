#include "dialogs/ColourPaletteDesigner.h"
#include "dialogs/ColourSchemes.h"

#include "attributes/FillTable.h"
#include "document/AppFillTables.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RegistrationColour.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

TEST(ColourSchemes, EachRuleListsItsHuesInOrder)
{
    struct Case {
        int type;
        double angle;
        std::vector<double> hues;
    };
    const double h = 100;
    const Case kCases[] = {
        {ColourSchemes::Monochromatic, 20, {80, 90, 100, 110, 120}},
        {ColourSchemes::Complementary, 20, {80, 100, 120, -80}},
        {ColourSchemes::Triadic, 45, {220, 100, -20}},
        {ColourSchemes::Tetradic, 45, {100, 145, 280, 325}},
        {ColourSchemes::Analogous, 20, {60, 80, 100, 120, 140}},
        {ColourSchemes::AccentedAnalogous, 20, {60, 80, 100, 120, 140, 280}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ColourSchemes::Hues(c.type, h, c.angle), c.hues);
        EXPECT_EQ(ColourSchemes::DefaultAngle(c.type), c.angle);
    }
}

TEST(ColourSchemes, SchemeColoursKeepTheBaseSaturationAndLightness)
{
    const COLORREF base = RGB(200, 60, 60);
    const OrvexGDI::CHSLColour hsl(base, QString());
    const std::vector<COLORREF> colours = ColourSchemes::Colours(ColourSchemes::Triadic, base, 45);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[1], base);
    for (const COLORREF colour : colours) {
        const OrvexGDI::CHSLColour other(colour, QString());
        EXPECT_NEAR(other.GetSaturation(), hsl.GetSaturation(), 1.0);
        EXPECT_NEAR(other.GetLightness(), hsl.GetLightness(), 1.0);
    }
}

TEST(ColourSchemes, RangesWalkTheTintGridInTheirDirection)
{
    const std::vector<COLORREF> three = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    const int contrast = 50;
    const auto tint = [&](int t, int i) { return ColourSchemes::Tint(three, contrast, t, i); };
    // Down: the middle column, colours 0, 0, 1, 1, 2.
    EXPECT_EQ(ColourSchemes::Range(three, contrast, 5),
              (std::vector<COLORREF>{tint(2, 0), tint(2, 0), tint(2, 1), tint(2, 1), tint(2, 2)}));
    // Right: the middle colour from dark to light.
    EXPECT_EQ(ColourSchemes::Range(three, contrast, 3),
              (std::vector<COLORREF>{tint(0, 1), tint(1, 1), tint(2, 1), tint(3, 1), tint(4, 1)}));
    // No direction: the top-left tint five times.
    EXPECT_EQ(ColourSchemes::Range(three, contrast, 0), std::vector<COLORREF>(5, tint(0, 0)));
    // The columns darken to the left and lighten to the right; the middle one is the colour itself.
    EXPECT_EQ(tint(2, 0), RGB(200, 0, 0));
    EXPECT_EQ(tint(0, 0), RGB(100, 0, 0));
    EXPECT_EQ(ColourSchemes::All(three, contrast, 1).front(), tint(0, 2));
    EXPECT_EQ(ColourSchemes::All(three, contrast, 3).size(), 15u);
    EXPECT_EQ(ColourSchemes::PreviousDirection(1), 8);
    EXPECT_EQ(ColourSchemes::NextDirection(8), 1);
}

TEST(ColourSchemes, TypedValuesAreTakenOnlyWhole)
{
    EXPECT_EQ(ColourSchemes::ParseNumber(QStringLiteral("0x78"), 360), 120);
    EXPECT_EQ(ColourSchemes::ParseNumber(QStringLiteral("010"), 360), 8);
    for (const char* bad : {"120x", "361", "-1", ""})
        EXPECT_FALSE(ColourSchemes::ParseNumber(QString::fromLatin1(bad), 360)) << bad;
    EXPECT_EQ(ColourSchemes::ParseHexColour(QStringLiteral("FF8000")), RGB(255, 128, 0));
    for (const char* bad : {"FF80", "GG0000", "FF80001", "+F8000"})
        EXPECT_FALSE(ColourSchemes::ParseHexColour(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(ColourSchemes::HexText(RGB(255, 10, 0)), QStringLiteral("FF0A00"));
}

void ExpectSameEntries(CFillTable& actual, CFillTable& expected)
{
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    for (int i = 0; i < expected.GetCount(); ++i) {
        EXPECT_TRUE(actual.GetFill(i)->IsUntransformedEqual(*expected.GetFill(i))) << i;
        EXPECT_EQ(actual.GetFillName(i), expected.GetFillName(i));
    }
}

// Runs the designer on palette with the user's part played by user, then closes it with OK.
void RunDesigner(IFillTable& palette, const std::function<void(ColourPaletteDesigner&)>& user)
{
    ColourPaletteDesigner designer;
    designer.SetPalette(&palette);
    designer.SetSelectorEnabled(false);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        user(designer);
        designer.OnOK();
    });
    designer.DoModal();
    CDialog::SetModalHook(previous);
}

TEST(ColourPaletteDesigner, AddRangeAddsFiveSwatchesAndAddAllTheWholeGrid)
{
    CFillTable palette;
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) {
        EXPECT_EQ(designer.GetPalette(), &palette);
        designer.SetBaseColour(RGB(0, 0, 255));
        designer.SetSchemeType(ColourSchemes::Complementary);
        designer.AddRange();
        EXPECT_EQ(palette.GetCount(), 5);
        designer.AddAll();
        EXPECT_EQ(palette.GetCount(), 5 + 4 * 5);
        EXPECT_EQ(designer.GetPaletteGrid()->GetRoot().GetCount(), 1);
    });
    const auto* first = dynamic_cast<const OrvexGDI::CFillSolid*>(palette.GetFill(0));
    ASSERT_NE(first, nullptr);
}

TEST(ColourPaletteDesignerTyping, BadValuesPutTheShownOnesBack)
{
    CFillTable palette;
    RunDesigner(palette, [](ColourPaletteDesigner& designer) {
        designer.SetBaseColour(RGB(255, 0, 0));
        QLineEdit* hue = designer.GetChannelEdit(0);
        designer.TypeChannel(0, QStringLiteral("120x"));
        EXPECT_EQ(hue->text(), QStringLiteral("0"));
        EXPECT_EQ(designer.GetBaseColour(), RGB(255, 0, 0));
        designer.TypeChannel(0, QStringLiteral("0x78"));
        EXPECT_EQ(designer.GetBaseColour(), RGB(0, 255, 0));
        designer.TypeChannel(3, QStringLiteral("256"));
        EXPECT_EQ(designer.GetChannelEdit(3)->text(), QStringLiteral("0"));
        // Short hexadecimal text is no colour, not black.
        designer.TypeHex(QStringLiteral("12"));
        EXPECT_EQ(designer.GetBaseColour(), RGB(0, 255, 0));
        EXPECT_EQ(designer.GetHexEdit()->text(), QStringLiteral("00FF00"));
        designer.TypeHex(QStringLiteral("336699"));
        EXPECT_EQ(designer.GetBaseColour(), RGB(0x33, 0x66, 0x99));
    });
}

TEST(ColourPaletteDesigner, ClearKeepsTheNoColourAndRegistrationSwatchesItHad)
{
    CFillTable palette;
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(1, 2, 3))), QStringLiteral("a"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRegistrationColour()), QStringLiteral("r"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(4, 5, 6))), QStringLiteral("b"));
    OCScopedResponder answers({IDNO, IDYES});
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) {
        designer.ClearPalette();
        EXPECT_EQ(palette.GetCount(), 3);
        designer.ClearPalette();
    });
    ASSERT_EQ(answers->Asked().size(), 2u);
    EXPECT_EQ(answers->Asked()[0].text, LoadResString(2894));
    ASSERT_EQ(palette.GetCount(), 1);
    ASSERT_TRUE(palette.GetFill(0)->IsSolid());
    EXPECT_TRUE(palette.GetFill(0)->GetLastColour()->IsRegistration());
}

TEST(ColourPaletteDesigner, ASavedPaletteLoadsBackEqualUnderTheFileName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = QStringLiteral("Designer Round Trip %1").arg(QCoreApplication::applicationPid());
    const QString path = folder.filePath(name);
    CFillTable palette;
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(10, 20, 30))), QStringLiteral("x"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillNone>(), QStringLiteral("none"));
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(40, 50, 60))), QStringLiteral("y"));
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) { EXPECT_TRUE(designer.SavePalette(path)); });
    AppFillTables& tables = AppFillTables::Instance();
    const int saved = tables.IndexOf(name);
    ASSERT_GE(saved, 0);

    // The file holds the palette as it was, under the file's name.
    CFillTable written;
    CConfigurableSerializableProxy writtenProxy(&written);
    ASSERT_TRUE(ReadConfigurableFile(path, &writtenProxy));
    EXPECT_EQ(written.GetName(), name);
    ExpectSameEntries(written, palette);

    // Loading a name that is taken is refused; a palette file of a new name joins the application's palettes.
    const QString otherName = name + QStringLiteral(" Other");
    const QString other = folder.filePath(otherName);
    {
        std::unique_ptr<CFillTableBase> copy = palette.Clone();
        copy->SetTableName(otherName, false);
        OCCompressionArchive archive;
        CConfigurableSerializableProxy proxy(copy.get());
        ASSERT_TRUE(archive.CreateArchive(other, true, true));
        ASSERT_TRUE(WriteConfigurableArchive(&archive, &proxy));
    }
    CFillTable empty;
    OCScopedResponder answers({IDOK});
    RunDesigner(empty, [&](ColourPaletteDesigner& designer) {
        EXPECT_FALSE(designer.LoadPalette(path));
        EXPECT_TRUE(designer.LoadPalette(other));
        EXPECT_EQ(designer.GetPalette(), tables.GetTable(static_cast<std::size_t>(tables.IndexOf(otherName))));
    });
    ASSERT_EQ(answers->Asked().size(), 1u);
    EXPECT_EQ(answers->Asked()[0].text, LoadResString(609));
    const int loaded = tables.IndexOf(otherName);
    ASSERT_GE(loaded, 0);
    ExpectSameEntries(*tables.GetTable(static_cast<std::size_t>(loaded)), palette);
}

TEST(ColourPaletteDesigner, UnwritableAndUnreadableFilesAreReportedAndChangeNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file where the folder should be: nothing can be written below it.
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString broken = folder.filePath(QStringLiteral("Broken Palette %1").arg(QCoreApplication::applicationPid()));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK\x03\x04 truncated");
    }
    CFillTable palette;
    palette.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(RGB(1, 1, 1))), QStringLiteral("x"));
    const std::size_t before = AppFillTables::Instance().GetTableCount();
    OCScopedResponder answers({IDOK, IDOK});
    RunDesigner(palette, [&](ColourPaletteDesigner& designer) {
        EXPECT_FALSE(designer.SavePalette(blocker + QStringLiteral("/Palette")));
        EXPECT_FALSE(designer.LoadPalette(broken));
        EXPECT_EQ(designer.GetPalette(), &palette);
    });
    EXPECT_EQ(answers->Asked().size(), 2u);
    EXPECT_EQ(AppFillTables::Instance().GetTableCount(), before);
    EXPECT_EQ(palette.GetCount(), 1);
}

} // namespace
