// The sounds our reader finds in a movie our writer made: one definition for a file started on two frames, its
// coding and bytes as written, each start on the frame it comes with; a movie without sounds has none; a streamed
// sound joined from its blocks, loops and stops read from a movie made by hand.
#include "platform/gdi/SWFFormat.h"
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

namespace {

// One tag, long form, as any movie may hold it.
QByteArray SoundTag(int code, const QByteArray& body)
{
    OrvexGDI::SWF::BitWriter w;
    w.U16((code << 6) | 0x3F);
    w.U32(static_cast<std::uint32_t>(body.size()));
    w.Bytes(body);
    return w.Data();
}

// A plain movie of 40 x 30 px at 12 frames a second holding the tags.
QByteArray PlainSoundMovie(const QByteArray& tags, int frames)
{
    OrvexGDI::SWF::BitWriter body;
    const int n = OrvexGDI::SWF::BitWriter::SignedBits(800);
    body.Bits(static_cast<std::uint32_t>(n), 5);
    body.Signed(0, n);
    body.Signed(800, n);
    body.Signed(0, n);
    body.Signed(600, n);
    body.Align();
    body.U16(12 * 256);
    body.U16(frames);
    body.Bytes(tags);
    body.U16(0);
    const QByteArray content = body.Data();
    OrvexGDI::SWF::BitWriter header;
    header.Bytes("FWS");
    header.U8(6);
    header.U32(static_cast<std::uint32_t>(content.size() + 8));
    return header.Data() + content;
}

} // namespace

TEST(SWFSoundTrack, AStreamedSoundsBlocksAreJoinedFromItsFirstBlocksFrameAndStopsAndLoopsAreRead)
{
    QByteArray tags;
    OrvexGDI::SWF::BitWriter head;
    head.U8(0x0A);        // playback: 22050 Hz, 16-bit, mono
    head.Bits(2, 4);      // MP3
    head.Bits(2, 2);      // 22050 Hz
    head.Bits(1, 1);
    head.Bits(0, 1);
    head.U16(576);
    head.U16(0);
    tags += SoundTag(45, head.Data());
    tags += SoundTag(OrvexGDI::SWF::TagShowFrame, {});
    // Blocks on frames 1 and 2: each leads with its sample count and seek count.
    for (const char* frames : {"\xff\xfb\x10\x01", "\xff\xfb\x10\x02"}) {
        tags += SoundTag(19, QByteArray("\x40\x02\x00\x00", 4) + QByteArray(frames, 4));
        tags += SoundTag(OrvexGDI::SWF::TagShowFrame, {});
    }
    // A defined PCM sound started with a loop count on frame 3 and stopped on frame 4.
    OrvexGDI::SWF::BitWriter define;
    define.U16(7);
    define.Bits(3, 4);
    define.Bits(1, 2);
    define.Bits(0, 1);
    define.Bits(1, 1);
    define.U32(2);
    define.Bytes(QByteArray("\x10\x20\x30\x40", 4));
    tags += SoundTag(OrvexGDI::SWF::TagDefineSound, define.Data());
    OrvexGDI::SWF::BitWriter start;
    start.U16(7);
    start.U8(0x04);   // loops follow
    start.U16(3);
    tags += SoundTag(OrvexGDI::SWF::TagStartSound, start.Data());
    tags += SoundTag(OrvexGDI::SWF::TagShowFrame, {});
    OrvexGDI::SWF::BitWriter stop;
    stop.U16(7);
    stop.U8(0x20);
    tags += SoundTag(OrvexGDI::SWF::TagStartSound, stop.Data());
    // A start of a sound never defined, and one too short to read, are passed over.
    tags += SoundTag(OrvexGDI::SWF::TagStartSound, QByteArray("\x09\x00\x00", 3));
    tags += SoundTag(OrvexGDI::SWF::TagStartSound, QByteArray("\x07", 1));
    tags += SoundTag(OrvexGDI::SWF::TagShowFrame, {});

    CSWFPlayer player;
    ASSERT_EQ(player.Open(PlainSoundMovie(tags, 5)), CSWFReader::Error::None);
    const SWFSoundTrack track = player.GetSoundTrack();
    ASSERT_EQ(track.sounds.size(), 2u);
    const SWFSoundData& stream = track.sounds.at(SWFSoundTrack::kStreamId);
    EXPECT_EQ(stream.format, 2);
    EXPECT_EQ(stream.sampleRate, 22050);
    EXPECT_FALSE(stream.stereo);
    EXPECT_EQ(stream.data, QByteArray("\xff\xfb\x10\x01\xff\xfb\x10\x02", 8));
    const SWFSoundData& pcm = track.sounds.at(7);
    EXPECT_EQ(pcm.format, 3);
    EXPECT_EQ(pcm.sampleRate, 11025);
    EXPECT_FALSE(pcm.sixteenBit);
    EXPECT_TRUE(pcm.stereo);
    EXPECT_EQ(pcm.data, QByteArray("\x10\x20\x30\x40", 4)) << "uncompressed samples keep every byte";
    ASSERT_EQ(track.cues.size(), 3u);
    EXPECT_EQ(track.cues[0].soundId, SWFSoundTrack::kStreamId);
    EXPECT_EQ(track.cues[0].frame, 1);
    EXPECT_EQ(track.cues[1].soundId, 7);
    EXPECT_EQ(track.cues[1].frame, 3);
    EXPECT_EQ(track.cues[1].loops, 3);
    EXPECT_FALSE(track.cues[1].stop);
    EXPECT_EQ(track.cues[2].frame, 4);
    EXPECT_TRUE(track.cues[2].stop);
}
