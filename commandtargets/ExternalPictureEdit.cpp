/*
 * Runs one editing session for a photo: Start writes the PNG, sets up the watch and calls the
 * opener. File events restart a short timer, and when it runs out the file is read back and
 * swapped into the object inside one document edit. The watcher, the timer and the receiver object
 * work together across threads, so the order in which they are set up and torn down matters.
 */
#include "commandtargets/ExternalPictureEdit.h"

#include "controls/DesktopOpen.h"
#include "document/ResourceManager.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCFileSystemWatcher.h"
#include "platform/common/OCPrivateFolders.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"
#include "view/UndoEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>

namespace {

constexpr unsigned kEditPictureText = 597;
// An editor writes a file in several goes: it is taken once it has been still this long.
constexpr int kSettleMs = 300;

CExternalPictureEdit::Opener& openerSlot()
{
    static CExternalPictureEdit::Opener opener = [](const QString& path) { return OpenOnDesktop(path); };
    return opener;
}

} // namespace

CExternalPictureEdit::Opener CExternalPictureEdit::SetOpener(Opener opener)
{
    // The opener replaced is handed back, so a caller that puts in its own can restore it
    // afterwards.
    return std::exchange(openerSlot(), std::move(opener));
}

CExternalPictureEdit::CExternalPictureEdit(CVantilDoc& document, const CPtr<CNewBitmapDo>& picture)
    : m_document(&document), m_picture(picture), m_receiver(std::make_unique<QObject>())
{
}

CExternalPictureEdit::~CExternalPictureEdit()
{
    // The watcher stops first because its handler holds bare pointers to the receiver and the
    // timer. Deleting the receiver then drops posts still queued for it and deletes the timer, its
    // child. The folder goes last, when nothing watches it.
    if (m_watcher)
        m_watcher->Stop();
    m_receiver.reset();
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

std::unique_ptr<CExternalPictureEdit> CExternalPictureEdit::Start(CVantilDoc& document,
                                                                  const CPtr<CNewBitmapDo>& picture)
{
    if (!picture || !picture->GetBitmapResource())
        return nullptr;
    // From here on a failure only has to drop the session: its destructor stops the watch and
    // removes whatever was already written.
    std::unique_ptr<CExternalPictureEdit> edit(new CExternalPictureEdit(document, picture));
    if (!edit->writeAndWatch() || !openerSlot() || !openerSlot()(edit->m_file))
        return nullptr;
    return edit;
}

bool CExternalPictureEdit::writeAndWatch()
{
    const CPtr<OrvexGDI::BitmapResource> resource = m_picture->GetBitmapResource();
    // The whole picture goes out, not the reduced copy held for the screen.
    if (resource->GetSubSamplingIndex() != 0)
        resource->SetSubSamplingIndex(0);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = resource->GetLtBitmap();
    if (!bitmap)
        return false;
    QTemporaryDir folder(OCPrivateFolders::Instance() + QStringLiteral("edit-XXXXXX"));
    if (!folder.isValid())
        return false;
    // The QTemporaryDir is a local and would delete the folder on return. With that off, the
    // session owns the folder, and m_folder is set before the PNG is saved so that a failed save
    // is cleaned up too.
    folder.setAutoRemove(false);
    m_folder = folder.path();
    m_file = QDir(m_folder).filePath(QStringLiteral("picture.png"));
    if (!bitmap->ToImage().save(m_file, "PNG"))
        return false;

    m_settle = new QTimer(m_receiver.get());
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    QObject::connect(m_settle, &QTimer::timeout, m_receiver.get(), [this] { onFileChanged(); });
    m_watcher = std::make_unique<OCFileSystemWatcher>(m_folder, false);
    QObject* receiver = m_receiver.get();
    QTimer* settle = m_settle;
    const QString name = QFileInfo(m_file).fileName();
    // The handler captures no session pointer. It starts the timer through a queued call because a
    // QTimer must be started in its own thread. Removal and the old name of a rename are passed
    // over, since no file to read stands behind them.
    m_watcher->SetHandler([receiver, settle, name](const OCFileSystemWatcher::Event& event) {
        if (QFileInfo(event.path).fileName() != name || event.action == OCFileSystemWatcher::Removed ||
            event.action == OCFileSystemWatcher::RenamedOldName)
            return;
        // Each change starts the wait again.
        QMetaObject::invokeMethod(receiver, [settle] { settle->start(); }, Qt::QueuedConnection);
    });
    return m_watcher->Start();
}

bool CExternalPictureEdit::IsAlive() const
{
    const CSpread* spread = m_picture ? m_picture->GetSpread() : nullptr;
    return spread && m_document->GetSpreadIndex(spread) >= 0;
}

void CExternalPictureEdit::onFileChanged()
{
    if (TakePicture())
        ++m_taken;
}

bool CExternalPictureEdit::TakePicture()
{
    if (!IsAlive())
        return false;
    const QFileInfo info(m_file);
    if (!info.isFile() || info.isSymLink())
        return false;
    const CPtr<OrvexGDI::BitmapResource> current = m_picture->GetBitmapResource();
    const CPtr<OrvexGDI::BitmapResource> edited = MakePtr<OrvexGDI::BitmapResource>();
    if (!current || !edited->EmbedFile(m_file))
        return false;
    const CSize before = current->GetOriginalSize();
    const CSize after = edited->GetOriginalSize();
    if (before.cx <= 0 || before.cy <= 0 || after.cx <= 0 || after.cy <= 0)
        return false;
    // Original sizes are compared, so the factors are pure pixel ratios: a 400 x 300 photo that
    // comes back as 800 x 300 gives sx 2 and sy 1, and the object becomes twice as wide at the
    // same height.
    const double sx = double(after.cx) / before.cx;
    const double sy = double(after.cy) / before.cy;
    const O2DLtGeneral local = m_picture->GetLocalTransform();
    const std::optional<O2DLtGeneral> inverse = local.GetInverse();
    if (!OC_VERIFY(inverse))
        return false;
    // The scale happens in the picture's own frame, about its top-left corner, so that a turned picture grows
    // along its own sides.
    CPoint corner = m_picture->GetBounds().TopLeft();
    inverse->ApplyTo(corner);
    // The steps apply in the order they are added: back to the untransformed frame, scale about
    // the corner, then the picture's own transform again. With equal sizes the scale is 1 and the
    // three cancel out.
    O2DLtGeneral correction = *inverse;
    correction += O2DLtGeneral(corner, O2DLtGeneral(sx, 0, 0, 0, sy, 0));
    correction += local;

    const CSpread* spread = m_picture->GetSpread();
    const int spreadIndex = m_document->GetSpreadIndex(spread);
    if (CResourceManager* manager = m_document->GetResourceManager())
        manager->Add(CPtr<OrvexGDI::DocResource>(edited.get()));
    const CPtr<CBaseDo> object(m_picture.get());
    return m_document->DoEdit(
        [&]() -> std::unique_ptr<CUndoEvent> {
            auto event = std::make_unique<CUndoEdit>(m_document, spreadIndex);
            // The object is recorded before its resource and transform change, so that undo holds
            // the old state of both.
            event->RecordObject(object);
            m_picture->SetResource(CPtr<OrvexGDI::DocResource>(edited.get()), false);
            m_picture->Transform(correction);
            return event;
        },
        LoadResString(kEditPictureText));
}
