// Movie clips on the frames of an animation: the picture of the movie at the frame's time, looped over the
// movie's length, decoded on a worker; their kinds, SWF movies read but never run, and a clip saved and opened
// again.
#include "AnimationTestSupport.h"

#include "animation/MotionExporter.h"
#include "animation/MovieClipDo.h"
#include "platform/geom/O2DLtScale.h"
#include "document/DocumentExternalFile.h"
#include "document/VnDocModel.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFReader.h"
#include "platform/video/FlvFrameEncoder.h"
#include "platform/video/MovieDecoder.h"
#include "support/TestMovie.h"

#include <QFile>
#include <QTemporaryDir>

using namespace AnimationTest;

namespace {

// A plain SWF movie of width x height pixels and the given frames, with its frame size in 20-bit fields.
QByteArray TinySwf(int width, int height, int frames, int fps)
{
    QByteArray rect;
    quint64 bits = 0;
    int used = 0;
    const auto put = [&](quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            bits = (bits << 1) | ((value >> i) & 1u);
            if (++used == 8) {
                rect.append(static_cast<char>(bits & 0xFF));
                bits = 0;
                used = 0;
            }
        }
    };
    put(20, 5);
    put(0, 20);
    put(static_cast<quint32>(width * 20), 20);
    put(0, 20);
    put(static_cast<quint32>(height * 20), 20);
    if (used > 0)
        put(0, 8 - used);
    QByteArray body = rect;
    body.append(char(0)).append(static_cast<char>(fps));
    body.append(static_cast<char>(frames & 0xFF)).append(static_cast<char>(frames >> 8));
    for (int i = 0; i < frames; ++i)
        body.append(QByteArray("\x40\x00", 2));
    body.append(QByteArray("\x00\x00", 2));
    const quint32 length = static_cast<quint32>(body.size() + 8);
    QByteArray file("FWS\x06", 4);
    for (int i = 0; i < 4; ++i)
        file.append(static_cast<char>((length >> (8 * i)) & 0xFF));
    return file + body;
}

class MovieClips : public Movie {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_movie = m_dir.filePath(QStringLiteral("ten.avi"));
        ASSERT_TRUE(TestMovie::Write(m_movie, TestMovie::Spec{10, 10, 64, 48, false}));
        Make(14);
    }
    CPtr<CMovieClipDo> PlaceClip(int frame, const QString& file, int duration)
    {
        const CPtr<CMovieClipDo> clip = MakePtr<CMovieClipDo>();
        clip->FitToRect(CRect(0, 0, 64000, 48000));
        LayerOf(frame)->AddObject(CPtr<CBaseDo>(clip.get()));
        clip->SetOwners(LayerOf(frame).get(), nullptr);
        clip->SetID(doc.NextID());
        clip->SetMovieClipFile(CDocumentExternalFile(doc.GetExternalFileTable(), OCFileName(file), true), duration);
        return clip;
    }
    // The frame index the clip's finished picture shows.
    static int ShownFrame(CMovieClipDo& clip)
    {
        clip.UpdateTimePosition();
        clip.WaitForPicture();
        const CPtr<OrvexGDI::CLtBitmap> picture = clip.GetPicture();
        return picture ? TestMovie::ReadFrameIndex(picture->ToImage()) : -1;
    }

    QTemporaryDir m_dir;
    QString m_movie;
};

} // namespace

TEST(MovieClipRules, KindsAndLooping)
{
    EXPECT_EQ(CMovieClipDo::KindOfFile(QStringLiteral("/a/clip.swf")), CMovieClipDo::KindSwf);
    EXPECT_EQ(CMovieClipDo::KindOfFile(QStringLiteral("/a/clip.SWF")), CMovieClipDo::KindSwf);
    EXPECT_EQ(CMovieClipDo::KindOfFile(QStringLiteral("/a/clip.Flv")), CMovieClipDo::KindFlv);
    EXPECT_EQ(CMovieClipDo::KindOfFile(QStringLiteral("/a/clip.mp4")), CMovieClipDo::KindVideo);
    EXPECT_EQ(CMovieClipDo::KindOfFile(QStringLiteral("/a/swf")), CMovieClipDo::KindVideo);
    const struct {
        int t, duration, looped;
    } cases[] = {{12000, 10000, 2000}, {10000, 10000, 10000}, {20000, 10000, 10000}, {12000, 0, 12000},
                 {0, 10000, 0},        {9999, 10000, 9999}};
    for (const auto& c : cases)
        EXPECT_EQ(CMovieClipDo::LoopTime(c.t, c.duration), c.looped) << c.t << " " << c.duration;
}

