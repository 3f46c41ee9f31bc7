/*
 * Plays a movie in its own window: a timer advances the frame, ShowFrame renders it into the
 * picture label, and each tick hands the frame to the sound object. OnInitDialog opens the file,
 * wires the buttons, sizes the window and shows the first frame; OpenSound starts the decoding.
 * The objects live on the heap and are tracked in one static list. Closing goes from OnCancel
 * through a posted DestroyWindow to PostNcDestroy, which deletes the object.
 */
#include "dialogs/MoviePlayerDlg.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/SWFSoundTrack.h"
#include "platform/video/MovieSound.h"
#include "platform/ui/WinApp.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr unsigned kCannotPlay = 4576;
constexpr unsigned kFrameOf = 4577;
constexpr unsigned kNotAMovie = 4578;
constexpr unsigned kOtherCompression = 4579;
constexpr unsigned kDamaged = 4580;
constexpr unsigned kTooLarge = 4581;
constexpr unsigned kNoFrames = 4582;
// The button bar under the picture.
constexpr int kBarHeight = 28;
constexpr int kMinimumWidth = 300;

// The list does not own its windows: Open adds a pointer and the destructor takes it out again.
std::vector<CMoviePlayerDlg*>& players()
{
    static std::vector<CMoviePlayerDlg*> open;
    return open;
}

unsigned reasonText(CSWFReader::Error error)
{
    switch (error) {
    case CSWFReader::Error::BadSignature:
        return kNotAMovie;
    case CSWFReader::Error::UnsupportedCompression:
        return kOtherCompression;
    case CSWFReader::Error::TooLarge:
    case CSWFReader::Error::FrameTooLarge:
        return kTooLarge;
    case CSWFReader::Error::NoFrames:
        return kNoFrames;
    // Errors without a text of their own are reported as a damaged file.
    default:
        return kDamaged;
    }
}

// Formats 0 and 3 are both treated as raw samples and differ here only by sample width. Other
// formats become Unknown, and OpenSound still keeps them in its list.
OCSoundSource::Coding codingOf(const SWFSoundData& sound)
{
    switch (sound.format) {
    case 0:
    case 3:
        return sound.sixteenBit ? OCSoundSource::Coding::Pcm16 : OCSoundSource::Coding::Pcm8;
    case 2:
        return OCSoundSource::Coding::Mp3;
    default:
        return OCSoundSource::Coding::Unknown;
    }
}

// The tooltip half of a "status.\ntip" string.
QString tipOf(unsigned id)
{
    const QString text = LoadResString(id);
    const int split = text.indexOf(QLatin1Char('\n'));
    // "Halts the movie.\nStop" gives "Stop"; a text without a line break is used whole.
    return split >= 0 ? text.mid(split + 1) : text;
}
} // namespace

CMoviePlayerDlg::CMoviePlayerDlg(const QString& path) : OCBaseDialog(IDD, nullptr), m_path(path) {}

