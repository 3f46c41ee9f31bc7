/*
 * Places a movie as a shape on an animation frame and keeps one decoded picture of it for drawing.
 * Setting or reloading the file records its kind, length and size, then asks a two-thread pool for
 * a picture. Each draw recomputes the clip's time from the durations of the frames before it, and
 * a changed time asks for another picture. Jobs and clip meet only in a shared, mutex-guarded
 * PictureState, so a job can outlast its clip. A finished job queues a redraw broadcast on the
 * application's thread, and the next draw finds the new picture.
 */
#include "animation/MovieClipDo.h"

#include "animation/MovieClipFrames.h"
#include "attributes/QuickShapeInfo.h"
#include "document/BroadcastCodes.h"
#include "document/DocumentExternalFileTable.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MotionRC.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFReader.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/video/MovieDecoder.h"
#include "render/ViewRedrawHint.h"

#include <QCoreApplication>

#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

OC_IMPLEMENT_DYNCREATE(CMovieClipDo, "CMovieClipDo")

namespace {

constexpr unsigned kMovieClipTypeName = 284;   // "Movie Clip"
// The placeholder of a SWF clip fits this box.
constexpr int kPlaceholderWidth = 320;
constexpr int kPlaceholderHeight = 240;

// The clips' decoding runs on its own small pool, away from the drawing threads and the interface.
QThreadPool& MovieClipPool()
{
    // The pool is created on first use and never deleted, so no static destructor waits for a
    // running decode when the program ends. With two threads, further requests queue in the pool.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

// Runs on a pool thread, which is why it paints into a QImage and not a QPixmap.
QImage SwfPlaceholder(const QString& name, QSize size)
{
    if (size.isEmpty())
        size = QSize(kPlaceholderWidth, kPlaceholderHeight);
    // Keeps the movie's proportions: 640 x 240 becomes 320 x 120. A very flat movie such as 1000 x
    // 10 would shrink to 320 x 3, so the next line raises each side to at least 16.
    size.scale(QSize(kPlaceholderWidth, kPlaceholderHeight), Qt::KeepAspectRatio);
    QImage image(size.expandedTo(QSize(16, 16)), QImage::Format_ARGB32);
    image.fill(QColor(245, 245, 245));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(96, 96, 96), 3));
    // The pen is 3 wide and centred on the rectangle's edge; this inset keeps the whole frame line
    // inside the image.
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    painter.setPen(QColor(48, 48, 48));
    painter.drawText(image.rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, name);
    return image;
}

} // namespace

// Held by shared_ptr from the clip and from each decoding job. The lock guards all the other
// fields. pending counts jobs that are queued or running, stale ones included; generation numbers
// the requests, so that only the newest may store its picture. pictureTime is -1 whenever picture
// is null.
struct CMovieClipDo::PictureState {
    mutable std::mutex lock;
    mutable std::condition_variable idle;
    CPtr<OrvexGDI::CLtBitmap> picture;
    int pictureTime = -1;
    int pending = 0;
    quint64 generation = 0;
    CMovieClipDo* owner = nullptr;   // null once the clip is gone
};

CMovieClipDo::CMovieClipDo() : m_state(std::make_shared<PictureState>())
{
    m_state->owner = this;
    ResetHandles(-1);
}

CMovieClipDo::~CMovieClipDo()
{
    // Taking the lock makes the destructor wait while a queued redraw reads the document through
    // owner; later redraws find null and do nothing.
    const std::lock_guard<std::mutex> lock(m_state->lock);
    m_state->owner = nullptr;
}

int CMovieClipDo::KindOfFile(const QString& path)
{
    // Only the part after the last dot counts. An empty path gives KindVideo, not KindNone, so
    // code that needs a file has to test the path as well.
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == QLatin1String("SWF"))
        return KindSwf;
    if (ext == QLatin1String("FLV"))
        return KindFlv;
    return KindVideo;
}

