// The sounds our reader finds in a movie our writer made: one definition for a file started on two frames, its
// coding and bytes as written, each start on the frame it comes with; a movie without sounds has none.
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFRC.h"

#include <gtest/gtest.h>

TEST(SWFSoundTrack, ASoundStartedOnTwoFramesIsReadOnceWithBothStarts)
{
    const QByteArray frames = QByteArray::fromHex("fffb1064") + QByteArray(200, '\x55');
    int reads = 0;
    CSWFRC rc({}, CRect(0, 0, 40 * 750, 30 * 750), 12.0, RGB(255, 255, 255), false, 6, 100);
    rc.SetSoundReader([&](const QString& path, OrvexGDI::SWFSound& sound) {
        ++reads;
        if (path != QStringLiteral("bell.wav"))
            return false;
        sound.mp3 = frames;
        sound.sampleRate = 11025;
        sound.stereo = true;
        sound.samples = 4321;
        return true;
    });
    ASSERT_TRUE(rc.Create());
    rc.PlayBackgroundSound(QStringLiteral("bell.wav"));
    rc.EndAnimationFrame({}, false, 3, false, false);
    rc.PlayBackgroundSound(QStringLiteral("no sound.wav"));
    rc.EndAnimationFrame({}, false, 2, false, false);
    rc.PlayBackgroundSound(QStringLiteral("bell.wav"));
    rc.EndAnimationFrame({}, true, 1, false, false);
    EXPECT_EQ(reads, 2) << "each file read once";

    CSWFPlayer player;
    ASSERT_EQ(player.Open(rc.GetMovie()), CSWFReader::Error::None);
    const SWFSoundTrack track = player.GetSoundTrack();
    ASSERT_EQ(track.sounds.size(), 1u);
    const auto& [id, sound] = *track.sounds.begin();
    EXPECT_EQ(sound.format, 2) << "MP3";
    EXPECT_EQ(sound.sampleRate, 11025);
    EXPECT_TRUE(sound.stereo);
    EXPECT_TRUE(sound.sixteenBit);
    EXPECT_EQ(sound.samples, 4321u);
    EXPECT_EQ(sound.data, frames) << "the MP3 frames without the seek count";
    ASSERT_EQ(track.cues.size(), 2u);
    EXPECT_EQ(track.cues[0].frame, 0);
    EXPECT_EQ(track.cues[1].frame, 5) << "after the first two frames' five output frames";
    for (const SWFSoundCue& cue : track.cues) {
        EXPECT_EQ(cue.soundId, id);
        EXPECT_FALSE(cue.stop);
        EXPECT_EQ(cue.loops, 1);
    }

    CSWFRC silent({}, CRect(0, 0, 40 * 750, 30 * 750), 12.0, RGB(255, 255, 255), false, 6, 100);
    ASSERT_TRUE(silent.Create());
    silent.EndAnimationFrame({}, true, 2, false, false);
    CSWFPlayer quiet;
    ASSERT_EQ(quiet.Open(silent.GetMovie()), CSWFReader::Error::None);
    EXPECT_TRUE(quiet.GetSoundTrack().IsEmpty());
    EXPECT_TRUE(CSWFPlayer().GetSoundTrack().IsEmpty()) << "a closed player";
}