CMoviePlayerDlg::~CMoviePlayerDlg()
{
    // The worker is joined here, before the window's members go.
    m_sound.reset();
    auto& open = players();
    // When Create failed, the pointer was never added; remove then returns the end and nothing is
    // erased.
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

CMoviePlayerDlg* CMoviePlayerDlg::Open(const QString& path, CWnd* parent)
{
    auto* dialog = new CMoviePlayerDlg(path);
    if (!dialog->Create(IDD, parent)) {
        delete dialog;
        return nullptr;
    }
    players().push_back(dialog);
    return dialog;
}

const std::vector<CMoviePlayerDlg*>& CMoviePlayerDlg::OpenPlayers()
{
    return players();
}

BOOL CMoviePlayerDlg::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    const CSWFReader::Error error = m_player.OpenFile(m_path);
    if (error != CSWFReader::Error::None)
        m_error = LoadResString(kCannotPlay).arg(LoadResString(reasonText(error)));
    m_timer = new QTimer(GetWidget());
    // At 12 frames a second, 1000 / 12 = 83.3 rounds to 83 ms. The lower bound of 1 matters for
    // very high rates, because a QTimer with interval 0 fires as fast as the event loop turns.
    if (m_player.IsOpen())
        m_timer->setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / m_player.GetFrameRate()))));
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
        // Played on from the last frame, the movie starts again, as players loop a movie without scripts.
        ShowFrame(m_frame + 1 < GetFrameCount() ? m_frame + 1 : 0);
        // Each frame shown hands on its own stretch of sound: the sound keeps the frames' step.
        if (m_sound)
            m_sound->PlayFrame(m_frame);
    });
    OpenSound();
    const struct {
        int id;
        unsigned tip;
        void (CMoviePlayerDlg::*action)();
    } buttons[] = {
        {kRewindId, 33240, &CMoviePlayerDlg::Rewind},  {kStepBackId, 33236, &CMoviePlayerDlg::StepBack},
        {kPlayId, 33234, &CMoviePlayerDlg::Play},      {kStopId, 33235, &CMoviePlayerDlg::Stop},
        {kStepForwardId, 33237, &CMoviePlayerDlg::StepForward},
    };
    for (const auto& b : buttons) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(b.id));
        if (!button)
            continue;
        button->setToolTip(tipOf(b.tip));
        button->setEnabled(m_player.IsOpen());
        // In a QDialog, Enter presses an auto-default button; this keeps it from setting off a
        // player button.
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
        // Copied so that the lambda owns the pointer: the array and b are gone by the time of a
        // click.
        const auto action = b.action;
        QObject::connect(button, &QAbstractButton::clicked, button, [this, action] { (this->*action)(); });
    }

    // A movie larger than the main window shows at half, a quarter, ... of its size until it fits.
    QSize shown = m_player.IsOpen() ? m_player.GetFrameSize() : QSize(kMinimumWidth, 120);
    // Without a visible main window the limit is so large that it hardly ever applies.
    QSize room(1 << 20, 1 << 20);
    if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget() && main->GetWidget()->isVisible())
        room = main->GetWidget()->size();
    // With room for 1000 x 700, a 1600 x 1200 movie is halved once to 800 x 600, and 600 + 28 for
    // the button bar fits. The loop also stops when a side is down to 1 pixel, so neither side
    // reaches 0.
    while ((shown.width() > room.width() || shown.height() + kBarHeight > room.height()) && shown.width() > 1 &&
           shown.height() > 1)
        shown = QSize(shown.width() / 2, shown.height() / 2);
    // Must come before ShowFrame, which scales the frame to the label size set here.
    Layout(shown);
    if (m_player.IsOpen())
        ShowFrame(0);
    else if (auto* picture = qobject_cast<QLabel*>(GetDlgItem(kPictureId)))
        picture->setText(m_error);
    return TRUE;
}

void CMoviePlayerDlg::OpenSound()
{
    if (!m_player.IsOpen())
        return;
    const SWFSoundTrack track = m_player.GetSoundTrack();
    if (track.IsEmpty())
        return;
    std::vector<OCSoundSource> sources;
    // Maps the movie's sound ids to positions in sources, which is what the cues passed on refer
    // to: ids 3 and 7 become 0 and 1. Each cue must name a sound of the track, as at() throws for
    // an id that is not in the map.
    std::map<int, int> indexOf;
    for (const auto& [id, sound] : track.sounds) {
        OCSoundSource source;
        source.coding = codingOf(sound);
        source.sampleRate = sound.sampleRate;
        source.channels = sound.stereo ? 2 : 1;
        source.data = sound.data;
        indexOf[id] = static_cast<int>(sources.size());
        sources.push_back(std::move(source));
    }
    std::vector<OCSoundCue> cues;
    for (const SWFSoundCue& cue : track.cues)
        cues.push_back({cue.frame, indexOf.at(cue.soundId), cue.stop, cue.noMultiple, cue.loops});
    m_sound = std::make_unique<OCMovieSound>(std::move(sources), std::move(cues), m_player.GetFrameRate());
    // Told on the worker; the window hears of it on the interface thread, if it is still there.
    std::weak_ptr<int> alive = m_alive;
    // The call is posted to qApp, which does not depend on this window. The weak pointer is tested
    // on the interface thread, where the window is also destroyed, so the object cannot go between
    // the test and the write.
    m_sound->StartDecoding([this, alive] {
        QMetaObject::invokeMethod(
            qApp,
            [this, alive] {
                if (alive.lock())
                    m_soundReady = true;
            },
            Qt::QueuedConnection);
    });
}

