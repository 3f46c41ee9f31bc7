// The frames of an animation as pictures (left-out frames and master spreads skipped, frames drawn over the
// ones they build on) and their animated GIF: frames, delays, loop, colours, transparency, and no file at all
// when writing fails.
#include "ExchangeTestDocument.h"
#include "document/Preferences.h"
#include "exchange/AnimationFrames.h"
#include "exchange/FilterManager.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>

using namespace exchange_test;

namespace {

constexpr int kAnimationDpi = 36;   // a 2 by 1 inch frame is 72 by 36 pixels
// The boxes divide the 72 pixels of a frame into three bands of 24, and these are the middles of
// the bands: x = 36 is 72000 in document units, halfway between 48000 and 96000. Each point lies
// 12 pixels from its band's edges, so blending at an edge does not reach it.
const QPoint kLeft(12, 18), kMiddle(36, 18), kRight(60, 18);

// Frames of a stop-frame animation: red on the left; green in the middle, drawn over the red frame; a frame
// left out of the output; blue on the right. A master spread with a black box comes last.
struct AnimationDocument : ExchangeDocument {
    // Five spreads give three frames, since spread 2 is left out and spread 4 is a master. The
    // last argument of AddBox is the index of the spread that the box lies on.
    AnimationDocument() : ExchangeDocument(5)
    {
        doc.SetDocType(CVantilDoc::TypeAnimation);
        AddBox(CRect(0, 0, 48000, kInch), RGB(255, 0, 0), 0);
        AddBox(CRect(48000, 0, 96000, kInch), RGB(0, 255, 0), 1);
        // Yellow covers the whole left-out frame, so if that frame got into the output, or under a
        // later one, it would show at all three sample points. The black box on the master does
        // the same job.
        AddBox(CRect(0, 0, 2 * kInch, kInch), RGB(255, 255, 0), 2);
        AddBox(CRect(96000, 0, 2 * kInch, kInch), RGB(0, 0, 255), 3);
        AddBox(CRect(0, 0, 2 * kInch, kInch), RGB(0, 0, 0), 4);
        // Mode 1 draws a frame over the one before it, and mode 2 takes a frame out of the output.
        // Spread 3 keeps the default mode, so it shows its blue box alone.
        doc.GetSpread(1)->SetAnimationMode(1);
        doc.GetSpread(2)->SetAnimationMode(2);
        doc.GetSpread(4)->SetIsMasterSpread(true);
        // Durations are set in milliseconds and come back from the rendering in seconds: 250 here
        // is 0.25 there. Spreads 2 and 4 need none, as they give no frame.
        doc.GetSpread(0)->SetDuration(250);
        doc.GetSpread(1)->SetDuration(500);
        doc.GetSpread(3)->SetDuration(1000);
    }
};

// Compares channel by channel. The expectations are not fatal, so one wrong channel does not hide
// the others, and the caller's SCOPED_TRACE tells which frame was being looked at.
void expectColour(const QColor& got, const QColor& wanted, int tolerance)
{
    EXPECT_NEAR(got.alpha(), wanted.alpha(), tolerance);
    // A fully clear pixel may hold any red, green and blue, so only its alpha is compared.
    if (wanted.alpha() == 0)
        return;
    EXPECT_NEAR(got.red(), wanted.red(), tolerance);
    EXPECT_NEAR(got.green(), wanted.green(), tolerance);
    EXPECT_NEAR(got.blue(), wanted.blue(), tolerance);
}

// Starts from the export settings of the GIF filter itself and changes only the loop. If the
// filter is not found, default settings are used and the saving itself has to show the failure.
ExportOptions gifSettings(int loop)
{
    ExportOptions settings;
    if (const OrvexGDI::Filter* filter = GetFilterManager().ExportFilterFromGuid(OrvexGDI::ContainerFormat::AnimatedGif))
        settings = filter->GetExportInfo();
    settings.animation = loop;
    return settings;
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty bytes. The caller compares with "old", so a file
    // that has vanished fails the comparison just as a changed one does.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QColor kClear(0, 0, 0, 0);

} // namespace

TEST(AnimationFrames, FramesSkipLeftOutAndMasterSpreadsAndShowTheFramesTheyBuildOn)
{
    AnimationDocument t;
    CPreferences* preferences = CPreferences::Instance();
    const bool onion = preferences->GetOnionSkinning();
    // Onion skins belong to the view: they must not reach the pictures, and the preference stays as it was.
    preferences->SetOnionSkinning(true);
    // Both lists start with a leftover entry to show that rendering replaces what they hold. If it
    // appended, there would be four frames and 9.0 would come first.
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames{nullptr};
    std::vector<double> durations{9.0};
    ASSERT_TRUE(RenderAnimationFrames(t.doc, frames, &durations, nullptr, kAnimationDpi, false));
    EXPECT_TRUE(preferences->GetOnionSkinning());
    // The preferences are one shared instance, so the value found at the start is put back for the
    // tests that run after this one.
    preferences->SetOnionSkinning(onion);

    ASSERT_EQ(frames.size(), 3u);
    // Exact comparison is fine here: 250, 500 and 1000 milliseconds are 0.25, 0.5 and 1 second,
    // which a double holds without rounding.
    EXPECT_EQ(durations, (std::vector<double>{0.25, 0.5, 1.0}));
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    // The colours wanted at the three sample points of one frame. A clear point also proves that
    // no colour from another frame leaked in.
    struct Case {
        size_t frame;
        QColor left, middle, right;
    };
    const Case cases[] = {
        {0, red, kClear, kClear},
        {1, red, green, kClear},   // built on the red frame
        {2, kClear, kClear, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ASSERT_TRUE(frames[c.frame]);
        // Converted to plain ARGB so that a colour is read the same way whatever pixel format the
        // bitmap hands out.
        const QImage image = frames[c.frame]->ToImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(72, 36));
        expectColour(image.pixelColor(kLeft), c.left, 2);
        expectColour(image.pixelColor(kMiddle), c.middle, 2);
        expectColour(image.pixelColor(kRight), c.right, 2);
    }

    // On white, what was clear is opaque white.
    ASSERT_TRUE(RenderAnimationFrames(t.doc, frames, nullptr, nullptr, kAnimationDpi, true));
    // Still three and not six: the second call used the same vector and replaced the frames of the
    // first.
    ASSERT_EQ(frames.size(), 3u);
    expectColour(frames[2]->ToImage().pixelColor(kLeft), QColor(255, 255, 255), 2);
}

TEST(AnimationFrames, AnEmptyAreaRendersNothingAndFramesLeftOutGiveNone)
{
    AnimationDocument t;
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    // Left and right are both 1000, so the area is 4000 high but has no width.
    const CRect empty(1000, 1000, 1000, 5000);
    // The return value tells two cases apart: false when there is no area to draw, true with empty
    // lists when there is an area but no frame to show in it.
    EXPECT_FALSE(RenderAnimationFrames(t.doc, frames, nullptr, &empty, kAnimationDpi, false));
    EXPECT_TRUE(frames.empty());

    // Every frame left out: there is an area, but nothing to show in it.
    for (int i = 0; i < t.doc.GetSpreadCount(); ++i)
        t.doc.GetSpread(i)->SetAnimationMode(2);
    // The loop above also sets the mode on the master spread, so nothing at all is left to render.
    std::vector<double> durations;
    EXPECT_TRUE(RenderAnimationFrames(t.doc, frames, &durations, nullptr, kAnimationDpi, false));
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(durations.empty());

    // Frames without pages have no area.
    CVantilDoc pageless;
    pageless.SetDocType(CVantilDoc::TypeAnimation);
    // The spread gets its document and its layers by hand but no page. With no area passed in, the
    // pages would have to give one, so the call must return false.
    CPtr<CSpread> spread = MakePtr<CSpread>();
    pageless.InsertSpread(0, spread);
    spread->SetDocument(&pageless);
    spread->AttachLayers();
    pageless.SetNotReady(false);
    EXPECT_FALSE(RenderAnimationFrames(pageless, frames, nullptr, nullptr, kAnimationDpi, false));
    EXPECT_TRUE(frames.empty());
}

TEST(AnimatedGif, ThreeFramesReadBackWithTheirDelaysSizesAndColours)
{
    AnimationDocument t;
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    std::vector<double> durations;
    ASSERT_TRUE(RenderAnimationFrames(t.doc, frames, &durations, nullptr, kAnimationDpi, false));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anim.gif"));
    // Seconds go in, and GIF stores hundredths of a second: 0.25 becomes 25 and reads back as 250
    // milliseconds. The delays used here are whole hundredths, so none is rounded.
    ASSERT_TRUE(GetFilterManager().SaveAnimation(path, frames, OrvexGDI::ContainerFormat::AnimatedGif, gifSettings(-1), durations));

    QImageReader reader(path);
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.loopCount(), -1) << "repeats for ever";
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    struct Expected {
        int delay;
        QColor left, middle, right;
    };
    // The third frame must be clear where the first two were red. GIF lays each picture over the
    // one before and a transparent pixel lets that show through, so the older picture has to be
    // disposed of for this to read back.
    const Expected expected[] = {{250, red, kClear, kClear}, {500, red, green, kClear}, {1000, kClear, kClear, blue}};
    int read = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(read);
        QImage image;
        ASSERT_TRUE(reader.read(&image));
        ++read;
        EXPECT_EQ(image.size(), QSize(72, 36));
        // Asked after the read, the delay is the time the frame just read stays on screen.
        EXPECT_EQ(reader.nextImageDelay(), e.delay);
        image = image.convertToFormat(QImage::Format_ARGB32);
        // The tolerance is 8 here against 2 for the rendered frames, because the colours have been
        // through a GIF palette.
        expectColour(image.pixelColor(kLeft), e.left, 8);
        expectColour(image.pixelColor(kMiddle), e.middle, 8);
        expectColour(image.pixelColor(kRight), e.right, 8);
    }
    QImage beyond;
    // A fourth read must fail, which proves that the left-out frame and the master spread were not
    // written.
    EXPECT_FALSE(reader.read(&beyond));
}