int CMovieClipDo::LoopTime(int t, int duration)
{
    // With a duration of 1000, t = 1000 stays 1000, 2500 gives 500 and 2000 gives 1000 rather than
    // 0. The duration test also keeps the remainder below from dividing by zero.
    if (duration <= 0 || t <= duration)
        return t;
    const int rest = t % duration;
    // t equal to a whole number of lengths shows the movie's last moment, as t equal to the length does.
    return rest == 0 ? duration : rest;
}

void CMovieClipDo::SetMovieClipFile(const CDocumentExternalFile& file, int durationMs)
{
    m_file = file;
    // The kind is that of the file the clip plays: a converted video is FLV.
    m_kind = KindOfFile(file.GetPath().Get());
    m_duration = std::max(durationMs, 0);
    if (CDocumentExternalFileTable* table = m_file.GetTable())
        table->Register(m_file);
    // Must come before RefreshThumbnail, which copies the movie size and makes no picture for a
    // SWF clip whose size is empty.
    readMovieFigures();
    RefreshThumbnail();
}

void CMovieClipDo::readMovieFigures()
{
    // Cleared first, so that a file that can't be read or is refused leaves zeros and an empty
    // size, not the figures of the previous file.
    m_swfFrames = 0;
    m_swfRate = 0.0;
    m_movieSize = QSize();
    const QString path = m_file.GetPath().Get();
    if (path.isEmpty())
        return;
    if (m_kind == KindSwf) {
        // Read, never played: the reader checks signature, tags and size; nothing in the movie is run.
        SWFMovie movie;
        if (CSWFReader::ReadFile(path, movie) != CSWFReader::Error::None)
            return;
        if (movie.Width() <= 0 || movie.Height() <= 0 || movie.Width() > kMaxSwfSide || movie.Height() > kMaxSwfSide)
            return;
        m_movieSize = QSize(movie.Width(), movie.Height());
        m_swfFrames = movie.frameCount;
        // A movie that states no positive rate gets the decoder's default, the same fallback the
        // picture job uses when it turns time into a frame.
        m_swfRate = movie.frameRate > 0.0 ? movie.frameRate : OCMovieDecoder::kDefaultFrameRate;
        return;
    }
    OCMovieInfo info;
    if (OCMovieDecoder::ReadInfo(path, info))
        m_movieSize = QSize(info.width, info.height);
}

void CMovieClipDo::RepointFile(const QString& path)
{
    // The clip keeps drawing from its copy; only the file it stands for has a new name.
    m_file.SetSourceFile(OCFileName(path));
    if (CDocumentExternalFileTable* table = m_file.GetTable())
        table->Register(m_file);
}

bool CMovieClipDo::ReloadFile()
{
    const QString source = m_file.GetSourceFile().Get();
    if (source.isEmpty() || !QFileInfo::exists(source))
        return false;
    // The fresh copy goes to a new temporary name, and the clip switches to it only once the copy
    // is complete; a failed copy leaves the present working file in use.
    const QString copy = OCFileName::GetNewTempFileName(QFileInfo(source).suffix());
    if (copy.isEmpty())
        return false;
    // QFile::copy refuses to overwrite, so anything already at the temporary name has to go first.
    QFile::remove(copy);
    if (!QFile::copy(source, copy)) {
        QFile::remove(copy);
        return false;
    }
    m_file.SetWorkingFile(OCFileName(copy), m_file.GetTable());
    // A video's length may have changed with its contents; if it can't be read, the old duration
    // stays. A SWF clip's duration is left alone here.
    if (m_kind != KindSwf) {
        OCMovieInfo info;
        if (OCMovieDecoder::ReadInfo(copy, info))
            m_duration = info.durationMs;
    }
    readMovieFigures();
    RefreshThumbnail();
    return true;
}

void CMovieClipDo::SetFrameRect(const CRect& rect, const O2DLtGeneral& extra)
{
    FitShapeToRect(rect, extra);
    InvalidateCachedGeometry();
    GeometryChanged();
}

void CMovieClipDo::FitToRect(const CRect& rect) { SetFrameRect(rect, O2DLtGeneral()); }

