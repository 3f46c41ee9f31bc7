/*
 * Walks a movie's tags once, in order, and gathers its sounds and the cues that start or stop
 * them. Helpers read one tag each and report false when it is too short, so the walk drops that
 * tag and goes on. Order matters: a cue counts only if its sound is already in the map, and stream
 * blocks only after a stream head has given their coding. The streamed sound grows in a local and
 * joins the map after the last tag.
 */
#include "platform/gdi/SWFSoundTrack.h"

#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/SWFReader.h"

#include <algorithm>

namespace OrvexGDI {

namespace {

constexpr int kTagSoundStreamHead = 18;
constexpr int kTagSoundStreamBlock = 19;
constexpr int kTagSoundStreamHead2 = 45;
constexpr int kSoundFormatMp3 = 2;
constexpr int kSoundRates[] = {5512, 11025, 22050, 44100};

// Format, rate, size and channels packed in one byte, as defined and streamed sounds both give them.
void ReadCoding(SWF::BitReader& r, SWFSoundData& sound)
{
    sound.format = static_cast<int>(r.Bits(4));
    // Two bits give 0 to 3, so the index stays within the four rates. Bits 0010 11 1 0, read in
    // order, mean MP3, 44100, sixteen-bit, mono.
    sound.sampleRate = kSoundRates[r.Bits(2)];
    sound.sixteenBit = r.Bits(1) != 0;
    sound.stereo = r.Bits(1) != 0;
}

bool ReadDefinedSound(const SWFMovie& movie, const SWFTag& tag, int& id, SWFSoundData& sound)
{
    // Two bytes of id, one of coding and four of sample count; a tag of exactly 7 can still pass,
    // with empty data.
    if (tag.length < 7)
        return false;
    SWF::BitReader r(movie.data, tag.offset, tag.offset + tag.length);
    id = r.U16();
    ReadCoding(r, sound);
    sound.samples = r.U32();
    int start = r.Position();
    if (sound.format == kSoundFormatMp3)
        start += 2;   // the seek count
    const int end = tag.offset + tag.length;
    // An MP3 tag of length 8 puts start at offset + 9, past the end, and is refused before mid
    // could get a negative length.
    if (r.Overrun() || start > end)
        return false;
    sound.data = movie.data.mid(start, end - start);
    return true;
}

bool ReadStart(const SWFMovie& movie, const SWFTag& tag, SWFSoundCue& cue)
{
    if (tag.length < 3)
        return false;
    SWF::BitReader r(movie.data, tag.offset, tag.offset + tag.length);
    cue.soundId = r.U16();
    r.Bits(2);   // reserved
    cue.stop = r.Bits(1) != 0;
    cue.noMultiple = r.Bits(1) != 0;
    const bool envelope = r.Bits(1) != 0;
    const bool loops = r.Bits(1) != 0;
    const bool outPoint = r.Bits(1) != 0;
    const bool inPoint = r.Bits(1) != 0;
    (void)envelope;
    // Both points are read only to move the reader on to the loop count behind them.
    if (inPoint)
        r.U32();
    if (outPoint)
        r.U32();
    // A stored count of 0 becomes 1.
    if (loops)
        cue.loops = std::clamp(r.U16(), 1, 1000);
    return !r.Overrun();
}

} // namespace

SWFSoundTrack ReadSoundTrack(const SWFMovie& movie)
{
    SWFSoundTrack track;
    int frame = 0;
    bool streamed = false;
    bool streamStarted = false;
    SWFSoundData stream;
    for (const SWFTag& tag : movie.tags) {
        switch (tag.code) {
        case SWF::TagShowFrame:
            ++frame;
            break;
        case SWF::TagDefineSound: {
            int id = 0;
            SWFSoundData sound;
            if (ReadDefinedSound(movie, tag, id, sound))
                track.sounds[id] = std::move(sound);
            break;
        }
        case SWF::TagStartSound: {
            SWFSoundCue cue;
            cue.frame = frame;
            // A start that comes before its sound's definition is dropped.
            if (ReadStart(movie, tag, cue) && track.sounds.count(cue.soundId))
                track.cues.push_back(cue);
            break;
        }
        case kTagSoundStreamHead:
        case kTagSoundStreamHead2:
            if (tag.length >= 4) {
                // Skips the first byte; the coding that describes the blocks is in the second.
                SWF::BitReader r(movie.data, tag.offset + 1, tag.offset + tag.length);
                ReadCoding(r, stream);
                streamed = true;
            }
            break;
        case kTagSoundStreamBlock:
            if (streamed && tag.length > 0) {
                // MP3 blocks lead with their sample count and seek count.
                const int skip = stream.format == kSoundFormatMp3 ? 4 : 0;
                if (tag.length > skip)
                    stream.data.append(movie.data.mid(tag.offset + skip, tag.length - skip));
                // Only the first block adds a cue; later ones just extend the data.
                if (!streamStarted) {
                    streamStarted = true;
                    SWFSoundCue cue;
                    cue.frame = frame;
                    cue.soundId = SWFSoundTrack::kStreamId;
                    track.cues.push_back(cue);
                }
            }
            break;
        default:
            break;
        }
    }
    // A head with no blocks leaves no sound behind.
    if (streamStarted)
        track.sounds[SWFSoundTrack::kStreamId] = std::move(stream);
    return track;
}

} // namespace OrvexGDI