TEST(AnimatedGif, TheAnimationValueGivesTheLoopAndOpaqueSettingsLieOnTheCanvas)
{
    AnimationDocument t;
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    ASSERT_TRUE(RenderAnimationFrames(t.doc, frames, nullptr, nullptr, kAnimationDpi, false));
    QTemporaryDir dir;
    struct Case {
        int animation;
        int loopCount;   // as the reader tells it: -1 for ever, else the repeats after the first pass
    };
    // Both -1 and 0 repeat for ever. A positive value counts passes while the reader counts
    // repeats, so 1 reads back as 0 and 3 as 2.
    const Case cases[] = {{-1, -1}, {0, -1}, {1, 0}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // Adding one keeps the minus sign out of the name and gives each case a file of its own:
        // loop0, loop1, loop2 and loop4.
        const QString path = dir.filePath(QStringLiteral("loop%1.gif").arg(c.animation + 1));
        ASSERT_TRUE(GetFilterManager().SaveAnimation(path, frames, OrvexGDI::ContainerFormat::AnimatedGif, gifSettings(c.animation)));
        QImageReader reader(path);
        EXPECT_EQ(reader.imageCount(), 3);
        EXPECT_EQ(reader.loopCount(), c.loopCount);
    }

    // The frames were rendered with a clear background, so the canvas colour can only come in
    // while saving. The first frame has nothing on its right third, and that is where the blue
    // must show.
    ExportOptions opaque = gifSettings(-1);
    opaque.transparent = false;
    opaque.canvasColour = RGB(0, 0, 255);
    const QString path = dir.filePath(QStringLiteral("opaque.gif"));
    ASSERT_TRUE(GetFilterManager().SaveAnimation(path, frames, OrvexGDI::ContainerFormat::AnimatedGif, opaque));
    const QImage first = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
    expectColour(first.pixelColor(kRight), QColor(0, 0, 255), 8);
}