// Each side is handled on its own, with left and top fixed: a fit of 150 x 900 becomes 600 x 900.
void CMovieClipDo::HoldTransformedFit(CRect& fit) const
{
    constexpr int kMinSide = 600;
    if (std::abs(fit.Width()) < kMinSide)
        fit.right = fit.left + kMinSide;
    if (std::abs(fit.Height()) < kMinSide)
        fit.bottom = fit.top + kMinSide;
}


int CMovieClipDo::ComputeTimePosition() const
{
    const CVantilDoc* document = GetDocument();
    const CSpread* spread = GetSpread();
    if (!document || !spread)
        return 0;
    int first = 0;
    // With a run, time counts from the run's first frame; without one, first stays 0 and time
    // counts from the start of the animation.
    if (const CPtr<CAnimationRun> run = GetAnimationRun()) {
        int last = 0;
        if (!run->GetFrameRange(first, last))
            return -1;
    }
    const int own = document->GetSpreadIndex(spread);
    qint64 sum = 0;
    // Adds the frames before the clip's own. In a run starting at frame 2, a clip on frame 5 sums
    // frames 2, 3 and 4: at 100 ms each, that is 300. On the run's first frame the sum is 0.
    // Negative durations count as 0.
    for (int frame = std::max(first, 0); frame < own; ++frame) {
        const CPtr<CSpread> each = document->GetSpread(frame);
        if (each)
            sum += std::max(each->GetDuration(), 0);
    }
    // The sum is kept in 64 bits and capped, so a very long animation can't wrap to a negative
    // time, which callers would take for "no frame".
    return static_cast<int>(std::min<qint64>(sum, INT32_MAX));
}

void CMovieClipDo::UpdateTimePosition()
{
    const int t = ComputeTimePosition();
    // A run without frames leaves the stored position and the picture as they were.
    if (t < 0)
        return;
    // Whichever thread sees the change first asks for the picture; the others find it stored.
    if (m_timePosition.exchange(t) != t)
        RefreshThumbnail();
}

void CMovieClipDo::RefreshThumbnail()
{
    // Everything the job needs is copied into locals here, because the job must not touch the
    // clip, which may be gone by the time it runs.
    const QString path = m_file.GetPath().Get();
    const int position = m_timePosition.load();
    const int t = LoopTime(position < 0 ? 0 : position, m_duration);
    const int kind = m_kind;
    const QSize size = m_movieSize;
    const QString name = QFileInfo(m_file.GetSourceFile().Get().isEmpty() ? path : m_file.GetSourceFile().Get())
                             .fileName();
    quint64 generation = 0;
    {
        const std::lock_guard<std::mutex> lock(m_state->lock);
        // Raised even when no picture is going to be made, so a job still decoding for the old
        // file can't put its picture back after the state was cleared.
        generation = ++m_state->generation;
        if (kind == KindNone || path.isEmpty() || (kind == KindSwf && size.isEmpty())) {
            m_state->picture = nullptr;
            m_state->pictureTime = -1;
            return;
        }
        // Counted under the lock before the job is queued, so WaitForPicture called right
        // afterwards already sees it. Each job takes its count off again, whether or not its
        // picture was used.
        ++m_state->pending;
    }
    std::shared_ptr<PictureState> state = m_state;
    MovieClipPool().start([state, path, t, kind, size, name, generation] {
        QImage image;
        if (kind == KindSwf) {
            // Our player draws the movie's frame at the clip's time; scripts never run. A movie it cannot draw
            // shows the framed placeholder.
            OrvexGDI::CSWFPlayer player;
            // The frame count test also guards the remainder below. At t = 1500 and 12 frames a
            // second the frame is 18; in a movie of 10 frames that wraps to 8. This wrap is what
            // loops a SWF clip whose duration is 0, since LoopTime then returns t unchanged.
            if (player.OpenFile(path) == CSWFReader::Error::None && player.GetFrameCount() > 0) {
                const double rate = player.GetFrameRate() > 0.0 ? player.GetFrameRate() : OCMovieDecoder::kDefaultFrameRate;
                const int frame = int(std::floor(double(t) * rate / 1000.0)) % player.GetFrameCount();
                image = player.RenderFrame(frame);
            }
            if (image.isNull())
                image = SwfPlaceholder(name, size);
        } else {
            OCMovieDecoder decoder;
            if (decoder.Open(path))
                image = decoder.GrabFrame(t);
        }
        const CPtr<OrvexGDI::CLtBitmap> bitmap = image.isNull() ? nullptr : OrvexGDI::CLtBitmap::FromImage(image);
        bool current = false;
        {
            const std::lock_guard<std::mutex> lock(state->lock);
            // Jobs may finish out of order on two threads; one overtaken by a newer request drops
            // its result and asks for no redraw. A failed decode of the newest request does clear
            // the picture.
            current = generation == state->generation;
            if (current) {
                state->picture = bitmap;
                state->pictureTime = bitmap ? t : -1;
            }
            --state->pending;
        }
        state->idle.notify_all();
        QCoreApplication* app = QCoreApplication::instance();
        if (!current || !app)
            return;
        QMetaObject::invokeMethod(
            app,
            [state] {
                // The clip may be let go on a drawing thread: its document is read while its destructor waits.
                CVantilDoc* document = nullptr;
                {
                    // The lock is released before the broadcast: a redraw that reaches GetPicture
                    // takes the same mutex, which is not recursive.
                    const std::lock_guard<std::mutex> lock(state->lock);
                    document = state->owner ? state->owner->GetDocument() : nullptr;
                }
                if (!document)
                    return;
                CViewRedrawHint redraw(CViewRedrawHint::kRedrawWaiting);
                document->BroadcastHint(Broadcast::Redraw, &redraw);
            },
            Qt::QueuedConnection);
    });
}