TEST_F(MovieClips, TwelveSecondsInShowsTheMovieAtTwoSeconds)
{
    const CPtr<CMovieClipDo> clip = PlaceClip(12, m_movie, 10000);
    EXPECT_EQ(clip->GetKind(), CMovieClipDo::KindVideo);
    EXPECT_EQ(clip->ComputeTimePosition(), 12000);
    EXPECT_EQ(ShownFrame(*clip), 20);
    EXPECT_EQ(clip->GetPictureTime(), 2000);
    EXPECT_EQ(clip->GetTimePosition(), 12000);

    // Without a known length the movie does not loop: 12 s into a 10 s movie is its last frame.
    const CPtr<CMovieClipDo> endless = PlaceClip(12, m_movie, 0);
    EXPECT_EQ(ShownFrame(*endless), 99);
    EXPECT_EQ(endless->GetPictureTime(), 12000);
}

TEST_F(MovieClips, DrawingShowsTheFinishedPictureInTheClipsFrame)
{
    const CPtr<CMovieClipDo> clip = PlaceClip(12, m_movie, 10000);
    OrvexGDI::CBitmapRC first;
    ASSERT_TRUE(first.Create(CSize(64, 48), 32, CRect(0, 0, 64000, 48000)));
    // The first draw asks for the picture and never waits for it.
    clip->Draw(&first);
    clip->WaitForPicture();
    OrvexGDI::CBitmapRC page;
    ASSERT_TRUE(page.Create(CSize(64, 48), 32, CRect(0, 0, 64000, 48000)));
    clip->Draw(&page);
    ASSERT_TRUE(page.GetBitmap());
    const QImage drawn = page.GetBitmap()->ToImage();
    EXPECT_EQ(TestMovie::ReadFrameIndex(drawn), 20);
    // Upright: the movie's grey band at the top.
    EXPECT_NEAR(qGray(drawn.pixel(4, 2)), 128, 24);
    EXPECT_GT(std::abs(qGray(drawn.pixel(4, 45)) - 128), 64);
}

TEST_F(MovieClips, AClipInARunPlaysFromTheRunsFirstFrame)
{
    const CPtr<CMovieClipDo> first = PlaceClip(3, m_movie, 10000);
    const CPtr<CMovieClipDo> later = PlaceClip(8, m_movie, 10000);
    Join({CPtr<CBaseDo>(first.get()), CPtr<CBaseDo>(later.get())});
    EXPECT_EQ(first->ComputeTimePosition(), 0);
    EXPECT_EQ(later->ComputeTimePosition(), 5000);
    EXPECT_EQ(ShownFrame(*later), 50);
    // A longer frame before the clip's moves it on; the picture follows on the next draw.
    doc.GetSpread(5)->SetDuration(3500);
    EXPECT_EQ(ShownFrame(*later), 75);
}

