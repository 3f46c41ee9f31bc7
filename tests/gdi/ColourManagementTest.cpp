// CMYK and spot colours, the naive CMYK mapping, and colour-managed conversion through Little CMS.
#include "FillTestSupport.h"

#include "platform/gdi/CMYKBitmap.h"
#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/CMYKMapper.h"
#include "platform/gdi/ColourProfile.h"
#include "platform/gdi/ColourProfileEnumerator.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/GDIColourTransform.h"
#include "platform/gdi/PantoneColour.h"
#include "platform/gdi/ProfileHandling.h"
#include "platform/gdi/RGBColour.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <cstdlib>
#include <thread>

namespace {

using namespace OrvexGDI;

// Packs inks as 0xCCMMYYKK, so Cmyk(0, 191, 204, 0) is 0x00BFCC00. Each value must lie in 0 to
// 255, as a larger one would spill into its neighbour. The casts come before the shifts because
// 255 << 24 does not fit an int.
constexpr DWORD Cmyk(int c, int m, int y, int k) { return DWORD(c) << 24 | DWORD(m) << 16 | DWORD(y) << 8 | DWORD(k); }

// The tolerance holds for each channel separately. On failure the colour prints in hex with red as
// the lowest byte, as COLORREF stores it.
void ExpectRgbNear(COLORREF got, COLORREF expected, int tolerance)
{
    EXPECT_NEAR(GetRValue(got), GetRValue(expected), tolerance) << std::hex << got;
    EXPECT_NEAR(GetGValue(got), GetGValue(expected), tolerance) << std::hex << got;
    EXPECT_NEAR(GetBValue(got), GetBValue(expected), tolerance) << std::hex << got;
}

// The user's ICC folder of the test's private home.
QString UserIccFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/icc";
    // mkpath also succeeds when the folder is already there, so each test can call this without
    // caring which ran first.
    QDir().mkpath(folder);
    return folder;
}

// A CMYK output profile whose tables follow the naive mapping (through sRGB), so results are predictable.
void WriteNaiveCmykProfile(const QString& path, const char* description = "Naive CMYK")
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Both transforms work in doubles, so no 8-bit rounding is added between RGB and Lab while the
    // tables are sampled.
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
    cmsHTRANSFORM fromLab = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_PERCEPTUAL, 0);
    // Little CMS takes plain function pointers as samplers, so the lambdas below cannot capture
    // and reach the transforms through this struct. It has to outlive both sampling calls.
    struct Cargo { cmsHTRANSFORM toLab, fromLab; } cargo{toLab, fromLab};

    // CMYK -> Lab (16-bit, version 2 encoding as the profile is version 2).
    const auto cmykToLab = [](const cmsUInt16Number in[], cmsUInt16Number out[], void* data) -> cmsInt32Number {
        const auto* c = static_cast<Cargo*>(data);
        // The samplers receive 16-bit values and the high byte gives the 8-bit ink: 0xFFFF becomes
        // 255.
        const DWORD cmyk = Cmyk(in[0] >> 8, in[1] >> 8, in[2] >> 8, in[3] >> 8);
        const COLORREF rgb = CCMYK_Mapper::NaiveCMYKToRGB(cmyk);
        const double rgbD[3] = {GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0};
        cmsCIELab lab;
        cmsDoTransform(c->toLab, rgbD, &lab, 1);
        cmsFloat2LabEncodedV2(out, &lab);
        // A nonzero result tells Little CMS to go on to the next grid point; zero would stop the
        // sampling.
        return 1;
    };
    const auto labToCmyk = [](const cmsUInt16Number in[], cmsUInt16Number out[], void* data) -> cmsInt32Number {
        const auto* c = static_cast<Cargo*>(data);
        cmsCIELab lab;
        cmsLabEncoded2FloatV2(&lab, in);
        double rgbD[3];
        cmsDoTransform(c->fromLab, &lab, rgbD, 1);
        // Many Lab grid points lie outside sRGB and come back below 0 or above 1, so they are
        // clamped before rounding to a byte.
        const auto byte = [](double v) { return BYTE(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
        const DWORD cmyk = CCMYK_Mapper::NaiveRGBToCMYK(RGB(byte(rgbD[0]), byte(rgbD[1]), byte(rgbD[2])));
        // i = 0 takes the top byte, C, and i = 3 takes K. Multiplying by 257 spreads a byte over
        // the full 16-bit range: 255 * 257 = 65535.
        for (int i = 0; i < 4; ++i)
            out[i] = cmsUInt16Number(((cmyk >> (24 - 8 * i)) & 0xFF) * 257);
        return 1;
    };

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    // The version has to be set before the tables are written, because Little CMS picks their
    // storage type from it.
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    // Four inks in and three Lab values out; the reverse table below swaps the counts.
    cmsPipeline* aToB = cmsPipelineAlloc(nullptr, 4, 3);
    // Nine points per ink make 9^4 = 6561 entries, and 17 per Lab axis make 17^3 = 4913 below.
    // Colours between the points are interpolated, which is why tests using this profile need a
    // tolerance.
    cmsStage* clutA = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(clutA, cmykToLab, &cargo, 0);
    // The pipeline takes over the stage and frees it with itself, so the stages are not freed on
    // their own.
    cmsPipelineInsertStage(aToB, cmsAT_END, clutA);
    cmsPipeline* bToA = cmsPipelineAlloc(nullptr, 3, 4);
    cmsStage* clutB = cmsStageAllocCLut16bit(nullptr, 17, 3, 4, nullptr);
    cmsStageSampleCLut16bit(clutB, labToCmyk, &cargo, 0);
    cmsPipelineInsertStage(bToA, cmsAT_END, clutB);
    cmsWriteTag(profile, cmsSigAToB0Tag, aToB);
    cmsWriteTag(profile, cmsSigBToA0Tag, bToA);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    // ASSERT_TRUE returns from this function alone, not from the test, so a caller has to check
    // for the profile itself if it must stop on failure.
    ASSERT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()));
    cmsPipelineFree(aToB);
    cmsPipelineFree(bToA);
    cmsCloseProfile(profile);
    cmsDeleteTransform(toLab);
    cmsDeleteTransform(fromLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
}