CPtr<OrvexGDI::CLtBitmap> CMovieClipDo::GetPicture() const
{
    const std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->picture;
}

int CMovieClipDo::GetPictureTime() const
{
    const std::lock_guard<std::mutex> lock(m_state->lock);
    return m_state->pictureTime;
}

void CMovieClipDo::WaitForPicture() const
{
    std::unique_lock<std::mutex> lock(m_state->lock);
    // Waits for all of this clip's jobs, not just the newest, and returns at once when there are
    // none. Jobs only queue their redraw and never wait for the interface thread, so that thread
    // may wait here too.
    m_state->idle.wait(lock, [this] { return m_state->pending == 0; });
}

QString CMovieClipDo::GetTypeName() const { return LoadResString(kMovieClipTypeName); }

QString CMovieClipDo::GetSelectToolClass() const { return QStringLiteral("CSelectMt"); }

void CMovieClipDo::GetContextCommands(std::vector<int>&) const {}

void CMovieClipDo::CopyFrom(CBaseDo* other)
{
    if (other == this || !other)
        return;
    // The shape part is copied from any object; the movie part below only when the source is a
    // clip.
    CQShapeDo::CopyFrom(other);
    auto* source = dynamic_cast<CMovieClipDo*>(other);
    if (!source)
        return;
    m_file = source->m_file;
    m_path = source->m_path;
    m_kind = source->m_kind;
    m_duration = source->m_duration;
    m_swfFrames = source->m_swfFrames;
    m_swfRate = source->m_swfRate;
    m_movieSize = source->m_movieSize;
    m_timePosition.store(source->m_timePosition.load());
    CPtr<OrvexGDI::CLtBitmap> picture;
    int pictureTime = -1;
    {
        // The two clips' locks are held one after the other, never together, so clips copying from
        // each other on two threads can't deadlock. The copy keeps its own PictureState and owner.
        const std::lock_guard<std::mutex> lock(source->m_state->lock);
        picture = source->m_state->picture;
        pictureTime = source->m_state->pictureTime;
    }
    const std::lock_guard<std::mutex> lock(m_state->lock);
    // Since the time position was copied too, the copy can draw this picture at once and needs no
    // decode until its time changes.
    m_state->picture = picture;
    m_state->pictureTime = pictureTime;
}