TEST_F(MovieClips, UnreadableMoviesAndSwfMoviesShowWhatTheyCan)
{
    const QString junk = m_dir.filePath(QStringLiteral("junk.mov"));
    ASSERT_TRUE(OCFileName::Save(junk, QByteArray(2048, 'j')));
    const CPtr<CMovieClipDo> broken = PlaceClip(1, junk, 0);
    EXPECT_EQ(ShownFrame(*broken), -1);
    EXPECT_FALSE(broken->GetPicture());

    const QString swf = m_dir.filePath(QStringLiteral("Intro.swf"));
    ASSERT_TRUE(OCFileName::Save(swf, TinySwf(200, 100, 5, 12)));
    const CPtr<CMovieClipDo> movie = PlaceClip(1, swf, 0);
    EXPECT_EQ(movie->GetKind(), CMovieClipDo::KindSwf);
    EXPECT_EQ(movie->GetMovieSize(), QSize(200, 100));
    EXPECT_EQ(movie->GetSwfFrameCount(), 5);
    EXPECT_DOUBLE_EQ(movie->GetSwfFrameRate(), 12.0);
    movie->UpdateTimePosition();
    movie->WaitForPicture();
    ASSERT_TRUE(movie->GetPicture()) << "the movie's frame, drawn by our player";
    EXPECT_EQ(movie->GetPicture()->ToImage().size(), QSize(200, 100)) << "the movie's own size, not the placeholder's";

    // Above 8192 pixels a side, or not a SWF movie at all: no picture.
    const QString huge = m_dir.filePath(QStringLiteral("huge.swf"));
    ASSERT_TRUE(OCFileName::Save(huge, TinySwf(9000, 100, 1, 12)));
    const QString fake = m_dir.filePath(QStringLiteral("fake.swf"));
    ASSERT_TRUE(OCFileName::Save(fake, QByteArray("ZWS\x06junkjunkjunk")));
    for (const QString& bad : {huge, fake}) {
        const CPtr<CMovieClipDo> refused = PlaceClip(1, bad, 0);
        refused->UpdateTimePosition();
        refused->WaitForPicture();
        EXPECT_FALSE(refused->GetPicture()) << bad.toStdString();
        EXPECT_TRUE(refused->GetMovieSize().isEmpty());
    }
}

TEST_F(MovieClips, AnExportedMovieHoldsTheClipsVideoAtItsTimes)
{
    // A run of three one-second frames from frame 2: the clip plays from the run's first frame, 0 to 3000 ms.
    std::vector<CPtr<CBaseDo>> members;
    for (int frame = 2; frame <= 4; ++frame)
        members.emplace_back(PlaceClip(frame, m_movie, 10000).get());
    Join(members);
    // A SWF clip beside it on the last frame goes in as pictures, a frame of its movie each.
    const QString swf = m_dir.filePath(QStringLiteral("Intro.swf"));
    ASSERT_TRUE(OCFileName::Save(swf, TinySwf(40, 20, 5, 12)));
    PlaceClip(4, swf, 0)->FitToRect(CRect(64000, 0, 96000, 16000));
    for (int frame = 5; frame < doc.GetSpreadCount(); ++frame)
        doc.GetSpread(frame)->SetDuration(0);
    const QString path = m_dir.filePath(QStringLiteral("clip.swf"));
    {
        MotionExporter exporter(doc);
        exporter.CollectFrames();
        ASSERT_EQ(exporter.RunFlashExport(path, 6, CRect(0, 0, 128 * 750, 64 * 750)), MotionExporter::Result::Written);
    }
    SWFMovie movie;
    ASSERT_EQ(CSWFReader::ReadFile(path, movie), CSWFReader::Error::None);
    EXPECT_EQ(movie.TagsWithCode(OrvexGDI::SWF::TagDefineVideoStream).size(), 1u) << "one stream for the run";
    // The SWF clip: 24 output frames over 1000 ms of a 12 frames a second movie of 5 frames.
    EXPECT_EQ(movie.TagsWithCode(OrvexGDI::SWF::TagDefineBitsLossless2).size(), 5u);

    // Decoded again: the movie's video, from where the clip first shows (2000 ms in, after the empty frames 0
    // and 1), holds the clip's frame of each moment.
    OCMovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(path));
    EXPECT_EQ(decoder.GetInfo().videoCodec, QStringLiteral("flv1"));
    const struct {
        int ms, frame;
    } moments[] = {{0, 0}, {500, 5}, {1000, 10}, {1540, 15}, {2000, 20}, {2960, 29}};
    for (const auto& m : moments) {
        const QImage picture = decoder.GrabFrame(m.ms);
        ASSERT_FALSE(picture.isNull()) << m.ms;
        EXPECT_EQ(TestMovie::ReadFrameIndex(picture), m.frame) << m.ms;
    }

    // Our player draws the stream with the decoder the program installs: frame 84 shows the clip at 1500 ms.
    CSWFPlayer::SetVideoFrameDecoder([](const QByteArray& frame) { return OCFlvFrameDecoder().Decode(frame); });
    CSWFPlayer player;
    ASSERT_EQ(player.OpenFile(path), CSWFReader::Error::None);
    const QImage shown = player.RenderFrame(84);
    CSWFPlayer::SetVideoFrameDecoder({});
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(TestMovie::ReadFrameIndex(shown.copy(0, 0, 85, 64)), 15);
}