// Collects the names of profiles that fell back for as long as it lives. The hook is shared by the
// whole process and captures this object's address, so the destructor clears it before the address
// goes stale.
struct CountingFallbacks {
    QStringList names;
    CountingFallbacks() { CColourProfile::SetFallbackHook([this](const QString& n) { names << n; }); }
    ~CountingFallbacks() { CColourProfile::SetFallbackHook({}); }
};

} // namespace

TEST(CmykColourTest, NaiveMappingRoundTripsRgb)
{
    // Black is the edge case, since K is then full and nothing is left to share among the other
    // inks. A difference of 1 allows for rounding to bytes.
    const COLORREF kCases[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(12, 200, 99),
                               RGB(128, 128, 128), RGB(1, 2, 254)};
    for (COLORREF rgb : kCases) {
        SCOPED_TRACE(rgb);
        ExpectRgbNear(CCMYK_Mapper::NaiveCMYKToRGB(CCMYK_Mapper::NaiveRGBToCMYK(rgb)), rgb, 1);
    }
    EXPECT_EQ(CCMYK_Mapper::NaiveCMYKToRGB(Cmyk(255, 0, 0, 0)), RGB(0, 255, 255));
    EXPECT_EQ(CCMYK_Mapper::NaiveCMYKToRGB(Cmyk(0, 0, 0, 255)), RGB(0, 0, 0));
}

TEST(CmykColourTest, KeepsItsInksAndTints)
{
    // Rich black: shows as black but must print with its own inks, not as K alone.
    const CCMYKColour rich(Cmyk(200, 150, 100, 255), QStringLiteral("Rich"));
    // The screen colour of this ink mix is plain black, so going through RGB would lose the inks;
    // GetCMYK has to return them as given.
    EXPECT_TRUE(rich.PrefersCMYK());
    EXPECT_EQ(rich.GetRGB(), RGB(0, 0, 0));
    EXPECT_EQ(rich.GetCMYK(), Cmyk(200, 150, 100, 255));
    EXPECT_FALSE(CRGBColour(0).PrefersCMYK());

    struct Case { int tint; DWORD expected; };
    // Positive tints scale the inks towards none: 50 halves 200, 100, 50. Negative tints leave
    // them alone and add black: -50 gives 255 * 50 / 100 = 127.5, rounded to 128.
    const Case kCases[] = {{0, Cmyk(200, 100, 50, 0)}, {50, Cmyk(100, 50, 25, 0)}, {100, 0},
                           {-50, Cmyk(200, 100, 50, 128)}, {-100, Cmyk(200, 100, 50, 255)}};
    CCMYKColour colour(Cmyk(200, 100, 50, 0));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tint);
        // The same object is retinted each time, so each tint must start from the base inks. After
        // tint 100 has cleared them all, -50 still has to show 200, 100, 50.
        colour.SetTint(c.tint);
        EXPECT_EQ(colour.GetCMYK(), c.expected);
    }

    // Same screen colour, other inks: equal by value only.
    const CCMYKColour plainBlack(Cmyk(0, 0, 0, 255), QStringLiteral("Rich"));
    // Both colours show as black under the same name, so the full comparison can differ only
    // through the inks.
    EXPECT_TRUE(rich.IsEqual(plainBlack, CColour::CompareValueOnly));
    EXPECT_FALSE(rich.IsEqual(plainBlack, CColour::CompareAll));
}

