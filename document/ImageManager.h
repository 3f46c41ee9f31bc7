#pragma once
// ImageManager: the one store of the pictures the user interface draws (pane buttons, dialog art, status-bar icons,
// placeholders, tool feedback). Every picture lives in the skin archive ("default.skin") under "Bitmaps/"; callers
// name it by its path below that folder, with forward slashes and its extension ("Buttons/Panes/Layers.png"). A
// picture is extracted and decoded the first time it is asked for and then shared from a cache keyed by its path
// (case-sensitive): every lookup hands out the same picture, whose pixels nobody may change. A release empties
// the cache; pictures are then decoded again on demand.
//
// Any thread: render threads draw pictures while the interface asks for others, so the cache and the archive are
// used under one lock, and pictures are decoded outside it. Missing or undecodable pictures give null and a
// failed internal check, on every request.
#include "platform/kernel/Ptr.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

class OCCompressionArchive;
class QImage;
namespace Kernel {
class RefRawData;
}
namespace OrvexGDI {
class CLtBitmapDisposable;
}

class ImageManager {
public:
    // The store of the process, made on first use with no skin and an empty cache.
    static ImageManager* Instance();

    ImageManager();
    ~ImageManager();
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    // Replaces the skin: drops any open archive and the cache, then opens path. On failure the store keeps an
    // archive that is not open, so every later lookup fails its check.
    bool OpenSkin(const QString& path);
    // Drops the archive and the cache.
    void Close();
    bool IsSkinOpen() const;

    // The stored bytes of a picture, or null: an empty name quietly, a missing skin or entry with a failed check.
    Kernel::CPtr<Kernel::RefRawData> ExtractBitmapData(const QString& name);
    // The decoded picture, from the cache or decoded now by its extension's format; cache keeps a new one.
    Kernel::CPtr<OrvexGDI::CLtBitmapDisposable> GetBitmap(const QString& name, bool cache = true);
    // The picture for a widget: a null image without an open skin (quietly) or without the picture.
    QImage GetImage(const QString& name);

    // The skin's entries by their path in upper case (a later entry of the same key replaces an earlier one), so
    // that callers look paths up regardless of letter case. False without an open skin.
    bool IndexEntries(QHash<QString, QString>& byUpperPath) const;
    // The stored bytes of any entry of the skin by its full path; false when it cannot be extracted.
    bool ExtractEntry(const QString& path, QByteArray& bytes);
    // Memory pressure: Dispose empties the cache (the skin stays open); CanDispose says whether it holds any
    // picture. The store's measure and checksum are 0.
    void Dispose(int = 0);
    bool CanDispose() const;
    quint32 GetChecksum() const { return 0; }
    long long Measure() const { return 0; }

private:
    struct Extracted;
    Extracted extract(const QString& path);
    void clearLocked();

    mutable std::mutex m_mutex;
    std::unique_ptr<OCCompressionArchive> m_archive;
    QHash<QString, Kernel::CPtr<OrvexGDI::CLtBitmapDisposable>> m_cache;
    // Moves on with every change of skin and every release, so a picture decoded from an older skin or across
    // a release is handed out but not cached.
    quint64 m_generation = 0;
};
