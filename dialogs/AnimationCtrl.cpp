/*
 * Plays frames through a single-shot timer: Play arms it, each timeout runs Step, and scheduleNext
 * arms it again with the milliseconds that Step returns, or ends the play on -1. Stopping only
 * clears a flag and the timer, so the calls that set or show frames stop the play first and then
 * change the current frame directly. Painting reads just the current frame and the rectangle
 * computed by placeFrame.
 */
#include "dialogs/AnimationCtrl.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/ui/Wnd.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kAnimationFrameMs = 1000;

// The lowest byte is red: 0xE1FFFF gives red 255, green 255, blue 225.
QColor animationColourOf(COLORREF colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// A frame with transparency laid onto white, as the preview shows it; an opaque frame as it is.
CPtr<OrvexGDI::CLtBitmap> animationFrameOnWhite(const CPtr<OrvexGDI::CLtBitmap>& frame)
{
    if (!frame)
        return frame;
    const QImage image = frame->ToImage();
    if (!image.hasAlphaChannel())
        return frame;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the image is read below.
    QPainter(&flat).drawImage(0, 0, image);
    return OrvexGDI::CLtBitmap::FromImage(flat);
}

} // namespace

CAnimationCtrl::CAnimationCtrl(QWidget* parent, HWND owner) : QWidget(parent), m_owner(owner)
{
    m_timer = new QTimer(this);
    // Single shot, because each frame has its own time and Step decides whether another follows.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { scheduleNext(Step()); });
}

CAnimationCtrl::~CAnimationCtrl()
{
    Stop();
}

void CAnimationCtrl::SetFrames(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& frames)
{
    Stop();
    m_frames.clear();
    for (const CPtr<OrvexGDI::CLtBitmap>& frame : frames)
        m_frames.push_back(animationFrameOnWhite(frame));
    m_current = m_frames.empty() ? nullptr : m_frames.front();
    placeFrame();
    update();
}

void CAnimationCtrl::SetFramesAndDurations(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& frames,
                                           const std::vector<double>& durations)
{
    // SetFrames leaves the durations alone, so they stay in force for later calls of it too.
    m_durations = durations;
    SetFrames(frames);
}

void CAnimationCtrl::placeFrame()
{
    if (!m_current) {
        m_frameRect = QRect();
        return;
    }
    // One pixel is left free on each side; painting adds it back by moving the rectangle by (1,
    // 1). In a pane of 102 by 82 a frame of 60 by 40 gets the offset (20, 20) and is drawn at (21,
    // 21). A frame larger than the pane gets a negative offset and stays centred, its edges cut
    // off.
    const int width = std::max(0, this->width() - 2);
    const int height = std::max(0, this->height() - 2);
    const int w = m_current->GetWidth();
    const int h = m_current->GetHeight();
    m_frameRect = QRect((width - w) / 2, (height - h) / 2, w, h);
}

void CAnimationCtrl::Play(int loops)
{
    Stop();
    if (m_frames.empty())
        return;
    m_playing = true;
    m_loopsLeft = std::max(0, loops);
    m_playPosition = 0;
    m_framesDrawn = 0;
    // A delay of 0 still goes through the timer, so the first frame is drawn from the event loop
    // and not inside this call.
    scheduleNext(0);
}

bool CAnimationCtrl::Stop()
{
    m_playing = false;
    if (m_timer)
        m_timer->stop();
    return true;
}

void CAnimationCtrl::scheduleNext(int ms)
{
    if (ms < 0 || !m_playing) {
        m_playing = false;
        return;
    }
    m_timer->start(ms);
}

// Play(2) with three frames: the third step lowers the loops left from 2 to 1 and returns a delay,
// and the sixth lowers them to 0, posts the message and returns -1. With 0 loops the count is
// never lowered and the play goes on.
int CAnimationCtrl::Step()
{
    if (!m_playing || m_frames.empty())
        return -1;
    if (m_playPosition >= m_frames.size())
        m_playPosition = 0;
    const size_t shown = m_playPosition;
    m_current = m_frames[shown];
    ++m_framesDrawn;
    // The frame is not placed again here: during a play each one is drawn into the rectangle last
    // computed, and scaled to it if its size differs.
    update(m_frameRect.translated(1, 1));
    // Seconds become whole milliseconds, so 0.04 gives 40.
    const int ms = shown < m_durations.size() ? int(std::lround(m_durations[shown] * 1000.0)) : kAnimationFrameMs;
    ++m_playPosition;
    if (m_playPosition < m_frames.size())
        return ms;
    // The end of a pass: a play without limit goes round again; a limited one ends after its last pass.
    m_playPosition = 0;
    if (m_loopsLeft == 0)
        return ms;
    if (--m_loopsLeft > 0)
        return ms;
    m_playing = false;
    // Posted, not sent, so the owner handles it after this step has returned, when IsPlaying is
    // already false.
    if (m_owner)
        ::PostMessage(m_owner, kPlayEndedMessage, 0, 0);
    return -1;
}

CPtr<OrvexGDI::CLtBitmap> CAnimationCtrl::GetCurrentFrame() const
{
    return m_current;
}

bool CAnimationCtrl::ShowFrame(int index)
{
    Stop();
    if (m_frames.empty())
        return false;
    // Out-of-range numbers go to the nearest end: with five frames, 9 shows frame 4 and -3 shows
    // frame 0. This index serves browsing; the player keeps its own position.
    m_index = std::clamp(index, 0, int(m_frames.size()) - 1);
    m_current = m_frames[size_t(m_index)];
    placeFrame();
    update();
    return true;
}

bool CAnimationCtrl::PreviousFrame()
{
    Stop();
    if (m_frames.empty())
        return false;
    // Wraps from the first frame to the last; NextFrame wraps the other way.
    m_index = m_index < 1 ? int(m_frames.size()) - 1 : m_index - 1;
    return ShowFrame(m_index);
}

bool CAnimationCtrl::NextFrame()
{
    Stop();
    if (m_frames.empty())
        return false;
    m_index = m_index < int(m_frames.size()) - 1 ? m_index + 1 : 0;
    return ShowFrame(m_index);
}

COLORREF CAnimationCtrl::SetBackgroundColour(COLORREF colour)
{
    const COLORREF old = m_background;
    m_background = colour;
    update();
    return old;
}

void CAnimationCtrl::FillBackground()
{
    update();
}

void CAnimationCtrl::resizeEvent(QResizeEvent*)
{
    placeFrame();
}

void CAnimationCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), animationColourOf(m_background));
    if (m_current && !m_frameRect.isEmpty())
        painter.drawImage(m_frameRect.translated(1, 1), m_current->ToImage());
}
