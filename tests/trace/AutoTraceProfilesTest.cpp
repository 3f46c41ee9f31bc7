// Auto-trace: the profiles read from their files, and a trace that turns each colour of a picture into one filled
// outline, the first covering every traced pixel and the later ones drawn over it.
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/trace/AutoTraceProfiles.h"
#include "platform/trace/TraceCurveNotify.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Receives the trace's results and keeps each outline's bounding box and colour in order of
// arrival, so the tests can check which one lies underneath. ClearCurve does nothing, so recorded
// outlines stay even when it is called.
class OutlineStore : public TraceCurveNotify {
public:
    struct Outline {
        CRect bounds;
        std::uint32_t colour;
    };
    void ClearCurve() override {}
    std::unique_ptr<O2DCurve> NewCurve() override { return std::make_unique<O2DCurve>(1); }
    void AddCurve(const O2DPolyCurve& curves, std::uint32_t colour) override
    {
        // The curves are only borrowed for the call, so the box is computed now and stored by
        // value.
        outlines.push_back({curves.GetBBox(), colour});
    }
    void SetGamma(double) override {}
    std::vector<Outline> outlines;
};

// 60 x 40: blue, with a red square (20, 10)-(40, 30) in it.
CPtr<OrvexGDI::CLtBitmap> SquareOnBlue()
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    // The painter is a temporary, so it is finished with the image by the end of this statement,
    // before the bitmap is made from it.
    QPainter(&image).fillRect(20, 10, 20, 20, qRgb(255, 0, 0));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

// A failed ASSERT here leaves only this helper, not the calling test. The file is flushed and
// closed when it goes out of scope.
void Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(AutoTraceProfiles, TheInstallationsProfilesComeFirstThenThePersonsAndValuesAreHeldInRange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write(dir.filePath(QStringLiteral("Profiles.xml")),
          "<AutoTraceProfiles><Profile name=\"Black &amp; White\" mono=\"1\"/>"
          "<Profile name=\"Logo\" colours=\"500\" smoothing=\"-4\" detail=\"80\"/><Profile/></AutoTraceProfiles>");
    Write(dir.filePath(QStringLiteral("Mine.xml")), "<AutoTraceProfiles><Profile name=\"Sketch\" colours=\"3\"/>");
    AutoTraceUtilityParameters parameters;
    parameters.profilesFolder = dir.path();
    parameters.userProfilesFile = dir.filePath(QStringLiteral("Mine.xml"));
    AutoTraceProfiles profiles;
    ASSERT_EQ(profiles.Load(parameters), 0);
    ASSERT_EQ(profiles.GetProfiles().size(), 3u);   // the nameless one is left out, the cut-off file read so far
    EXPECT_EQ(profiles.GetProfiles()[0].name, QStringLiteral("Black & White"));
    EXPECT_TRUE(profiles.GetProfiles()[0].mono);
    const AutoTraceProfile* logo = profiles.Find(QStringLiteral("Logo"));
    ASSERT_NE(logo, nullptr);
    // 500 colours come down to 64 and a smoothing of -4 comes up to 0, while a detail of 80 is
    // kept as written.
    EXPECT_EQ(logo->colours, 64);
    EXPECT_EQ(logo->smoothing, 0);
    EXPECT_EQ(logo->detail, 80);
    EXPECT_EQ(profiles.GetProfiles()[2].name, QStringLiteral("Sketch"));
    EXPECT_EQ(profiles.Find(QStringLiteral("Photo")), nullptr);

    // The same object loads again, so a failed load must also drop the three profiles it already
    // held.
    parameters.profilesFolder = dir.filePath(QStringLiteral("none"));
    parameters.userProfilesFile.clear();
    EXPECT_NE(profiles.Load(parameters), 0);
    EXPECT_TRUE(profiles.GetProfiles().empty());
}

TEST(AutoTraceProfiles, EachColourBecomesOneOutlineTheMostUsedCoveringThePicture)
{
    OutlineStore store;
    // Scales each pixel to 750 units: the square's left edge at column 20 lands at 15000 and its
    // right edge at 30000.
    store.SetTransform(O2DLtGeneral(750, 0, 0, 0, 750, 0));
    AutoTraceProfile profile;
    profile.colours = 4;
    ASSERT_EQ(TraceWithProfile(*SquareOnBlue(), profile, store), 0);
    // The limit of 4 colours is not a quota: two colours give two outlines. Blue has 2400 - 400 =
    // 2000 pixels against 400 red ones, so it comes first.
    ASSERT_EQ(store.outlines.size(), 2u);
    // 0x00BBGGRR: blue under the whole picture, then the red square over it, in the store's units.
    EXPECT_EQ(store.outlines[0].colour, 0xFF0000u);
    EXPECT_EQ(store.outlines[1].colour, 0x0000FFu);
    const CRect whole = store.outlines[0].bounds;
    EXPECT_NEAR(whole.left, 0, 750);
    EXPECT_NEAR(whole.right, 60 * 750, 750);
    // The vertical checks compare heights only, 40 * 750 = 30000 here, not where the outline sits.
    EXPECT_NEAR(whole.bottom - whole.top, 40 * 750, 750);
    const CRect square = store.outlines[1].bounds;
    EXPECT_NEAR(square.left, 20 * 750, 750);
    EXPECT_NEAR(square.right, 40 * 750, 750);
    EXPECT_NEAR(square.bottom - square.top, 20 * 750, 750);
}

TEST(AutoTraceProfiles, InBlackAndWhiteOnlyTheDarkPartsAreTracedAndAStoppedTraceGivesNothing)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(qRgb(250, 250, 250));
    QPainter(&image).fillRect(10, 10, 10, 20, qRgb(20, 20, 20));
    OutlineStore store;
    AutoTraceProfile profile;
    profile.mono = true;
    ASSERT_EQ(TraceWithProfile(*OrvexGDI::CLtBitmap::FromImage(image), profile, store), 0);
    ASSERT_EQ(store.outlines.size(), 1u);
    // The dark grey (20, 20, 20) is reported as pure black, and the light background gives no
    // outline at all.
    EXPECT_EQ(store.outlines[0].colour, 0x000000u);
    // This store was given no transform, so the width is in pixels: 10, give or take one.
    EXPECT_NEAR(store.outlines[0].bounds.Width(), 10, 1);

    OutlineStore stopped;
    // A progress callback that returns false stops the trace, which then reports a nonzero result.
    EXPECT_NE(TraceWithProfile(*SquareOnBlue(), AutoTraceProfile{}, stopped, [](int) { return false; }), 0);
    EXPECT_TRUE(stopped.outlines.empty());
}