void CMoviePlayerDlg::Layout(const QSize& shown)
{
    QWidget* window = GetWidget();
    if (!window)
        return;
    // A narrower movie is centred in the minimum width: 200 pixels wide, it starts at (300 - 200)
    // / 2 = 50.
    const int width = std::max(shown.width(), kMinimumWidth);
    window->setFixedSize(width, shown.height() + kBarHeight);
    if (QWidget* picture = GetDlgItem(kPictureId))
        picture->setGeometry((width - shown.width()) / 2, 0, shown.width(), shown.height());
    int x = 5;
    for (const int id : {kRewindId, kStepBackId, kPlayId, kStopId, kStepForwardId}) {
        if (QWidget* button = GetDlgItem(id)) {
            button->move(x, shown.height() + 3);
            x += button->width() + 2;
        }
    }
    // The frame counter takes the width left over beside the buttons, but at least 40 pixels.
    if (QWidget* frame = GetDlgItem(kFrameId))
        frame->setGeometry(x + 8, shown.height() + 3, std::max(40, width - x - 12), 23);
    if (CWnd* main = AfxGetMainWnd(); main && main->GetWidget() && main->GetWidget()->isVisible())
        window->move(main->GetWidget()->geometry().center() - window->rect().center());
}

void CMoviePlayerDlg::ShowFrame(int frame)
{
    if (!m_player.IsOpen())
        return;
    // Holding the index in range lets StepBack on the first frame and StepForward on the last
    // simply show the same frame again.
    m_frame = std::clamp(frame, 0, GetFrameCount() - 1);
    m_player.RenderFrame(m_frame, m_image);
    if (auto* picture = qobject_cast<QLabel*>(GetDlgItem(kPictureId))) {
        // Drawn over white, as a page shows a movie without a background of its own.
        QImage shown(m_image.size(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        {
            // The inner block ends the painter before the image is turned into a pixmap.
            QPainter painter(&shown);
            painter.drawImage(0, 0, m_image);
        }
        const QSize size = picture->size();
        QPixmap pixmap = QPixmap::fromImage(shown);
        if (size != shown.size() && !size.isEmpty())
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture->setPixmap(pixmap);
    }
    SetDlgItemText(kFrameId, LoadResString(kFrameOf).arg(m_frame + 1).arg(GetFrameCount()));
}

bool CMoviePlayerDlg::IsPlaying() const
{
    return m_timer && m_timer->isActive();
}

void CMoviePlayerDlg::Rewind()
{
    // The timer is left alone, so a playing movie carries on from the start.
    ShowFrame(0);
}

void CMoviePlayerDlg::StepBack()
{
    Stop();
    ShowFrame(m_frame - 1);
}

void CMoviePlayerDlg::Play()
{
    // A single frame has nothing to advance to. A running timer is not started again, since that
    // would restart its interval and hand the current frame's sound on twice.
    if (!m_timer || !m_player.IsOpen() || GetFrameCount() <= 1 || m_timer->isActive())
        return;
    m_timer->start();
    // The frame already on show gets its sound here, because the first tick moves on to the next
    // one.
    if (m_sound)
        m_sound->PlayFrame(m_frame);
}

void CMoviePlayerDlg::Stop()
{
    if (m_timer)
        m_timer->stop();
    if (m_sound)
        m_sound->Stop();
}

void CMoviePlayerDlg::StepForward()
{
    Stop();
    ShowFrame(m_frame + 1);
}

void CMoviePlayerDlg::OnCancel()
{
    Stop();
    // The window goes once the event that closed it is over.
    if (QWidget* window = GetWidget())
        window->hide();
    // DestroyWindow leads to the deletion of this object, so calling it directly would free the
    // object while its own handler is still running.
    QMetaObject::invokeMethod(qApp, [this] { DestroyWindow(); }, Qt::QueuedConnection);
}

void CMoviePlayerDlg::PostNcDestroy()
{
    // Instances must therefore come from new, as in Open; the protected constructor and destructor
    // keep other code from creating them on the stack.
    delete this;
}
