/*
 * Turns the path the user points at into a picture in the pane, after a pause. OnFileNameChange
 * starts a single-shot timer, OnTimer passes on to the subclass through UpdatePreview, and the
 * subclass can fetch a bitmap with GetPreviewBitmap and hand it to ShowPicture. The pane and its
 * label are held through QPointer, which turns null when the window owning them goes, so the
 * methods test them before use. LoadPreviewBitmap needs no pane and works from a path and a size
 * alone.
 */
#include "dialogs/PreviewDlg.h"

#include "exchange/FilterManager.h"
#include "platform/gdi/Filter.h"
#include "platform/gdi/LtBitmap.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

namespace {

// The pane's frame takes two pixels on every side.
constexpr int kPreviewDlgFrame = 2;
// Decoders shrink by halves up to an eighth as they read (a JPEG's own scaling), far faster than reading all.
constexpr int kPreviewDlgMostHalvings = 3;

// How many times the picture can be halved as it is read and still give the whole thumbnail.
int PreviewDlgHalvings(const QSize& picture, const CSize& thumbnail)
{
    // For a thumbnail of 196 by 147, a picture of 800 by 600 gives 2: 400 by 300 and 200 by 150
    // still cover it, 100 by 75 would not. One of 4000 by 3000 stops at the limit of 3.
    int halvings = 0;
    while (halvings < kPreviewDlgMostHalvings && (picture.width() >> (halvings + 1)) >= thumbnail.cx
           && (picture.height() >> (halvings + 1)) >= thumbnail.cy)
        ++halvings;
    return halvings;
}

} // namespace

CPreviewDlg::CPreviewDlg(int kind, quint32 flags, QWidget* parent)
    : CKFileDialog(kind, flags | OFN_FILEMUSTEXIST, parent), m_timer(std::make_unique<QTimer>())
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(kPreviewTimerMs);
    // The timer is also the context object, so the lambda holding this is disconnected when the
    // timer is destroyed with the dialog.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { OnTimer(); });
}

CPreviewDlg::~CPreviewDlg()
{
    // The pane belongs to the chooser's window; one that outlives us must not call back.
    if (m_pane)
        delete m_pane.data();
}

QWidget* CPreviewDlg::CreatePreviewPane(QWidget* parent)
{
    // A second call gives back the pane already made and ignores the new parent.
    if (m_pane)
        return m_pane;
    m_pane = new QStackedWidget(parent);
    m_pane->setObjectName(QStringLiteral("preview"));
    m_pane->setFixedSize(kPaneSize, kPaneSize);
    m_picture = new QLabel(m_pane);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_pane->addWidget(m_picture);
    return m_pane;
}

QSize CPreviewDlg::GetPaneSize() const
{
    if (!m_pane)
        return {};
    // With the fixed pane size of 200 this leaves 196 by 196.
    const QSize inner = m_pane->size() - QSize(2 * kPreviewDlgFrame, 2 * kPreviewDlgFrame);
    return inner.isEmpty() ? QSize() : inner;
}

void CPreviewDlg::AddPaneWindow(QWidget* window)
{
    // Before CreatePreviewPane has run this does nothing; afterwards the stack becomes the
    // window's parent and owner.
    if (m_pane && window)
        m_pane->addWidget(window);
}

void CPreviewDlg::ShowPaneWindow(QWidget* window)
{
    if (m_pane && window)
        m_pane->setCurrentWidget(window);
}

QWidget* CPreviewDlg::GetShownPaneWindow() const
{
    return m_pane ? m_pane->currentWidget() : nullptr;
}

CPtr<OrvexGDI::CLtBitmap> CPreviewDlg::GetCachedPicture() const
{
    return m_cached;
}

bool CPreviewDlg::IsPictureShown() const
{
    return m_picture && m_pane->currentWidget() == m_picture && !m_picture->pixmap().isNull();
}

