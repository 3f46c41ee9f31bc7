/*
 * Serves pictures in two short locked steps with the decoding between them: the first searches the
 * cache and, on a miss, extracts the bytes; the second stores the decoded picture. The generation
 * number read in the first step and compared in the second ties them together. The helpers extract
 * and clearLocked take no lock themselves, so their callers must hold m_mutex, which is not
 * recursive.
 */
#include "document/ImageManager.h"

#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/BaseBitmap.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/kernel/Verify.h"

#include <QImage>
#include <QUuid>

namespace {

constexpr int kImageCacheBuckets = 8;

// The result is both the archive path and the cache key: "Buttons/Panes/Layers.png" gives
// "Bitmaps/Buttons/Panes/Layers.png".
QString imageEntryPath(const QString& name)
{
    return QStringLiteral("Bitmaps/%1").arg(name);
}

void reportImageFailure(const char* line, const QString& path)
{
    const QByteArray text = QString::fromLatin1(line).arg(path).toUtf8();
    OCAssertFailed(__FILE__, __LINE__, text.constData());
}

// Gives a null id when there is no filter manager; GetBitmap passes it on to the decoder as it is.
QUuid imageFormatFor(const QString& name)
{
    const OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    return filters ? filters->GetGuidFromExtn(OCFileName(name).GetExt()) : QUuid();
}

} // namespace

// skinOpen tells the two reasons for null data apart: no open skin, or an entry that could not be
// extracted.
struct ImageManager::Extracted {
    CPtr<Kernel::RefRawData> data;
    bool skinOpen = false;
};

ImageManager* ImageManager::Instance()
{
    static ImageManager s_store;
    return &s_store;
}

ImageManager::ImageManager()
{
    m_cache.reserve(kImageCacheBuckets);
}

ImageManager::~ImageManager() = default;

bool ImageManager::OpenSkin(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    // Emptied under the same lock that swaps the archive, so no lookup finds a picture of the old
    // skin beside the new one.
    clearLocked();
    m_archive = std::make_unique<OCCompressionArchive>();
    return m_archive->OpenArchive(path, false, false, true);
}

void ImageManager::Close()
{
    const std::lock_guard lock(m_mutex);
    m_archive.reset();
    clearLocked();
}

bool ImageManager::IsSkinOpen() const
{
    const std::lock_guard lock(m_mutex);
    return m_archive && m_archive->IsOpen();
}

// Goes to the archive on each call; the cache holds decoded pictures, not these bytes.
CPtr<Kernel::RefRawData> ImageManager::ExtractBitmapData(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    const QString path = imageEntryPath(name);
    Extracted extracted;
    {
        const std::lock_guard lock(m_mutex);
        extracted = extract(path);
    }
    // Reported outside the lock: a check's hook may ask the store again.
    if (!OC_VERIFY(extracted.skinOpen))
        return nullptr;
    if (!extracted.data)
        reportImageFailure("Failed to extract: '%1'!", path);
    return extracted.data;
}

QImage ImageManager::GetImage(const QString& name)
{
    // Keeps a missing skin quiet, since GetBitmap would fail its check. The lock is released in
    // between, so a Close at that moment still reaches the check.
    if (!IsSkinOpen())
        return {};
    const CPtr<CLtBitmapDisposable> bitmap = GetBitmap(name);
    return bitmap ? bitmap->ToImage() : QImage();
}

CPtr<CLtBitmapDisposable> ImageManager::GetBitmap(const QString& name, bool cache)
{
    if (name.isEmpty())
        return nullptr;
    const QString key = imageEntryPath(name);
    Extracted extracted;
    quint64 generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_cache.constFind(key); found != m_cache.constEnd())
            return found.value();
        extracted = extract(key);
        // Read under the same lock as the extraction, so the number belongs to the archive the
        // bytes came from.
        generation = m_generation;
    }
    if (!OC_VERIFY(extracted.skinOpen))
        return nullptr;
    if (!extracted.data) {
        reportImageFailure("Failed to extract: '%1'!", key);
        return nullptr;
    }
    const QByteArray& bytes = extracted.data->GetData();
    CPtr<CLtBitmapDisposable> picture = CLtBitmapDisposable::Create(reinterpret_cast<const BYTE*>(bytes.constData()),
                                                                   bytes.size(), imageFormatFor(name));
    if (!picture) {
        reportImageFailure("Failed to create from data: '%1'!", key);
        return nullptr;
    }
    // Affects new pictures only: one already cached was returned above, whatever this flag says.
    if (!cache)
        return picture;
    const std::lock_guard lock(m_mutex);
    // If 4 was read above and a Dispose during decoding made it 5, the caller still gets its
    // picture but the emptied cache stays empty.
    if (generation != m_generation)
        return picture;
    // Another thread may have decoded the same picture meanwhile: everyone shares the one cached first.
    const auto stored = m_cache.constFind(key);
    if (stored != m_cache.constEnd())
        return stored.value();
    m_cache.insert(key, picture);
    return picture;
}

void ImageManager::Dispose(int)
{
    const std::lock_guard lock(m_mutex);
    clearLocked();
}

bool ImageManager::CanDispose() const
{
    const std::lock_guard lock(m_mutex);
    return !m_cache.isEmpty();
}

bool ImageManager::IndexEntries(QHash<QString, QString>& byUpperPath) const
{
    const std::lock_guard lock(m_mutex);
    if (!m_archive || !m_archive->IsOpen())
        return false;
    QString name;
    for (int index = m_archive->FindNext(QStringLiteral("*"), -1); index != -1;
         index = m_archive->FindNext(QStringLiteral("*"), index)) {
        // Entries that cannot be looked up are skipped, and what the caller's table already held
        // stays unless its key comes up again.
        if (m_archive->FindFile(index, &name))
            byUpperPath.insert(name.toUpper(), name);
    }
    return true;
}

bool ImageManager::ExtractEntry(const QString& path, QByteArray& bytes)
{
    const std::lock_guard lock(m_mutex);
    if (!m_archive || !m_archive->IsOpen())
        return false;
    m_archive->ResetError();
    return m_archive->Extract(bytes, path);
}

ImageManager::Extracted ImageManager::extract(const QString& path)
{
    Extracted out;
    if (!m_archive || !m_archive->IsOpen())
        return out;
    out.skinOpen = true;
    m_archive->ResetError();
    QByteArray bytes;
    if (m_archive->Extract(bytes, path))
        out.data = MakePtr<Kernel::RefRawData>(std::move(bytes));
    return out;
}

void ImageManager::clearLocked()
{
    m_cache.clear();
    m_cache.squeeze();
    m_cache.reserve(kImageCacheBuckets);
    // Raised even when the cache was empty, because another thread may be decoding a picture it
    // has yet to store.
    ++m_generation;
}
