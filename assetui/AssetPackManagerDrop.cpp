// Picture files dropped onto the Bravane Creator become items of the kind shown: embellishments and materials as
// they are, backgrounds fitted to or covering 12 inches, frames through the frame maker, letters with their
// character. A cancelled question drops the whole drop.
#include "assetui/AssetPackManagerDialog.h"

#include "assets/AssetBackground.h"
#include "assets/AssetFrame.h"
#include "assets/AssetLetter.h"
#include "assets/AssetPack.h"
#include "assetui/ImportAssetThread.h"
#include "exchange/DroppedFiles.h"
#include "exchange/FilterManager.h"
#include "objects/BaseDo.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace {


// The kinds a dropped picture can become.
bool dropTakesPictures(int type) { return type >= int(AssetType::Scrap) && type <= int(AssetType::Letter); }

// Installed on the dialog's window to turn drag events into calls on the dialog. Whether the drag
// can be taken is worked out once, on entry, and kept in m_accepts, because the drag-move events
// that follow come in large numbers and the answer needs the dropped paths checked against the
// import filters.
class CreatorDropFilter : public QObject {
public:
    explicit CreatorDropFilter(CAssetPackManagerDialog& owner, QObject* parent) : QObject(parent), m_owner(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (event->type() == QEvent::DragEnter)
                m_accepts = m_owner.AcceptsDrop(drag->mimeData());
            // Returning false passes the event on to the window unaccepted; returning true ends
            // its handling here.
            if (!m_accepts)
                return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // OnDrop asks AcceptsDrop again itself, so the answer kept from the entry is only an
            // early way out. A cancelled question also ends here, with the drop left unaccepted.
            if (!m_accepts || !m_owner.OnDrop(drop->mimeData()))
                return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    CAssetPackManagerDialog& m_owner;
    bool m_accepts = false;
};

} // namespace

void CAssetPackManagerDialog::InstallDropTarget()
{
    QDialog* window = GetDialogWindow();
    if (!window)
        return;
    window->setAcceptDrops(true);
    // The window is the filter's parent and deletes it. The filter holds a reference to this
    // dialog, so the dialog must live as long as the window can still receive drag events.
    window->installEventFilter(new CreatorDropFilter(*this, window));
}

bool CAssetPackManagerDialog::AcceptsDrop(const QMimeData* data) const
{
    if (!IsCreator() || !DocumentPack() || !dropTakesPictures(GetCurrentAssetType()))
        return false;
    const CVantilFilterManager& filters = GetFilterManager();
    const std::vector<QString> files = GetDroppedFilePaths(data, false);
    // One readable file is enough: with a picture and a text file no filter reads, the drag is
    // accepted and OnDrop later skips the text file.
    return std::any_of(files.begin(), files.end(), [&filters](const QString& path) { return filters.CanImport(path); });
}

bool CAssetPackManagerDialog::OnDrop(const QMimeData* data)
{
    AssetPack* pack = DocumentPack();
    const int type = GetCurrentAssetType();
    if (!AcceptsDrop(data) || !pack)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::unique_ptr<void, void (*)(void*)> restore(nullptr, [](void*) { QApplication::restoreOverrideCursor(); });
    const CVantilFilterManager& filters = GetFilterManager();
    std::vector<CPtr<CAsset>> made;
    for (const QString& path : GetDroppedFilePaths(data, false)) {
        if (!filters.CanImport(path))
            continue;
        const CPtr<CAsset> asset = ImportAssetThread::ImportFile(path, type);
        if (!asset)
            continue;
        // Items gather in made and reach the pack only after the loop, so a cancel at the third of
        // five files leaves the pack without the first two as well.
        if (!PrepareDroppedItem(*asset))
            return false;
        made.push_back(asset);
    }
    if (made.empty())
        return false;
    {
        // The block ends the lock before Refresh and PackEdited run, so neither is called with the
        // pack still locked by this method.
        const AssetPackLock lock(pack);
        for (const CPtr<CAsset>& asset : made)
            pack->AddAsset(asset->GetAssetType(), asset);
    }
    Refresh();
    PackEdited(type, false);
    return true;
}

// Asks whatever the item's class needs before it may join the pack. A class with no question, such
// as an embellishment, passes unchanged.
bool CAssetPackManagerDialog::PrepareDroppedItem(CAsset& asset)
{
    if (auto* frame = dynamic_cast<CAssetFrame*>(&asset))
        return MakeImportedFrame(*frame);
    if (auto* letter = dynamic_cast<CAssetLetter*>(&asset))
        return AskLetterCharacter(*letter);
    auto* background = dynamic_cast<CAssetBackground*>(&asset);
    if (!background)
        return true;
    const int answer = AskBackgroundFit();
    if (answer == IDCANCEL)
        return false;
    // Cancel has already returned, so anything but Yes here means fitting inside.
    ScaleToBackground(background->GetObjects(true), answer == IDYES);
    // The objects have just changed size, so a preview made before the scaling no longer matches
    // them and is dropped.
    background->SetPreview(nullptr);
    return true;
}