void CPreviewDlg::OnFileNameChange(const QString& path)
{
    // The same path reported again returns early, so it neither restarts the wait nor reloads the
    // picture.
    const QString old = std::exchange(m_path, path);
    if (m_path == old)
        return;
    // For an existing file the old picture stays up until the timer fires. A folder or an empty
    // path cancels the wait instead.
    if (!m_path.isEmpty() && QFileInfo(m_path).isFile()) {
        m_timer->start();
        return;
    }
    m_timer->stop();
    m_cached = nullptr;
    ShowPicture(nullptr);
}

bool CPreviewDlg::IsPreviewPending() const
{
    return m_timer->isActive();
}

int CPreviewDlg::GetPreviewDelay() const
{
    return m_timer->interval();
}

void CPreviewDlg::OnTimer()
{
    m_timer->stop();
    if (m_path.isEmpty())
        return;
    // A button still held means a drag out of the list: reading the file now would stall it.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        return;
    UpdatePreview();
}

void CPreviewDlg::ShowPicture(const CPtr<OrvexGDI::CLtBitmap>& picture)
{
    // The picture is kept even when there is no label to show it in.
    m_cached = picture;
    if (!m_picture)
        return;
    m_pane->setCurrentWidget(m_picture);
    if (!picture) {
        m_picture->clear();
        return;
    }
    const QImage image = picture->ToImage();
    const QSize room = GetPaneSize();
    // Small pictures are not enlarged: in a room of 196 by 196, 100 by 80 stays as it is, while
    // 400 by 300 becomes 196 by 147.
    const bool fits = image.width() <= room.width() && image.height() <= room.height();
    m_picture->setPixmap(QPixmap::fromImage(
        fits ? image : image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

CPtr<OrvexGDI::CLtBitmap> CPreviewDlg::LoadPreviewBitmap(const QString& path, const QSize& size)
{
    if (size.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray data = file.readAll();
    CVantilFilterManager& filters = GetFilterManager();
    // The header tells the size: a picture too large to open is crossed out here, without a message for
    // every file the user passes over.
    const QSize stored = filters.ReadUprightSize(data);
    // The product is taken in 64 bits, as 50000 by 50000 would already overflow an int.
    if (stored.isEmpty()
        || static_cast<long long>(stored.width()) * stored.height() > CVantilFilterManager::kImageSizeLimit)
        return nullptr;
    const CSize room(size.width(), size.height());
    const int halvings = PreviewDlgHalvings(stored, OrvexGDI::Filter::GetThumbnailSize(CSize(stored.width(), stored.height()), room));
    CPtr<OrvexGDI::CBitmap> loaded = filters.Load(reinterpret_cast<const BYTE*>(data.constData()), data.size(), 24,
                                                  nullptr, true, halvings);
    CPtr<OrvexGDI::CLtBitmap> picture = dynamic_cast<OrvexGDI::CLtBitmap*>(loaded.get());
    if (!picture || !picture->IsValid())
        return nullptr;
    // The size is worked out again from the loaded bitmap, whose dimensions may be smaller than
    // the stored ones after the halvings.
    const CSize thumbnail = OrvexGDI::Filter::GetThumbnailSize(CSize(picture->GetWidth(), picture->GetHeight()), room);
    if (!picture->GenerateThumbnail(thumbnail, false))
        return nullptr;
    return picture;
}

CPtr<OrvexGDI::CLtBitmap> CPreviewDlg::GetPreviewBitmap() const
{
    const QSize size = GetPaneSize();
    if (size.isEmpty())
        return nullptr;
    if (CPtr<OrvexGDI::CLtBitmap> picture = LoadPreviewBitmap(m_path, size))
        return picture;
    return GetNoPreviewBitmap();
}

CPtr<OrvexGDI::CLtBitmap> CPreviewDlg::GetNoPreviewBitmap() const
{
    const QSize size = GetPaneSize();
    if (size.isEmpty())
        return nullptr;
    return OrvexGDI::CLtBitmap::FromImage(MakeNoPreviewPicture(size));
}
