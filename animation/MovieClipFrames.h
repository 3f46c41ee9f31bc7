#pragma once
// CMovieClipFrames: a movie clip's frames for motion output. A video is decoded and written again as FLV1 key
// frames, one per frame of the movie shown; a SWF movie's frames are drawn by our player (nothing in it runs).
// Frames follow the clip's looping over its length. Made and used on the export's worker.
#include "platform/gdi/MotionRC.h"

#include <memory>

class OCFlvFrameEncoder;
class OCMovieDecoder;
namespace OrvexGDI {
class CSWFPlayer;
}

class CMovieClipFrames : public OrvexGDI::CMotionClip {
public:
    // kind: CMovieClipDo's kind; durationMs: the clip's length (0: no looping). Opening fails (Open false) for
    // movies that cannot be read.
    CMovieClipFrames(const QString& path, int kind, int durationMs);
    ~CMovieClipFrames() override;
    bool Open();

    QString GetKey() const override { return m_path; }
    bool IsVideo() const override;
    QSize GetFrameSize() const override;
    int FrameAt(int ms) const override;
    QByteArray VideoFrame(int frame) override;
    QImage Picture(int frame) override;

private:
    QString m_path;
    int m_kind;
    int m_duration;
    double m_rate = 24.0;
    int m_frames = 0;   // 0 when the movie gives no count
    std::unique_ptr<OCMovieDecoder> m_decoder;
    std::unique_ptr<OCFlvFrameEncoder> m_encoder;
    std::unique_ptr<OrvexGDI::CSWFPlayer> m_player;
};