TEST(MovieClipFile, AClipReopensAsItWasSavedWithItsMovie)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("ten.avi"));
    ASSERT_TRUE(TestMovie::Write(movie, TestMovie::Spec{10, 10, 64, 48, false}));
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(720000, 540000));
    model.SetPageCount(3);
    doc.InitFromDocModel(model, false);
    doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    for (const CPtr<CSpread>& spread : doc.GetSpreads())
        spread->SetDuration(1000);
    const CPtr<CLayer> layer = doc.GetSpread(2)->GetCurrentLayer();
    const CPtr<CMovieClipDo> clip = MakePtr<CMovieClipDo>();
    clip->FitToRect(CRect(1000, 2000, 301000, 1202000));
    layer->AddObject(CPtr<CBaseDo>(clip.get()));
    clip->SetOwners(layer.get(), nullptr);
    clip->SetID(doc.NextID());
    clip->SetPath(QStringLiteral("clips/ten.avi"));
    clip->SetMovieClipFile(CDocumentExternalFile(doc.GetExternalFileTable(), OCFileName(movie), true), 10000);

    const QString path = dir.filePath(QStringLiteral("clip.mivo"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(QFile::remove(movie)) << "the project carries the movie";
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CPtr<CLayer> again = reopened.GetSpread(2)->GetCurrentLayer();
    ASSERT_EQ(again->GetObjectCount(), 1);
    auto* read = dynamic_cast<CMovieClipDo*>(again->GetObject(0).get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), CMovieClipDo::KindVideo);
    EXPECT_NEAR(read->GetDuration(), 10000, 100);
    EXPECT_EQ(read->GetPath(), QStringLiteral("clips/ten.avi"));
    EXPECT_EQ(read->GetMovieFile().GetSourceFile().Get(), movie);
    EXPECT_EQ(read->GetShapeInfo().GetFitRect(), clip->GetShapeInfo().GetFitRect());
    EXPECT_EQ(read->GetBounds(), clip->GetBounds());
    EXPECT_EQ(read->ComputeTimePosition(), 2000);
    read->UpdateTimePosition();
    read->WaitForPicture();
    ASSERT_TRUE(read->GetPicture()) << "drawn from the copy the project carried";
    EXPECT_EQ(TestMovie::ReadFrameIndex(read->GetPicture()->ToImage()), 20);
}

// A clip scaled down below 600 units keeps 600 in its frame and the rest of the scale in its transform, so it
// still draws at the size it was scaled to; a clip scaled within bounds keeps no scale in its transform.
TEST(MovieClipScale, AClipScaledBelowSixHundredUnitsKeepsThatInItsFrameAndTheRestInItsTransform)
{
    CMovieClipDo clip;
    clip.FitToRect(CRect(0, 0, 9000, 4000));
    clip.Transform(O2DLtGeneral(CRect(0, 0, 900, 2000), CRect(0, 0, 9000, 4000)));
    const CRect fit = clip.GetShapeInfo().GetFitRect();
    EXPECT_EQ(fit.Width(), 900);
    EXPECT_EQ(fit.Height(), 2000);
    EXPECT_TRUE(clip.GetTransform().GetScale().IsIdentity());

    clip.Transform(O2DLtGeneral(CRect(0, 0, 90, 200), CRect(0, 0, 900, 2000)));
    const CRect held = clip.GetShapeInfo().GetFitRect();
    EXPECT_EQ(held.Width(), 600);
    EXPECT_EQ(held.Height(), 600);
    const CRect bounds = clip.GetBounds();
    EXPECT_NEAR(bounds.Width(), 90, 2);
    EXPECT_NEAR(bounds.Height(), 200, 2);
}
