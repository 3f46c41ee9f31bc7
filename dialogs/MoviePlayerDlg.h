#pragma once
// CMoviePlayerDlg: a window of its own that plays a movie file with our player, with a bar of buttons to
// rewind, step back, play, stop and step forward. The movie's scripts never run. While it plays, the sounds its
// frames start play with them (decoded on a worker once the window opens; stopping or stepping stops them); this
// build hands them to the audio output of platform/video, which plays nothing without an audio device layer. A
// movie the player cannot read leaves the window saying why, its buttons off. The window deletes itself when it
// is closed; several can be open at once.
#include "platform/gdi/SWFPlayer.h"
#include "platform/ui/Dialog.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class OCMovieSound;
class QTimer;

class CMoviePlayerDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 4565;
    static constexpr int kPictureId = 4566;
    static constexpr int kFrameId = 4567;
    static constexpr int kRewindId = 33437;
    static constexpr int kStepBackId = 33439;
    static constexpr int kPlayId = 33435;
    static constexpr int kStopId = 33436;
    static constexpr int kStepForwardId = 33438;

    // Opens a player window on the movie file; null when the window could not be made.
    static CMoviePlayerDlg* Open(const QString& path, CWnd* parent);
    // The player windows now open, oldest first.
    static const std::vector<CMoviePlayerDlg*>& OpenPlayers();

    // The frame shown (0 first), the frames in all, and whether it is playing.
    int GetCurrentFrame() const { return m_frame; }
    int GetFrameCount() const { return m_player.GetFrameCount(); }
    bool IsPlaying() const;
    bool IsMovieOpen() const { return m_player.IsOpen(); }
    const QImage& GetFrameImage() const { return m_image; }
    // The movie starts sounds, and they are decoded and ready to play.
    bool HasSound() const { return m_sound != nullptr; }
    bool IsSoundReady() const { return m_soundReady; }

    void Rewind();
    void StepBack();
    void Play();
    void Stop();
    void StepForward();
    // Closes the window; it goes once the event that closed it is over.
    void OnCancel() override;

protected:
    explicit CMoviePlayerDlg(const QString& path);
    ~CMoviePlayerDlg() override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void PostNcDestroy() override;

private:
    void ShowFrame(int frame);
    void Layout(const QSize& shown);
    void OpenSound();

    QString m_path;
    CSWFPlayer m_player;
    QString m_error;
    int m_frame = 0;
    QImage m_image;
    QTimer* m_timer = nullptr;
    std::unique_ptr<OCMovieSound> m_sound;
    bool m_soundReady = false;
    // Lets a decoding finished after the window went find it gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