TEST(AnimatedGif, ManyColoursAreReducedToAPaletteThatStaysClose)
{
    // Red and blue follow x and green follows y in steps of 4 up to 252, so all 256 * 64 = 16384
    // pixels differ in colour, far more than the 256 a GIF palette holds.
    QImage gradient(256, 64, QImage::Format_ARGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixelColor(x, y, QColor(x, y * 4, 255 - x));
    const CPtr<OrvexGDI::CLtBitmap> frame = OrvexGDI::CLtBitmap::FromImage(gradient);
    ASSERT_TRUE(frame);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gradient.gif"));
    ASSERT_TRUE(GetFilterManager().SaveAnimation(path, {frame}, OrvexGDI::ContainerFormat::AnimatedGif, gifSettings(-1)));
    const QImage back = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), gradient.size());
    double total = 0.0;
    int worst = 0;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x) {
            const QColor a = gradient.pixelColor(x, y), b = back.pixelColor(x, y);
            // The error of a pixel is the sum over its three channels, so it runs from 0 to 765.
            const int error = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            total += error;
            worst = std::max(worst, error);
            ASSERT_EQ(b.alpha(), 255);
        }
    // An average below 24 is 8 per channel. The limit on the worst pixel catches a single colour
    // mapped far off, which the average over 16384 pixels would hide.
    EXPECT_LT(total / (back.width() * back.height()), 24.0);
    EXPECT_LT(worst, 96);
}

