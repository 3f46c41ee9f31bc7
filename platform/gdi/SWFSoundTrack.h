#pragma once
// The sounds of a movie's main timeline as our reader finds them: every defined sound with its coding and bytes,
// every start (or stop) of one with the frame it comes with, and a streamed sound's blocks joined into one sound
// that starts with its first block's frame. Nothing is decoded here: the bytes are handed on as they stand.
#include <QByteArray>

#include <map>
#include <vector>

namespace OrvexGDI {

struct SWFMovie;

struct SWFSoundData {
    // The format's coding: 0 and 3 uncompressed samples (3 little-endian), 1 ADPCM, 2 MP3, 6 Nellymoser.
    int format = 0;
    int sampleRate = 5512;   // 5512, 11025, 22050 or 44100
    bool sixteenBit = true;
    bool stereo = false;
    quint32 samples = 0;     // per channel, as the movie gives it
    QByteArray data;         // MP3: the frames only (the seek count taken off)
};

struct SWFSoundCue {
    int frame = 0;           // 0-based: the frame shown next after the tag
    int soundId = 0;
    bool stop = false;       // stops the sound's instances playing
    bool noMultiple = false; // not started again while an instance plays
    int loops = 1;
};

struct SWFSoundTrack {
    // The id a streamed sound is given: no defined sound has it.
    static constexpr int kStreamId = -1;
    std::map<int, SWFSoundData> sounds;
    std::vector<SWFSoundCue> cues;   // in frame order
    bool IsEmpty() const { return cues.empty(); }
};

// The main timeline's sounds; tags too short for what they say are passed over.
SWFSoundTrack ReadSoundTrack(const SWFMovie& movie);

} // namespace OrvexGDI

using OrvexGDI::SWFSoundCue;
using OrvexGDI::SWFSoundData;
using OrvexGDI::SWFSoundTrack;