TEST(CmykColourTest, SpotColourTintsOnlyTowardsWhite)
{
    CPantoneColour spot(QStringLiteral("Warm Red"), RGB(249, 66, 58), Cmyk(0, 191, 204, 0), -20);
    // The -20 given to the constructor is raised to 0, because a spot colour cannot be darkened by
    // tint.
    EXPECT_EQ(spot.GetTint(), 0);
    EXPECT_TRUE(spot.IsSpot());
    EXPECT_TRUE(spot.PrefersCMYK());
    EXPECT_EQ(spot.GetRGB(), RGB(249, 66, 58));
    spot.SetTint(50);
    // 191 / 2 = 95.5 rounds to 96. On screen each channel moves halfway to 255: 66 + 189 / 2 =
    // 160.5 becomes 161.
    EXPECT_EQ(spot.GetCMYK(), Cmyk(0, 96, 102, 0));
    EXPECT_EQ(spot.GetRGB(), RGB(252, 161, 157));
    EXPECT_FALSE(CRGBColour(0).IsSpot());
}

TEST(CmykColourTest, KindsRoundTripAndAreVisited)
{
    struct Visits : CColourVisitor {
        int cmyk = 0, spot = 0;
        // The count before this call is at least 0, so the incremented value always converts to
        // true, which Accept passes back.
        bool VisitCMYKColour(CCMYKColour&) override { return ++cmyk; }
        bool VisitPantoneColour(CPantoneColour&) override { return ++spot; }
    } visits;
    CCMYKColour cmyk(Cmyk(1, 2, 3, 4), QStringLiteral("Ink"), -30, 99);
    CPantoneColour spot(QStringLiteral("Blue 072"), RGB(16, 6, 159), Cmyk(255, 204, 0, 5), 40);
    for (CColour* colour : {static_cast<CColour*>(&cmyk), static_cast<CColour*>(&spot)}) {
        // Each colour is stored both with and without its default values, so a reader that
        // supplies a wrong default for something left out is caught.
        for (bool writesDefaults : {false, true}) {
            SCOPED_TRACE(colour->GetRuntimeClassName().toStdString());
            const std::unique_ptr<CColour> read = PaintTest::RoundTrip(*colour, writesDefaults);
            ASSERT_TRUE(read);
            EXPECT_TRUE(*read == *colour);
            EXPECT_EQ(read->GetCMYK(), colour->GetCMYK());
        }
        // This stands outside the inner loop, so each colour is visited once and both counts end
        // at 1.
        EXPECT_TRUE(colour->Accept(visits));
    }
    EXPECT_EQ(visits.cmyk, 1);
    EXPECT_EQ(visits.spot, 1);
}

TEST(ColourTransformTest, SrgbToSrgbIsIdentity)
{
    // With no profile named, both ends are sRGB, so colours should survive apart from rounding by
    // 1.
    CPtr<CGDIColourTransform> transform = MakePtr<CGDIColourTransform>();
    const COLORREF kCases[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(10, 128, 240), RGB(77, 77, 77)};
    for (COLORREF rgb : kCases) {
        SCOPED_TRACE(rgb);
        ExpectRgbNear(transform->TransformRGB(rgb), rgb, 1);
        ExpectRgbNear(CRGBColour(rgb).GetRGB(transform.get()), rgb, 1);
    }
    // Rows keep alpha and pixel order.
    std::array<std::uint8_t, 8> row = {10, 20, 30, 40, 200, 100, 50, 255};
    const std::array<std::uint8_t, 8> before = row;
    // Source and destination are the same buffer, so the conversion must work in place. The count
    // is in pixels: 2 for these 8 bytes.
    transform->TransformRowBGRA(row.data(), row.data(), 2);
    for (size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i], before[i], 1) << i;
}

