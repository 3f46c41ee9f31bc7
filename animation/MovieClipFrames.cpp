/*
 * Turns a movie file into numbered frames for a motion export, along one of two paths. Open picks
 * the path from the kind: SWF goes to a player that draws pictures, other kinds go to a decoder
 * whose pictures an FLV encoder writes again. FrameAt then maps a clip time to a frame number,
 * which goes to Picture for SWF or VideoFrame for video. Open must have succeeded first, since it
 * sets the rate and frame count the others use.
 */
#include "animation/MovieClipFrames.h"

#include "animation/MovieClipDo.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFReader.h"
#include "platform/video/FlvFrameEncoder.h"
#include "platform/video/MovieDecoder.h"

#include <algorithm>
#include <cmath>

CMovieClipFrames::CMovieClipFrames(const QString& path, int kind, int durationMs)
    : m_path(path)
    , m_kind(kind)
    , m_duration(std::max(durationMs, 0))
{
}

CMovieClipFrames::~CMovieClipFrames() = default;

bool CMovieClipFrames::IsVideo() const { return m_kind != CMovieClipDo::KindSwf; }

bool CMovieClipFrames::Open()
{
    if (m_path.isEmpty() || m_kind == CMovieClipDo::KindNone)
        return false;
    if (!IsVideo()) {
        m_player = std::make_unique<OrvexGDI::CSWFPlayer>();
        if (m_player->OpenFile(m_path) != CSWFReader::Error::None || m_player->GetFrameCount() <= 0)
            return false;
        const QSize size = m_player->GetFrameSize();
        if (size.isEmpty() || size.width() > CMovieClipDo::kMaxSwfSide || size.height() > CMovieClipDo::kMaxSwfSide)
            return false;
        m_rate = m_player->GetFrameRate() > 0.0 ? m_player->GetFrameRate() : OCMovieDecoder::kDefaultFrameRate;
        m_frames = m_player->GetFrameCount();
        return true;
    }
    m_decoder = std::make_unique<OCMovieDecoder>();
    if (!m_decoder->Open(m_path))
        return false;
    const OCMovieInfo& info = m_decoder->GetInfo();
    m_rate = info.frameRate > 0.0 ? info.frameRate : OCMovieDecoder::kDefaultFrameRate;
    // The count rounds up so a partial last frame is kept: 1001 ms at 24 frames a second gives
    // 24.024, so 25. The small subtraction stops rounding noise just above 24 from adding a frame.
    if (info.durationMs > 0)
        m_frames = std::max(1, static_cast<int>(std::ceil(info.durationMs * m_rate / 1000.0 - 1e-6)));
    m_encoder = std::make_unique<OCFlvFrameEncoder>();
    return m_encoder->Open(QSize(info.width, info.height));
}

QSize CMovieClipFrames::GetFrameSize() const
{
    if (m_player)
        return m_player->GetFrameSize();
    return m_encoder ? m_encoder->GetFrameSize() : QSize();
}

int CMovieClipFrames::FrameAt(int ms) const
{
    if (!m_player && !m_encoder)
        return -1;
    const int t = CMovieClipDo::LoopTime(std::max(ms, 0), m_duration);
    const int frame = static_cast<int>(std::floor(t * m_rate / 1000.0 + 1e-9));
    // A SWF movie plays round (as on the page); a video past its end holds its last frame.
    if (m_player)
        return frame % m_frames;
    // With 48 frames, frame 50 becomes 47 here but 2 in the SWF branch. Without a known count the
    // number passes unclamped.
    return m_frames > 0 ? std::min(frame, m_frames - 1) : frame;
}

QByteArray CMovieClipFrames::VideoFrame(int frame)
{
    if (!m_decoder || !m_encoder || frame < 0)
        return {};
    // The frame's own start, rounded up to the millisecond that lies inside it.
    const int ms = static_cast<int>(std::ceil(frame * 1000.0 / m_rate));
    // At 24 frames a second frame 1 starts at 41.67 ms, so 42 is asked for; 41 would still lie in
    // frame 0.
    const QImage picture = m_decoder->GrabFrame(ms);
    return picture.isNull() ? QByteArray() : m_encoder->Encode(picture);
}

QImage CMovieClipFrames::Picture(int frame)
{
    if (!m_player || frame < 0)
        return {};
    return m_player->RenderFrame(frame % std::max(m_frames, 1));
}
