#pragma once
// CAnimationCtrl: a pane that plays a list of pictures, each for its own time, centred on a background colour.
// The player runs on the user-interface thread from a timer, so that Stop never waits. A limited play posts
// message 32769 to its owner window as its last frame is drawn; a play without limit starts again at the first
// frame.
#include "platform/kernel/Ptr.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <QRect>
#include <QWidget>

#include <vector>

class QTimer;
namespace OrvexGDI {
class CLtBitmap;
}

class CAnimationCtrl : public QWidget {
public:
    static constexpr UINT kPlayEndedMessage = 32769;

    // owner receives the end message (null: none).
    explicit CAnimationCtrl(QWidget* parent = nullptr, HWND owner = nullptr);
    ~CAnimationCtrl() override;

    // Frames (at least one): pictures with transparency are laid onto white; the first is shown.
    void SetFrames(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& frames);
    // Seconds per frame, by position; frames past the list show for a second.
    void SetFramesAndDurations(const std::vector<CPtr<OrvexGDI::CLtBitmap>>& frames, const std::vector<double>& durations);

    // Play: loops passes over the frames, 0 for no end.
    void Play(int loops);
    bool Stop();
    bool IsPlaying() const { return m_playing; }
    // Show one frame (stopping the play); false without frames.
    bool ShowFrame(int index);
    bool PreviousFrame();
    bool NextFrame();
    CPtr<OrvexGDI::CLtBitmap> GetCurrentFrame() const;
    int GetCurrentIndex() const { return m_index; }

    // The colour behind the frames (0x00BBGGRR); the old one comes back.
    COLORREF SetBackgroundColour(COLORREF colour);
    void FillBackground();
    // Where frames are drawn, centred in the pane.
    QRect GetFrameRect() const { return m_frameRect; }

    // One step of the player: draws the frame at the play position and moves on. The milliseconds until the next
    // step, or -1 when the play has ended. The timer calls it; tests call it in its place.
    int Step();
    // Frames drawn by the player since the last Play.
    int GetFramesDrawn() const { return m_framesDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFrame();
    void scheduleNext(int ms);

    std::vector<CPtr<OrvexGDI::CLtBitmap>> m_frames;
    std::vector<double> m_durations;
    CPtr<OrvexGDI::CLtBitmap> m_current;
    HWND m_owner;
    int m_index = 0;
    size_t m_playPosition = 0;
    int m_loopsLeft = 0;
    bool m_playing = false;
    int m_framesDrawn = 0;
    QRect m_frameRect;
    COLORREF m_background = 0xE1FFFF;   // a pale tooltip yellow
    QTimer* m_timer = nullptr;   // child of the pane
};