CRect CMovieClipDo::pictureRect()
{
    CRect fit = GetShapeInfo().GetFitRect();
    fit.NormalizeRect();
    return fit;
}

void CMovieClipDo::DrawContent(CRenderContextStack* stack)
{
    if (!stack || !IsVisibleIn(stack))
        return;
    // Motion output embeds the movie itself in the clip's frame: nothing is drawn.
    if (auto* motion = dynamic_cast<OrvexGDI::CMotionRC*>(stack)) {
        // A copy drawn away from its frame has no spread, and ComputeTimePosition would give 0 for
        // it; the position set with StoreTimePosition is used instead.
        const int t = GetSpread() ? ComputeTimePosition() : GetTimePosition();
        auto frames = std::make_shared<CMovieClipFrames>(m_file.GetPath().Get(), m_kind, m_duration);
        if (t < 0 || !frames->Open())
            return;
        CRect box = pictureRect();
        GetLocalTransform().ApplyToMaxRect(box);
        box.NormalizeRect();
        motion->EmbedClip(box, std::move(frames), t);
        return;
    }
    // Asks for a new picture if the time changed but doesn't wait for it: this draw shows the last
    // finished one, and the job's redraw brings the new one.
    UpdateTimePosition();
    if (ComputeTimePosition() < 0)
        return;
    const CPtr<OrvexGDI::CLtBitmap> picture = GetPicture();
    if (!picture)
        return;
    stack->PushWorldTransform(GetLocalTransform());
    stack->DrawBitmap(picture.get(), pictureRect());
    stack->PopWorldTransform();
}

void CMovieClipDo::RenderContent(RenderTargetContext* context)
{
    if (!context || !context->GetRenderTarget())
        return;
    UpdateTimePosition();
    if (ComputeTimePosition() < 0)
        return;
    const CPtr<OrvexGDI::CLtBitmap> picture = GetPicture();
    if (!picture)
        return;
    // No transform is pushed on this path, so the clip's transform is applied to the rectangle
    // itself.
    CRect box = pictureRect();
    GetLocalTransform().ApplyToMaxRect(box);
    box.NormalizeRect();
    context->GetRenderTarget()->DrawBitmap(picture.get(), box, nullptr, nullptr, 16);
}

bool CMovieClipDo::GetProperties(IClassProperty* node)
{
    if (!CQShapeDo::GetProperties(node))
        return false;
    // A clip that has neither a source file nor a working name gets no "Resource" child.
    if (!m_file.GetSourceFile().Get().isEmpty() || !m_file.GetWorkingName().isEmpty())
        m_file.GetProperties(node->PutChild("Resource"));
    if (node->WritesDefaults() || !m_path.isEmpty())
        node->PutValue("Path", CVariant(m_path));
    return true;
}

bool CMovieClipDo::SetProperties(IClassProperty* node)
{
    if (!CQShapeDo::SetProperties(node))
        return false;
    CDocumentExternalFile file;
    if (IClassProperty* resource = node->GetChild("Resource"))
        file.SetProperties(resource);
    CVariant value;
    if (node->GetValue("Path", value))
        m_path = value.ToString();
    int duration = 0;
    // A SWF clip keeps a duration of 0 and loops by its frame count instead. An unreadable video
    // also gets 0 and then never loops.
    if (KindOfFile(file.GetPath().Get()) != KindSwf) {
        OCMovieInfo info;
        if (OCMovieDecoder::ReadInfo(file.GetPath().Get(), info))
            duration = info.durationMs;
    }
    // Going through SetMovieClipFile registers the file, sets the kind and requests the picture,
    // just as for a newly placed clip. Without a "Resource" child the file is empty and the clip
    // ends up with no picture.
    SetMovieClipFile(file, duration);
    InvalidateCachedGeometry();
    return true;
}