TEST(ColourTransformTest, MissingProfileFallsBackAndIsReportedOnce)
{
    // The hook has to be in place before the first conversion looks for the profile.
    CountingFallbacks fallbacks;
    CPtr<CGDIColourTransform> transform = MakePtr<CGDIColourTransform>();
    transform->SetLogColSpaceRgb(QStringLiteral("No Such Profile.icc"));
    transform->SetLogColSpaceCmyk(QStringLiteral("No Such Profile.icc"));
    // A missing RGB profile falls back to sRGB, and a missing CMYK profile to the naive mapping,
    // where full cyan is exactly (0, 255, 255).
    ExpectRgbNear(transform->TransformRGB(RGB(10, 128, 240)), RGB(10, 128, 240), 1);
    EXPECT_EQ(transform->CMYKToRGB(Cmyk(255, 0, 0, 0)), RGB(0, 255, 255));
    // A second transform asks for the same missing name, yet the list must still hold it once, so
    // the reports are remembered beyond a single transform.
    CPtr<CGDIColourTransform> again = MakePtr<CGDIColourTransform>();
    again->SetLogColSpaceRgb(QStringLiteral("No Such Profile.icc"));
    again->TransformRGB(0);
    EXPECT_EQ(fallbacks.names, QStringList{QStringLiteral("No Such Profile.icc")});
}