TEST(AnimatedGif, AFailedWriteLeavesNoFileAndKeepsTheOldOne)
{
    AnimationDocument t;
    std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
    ASSERT_TRUE(RenderAnimationFrames(t.doc, frames, nullptr, nullptr, kAnimationDpi, false));
    CVantilFilterManager& manager = GetFilterManager();
    QTemporaryDir dir;

    EXPECT_FALSE(manager.SaveAnimation(dir.filePath(QStringLiteral("missing/anim.gif")), frames,
                                       OrvexGDI::ContainerFormat::AnimatedGif, gifSettings(-1)));
    // Neither the missing folder nor a partly written file may appear, so the temporary folder is
    // still empty.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    const QString path = dir.filePath(QStringLiteral("anim.gif"));
    {
        // The inner block closes the file before the cases run, so "old" is on disk when it is
        // read back.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    struct Case {
        const char* why;
        std::vector<CPtr<OrvexGDI::CLtBitmap>> frames;
        QUuid format;
    };
    // The first two cases put a good frame before the bad one, so saving must not replace the old
    // file just because its first frame was fine. The last case passes good frames to a format
    // that holds one picture.
    const Case cases[] = {
        {"a missing frame", {frames[0], nullptr}, OrvexGDI::ContainerFormat::AnimatedGif},
        {"an empty frame", {frames[0], MakePtr<OrvexGDI::CLtBitmap>()}, OrvexGDI::ContainerFormat::AnimatedGif},
        {"no frames", {}, OrvexGDI::ContainerFormat::AnimatedGif},
        {"a format of single pictures", frames, OrvexGDI::ContainerFormat::Png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(manager.SaveAnimation(path, c.frames, c.format, gifSettings(-1)));
        EXPECT_EQ(readAll(path), QByteArray("old"));
    }
    // Nothing may lie beside the old file after four failures, such as a half-written copy under
    // another name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("anim.gif")});
}