TEST(ColourTransformTest, ProfileNamesNeverLeaveTheIccFolders)
{
    const QString folder = UserIccFolder();
    // The file really exists one level above the ICC folder, so an empty result comes from the
    // rule on names and not from a missing file. The relative and the absolute way to it are both
    // tried.
    QFile outside(QDir(folder).filePath("../outside.icc"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    EXPECT_TRUE(CColourProfile::FindProfile(QStringLiteral("../outside.icc")).isEmpty());
    EXPECT_TRUE(CColourProfile::FindProfile(QDir(folder).absoluteFilePath("../outside.icc")).isEmpty());
    EXPECT_FALSE(CColourProfile::ProfileExists(QString()));
}

TEST(ColourTransformTest, CmykProfileConvertsThroughLittleCms)
{
    const QString name = QStringLiteral("Naive CMYK Test.icc");
    WriteNaiveCmykProfile(QDir(UserIccFolder()).filePath(name));
    // A failed assertion inside the writer does not end this test, so it stops here if the profile
    // is absent.
    ASSERT_TRUE(CColourProfile::ProfileExists(name));
    CountingFallbacks fallbacks;
    CPtr<CGDIColourTransform> transform = MakePtr<CGDIColourTransform>();
    transform->SetLogColSpaceCmyk(name);
    ExpectRgbNear(transform->CMYKToRGB(Cmyk(255, 0, 0, 0)), RGB(0, 255, 255), 6);
    ExpectRgbNear(transform->CMYKToRGB(Cmyk(0, 0, 0, 0)), RGB(255, 255, 255), 3);
    // The profile separates the colour and the naive mapping brings it back, which also shows that
    // the reverse table agrees with the naive inks.
    ExpectRgbNear(CCMYK_Mapper::NaiveCMYKToRGB(transform->RGBToCMYK(RGB(200, 40, 90))), RGB(200, 40, 90), 8);
    // The profile imitates the naive mapping, so the checks above would pass on a fallback too.
    // The empty list shows that the profile was really used.
    EXPECT_TRUE(fallbacks.names.isEmpty());

    // CMYK pictures: the colour through the profile, the alpha from the picture.
    CCMYKBitmap picture(2, 1, Kernel::SupportedFormat::CMYKA40);
    ASSERT_TRUE(picture.IsValid());
    // Two pixels of C, M, Y, K, A: full cyan at alpha 128, then bare paper at alpha 255, which
    // must come out as opaque white.
    const std::uint8_t pixels[10] = {255, 0, 0, 0, 128, 0, 0, 0, 0, 255};
    std::copy(std::begin(pixels), std::end(pixels), picture.GetRowData(0));
    const CPtr<CLtBitmap> shown = picture.ConvertBGRA(transform.get());
    ASSERT_TRUE(shown);
    const std::uint32_t pixel = shown->GetPixelARGB(0, 0);
    EXPECT_EQ(pixel >> 24, 128u);
    ExpectRgbNear(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF), RGB(0, 255, 255), 6);
    EXPECT_EQ(shown->GetPixelARGB(1, 0), 0xFFFFFFFFu);

    // Installed, the transform is what colours show and separate through.
    CCMYK_Mapper::Instance().SetTransform(transform);
    const CCMYKColour cyan(Cmyk(255, 0, 0, 0));
    ExpectRgbNear(cyan.GetRGB(), RGB(0, 255, 255), 6);
    CCMYK_Mapper::Instance().SetTransform(nullptr);
    // The same colour object must go back to the exact naive result, so it may not hold on to what
    // it showed through the transform.
    EXPECT_EQ(cyan.GetRGB(), RGB(0, 255, 255));
}

TEST(ColourTransformTest, EnumeratorSortsInstalledProfiles)
{
    const QDir folder(UserIccFolder());
    cmsHPROFILE monitor = cmsCreate_sRGBProfile();
    // The display class is what should place this profile in the monitor list, beside its RGB
    // colour space.
    cmsSetDeviceClass(monitor, cmsSigDisplayClass);
    ASSERT_TRUE(cmsSaveProfileToFile(monitor, QFile::encodeName(folder.filePath("Test Monitor.icm")).constData()));
    cmsCloseProfile(monitor);
    WriteNaiveCmykProfile(folder.filePath("Test Printer.icc"), "Test Printer");
    // The extension fits but the content does not, so a listing that went by file names alone
    // would let this in.
    QFile junk(folder.filePath("junk.icc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a profile");
    junk.close();

    // Built after the files are written, so that its scan can find them. The lists are tested with
    // contains, since the system or an earlier test may have put other profiles there.
    const CColourProfileEnumerator profiles;
    const auto names = [](const std::vector<CColourProfileEnumerator::Profile>& list) {
        QStringList out;
        for (const auto& p : list)
            out << p.fileName;
        return out;
    };
    EXPECT_TRUE(names(profiles.GetRGBProfiles()).contains("Test Monitor.icm"));
    EXPECT_TRUE(names(profiles.GetMonitorProfiles()).contains("Test Monitor.icm"));
    EXPECT_TRUE(names(profiles.GetCMYKProfiles()).contains("Test Printer.icc"));
    EXPECT_TRUE(names(profiles.GetPrinterProfiles(0)).contains("Test Printer.icc"));
    EXPECT_FALSE(names(profiles.GetCMYKProfiles()).contains("Test Monitor.icm"));
    for (const auto* list : {&profiles.GetRGBProfiles(), &profiles.GetCMYKProfiles()})
        EXPECT_FALSE(names(*list).contains("junk.icc"));
    // The lookup goes by the description tag stored inside the profile and returns the file name,
    // and an unknown description gives an empty string.
    EXPECT_EQ(profiles.GetProfileFromDescription("Test Printer"), QStringLiteral("Test Printer.icc"));
    EXPECT_TRUE(profiles.GetProfileFromDescription("No such description").isEmpty());
}

TEST(ColourTransformTest, ProfileHandlesAndHandlingNames)
{
    CPtr<CGDIColourTransform> transform = MakePtr<CGDIColourTransform>();
    EXPECT_NE(transform->GetRGBProfile(), nullptr);    // built-in sRGB
    EXPECT_EQ(transform->GetCMYKProfile(), nullptr);   // the naive mapping
    for (int type : {ProfileHandling::Ignore, ProfileHandling::Normalise, ProfileHandling::Ask})
        EXPECT_EQ(ProfileHandling::FromName(ProfileHandling::GetName(type)), type);
    // An unknown name gives an empty optional instead of quietly standing for one of the types.
    EXPECT_FALSE(ProfileHandling::FromName(QStringLiteral("Whatever")).has_value());
}

TEST(ColourTransformTest, ConvertsFromSeveralThreads)
{
    // The lcms transforms are built on first use, which two render threads may reach together.
    CPtr<CGDIColourTransform> transform = MakePtr<CGDIColourTransform>();
    COLORREF results[2] = {0, 0};
    // Nothing converts before the threads start, as an earlier call would build the transform and
    // leave no first use to race for. Each thread writes its own element, so the results need no
    // lock.
    const auto convert = [&](int i) {
        for (int n = 0; n < 200; ++n)
            results[i] = transform->TransformRGB(RGB(10, 128, 240));
    };
    std::thread a(convert, 0);
    std::thread b(convert, 1);
    // Both joins must come before the results are read. The two must then match exactly, as they
    // went through the same transform.
    a.join();
    b.join();
    EXPECT_EQ(results[0], results[1]);
    ExpectRgbNear(results[0], RGB(10, 128, 240), 1);
}
